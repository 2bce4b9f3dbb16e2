// A column's set width is its least width: on view it widens to its header and its widest text up to
// a limit, never cutting them; the set width stays what the sheet and its printing hold.
#include "GridWidget.h"

#include "platform/grid/ColumnFit.h"
#include "support/OnView.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <functional>

using namespace Grid;

namespace {

using GridTest::GridWidget;

// The fixture brings the sheet's set width, the fitting limit and the view's column width to whole
// pixels, so that the tests can compare them directly. Tests that expect a column to widen or
// shrink run pending events first and then read the view. What they read is held against these
// helpers, against font metrics, or against a second sheet measured from scratch. The last test
// needs only the plain grid and checks the window around it instead.
class ColumnFit : public GridWidget {
protected:
    int SetPixels(int col) { return int(std::ceil(grid->Sheet().ColWidthPixels(col))); }
    // The limit is a count of average characters in the sheet's default font plus 4 pixels,
    // rounded up because the view's widths are whole pixels. It doesn't depend on the font of a
    // single cell.
    int LimitPixels() { return int(std::ceil(kFitLimitChars * QFontMetricsF(grid->Sheet().DefaultFont()).averageCharWidth() + 4)); }
    // Sheet columns count from 1 and the view's from 0, with sheet column 0 being the row header.
    int Shown(int col) { return grid->View()->columnWidth(col - 1); }
};

TEST_F(ColumnFit, AColumnWidensToItsHeaderAndWidestTextUpToTheLimit)
{
    SpreadSheet& s = grid->Sheet();
    const QString tooLong = QString(200, QLatin1Char('W'));
    struct Case {
        const char* header;
        QString value;
        double set;
        enum { Set, Wider, Limit } shown;
    } cases[] = {
        {"Entry ID", QStringLiteral("7"), 3, Case::Wider},                  // the header widens it
        {"#", QStringLiteral("Sunny Side Of The Moon Doc"), 4, Case::Wider}, // the value widens it
        {"Draw #", QStringLiteral("12"), 12, Case::Set},                     // both fit the set width
        {"Notes", tooLong, 8, Case::Limit},
        {"Wide", tooLong, 80, Case::Set}, // a set width beyond the limit stays
    };
    s.SetMaxCols(5);
    s.SetCellType(Block::Col(2), CellType::Currency());
    for (int c = 1; c <= 5; ++c) {
        const Case& k = cases[c - 1];
        s.SetText(c, 0, QString::fromLatin1(k.header));
        s.SetColWidth(c, k.set);
        // Only row 2 holds the value, with empty cells above and below it, so the fit has to look
        // past the first row to find the widest text.
        for (int r = 1; r <= 3; ++r) s.SetText(c, r, r == 2 ? k.value : QString());
    }
    QCoreApplication::processEvents();
    for (int c = 1; c <= 5; ++c) {
        const Case& k = cases[c - 1];
        EXPECT_EQ(s.ColWidth(c), k.set) << k.header << ": the set width stays the sheet's (and printing's)";
        switch (k.shown) {
        case Case::Set: EXPECT_EQ(Shown(c), SetPixels(c)) << k.header; break;
        case Case::Wider: EXPECT_GT(Shown(c), SetPixels(c)) << k.header; break;
        case Case::Limit: EXPECT_EQ(Shown(c), LimitPixels()) << k.header; break;
        }
    }
    // Only the texts beyond the limit are cut.
    const QString cutText = QStringLiteral(": column %1 row 2 '") + tooLong + QLatin1Char('\'');
    // Columns 4 and 5 hold the same 200 letters. Column 4 stops at the limit and column 5 at its
    // set width of 80, and neither holds the text, so both are listed. The long text has no
    // percent sign, so arg fills only the column number.
    EXPECT_EQ(OnView::CutColumns(*grid), (QStringList{s.Name() + cutText.arg(4), s.Name() + cutText.arg(5)}));
}

TEST_F(ColumnFit, TheFitFollowsTheTextsAsTheyChange)
{
    SpreadSheet& s = grid->Sheet();
    s.SetColWidth(2, 4);
    s.SetText(2, 1, QStringLiteral("12"));
    EXPECT_EQ(Shown(2), SetPixels(2));
    s.SetText(2, 3, QStringLiteral("Wrangler Jeans Open Barrels"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(OnView::CutColumns(*grid).isEmpty()) << OnView::CutColumns(*grid).join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(Shown(2), SetPixels(2));
    // The width must come back down as well: a fit that only remembered the widest text seen so
    // far would stay wide here and after the row is deleted below.
    s.SetText(2, 3, QStringLiteral("9")); // the long text overwritten
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(2), SetPixels(2));
    s.SetText(2, 4, QStringLiteral("Wrangler Jeans Open Barrels"));
    s.DeleteRows(4, 1); // gone with its row
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(2), SetPixels(2));
    // Two rows go in above the old first row, so "12" moves to row 3 and "9" to row 5, which
    // leaves row 1 empty for the span.
    s.InsertRows(1, 2);
    s.SetText(2, 1, QStringLiteral("A long text moved down"));
    s.AddCellSpan(2, 1, 3, 1); // spread over three columns, only the span as a whole holds it
    QCoreApplication::processEvents();
    EXPECT_GE(Shown(2) + Shown(3) + Shown(4), QFontMetricsF(s.FontOf(2, 1)).horizontalAdvance(s.Text(2, 1)));
    EXPECT_EQ(Shown(3), SetPixels(3));
    EXPECT_EQ(Shown(4), SetPixels(4));
    // This text would widen the column, so the checks below show that hiding and a zero width win
    // over the fit.
    s.SetText(2, 5, QStringLiteral("Mary Beth Cartwright"));
    s.SetColHidden(2, true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid->View()->isColumnHidden(1));
    s.SetColHidden(2, false);
    s.SetColWidth(2, 0); // a width of nothing hides it too
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(2), 0);
}

// Widths are kept from one fill to the next: the same text in another size, weight or font is
// measured anew, as a sheet that never held it measures it.
TEST_F(ColumnFit, TheSameTextRefilledInAnotherFontFitsAsIfMeasuredFresh)
{
    SpreadSheet& s = grid->Sheet();
    const QString text = QStringLiteral("Sunny Side Of The Moon Doc");
    // Step 0 changes nothing and gives the baseline. The others change one thing each while the
    // text stays the same, so a kept width looked up by text alone would be wrong for them.
    const std::function<void(SpreadSheet&)> steps[] = {
        [](SpreadSheet&) {},
        [](SpreadSheet& t) { t.SetFontBold(Block::Cell(2, 1), true); },
        [](SpreadSheet& t) { t.SetFontSize(Block::Cell(2, 1), 14); },
        [](SpreadSheet& t) { t.SetFontBold(Block::Cell(2, 1), false); },
        [](SpreadSheet& t) {
            QFont f = t.DefaultFont();
            f.setPointSizeF(f.pointSizeF() + 3);
            t.SetDefaultFont(f);
        },
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        s.ClearRange(Block::All(), false); // the fill replaced, as a page refills its grid
        s.SetText(2, 1, text);
        steps[i](s);
        QCoreApplication::processEvents();
        SpreadSheet fresh(QStringLiteral("Fresh"), s.MaxCols(), s.MaxRows());
        fresh.SetDefaultFont(s.DefaultFont());
        fresh.SetText(2, 1, text);
        // Weight and size are read back from the refilled sheet, so the comparison holds whatever
        // formatting the clearing leaves in place.
        fresh.SetFontBold(Block::Cell(2, 1), s.FontBold(2, 1));
        fresh.SetFontSize(Block::Cell(2, 1), s.FontSize(2, 1));
        // Measuring with the view's own style and widget leaves the kept widths as the only thing
        // that could make the two results differ.
        EXPECT_EQ(Shown(2), int(std::ceil(FittedColPixels(fresh, 2, *grid->View()->style(), grid->View())))) << "step " << i;
    }
}

TEST_F(ColumnFit, ATextSpreadOverColumnsWidensTheFirstByWhatTheSpanLacks)
{
    SpreadSheet& s = grid->Sheet();
    const struct {
        const char* what;
        QString text;
        double points;
        bool widens;
    } cases[] = {
        {"a caption the two columns hold", QStringLiteral("Cattle"), 10, false},
        {"a caption in a large font", QStringLiteral("Cattle Number"), 14, true},
        {"a long caption", QStringLiteral("Cattle Number of the second go"), 10, true},
    };
    s.SetMaxCols(6);
    s.SetMaxRows(3);
    for (int c = 1; c <= 6; ++c) s.SetColWidth(c, 5);
    for (int i = 0; i < 3; ++i) { // each case in a pair of columns of its own
        // The pairs start at columns 1, 3 and 5, so no case can widen a column that another one
        // measures.
        const int col = 2 * i + 1;
        s.SetText(col, 2, cases[i].text);
        s.SetFontSize(Block::Cell(col, 2), cases[i].points);
        s.AddCellSpan(col, 2, 2, 1);
    }
    QCoreApplication::processEvents();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].what);
        const int col = 2 * i + 1;
        // The cell's own font is used because the second caption is set at 14 points and needs
        // more room than the default font would suggest.
        const double needed = QFontMetricsF(s.FontOf(col, 2)).horizontalAdvance(cases[i].text);
        EXPECT_GE(Shown(col) + Shown(col + 1), needed) << "the span holds its text";
        EXPECT_EQ(Shown(col) > SetPixels(col), cases[i].widens);
        EXPECT_EQ(Shown(col + 1), SetPixels(col + 1)) << "the span's other column keeps its width";
        EXPECT_EQ(s.ColWidth(col), 5) << "the set width stays";
    }
}

TEST_F(ColumnFit, AHeaderStaysOnOneLineUnlessItsRowIsSetTallerForTwo)
{
    SpreadSheet& s = grid->Sheet();
    s.SetColWidth(1, 3);
    s.SetText(1, 0, QStringLiteral("Team Rating"));
    QCoreApplication::processEvents();
    const QFontMetricsF header(s.FontOf(1, 0));
    EXPECT_GE(Shown(1), header.horizontalAdvance(QStringLiteral("Team Rating")));
    EXPECT_FALSE(grid->View()->horizontalHeader()->defaultAlignment() & Qt::TextWordWrap);
    // Row 0 is the header row, and its height decides between one line and two.
    s.SetRowHeight(0, 30.8);
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid->View()->horizontalHeader()->defaultAlignment() & Qt::TextWordWrap);
    EXPECT_LT(Shown(1), header.horizontalAdvance(QStringLiteral("Team Rating")));
    // Once wrapped, the header needs only its longest word to fit, so the column ends up narrower
    // than "Team Rating" but no narrower than "Rating".
    EXPECT_GE(Shown(1), header.horizontalAdvance(QStringLiteral("Rating")));
    EXPECT_TRUE(OnView::CutColumns(*grid).isEmpty());
}

TEST_F(ColumnFit, FrozenColumnsShowTheFittedWidthsToo)
{
    SpreadSheet& s = grid->Sheet();
    s.SetColWidth(1, 3);
    s.SetText(1, 0, QStringLiteral("Back Number"));
    s.SetColsFrozen(1);
    QCoreApplication::processEvents();
    auto* frozen = grid->findChild<QTableView*>(QStringLiteral("SpreadFrozenView"));
    ASSERT_NE(frozen, nullptr);
    EXPECT_GT(Shown(1), SetPixels(1));
    // The frozen columns are drawn by a table view of their own, so the fitted width has to reach
    // both views. With one column frozen, that view is exactly as wide as the column.
    EXPECT_EQ(frozen->columnWidth(0), Shown(1));
    EXPECT_EQ(frozen->width(), Shown(1));
}

// The grid scrolls: what it shows never widens the window it sits in.
TEST_F(GridWidget, WideColumnsAndManySheetsScrollAndLeaveTheWindowItsSize)
{
    // The sizes are taken before the grid is filled, as the measure for the checks at the end.
    const QSize window0 = window.size(), least = grid->minimumSizeHint(), hint = grid->sizeHint();
    SpreadSheet& s = grid->Sheet();
    s.SetMaxCols(30);
    s.SetMaxRows(40);
    for (int c = 1; c <= 30; ++c) {
        s.SetText(c, 0, QStringLiteral("A rather long column heading %1").arg(c));
        for (int r = 1; r <= 40; ++r) s.SetText(c, r, QStringLiteral("Sunny Side Of The Moon Doc %1").arg(r));
    }
    s.SetColWidth(0, 12);
    grid->SetSheetCount(9);
    for (int k = 1; k <= 9; ++k) grid->SetSheetName(k, QStringLiteral("Rotation sheet number %1").arg(k));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), window0);
    EXPECT_EQ(grid->minimumSizeHint().width(), least.width());
    EXPECT_EQ(grid->sizeHint().width(), hint.width());
    EXPECT_LE(window.minimumSizeHint().width(), window0.width());
    // This proves that the columns really overflow the view; without it the size checks above
    // could pass on a grid whose content simply fitted.
    EXPECT_GT(grid->View()->horizontalScrollBar()->maximum(), 0);
}

} // namespace
