// The show's balance list: who is listed, what each sum takes, the colours and totals, Calc's
// progress and failure, and the two printouts.
#include "AccountsFixture.h"

#include "accounts/ShowBalance.h"
#include "accounts/frmShowEntryBalanceLogic.h"
#include "platform/Printer.h"
#include "platform/report/PageWriter.h"
#include "support/OutputFiles.h"

using B = frmShowEntryBalanceLogic;

namespace {

// The fixture's show, with (beside Smith's $125 of entries and $60 paid):
//   Adams: only a fee row (3 x "Panels" $10.00)    Brown: pays his $60 exactly
//   Gray: $10 paid, no fees                          Jones: $0.004 paid, no fees
//   Young: only a payment                            Smith: a $12.50 fixed-charge fee row, a row of
//   a removed fee, a lower-case earnings credit of $5, $100 without a type
class BalanceDetailTest : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        adams = AddMember(QStringLiteral("Kay"), QStringLiteral("Adams"));
        young = AddMember(QStringLiteral("Pat"), QStringLiteral("Young"));
        Insert("ShowFees", {{"RaceId", show}, {"FeeId", 3}, {"FeeDesc", QStringLiteral("Panels")}, {"FeeAmt", 10.0}});
        Insert("ContestantShowFees", {{"RaceId", show}, {"MemberId", adams}, {"FeeId", 3}, {"FeeQty", 3}, {"FeeAmount", 0.0}});
        // A fixed amount wins over the quantity: Smith is charged $12.50, not 3 times $15.00.
        Insert("ContestantShowFees", {{"RaceId", show}, {"MemberId", smith}, {"FeeId", 1}, {"FeeQty", 3}, {"FeeAmount", 12.5}});
        // Fee 9 is not among the show's fees, so its $99.00 must stay out of Smith's sum.
        Insert("ContestantShowFees", {{"RaceId", show}, {"MemberId", smith}, {"FeeId", 9}, {"FeeQty", 1}, {"FeeAmount", 99.0}});
        AddPayment(brown, 60, QStringLiteral("Cash"), QString());
        AddPayment(gray, 10, QStringLiteral("Check"), QString());
        // Less than half a cent: Jones must show $0.00, stay white and not be counted among those
        // with a balance.
        AddPayment(jones, 0.004, QStringLiteral("Cash"), QString());
        AddPayment(young, 20, QStringLiteral("Cash"), QString());
        AddPayment(smith, 5, QStringLiteral("credit - earnings"), QString());
        Sql("insert into ShowPayments (RaceId, MemberId, Amount, TransactionDate) values (?, ?, ?, ?)",
            {show, smith, 100.0, QStringLiteral("2026-05-01 10:00:00")});
        // Another show's rows count there only.
        Sql("insert into ShowPayments (RaceId, MemberId, Amount, Type) values (?, ?, ?, ?)", {show + 1, brown, 500.0, QStringLiteral("Cash")});
        // Young has a fee in the other show and only a payment in this one. Were the show not
        // checked, she would be listed; as it is, neither she nor her $20.00 appears.
        Insert("ContestantShowFees", {{"RaceId", show + 1}, {"MemberId", young}, {"FeeId", 3}, {"FeeQty", 1}, {"FeeAmount", 7.0}});

        B::Host host;
        host.ReDraw = [this](bool on) { redraws.push_back(on); };
        host.Progress = [this](const QString& caption) { captions << caption; };
        // The list has its own sheet but shares the show picker with the account page, so a change
        // of cbxRace reaches both.
        balance = std::make_unique<B>(fpSpread3, cbxRace, host);
        Printer::ClearWritten();
    }
    void TearDown() override
    {
        // Released before the base class takes down the picker's logic and the database.
        balance.reset();
        AccountsTest::TearDown();
    }
    QStringList PageTexts(const Report::Page& page)
    {
        QStringList texts;
        for (const Report::Text& t : page.texts) texts << t.text;
        return texts;
    }

    int adams = 0, young = 0;
    Grid::SpreadSheet fpSpread3;
    std::vector<bool> redraws;
    QStringList captions;
    std::unique_ptr<B> balance;
};

} // namespace

// A contestant is listed for a slot or a charged fee in this show; a payment alone is not enough.
// Unlike the account page, the list takes every event, so Smith's entries come to 40 + 60 + 25 =
// $125.00, and the $12.50 charge makes $137.50.
TEST_F(BalanceDetailTest, CalcListsEveryContestantWithFeesPaymentsCreditsAndColouredBalance)
{
    balance->cmdCalcIt_Click();
    const Grid::Bgr red = Grid::RGB(255, 0, 0), yellow = Grid::RGB(255, 255, 0), white = Grid::kWhite;
    const struct {
        const char* name;
        // The balance is fees less payments less earnings credits, the opposite sign to the
        // account page: here a positive amount is owed. Smith has 137.50 - 60 - 5 = $72.50. His
        // $100.00 without a type appears in none of the sums.
        QStringList amounts; // fees, payments, earnings credits, balance
        Grid::Bgr colour;
    } rows[] = {
        {"Adams, Kay", {"$30.00", "$0.00", "$0.00", "$30.00"}, red},
        {"Brown, Al", {"$60.00", "$60.00", "$0.00", "$0.00"}, white},
        {"Gray, Ed", {"$0.00", "$10.00", "$0.00", "($10.00)"}, yellow},
        {"Jones, Bob", {"$0.00", "$0.00", "$0.00", "$0.00"}, white},
        {"Smith, John", {"$137.50", "$60.00", "$5.00", "$72.50"}, red},
    };
    ASSERT_EQ(fpSpread3.MaxRows(), int(std::size(rows)));
    for (int row = 1; row <= fpSpread3.MaxRows(); ++row) {
        const auto& e = rows[row - 1];
        EXPECT_EQ(fpSpread3.Text(B::ColName, row), e.name);
        EXPECT_EQ((QStringList{fpSpread3.Text(B::ColFees, row), fpSpread3.Text(B::ColPayments, row), fpSpread3.Text(B::ColEarnings, row),
                               fpSpread3.Text(B::ColBalance, row)}),
                  e.amounts)
            << e.name;
        // Red marks money owed, yellow a credit and white an even account. Only the balance cell
        // is coloured; the name stays white.
        EXPECT_EQ(fpSpread3.BackColor(B::ColBalance, row), e.colour) << e.name;
        EXPECT_EQ(fpSpread3.BackColor(B::ColName, row), white) << e.name;
    }
    const BalanceFields& f = balance->fields;
    // Three of the five have a balance: Adams, Gray and Smith. The amount due is net, so Gray's
    // credit lowers it: 30 - 10 + 72.50 = $92.50.
    EXPECT_EQ((QStringList{f.lblContestEntered, f.lblContestBal, f.lblBalDue}), (QStringList{"5", "3", "$92.50"}));
    EXPECT_EQ((QStringList{f.txtBalFees, f.txtBalPay, f.txtBalEarn, f.txtBal}), (QStringList{"$227.50", "$130.00", "$5.00", "$92.50"}));
    EXPECT_FALSE(f.lblCalcVisible);
    // Drawing is switched off once while the sheet is filled and on again afterwards.
    EXPECT_EQ(redraws, (std::vector<bool>{false, true}));

    // A second Calc starts afresh; without a show nothing happens.
    balance->cmdCalcIt_Click();
    EXPECT_EQ(fpSpread3.MaxRows(), 5);
    EXPECT_EQ(balance->fields.lblContestEntered, "5");
    cbxRace.index = -1;
    balance->cmdCalcIt_Click();
    EXPECT_EQ(fpSpread3.MaxRows(), 5);
    // Two Calcs made two calls each. The third, without a show, must leave before it switches
    // drawing off.
    EXPECT_EQ(redraws.size(), 4u);
}

// Seventeen new contestants and the five from SetUp make 22, so the progress is told at 10 and 20
// and the last two pass without a caption of their own. Each newcomer needs a charged fee to be
// listed at all.
TEST_F(BalanceDetailTest, CalcTellsItsProgressEveryTenContestants)
{
    for (int i = 0; i < 17; ++i) {
        const int member = AddMember(QStringLiteral("M%1").arg(i), QStringLiteral("Zed"));
        Insert("ContestantShowFees", {{"RaceId", show}, {"MemberId", member}, {"FeeId", 3}, {"FeeQty", 1}, {"FeeAmount", 0.0}});
    }
    balance->cmdCalcIt_Click();
    EXPECT_EQ(captions, (QStringList{"Calculating.  Please wait...", "Calculating.  Please wait...10 out of 22",
                                     "Calculating.  Please wait...20 out of 22", "Calculating.  Complete."}));
    EXPECT_EQ(balance->fields.lblContestEntered, "22");
    EXPECT_FALSE(balance->fields.lblCalcVisible);
}

// A failed read must not look like a show without balances: the sheet and totals stay empty and
// one message says why. The waiting label still has to go and drawing has to come back on, or the
// screen would stay frozen after the message.
TEST_F(BalanceDetailTest, ACalcWhoseReadFailsSaysSoAndShowsNoTotals)
{
    ExpectSqlFailures();
    Sql("drop table ShowPayments");
    balance->cmdCalcIt_Click();
    EXPECT_EQ(fpSpread3.MaxRows(), 0);
    EXPECT_EQ(balance->fields.txtBalPay, "");
    EXPECT_EQ(balance->fields.lblContestEntered, "");
    EXPECT_FALSE(balance->fields.lblCalcVisible);
    EXPECT_EQ(redraws, (std::vector<bool>{false, true}));
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_EQ(Ask::ShownMessages()[0], "The balances could not be read from the show database.");
}

// An amount owed ends at column 60 and a credit at column 80. "Brown, Al" is 9 characters, so 46
// spaces and "$0.00" fill 60; "Gray, Ed" with 64 spaces and "($10.00)" fills 80. A name is cut at
// 40 characters so that it cannot run into the amounts.
TEST_F(BalanceDetailTest, AReportLineCutsTheNameAndPlacesTheBalanceByItsSign)
{
    const QString longName = QStringLiteral("Vanderbilt-Montgomery-Fitzgerald, Alexandra-Jo"); // 46 characters
    const struct {
        QString name, balance, line;
    } cases[] = {
        {"Brown, Al", "$0.00", "Brown, Al" + QString(46, ' ') + "$0.00"},
        {"Smith, John", "$1,072.50", "Smith, John" + QString(40, ' ') + "$1,072.50"},
        {"Gray, Ed", "($10.00)", "Gray, Ed" + QString(64, ' ') + "($10.00)"},
        {longName.left(45), "$5.00", longName.left(40) + QString(15, ' ') + "$5.00"},
    };
    for (const auto& c : cases) {
        const QString line = ShowBalance::DataLine(c.name, c.balance);
        EXPECT_EQ(line, c.line) << c.name.toStdString();
        // The opening parenthesis is what marks a credit, the same sign that chooses the column.
        EXPECT_EQ(line.size(), c.balance.startsWith('(') ? 80 : 60) << c.name.toStdString();
    }
}

TEST_F(BalanceDetailTest, TheReportPrintsTheGridWithItsHeaderOnEveryPage)
{
    balance->cmdCalcIt_Click();
    Report::Document doc;
    Report::PageWriter out(doc);
    balance->PrintBalance(out);
    ASSERT_EQ(doc.Pages(), 1);
    const QStringList texts = PageTexts(doc.pages[0]);
    // Six header texts, counting the blank line and the rule, and one line for each of the five
    // contestants.
    ASSERT_EQ(texts.size(), 11);
    EXPECT_EQ(texts.mid(0, 6), (QStringList{"Balance Report for Spring Show", "As of : 5/2/2026  2:05:09 PM", "Page  : 1", " ",
                                            "Name                                             Balance Due              Credit",
                                            QString(80, '-')}));
    EXPECT_EQ(texts[7], ShowBalance::DataLine("Brown, Al", "$0.00"));
    EXPECT_EQ(texts[8], ShowBalance::DataLine("Gray, Ed", "($10.00)"));
    // The columns are lined up with spaces, which works only if each text on the page uses the
    // same fixed-width font.
    for (const Report::Text& t : doc.pages[0].texts) EXPECT_EQ(t.font, (Report::Font{Report::Face::Fixed, 10})) << t.text.toStdString();

    // 60 rows: 58 on the first page, 2 on the second; 58 rows leave a second page with its header only.
    for (const auto& [rows, second] : {std::pair{60, 8}, {58, 6}}) {
        std::vector<std::pair<QString, QString>> lines(static_cast<size_t>(rows), {QStringLiteral("Brown, Al"), QStringLiteral("$1.00")});
        Report::Document pages;
        Report::PageWriter writer(pages);
        ShowBalance::Print(writer, "Spring Show", QDateTime(QDate(2026, 5, 2), QTime(14, 5, 9)), lines);
        ASSERT_EQ(pages.Pages(), 2) << rows;
        // A full page holds the 6 header texts and 58 rows. The page is turned as soon as row 58
        // is written, not when a row 59 turns up, so exactly 58 rows still give a second page with
        // the 6 header texts alone.
        EXPECT_EQ(pages.pages[0].texts.size(), 64u) << rows;
        EXPECT_EQ(int(pages.pages[1].texts.size()), second) << rows;
        EXPECT_EQ(pages.pages[1].texts[2].text, "Page  : 2");
        EXPECT_EQ(pages.pages[1].texts[1].text, "As of : 5/2/2026  2:05:09 PM");
        // The page's last line is on the paper.
        EXPECT_LE(pages.pages[0].texts.back().box.bottom(), pages.PrintableHeight()) << rows;
    }
}

// The report prints what the sheet holds and does not calculate by itself, so the button works
// before a Calc too and gives one page with the heading.
TEST_F(BalanceDetailTest, BothPrintoutsReachThePrinter)
{
    // Before a Calc the report is its header alone.
    ASSERT_TRUE(balance->cmdPrintBalance_Click());
    ASSERT_EQ(Printer::Written().size(), 1);
    EXPECT_EQ(OutputFiles::PdfPages(Printer::Written()[0]), 1);
    EXPECT_NE(OutputFiles::PdfText(Printer::Written()[0]).indexOf("Balance Report for Spring Show"), -1);

    balance->cmdCalcIt_Click();
    // The list of printed files keeps growing; emptying it before each print makes entry 0 the one
    // just written.
    Printer::ClearWritten();
    ASSERT_TRUE(balance->cmdPrintBalance_Click());
    ASSERT_EQ(Printer::Written().size(), 1);
    const QString report = OutputFiles::PdfText(Printer::Written()[0]);
    for (const char* text : {"Adams, Kay", "$30.00", "Gray, Ed", "($10.00)", "Smith, John", "$72.50"})
        EXPECT_NE(report.indexOf(QLatin1String(text)), -1) << text;

    const Grid::PrintSettings s = B::BalanceSheetSettings();
    // In this text /p stands for the page number, so "Page #/p" comes out as the "Page #1" looked
    // for in the printed sheet below.
    EXPECT_EQ(s.header, "/cBalance Detail/rPage #/p/n");
    EXPECT_EQ(s.jobName, "Balance Detail");
    EXPECT_EQ(s.abortMessage, "Printing - Click Cancel to quit");
    EXPECT_EQ((std::vector<int>{s.marginTop, s.marginBottom, s.marginLeft, s.marginRight}), (std::vector<int>{1440, 1440, 720, 720}));
    EXPECT_TRUE(s.colHeaders && s.color && s.useDataMax);
    EXPECT_FALSE(s.rowHeaders || s.gridLines || s.border || s.shadows);
    Printer::ClearWritten();
    balance->cmdPrintBalSheet_Click();
    ASSERT_EQ(Printer::Written().size(), 1);
    const QString sheet = OutputFiles::PdfText(Printer::Written()[0]);
    for (const char* text : {"Balance Detail", "Page #1", "Applied Earnings", "Adams, Kay", "($10.00)"})
        EXPECT_NE(sheet.indexOf(QLatin1String(text)), -1) << text;
}
