// The payment detail list: groups by member with names on their first row, ruled subtotals, empty
// rows and the total; a show without payments; a failed read; its print.
#include "AccountsFixture.h"

#include "accounts/frmShowEntryPaymentDetailLogic.h"
#include "platform/Printer.h"
#include "support/OutputFiles.h"

using P = frmShowEntryPaymentDetailLogic;

namespace {

// Beside Smith's three payments: Brown's earnings credit, Jones's cash dated without a time, a
// namesake Bob Jones's check, a payment of a member without a row and one of another show.
class PaymentDetailTest : public AccountsTest {
protected:
    // The base fixture comes first: the show, the members and the show list used below are its
    // own. The amounts are chosen so that a row wrongly let in shows up in the total: 12.50 + 20 +
    // 7 + Smith's 60 is 99.50, while the two payments to be left out are 1000 and 500.
    void SetUp() override
    {
        AccountsTest::SetUp();
        namesake = AddMember(QStringLiteral("Bob"), QStringLiteral("Jones"));
        AddPayment(namesake, 7, QStringLiteral("Check"), QStringLiteral("Chk 7"));
        AddPayment(brown, 12.5, QStringLiteral("Credit - Earnings"), QStringLiteral("Barrels"));
        // Written directly because this payment needs a date without a time, which AddPayment has
        // no argument for.
        Sql("insert into ShowPayments (RaceId, MemberId, Amount, TransactionDate, Type, Notes) values (?, ?, ?, ?, ?, ?)",
            {show, jones, 20.0, QStringLiteral("2026-05-03"), QStringLiteral("Cash"), QString()});
        AddPayment(999, 1000, QStringLiteral("Cash"), QString());
        // The member is a known one, so the show id alone has to keep this payment out.
        Sql("insert into ShowPayments (RaceId, MemberId, Amount, Type) values (?, ?, ?, ?)", {show + 1, smith, 500.0, QStringLiteral("Cash")});
        P::Host host;
        host.ReDraw = [this](bool on) { redraws.push_back(on); };
        detail = std::make_unique<P>(fpSpread6, cbxRace, host);
        Printer::ClearWritten();
    }
    // The logic works on the grid and the show list and its callback captures this fixture, so it
    // goes before the base is torn down.
    void TearDown() override
    {
        detail.reset();
        AccountsTest::TearDown();
    }
    // True for a top edge and nothing else; a cell with further edges does not count as ruled.
    bool Ruled(int row) { return fpSpread6.BorderOf(P::ColAmount, row).edges == Grid::Edge::Top; }

    int namesake = 0;
    Grid::SpreadSheet fpSpread6;
    std::vector<bool> redraws;
    std::unique_ptr<P> detail;
};

} // namespace

// Groups follow the member and not the name: the two Bob Jones entries stand one after the other,
// yet each has its own subtotal. Within a group the name is on the first row alone, as in Smith's
// 40 + 15 + 5 = 60.
TEST_F(PaymentDetailTest, PaymentsAreGroupedByMemberWithRuledSubtotalsAndATotal)
{
    detail->cmdPayDetail_Click();
    // A stored time is shown with the date; Jones's payment, stored without one, shows the bare
    // date 5/3/2026.
    const QString at = QStringLiteral("5/1/2026 9:30:00 AM");
    const QStringList blank{"", "", "", "", "", ""};
    const struct {
        QStringList texts;
        bool ruled;
    } rows[] = {
        {{"Brown", "Al", "$12.50", at, "Credit - Earnings", "Barrels"}, false},
        {{"", "", "$12.50", "", "", ""}, true},
        {blank, false},
        {{"Jones", "Bob", "$20.00", "5/3/2026", "Cash", ""}, false},
        {{"", "", "$20.00", "", "", ""}, true},
        {blank, false},
        {{"Jones", "Bob", "$7.00", at, "Check", "Chk 7"}, false}, // the namesake, a group of his own
        {{"", "", "$7.00", "", "", ""}, true},
        {blank, false},
        {{"Smith", "John", "$40.00", at, "Cash", "For: Barrels entry id: 4  Entered by Office"}, false},
        {{"", "", "$15.00", at, "Check", "Chk 1001"}, false},
        {{"", "", "$5.00", at, "Credit", "  "}, false},
        {{"", "", "$60.00", "", "", ""}, true},
        {blank, false},
        {{"Total", "", "$99.50", "", "", ""}, false},
    };
    // This has to stop the test on a mismatch, since the loop indexes the expected rows by grid
    // row and a longer grid would read past their end.
    ASSERT_EQ(fpSpread6.MaxRows(), int(std::size(rows)));
    for (int row = 1; row <= fpSpread6.MaxRows(); ++row) {
        EXPECT_EQ(RowTexts(fpSpread6, row), rows[row - 1].texts) << "row " << row;
        EXPECT_EQ(Ruled(row), rows[row - 1].ruled) << "row " << row;
    }
    EXPECT_EQ(detail->txtPayBal, "$99.50");
    // One Calc switches drawing off once and then on once, in that order.
    EXPECT_EQ(redraws, (std::vector<bool>{false, true}));
}

TEST_F(PaymentDetailTest, AShowWithoutPaymentsGivesAZeroSubtotalAnEmptyRowAndAZeroTotal)
{
    const qint64 other = AddShow(QStringLiteral("Fall Show"));
    // The new show can be given the id show + 1, under which SetUp stored a $500.00 payment;
    // without this delete the show might not be empty.
    Sql("delete from ShowPayments where RaceId = ?", {other});
    cbxRace.Add(QStringLiteral("Fall Show"), other);
    cbxRace.index = 1;
    detail->cmdPayDetail_Click();
    ASSERT_EQ(fpSpread6.MaxRows(), 3);
    EXPECT_EQ(RowTexts(fpSpread6, 1), (QStringList{"", "", "$0.00", "", "", ""}));
    EXPECT_TRUE(Ruled(1));
    EXPECT_EQ(RowTexts(fpSpread6, 2), (QStringList{"", "", "", "", "", ""}));
    EXPECT_EQ(RowTexts(fpSpread6, 3), (QStringList{"Total", "", "$0.00", "", "", ""}));
    EXPECT_EQ(detail->txtPayBal, "$0.00");

    // Without a show nothing happens.
    cbxRace.index = -1;
    // The three rows of the previous Calc stay as they are.
    detail->cmdPayDetail_Click();
    EXPECT_EQ(fpSpread6.MaxRows(), 3);
}

// An unreadable table must look different from a show without payments: no rows and an empty
// total, where the empty show has three rows and $0.00.
TEST_F(PaymentDetailTest, AFailedReadSaysSoInsteadOfATotalOfZero)
{
    ExpectSqlFailures();
    Sql("drop table ShowPayments");
    detail->cmdPayDetail_Click();
    EXPECT_EQ(fpSpread6.MaxRows(), 0);
    EXPECT_EQ(detail->txtPayBal, "");
    // Drawing is switched on again on the failing path too; otherwise the grid would be left with
    // it off.
    EXPECT_EQ(redraws, (std::vector<bool>{false, true}));
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_EQ(Ask::ShownMessages()[0], "The payments could not be read from the show database.");
}

TEST_F(PaymentDetailTest, PrintPrintsTheGridUnderItsTitleAndPageNumber)
{
    const Grid::PrintSettings s = P::PaymentDetailSettings();
    // The /p code becomes the page number on paper, which the PDF check below sees as "Page #1".
    EXPECT_EQ(s.header, "/cPayment Detail/rPage #/p/n");
    EXPECT_EQ(s.jobName, "Payment Detail");
    std::vector<double> least;
    // The widths are taken before Calc and print, so they are the least widths the columns start
    // with. Columns count from 1 and the vector from 0, hence the col - 1 below.
    for (int col = P::ColLast; col <= P::ColNote; ++col) least.push_back(fpSpread6.ColWidth(col));
    detail->cmdPayDetail_Click();
    detail->cmdPrintPayDetail_Click();
    // On paper every column takes its widest text, and none narrows below its least width.
    for (int col = P::ColLast; col <= P::ColNote; ++col)
        EXPECT_EQ(fpSpread6.ColWidth(col), std::max(least[size_t(col - 1)], fpSpread6.MaxTextColWidth(col))) << col;
    // Shows that a column really was widened; the check above would also hold if every text
    // already fitted.
    EXPECT_GT(fpSpread6.ColWidth(P::ColType), least[P::ColType - 1]); // "Credit - Earnings"
    ASSERT_EQ(Printer::Written().size(), 1);
    const QString text = OutputFiles::PdfText(Printer::Written()[0]);
    for (const char* t : {"Payment Detail", "Page #1", "Trans Date", "Credit - Earnings", "$99.50"})
        EXPECT_NE(text.indexOf(QLatin1String(t)), -1) << t;
}
