/*
 * Runs the fee report from end to end: fees and charges go into the show database, fees are ticked
 * in a grid, the report command is clicked and the HTML page it wrote is read back. SetUp fixes
 * the clock and the output folder, since the file name carries the date, and then picks the spring
 * show, which fills the grid. A test then adds its charges, ticks fees by id and calls
 * cmdFees_Click. The grid keeps its ticks between clicks within a test, so tests that click
 * repeatedly depend on that order. One test calls FeeReport::Write directly, without the grid.
 */
#include "ShowTotalsFixture.h"

#include "core/Module1.h"
#include "platform/Ask.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/grid/SpreadSheet.h"
#include "reports/FeeReport.h"
#include "reports/frmReportsLogic.h"
#include "support/HalfCents.h"

#include <QDir>
#include <QFile>

namespace {

// A file that cannot be opened gives empty bytes, so a missing page fails the comparison that
// follows. The file is not opened in text mode, which keeps the \r\n line ends for the byte check.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fills the amount, quantity and total cells of a member who has no charge for that fee.
const char* const Empty = "<td style=text-align:right><font style=color:black>&nbsp</font></td>";
// Fills the unused cells of the heading and totals rows, which are centred and blue.
const char* const Corner = "<td style=text-align:center><font style=color:blue>&nbsp</font></td>";

} // namespace

// Holds the page logic and the fee grid that its handlers are given. googletest builds a new
// fixture for each test, so ticks and combo choices do not carry over.
class FeeReportDb : public ShowTotalsDb {
protected:
    frmReportsLogic page;
    Grid::SpreadSheet fpFees;

    void SetUp() override
    {
        // The base fixture goes first because the folder, the shows and the database used below
        // come from it.
        ShowTotalsDb::SetUp();
        Clock::Set(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        Module1::OutputPath = Folder();
        // The ids are out of order on purpose, with two fees called Stall, a negative amount and
        // one fee of another show, so that mixing up ids, captions or shows becomes visible.
        AddFee(spring, 4, "Stall", 30);
        AddFee(spring, 2, "Office", 10);
        AddFee(spring, 7, "Refund", -12);
        AddFee(spring, 5, "Stall", 25);
        AddFee(fall, 1, "Shavings", 8);
        Ask::SetScripted(true);
        page.Form_Load();
        // Setting the index only moves the choice; the click handler called next is what loads the
        // show's fees into the grid.
        page.fields.cbxShows2.index = page.fields.cbxShows2.FindData(spring);
        ASSERT_TRUE(page.cbxShows2_Click(fpFees).Ok);
    }
    void TearDown() override
    {
        // Clears the fixed date so that later tests in the same process do not start with it.
        Clock::Set({});
        ShowTotalsDb::TearDown();
    }
    // Finds the row by the fee id in its tag, so tests do not depend on row order. It only adds
    // ticks: earlier ones stay until a test sets them to 0.
    void Tick(std::initializer_list<int> feeIds)
    {
        for (int id : feeIds) fpFees.SetValue(1, fpFees.FindRowByTag(1, id), 1);
    }
    // The name follows from the clock set in SetUp, with no leading zeros in month or day.
    QString Page() const { return QDir(Folder()).filePath("Fee Report 3-5-2024.htm"); }
};

TEST_F(FeeReportDb, ListsTheShowsFeesUnticked)
{
    ASSERT_EQ(fpFees.MaxRows(), 4);
    const QStringList captions{"Stall", "Office", "Refund", "Stall"};
    // Rows follow the order in which the fees were added, neither by id nor by caption. The tag
    // carries the id, which is the only thing that tells the two Stall rows apart.
    const qint64 ids[] = {4, 2, 7, 5};
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(fpFees.TypeOf(1, row).kind, Grid::CellKind::CheckBox);
        EXPECT_EQ(fpFees.TypeOf(1, row).caption, captions[row - 1]);
        EXPECT_EQ(fpFees.TagValue(1, row), ids[row - 1]);
        EXPECT_FALSE(fpFees.IsChecked(1, row));
    }
    page.fields.cbxShows2.index = page.fields.cbxShows2.FindData(fall);
    ASSERT_TRUE(page.cbxShows2_Click(fpFees).Ok);
    // Choosing another show replaces the rows; if they were appended there would be five.
    EXPECT_EQ(fpFees.MaxRows(), 1);
}

TEST_F(FeeReportDb, WritesThePageByteForByte)
{
    // A name with markup shows that the page escapes < > and &, while the apostrophe stays as it
    // is. Starting with "<", it also sorts ahead of Adams.
    Sql("update Members set LastName = ? where MemberId = ?", {"<b>O'Neil & Sons</b>", cal});
    Charge(spring, ann, 4, 2);
    Charge(spring, bob, 2, 1);
    Charge(spring, bob, 4, 1);
    Charge(spring, bob, 2, 1); // a second charge of one fee adds into its cells
    Charge(spring, cal, 2, 1);
    Charge(spring, dee, 7, 1); // a fee not ticked
    // Office still comes before Stall on the page, although the ticks and the grid rows have Stall
    // first.
    Tick({4, 2});
    ASSERT_TRUE(page.cmdFees_Click(fpFees).Ok);
    EXPECT_EQ(page.fields.WebBrowser3File, Page());
    // Bob's two Office charges become one cell group with quantity 2 and $20.00; with $30.00 for a
    // stall his line is $50.00. The last row adds up the columns, 10 + 20 = 30 and 60 + 30 = 90,
    // and then the whole, 120. Dee has no row because her only charge is for an unticked fee.
    const QStringList lines{
        "<html><head></head><body STYLE=\"background-color:lightgoldenrodyellow\">",
        "<table WIDTH=100%><tr><td><div style=\"text-align:center;color:red;font-size=24\">Fee Report</div></td></tr></table>",
        "<table BORDER=1 WIDTH=100%>",
        "<tr>",
        Corner,
        "<td colspan=3;style=text-align:center><font style=color:blue>Office</font></td>",
        "<td colspan=3;style=text-align:center><font style=color:blue>Stall</font></td>",
        "</tr>",
        "<tr>",
        "<td style=text-align:center><font style=color:blue>Name</font></td>",
        "<td style=text-align:center><font style=color:blue>Amount</font></td>",
        "<td style=text-align:center><font style=color:blue>Quantity</font></td>",
        "<td style=text-align:center><font style=color:blue>Total</font></td>",
        "<td style=text-align:center><font style=color:blue>Amount</font></td>",
        "<td style=text-align:center><font style=color:blue>Quantity</font></td>",
        "<td style=text-align:center><font style=color:blue>Total</font></td>",
        "<td style=text-align:center><font style=color:blue>Total</font></td>",
        "</tr>",
        "<tr>",
        "<td style=text-align:left><font style=color:black>&lt;b&gt;O'Neil &amp; Sons&lt;/b&gt;, Cal</font></td>",
        "<td style=text-align:right><font style=color:black>$10.00</font></td>",
        "<td style=text-align:center><font style=color:black>1</font></td>",
        "<td style=text-align:right><font style=color:black>$10.00</font></td>",
        Empty, Empty, Empty,
        "<td style=text-align:right><font style=color:black>$10.00</font></td>",
        "</tr>",
        "<tr>",
        "<td style=text-align:left><font style=color:black>Adams, Ann</font></td>",
        Empty, Empty, Empty,
        "<td style=text-align:right><font style=color:black>$30.00</font></td>",
        "<td style=text-align:center><font style=color:black>2</font></td>",
        "<td style=text-align:right><font style=color:black>$60.00</font></td>",
        "<td style=text-align:right><font style=color:black>$60.00</font></td>",
        "</tr>",
        "<tr>",
        "<td style=text-align:left><font style=color:black>Baker, Bob</font></td>",
        "<td style=text-align:right><font style=color:black>$10.00</font></td>",
        "<td style=text-align:center><font style=color:black>2</font></td>",
        "<td style=text-align:right><font style=color:black>$20.00</font></td>",
        "<td style=text-align:right><font style=color:black>$30.00</font></td>",
        "<td style=text-align:center><font style=color:black>1</font></td>",
        "<td style=text-align:right><font style=color:black>$30.00</font></td>",
        "<td style=text-align:right><font style=color:black>$50.00</font></td>",
        "</tr>",
        "<tr>",
        Corner, Corner, Corner,
        "<td style=text-align:center><font style=color:blue>$30.00</font></td>",
        Corner, Corner,
        "<td style=text-align:center><font style=color:blue>$90.00</font></td>",
        "<td style=text-align:center><font style=color:blue>$120.00</font></td>",
        "</tr>",
        "</table></body>",
    };
    // Each line ends in \r\n, the last one included. Both sides are compared as std::string so
    // that a failure prints readable text.
    EXPECT_EQ(ReadAll(Page()).toStdString(), (lines.join("\r\n") + "\r\n").toLatin1().toStdString());
}

TEST_F(FeeReportDb, ChargesByFeeId)
{
    struct Case {
        const char* what;
        std::initializer_list<int> ticked;
        QStringList present;
    } cases[] = {
        {"a negative amount", {7}, {"($12.00)</font></td>"}},
        {"two fees of one description", {4, 5},
         {"<td style=text-align:right><font style=color:black>$25.00</font></td>", "<font style=color:blue>$55.00</font>"}},
    };
    // These charges serve both cases: Dee owes -12 and 25, Ann owes 30, so the two Stall fees
    // together come to $55.00.
    Charge(spring, dee, 7, 1);
    Charge(spring, dee, 5, 1);
    Charge(spring, ann, 4, 1);
    for (const Case& c : cases) {
        // Ticks pile up in the grid, so the previous case's have to be cleared first.
        for (int row = 1; row <= fpFees.MaxRows(); ++row) fpFees.SetValue(1, row, 0);
        Tick(c.ticked);
        ASSERT_TRUE(page.cmdFees_Click(fpFees).Ok) << c.what;
        const QString text = QString::fromLatin1(ReadAll(Page()));
        for (const QString& p : c.present) EXPECT_TRUE(text.contains(p)) << c.what << "\n" << text.toStdString();
    }
    // Both "Stall" columns stand, Dee's charge in the second.
    const QString text = QString::fromLatin1(ReadAll(Page()));
    // The file still holds the last case, fees 4 and 5, because each click writes to the same
    // dated name. Reordering the cases would break these checks.
    EXPECT_EQ(text.count("<font style=color:blue>Stall</font>"), 2);
    // arg() fills all three %1 places with the empty cell: Dee has nothing under the first Stall,
    // so her charge must stand in the second.
    EXPECT_TRUE(text.contains(QString("Drew, Dee</font></td>\r\n%1\r\n%1\r\n%1\r\n").arg(Empty)));
}

// A fee on half a cent: its amount, its line and the totals round as all money does; three of it
// are three times the decimal amount.
TEST_F(FeeReportDb, AmountsOnHalfACentRoundAsAllMoneyDoes)
{
    const QString right = QStringLiteral("<td style=text-align:right><font style=color:black>%1</font></td>");
    const QString center = QStringLiteral("<td style=text-align:center><font style=color:black>%1</font></td>");
    // Ids start at 101, clear of the fees added in SetUp, and each case gets its own fee so that
    // earlier charges stay out of its report.
    int feeId = 100;
    for (const HalfCents::Case& c : HalfCents::kCases) {
        SCOPED_TRACE(c.typed);
        ++feeId;
        AddFee(spring, feeId, QStringLiteral("Fee %1").arg(feeId), c.amount);
        Charge(spring, ann, feeId, 1);
        Charge(spring, bob, feeId, 3);
        const FeeReport::Written w = FeeReport::Write(spring, {feeId}, Folder());
        ASSERT_TRUE(w.status.Ok) << w.status.Message.toStdString();
        const QString text = QString::fromLatin1(ReadAll(w.path));
        // The triple is taken from the decimal amount, not from the rounded cents: for 1.005 that
        // is $3.02, not three times $1.01.
        const QString money = Values::MoneyOfCents(c.cents), tripled = Values::MoneyOfCents(Values::Cents(c.amount, 3));
        // The money appears three times: the amount, the line total and the member's total, which
        // are equal for one fee at quantity 1.
        EXPECT_TRUE(text.contains(QStringList{right.arg(money), center.arg(1), right.arg(money), right.arg(money)}.join("\r\n")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringList{right.arg(money), center.arg(3), right.arg(tripled), right.arg(tripled)}.join("\r\n")))
            << text.toStdString();
        // The column total adds the rounded lines. For 1.005 that is 101 + 302 = 403 cents,
        // although four times the amount is 4.02.
        EXPECT_TRUE(text.contains(QStringLiteral("<font style=color:blue>%1</font>").arg(Values::MoneyOfCents(c.cents + Values::Cents(c.amount, 3)))));
    }
    EXPECT_EQ(Values::Cents(1.005, 3), 302) << "three of 1.005 are 3.015, not 3.01";
}

TEST_F(FeeReportDb, NothingToReportWritesNoFile)
{
    // Only fee 4 is charged, so ticking fee 2 gives a valid choice with nothing to report.
    Charge(spring, ann, 4, 1);
    struct Case {
        std::initializer_list<int> ticked;
        QString message;
    } cases[] = {{{}, "Tick the fees to report first. No fee report was written."},
                 {{2}, "None of the ticked fees was charged to a member of this show. No fee report was written."}};
    for (const Case& c : cases) {
        // Clearing the script drops the previous case's message, so the list compared below holds
        // this case's message alone.
        Ask::ClearScript();
        Ask::SetScripted(true);
        Tick(c.ticked);
        EXPECT_FALSE(page.cmdFees_Click(fpFees).Ok);
        EXPECT_EQ(Ask::ShownMessages(), QStringList{c.message});
        EXPECT_FALSE(QFile::exists(Page()));
        EXPECT_EQ(page.fields.WebBrowser3File, "");
    }
    // A read that fails says why and writes nothing either.
    ExpectSqlFailures();
    Sql("drop table ContestantShowFees");
    Tick({4});
    const ActionResult failed = page.cmdFees_Click(fpFees);
    EXPECT_FALSE(failed.Ok);
    // Only the start of the message is compared, since the rest is the reason for the failed read
    // and not fixed here.
    EXPECT_TRUE(failed.Message.startsWith("The fees could not be read from the show database: ")) << failed.Message.toStdString();
    EXPECT_FALSE(QFile::exists(Page()));
}
