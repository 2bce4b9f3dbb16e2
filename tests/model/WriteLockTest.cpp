// Writes made while another workstation holds the write lock beyond the busy wait: each one says
// it was not written, writes no row and leaves the objects in memory as they were.
#include "HeldListFixture.h"
#include "core/Lookups.h"
#include "support/Said.h"
#include "support/WriteLockHolder.h"

#include <functional>

namespace {

// The fixture gives one event three entries, two sections and two perfs, both in the database and
// loaded in memory, so that each action under test has something to change. Rows() and Memory()
// turn those two sides into text lists. A test takes both lists before an action and compares them
// afterwards, which shows a half-done write or a changed object without naming the field
// beforehand.
class WriteLockTest : public HeldListTest {
protected:
    void SetUp() override
    {
        HeldListTest::SetUp();
        OpenEvent();
        member = AddMember(QStringLiteral("Ann"), QStringLiteral("Rider"));
        // Entries start at draw numbers 7, 8 and 9, so a draw that goes through is visible as 1, 2
        // and 3. All are put in section 2, the one the tests remove, so a removal also has entry
        // rows to change.
        for (int i = 1; i <= 3; ++i)
            AddEntry([&](clsEntry& e) {
                e.DrawNumber = 6 + i;
                e.SectionId = 2;
            });
        for (int id = 1; id <= 2; ++id) {
            Insert(QStringLiteral("EventSections"), {{"ShowId", event.ShowId}, {"EventId", event.EventId}, {"SectionId", id},
                                                     {"SectionName", QStringLiteral("Group%1").arg(id)}, {"SectionCount", 0},
                                                     {"SectionOrder", id}});
            Insert(QStringLiteral("EventPerfs"), {{"ShowId", event.ShowId}, {"PerfEventId", event.EventId}, {"PerfId", id},
                                                  {"PerfName", QStringLiteral("Perf%1").arg(id)}, {"PerfCount", 0}, {"PerfOrder", id}});
        }
        event.GetSections();
        // The perf rows above are stored under the event's id in the PerfEventId column, so the
        // object gets that id before it loads its perfs.
        event.PerfEventId = event.EventId;
        event.GetPerfs();
    }

    void TearDown() override
    {
        // The lock is given up before the base fixture cleans up, so that its work does not run
        // against a database still held by the other connection.
        otherWorkstation.Release();
        HeldListTest::TearDown();
    }

    // A second connection (another workstation) takes the write lock and keeps it; ours waits only briefly.
    void HoldWriteLock()
    {
        otherWorkstation.Hold(DbFile());
        ExpectSqlFailures();
    }

    // Every row an action of the table could write, as text.
    QStringList Rows()
    {
        // Each query is ordered by id, so two lists differ only when a row's content differs, not
        // when the database returns rows in another order.
        QStringList out;
        for (const char* sql : {"select EventDrawId, DrawNumber, SectionId, SectionDraw, PerfId from EventDraw order by EventDrawId",
                                "select SectionId, SectionName, SectionCount, SectionOrder from EventSections order by SectionId",
                                "select PerfId, PerfName, PerfCount from EventPerfs order by PerfId",
                                "select EventId, EventLocked from ShowEvents order by EventId",
                                "select MemberId, HorseId, HorseName from Horses order by HorseId"}) {
            Recordset rs = Sql(QString::fromLatin1(sql));
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList row;
                for (int i = 0; i < rs.FieldCount(); ++i) row << Values::Text(rs.Value(i));
                out << row.join(QLatin1Char(' '));
            }
        }
        return out;
    }

    // What the loaded objects hold that the actions change.
    QStringList Memory()
    {
        QStringList out;
        // EntryCnt, SectionCount and PerfCount hold the last index, not the number of objects,
        // hence the <= in these loops. With two perfs loaded PerfCount is 1.
        for (int i = 0; i <= event.EntryCnt; ++i) out << QStringLiteral("draw %1").arg(event.Entry(i)->DrawNumber);
        for (int i = 0; i <= event.SectionCount; ++i)
            out << QStringLiteral("rotation %1 %2 %3").arg(event.Section(i)->SectionId).arg(event.Section(i)->SectionName).arg(event.Section(i)->SectionCount);
        // The address of each perf is part of the text, so a list that was thrown away and loaded
        // again shows as a change even when its values are the same.
        for (int i = 0; i <= event.PerfCount; ++i)
            out << QStringLiteral("perf %1 %2 %3 %4").arg(event.Perf(i)->PerfId).arg(reinterpret_cast<quintptr>(event.Perf(i).get()))
                       .arg(event.Perf(i)->PerfName).arg(event.Perf(i)->PerfCount);
        // The horse line has to stay last: the AddHorse case replaces the last element to get its
        // expected list.
        out << QStringLiteral("locked %1").arg(event.EventLocked) << QStringLiteral("horse %1").arg(horseId);
        return out;
    }

    int member = 0;
    int horseId = 5; // what a caller held before asking for a new horse
    WriteLockHolder otherWorkstation;
};

// The action is kept as a function so that building the table runs nothing. It runs in the loop,
// after the lock has been taken.
struct WriteCase {
    const char* name;
    std::function<ActionResult()> act;
};

} // namespace

TEST_F(WriteLockTest, EachWriteReportsNotWrittenAndChangesNothing)
{
    const std::vector<WriteCase> cases = {
        {"AddHorse", [this] { return Module1::AddHorse(QStringLiteral("Pepper"), member, horseId); }},
        {"SectionCreateA", [this] { return event.SectionCreateA(QStringLiteral("Imported"), 7); }},
        {"SectionUpdate", [this] { return event.SectionUpdate(2, QStringLiteral("Renamed"), 9); }},
        {"SectionRemove", [this] { return event.SectionRemove(2); }},
        {"PerfUpdate", [this] { return event.PerfUpdate(1, QStringLiteral("Renamed"), 9); }},
        {"PerfRemove", [this] { return event.PerfRemove(1); }},
        {"UpdateEvent", [this] {
             event.EventLocked = true; // the caller's new value; only the row tells whether it was kept
             const ActionResult r = event.UpdateEvent();
             // Memory() records EventLocked, so the test's own change is taken back before the
             // comparison.
             event.EventLocked = false;
             return r;
         }},
        {"AssignDraw", [this] { return event.AssignDraw(); }},
        {"UnAssignDraw", [this] { return event.UnAssignDraw(); }},
    };
    // Both snapshots are taken once, before the lock, so each case is measured against the
    // starting state and not against what an earlier case left.
    const QStringList rows = Rows();
    const QStringList memory = Memory();
    HoldWriteLock();
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ActionResult result = c.act();
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Message, Said::Busy);
        EXPECT_EQ(Rows(), rows);
        QStringList expected = memory;
        expected.last() = QStringLiteral("horse 0"); // AddHorse hands back no id
        // The name is compared as a std::string, since comparing two const char* would compare
        // addresses.
        EXPECT_EQ(Memory(), c.name == std::string("AddHorse") ? expected : memory);
        // AddHorse set the id to 0. The cases after it expect the "horse 5" line of the first
        // snapshot again.
        horseId = 5;
    }
}

TEST_F(WriteLockTest, TheSameWritesGoThroughOnceTheLockIsFree)
{
    // The steps build on one another and the row list at the end is their sum. AddHorse replaces
    // the 5 held in horseId with the new id 1.
    EXPECT_TRUE(Module1::AddHorse(QStringLiteral("Pepper"), member, horseId));
    EXPECT_EQ(horseId, 1);
    EXPECT_TRUE(event.SectionCreateA(QStringLiteral("Imported"), 7));
    EXPECT_TRUE(event.SectionUpdate(2, QStringLiteral("Renamed"), 9));
    EXPECT_EQ(event.Section(1)->SectionName, QStringLiteral("Renamed"));
    EXPECT_FALSE(event.SectionUpdate(9, QStringLiteral("Nobody"), 1)); // not loaded: nothing to write
    EXPECT_TRUE(event.AssignDraw());
    EXPECT_EQ(event.Entry(2)->DrawNumber, 3);
    EXPECT_EQ(Values::ToInt(RowValue(*event.Entry(2), QStringLiteral("DrawNumber"))), 3);
    event.EventLocked = true;
    EXPECT_TRUE(event.UpdateEvent());
    EXPECT_TRUE(event.SectionRemove(2));
    EXPECT_TRUE(event.PerfUpdate(1, QStringLiteral("Renamed"), 9));
    EXPECT_EQ(event.Perf(0)->PerfName, QStringLiteral("Renamed"));
    EXPECT_TRUE(event.PerfRemove(1));
    EXPECT_EQ(event.PerfCount, 0);
    // Removing section 2 leaves its entries in place with section 0, so the first entry reads "1 1
    // 0 0 0": id 1, draw 1, then no section, section draw or perf. The imported section keeps id 7
    // and takes order 3, after the two that existed.
    EXPECT_EQ(Rows(), (QStringList{"1 1 0 0 0", "2 2 0 0 0", "3 3 0 0 0", "1 Group1 0 1", "7 Imported 0 3", "2 Perf2 0",
                                   QStringLiteral("%1 1").arg(event.EventId), QStringLiteral("%1 1 Pepper").arg(member)}));
}

TEST_F(WriteLockTest, AssignDrawWritesEveryRowOrNone)
{
    // The database refuses the last entry's row: no draw number is saved and none changes in memory.
    RefuseWrites(QStringLiteral("EventDraw"), QStringLiteral("update"), QStringLiteral("old.EventDrawId = 3"));
    ExpectSqlFailures();
    const QStringList rows = Rows();
    // Entries 1 and 2 would be accepted and only the third is refused, so unchanged rows mean that
    // the accepted updates were undone too.
    const ActionResult result = event.AssignDraw();
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Message.startsWith(Said::NotWritten)) << result.Message.toStdString();
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(event.Entry(0)->DrawNumber, 7);
}
