/*
 * Lays out the standings report from a hand-made data set and checks it in memory, as PDF, as a
 * workbook and as HTML. Rows builds the data, StandingsReport::Make turns it into a report with
 * the columns that the flags choose, and Run produces the pages that are then printed or exported
 * to a temporary folder. The first row earns 1234.5, which lets a check tell formatted text from a
 * stored number.
 */
#include "support/OutputFiles.h"

#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/report/Export.h"
#include "platform/report/Paint.h"
#include "reports/StandingsReport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using Report::BandKind;

namespace {

// Makes count riders in one class or several. The integer division i * classes / count gives a
// class one unbroken block: with 60 rows and 2 classes, rows 0 to 29 are Class0 and rows 30 to 59
// are Class1. A single class is stored as one blank, the form that the standings tests expect from
// the calculation.
std::shared_ptr<Recordset> Rows(int count, int classes = 1)
{
    auto rs = std::make_shared<Recordset>(Standings::NewDataSet());
    for (int i = 0; i < count; ++i) {
        rs->AddNew();
        rs->SetValue("MemberId", i + 1);
        rs->SetValue("LastName", QString("Rider%1").arg(i));
        rs->SetValue("FirstName", "Ann");
        rs->SetValue("Category", classes == 1 ? QString(" ") : QString("Class%1").arg(i * classes / count));
        rs->SetValue("Earnings", i == 0 ? 1234.5 : double(i));
        rs->SetValue("Points", double(i));
    }
    // After the loop the last added row is current, so the set goes back to its start before a
    // report reads it.
    rs->MoveFirst();
    return rs;
}

// Returns -1 for a control that is not in the layout, so the same table of numbers can also say
// that a column must be missing.
int Left(Report::Layout& l, const char* control)
{
    const Report::Control* c = l.Find(control);
    return c ? c->left : -1;
}

} // namespace

// A left edge is the previous one plus that column's width, and a column that is switched off
// takes no room. Points begins at 10001 with all columns on, but at 4201 when just points and
// earnings are chosen. Earnings follows 600 further in both cases, at 10601 and 4801, and its
// caption stands 50 to the right of that.
TEST(StandingsReport, ColumnsStartAtTheirRunningLeftEdges)
{
    Standings::Flags all;
    all.bMembership = all.bCity = all.bState = all.bPosition = all.bPoints = all.bEarnings = all.bRating = all.bAllPoints = true;
    Standings::Flags money;
    money.bPoints = money.bEarnings = true;
    struct Case {
        Standings::Flags flags;
        std::vector<std::pair<const char*, int>> lefts;
    } cases[] = {
        {all, {{"txtLastName", 1}, {"txtFirstName", 2101}, {"txtMemberShipNumber", 4201}, {"txtCity", 5401},
               {"txtState", 7501}, {"txtPosition", 8401}, {"txtPoints", 10001}, {"txtEarnings", 10601},
               {"capEarnings", 10651}, {"txtRatingNumber", 12501}, {"txtAllPoints", 13401}, {"capAllPoints", 13401}}},
        {money, {{"txtPoints", 4201}, {"txtEarnings", 4801}, {"capEarnings", 4851}, {"txtCity", -1}, {"txtAllPoints", -1}}},
        {{}, {{"txtLastName", 1}, {"txtFirstName", 2101}, {"txtPoints", -1}}},
    };
    for (Case& c : cases) {
        auto rpt = StandingsReport::Make(Rows(1), c.flags, " Class: All Year: 2024");
        rpt->Run();
        for (const auto& [name, left] : c.lefts) EXPECT_EQ(Left(rpt->layout, name), left) << name;
        const Report::Control* rule = rpt->layout.Find("lnRule");
        ASSERT_TRUE(rule);
        EXPECT_EQ(rule->x2, 12960);
        // Without bCategory there is no group band, yet the Category field must still be known to
        // the layout.
        EXPECT_EQ(rpt->layout.FindSection(BandKind::GroupHeader), nullptr);
        EXPECT_NE(rpt->layout.FieldIndex("Category"), -1);
    }
}

TEST(StandingsReport, ClassGroupsMoneyDatesAndPageCountPrint)
{
    // The printed lines carry the current date, so the clock is fixed. It is shared state, which
    // is why the last line of the test sets it back to an empty time.
    Clock::Set(QDateTime(QDate(2024, 3, 14), QTime(8, 0)));
    Standings::Flags flags;
    flags.bEarnings = flags.bCategory = true;
    auto rpt = StandingsReport::Make(Rows(60, 2), flags, " Class: All Year: 2024");
    const Report::Document& doc = rpt->Run();
    ASSERT_EQ(doc.Pages(), 3);
    EXPECT_TRUE(doc.Landscape());
    const Report::Section* group = rpt->layout.FindSection(BandKind::GroupHeader);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->height, 300);
    ASSERT_TRUE(rpt->layout.FindSection(BandKind::GroupFooter));
    EXPECT_EQ(rpt->layout.FindSection(BandKind::GroupFooter)->height, 300);
    int classLines = 0, gaps = 0;
    for (const Report::Page& p : doc.pages) {
        // The comparison adds 1 or 0. Over three pages the class line must come twice, once per
        // class, so a header repeated on a continued page would push the count above 2.
        for (const Report::Text* t : p.TextsOf(BandKind::GroupHeader)) classLines += t->text == "Class: ";
        for (const Report::Band& b : p.bands) gaps += b.kind == BandKind::GroupFooter && b.height == 300;
    }
    EXPECT_EQ(classLines, 2);
    EXPECT_EQ(gaps, 2);
    const Report::Text* money = doc.pages[0].FindText("$1,234.50");
    ASSERT_TRUE(money);
    EXPECT_EQ(money->align, Report::Align::Right);

    QTemporaryDir dir;
    Printer::ClearWritten();
    ASSERT_TRUE(Report::Print(doc, dir.path(), "Standings").Ok);
    ASSERT_EQ(Printer::Written().size(), 1);
    const QString text = OutputFiles::PdfText(Printer::Written()[0], 2);
    EXPECT_TRUE(text.contains("Printed on: 3/14/2024")) << text.toStdString();
    EXPECT_TRUE(text.contains("Standings on 3/14/2024"));
    // The line states the total number of pages, which is known only once the whole report has
    // been laid out.
    EXPECT_TRUE(text.contains(QRegularExpression("Page\\s+2\\s+of\\s+3"))) << text.toStdString();
    Clock::Set({});
}

TEST(StandingsReport, ExportsReadBack)
{
    Standings::Flags flags;
    flags.bEarnings = true;
    auto rpt = StandingsReport::Make(Rows(3), flags, "Top 3 Earnings");
    const Report::Document& doc = rpt->Run();
    QTemporaryDir dir;
    ASSERT_TRUE(Report::ExportXlsx(&doc, dir.path(), "Standings").Ok);
    // The workbook must keep money as the number 1234.5, while the HTML page below carries the
    // formatted text $1,234.50.
    const OutputFiles::XlsxSheet sheet = OutputFiles::ReadXlsx(dir.path() + "/Standings.xlsx");
    bool found = false;
    for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it)
        found = found || (it->kind == OutputFiles::XlsxCell::Kind::Number && it->value == "1234.5");
    EXPECT_TRUE(found);
    ASSERT_TRUE(Report::ExportHtml(&doc, dir.path(), "Standings").Ok);
    QFile html(dir.path() + "/Standings.html");
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(page.contains("Top 3 Earnings") && page.contains("Rider2") && page.contains("$1,234.50"));
}

TEST(StandingsReport, EachCaptionOfTheWorkbookStandsOverItsOwnValues)
{
    Standings::Flags flags;
    flags.bMembership = flags.bPoints = flags.bEarnings = flags.bRating = flags.bAllPoints = true;
    auto rpt = StandingsReport::Make(Rows(2), flags, "Top 2");
    const Report::Document& doc = rpt->Run();
    QTemporaryDir dir;
    ASSERT_TRUE(Report::ExportXlsx(&doc, dir.path(), "Standings").Ok);
    const OutputFiles::XlsxSheet sheet = OutputFiles::ReadXlsx(dir.path() + "/Standings.xlsx");
    // Row numbers start at 1, so 0 can mean not found. The loops test the same value and stop at
    // the first hit.
    int captions = 0, first = 0;
    for (int row = 1; row <= 10 && !captions; ++row)
        if (sheet.At(row, 1) == "Last Name") captions = row;
    ASSERT_GT(captions, 0);
    for (int row = captions + 1; row <= captions + 5 && !first; ++row)
        if (sheet.At(row, 1) == "Rider0") first = row;
    ASSERT_GT(first, 0);
    // The captions in their order, each in a column of its own; a page footer's text may make a
    // column of its own between them, but no value stands in a column without a caption.
    const QStringList heads = {"Last Name", "First Name", "Member #", "Points", "Earnings", "Rating", "All Around"};
    QHash<QString, int> columnOf;
    const int lastCol = 30;
    for (int col = 1; col <= lastCol; ++col)
        if (!sheet.At(captions, col).isEmpty()) columnOf.insert(sheet.At(captions, col), col);
    int before = 0;
    for (const QString& head : heads) {
        SCOPED_TRACE(head.toStdString());
        ASSERT_TRUE(columnOf.contains(head));
        EXPECT_GT(columnOf.value(head), before);
        before = columnOf.value(head);
    }
    // Equal sizes rule out an eighth text in the caption row, such as a column that was not asked
    // for.
    EXPECT_EQ(columnOf.size(), heads.size());
    for (int row = first; row <= first + 1; ++row)
        for (int col = 1; col <= lastCol; ++col) {
            // A place without a cell is fine, as the data set has no member number or rating; only
            // a cell that exists needs a caption above it.
            if (!sheet.Cell(row, col)) continue;
            EXPECT_FALSE(sheet.At(captions, col).isEmpty()) << sheet.At(row, col).toStdString();
        }
    EXPECT_EQ(sheet.At(first, columnOf.value("First Name")), "Ann");
    const auto under = [&](const char* caption) { return columnOf.value(QString::fromLatin1(caption)); };
    ASSERT_TRUE(sheet.IsNumber(first, under("Earnings")));
    EXPECT_EQ(sheet.At(first, under("Earnings")), "1234.5");
    EXPECT_EQ(sheet.At(first + 1, under("Earnings")), "1");
    EXPECT_EQ(sheet.At(first + 1, under("Points")), "1");
}
