// The earnings detail: what Calc lists and how it groups, the hidden values the cheques read, the
// selection buttons and the print.
#include "EarningsFixture.h"

#include "support/OutputFiles.h"

namespace {

using namespace EarningsDetail;

const QString kBlank = QStringLiteral("||||||||");

TEST_F(EarningsTest, CalcListsEventAndRotationEarningsGroupedByMemberWithSubtotals)
{
    ASSERT_TRUE(logic->cmdEarningsDetail_Click());
    EXPECT_EQ(Rows(), (QStringList{
                          "Adams|Ann|Open 4D Rank: 1|$150.00|[ ]|9/30/2024 9:00:00 AM|501|S|second|Back",
                          "||Open 4D - Rot A|$62.50|[ ]|||R||",
                          "|||$212.50^|||||",
                          kBlank,
                          // A rotation earnings row without its rotation row: the event name alone.
                          "Smith|John|Open 4D|$20.00|[ ]|||R||",
                          "||Team Roping Rank: 2|$40.00|[ ]|||S||",
                          "|||$60.00^|||||",
                          kBlank,
                          // The namesake is a group of his own.
                          "Smith|John|Team Roping Rank: 2|$40.00|[ ]|||S||",
                          "|||$40.00^|||||",
                          kBlank,
                          "|||$312.50|||||",
                      }));
    EXPECT_EQ(logic->fields.txtEarnBal, "$312.50");
    // The hidden values of each earnings row: payee, member, event, entry, SSN.
    const struct {
        int row;
        QString payee;
        qint64 member, event, entry;
        QString ssn;
    } tags[] = {{1, "Adams, Ann", adams, open4d, 1, "123-45-6789"},
                {2, "Adams, Ann", adams, open4d, 1, "123-45-6789"},
                {5, "Smith, John", smith1, open4d, 2, ""},
                {9, "Smith, John", smith2, roping, 3, ""}};
    for (const auto& t : tags) {
        EXPECT_EQ(fpSpread7.Tag(ColLast, t.row), t.payee) << t.row;
        EXPECT_EQ((QList<qint64>{fpSpread7.TagValue(ColFirst, t.row), fpSpread7.TagValue(ColMemo, t.row), fpSpread7.TagValue(ColAmount, t.row)}),
                  (QList<qint64>{t.member, t.event, t.entry}))
            << t.row;
        EXPECT_EQ(fpSpread7.Tag(ColPrintDate, t.row), t.ssn) << t.row;
    }
    EXPECT_EQ(fpSpread7.HAlignOf(ColPrint, 1), Grid::HAlign::Center);
    EXPECT_EQ(redraws, (std::vector<bool>{false, true}));
}

TEST_F(EarningsTest, TheGridsColumnsAreTheOnesTheSecretaryFillsIn)
{
    const QStringList headers{"Last Name", "First Name", "Memo", "Amount", "Print Check", "Print Date", "Check Number", "Type", "Notes",
                              "Workstation Id", "Credited"};
    const double widths[] = {14.63, 15.5, 20.62, 9.83, 4.75, 13.08, 6, 4.12, 17.75, 10.25, 8};
    ASSERT_TRUE(logic->cmdEarningsDetail_Click());
    ASSERT_EQ(fpSpread7.MaxCols(), 11);
    for (int c = 1; c <= 11; ++c) {
        EXPECT_EQ(fpSpread7.Text(c, 0), headers[c - 1]);
        EXPECT_DOUBLE_EQ(fpSpread7.ColWidth(c), widths[c - 1]) << c;
        const bool filledIn = c == ColPrint || c == ColNotes;
        EXPECT_EQ(fpSpread7.BackColor(c, 1) == Grid::RGB(255, 255, 128), filledIn) << c;
        EXPECT_EQ(fpSpread7.Locked(c, 1), !(filledIn || c == ColType)) << c;
    }
    EXPECT_EQ(fpSpread7.TypeOf(ColAmount, 3).kind, Grid::CellKind::Currency);
    EXPECT_EQ(fpSpread7.TypeOf(ColCheckNumber, 1).kind, Grid::CellKind::Number);
    EXPECT_EQ(fpSpread7.TypeOf(ColNotes, 1).maxLength, 50);
}

TEST_F(EarningsTest, AShowWithoutEarningsGivesAZeroSubtotalAnEmptyRowAndAZeroTotal)
{
    Sql("update EventDrawContestants set Earnings = 0, REarnings = 0 where RaceId = ?", {show});
    ASSERT_TRUE(logic->cmdEarningsDetail_Click());
    EXPECT_EQ(Rows(), (QStringList{"|||$0.00^|||||", kBlank, "|||$0.00|||||"}));
    EXPECT_EQ(logic->fields.txtEarnBal, "$0.00");
}

TEST_F(EarningsTest, RowsEqualInEveryColumnAreListedOnceAndPerfMoneyNever)
{
    // Brown in both slots of entry 4 with the same share: one row, as the database's union gives it.
    Sql("update EventDrawContestants set Earnings = 15, PEarnings = 30 where RaceId = ? and EventDrawId = 4", {show});
    AddContestantRow(show, roping, 4, 2, brown, {{"Earnings", 15.0}});
    Sql("update EventDrawContestants set Earnings = 0, REarnings = 0 where RaceId = ? and MemberId <> ?", {show, brown});
    ASSERT_TRUE(logic->cmdEarningsDetail_Click());
    EXPECT_EQ(Rows(), (QStringList{"Brown|Al|Team Roping Rank: 3|$15.00|[ ]|||S||", "|||$15.00^|||||", kBlank, "|||$15.00|||||"}));
}

TEST_F(EarningsTest, TheLatestChequeIsTheLastOneLoggedForTheRowsKeyAndType)
{
    // Another kind or entry of the same member is another row's cheque.
    LogCheque(adams, open4d, 1, "R", 777, "5/1/2026 8:00:00 AM", "rot", "Front");
    LogCheque(adams, open4d, 2, "S", 888, "5/1/2026 8:00:00 AM", "other entry", "Front");
    ASSERT_TRUE(logic->cmdEarningsDetail_Click());
    EXPECT_EQ(RowText(1), "Adams|Ann|Open 4D Rank: 1|$150.00|[ ]|9/30/2024 9:00:00 AM|501|S|second|Back");
    EXPECT_EQ(RowText(2), "||Open 4D - Rot A|$62.50|[ ]|5/1/2026 8:00:00 AM|777|R|rot|Front");
    LogCheque(adams, open4d, 1, "S", 502, "10/2/2024 9:00:00 AM", "third", "Front");
    ASSERT_TRUE(logic->cmdEarningsDetail_Click());
    EXPECT_EQ(RowText(1), "Adams|Ann|Open 4D Rank: 1|$150.00|[ ]|10/2/2024 9:00:00 AM|502|S|third|Front");
}

TEST_F(EarningsTest, TheSelectionButtonsTouchOnlyTheEarningsRows)
{
    ASSERT_TRUE(logic->cmdEarningsDetail_Click());
    auto ticks = [&] {
        QString marks;
        for (int r = 1; r <= fpSpread7.MaxRows(); ++r)
            marks += fpSpread7.TypeOf(ColPrint, r).kind != Grid::CellKind::CheckBox ? '-' : fpSpread7.IsChecked(ColPrint, r) ? 'x' : 'o';
        return marks;
    };
    using Button = void (frmShowEntryEarningsLogic::*)();
    const struct {
        std::vector<Button> presses;
        const char* ticks;
    } cases[] = {
        {{&frmShowEntryEarningsLogic::cmdSelectAll_Click}, "xx--xx--x---"},
        {{&frmShowEntryEarningsLogic::cmdSelectAll_Click, &frmShowEntryEarningsLogic::cmdUnprinted_Click}, "xx--xx--x---"},
        {{&frmShowEntryEarningsLogic::cmdSelectAll_Click, &frmShowEntryEarningsLogic::cmdUnselect_Click}, "oo--oo--o---"},
        // Row 1 has a cheque: its Print Date is not blank.
        {{&frmShowEntryEarningsLogic::cmdUnselect_Click, &frmShowEntryEarningsLogic::cmdUnprinted_Click}, "ox--xx--x---"},
    };
    for (const auto& c : cases) {
        for (Button press : c.presses) ((*logic).*press)();
        EXPECT_EQ(ticks(), QString::fromLatin1(c.ticks)) << c.ticks;
    }
    // A blank of spaces counts as blank.
    logic->cmdUnselect_Click();
    fpSpread7.SetText(ColPrintDate, 5, QStringLiteral("   "));
    logic->cmdUnprinted_Click();
    EXPECT_EQ(ticks(), "ox--xx--x---");
}

// Apply Earnings credits a member's event money to his account: the same money is not ticked for a
// cheque by a selection button. Only that member's event money of that event counts.
TEST_F(EarningsTest, EventMoneyCreditedToTheAccountIsMarkedAndNoSelectionButtonTicksIt)
{
    ASSERT_TRUE(EarningsCredits::ApplyToAll(show));
    Sql("delete from ShowPayments where MemberId = ? and Type = 'Credit - Earnings'", {smith1});
    // Not an earnings credit, though its note names the event.
    Insert("ShowPayments", {{"RaceId", show}, {"MemberId", smith1}, {"Amount", 40.0}, {"Type", QStringLiteral("Credit")},
                            {"Notes", QStringLiteral("Team Roping")}});
    ASSERT_TRUE(logic->cmdEarningsDetail_Click());
    QString credited;
    for (int r = 1; r <= fpSpread7.MaxRows(); ++r) credited += fpSpread7.Text(ColCredited, r).isEmpty() ? '-' : 'C';
    // Adams's Open 4D event money and the namesake's roping money; rotation money is never credited.
    EXPECT_EQ(credited, "C-------C---");
    EXPECT_EQ(fpSpread7.Text(ColCredited, 1), "Yes");

    auto ticks = [&] {
        QString marks;
        for (int r = 1; r <= fpSpread7.MaxRows(); ++r)
            marks += fpSpread7.TypeOf(ColPrint, r).kind != Grid::CellKind::CheckBox ? '-' : fpSpread7.IsChecked(ColPrint, r) ? 'x' : 'o';
        return marks;
    };
    logic->cmdSelectAll_Click();
    EXPECT_EQ(ticks(), "ox--xx--o---");
    logic->cmdUnselect_Click();
    logic->cmdUnprinted_Click();
    EXPECT_EQ(ticks(), "ox--xx--o---");
    // A tick set by hand stays.
    fpSpread7.SetValue(ColPrint, 9, true);
    logic->cmdSelectAll_Click();
    logic->cmdUnprinted_Click();
    EXPECT_EQ(ticks(), "ox--xx--x---");

    // Once the credits are removed the money is the cheques' again.
    ASSERT_TRUE(EarningsCredits::RemoveAll(show));
    ASSERT_TRUE(logic->cmdEarningsDetail_Click());
    logic->cmdSelectAll_Click();
    EXPECT_EQ(ticks(), "xx--xx--x---");
}

TEST_F(EarningsTest, ACalcThatCannotReadSaysSoAndKeepsTheGrid)
{
    ASSERT_TRUE(logic->cmdEarningsDetail_Click());
    logic->cmdSelectAll_Click();
    fpSpread7.SetText(ColNotes, 2, QStringLiteral("typed"));
    ExpectSqlFailures();
    Sql("drop table CheckAudit");
    const ActionResult failed = logic->cmdEarningsDetail_Click();
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Message, "The show's earnings could not be read from the show database.");
    EXPECT_EQ(RowText(2), "||Open 4D - Rot A|$62.50|[x]|||R|typed|");
    EXPECT_EQ(logic->fields.txtEarnBal, "$312.50");
    EXPECT_TRUE(redraws.empty() || redraws.back());
}

// With another show picked, the grid kept from the last Calc would show the first show's money
// under the second's name: a failed Calc then shows no figure and no total. On the server the
// session is ended from outside, as a restart ends it.
TEST_F(EarningsTest, ACalcOfAnotherShowThatCannotReadShowsNoFigures)
{
    ASSERT_TRUE(logic->cmdEarningsDetail_Click());
    const qint64 other = AddShow(QStringLiteral("Fall Show"));
    cbxRace.Add(QStringLiteral("Fall Show"), other);
    cbxRace.index = 1;
    LoseTable("CheckAudit");
    const ActionResult failed = logic->cmdEarningsDetail_Click();
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Message, "The show's earnings could not be read from the show database.");
    EXPECT_EQ(fpSpread7.MaxRows(), 0);
    EXPECT_EQ(logic->fields.txtEarnBal, "");
    EXPECT_EQ(logic->CalcShowId(), 0);
    EXPECT_FALSE(logic->cmdPrintCheck_Click().Ok);
}

TEST_F(EarningsTest, CalcWithoutAShowDoesNothingAndPickingAnotherShowKeepsTheGrid)
{
    ASSERT_TRUE(logic->cmdEarningsDetail_Click());
    const QStringList before = Rows();
    cbxRace.index = -1;
    EXPECT_FALSE(logic->cmdEarningsDetail_Click());
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(logic->CalcShowId(), show);
}

TEST_F(EarningsTest, ThePrintCarriesTheTitleAndPageNumberInItsHeader)
{
    ASSERT_TRUE(logic->cmdEarningsDetail_Click());
    const ActionResult printed = logic->cmdPrintEarnDetail_Click();
    ASSERT_TRUE(printed) << printed.Message.toStdString();
    const QStringList files = Printer::Written();
    ASSERT_EQ(files.size(), 1);
    const QString text = OutputFiles::PdfText(files[0], 1);
    EXPECT_TRUE(text.startsWith("Earnings Detail")) << text.toStdString();
    EXPECT_TRUE(text.contains("Page #1")) << text.toStdString();
    EXPECT_TRUE(text.contains("Last Name")) << text.toStdString();
    EXPECT_TRUE(text.contains("$312.50")) << text.toStdString();
}

} // namespace
