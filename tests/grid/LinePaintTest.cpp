// A text cell's one line is painted from a kept layout: the grid must look, pixel for pixel, as Qt's
// own item painting draws it, and every cell that line cannot draw as Qt does must go to Qt's painting.
// The grid's lines are filled by the grid itself: they must lie where Qt's pen draws them.
#include "GridWidget.h"
#include "platform/grid/SpreadDelegate.h"
#include "platform/grid/SpreadModel.h"

#include <QImage>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <functional>
#include <set>
#include <utility>
#include <vector>

using namespace Grid;

namespace {

bool OwnDrawn(const SpreadSheet& sheet, int col, int row)
{
    const CellKind kind = sheet.TypeOf(col, row).kind;
    return kind == CellKind::CheckBox || kind == CellKind::Button || kind == CellKind::Picture;
}

// Qt's item painting for every text cell; tick, button and picture cells as the grid draws them. Not
// the grid's own delegate, so the view walks its cells as Qt's view does.
class QtPainting : public QStyledItemDelegate {
public:
    QtPainting(SpreadModel* model, QObject* parent) : QStyledItemDelegate(parent), m_model(model), m_grid(model, nullptr) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (OwnDrawn(*m_model->Sheet(), index.column() + 1, index.row() + 1)) m_grid.paint(painter, option, index);
        else QStyledItemDelegate::paint(painter, option, index);
    }

private:
    SpreadModel* m_model;
    SpreadDelegate m_grid;
};

// The grid's own painting, noting the cells whose line was drawn from the kept layout (tried on a
// scratch image, so the noting leaves the grid's picture as it is).
class NotingPainting : public SpreadDelegate {
public:
    using SpreadDelegate::SpreadDelegate;
    mutable std::set<std::pair<int, int>> lines;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int col = index.column() + 1, row = index.row() + 1;
        if (!OwnDrawn(*Model()->Sheet(), col, row)) {
            QImage scratch(option.rect.right() + 1, option.rect.bottom() + 1, QImage::Format_ARGB32_Premultiplied);
            QPainter p(&scratch);
            if (PaintLine(&p, option, col, row)) lines.insert({col, row});
        }
        SpreadDelegate::paint(painter, option, index);
    }
};

// The grid's own painting, with the count of the cell pictures it keeps in sight.
class KeepingPainting : public SpreadDelegate {
public:
    using SpreadDelegate::SpreadDelegate;
    using SpreadDelegate::KeptPictures;
};

enum Row {
    kLeft = 1, kRight, kCentre, kMoney, kDate, kBoldColoured, kLarge, kTop, kBottom, kLocked, kSpanned, kEmptyColoured,
    kWrapsTall, kElided, kTooWideWord, kTwoLines, kSquat, kTick, kButton, kRows = kButton
};

class LinePaint : public GridTest::GridWidget {
protected:
    void SetUp() override
    {
        GridWidget::SetUp();
        window.resize(1100, 760);
        Fill(true);
        QCoreApplication::processEvents();
        grid->View()->setFocus();
        QCoreApplication::processEvents();
    }

    // Every kind of cell; with a text spread over three columns, or that row as the others.
    void Fill(bool spanned)
    {
        SpreadSheet& s = grid->Sheet();
        s.SetMaxCols(4);
        s.SetMaxRows(kRows);
        // A header row of two lines wraps its captions.
        s.SetRowHeight(0, 30);
        s.SetText(1, 0, QStringLiteral("Contestant Name"));
        s.SetText(2, 0, QStringLiteral("Amount Won\nThis Show"));
        s.SetText(3, 0, QStringLiteral("Back #"));
        s.SetText(1, kLeft, QStringLiteral("Adams, Ann"));
        s.SetHAlign(Block::Cell(1, kLeft), HAlign::Left);
        s.SetText(1, kRight, QStringLiteral("Right"));
        s.SetHAlign(Block::Cell(1, kRight), HAlign::Right);
        s.SetText(1, kCentre, QStringLiteral("Centre"));
        s.SetHAlign(Block::Cell(1, kCentre), HAlign::Center);
        s.SetCellType(Block::Col(2), CellType::Currency());
        s.SetNumber(2, kLeft, 2469);
        s.SetNumber(2, kMoney, 1234.5);
        s.SetNumber(2, kRight, -5);
        s.SetCellType(Block::Cell(1, kMoney), CellType::Currency());
        s.SetNumber(1, kMoney, 115);
        s.SetCellType(Block::Cell(1, kDate), CellType::Date());
        s.SetText(1, kDate, QStringLiteral("7/4/2024"));
        s.SetCellType(Block::Col(3), CellType::Integer());
        for (int r = 1; r <= kRows; ++r) s.SetNumber(3, r, r * 7);
        s.SetText(1, kBoldColoured, QStringLiteral("Bold and coloured"));
        s.SetFontBold(Block::Cell(1, kBoldColoured), true);
        s.SetForeColor(Block::Cell(1, kBoldColoured), RGB(200, 0, 0));
        s.SetBackColor(Block::Cell(1, kBoldColoured), RGB(255, 255, 0));
        s.SetText(1, kLarge, QStringLiteral("Large"));
        s.SetFontSize(Block::Cell(1, kLarge), 14);
        for (int r : {kTop, kBottom, kWrapsTall, kTwoLines}) s.SetRowHeight(r, 34);
        s.SetText(1, kTop, QStringLiteral("Top"));
        s.SetVAlign(Block::Cell(1, kTop), VAlign::Top);
        s.SetText(1, kBottom, QStringLiteral("Bottom"));
        s.SetVAlign(Block::Cell(1, kBottom), VAlign::Bottom);
        s.SetText(1, kLocked, QStringLiteral("Locked"));
        s.SetLock(Block::Cell(1, kLocked), true);
        s.SetCellType(Block::Cell(2, kLocked), CellType::StaticText());
        s.SetText(2, kLocked, QStringLiteral("Static"));
        if (spanned) s.AddCellSpan(1, kSpanned, 3, 1);
        s.SetText(1, kSpanned, spanned ? QStringLiteral("A text over three columns") : QStringLiteral("Spanned"));
        s.SetBackColor(Block::Cell(1, kEmptyColoured), RGB(0, 255, 255));
        // Texts the column does not widen to: they wrap or are cut with an ellipsis.
        for (int r : {kWrapsTall, kElided}) {
            s.SetCellType(Block::Cell(1, r), CellType::WrappedText());
            s.SetText(1, r, QStringLiteral("A note far too long for the width of this column, wrapped at its words"));
        }
        s.SetText(4, kTooWideWord, QString(90, QLatin1Char('W')));
        s.SetText(1, kTwoLines, QStringLiteral("Line one\nLine two"));
        s.SetText(1, kSquat, QStringLiteral("Squat")); // one line, taller than its row: cut at the cell
        s.SetFontSize(Block::Cell(1, kSquat), 14);
        s.SetRowHeight(kSquat, 7);
        s.SetCellType(Block::Cell(1, kTick), CellType::CheckBox(QStringLiteral("Paid")));
        s.SetText(1, kTick, QStringLiteral("1"));
        s.SetCellType(Block::Cell(2, kTick), CellType::CheckBox());
        s.SetCellType(Block::Cell(1, kButton), CellType::Button(QStringLiteral("Print")));
    }

    SpreadModel* Model() const { return qobject_cast<SpreadModel*>(grid->View()->model()); }

    // The grid as drawn with that painting of its cells.
    QImage Shot(QAbstractItemDelegate& painting)
    {
        QAbstractItemDelegate* own = grid->View()->itemDelegate();
        grid->View()->setItemDelegate(&painting);
        const QImage shot = grid->grab().toImage();
        grid->View()->setItemDelegate(own);
        return shot;
    }

    // The grid drawn into a picture of that format.
    QImage Drawn(QAbstractItemDelegate& painting, QImage::Format format)
    {
        QAbstractItemDelegate* own = grid->View()->itemDelegate();
        grid->View()->setItemDelegate(&painting);
        QImage shot(grid->size(), format);
        shot.fill(Qt::black);
        grid->render(&shot);
        grid->View()->setItemDelegate(own);
        return shot;
    }

    // The grid as the window's own paint leaves it, with that painting of its cells: the view's
    // whole viewport painted, into the window's backing store.
    QImage Painted(QAbstractItemDelegate& painting)
    {
        QAbstractItemDelegate* own = grid->View()->itemDelegate();
        grid->View()->setItemDelegate(&painting);
        grid->View()->viewport()->repaint();
        const QPoint at = grid->mapTo(&window, QPoint());
        const QImage shot = window.screen()->grabWindow(window.winId(), at.x(), at.y(), grid->width(), grid->height()).toImage();
        grid->View()->setItemDelegate(own);
        return shot;
    }

    // The cells under the pixels where the two pictures differ.
    std::set<std::pair<int, int>> Differing(const QImage& a, const QImage& b)
    {
        std::set<std::pair<int, int>> cells;
        if (a.size() != b.size()) return {{0, 0}};
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    const QModelIndex at = grid->View()->indexAt(grid->View()->viewport()->mapFrom(grid, QPoint(x, y)));
                    cells.insert({at.column() + 1, at.row() + 1});
                }
        return cells;
    }

    // The cells that must keep Qt's painting, in that state of the grid.
    void ExpectQtsPicture(const std::set<std::pair<int, int>>& notLined)
    {
        ASSERT_STREQ(grid->View()->style()->metaObject()->className(), "QFusionStyle");
        QtPainting qt(Model(), nullptr);
        NotingPainting ours(Model(), nullptr);
        const QImage expected = Shot(qt), got = Shot(ours);
        EXPECT_TRUE(Differing(expected, got).empty()) << "cells drawn otherwise than Qt draws them: "
                                                      << ::testing::PrintToString(Differing(expected, got));
        // Into a picture no copy of a cell can go to, each line is drawn as it is measured.
        const QImage expectedDrawn = Drawn(qt, QImage::Format_ARGB32), gotDrawn = Drawn(ours, QImage::Format_ARGB32);
        EXPECT_TRUE(Differing(expectedDrawn, gotDrawn).empty()) << "cells drawn otherwise than Qt draws them, uncopied: "
                                                                << ::testing::PrintToString(Differing(expectedDrawn, gotDrawn));
        // Every text cell on view: from the kept line, unless Qt's painting must draw it.
        std::set<std::pair<int, int>> lined;
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= 4; ++c) {
                const SpreadSheet& s = grid->Sheet();
                const Span* span = s.SpanAt(c, r);
                if (OwnDrawn(s, c, r) || (span && span->col != c) || notLined.count({c, r})) continue;
                lined.insert({c, r});
            }
        EXPECT_EQ(ours.lines, lined);
    }

    // A block of the first two columns selected: its cells keep Qt's painting, no kept line.
    void ExpectQtsPictureOfASelectedBlock(std::set<std::pair<int, int>> own)
    {
        grid->Sheet().SetSelection({1, kLeft, 2, kDate});
        grid->ShowSelection();
        for (int r = kLeft; r <= kDate; ++r)
            for (int c = 1; c <= 2; ++c) own.insert({c, r});
        ExpectQtsPicture(own);
    }

    // The grid with the focus, a current cell, a selected block, then neither.
    void ExpectQtsPictureInEachState()
    {
        const std::set<std::pair<int, int>> wrappedOrCut = {{1, kWrapsTall}, {1, kElided}, {4, kTooWideWord}, {1, kTwoLines}};
        {
            SCOPED_TRACE("the current cell in the grid with the focus");
            ASSERT_TRUE(grid->View()->hasFocus());
            grid->SetActiveCell(3, kLarge);
            auto own = wrappedOrCut;
            own.insert({3, kLarge});
            ExpectQtsPicture(own);
        }
        {
            SCOPED_TRACE("a selected block with the current cell in it");
            ExpectQtsPictureOfASelectedBlock(wrappedOrCut);
        }
        {
            SCOPED_TRACE("the focus elsewhere: the current cell, not selected, is one like the others");
            grid->SetActiveCell(1, kLarge);
            grid->View()->selectionModel()->clearSelection();
            grid->View()->clearFocus();
            QCoreApplication::processEvents();
            ASSERT_EQ(grid->View()->currentIndex().row() + 1, int(kLarge));
            ExpectQtsPicture(wrappedOrCut);
        }
    }
};

TEST_F(LinePaint, EveryKindOfCellLooksAsQtPaintsIt)
{
    ExpectQtsPictureInEachState();
}

// Without spans the view walks its cells itself: the same states, and the mouse over a cell, a grid
// that is switched off, and a region painted in two pieces, each as Qt's walk paints them.
TEST_F(LinePaint, TheGridsOwnWalkOverItsCellsPaintsAsQtsWalk)
{
    SpreadSheet& s = grid->Sheet();
    s.SetMaxRows(0); // the span goes with the rows
    Fill(false);
    QCoreApplication::processEvents();
    grid->View()->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(s.Spans().empty());
    ExpectQtsPictureInEachState();
    const std::set<std::pair<int, int>> wrappedOrCut = {{1, kWrapsTall}, {1, kElided}, {4, kTooWideWord}, {1, kTwoLines}};
    {
        SCOPED_TRACE("the mouse over a cell");
        QTest::mouseMove(Viewport(), At(1, kLeft));
        QCoreApplication::processEvents();
        ExpectQtsPicture(wrappedOrCut);
    }
    {
        SCOPED_TRACE("two pieces of the view painted");
        QtPainting qt(Model(), nullptr);
        NotingPainting ours(Model(), nullptr);
        const QRegion pieces = QRegion(30, 30, 140, 50) + QRegion(100, 60, 220, 90);
        QImage expected(grid->size(), QImage::Format_ARGB32_Premultiplied), got(grid->size(), QImage::Format_ARGB32_Premultiplied);
        for (auto [painting, shot] : {std::pair<QAbstractItemDelegate*, QImage*>{&qt, &expected}, {&ours, &got}}) {
            QAbstractItemDelegate* own = grid->View()->itemDelegate();
            grid->View()->setItemDelegate(painting);
            shot->fill(Qt::black);
            grid->render(shot, QPoint(), pieces);
            grid->View()->setItemDelegate(own);
        }
        EXPECT_TRUE(Differing(expected, got).empty()) << ::testing::PrintToString(Differing(expected, got));
    }
    {
        SCOPED_TRACE("a selected block in a window that is not active: painted as in the active one");
        QPalette palette = grid->palette();
        palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0, 120, 0));
        grid->setPalette(palette);
        QWidget other;
        other.resize(100, 100);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        ExpectQtsPictureOfASelectedBlock(wrappedOrCut);
        grid->View()->selectionModel()->clearSelection();
    }
    {
        SCOPED_TRACE("the grid switched off");
        grid->setEnabled(false);
        QCoreApplication::processEvents();
        ExpectQtsPicture(wrappedOrCut);
    }
}

// A repaint draws the kept line; a text changed in the cell is laid out anew.
TEST_F(LinePaint, AChangedTextIsPaintedAsItNowReads)
{
    QtPainting qt(Model(), nullptr);
    NotingPainting ours(Model(), nullptr);
    Shot(ours);
    for (const QString& text : {QStringLiteral("Baker, Bo"), QStringLiteral("Adams, Ann"), QString()}) {
        SCOPED_TRACE(text.toStdString());
        grid->Sheet().SetText(1, kLeft, text);
        QCoreApplication::processEvents();
        const QImage expected = Shot(qt), got = Shot(ours);
        EXPECT_TRUE(Differing(expected, got).empty()) << ::testing::PrintToString(Differing(expected, got));
    }
}

// A line painted again in a cell of the same size and colours is copied from the pixels it left: the
// copies must be what Qt paints, also once the cell's colours, text, size or place have changed, and
// a cell the view cut at its edge keeps nothing to be copied once it is in sight.
TEST_F(LinePaint, ACellPaintedAgainIsCopiedAsQtPaintsIt)
{
    SpreadSheet& s = grid->Sheet();
    window.resize(420, 260); // the last rows and columns in sight are cut
    QCoreApplication::processEvents();
    QScrollBar* down = grid->View()->verticalScrollBar();
    QScrollBar* across = grid->View()->horizontalScrollBar();
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"as it was", [] {}},
        {"another background", [&] { s.SetBackColor(Block::Cell(1, kLeft), RGB(255, 255, 0)); }},
        {"another text colour", [&] { s.SetForeColor(Block::Cell(1, kRight), RGB(0, 0, 200)); }},
        {"another text", [&] { s.SetText(1, kCentre, QStringLiteral("Centred anew")); }},
        {"a taller row and a wider column", [&] {
             s.SetRowHeight(kLeft, 30);
             s.SetColWidth(3, 16);
         }},
        {"bold", [&] { s.SetFontBold(Block::Cell(1, kCentre), true); }},
        {"the cut rows scrolled into sight", [&] { down->setValue(down->maximum()); }},
        {"the cut columns scrolled into sight", [&] { across->setValue(across->maximum()); }},
    };
    QtPainting qt(Model(), nullptr);
    KeepingPainting ours(Model(), nullptr);
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        change();
        QCoreApplication::processEvents();
        // The first paint of a line draws it and keeps the cell's pixels; the second copies them.
        int kept = -1;
        for (int pass = 1; pass <= 2; ++pass) {
            const QImage expected = Painted(qt), got = Painted(ours);
            ASSERT_FALSE(expected.isNull());
            EXPECT_TRUE(Differing(expected, got).empty()) << "pass " << pass << ": " << ::testing::PrintToString(Differing(expected, got));
            if (pass == 2) {
                EXPECT_EQ(ours.KeptPictures(), kept) << "the second paint kept pixels anew";
            }
            kept = ours.KeptPictures();
        }
        EXPECT_GT(kept, 0);
    }
    // A cell cut by the region painted, or by the painter's clip, leaves nothing to copy: each text
    // cell takes a new colour unseen by the view, then a part of the grid is painted, then all of it.
    QAbstractItemDelegate* own = grid->View()->itemDelegate();
    const QRegion pieces = QRegion(30, 30, 140, 50) + QRegion(200, 90, 120, 60);
    const std::pair<const char*, std::function<void()>> parts[] = {
        {"a region of the view repainted", [&] { grid->View()->viewport()->repaint(pieces.translated(-grid->View()->viewport()->mapTo(grid, QPoint()))); }},
        {"a region drawn into a picture", [&] {
             QImage shot(grid->size(), QImage::Format_RGB32);
             shot.fill(Qt::black);
             grid->render(&shot, QPoint(), pieces);
         }},
    };
    int blue = 100;
    for (const auto& [what, paintPart] : parts) {
        SCOPED_TRACE(what);
        grid->View()->setItemDelegate(&ours);
        QCoreApplication::processEvents();
        {
            const QSignalBlocker unseen(Model());
            s.SetForeColor(Block::All(), RGB(0, 0, blue += 50));
        }
        paintPart();
        const QImage expected = Painted(qt), got = Painted(ours);
        EXPECT_TRUE(Differing(expected, got).empty()) << ::testing::PrintToString(Differing(expected, got));
    }
    grid->View()->setItemDelegate(own);
    // Drawn into a picture of its own (a print preview, a grab), the grid takes the copies only where
    // they land as painting does.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32}) {
        SCOPED_TRACE(::testing::Message() << "format " << int(format));
        const QImage expected = Drawn(qt, format), got = Drawn(ours, format);
        EXPECT_TRUE(Differing(expected, got).empty()) << ::testing::PrintToString(Differing(expected, got));
    }
}

// A view without spans paints its cells unclipped: a cell cut at its edge keeps nothing either.
TEST_F(LinePaint, ACellCutAtTheViewsEdgeKeepsNothingToCopy)
{
    SpreadSheet& s = grid->Sheet();
    s.SetMaxRows(0); // the spans go with the rows
    s.SetMaxRows(40);
    for (int r = 1; r <= 40; ++r)
        for (int c = 1; c <= 4; ++c) s.SetText(c, r, QStringLiteral("Stall %1").arg(c * 100 + r));
    window.resize(330, 230);
    QCoreApplication::processEvents();
    ASSERT_TRUE(s.Spans().empty());
    QScrollBar* down = grid->View()->verticalScrollBar();
    QScrollBar* across = grid->View()->horizontalScrollBar();
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"as it was", [] {}},
        {"the cut row scrolled into sight", [&] { down->setValue(down->value() + 2); }},
        {"the cut column scrolled into sight", [&] { across->setValue(across->maximum()); }},
    };
    QtPainting qt(Model(), nullptr);
    KeepingPainting ours(Model(), nullptr);
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        change();
        QCoreApplication::processEvents();
        for (int pass = 1; pass <= 2; ++pass) {
            const QImage expected = Painted(qt), got = Painted(ours);
            EXPECT_TRUE(Differing(expected, got).empty()) << "pass " << pass << ": " << ::testing::PrintToString(Differing(expected, got));
        }
    }
    EXPECT_GT(ours.KeptPictures(), 0);
}

// A header holds the text colour its sections ask for, so the style takes each section's face from its
// cache: the headers look as they do when each section's colour is put into the palette anew.
TEST_F(LinePaint, TheHeadersLookAsWithoutTheirHeldColour)
{
    SpreadSheet& s = grid->Sheet();
    const auto headers = [&] {
        std::vector<QHeaderView*> all;
        for (QTableView* v : grid->findChildren<QTableView*>()) all.insert(all.end(), {v->horizontalHeader(), v->verticalHeader()});
        return all;
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"as set up", [] {}},
        {"one caption in red", [&] { s.SetForeColor(Block::Cell(2, 0), RGB(200, 0, 0)); }},
        {"every text in blue, the grid's sheet laid out again", [&] {
             s.SetForeColor(Block::All(), RGB(0, 0, 180));
             s.SetRowHeight(kLeft, 20);
         }},
        {"the grid switched off", [&] { grid->setEnabled(false); }},
    };
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        change();
        QCoreApplication::processEvents();
        const QImage held = grid->grab().toImage();
        std::vector<QPalette> palettes;
        for (QHeaderView* h : headers()) {
            palettes.push_back(h->palette());
            h->setPalette(QPalette());
        }
        const QImage plain = grid->grab().toImage();
        for (std::size_t i = 0; QHeaderView* h : headers()) h->setPalette(palettes[i++]);
        EXPECT_TRUE(Differing(plain, held).empty()) << ::testing::PrintToString(Differing(plain, held));
    }
}

// The grid's region painted, with its own lines.
QImage WithOwnLines(QWidget& grid, const QRegion& region)
{
    QImage shot(grid.size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::black);
    grid.render(&shot, {}, region);
    return shot;
}

// With Qt's lines: the views' own solid pen, which the grid's pass leaves alone.
QImage WithQtsLines(QWidget& grid, const QRegion& region)
{
    const auto views = grid.findChildren<QTableView*>();
    for (QTableView* v : views) v->setGridStyle(Qt::SolidLine);
    QImage shot = WithOwnLines(grid, region);
    for (QTableView* v : views) v->setGridStyle(Qt::NoPen);
    return shot;
}

TEST_F(LinePaint, TheGridLinesLieWhereQtsPenDrawsThem)
{
    SpreadSheet& s = grid->Sheet();
    s.AddCellSpan(2, kTop, 2, 3); // two columns and three rows: no line crosses it
    s.AddCellSpan(4, kCentre, 1, 4);  // cut by the top edge once scrolled down
    s.AddCellSpan(1, kElided, 4, 1);  // cut by the left edge once scrolled across
    s.AddCellSpan(4, kTwoLines, 1, 3); // below the view until scrolled
    s.SetRowHidden(kLocked, true);
    s.SetColHidden(3, true);
    QCoreApplication::processEvents();
    const QRect whole = grid->rect();
    const QRegion pieces = QRegion(10, 10, 140, 90) + QRegion(whole.width() / 2, whole.height() / 3, 200, 160);
    const std::function<void()> states[] = {
        [] {},
        [&] { grid->View()->verticalScrollBar()->setValue(3); },
        [&] { grid->View()->horizontalScrollBar()->setValue(grid->View()->horizontalScrollBar()->maximum()); },
        [&] { // no headers: the lines at the top and the left come from the style, if it wants them
            s.SetRowHidden(0, true);
            s.SetColHidden(0, true);
        },
        [&] {
            s.SetRowHidden(0, false);
            s.SetColHidden(0, false);
            s.SetColsFrozen(1);
            s.SetRowsFrozen(2);
        },
    };
    window.resize(500, 300); // the grid scrolls both ways
    for (std::size_t i = 0; i < std::size(states); ++i) {
        states[i]();
        QCoreApplication::processEvents();
        for (const QRegion& region : {QRegion(whole), pieces}) {
            SCOPED_TRACE(::testing::Message() << "state " << i << ", " << (region.rectCount() > 1 ? "two pieces" : "whole"));
            const QImage expected = WithQtsLines(*grid, region), got = WithOwnLines(*grid, region);
            EXPECT_TRUE(expected == got) << ::testing::PrintToString(Differing(expected, got));
        }
    }
}

} // namespace
