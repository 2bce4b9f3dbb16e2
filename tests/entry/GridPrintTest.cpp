// The grid print windows: the preview's toolbar and paging, the page setup and the print dialog,
// printing real PDFs read back with poppler.
#include "entry/frmPagesetup1.h"
#include "entry/frmPreview1.h"
#include "entry/frmPrintDlg.h"
#include "support/OutputFiles.h"
#include "platform/Ask.h"
#include "platform/Printer.h"
#include "platform/grid/PreviewZoom.h"
#include "platform/grid/Spread.h"
#include "platform/grid/SpreadPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Logic = frmPreview1Logic;

// Fixture that drives the print windows over one shared grid, mostly by mouse clicks as a user
// would, and reads the outcome from the toolbar's cells, the grid's print settings or the written
// PDFs. OpenPreview has to run before Control, Bar, Enabled, PageText or ClickBar, because these
// go through the preview pointer, which is null until then.
class GridPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Row 0 is the column header row, so "Name" shows up in a printout when the column headers
        // are printed.
        grid.Sheet().SetText(1, 0, QStringLiteral("Name"));
        for (int r = 1; r <= 400; ++r) {
            // Each row carries its own number in both columns, so the text of a PDF tells which
            // rows and which columns were printed.
            grid.Sheet().SetText(1, r, QStringLiteral("Row%1").arg(r));
            grid.Sheet().SetText(2, r, QStringLiteral("Cell%1").arg(r));
        }
        // The list of written files belongs to Printer and not to the fixture. Emptying it here
        // lets Printed() count the files of the current test alone.
        Printer::ClearWritten();
    }

    // The preview shown as its caller shows it, with its activation done.
    frmPreview1& OpenPreview()
    {
        preview = std::make_unique<frmPreview1>(grid);
        preview->show();
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(preview.get()));
        return *preview;
    }
    Grid::SpreadPreview& Control() { return preview->Preview(); }
    const Grid::SpreadSheet& Bar() { return preview->Toolbar().Sheet(); }
    bool Enabled(int col) { return Bar().IsEditable(col, 1); }
    QString PageText() { return Bar().Text(Logic::ColPageText, 1); }
    // A user's click on a toolbar cell.
    void ClickBar(int col)
    {
        Grid::Spread& bar = preview->Toolbar();
        QWidget* viewport = bar.View()->viewport();
        // CellRect is given in the toolbar's coordinates, while the click needs those of the
        // viewport nested inside it; mapFrom converts between the two.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->mapFrom(&bar, bar.CellRect(col, 1).center()));
    }
    QString Printed()
    {
        // A failed EXPECT does not stop the function, so the next line still guards against
        // calling last() on an empty list.
        EXPECT_EQ(Printer::Written().size(), 1);
        return Printer::Written().isEmpty() ? QString() : Printer::Written().last();
    }

    Grid::Spread grid{nullptr, 3, 400};
    // Declared after the grid it shows: members are destroyed in reverse order, so the preview
    // goes first.
    std::unique_ptr<frmPreview1> preview;
};

TEST_F(GridPrintTest, PreviewPagesThroughByThePagesShown)
{
    frmPreview1& w = OpenPreview();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Print Preview"));
    const int count = Control().PageCount();
    // The four-page step further down goes from page 2 to page 6, so a shorter document would make
    // the paging checks meaningless.
    ASSERT_GE(count, 7);
    // Activated: Previous grey and locked, 100 %, the page text.
    EXPECT_EQ(Control().ViewType(), Grid::PageViewType::Percentage);
    EXPECT_EQ(Control().PageViewPercentage(), 100);
    EXPECT_FALSE(Enabled(Logic::ColPrevious));
    EXPECT_EQ(Bar().ForeColor(Logic::ColPrevious, 1), 0x808080);
    EXPECT_TRUE(Enabled(Logic::ColNext));
    for (int col : {Logic::ColZoom, Logic::ColPrint, Logic::ColSetup, Logic::ColClose}) EXPECT_TRUE(Enabled(col)) << col;
    EXPECT_FALSE(Bar().IsEditable(Logic::ColPageText, 1));
    EXPECT_EQ(Bar().TypeOf(Logic::ColNext, 1).caption, QStringLiteral("Next"));
    EXPECT_EQ(Bar().TypeOf(Logic::ColNext, 1).pictureAlign, 2);
    EXPECT_FALSE(Bar().TypeOf(Logic::ColPrevious, 1).picture.isNull());
    EXPECT_EQ(PageText(), QStringLiteral("Page 1 of %1").arg(count));

    ClickBar(Logic::ColPrevious); // disabled: nothing
    EXPECT_EQ(Control().PageCurrent(), 1);
    ClickBar(Logic::ColNext);
    EXPECT_EQ(Control().PageCurrent(), 2);
    EXPECT_EQ(PageText(), QStringLiteral("Page 2 of %1").arg(count));
    EXPECT_TRUE(Enabled(Logic::ColPrevious));
    EXPECT_EQ(Bar().ForeColor(Logic::ColPrevious, 1), 0);

    // Next and Previous move by the number of pages on show, here 4: from 2 to 6, back to 2, and
    // then 2 - 4 = -2 is held at page 1.
    Module1::SetPreviewZoom(12); // four pages at once
    ClickBar(Logic::ColNext);
    EXPECT_EQ(Control().PageCurrent(), 6);
    ClickBar(Logic::ColPrevious);
    EXPECT_EQ(Control().PageCurrent(), 2);
    ClickBar(Logic::ColPrevious); // held at the first page
    EXPECT_EQ(Control().PageCurrent(), 1);
    EXPECT_FALSE(Enabled(Logic::ColPrevious));

    // Next stops once the last page is on show, and then does nothing.
    Module1::SetPreviewZoom(2);
    // At one page per click, count - 1 clicks lead from page 1 to the last page; with 9 pages that
    // is 8 clicks.
    for (int i = 1; i < count; ++i) ClickBar(Logic::ColNext);
    EXPECT_EQ(Control().PageCurrent(), count);
    EXPECT_FALSE(Enabled(Logic::ColNext));
    EXPECT_EQ(Bar().ForeColor(Logic::ColNext, 1), 0x808080);
    EXPECT_TRUE(Enabled(Logic::ColPrevious));
    ClickBar(Logic::ColNext);
    EXPECT_EQ(Control().PageCurrent(), count);
    // A single arg() replaces both %1 markers, giving for example "Page 9 of 9".
    EXPECT_EQ(PageText(), QStringLiteral("Page %1 of %1").arg(count));

    // A single-page grid: both arrows off.
    Grid::Spread small(nullptr, 3, 5);
    small.Sheet().SetText(1, 1, QStringLiteral("x"));
    // The fixture's helpers look at the preview member, so this second window is checked through
    // its own toolbar.
    frmPreview1 one(small);
    one.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&one));
    EXPECT_FALSE(one.Toolbar().Sheet().IsEditable(Logic::ColNext, 1));
    EXPECT_FALSE(one.Toolbar().Sheet().IsEditable(Logic::ColPrevious, 1));
    EXPECT_EQ(one.Toolbar().Sheet().Text(Logic::ColPageText, 1), QStringLiteral("Page 1 of 1"));
}

TEST_F(GridPrintTest, ZoomSwitchesAndAChosenZoomStaysAfterTheDialogs)
{
    frmPreview1& w = OpenPreview();
    // The scale is kept as a reference value, so the test needs no fixed number: the first click
    // must raise it and the second must bring back the same scale.
    const double normal = Control().Scale();
    ClickBar(Logic::ColZoom);
    EXPECT_GT(Control().Scale(), normal);
    ClickBar(Logic::ColZoom);
    EXPECT_DOUBLE_EQ(Control().Scale(), normal);

    // The first page setup of the run offers "200%"; OK as it stands sets 200 %.
    QString offered;
    // The handler is queued before the click that opens the dialog and runs while that click is
    // being handled. This is why offered can be read straight after ClickBar.
    Ask::PushDialog([&](QDialog& dialog) {
        offered = dialog.findChild<QComboBox*>(QStringLiteral("cboZoom"))->currentText();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        return dialog.result();
    });
    ClickBar(Logic::ColSetup);
    EXPECT_EQ(offered, QStringLiteral("200%"));
    EXPECT_EQ(Control().PageViewPercentage(), 200);

    // "Six Pages" chosen: it stays when the preview comes back, and the next setup offers it.
    ClickBar(Logic::ColNext);
    Ask::PushDialog([&](QDialog& dialog) {
        // Index 13 is the last of the 14 entries in the list.
        dialog.findChild<QComboBox*>(QStringLiteral("cboZoom"))->setCurrentIndex(13);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        return dialog.result();
    });
    ClickBar(Logic::ColSetup);
    EXPECT_EQ(Control().ViewType(), Grid::PageViewType::Multiple);
    EXPECT_EQ(Control().PagesPerScreen(), 6);
    // The page reached with Next before the setup opened is kept through the change of view, so
    // Previous stays enabled too.
    EXPECT_EQ(Control().PageCurrent(), 2);
    EXPECT_TRUE(Enabled(Logic::ColPrevious));
    Ask::PushDialog([&](QDialog& dialog) { // the print dialog, cancelled
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        return dialog.result();
    });
    ClickBar(Logic::ColPrint);
    EXPECT_EQ(Control().PagesPerScreen(), 6);
    EXPECT_TRUE(Printer::Written().isEmpty());
    Ask::PushDialog([&](QDialog& dialog) {
        offered = dialog.findChild<QComboBox*>(QStringLiteral("cboZoom"))->currentText();
        // The dialog is opened just to read the zoom it offers; Cancel leaves the current one
        // alone.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        return dialog.result();
    });
    ClickBar(Logic::ColSetup);
    EXPECT_EQ(offered, QStringLiteral("Six Pages"));

    // Resizing: the toolbar keeps its height on top, the preview takes the rest, never below 0.
    w.resize(500, 300);
    // The height is read after the resize and both rectangles are built from it: a toolbar 40 high
    // in a window of 300 would leave the preview 260, starting at y = 40.
    const int bar = w.Toolbar().height();
    EXPECT_EQ(w.Toolbar().geometry(), QRect(0, 0, w.width(), bar));
    EXPECT_EQ(Control().geometry(), QRect(0, bar, w.width(), w.height() - bar));

    ClickBar(Logic::ColClose);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(GridPrintTest, PageSetupShowsInchesAndAppliesOrientationAndMargins)
{
    // Margins are stored in twips, 1440 to the inch, and shown in inches with two decimals: 720
    // gives "0.50" and 360 gives "0.25". Orientation 2 is landscape, 1 is portrait.
    grid.Print().marginLeft = 720;
    grid.Print().marginRight = 1440;
    grid.Print().marginTop = 360;
    grid.Print().marginBottom = 1080;
    grid.Print().orientation = 2;
    // Controls are found by object name and used without a null check, so these names must match
    // the ones the dialog sets.
    const auto box = [](QDialog& d, const char* name) { return d.findChild<QLineEdit*>(QLatin1String(name)); };
    const auto option = [](QDialog& d, const char* name) { return d.findChild<QRadioButton*>(QLatin1String(name)); };
    {
        frmPagesetup1 dialog(grid);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Page Setup"));
        EXPECT_EQ(box(dialog, "mskLeft")->text(), QStringLiteral("0.50"));
        EXPECT_EQ(box(dialog, "mskRight")->text(), QStringLiteral("1.00"));
        EXPECT_EQ(box(dialog, "mskTop")->text(), QStringLiteral("0.25"));
        EXPECT_EQ(box(dialog, "mskBottom")->text(), QStringLiteral("0.75"));
        EXPECT_TRUE(option(dialog, "optLandscape")->isChecked());
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cboZoom"))->count(), 14);
        // An edit for Cancel to discard; applied, it would have stored 2 * 1440 = 2880.
        box(dialog, "mskLeft")->setText(QStringLiteral("2.00"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    }
    EXPECT_EQ(grid.Print().marginLeft, 720); // Cancel changes nothing
    {
        frmPagesetup1 dialog(grid);
        option(dialog, "optPortrait")->setChecked(true);
        // OK converts back to twips: 1.25 * 1440 = 1800 for the left margin and 0.5 * 1440 = 720
        // for the bottom one. The right margin is not edited and stays at 1440.
        box(dialog, "mskLeft")->setText(QStringLiteral("1.25"));
        box(dialog, "mskTop")->clear(); // no number: the margin stays
        box(dialog, "mskBottom")->setText(QStringLiteral("0.5"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(grid.Print().orientation, 1);
    EXPECT_EQ(grid.Print().marginLeft, 1800);
    EXPECT_EQ(grid.Print().marginRight, 1440);
    EXPECT_EQ(grid.Print().marginTop, 360);
    EXPECT_EQ(grid.Print().marginBottom, 720);

    // Printed with them: the first word stands 1.25" from the left.
    grid.Print().rowHeaders = false;
    // With the row headers off, column 1 is the first thing on the line, so the left edge of
    // "Row1" shows where the left margin ends.
    grid.PrintSheet(QString(), QStringLiteral("Setup"));
    const QString bbox = OutputFiles::PdfText(Printed(), 1, true);
    // [^>]* keeps the match inside one tag, and the closing < after Row1 rules out Row10 or
    // Row100.
    const QRegularExpression word(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>Row1<"));
    const auto m = word.match(bbox);
    ASSERT_TRUE(m.hasMatch()) << bbox.toStdString();
    // PDF positions are in points, 72 to the inch, so the word is expected near 90; anything from
    // 84 to 96 passes.
    EXPECT_NEAR(m.captured(1).toDouble(), 1.25 * 72, 6);
}

TEST_F(GridPrintTest, PrintDialogHonoursTheRangeAndTheSwitches)
{
    // The defaults, and the page boxes serving "Pages" only.
    {
        frmPrintDlg dialog(grid);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print"));
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("optAll"))->isChecked());
        for (const char* name : {"chkColHeaders", "chkRowHeaders", "chkGridLines", "chkBorder", "chkDataOnly", "chkColor", "chkShadows"})
            EXPECT_TRUE(dialog.findChild<QCheckBox*>(QLatin1String(name))->isChecked()) << name;
        auto* from = dialog.findChild<QLineEdit*>(QStringLiteral("txtPageFrom"));
        auto* to = dialog.findChild<QLineEdit*>(QStringLiteral("txtPageTo"));
        EXPECT_FALSE(from->isEnabled());
        EXPECT_EQ(from->text(), QStringLiteral("1"));
        QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("optPages")), Qt::LeftButton);
        EXPECT_TRUE(from->isEnabled());
        EXPECT_TRUE(to->isEnabled());
        // The text is set directly, and the key press that follows leaves a box without a number,
        // which then falls back to "1". Emptying the box and pressing Backspace ends the same way.
        to->setText(QStringLiteral("x"));
        QTest::keyClick(to, Qt::Key_Y);
        EXPECT_EQ(to->text(), QStringLiteral("1"));
        to->clear();
        QTest::keyClick(to, Qt::Key_Backspace);
        EXPECT_EQ(to->text(), QStringLiteral("1"));
        // A digit is accepted and lands behind the restored "1".
        QTest::keyClick(to, Qt::Key_2);
        EXPECT_EQ(to->text(), QStringLiteral("12"));
        auto* all = dialog.findChild<QRadioButton*>(QStringLiteral("optAll"));
        // A radio button reacts to clicks on its mark or label, while mouseClick aims at the
        // middle of the widget by default, which can lie beyond a short label.
        QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(8, all->height() / 2)); // on its mark
        EXPECT_TRUE(all->isChecked());
        EXPECT_FALSE(from->isEnabled());
    }

    // One print run: choose sets up the dialog, and the PDF must then hold every text in present
    // and none in absent. The line break in "Row1\n" keeps Row10 or Row100 from passing for Row1.
    struct Case {
        const char* what;
        std::function<void(QDialog&)> choose;
        // -1 stands for the whole document, whose page count is known only once the layout has
        // been computed.
        int pages;
        QStringList present, absent;
    } cases[] = {
        {"all", [](QDialog&) {}, -1, {"Name", "Row1\n", "Row400"}, {}},
        {"pages 2 to 3",
         [](QDialog& d) {
             // "Pages" is chosen before the boxes are filled, as they are disabled until then.
             // Pages 2 to 3 inclusive make 2 pages.
             QTest::mouseClick(d.findChild<QRadioButton*>(QStringLiteral("optPages")), Qt::LeftButton);
             d.findChild<QLineEdit*>(QStringLiteral("txtPageFrom"))->setText(QStringLiteral("2"));
             d.findChild<QLineEdit*>(QStringLiteral("txtPageTo"))->setText(QStringLiteral("3"));
         },
         2, {"Row100"}, {"Row1\n", "Row400"}},
        {"current page",
         [](QDialog& d) { d.findChild<QRadioButton*>(QStringLiteral("optCurrentPage"))->click(); }, 1, {"Row400"}, {"Row1\n"}},
        {"selected cells, no column headers",
         [](QDialog& d) {
             // The selection covers column 2, rows 5 and 6, so Cell5 and Cell6 are printed while
             // Row5, which stands in column 1, is not.
             d.findChild<QRadioButton*>(QStringLiteral("optSelected"))->click();
             d.findChild<QCheckBox*>(QStringLiteral("chkColHeaders"))->setChecked(false);
         },
         1, {"Cell5", "Cell6"}, {"Row5", "Cell4", "Cell7", "Name"}},
    };
    grid.Sheet().SetSelection(Grid::Block{2, 5, 2, 6});
    grid.SetPrintCurrentPage(1000); // past the last page: the preview would hold it at the last
    // Counted on a portrait Letter page; it gives the expected length of the "all" case and the
    // number of the last page.
    const int total = grid.PrintLayout(Grid::LetterPageTwips(1)).PageCount();
    // The current page is the last one, which is why that case expects Row400 and not Row1.
    grid.SetPrintCurrentPage(total);
    for (const Case& c : cases) {
        // Printed() expects exactly one file, so the previous case's output has to be cleared
        // first.
        Printer::ClearWritten();
        frmPrintDlg dialog(grid);
        c.choose(dialog);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.what;
        const QString file = Printed();
        EXPECT_EQ(OutputFiles::PdfPages(file), c.pages < 0 ? total : c.pages) << c.what;
        const QString text = OutputFiles::PdfText(file);
        for (const QString& s : c.present) EXPECT_TRUE(text.contains(s)) << c.what << ": " << s.toStdString();
        for (const QString& s : c.absent) EXPECT_FALSE(text.contains(s)) << c.what << ": " << s.toStdString();
    }
    // The switches stay on the grid; the print dialog opens with its defaults again.
    EXPECT_FALSE(grid.Print().colHeaders);
    // The last case left the column headers off on the grid, yet a new dialog shows the box
    // checked: it does not take its start values from the grid.
    frmPrintDlg again(grid);
    EXPECT_TRUE(again.findChild<QCheckBox*>(QStringLiteral("chkColHeaders"))->isChecked());
}

} // namespace
