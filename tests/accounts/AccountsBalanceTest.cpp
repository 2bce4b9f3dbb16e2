// The contestant balance page: the lines, tags and totals of one contestant, and who the page is on.
#include "AccountsFixture.h"

#include <ctime>

using L = frmShowEntryAccountsLogic;

TEST_F(AccountsTest, TheContestantsEntriesAreListedWithTheirPartnersAndKeys)
{
    Pick(smith);
    // Poles is not printed on receipts: no line, no fee.
    struct Line {
        QStringList texts;
        QList<qint64> tags; // entry order, event, entry, member
    };
    const Line expected[] = {
        {{"4", "Barrels", "Morning", "3", "Blue", "$40.00", "0", "1"}, {1, barrels, 1, smith}},
        {{"2", "Team Roping", "", "17", "", "$60.00", "3", "0"}, {1, roping, 5, smith}},
        {{"", "", "with Jones, Bob", "", "", "", "4", "1"}, {2, roping, 5, jones}},
        {{"3", "Team Roping", "", "0", "", "$0.00", "0", "0"}, {1, roping, 6, smith}},
        {{"", "", "with , ", "", "", "", "0", "0"}, {2, roping, 6, 0}},
    };
    ASSERT_EQ(fpSpread2.MaxRows(), int(std::size(expected)));
    for (int row = 1; row <= fpSpread2.MaxRows(); ++row) {
        const Line& e = expected[row - 1];
        QStringList texts = RowTexts(fpSpread2, row);
        texts[L::ColPaid - 1] = fpSpread2.IsChecked(L::ColPaid, row) ? "1" : "0";
        EXPECT_EQ(texts, e.texts) << "row " << row;
        EXPECT_EQ((QList<qint64>{fpSpread2.TagValue(1, row), fpSpread2.TagValue(2, row), fpSpread2.TagValue(3, row),
                                 fpSpread2.TagValue(4, row)}),
                  e.tags)
            << "row " << row;
    }
    // A rotation among the entries shows the Perf and Draw # columns.
    EXPECT_FALSE(fpSpread2.ColHidden(L::ColPerf));
    EXPECT_FALSE(fpSpread2.ColHidden(L::ColDraw));
    EXPECT_EQ(F().lblContestantId, QString::number(smith));
    EXPECT_EQ((QStringList{F().lblEventFees, F().lblOtherFees, F().lblFee, F().lblPayment, F().lblBalance}),
              (QStringList{"$100.00", "$0.00", "$100.00", "$60.00", "($40.00)"}));
    EXPECT_EQ(RowTexts(fpSpread4, 1), (QStringList{"$40.00", "5/1/2026 9:30:00 AM", "Cash", "For: Barrels entry id: 4  Entered by Office"}));
    EXPECT_EQ(fpSpread4.MaxRows(), 3);
}

TEST_F(AccountsTest, RotationColumnsStayHiddenWithoutARotationAndThePartnerSeesTheContestant)
{
    Pick(jones);
    EXPECT_TRUE(fpSpread2.ColHidden(L::ColPerf));
    ASSERT_EQ(fpSpread2.MaxRows(), 2);
    EXPECT_EQ(fpSpread2.Text(L::ColEvent, 1), "Team Roping");
    EXPECT_EQ(fpSpread2.Text(L::ColPerf, 2), "with Smith, John");
    EXPECT_EQ(F().lblEventFees, "$0.00");
}

TEST_F(AccountsTest, TheBalanceIsPaymentsLessFeesRedOnlyWhenOverpaid)
{
    const struct {
        double extra;
        const char* balance;
        bool red;
    } cases[] = {{0, "($40.00)", false}, {60, "$20.00", true}, {40, "$0.00", false}};
    for (const auto& c : cases) {
        Sql("delete from ShowPayments where MemberId = ? and Type = ?", {smith, QStringLiteral("Other")});
        if (c.extra != 0) AddPayment(smith, c.extra, QStringLiteral("Other"), QString());
        Pick(smith);
        EXPECT_EQ(F().lblBalance, c.balance) << c.extra;
        EXPECT_EQ(F().lblBalanceRed, c.red) << c.extra;
    }
}

TEST_F(AccountsTest, AChargedFeeShowsItsQuantityAndItsOneChargeAndTheNextContestantStartsAtZero)
{
    const struct {
        double feeAmount;
        const char* total;
    } cases[] = {{0, "$30.00"}, {12.5, "$12.50"}};
    for (const auto& c : cases) {
        Sql("delete from ContestantShowFees");
        Insert("ContestantShowFees", {{"RaceId", show}, {"MemberId", smith}, {"FeeId", 1}, {"FeeQty", 2}, {"FeeAmount", c.feeAmount}});
        Pick(smith);
        EXPECT_EQ(RowTexts(fpOther, 1), (QStringList{"Stall", "$15.00", "2", c.total})) << c.feeAmount;
        EXPECT_EQ(F().lblOtherFees, c.total);
        Pick(brown);
        EXPECT_EQ(RowTexts(fpOther, 1), (QStringList{"Stall", "$15.00", "0", "$0.00"}));
        EXPECT_EQ(RowTexts(fpOther, 2), (QStringList{"Shavings", "$5.00", "0", "$0.00"}));
    }
}

TEST_F(AccountsTest, TheEntryPanelAndTheAllSheetPutTheirContestantOnThePage)
{
    // Without a show nothing changes.
    cbxRace.index = -1;
    logic->SyncBalanceContestant("Smith, John", smith);
    EXPECT_EQ(fpSpread2.MaxRows(), 0);
    cbxRace.index = 0;

    logic->SyncBalanceContestant("Smith, John", smith);
    EXPECT_EQ(logic->ContestantId(), smith);
    EXPECT_EQ(F().cbxName1.Data(), smith);
    EXPECT_EQ(fpSpread4.MaxRows(), 3);
    // A typed name that names no member empties the page: no contestant is half shown.
    logic->SyncBalanceContestant("Nobody", 0);
    EXPECT_EQ(logic->ContestantId(), 0);
    EXPECT_EQ((std::vector{fpSpread2.MaxRows(), fpSpread4.MaxRows()}), (std::vector{0, 0}));
    EXPECT_EQ(F().lblContestantId, "");
    EXPECT_EQ(F().lblBalance, "$0.00");

    // A deactivated member is not in the picker but is loaded by id.
    logic->SetBalanceContestant("Gray, Ed", gray);
    EXPECT_EQ(logic->ContestantId(), gray);
    EXPECT_EQ(F().cbxName1.index, -1);
    EXPECT_EQ(fpSpread2.Text(L::ColPerf, 2), "with Brown, Al");
}

TEST_F(AccountsTest, AnotherShowReloadsTheContestantAndWritesGoThere)
{
    Pick(smith);
    const qint64 other = AddShow(QStringLiteral("Fall Show"));
    Insert("ShowFees", {{"RaceId", other}, {"FeeId", 1}, {"FeeDesc", QStringLiteral("Office")}, {"FeeAmt", 2.0}});
    cbxRace.Add(QStringLiteral("Fall Show"), other);
    cbxRace.index = 1;
    logic->LoadShowFees();
    EXPECT_EQ(logic->ContestantId(), smith);
    EXPECT_EQ((std::vector{fpSpread2.MaxRows(), fpSpread4.MaxRows(), fpOther.MaxRows()}), (std::vector{0, 0, 1}));
    EXPECT_EQ(F().lblFee, "$0.00");
    F().optCheck = true;
    F().mskAmt2 = "7";
    EXPECT_TRUE(logic->cmdAddPayment_Click());
    EXPECT_EQ(Count("ShowPayments", "RaceId = ? and MemberId = ?", {other, smith}), 1);
    EXPECT_EQ(Count("ShowPayments", "RaceId = ? and MemberId = ?", {show, smith}), 3);
}

TEST_F(AccountsTest, ShowingThePageAgainShowsAPaymentBookedElsewhere)
{
    Pick(smith);
    AddPayment(smith, 10, QStringLiteral("Cash"), QStringLiteral("For: Poles entry id: 1  Entered by Office"), poles, 8, 1);
    logic->Reload();
    EXPECT_EQ(fpSpread4.MaxRows(), 4);
    EXPECT_EQ(F().lblPayment, "$70.00");
}

// A read that fails never passes for a balance: the page says so and shows no figure, not even a
// zero. On the server the session is ended from outside, as a restart ends it, and the next pick
// reads again; on a file the table read is gone.
class AccountsReadTest : public AccountsTest {
protected:
    QStringList Labels()
    {
        return {F().lblEventFees, F().lblOtherFees, F().lblFee, F().lblPayment, F().lblBalance, F().lblTotalDue, F().lblTotalPayments};
    }
    void FailedReadShowsNoFigures(const char* table, const std::function<void()>& read, const QString& message)
    {
        Pick(smith);
        const QStringList shown = Labels();
        ASSERT_EQ(shown.value(2), "$100.00");
        ExpectSqlFailures();
        Ask::ClearScript();
        if (TestDb::OnServer()) TakeServerDown();
        else Sql(QStringLiteral("drop table ") + QLatin1String(table));
        read();
        EXPECT_EQ(Ask::ShownMessages(), QStringList{message});
        EXPECT_EQ((std::vector{fpSpread2.MaxRows(), fpOther.MaxRows(), fpSpread4.MaxRows()}), (std::vector{0, 0, 0}));
        EXPECT_EQ(logic->ContestantId(), 0);
        EXPECT_EQ(Labels(), QStringList(7, QString()));
        if (!TestDb::OnServer()) return;
        // Once the server is back the next pick connects again and reads the whole account.
        BringServerUp();
        Ask::ClearScript();
        Pick(smith);
        EXPECT_EQ(Ask::ShownMessages(), QStringList{});
        EXPECT_EQ(Labels(), shown);
        EXPECT_EQ(fpOther.MaxRows(), 2);
    }
};

TEST_F(AccountsReadTest, AFailedAccountReadSaysSoAndShowsNoFigures)
{
    FailedReadShowsNoFigures("ShowPayments", [this] { Pick(smith); },
                             "The contestant's fees and payments could not be read from the show database.");
}

// Without the show's fees a balance would leave them out: none is shown until they are read.
TEST_F(AccountsReadTest, AFailedReadOfTheShowsFeesShowsNoBalance)
{
    FailedReadShowsNoFigures("ShowFees", [this] { logic->LoadShowFees(); }, "The show's other fees could not be read from the show database.");
}

TEST_F(AccountsTest, TheEventColumnFollowsTheLoadedEvent)
{
    const struct {
        const char* stockReq;
        const char* format;
        bool hidden;
        const char* header;
    } cases[] = {{"NONE", "Time", true, "Perf"}, {"Contestant Horse", "Time", false, "Perf"}, {"none", "Roping", false, "Riding with"},
                 {"NONE", "PEN", false, "Riding with"}};
    for (const auto& c : cases) {
        fpSpread2.SetText(L::ColPerf, 0, "Perf");
        logic->SetStockColumn(c.stockReq, c.format);
        EXPECT_EQ(fpSpread2.ColHidden(L::ColPerf), c.hidden) << c.stockReq << c.format;
        EXPECT_EQ(fpSpread2.Text(L::ColPerf, 0), c.header) << c.stockReq << c.format;
    }
}

// Payment dates show as stored, whatever the machine's time zone: 2:30 AM on 3/8/2026 does not exist
// in New York's clocks, and a row dated then still shows it.
TEST(ContestantAccountDates, AStoredDateShowsAsWrittenAndAnythingElseAsStored)
{
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "America/New_York");
    tzset();
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"2026-05-01", "5/1/2026"},
        {"2026-05-01 00:00:00", "5/1/2026"},
        {"2026-05-01 09:30:00", "5/1/2026 9:30:00 AM"},
        {" 2026-12-31 23:59:58 ", "12/31/2026 11:59:58 PM"},
        {"2026-03-08 02:30:00", "3/8/2026 2:30:00 AM"},
        {"2026-02-30 10:00:00", "2026-02-30 10:00:00"},
        {"2026-05-01 24:00:00", "2026-05-01 24:00:00"},
        {"2026-05-01 10:00.50", "2026-05-01 10:00.50"},
        {"2026-05-01 1a:00:00", "2026-05-01 1a:00:00"},
        {"2026-05-01T09:30:00", "2026-05-01T09:30:00"},
        {"5/1/2026", "5/1/2026"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ContestantAccount::ShownDate(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown)) << c.stored;
    if (zone.isNull()) qunsetenv("TZ");
    else qputenv("TZ", zone);
    tzset();
}
