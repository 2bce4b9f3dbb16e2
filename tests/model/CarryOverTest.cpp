/*
 * Runs Module1::CarryOverEntry on a show whose link table sends event A to B, C, B again and D,
 * then checks the copied rows, the validation records and the failure paths. The fixture writes
 * the links and two members, and Source stores a paid entry for the call to copy. Each attempted
 * copy appends one record to the results, which the tests start with one element, so the copies'
 * records begin at index 1. Where a test opens a transaction, the source entry and its copies
 * share it and stand or fall together.
 */
#include "model/ModelDb.h"
#include "platform/Values.h"

#include "model/CarryOver.h"
#include "model/clsEntry.h"
#include "platform/WriteTransaction.h"

#include <memory>

namespace {

// Team Roping (A) carries over to B, to C and to B again, and to D; C carries over to nothing.
class CarryOverTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        show = AddShow();
        a = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("ROPING"), 2);
        b = AddEvent(show, QStringLiteral("Open Roping"), QStringLiteral("ROPING"), 2);
        c = AddEvent(show, QStringLiteral("Novice Roping"), QStringLiteral("ROPING"), 2);
        d = AddEvent(show, QStringLiteral("Youth Roping"), QStringLiteral("ROPING"), 2);
        // The insertion order matters: the tests expect the records as B, C, B, and B stands twice
        // so that its second copy meets the first.
        for (int target : {b, c, b, d})
            Insert(QStringLiteral("showeventcarryover"), {{"raceid", show}, {"carryovereventid", a}, {"eventid", target}});
        header = AddMember(QStringLiteral("Hank"), QStringLiteral("Header"));
        heeler = AddMember(QStringLiteral("Hal"), QStringLiteral("Heeler"));
    }

    // An entry of A as the panel makes it: paid fees, a team, a horse and a position.
    std::unique_ptr<clsEntry> Source(int eventId)
    {
        auto e = std::make_unique<clsEntry>();
        e->ShowId = show;
        e->EventId = eventId;
        e->EntryName = QStringLiteral("Hank and Hal");
        e->StockNumber = QStringLiteral("12");
        e->PickDraw = 1;
        const int members[] = {header, heeler};
        for (int i = 0; i < 2; ++i) {
            e->AddContestant(i);
            auto s = e->Contestants(i);
            s->setMemberId(members[i]);
            // Rating and StockId differ between the slots (3 and 10, then 4 and 11), so copied
            // slots that were swapped or merged would show.
            s->MemberRating = 3 + i;
            s->EventFee = 50;
            s->Paid = true;
            s->TeamId = 4;
            s->StockId = 10 + i;
            s->Description = i == 0 ? QStringLiteral("Header") : QStringLiteral("Heeler");
        }
        e->RegenerateMemberKey(2);
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(e->CreateEntry(false, false, false));
        return e;
    }
    int Entries(int eventId) { return Values::ToInt(Scalar("select count(*) from EventDraw where RaceId = ? and EventId = ?", {show, eventId})); }

    qint64 show = 0;
    int a = 0, b = 0, c = 0, d = 0, header = 0, heeler = 0;
};

TEST_F(CarryOverTest, EachLinkGetsACheckedCopyAndARepeatedLinkAFailedDuplicate)
{
    WriteTransaction tx(Module1::Db()); // the add's own transaction; the copies join it
    auto source = Source(a);
    // Index 0 stands for the record of the entry being added; the copies' records go after it.
    ValidationResults results(1);
    const ActionResult done = Module1::CarryOverEntry(*source, show, a, {d}, results);
    ASSERT_TRUE(done.Ok) << done.Message.toStdString();
    ASSERT_TRUE(tx.Commit());

    // D is excepted and gets no record; the second B copy fails as a duplicate of the first.
    ASSERT_EQ(results.size(), 4u);
    // Three attempted copies after the leading element make the size 4, in link order: B at 1, C
    // at 2, B at 3.
    EXPECT_EQ(results[1].EventName, "Open Roping");
    EXPECT_TRUE(results[1].Passed());
    EXPECT_EQ(results[2].EventName, "Novice Roping");
    EXPECT_TRUE(results[2].Passed());
    EXPECT_EQ(results[3].EventName, "Open Roping");
    EXPECT_FALSE(results[3].Passed());
    EXPECT_FALSE(results[3].NoDuplicate);
    // The refused duplicate stores no row, yet the call as a whole still reports Ok: a failed
    // check is a record in the results, not an error of the add.
    EXPECT_EQ(Entries(b), 1);
    EXPECT_EQ(Entries(c), 1);
    EXPECT_EQ(Entries(d), 0);

    for (int target : {b, c}) {
        SCOPED_TRACE(target);
        Recordset row = Sql("select CarryOver, CarryOverEvent, LateEntry, AssignedToDraw, EntryName, StockNumber, PickDraw, EventDrawId "
                            "from EventDraw where RaceId = ? and EventId = ?",
                            {show, target});
        // CarryOver and CarryOverEvent together point back to the source: its EventDrawId and its
        // event.
        EXPECT_EQ(Values::ToInt(row.Value(0)), source->EventDrawId);
        EXPECT_EQ(Values::ToInt(row.Value(1)), a);
        EXPECT_FALSE(Values::ToBool(row.Value(2)));
        EXPECT_TRUE(Values::ToBool(row.Value(3)));
        // The entry name and stock number aren't carried into the copy, though the source has
        // both; PickDraw is.
        EXPECT_EQ(row.Text(4), "");
        EXPECT_EQ(row.Text(5), "");
        EXPECT_EQ(Values::ToInt(row.Value(6)), 1);
        const int copyId = Values::ToInt(row.Value(7));
        Recordset slotRows = Sql("select MemberId, EventFee, Paid, TeamId, MemberRating, StockId, Description "
                              "from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId = ? order by EntryOrder",
                              {show, target, copyId});
        const int members[] = {header, heeler};
        for (int i = 0; i < 2; ++i, slotRows.MoveNext()) {
            ASSERT_FALSE(slotRows.Eof());
            EXPECT_EQ(Values::ToInt(slotRows.Value(0)), members[i]);
            // The money and the team stay behind: the source slot has a fee of 50, is paid and is
            // in team 4, while the copy has 0, unpaid and 0.
            EXPECT_DOUBLE_EQ(Values::Val(slotRows.Value(1)), 0.0);
            EXPECT_FALSE(Values::ToBool(slotRows.Value(2)));
            EXPECT_EQ(Values::ToInt(slotRows.Value(3)), 0);
            // Rating, stock and position do travel, slot by slot: 3, 10 and "Header", then 4, 11
            // and "Heeler".
            EXPECT_DOUBLE_EQ(Values::Val(slotRows.Value(4)), 3.0 + i);
            EXPECT_EQ(Values::ToInt(slotRows.Value(5)), 10 + i);
            EXPECT_EQ(slotRows.Text(6), i == 0 ? "Header" : "Heeler");
        }
        EXPECT_EQ(Values::ToInt(Scalar("select count(*) from showpayments where raceid = ? and eventid = ?", {show, target})), 0);
    }
    // The source keeps its fees and payments.
    EXPECT_EQ(Values::ToInt(Scalar("select count(*) from showpayments where raceid = ? and eventid = ?", {show, a})), 2);
}

TEST_F(CarryOverTest, AnExceptionListSkipsItsTargetsAndNoLinksAddNoRecord)
{
    auto source = Source(a);
    ValidationResults results(1);
    // Excepting B drops both of its links, which leaves C and D.
    ASSERT_TRUE(Module1::CarryOverEntry(*source, show, a, {b}, results).Ok);
    ASSERT_EQ(results.size(), 3u); // C and D
    EXPECT_EQ(results[1].EventName, "Novice Roping");
    EXPECT_EQ(results[2].EventName, "Youth Roping");
    EXPECT_EQ(Entries(b), 0);
    EXPECT_EQ(Entries(d), 1);

    auto lone = Source(c);
    ValidationResults none(1);
    ASSERT_TRUE(Module1::CarryOverEntry(*lone, show, c, {}, none).Ok);
    // C has no outgoing links, so the call succeeds and adds nothing to the leading element.
    EXPECT_EQ(none.size(), 1u);
}

TEST_F(CarryOverTest, ACopyThatCannotBeWrittenFailsTheWholeAdd)
{
    ExpectSqlFailures();
    // The refusal covers only rows of event C, so the source in A and the copy into B are written
    // first and there is something to undo.
    RefuseWrites(QStringLiteral("EventDraw"), QStringLiteral("insert"), QStringLiteral("new.EventId = %1").arg(c));
    {
        WriteTransaction tx(Module1::Db());
        auto source = Source(a);
        ValidationResults results(1);
        const ActionResult copied = Module1::CarryOverEntry(*source, show, a, {}, results);
        EXPECT_FALSE(copied.Ok);
        EXPECT_EQ(copied.Message, "The carry-over copy into Novice Roping could not be written.");
        // After the failed copy the transaction can no longer be committed, even though the caller
        // asks for it.
        EXPECT_FALSE(tx.Commit());
    }
    // A is in the list too: the source entry must vanish along with the copy already made into B.
    for (int event : {a, b, c, d}) EXPECT_EQ(Entries(event), 0) << event;
    // Lifted so that the next part can fail only on reading the links.
    AllowWrites(QStringLiteral("EventDraw"));

    // With the table renamed the links can't be selected. That must be reported as an error, not
    // taken for an event without links.
    Sql(QStringLiteral("alter table showeventcarryover rename to showeventcarryovergone"));
    auto source = Source(a);
    ValidationResults results(1);
    const ActionResult unread = Module1::CarryOverEntry(*source, show, a, {}, results);
    EXPECT_FALSE(unread.Ok);
    EXPECT_EQ(unread.Message, "The carry-over events could not be read.");
    EXPECT_EQ(results.size(), 1u);
    // Gives the table its name back, so that what runs later on this database finds it.
    Sql(QStringLiteral("alter table showeventcarryovergone rename to showeventcarryover"));
}

} // namespace
