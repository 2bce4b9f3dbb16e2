/*
 * Checks how the catalogue of standard reports is seeded, turned into a tree and used to make
 * reports, and what the member totals reports print. Seeding writes categories and reports to two
 * tables, the tree is read back from them, and each report node carries the name of its layout
 * inside its key. A click on a node hands that key to the page, and "Go" then makes the report for
 * the chosen show. The finished documents are read as page texts or, once printed, as PDF text.
 */
#include "ShowTotalsFixture.h"

#include "core/Module1.h"
#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/Values.h"
#include "platform/report/Paint.h"
#include "reports/MemberTotalsReport.h"
#include "reports/ReportCatalogue.h"
#include "reports/frmReportsLogic.h"
#include "support/OutputFiles.h"

using ReportCatalogue::Node;

namespace {

// Takes the texts of the given level alone; children have to be passed in a call of their own.
QStringList Texts(const std::vector<Node>& nodes)
{
    QStringList out;
    for (const Node& n : nodes) out << n.text;
    return out;
}

// The texts of the page's detail lines, each line's texts joined by "|".
QStringList DetailLines(const Report::Document& doc)
{
    QStringList lines;
    for (const Report::Page& p : doc.pages) {
        // No band has the index -1, so the first detail text of each page opens a new line even if
        // the previous page ended in a band of the same index.
        int band = -1;
        for (const Report::Text& t : p.texts) {
            if (p.bands[std::size_t(t.band)].kind != Report::BandKind::Detail) continue;
            // A change of band index starts the next line, which relies on the texts of one band
            // standing together in the page's list.
            if (t.band != band) lines << QString();
            band = t.band;
            lines.back() += (lines.back().isEmpty() ? "" : "|") + t.text;
        }
    }
    return lines;
}

} // namespace

class ReportCatalogueDb : public ShowTotalsDb {
protected:
    // A table name can't be bound as a parameter, so it is joined into the statement; the callers
    // pass fixed names.
    int Count(const char* table) { return Values::ToInt(Scalar(QString("select count(*) from ") + table)); }
};

TEST_F(ReportCatalogueDb, SeedsOnceAndLoadsTheTree)
{
    frmReportsLogic page;
    page.Form_Load();
    EXPECT_EQ(Count("ReportCat"), 4);
    EXPECT_EQ(Count("Reports"), 3);
    // Opening the page a second time runs the seeding again, and the counts must stay at 4 and 3.
    page.Form_Load();
    EXPECT_EQ(Count("ReportCat"), 4);
    EXPECT_EQ(Count("Reports"), 3);

    const std::vector<Node>& tree = page.fields.TreeView1;
    EXPECT_EQ(Texts(tree), (QStringList{"Shows", "Draws", "Results", "Members"}));
    ASSERT_EQ(tree.size(), 4u);
    // A category's key is its name followed by a number, while a report's key is "R", the
    // category, "-", the report name, "*-" and the layout.
    EXPECT_EQ(tree[0].key, "Shows1");
    EXPECT_EQ(tree[2].key, "Results3");
    EXPECT_EQ(Texts(tree[0].children), (QStringList{"Draws by Member", "Earnings by Member", "Points by Member"}));
    EXPECT_EQ(tree[0].children[2].key, "RShows-Points by Member*-rptAllPoints");
    // Categories and reports are told apart by their picture number, 1 for a category and 2 for a
    // report.
    EXPECT_EQ(tree[0].picture, 1);
    EXPECT_EQ(tree[0].children[0].picture, 2);
    for (std::size_t i = 1; i < tree.size(); ++i) EXPECT_TRUE(tree[i].children.empty()) << i;
    EXPECT_EQ(page.ReportNode(), ""); // loading selects without a click
}

// Seeding is all or nothing: a refused row leaves the catalogue as it was, for the next opening.
TEST_F(ReportCatalogueDb, ARefusedSeedRowLeavesNoHalfCatalogue)
{
    ExpectSqlFailures();
    // Only the report rows are refused. The categories must be gone as well, since a category left
    // behind would show that the two tables are not written as one unit.
    RefuseWrites("Reports", "insert");
    ReportCatalogue::SeedReports();
    EXPECT_EQ(Count("ReportCat"), 0);
    EXPECT_EQ(Count("Reports"), 0);
    AllowWrites("Reports");
    // With writes allowed again the same call fills both tables, so the failed attempt left
    // nothing that blocks a later one.
    ReportCatalogue::SeedReports();
    EXPECT_EQ(Count("ReportCat"), 4);
    EXPECT_EQ(Count("Reports"), 3);
}

TEST_F(ReportCatalogueDb, ANameInAnotherCaseIsMissingAndGetsItsRowOnce)
{
    // Both rows differ from the seeded ones in letter case alone. They count as other entries, so
    // the seeding adds its full set beside them: 1 + 4 categories and 1 + 3 reports.
    Sql("insert into ReportCat (ReportCatId, ReportCatName, ReportCatOrder) values (9, 'shows', 9)");
    Sql("insert into Reports (ReportId, ReportName, ReportDsr, ReportCatId, ReportOrder) values (9, 'Mine', 'RPTALLPOINTS', 9, 1)");
    EXPECT_FALSE(ReportCatalogue::ReportCategoryExists("Shows"));
    EXPECT_TRUE(ReportCatalogue::ReportCategoryExists("shows"));
    EXPECT_FALSE(ReportCatalogue::ReportDesignerExists("rptAllPoints"));
    // The second round must find the rows that the first one added and leave the totals unchanged.
    for (int opening = 0; opening < 2; ++opening) ReportCatalogue::SeedReports();
    EXPECT_EQ(Count("ReportCat"), 5);
    EXPECT_EQ(Values::ToInt(Scalar("select count(*) from ReportCat where ReportCatId = 1")), 1);
    EXPECT_EQ(Count("Reports"), 4);
    const std::vector<Node> tree = ReportCatalogue::LoadReportTree();
    // The added category has order 9 and therefore comes last, and its node keys keep the spelling
    // stored in the tables.
    EXPECT_EQ(Texts(tree), (QStringList{"Shows", "Draws", "Results", "Members", "shows"}));
    EXPECT_EQ(tree[4].children.at(0).key, "Rshows-Mine*-RPTALLPOINTS");
}

TEST_F(ReportCatalogueDb, KeysNodeClicksAndGo)
{
    struct Case {
        QString key, layout;
    } keys[] = {{"RShows-Points by Member*-rptAllPoints", "rptAllPoints"},
                {"RShows-Draws by Member*-rptDrawbyMember", "rptDrawbyMember"},
                {"Results3", ""},
                {"Shows1", ""},
                {"RShows-Mine*-rptUnknown", "rptUnknown"}};
    // The layout is the part after "*-", and a category key has none. An unknown name is still
    // returned as it stands; that no report exists for it only shows when "Go" is pressed.
    for (const Case& c : keys) EXPECT_EQ(ReportCatalogue::LayoutOf(c.key), c.layout) << c.key.toStdString();

    Ask::SetScripted(true);
    frmReportsLogic page;
    page.Form_Load();
    page.fields.cbxRptShows.index = page.fields.cbxRptShows.FindData(spring);
    // Setting the index runs no handler, so the click that fills the event list is made by hand.
    // The list gets its entries but no selection.
    page.cbxRptShows_Click();
    EXPECT_EQ(page.fields.cbxRptEvents.Count(), 3);
    EXPECT_EQ(page.fields.cbxRptEvents.index, -1);

    // Before any click, on a category and on an unknown layout "Go" makes nothing and says nothing.
    for (const QString& key : {QString(), QString("Results3"), QString("RShows-Mine*-rptUnknown")}) {
        // The empty key stands for the state before any click, so no node is clicked in that
        // round.
        if (!key.isEmpty()) page.TreeView1_NodeClick(key);
        EXPECT_TRUE(page.cmdCreateReport_Click().Ok);
        EXPECT_FALSE(page.CatalogueReport()) << key.toStdString();
        EXPECT_TRUE(page.fields.cbxRptEventsEnabled);
    }
    page.TreeView1_NodeClick("RShows-Points by Member*-rptAllPoints");
    // This report covers the whole show, so the event box is disabled and reads "All".
    EXPECT_FALSE(page.fields.cbxRptEventsEnabled);
    EXPECT_EQ(page.fields.cbxRptEventsText, "All");
    ASSERT_TRUE(page.cmdCreateReport_Click().Ok);
    ASSERT_TRUE(page.CatalogueReport());
    // Kept for comparison: the next "Go" must give a new document and not this one again.
    const auto points = page.CatalogueReport();

    // "Draws by Member" through the draw outputs' call, with the show's name and the venue.
    page.TreeView1_NodeClick("RShows-Draws by Member*-rptDrawbyMember");
    ASSERT_TRUE(page.cmdCreateReport_Click().Ok);
    ASSERT_TRUE(page.CatalogueReport());
    EXPECT_NE(page.CatalogueReport(), points);
    const Report::Page& first = page.CatalogueReport()->pages.at(0);
    EXPECT_TRUE(first.FindText(" Show Draw for: "));
    EXPECT_TRUE(first.FindText(page.fields.cbxRptShows.Text()));
    EXPECT_TRUE(first.FindText("Adams, Ann"));
    // None of the clicks so far, not even those that made no report, may have put a message before
    // the user.
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
    const auto draws = page.CatalogueReport();

    // A read that fails ends "Go" with its reason.
    ExpectSqlFailures();
    Sql("drop table Members");
    page.TreeView1_NodeClick("RShows-Earnings by Member*-rptAllEarnings");
    const ActionResult failed = page.cmdCreateReport_Click();
    EXPECT_FALSE(failed.Ok);
    EXPECT_TRUE(failed.Message.startsWith("The report could not be read from the show database: "));
    // A failed "Go" leaves the last good report in place, here the draw made before the table was
    // dropped.
    EXPECT_EQ(page.CatalogueReport(), draws);
}

TEST_F(ReportCatalogueDb, MemberTotalsLayouts)
{
    // The reports print the current time, so the clock is fixed; 14:07:09 has to appear as 2:07:09
    // PM.
    Clock::Set(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    const MemberTotalsReport::Names names{"Lone Pine Arena", "Spring Show"};
    struct Case {
        MemberTotalsReport::Kind kind;
        QString title;
        QStringList lines;
    } cases[] = {
        {MemberTotalsReport::Kind::Points, "Points Report for: ",
         {"Adams, Ann|Lehi|UT|7", "Baker, Bob|Lehi|UT|3", "Cole, Cal|Lehi|UT|5", "Drew, Dee|Lehi|UT|7", "Smith, Sam|Lehi|UT|1",
          "Smith, Sam|Lehi|UT|1"}},
        {MemberTotalsReport::Kind::Earnings, "Earnings Report for: ",
         {"Adams, Ann|Lehi|UT|$1,234.50", "Baker, Bob|Lehi|UT|$0.00", "Cole, Cal|Lehi|UT|$0.00", "Drew, Dee|Lehi|UT|$0.00",
          "Smith, Sam|Lehi|UT|$0.00", "Smith, Sam|Lehi|UT|$0.00"}},
    };
    for (const Case& c : cases) {
        const MemberTotalsReport::Made made = MemberTotalsReport::Make(c.kind, spring, names);
        ASSERT_TRUE(made.status.Ok);
        const Report::Document& doc = *made.report->Pages();
        ASSERT_EQ(doc.Pages(), 1);
        EXPECT_EQ(DetailLines(doc), c.lines);
        const Report::Page& p = doc.pages[0];
        const Report::Text* title = p.FindText(c.title);
        ASSERT_TRUE(title);
        EXPECT_TRUE(title->font.bold);
        EXPECT_DOUBLE_EQ(title->font.points, 18);
        const Report::Text* venue = p.FindText("Lone Pine Arena");
        ASSERT_TRUE(venue && p.FindText("Spring Show"));
        EXPECT_GT(venue->box.top(), title->box.top());
        EXPECT_TRUE(p.FindText("3/5/2024 2:07:09 PM"));
        // The time stands in these reports without a label before it.
        EXPECT_FALSE(p.FindText("Printed on: "));
    }

    // A show of many members prints the date and time in every page's footer.
    for (int i = 0; i < 80; ++i) AddRun(fall, 1, AddMember(QString("M%1").arg(i, 2, 10, QChar('0')), "Many"), 0, 1, 0, 0, "");
    // The eighty members get names from M00 to M79 and one run each, enough to carry the detail
    // lines past the first page.
    const MemberTotalsReport::Made many = MemberTotalsReport::Make(MemberTotalsReport::Kind::Points, fall, {"Arena", "Fall Show"});
    ASSERT_TRUE(many.status.Ok);
    const Report::Document& doc = *many.report->Pages();
    ASSERT_GE(doc.Pages(), 2);
    Printer::SetPdfFolder(Folder());
    Printer::ClearWritten();
    ASSERT_TRUE(Report::Print(doc, Folder(), "Points").Ok);
    ASSERT_EQ(Printer::Written().size(), 1);
    // Pages of the PDF count from 1, unlike the list of written files. The title must return on
    // each page together with the time.
    for (int page = 1; page <= doc.Pages(); ++page) {
        const QString text = OutputFiles::PdfText(Printer::Written()[0], page);
        EXPECT_TRUE(text.contains("3/5/2024 2:07:09 PM")) << page;
        EXPECT_TRUE(text.contains("Points Report for:")) << page;
    }
    // The PDF folder and the clock are not part of the test object and would keep these values for
    // the tests that follow.
    Printer::SetPdfFolder(QString());
    Clock::Set({});
}
