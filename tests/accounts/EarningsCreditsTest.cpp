// Earnings credits: the contestant's prize money per event booked against his fees, for him alone
// and for the whole show, replaced whole on every application.
#include "AccountsFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

namespace {

using L = frmShowEntryAccountsLogic;

// Smith won $150.00 in Barrels (entry 1) and $75.50 in Team Roping (entry 5), besides rotation and
// perf money there; his partner Jones won $75.50; Brown nothing. Hope (5) has an old credit and no entry.
class EarningsCreditsTest : public AccountsTest {
protected:
    // The base fixture comes first because the entries and its logic are needed here. The logic is
    // then replaced by one that has the recording host, and since the new one has not loaded
    // anything, the show's fees are loaded again.
    void SetUp() override
    {
        AccountsTest::SetUp();
        SetEarnings(1, smith, 150, 40);
        SetEarnings(5, smith, 75.5, 30, 12);
        SetEarnings(5, jones, 75.5);
        hope = AddMember(QStringLiteral("Hope"), QStringLiteral("Lane"));
        AddPayment(hope, 12, QStringLiteral("Credit - Earnings"), QStringLiteral("Poles"));
        // The page's host records the progress texts as they are shown.
        frmShowEntryAccountsLogic::Host host;
        // The logic is looked up when the callback runs, not when it is made, so it may be set
        // before the new logic exists. A repaint with the label off is recorded as "(hidden)",
        // which lets tests check that the text is taken away.
        host.Repaint = [this] { progress << (logic->fields.lblCalcVisible ? logic->fields.lblCalc : QStringLiteral("(hidden)")); };
        logic = std::make_unique<frmShowEntryAccountsLogic>(frmShowEntryAccountsLogic::Sheets{fpSpread2, fpOther, fpSpread4, fpSpread5},
                                                            cbxRace, host);
        logic->LoadShowFees();
    }
    // Only an existing entry can be changed; a member without one is left as he is. Rotation and
    // perf money left out of the call are set to 0, not kept.
    void SetEarnings(int entry, int member, double earnings, double rotation = 0, double perf = 0)
    {
        Sql("update EventDrawContestants set Earnings = ?, REarnings = ?, PEarnings = ? where RaceId = ? and EventDrawId = ? and MemberId = ?",
            {earnings, rotation, perf, show, entry, member});
    }
    void PickSmith()
    {
        F().cbxName1Text = QStringLiteral("Smith, John");
        logic->SelectBalanceContestant(smith);
    }
    // The member's payments as "Type Amount Notes", in the order stored.
    QStringList Payments(int member)
    {
        // New credits are listed after the older payments because rows come in the order stored.
        // Replaced credits therefore move to the end.
        QStringList rows;
        Recordset rs = Sql("select Type, Amount, Notes from ShowPayments where RaceId = ? and MemberId = ? order by rowid", {show, member});
        for (; !rs.Eof(); rs.MoveNext())
            rows << QStringLiteral("%1 %2 %3").arg(Values::Text(rs.Value(0)), Values::NumberText(Values::Val(rs.Value(1))), Values::Text(rs.Value(2)));
        return rows;
    }
    QString Location() const
    {
        // The second process needs this to open the same database: server, name and user for a
        // server, otherwise the path of the file.
        const ServerLocation& s = Module1::DbServer;
        return TestDb::OnServer() ? QStringLiteral("pg:") + s.host + '|' + s.name + '|' + s.user : DbFile();
    }

    int hope = 0;
    QStringList progress;
    // Smith's payments before any credit. The blanks after "Credit 5" belong to the expected text:
    // one is the separator, the others are the stored note.
    const QStringList paidBefore{"Cash 40 For: Barrels entry id: 4  Entered by Office", "Check 15 Chk 1001", "Credit 5   "};
};

TEST_F(EarningsCreditsTest, ApplyingCreditsEachEventsEarningsAndRaisesTheBalance)
{
    PickSmith();
    EXPECT_EQ(F().lblBalance, "($40.00)");
    // The half-typed payment is there to be cleared: applying must put the amount back to 0, empty
    // the note and return the choice to Check.
    F().optCash = true;
    F().mskAmt2 = QStringLiteral("12");
    F().txtNote = QStringLiteral("typed");
    // A second application replaces the first: one credit per event.
    for (int pass = 1; pass <= 2; ++pass) {
        ASSERT_TRUE(logic->cmdAddEarnings_Click()) << pass;
        EXPECT_EQ(Payments(smith), (paidBefore + QStringList{"Credit - Earnings 150 Barrels", "Credit - Earnings 75.5 Team Roping"})) << pass;
        // The balance of -40 rises by 150 and 75.50 to 185.50. The second pass must give the same
        // figure, since adding once more would make it 411.
        EXPECT_EQ(F().lblBalance, "$185.50") << pass;
        // Three payments from before and two credits make five rows, so the first credit stands in
        // row 4.
        EXPECT_EQ(fpSpread4.MaxRows(), 5) << pass;
        EXPECT_EQ(RowTexts(fpSpread4, 4), (QStringList{"$150.00", "5/2/2026", "Credit - Earnings", "Barrels"})) << pass;
        EXPECT_EQ((QStringList{F().mskAmt2, F().txtNote}), (QStringList{"0", ""})) << pass;
        EXPECT_TRUE(F().optCheck && !F().optCash && !F().optCredit && !F().optcreditearnings) << pass;
    }
    // Credits for one contestant are stored with 0 as event, entry and order; those of the
    // show-wide action have no EventId at all.
    EXPECT_EQ(Count("ShowPayments", "MemberId = ? and Type = 'Credit - Earnings' and EventId = 0 and EventDrawId = 0 and EntryOrder = 0", {smith}),
              2);
    // Others' credits are theirs.
    EXPECT_EQ(Payments(hope), QStringList{"Credit - Earnings 12 Poles"});
    // Jones won 75.50 as Smith's partner, but applying for Smith must not book it for him.
    EXPECT_EQ(Payments(jones), QStringList{});
}

TEST_F(EarningsCreditsTest, OnlyEventEarningsAboveZeroAreCreditedAndOldCreditsGoAllTheSame)
{
    // The limit is zero itself, not a cent: 0.0001 is still credited, while -5 is left out and
    // does not reduce anything.
    const struct {
        double barrels, roping; // Smith's event earnings; his rotation and perf money stays
        QStringList credits;
    } cases[] = {
        {0, 0, {}},
        {-5, 0.0001, {"Credit - Earnings 0.0001 Team Roping"}},
        {20.25, 0, {"Credit - Earnings 20.25 Barrels"}},
    };
    PickSmith();
    for (const auto& c : cases) {
        // Each round adds an outdated credit, so even the case without winnings has something to
        // remove. The rotation and perf money set below must not appear as a credit in any case.
        AddPayment(smith, 99, QStringLiteral("Credit - Earnings"), QStringLiteral("old"));
        SetEarnings(1, smith, c.barrels, 40);
        SetEarnings(5, smith, c.roping, 30, 12);
        ASSERT_TRUE(logic->cmdAddEarnings_Click());
        EXPECT_EQ(Payments(smith), paidBefore + c.credits) << c.barrels;
    }
}

TEST_F(EarningsCreditsTest, ARefusedInsertKeepsTheOldCreditsAndSaysWhy)
{
    PickSmith();
    ASSERT_TRUE(logic->cmdAddEarnings_Click());
    // With the new amount a credit that was replaced in spite of the failure would read 500
    // instead of 150.
    SetEarnings(1, smith, 500);
    ExpectSqlFailures();
    // Removing the old credits is not blocked, only adding new ones. The old ones can still be
    // there afterwards only if removal and insertion succeed or fail together.
    RefuseWrites("ShowPayments", "insert");
    const ActionResult refused = logic->cmdAddEarnings_Click();
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.Message.isEmpty());
    EXPECT_EQ(Payments(smith), (paidBefore + QStringList{"Credit - Earnings 150 Barrels", "Credit - Earnings 75.5 Team Roping"}));
    EXPECT_EQ(F().lblBalance, "$185.50");
}

TEST_F(EarningsCreditsTest, AReadOnlyDatabaseSaysSoOnceAndKeepsTheCredits)
{
    SKIP_ON_SERVER("a file opened read-only");
    // The open connection is dropped first, because the file has to be opened again for its new
    // permissions to count.
    Module1::DbConnection.reset();
    QFile::setPermissions(DbFile(), QFile::ReadOwner | QFile::ReadUser);
    // The answer must be waiting before the connection is made, as the question comes up while
    // connecting.
    Ask::PushAnswer(Ask::Answer::No); // keep it read-only
    Module1::ConnectDatabase();
    ASSERT_TRUE(Module1::ReadOnly());
    Ask::ClearScript();
    ExpectSqlFailures();
    PickSmith();
    EXPECT_FALSE(logic->cmdAddEarnings_Click());
    EXPECT_FALSE(logic->cmdApplyEarn_Click());
    // Both actions are refused, yet the message appears once. The script was cleared after
    // connecting, so the question asked there is not in this list.
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"The database is Read Only.  Your changes are not saved."});
    EXPECT_EQ(Payments(smith), paidBefore);
    EXPECT_EQ(Payments(hope), QStringList{"Credit - Earnings 12 Poles"});
}

TEST_F(EarningsCreditsTest, ApplyingNeedsAContestantOfThePickedShow)
{
    ASSERT_FALSE(logic->cmdAddEarnings_Click());
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"You must select a contestant first"});
    EXPECT_EQ(Payments(smith), paidBefore);
    // No show picked: nothing at all.
    Ask::ClearScript();
    PickSmith();
    cbxRace.index = -1;
    // The three actions share one signature and are called through member pointers. Without a show
    // each returns failure silently, even though a contestant is picked.
    for (auto action : {&L::cmdAddEarnings_Click, &L::cmdApplyEarn_Click, &L::cmdRemoveEarn_Click}) EXPECT_FALSE((*logic.*action)());
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
    // The one credit left is the old one of Hope, which the show-wide removal would otherwise have
    // taken.
    EXPECT_EQ(Count("ShowPayments", "Type = 'Credit - Earnings'"), 1);
}

TEST_F(EarningsCreditsTest, TheShowWideActionsReplaceAndClearEveryEarningsCreditOfTheShow)
{
    // The apostrophe must reach the credit's note unharmed.
    Sql("update ShowEvents set EventName = ? where RaceId = ? and EventId = ?", {QStringLiteral("Pat's Barrels"), show, barrels});
    ASSERT_TRUE(logic->cmdApplyEarn_Click());
    ASSERT_TRUE(logic->cmdApplyEarn_Click());
    // Smith, Jones, Brown and Gray.
    const QString applying = QStringLiteral("Applying earnings...4 out of 4");
    // Each application repaints twice, once with the finished count and once with the label
    // hidden. The count covers all four entered contestants, including those who won nothing.
    EXPECT_EQ(progress, (QStringList{applying, "(hidden)", applying, "(hidden)"}));
    EXPECT_EQ(Payments(smith), (paidBefore + QStringList{"Credit - Earnings 150 Pat's Barrels", "Credit - Earnings 75.5 Team Roping"}));
    EXPECT_EQ(Payments(jones), QStringList{"Credit - Earnings 75.5 Team Roping"});
    // A member no longer entered keeps no stale credit.
    EXPECT_EQ(Payments(hope), QStringList{});
    // Two credits for Smith and one for Jones; a second application must not turn them into six.
    EXPECT_EQ(Count("ShowPayments", "Type = 'Credit - Earnings' and EventId is null"), 3);

    progress.clear();
    // Hope is not among the four counted contestants, so the removal has to go by the show's
    // credits and not by its entries.
    AddPayment(hope, 12, QStringLiteral("Credit - Earnings"), QStringLiteral("Poles"));
    // The second pass finds nothing to remove and must still succeed.
    for (int pass = 1; pass <= 2; ++pass) ASSERT_TRUE(logic->cmdRemoveEarn_Click()) << pass;
    EXPECT_EQ(progress.first(), "Removing applied earnings...4 out of 4");
    EXPECT_EQ(progress.last(), "(hidden)");
    EXPECT_EQ(Count("ShowPayments", "Type = 'Credit - Earnings'"), 0);
    EXPECT_EQ(Payments(smith), paidBefore);
}

TEST_F(EarningsCreditsTest, TheShowWideApplyIsAllOrNothing)
{
    ASSERT_TRUE(logic->cmdApplyEarn_Click());
    SetEarnings(1, smith, 500);
    ExpectSqlFailures();
    // Only the insert for Jones fails. Smith's credit of 500 may already be written by then and
    // has to be undone with the rest, leaving the amounts of the first application.
    RefuseWrites("ShowPayments", "insert", "new.MemberId = " + QString::number(jones));
    EXPECT_FALSE(logic->cmdApplyEarn_Click());
    EXPECT_EQ(Payments(smith), (paidBefore + QStringList{"Credit - Earnings 150 Barrels", "Credit - Earnings 75.5 Team Roping"}));
    EXPECT_EQ(Payments(jones), QStringList{"Credit - Earnings 75.5 Team Roping"});
    // The progress text must disappear after a failure as well, or the page would seem to be still
    // working.
    EXPECT_EQ(progress.last(), "(hidden)");
}

TEST_F(EarningsCreditsTest, TheShowWideActionsStopWhenTheContestantsCannotBeCounted)
{
    ExpectSqlFailures();
    // The contestants are counted before anything else, so with their table gone neither action
    // shows progress or touches a credit.
    Sql("drop table EventDrawContestants");
    for (auto action : {&L::cmdApplyEarn_Click, &L::cmdRemoveEarn_Click}) {
        const ActionResult failed = (*logic.*action)();
        EXPECT_FALSE(failed);
        EXPECT_EQ(failed.Message, "The show's contestants could not be read from the show database.");
    }
    EXPECT_EQ(progress, QStringList{});
    EXPECT_EQ(Payments(hope), QStringList{"Credit - Earnings 12 Poles"});
}

// Each application removes the old credits and writes new ones. If two of them interleaved, both
// could remove first and then both insert, leaving every credit twice.
TEST_F(EarningsCreditsTest, TwoWorkstationsApplyingAtOnceLeaveOneCreditPerMemberAndEvent)
{
    QProcess worker;
    // The worker's error output goes straight to the test's own, while its standard output stays
    // readable here for the "ready" line.
    worker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    worker.start(QStringLiteral(CORVANE_DBWORKER), {"earnings", Location(), QString::number(show), "30"});
    ASSERT_TRUE(worker.waitForStarted());
    // The worker gets up to 15 seconds to report that it is ready. Waiting for it makes the two
    // loops overlap; otherwise this side might finish before the worker had connected. If the time
    // runs out, the comparison below fails and the test ends.
    QElapsedTimer t;
    t.start();
    while (!worker.canReadLine() && t.elapsed() < 15000) worker.waitForReadyRead(50);
    ASSERT_EQ(worker.readLine().trimmed(), QByteArray("ready"));
    // Every application must succeed even while the other process is writing, so having to wait
    // for the other side may not surface as a failure.
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(logic->cmdApplyEarn_Click()) << i;
    ASSERT_TRUE(worker.waitForFinished(60000));
    EXPECT_EQ(worker.exitCode(), 0);
    // Beyond "ready" the worker is expected to print nothing, so any further output fails the
    // test.
    EXPECT_EQ(worker.readAll().trimmed(), QByteArray());
    EXPECT_EQ(Payments(smith), (paidBefore + QStringList{"Credit - Earnings 150 Barrels", "Credit - Earnings 75.5 Team Roping"}));
    EXPECT_EQ(Payments(jones), QStringList{"Credit - Earnings 75.5 Team Roping"});
}

} // namespace
