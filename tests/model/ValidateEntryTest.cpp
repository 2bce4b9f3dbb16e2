/*
 * Runs candidate entries through Module1::ValidateEntry and ValidateEntryForEvent against a small
 * stored show and compares the verdicts they leave in an EntryCheck. Caps writes limits to the
 * roping event, Load then reads that event into a clsEvent, and Team builds a candidate in memory
 * that is never saved, so counts and duplicates rest on the rows from SetUp. Limits must be
 * written before the load, because the checks take them from the event object. The later tests
 * cover validation for another event, counts that cannot be read, and a duplicate the caller
 * accepts.
 */
#include "model/ModelDb.h"
#include "platform/Values.h"

#include "model/EntryValidation.h"
#include "model/clsEvent.h"
#include "platform/ActionResult.h"
#include "platform/WriteTransaction.h"
#include "support/Said.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>
#include <vector>

namespace {

// Team Roping (two contestants) holds entry 1 of Able and Baker and entry 2 in which Cole fills
// both slotRows; Breakaway holds nothing.
class ValidateEntryTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        show = AddShow();
        roping = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("ROPING"), 2);
        other = AddEvent(show, QStringLiteral("Breakaway"), QStringLiteral("ROPING"), 2);
        able = AddMember(QStringLiteral("Ann"), QStringLiteral("Able"));
        baker = AddMember(QStringLiteral("Bob"), QStringLiteral("Baker"));
        cole = AddMember(QStringLiteral("Cy"), QStringLiteral("Cole"));
        dean = AddMember(QStringLiteral("Di"), QStringLiteral("Dean"));
        AddEntryRow(show, roping, 1, {{"DisplayOrder", 1}});
        AddContestantRow(show, roping, 1, 1, able);
        AddContestantRow(show, roping, 1, 2, baker);
        AddEntryRow(show, roping, 2, {{"DisplayOrder", 2}});
        // With Cole in both slots, one entry gives him two rows. This tells a count of rows from a
        // count of entries: a cap of 2 already refuses him a further entry.
        AddContestantRow(show, roping, 2, 1, cole);
        AddContestantRow(show, roping, 2, 2, cole);
    }

    // Changes the stored event only. A clsEvent loaded earlier keeps its old limits, so call this
    // before Load.
    void Caps(double team, double indiv, int entries)
    {
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventCap"), team, show, roping);
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventIndivCap"), indiv, show, roping);
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventEntriesCnt"), entries, show, roping);
    }
    void Load(clsEvent& event, int eventId)
    {
        event.ShowId = show;
        event.EventId = eventId;
        event.GetEvent();
        event.LoadEntries(0);
    }
    // A two-slot entry keyed as the loaders key the same team.
    std::unique_ptr<clsEntry> Team(int m1, double r1, int m2, double r2)
    {
        auto e = std::make_unique<clsEntry>();
        e->ShowId = show;
        e->EventId = roping;
        // The values 7 and 3 match neither stored entry's display order, so finding them in the
        // check shows they were copied from the candidate.
        e->DisplayOrder = 7;
        e->DrawNumber = 3;
        const std::pair<int, double> slotRows[] = {{m1, r1}, {m2, r2}};
        for (int i = 0; i < 2; ++i) {
            // Slots count from 0 here, while the stored contestant rows number them from 1. The
            // slot is added before its member and rating are set.
            e->AddContestant(i);
            e->Contestants(i)->setMemberId(slotRows[i].first);
            e->Contestants(i)->MemberRating = slotRows[i].second;
        }
        // Comes last because the key is made from the filled slots. Made earlier, it could not
        // match the key of a stored entry with the same two members.
        e->RegenerateMemberKey(2);
        return e;
    }

    qint64 show = 0;
    int roping = 0, other = 0, able = 0, baker = 0, cole = 0, dean = 0;
};

TEST_F(ValidateEntryTest, EachCheckRefusesOnlyWhatItGuards)
{
    const struct {
        const char* what;
        // The team cap limits the sum of both ratings and the individual cap each rating alone;
        // reaching a cap exactly is allowed. With a team cap of 8, 4 + 4 passes and 4 + 4.5 = 8.5
        // fails. 70000 does not fit in 16 bits, and 40000 + 30000.5 must still exceed it.
        double teamCap, indivCap;
        int entriesCap;
        int m1;
        double r1;
        int m2;
        double r2;
        // Lifts the duplicate verdict only; the other checks still run and can refuse.
        bool skipDuplicates;
        // The rows of this entry are left out of the counts and of the search for duplicates, so
        // an entry does not stand in its own way.
        int updated; // the entry being updated, 0 on an add
        bool teamOk, indivOk, membersOk, noDuplicate, entriesOk;
        // Rows each contestant already has in the event, without the candidate. Under a cap of 2,
        // Able's 1 plus the new one makes 2 and passes, while Cole's 2 plus one makes 3 and fails.
        // When entry 2 itself is updated, Cole's count drops to 0 and he passes.
        int count1, count2;
    } cases[] = {
        {"caps of 0 impose nothing", 0, 0, 0, cole, 40, dean, 40, false, 0, true, true, true, true, true, 2, 0},
        {"caps below 0 impose nothing", -1, -1, -1, cole, 40, dean, 40, false, 0, true, true, true, true, true, 2, 0},
        {"team rating equal to the cap", 8, 0, 0, able, 4, dean, 4, false, 0, true, true, true, true, true, 1, 0},
        {"team rating over the cap", 8, 0, 0, able, 4, dean, 4.5, false, 0, false, true, true, true, true, 1, 0},
        {"a class cap beyond 16 bits", 70000, 0, 0, able, 40000, dean, 30000.5, false, 0, false, true, true, true, true, 1, 0},
        {"rating equal to the individual cap", 0, 4.5, 0, able, 4, dean, 4.5, false, 0, true, true, true, true, true, 1, 0},
        {"a rating over the individual cap", 0, 4, 0, able, 4, dean, 4.5, false, 0, true, false, true, true, true, 1, 0},
        {"entries cap 2: one row passes", 0, 0, 2, able, 1, dean, 1, false, 0, true, true, true, true, true, 1, 0},
        {"entries cap 2: two rows of one entry fail", 0, 0, 2, cole, 1, dean, 1, false, 0, true, true, true, true, false, 2, 0},
        {"on update the entry's own rows do not count", 0, 0, 2, cole, 1, dean, 1, false, 2, true, true, true, true, true, 0, 0},
        {"an open slot", 0, 0, 0, able, 1, 0, 0, false, 0, true, true, false, true, true, 1, 0},
        {"the same team again", 0, 0, 0, able, 1, baker, 1, false, 0, true, true, true, false, true, 1, 1},
        {"the same team with the skip flag", 0, 0, 0, able, 1, baker, 1, true, 0, true, true, true, true, true, 1, 1},
        {"an updated entry is no duplicate of itself", 0, 0, 0, able, 1, baker, 1, false, 1, true, true, true, true, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Caps(c.teamCap, c.indivCap, c.entriesCap);
        clsEvent event;
        Load(event, roping);
        auto entry = Team(c.m1, c.r1, c.m2, c.r2);
        EntryCheck check;
        // Set on adds as well, to show further down that the call leaves it alone. What makes a
        // case an update is the entry id passed as the last argument.
        check.IsUpdate = true;
        const bool ok = Module1::ValidateEntry(*entry, check, event, c.skipDuplicates, c.updated);
        EXPECT_EQ(check.TeamCapOk, c.teamOk);
        EXPECT_EQ(check.IndivCapOk, c.indivOk);
        EXPECT_EQ(check.MembersOk, c.membersOk);
        EXPECT_EQ(check.NoDuplicate, c.noDuplicate);
        EXPECT_EQ(check.EntriesOk, c.entriesOk);
        EXPECT_EQ(ok, c.teamOk && c.indivOk && c.membersOk && c.noDuplicate && c.entriesOk);
        EXPECT_EQ(ok, check.Passed());
        // Stays empty even in the cases that are refused: a broken limit is told by its flag, and
        // Problem is for a check that could not be carried out.
        EXPECT_TRUE(check.Problem.isEmpty());
        EXPECT_TRUE(check.IsUpdate); // the caller's
        EXPECT_DOUBLE_EQ(check.TeamRating, c.r1 + c.r2);
        // The team cap is reported rounded to a whole number, while the individual cap keeps its
        // fraction, as the case with 4.5 shows.
        EXPECT_EQ(check.EventCap, Values::RoundHalfEven(c.teamCap));
        EXPECT_DOUBLE_EQ(check.IndivCap, c.indivCap);
        EXPECT_EQ(check.MaxEntries, c.entriesCap);
        EXPECT_EQ(check.EventName, "Team Roping");
        EXPECT_EQ(check.DisplayOrder, 7);
        EXPECT_EQ(check.DrawNumber, 3);
        // Stops the test here if the size is wrong, because the lines below index both records.
        ASSERT_EQ(check.Contestants.size(), 2u);
        EXPECT_EQ(check.Contestants[0].EntryCount, c.count1);
        EXPECT_EQ(check.Contestants[1].EntryCount, c.count2);
        EXPECT_DOUBLE_EQ(check.Contestants[0].Rating, c.r1);
        if (c.m2 == 0) {
            EXPECT_EQ(check.Contestants[1].Name, ""); // an open slot's record stays empty
        }
    }
}

TEST_F(ValidateEntryTest, ForAnEventCountsThereAndNeverSkipsDuplicates)
{
    Caps(0, 0, 2);
    clsEvent event;
    Load(event, roping);
    // Cole has two rows in Team Roping and none in Breakaway.
    auto cole2 = Team(cole, 1, dean, 1);
    EntryCheck here, there;
    EXPECT_FALSE(Module1::ValidateEntry(*cole2, here, event, false));
    EXPECT_TRUE(Module1::ValidateEntryForEvent(show, other, *cole2, there, event));
    EXPECT_EQ(there.Contestants[0].EntryCount, 0);
    EXPECT_EQ(there.MaxEntries, 2); // the caps are the event object's

    // Breakaway has no entries, so the match can only be entry 1 of the event object passed in.
    // The duplicate search follows that object, while the counts follow the event id.
    auto again = Team(able, 1, baker, 1);
    EntryCheck duplicate;
    EXPECT_FALSE(Module1::ValidateEntryForEvent(show, other, *again, duplicate, event));
    EXPECT_FALSE(duplicate.NoDuplicate);
}

TEST_F(ValidateEntryTest, ACountThatCannotBeReadRefusesTheEntryWithItsReason)
{
    clsEvent event;
    Load(event, roping); // no caps: the entry would pass
    ExpectSqlFailures();
    // Renamed only after Load, so the event is whole and the count is the one step that fails.
    Sql(QStringLiteral("alter table EventDrawContestants rename to EventDrawContestantsGone"));
    // Dean is in the first slot, so the message names Dean, and Cole's record in the second is
    // never filled.
    auto entry = Team(dean, 1, cole, 1);
    EntryCheck check;
    EXPECT_FALSE(Module1::ValidateEntry(*entry, check, event, false));
    EXPECT_FALSE(check.Passed());
    EXPECT_FALSE(check.EntriesOk);
    EXPECT_EQ(check.Problem, "The entries of Dean, Di in Team Roping could not be counted.");
    EXPECT_EQ(check.Contestants[1].Name, ""); // the checks end at the failure
    // The checks above are EXPECTs, which carry on after a failure, so the table gets its name
    // back even when one of them fails.
    Sql(QStringLiteral("alter table EventDrawContestantsGone rename to EventDrawContestants"));
}

// The session ends before the count, inside the add's transaction (where nothing connects again):
// the check says the connection was lost, as the add's writes do, whichever way the count is sent.
TEST_F(ValidateEntryTest, ACountThatMeetsTheEndedSessionSaysTheConnectionWasLost)
{
    if (!TestDb::OnServer()) GTEST_SKIP() << "PostgreSQL only: a file has no session to lose";
    clsEvent event;
    Load(event, roping);
    auto entry = Team(dean, 1, cole, 1);
    // Works over a connection of its own, since the one under test is busy in its transaction and
    // is about to be cut. It returns nothing, which ASSERT_TRUE requires of the function it is
    // used in.
    const auto endOurSession = [](const QVariant& pid) {
        const QString name = QStringLiteral("ender");
        {
            QSqlDatabase db = Module1::DbServer.AddDatabase(name);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select pg_terminate_backend(?, 5000)")); // returns once the session has ended
            q.addBindValue(pid);
            EXPECT_TRUE(q.exec() && q.next() && q.value(0).toBool());
        }
        // Qt wants no database or query object left on a connection when it is removed; the inner
        // block has destroyed both by now.
        QSqlDatabase::removeDatabase(name);
    };
    ExpectSqlFailures();
    for (const auto sending : {WriteTransaction::Sending::EachStatement, WriteTransaction::Sending::Batched}) {
        SCOPED_TRACE(sending == WriteTransaction::Sending::Batched);
        // Read again on each turn, because the session of the turn before was ended, and read
        // before the transaction starts.
        const QVariant pid = Scalar(QStringLiteral("select pg_backend_pid()"));
        WriteTransaction tx(Module1::Db(), sending);
        ASSERT_TRUE(tx.Active());
        // Must follow the start of the transaction: the loss has to strike inside it, where the
        // count cannot be repeated on a new connection.
        endOurSession(pid);
        EntryCheck check;
        EXPECT_FALSE(Module1::ValidateEntry(*entry, check, event, false));
        EXPECT_FALSE(check.EntriesOk);
        EXPECT_EQ(check.Problem.toStdString(), Said::ConnectionLost.toStdString());
    }
}

TEST_F(ValidateEntryTest, AnAcceptedDuplicatePassesAsAdded)
{
    clsEvent event;
    Load(event, roping);
    auto again = Team(able, 1, baker, 1);
    EntryCheck check;
    EXPECT_FALSE(Module1::ValidateEntry(*again, check, event, false));
    // The caller sets this after the refusal and does not validate again; Passed then overlooks
    // the duplicate, which was the only thing wrong.
    check.DuplicateAccepted = true;
    EXPECT_TRUE(check.Passed());
    EXPECT_FALSE(EntryCheck{}.Passed()); // a record never checked fails
}

} // namespace
