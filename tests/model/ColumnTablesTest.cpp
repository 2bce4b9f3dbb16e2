// Every column of the entry and event tables travels every road that does not name it as left out:
// so a column added to a table loads, saves, copies and resets with no other edit.
#include "ModelDb.h"
#include "model/EntryColumns.h"
#include "model/EntryList.h"
#include "model/EventColumns.h"
#include "model/Codes.h"
#include "model/clsEvent.h"

namespace {

using ColumnTable::Named;
using ColumnTable::Names;

// A value of its own for every column, by its member's type; text reads as a stored date-time so
// that DateEntered takes it too, and as a number so that Earnings does. Samples of bases ten apart
// differ in every column.
template <class Row> void Fill(const ColumnTable::Table<Row>& table, Row& row, const Names& keep = {}, int base = 10)
{
    // n also advances for kept columns, so a sample depends only on the column's place and the
    // base. With base 10 the third column gets 13, or "2024-03-01 10:03:00" if it is text.
    int n = 0;
    for (const auto& c : table) {
        ++n;
        if (Named(keep, c.name)) continue;
        // Numbers take base + n. Booleans have only two values, so they follow the tens digit of
        // the base: 10 and 30 give true, 20 gives false.
        QVariant v = base + n;
        if (std::holds_alternative<QString Row::*>(c.member))
            v = QStringLiteral("2024-03-01 %1:%2:00").arg(base % 24, 2, 10, QLatin1Char('0')).arg(n, 2, 10, QLatin1Char('0'));
        else if (std::holds_alternative<bool Row::*>(c.member))
            v = base / 10 % 2;
        // The sample goes in through the same reader that the loaders' rows pass through here, so
        // it already has the form a stored value takes in the member.
        ColumnTable::Read(c, row, v);
    }
}

// The table's names but those left out.
template <class Row> Names Others(const ColumnTable::Table<Row>& table, const Names& left)
{
    // Turns a list of left-out columns into its opposite, so that Differ can look at just the
    // left-out ones.
    Names out;
    for (const auto& c : table)
        if (!Named(left, c.name)) out.push_back(c.name);
    return out;
}

// Columns where two rows differ, but those named ("" when none).
template <class Row> QString Differ(const ColumnTable::Table<Row>& table, const Row& a, const Row& b, const Names& left = {})
{
    // Names are collected rather than a yes or no, so a failed comparison with the empty string
    // prints the columns at fault.
    QStringList out;
    for (const auto& c : table)
        if (!Named(left, c.name) && ColumnTable::Value(c, a) != ColumnTable::Value(c, b)) out << QLatin1String(c.name);
    return out.join(' ');
}

// Columns the road left out that it carried all the same.
template <class Row> QString Leaked(const ColumnTable::Table<Row>& table, const Row& copy, const Names& left, const Names& keys = {})
{
    // A default-built row shows what an untouched column looks like. A left-out column that
    // differs from it was carried after all. Names in keys are exempt, because the caller or the
    // road sets those by itself.
    const Row blank;
    QStringList out;
    for (const auto& c : table)
        if (Named(left, c.name) && !Named(keys, c.name) && ColumnTable::Value(c, copy) != ColumnTable::Value(c, blank))
            out << QLatin1String(c.name);
    return out.join(' ');
}

// Each test fills a row with samples, sends it down one road (load, insert, update, copy or reset)
// and compares the result twice. Differ must find nothing outside the road's list of left-out
// columns, and Leaked must find nothing inside it. A new column that a road misses therefore fails
// until it is carried or listed.
class ColumnTables : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        show = AddShow();
        event = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("ROPING"), 1);
    }

    // The stored row of an entry read through the table.
    void ReadRow(int drawId, clsEntry& into)
    {
        // Selects all columns and reads them by name, so the check doesn't depend on the column
        // list of the code under test.
        Recordset rs = Sql(QStringLiteral("select * from EventDraw where RaceId = ? and EventId = ? and EventDrawId = ?"),
                           {show, event, drawId});
        // A fatal failure here leaves only this helper; the calling test goes on with the row as
        // it was passed in.
        ASSERT_FALSE(rs.Eof());
        for (const auto& c : EntryColumns::EventDraw()) ColumnTable::Read(c, into, rs.Value(QLatin1String(c.name)));
    }

    // A stored row holding the sample of every column.
    void StoreSample(clsEntry& sample)
    {
        Fill(EntryColumns::EventDraw(), sample);
        // The keys are set after Fill, which would otherwise overwrite them with sample numbers.
        // EventDrawId keeps its sample, and callers read it from there.
        sample.ShowId = show;
        sample.EventId = event;
        sample.CarryOverEvent = 0; // a copy's flag would need a source
        // Leaving out no names yields the whole table, so the row is written without CreateEntry
        // and the loaders are tested apart from the insert.
        const auto cols = ColumnTable::Except(EntryColumns::EventDraw(), Names{});
        Sql(QStringLiteral("insert into EventDraw (") + ColumnTable::NameList(cols) + QStringLiteral(") values (")
                + ColumnTable::Marks(cols.size()) + ')',
            ColumnTable::BindValues(cols, sample));
        AddContestantRow(show, event, sample.EventDrawId, 1, 0);
    }

    // The stored slot read through the table.
    void ReadSlot(int drawId, int entryOrder, clsContestant& into)
    {
        Recordset rs = Sql(QStringLiteral("select * from EventDrawContestants where RaceId = ? and EventId = ? "
                                          "and EventDrawId = ? and EntryOrder = ?"),
                           {show, event, drawId, entryOrder});
        ASSERT_FALSE(rs.Eof());
        for (const auto& c : EntryColumns::Contestants()) ColumnTable::Read(c, into, rs.Value(QLatin1String(c.name)));
    }

    // A slot of the entry holding the sample of every column, for a member with a row.
    clsContestant SampleSlot(int drawId, int member, int base)
    {
        clsContestant slot;
        Fill(EntryColumns::Contestants(), slot, {}, base);
        // Set after Fill for the same reason as in StoreSample. EntryOrder keeps its sample
        // number, which callers use to find the row.
        slot.ShowId = show;
        slot.EventId = event;
        slot.EventDrawId = drawId;
        slot.StoreMemberId(member);
        return slot;
    }

    qint64 show = 0;
    int event = 0;
};

TEST_F(ColumnTables, LoadersAndGetEntryReadEveryColumnTheyDoNotLeaveOut)
{
    clsEntry sample;
    StoreSample(sample);

    clsEvent ev;
    ev.ShowId = show;
    ev.EventId = event;
    ev.GetEvent();
    ev.LoadEntries(SortDraw);
    // With one entry stored EntryCnt is 0, so it isn't the number of entries; that entry is at
    // index 0.
    ASSERT_EQ(ev.EntryCnt, 0);
    EXPECT_EQ(Differ(EntryColumns::EventDraw(), sample, *ev.Entry(0), EntryColumns::kNotLoadedByEvent), QString());
    // The keys are exempt here, as a loaded entry needs them whether or not its road lists them as
    // left out.
    EXPECT_EQ(Leaked(EntryColumns::EventDraw(), *ev.Entry(0), EntryColumns::kNotLoadedByEvent, EntryColumns::kKeys),
              QString());

    // Only the three keys are set, so whatever else matches the sample must have come from the
    // row.
    clsEntry read;
    read.ShowId = show;
    read.EventId = event;
    read.EventDrawId = sample.EventDrawId;
    read.GetEntry();
    EXPECT_EQ(Differ(EntryColumns::EventDraw(), sample, read, EntryColumns::kNotReadByGetEntry), QString());
    EXPECT_EQ(Leaked(EntryColumns::EventDraw(), read, EntryColumns::kNotReadByGetEntry, EntryColumns::kKeys), QString());
}

TEST_F(ColumnTables, InsertAndUpdateWriteEveryColumnTheyDoNotLeaveOut)
{
    clsEntry entry;
    Fill(EntryColumns::EventDraw(), entry);
    entry.ShowId = show;
    entry.EventId = event;
    entry.GoShowId = 0; // a go of its own
    ASSERT_TRUE(entry.CreateEntry(true, false, false));
    clsEntry stored;
    ReadRow(entry.EventDrawId, stored);
    // Stamped columns get a value of the insert's own, so they can't be compared with the entry.
    // They do hold something, which is why the leak check below uses kNotInserted alone.
    Names left = EntryColumns::kNotInserted;
    left.insert(left.end(), EntryColumns::kInsertStamped.begin(), EntryColumns::kInsertStamped.end());
    EXPECT_EQ(Differ(EntryColumns::EventDraw(), entry, stored, left), QString());
    EXPECT_EQ(Values::Text(ColumnTable::Value(*ColumnTable::Find(EntryColumns::EventDraw(), "GoRaceId"), stored)), QString::number(show))
        << "an entry of its own go links to itself";
    EXPECT_EQ(Leaked(EntryColumns::EventDraw(), stored, EntryColumns::kNotInserted), QString());

    clsEntry changed;
    // The keys are kept out of Fill and set by hand to those of the row just inserted, so the
    // update hits that row.
    Fill(EntryColumns::EventDraw(), changed, EntryColumns::kKeys);
    changed.ShowId = show;
    changed.EventId = event;
    changed.EventDrawId = entry.EventDrawId;
    changed.UpdateEntry();
    clsEntry after;
    ReadRow(entry.EventDrawId, after);
    EXPECT_EQ(Differ(EntryColumns::EventDraw(), changed, after, EntryColumns::kNotUpdated), QString());
    // What the update leaves out is as it was stored.
    EXPECT_EQ(Differ(EntryColumns::EventDraw(), stored, after, Others(EntryColumns::EventDraw(), EntryColumns::kNotUpdated)),
              QString());
}

TEST_F(ColumnTables, ContestantSlotsLoadInsertAndUpdateEveryColumnTheyDoNotLeaveOut)
{
    const auto& table = EntryColumns::Contestants();
    const int member = AddMember(QStringLiteral("Amy"), QStringLiteral("Cole"));
    // The bio lives in the Members row, not in the slot, so reading it back shows that the member
    // was looked up too.
    Sql(QStringLiteral("update Members set Bio = ? where MemberId = ?"), {QStringLiteral("Ropes left"), member});

    // Entry 1 gets samples of base 10, and the update further down uses base 20 on the same row.
    const clsContestant sample = SampleSlot(1, member, 10);
    const auto all = ColumnTable::Except(table, Names{});
    Sql(QStringLiteral("insert into EventDrawContestants (") + ColumnTable::NameList(all) + QStringLiteral(") values (")
            + ColumnTable::Marks(all.size()) + ')',
        ColumnTable::BindValues(all, sample));
    clsContestant read;
    read.ShowId = show;
    read.EventId = event;
    read.EventDrawId = 1;
    read.EntryOrder = sample.EntryOrder;
    read.GetContestant();
    EXPECT_EQ(Differ(table, sample, read, EntryColumns::kSlotNotReadByGet), QString());
    // The names are checked through a table of their own, because the slot's table compares only
    // what the slot row stores.
    clsContestant names;
    names.LastName = QStringLiteral("Cole");
    names.FirstName = QStringLiteral("Amy");
    names.Bio = QStringLiteral("Ropes left");
    EXPECT_EQ(Differ(EntryColumns::MemberNames(), names, read), QString());

    // Goes into entry 2, so the row written directly for entry 1 isn't touched.
    clsContestant created = SampleSlot(2, member, 30);
    created.CreateContestant();
    clsContestant inserted;
    // EntryOrder is read after the insert because CreateContestant numbers the slot itself and
    // replaces the sample.
    ReadSlot(2, created.EntryOrder, inserted);
    EXPECT_EQ(Differ(table, created, inserted, EntryColumns::kSlotNotInserted), QString());
    EXPECT_EQ(Leaked(table, inserted, EntryColumns::kSlotNotInserted), QString());

    // Base 20 against the stored base 10 makes each sampled column differ, booleans included: the
    // first column, if a number, goes from 11 to 21.
    clsContestant changed = SampleSlot(1, member, 20);
    changed.EntryOrder = sample.EntryOrder; // names the row
    changed.UpdateContestant();
    clsContestant after;
    ReadSlot(1, sample.EntryOrder, after);
    // The two checks split the table between them: columns the update writes must hold the new
    // samples, and those it leaves out must still hold the old ones.
    EXPECT_EQ(Differ(table, changed, after, EntryColumns::kSlotNotUpdated), QString());
    EXPECT_EQ(Differ(table, sample, after, Others(table, EntryColumns::kSlotNotUpdated)), QString())
        << "what the update leaves out is as it was stored";
}

TEST_F(ColumnTables, CopiesAndTheResetCarryEveryColumnTheyDoNotLeaveOut)
{
    clsEntry from;
    Fill(EntryColumns::EventDraw(), from);
    // The slot has to exist before Fill can write into it.
    from.AddContestant(0);
    Fill(EntryColumns::Contestants(), *from.Contestants(0));

    const auto clone = from.Clone();
    EXPECT_EQ(Differ(EntryColumns::EventDraw(), from, *clone, EntryColumns::kNotCloned), QString());
    EXPECT_EQ(Leaked(EntryColumns::EventDraw(), *clone, EntryColumns::kNotCloned), QString());
    EXPECT_EQ(Differ(EntryColumns::Contestants(), *from.Contestants(0), *clone->Contestants(0), EntryColumns::kSlotNotCloned),
              QString());
    EXPECT_EQ(Leaked(EntryColumns::Contestants(), *clone->Contestants(0), EntryColumns::kSlotNotCloned), QString());

    // Clone1 writes into an entry the caller owns instead of returning a new one, and follows the
    // same list of left-out columns as Clone.
    clsEntry into;
    from.Clone1(into);
    EXPECT_EQ(Differ(EntryColumns::EventDraw(), from, into, EntryColumns::kNotCloned), QString());

    EntryList::CopyRule rule;
    // The rule names the source's own show and event, so a copy that takes them from the rule
    // still matches the source.
    rule.ShowId = from.ShowId;
    rule.EventId = from.EventId;
    rule.Slots = 1;
    const auto listed = EntryList::Copy(from, rule);
    EXPECT_EQ(Differ(EntryColumns::EventDraw(), from, *listed, EntryColumns::kNotInListCopy), QString());
    EXPECT_EQ(Leaked(EntryColumns::EventDraw(), *listed, EntryColumns::kNotInListCopy, EntryColumns::kKeys), QString());
    EXPECT_EQ(Differ(EntryColumns::Contestants(), *from.Contestants(0), *listed->Contestants(0), EntryColumns::kSlotNotInListCopy),
              QString());

    // The reset of a removed entry.
    clsEntry stored;
    StoreSample(stored);
    clsEntry removed;
    // The object is filled apart from the stored row, so that each column has something to reset;
    // the keys then point it at that row.
    Fill(EntryColumns::EventDraw(), removed);
    removed.ShowId = show;
    removed.EventId = event;
    removed.EventDrawId = stored.EventDrawId;
    ASSERT_TRUE(removed.RemoveEntry());
    // Apart from the columns kept on purpose, the removed entry must equal a freshly built one.
    // This looks at the object in memory, not at the table.
    EXPECT_EQ(Differ(EntryColumns::EventDraw(), clsEntry{}, removed, EntryColumns::kKeptOnRemove), QString());
}

TEST_F(ColumnTables, EventRowsReadInsertAndCopyEveryColumn)
{
    clsEvent sample;
    // The keys are left out of the samples: the show is set next, and EventId is read from the
    // event after CreateEvent.
    Fill(EventColumns::ShowEvents(), sample, EventColumns::kKeys);
    sample.ShowId = show;
    ASSERT_TRUE(sample.CreateEvent());
    clsEvent read;
    read.ShowId = show;
    read.EventId = sample.EventId;
    read.GetEvent();
    EXPECT_EQ(Differ(EventColumns::ShowEvents(), sample, read, EventColumns::kNotInserted), QString());
    EXPECT_EQ(Leaked(EventColumns::ShowEvents(), read, EventColumns::kNotInserted), QString());

    clsEvent abbreviated;
    abbreviated.ShowId = show;
    abbreviated.EventId = sample.EventId;
    abbreviated.GetAbbrevEvent();
    // Collects the columns that are neither abbreviated nor keys. Passing them as left out narrows
    // the comparison to what the short read promises to load.
    const Names notAbbreviated = [] {
        Names n;
        for (const auto& c : EventColumns::ShowEvents())
            if (!Named(EventColumns::kAbbreviated, c.name) && !Named(EventColumns::kKeys, c.name)) n.push_back(c.name);
        return n;
    }();
    EXPECT_EQ(Differ(EventColumns::ShowEvents(), sample, abbreviated, notAbbreviated), QString());

    const auto copy = sample.Clone();
    EXPECT_EQ(Differ(EventColumns::ShowEvents(), sample, *copy, EventColumns::kNotCloned), QString());
}

} // namespace
