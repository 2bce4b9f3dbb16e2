// The Go report in the results window: the box puts the grid in the browser's place for a chosen
// node, a rotation's node reports its whole event, and Print prints the grid.
#include "GoReportFixture.h"
#include "core/Lookups.h"
#include "platform/Desktop.h"
#include "platform/PageBrowser.h"
#include "platform/Printer.h"
#include "platform/grid/Spread.h"
#include "results/frmResults.h"
#include "support/OnView.h"
#include "support/OutputFiles.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

class GoReportWindowTest : public GoReportTest {
protected:
    void SetUp() override
    {
        GoReportTest::SetUp();
        Module1::OutputPath = Folder();
        // Set before any window opens, so that the tests run with the desktop calls turned off.
        Desktop::SetEnabled(false);
        pdfs = QDir(Folder()).filePath("pdf");
        QDir().mkpath(pdfs);
        Printer::SetPdfFolder(pdfs);
        // The list of written files belongs to Printer, not to the fixture. Without this, the
        // print test could count files from an earlier test.
        Printer::ClearWritten();
    }
    void TearDown() override
    {
        // The window goes first, while the show and the settings it was opened on are still in
        // place.
        page.reset();
        Printer::SetPdfFolder(QString());
        GoReportTest::TearDown();
    }

    frmResults& Open()
    {
        // Has to come before the window is built, as nothing later in Open names the show.
        Module1::SetLastShow(show);
        page = std::make_unique<frmResults>();
        page->resize(1200, 800);
        page->show();
        // The clicks are sent to positions on the screen, so the window must be shown and laid out
        // first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        page->findChild<QTabWidget*>("vaTabPro1")->setCurrentIndex(0);
        return *page;
    }
    // Gives null when no child has that name and type.
    template <typename W> W* Find(const char* name) { return page->findChild<W*>(QLatin1String(name)); }
    // A click on the tree's node of that text, its group opened first.
    void ClickNode(const QString& text)
    {
        auto* tree = Find<QTreeWidget>("trvEvents");
        // Without the recursive flag only top-level nodes would be searched. If several nodes bear
        // the text, the first is clicked.
        const auto items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(items.isEmpty()) << text.toStdString();
        // An item inside a closed group has no visible rectangle to click, so every parent is
        // opened.
        for (QTreeWidgetItem* up = items.front()->parent(); up; up = up->parent()) up->setExpanded(true);
        // The item's rectangle is relative to the viewport, so the item is scrolled into view
        // before its centre is taken.
        tree->scrollToItem(items.front());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(items.front()).center());
    }
    Grid::SpreadSheet& Grid() { return Find<Grid::Spread>("vaspread2")->Sheet(); }

    std::unique_ptr<frmResults> page;
    QString pdfs;
};

TEST_F(GoReportWindowTest, TheBoxPutsTheGridInTheBrowsersPlace)
{
    const int base = AddGo("Go 1", "Time", 0, {{1, 15.0}, {2, 14.0}});
    const int go2 = AddGo("Go 2", "Time", 100, {{1, 14.5, 5, 0, 0, "OK"}, {2, 16.0, 5, 0, 0, "OK"}});
    Set(go2, "EventGoId", base);
    Feed(go2, base);
    frmResults& w = Open();
    auto* browser = Find<PageBrowser>("WebBrowser1");
    auto* spread = Find<Grid::Spread>("vaspread2");

    // The box is ticked before the node is chosen; the click on the node then brings up the
    // report.
    QTest::mouseClick(Find<QCheckBox>("chkGoReport"), Qt::LeftButton);
    ClickNode("Go 2");
    EXPECT_TRUE(spread->isVisible());
    EXPECT_FALSE(browser->isVisible());
    EXPECT_EQ(Find<QLabel>("lblFormat")->text(), "GO");
    // The time layout has six leading columns and three a go, so the groups start at columns 7 and
    // 10.
    EXPECT_EQ(Grid().Text(7, 1), "Go 1");
    EXPECT_EQ(Grid().Text(10, 1), "Go 2");
    // Team 1 has 15.0 + 14.5 = 29.5 and team 2 has 14.0 + 16.0 = 30.0. Team 2 won Go 1, so the
    // order shows that both gos count.
    EXPECT_EQ(Grid().Text(1, 3), "1002, Rider") << "29.5 before 30.0";
    EXPECT_TRUE(OnView::CoveredControls(&w).isEmpty()) << OnView::CoveredControls(&w).join("; ").toStdString();
    EXPECT_EQ(OnView::CutColumns(*spread), QStringList());

    // The second click clears the box, and the node is clicked again to bring the browser back.
    QTest::mouseClick(Find<QCheckBox>("chkGoReport"), Qt::LeftButton);
    ClickNode("Go 2");
    EXPECT_TRUE(browser->isVisible());
    EXPECT_FALSE(spread->isVisible());
    EXPECT_TRUE(browser->toPlainText().contains("1004, Rider")) << browser->toPlainText().toStdString();
}

TEST_F(GoReportWindowTest, ARotationsNodeReportsItsWholeEvent)
{
    const int base = AddGo("Go 1", "Time", 0, {{1, 15.0}, {2, 14.0}, {3, 16.0}});
    for (int r : {1, 2})
        Insert("EventSections", {{"ShowId", show}, {"EventId", base}, {"SectionId", r}, {"SectionName", QStringLiteral("Rotation %1").arg(r)},
                                 {"SectionCount", 0}, {"SectionOrder", r}, {"DrawLocked", 0}});
    // Entry 2 alone is in rotation 2, so a report limited to the clicked rotation would have one
    // row instead of three.
    Sql("update EventDraw set SectionId = case when EventDrawId = 2 then 2 else 1 end where RaceId = ?", {show});
    Open();
    QTest::mouseClick(Find<QCheckBox>("chkGoReport"), Qt::LeftButton);
    ClickNode("Rotation 2");
    EXPECT_EQ(Grid().MaxRows(), 2 + 3);
    // The order is by time over both rotations: 14.0, 15.0, 16.0.
    for (int row = 3; int id : {2, 1, 3}) EXPECT_EQ(Grid().TagValue(1, row++), id);
}

// One printed word with its box in points, 72 to the inch, with y growing down from the top of the
// page.
struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};

std::vector<Word> WordsOf(const QString& pdf)
{
    std::vector<Word> words;
    const QRegularExpression pattern(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // Reads the boxes from the text tool's markup. The word itself is the fifth group but the
    // first field of Word.
    for (auto it = pattern.globalMatch(OutputFiles::PdfText(pdf, 1, true)); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble()});
    }
    return words;
}

TEST_F(GoReportWindowTest, PrintPrintsTheGridWithItsHeaderInsideTheMargins)
{
    std::vector<TeamRun> runs;
    // Times run from 10.1 to 12.5, so no two teams tie.
    for (int t = 1; t <= 25; ++t) runs.push_back({t, 10.0 + t / 10.0});
    AddGo("Go 1", "Time", 0, runs);
    Open();
    QTest::mouseClick(Find<QCheckBox>("chkGoReport"), Qt::LeftButton);
    ClickNode("Go 1");
    QTest::mouseClick(Find<QPushButton>("cmdPrint"), Qt::LeftButton);
    const QStringList written = Printer::Written();
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(QFileInfo(written[0]).dir(), QDir(pdfs));
    const std::vector<Word> words = WordsOf(written[0]);
    // The margin checks below loop over the words and would pass on an empty list.
    ASSERT_GT(words.size(), 100u);

    // The header line: "Go Report" in the middle of the 8.5" page, "Page #1" against the right margin.
    double top = 1e9;
    for (const Word& w : words) top = std::min(top, w.yMin);
    std::vector<Word> line;
    // Words starting within one point of the topmost one make up the header line.
    for (const Word& w : words)
        if (w.yMin < top + 1) line.push_back(w);
    // Words need not come in reading order, and the checks below use their places from left to
    // right.
    std::sort(line.begin(), line.end(), [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
    QStringList header;
    for (const Word& w : line) header << w.text;
    ASSERT_EQ(header, (QStringList{"Go", "Report", "Page", "#1"}));
    // 306 is half of the 612 points of page width; the text runs from the left of "Go" to the
    // right of "Report".
    EXPECT_NEAR((line[0].xMin + line[1].xMax) / 2, 306.0, 3.0);
    EXPECT_NEAR(line[3].xMax, 612.0 - 36, 2.0);
    // 1" above and below, half an inch at the sides.
    for (const Word& w : words) {
        EXPECT_GE(w.xMin, 36.0 - 0.5) << w.text.toStdString();
        EXPECT_LE(w.xMax, 612.0 - 36 + 0.5) << w.text.toStdString();
        // The top edge is given 6 points of slack, the other three half a point.
        EXPECT_GE(w.yMin, 72.0 - 6) << w.text.toStdString();
        EXPECT_LE(w.yMax, 792.0 - 72 + 0.5) << w.text.toStdString();
    }
    // "Draw" begins the heading of the last column, so the print reaches the grid's right end.
    EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](const Word& w) { return w.text == "Draw"; }));
}

} // namespace
