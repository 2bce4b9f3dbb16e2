/*
 * Checks what clsEntry writes to the database and leaves in memory when entries are created,
 * numbered, renumbered and updated. SetUp gives each test the same small show. A test then usually
 * builds an entry with NewEntry, calls CreateEntry, and compares the object with the stored row
 * read through Column or Count. Numbers carry on from one add to the next, so the expected ids and
 * orders depend on the starting rows and on the order of calls within the test. The final
 * parameterized test uses no fixed numbers: it runs the same entries one by one, rolls that back,
 * and requires CreateInOrder to leave identical rows.
 */
#include "ModelDb.h"
#include "core/Module1.h"
#include "model/EntryIds.h"
#include "model/clsEntry.h"
#include "platform/Clock.h"
#include "platform/WriteTransaction.h"
#include "platform/Values.h"

#include <limits>

namespace {

// Barrels (one contestant) holds the drawn entries 1 to 12 and a carry-over copy parked at 9999
// (id 13); Team Roping (two contestants) holds entry 20.
class CreateEntryDb : public ModelDbTest {
protected:
    // The expected numbers in the tests follow from these rows. The largest id in the show is 20,
    // so the first add gets 21. Barrels ends at display order 13 and drawn number 12, so its next
    // ones are 14 and 13. Rotation 1 has running numbers up to 4, so its next is 5. Changing a row
    // here shifts those expectations.
    void SetUp() override
    {
        ModelDbTest::SetUp();
        show = AddShow();
        barrels = AddEvent(show, QStringLiteral("Barrels"), QStringLiteral("TIME"), 1);
        roping = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("ROPING"), 2);
        rider = AddMember(QStringLiteral("Ann"), QStringLiteral("Able"));
        for (int id = 1; id <= 13; ++id)
            AddEntryRow(show, barrels, id, {{"DrawNumber", id == 13 ? 9999 : id}, {"DisplayOrder", id}, {"SectionId", 1},
                                            {"SectionDraw", id <= 4 ? id : 0}});
        // The gap between 13 and 20 tells the two ways of counting apart: a Barrels add that
        // looked only at its own event would get id 14 instead of 21.
        AddEntryRow(show, roping, 20, {{"DisplayOrder", 1}});
        // CreateEntry stamps these two on the new row; TimesAndScoresKeptOnlyWhenAsked reads them
        // back from Workstation and UserId.
        Module1::WorkstationName = QStringLiteral("Office-2");
        Module1::CurrentUserName = QStringLiteral("sally");
    }

    // Fills one contestant slot whatever the event, so a Team Roping entry has its second slot
    // open. The draw number 77 matches no expected result, and the late flag starts as true, so a
    // case expecting false shows that CreateEntry really replaced it.
    std::shared_ptr<clsEntry> NewEntry(int eventId)
    {
        auto e = std::make_shared<clsEntry>();
        e->ShowId = show;
        e->EventId = eventId;
        e->EntryName = QStringLiteral("O'Neil");
        e->DrawNumber = 77;   // always decided here
        e->LateEntry = true;
        e->AddContestant(0);
        auto c = e->Contestants(0);
        c->StoreMemberId(rider);
        c->EventFee = 25;
        return e;
    }

    // The column name is joined into the statement because a name cannot be bound as a parameter;
    // pass fixed names here, and leave values to the two placeholders.
    QVariant Column(int entryId, const QString& column)
    {
        return Scalar(QStringLiteral("select ") + column + QStringLiteral(" from EventDraw where RaceId = ? and EventDrawId = ?"),
                      {show, entryId});
    }
    // Returns the first value of the result as an int, so it serves for a single stored number
    // such as LastEntryId as well as for counts.
    int Count(const QString& sql, const QVariantList& params) { return Values::ToInt(Scalar(sql, params)); }

    qint64 show = 0;
    int barrels = 0, roping = 0, rider = 0;
};

// One row of the table below. entryDraw and overrideLate go to CreateEntry as its second and third
// arguments, while locked and go change the Barrels event before the add. An empty entryNumber
// means the caller gave none, and storedNumber is what the EntryNumber column must then hold.
struct LateCase {
    const char* name;
    bool locked, go, entryDraw, overrideLate;
    const char* entryNumber;
    int draw;
    bool late;
    const char* storedNumber;
};

// The fixture is built anew for each case, which is why the test can expect id 21 and display
// order 14 every time.
class CreateEntryLate : public CreateEntryDb, public ::testing::WithParamInterface<LateCase> {};

// A locked event gives the next number after the largest drawn one, 12 + 1 = 13, and marks the
// entry late. overrideLate, or an event linked through EventGoId, keeps the 13 but drops the late
// mark. entryDraw leaves the number at 0 even though the event is locked. The entry number copies
// the draw number unless the caller gave one: "12" stays "12" beside draw number 13.
TEST_P(CreateEntryLate, DrawNumberAndLateFlag)
{
    const LateCase& c = GetParam();
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventLocked"), c.locked ? 1 : 0, show, barrels);
    if (c.go) SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventGoId"), roping, show, barrels);
    auto e = NewEntry(barrels);
    e->EntryNumber = QString::fromLatin1(c.entryNumber);
    ASSERT_TRUE(e->CreateEntry(false, c.entryDraw, c.overrideLate));
    EXPECT_EQ(e->EventDrawId, 21);  // over the whole show
    EXPECT_EQ(e->DisplayOrder, 14); // within the event
    EXPECT_EQ(e->DrawNumber, c.draw);
    EXPECT_EQ(e->LateEntry, c.late);
    EXPECT_TRUE(e->AssignedToDraw);
    // The same values are checked again in the row, since the object and the database could
    // disagree.
    EXPECT_EQ(Values::ToInt(Column(21, QStringLiteral("DrawNumber"))), c.draw);
    EXPECT_EQ(Values::ToBool(Column(21, QStringLiteral("LateEntry"))), c.late);
    EXPECT_EQ(Values::ToBool(Column(21, QStringLiteral("AssignedToDraw"))), true);
    EXPECT_EQ(Values::Text(Column(21, QStringLiteral("EntryNumber"))), QString::fromLatin1(c.storedNumber));
}

// The carry-over at 9999 never raises the late number.
INSTANTIATE_TEST_SUITE_P(Cases, CreateEntryLate,
                         ::testing::Values(LateCase{"unlocked", false, false, false, false, "", 0, false, "0"},
                                           LateCase{"locked", true, false, false, false, "", 13, true, "13"},
                                           LateCase{"drawnOnEntry", true, false, true, false, "", 0, false, "0"},
                                           LateCase{"lateOverride", true, false, false, true, "", 13, false, "13"},
                                           LateCase{"lockedGo", true, true, false, false, "", 13, false, "13"},
                                           LateCase{"teamNumberKept", true, false, false, false, "12", 13, true, "12"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two adds in different events share one id sequence, 21 then 22, while each event continues its
// own display order: Team Roping goes from 1 to 2 and Barrels from 13 to 14.
TEST_F(CreateEntryDb, IdsAreShowWideAndOrdersEventWide)
{
    auto team = NewEntry(roping);
    ASSERT_TRUE(team->CreateEntry(false, false, false));
    EXPECT_EQ(team->EventDrawId, 21);
    EXPECT_EQ(team->DisplayOrder, 2);
    auto next = NewEntry(barrels);
    ASSERT_TRUE(next->CreateEntry(false, false, false));
    EXPECT_EQ(next->EventDrawId, 22);
    EXPECT_EQ(next->DisplayOrder, 14);

    // A show without entries starts both counts at 1, whatever ids the other show has used.
    const qint64 second = AddShow(QStringLiteral("Fall Show"));
    const int event = AddEvent(second);
    clsEntry first;
    first.ShowId = second;
    first.EventId = event;
    ASSERT_TRUE(first.CreateEntry(false, false, false));
    EXPECT_EQ(first.EventDrawId, 1);
    EXPECT_EQ(first.DisplayOrder, 1);

    clsEntry noEvent; // no keys: nothing written
    noEvent.ShowId = show;
    EXPECT_FALSE(noEvent.CreateEntry(false, false, false));
    // 14 rows from SetUp plus the two adds above. The second show's entry is outside the filter,
    // and the add without an event must not have left a row.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EventDraw where RaceId = ?"), {show}), 16);
}

// A removed entry's id is not issued again, so a stale screen on another workstation cannot act
// on the entry that would take it. A file from before the show kept its mark starts from its
// largest entry id (20 here).
TEST_F(CreateEntryDb, ARemovedEntrysIdIsNotIssuedAgain)
{
    // The passes build on each other and must run in this order. The first adds 21, removes it and
    // expects 22; the second clears away that 22 so that 20 is the largest id again.
    for (const bool olderFile : {false, true}) {
        SCOPED_TRACE(olderFile ? "a file from before the mark" : "a show of this program");
        if (olderFile) {
            // Without this delete, the entry 22 from the first pass would be the largest id when
            // the mark is rebuilt, and the expected 20 would be wrong.
            Sql(QStringLiteral("delete from EventDraw where RaceId = ? and EventDrawId > 20"), {show});
            Sql(QStringLiteral("alter table Shows drop column LastEntryId"));
            ASSERT_TRUE(Module1::OpenDatabase()); // the check adds the column back
        } else {
            auto added = NewEntry(roping);
            ASSERT_TRUE(added->CreateEntry(false, false, false));
            ASSERT_EQ(added->EventDrawId, 21);
        }
        const int highest = olderFile ? 20 : 21;
        // Both removed ids, 21 and 20, belong to Team Roping. With the row gone, the largest id
        // still stored is lower, so an id taken from the remaining rows would repeat an old one;
        // the mark in Shows has to supply the next.
        ASSERT_TRUE(clsEntry::DeleteRows(show, roping, highest));
        auto next = NewEntry(barrels);
        ASSERT_TRUE(next->CreateEntry(false, false, false));
        EXPECT_EQ(next->EventDrawId, highest + 1);
        EXPECT_EQ(Count(QStringLiteral("select LastEntryId from Shows where RaceId = ?"), {show}), highest + 1);
    }

    // A writer of several entries takes their ids at once; the next entry comes after all of them.
    {
        WriteTransaction tx(Module1::Db());
        // The result holds the first id of the block, so asking for 3 reserves 22, 23 and 24. No
        // entry rows are written for them, yet the next add gets 25, which shows that the mark
        // alone decides. The raise is made inside this transaction and needs the commit to last.
        const auto ids = EntryIds::Next(tx, show, barrels, false, 3);
        ASSERT_TRUE(ids);
        EXPECT_EQ(ids->EventDrawId, 22);
        ASSERT_TRUE(tx.Commit());
    }
    auto after = NewEntry(barrels);
    ASSERT_TRUE(after->CreateEntry(false, false, false));
    EXPECT_EQ(after->EventDrawId, 25);
}

// Ids are 32-bit: the last one is issued, none beyond it, and a refused raise leaves the mark.
TEST_F(CreateEntryDb, TheLastIdIsIssuedAndNoneBeyondIt)
{
    constexpr int last = std::numeric_limits<int>::max();
    // Leaves exactly one id to issue. A request for two would have to pass the largest int, so it
    // must be refused whole rather than answered with the single id left.
    Sql(QStringLiteral("update Shows set LastEntryId = ? where RaceId = ?"), {last - 1, show});
    {
        WriteTransaction tx(Module1::Db());
        EXPECT_FALSE(EntryIds::Next(tx, show, barrels, false, 2)); // one id left, two asked for
    }
    auto lastOne = NewEntry(barrels);
    ASSERT_TRUE(lastOne->CreateEntry(false, false, false));
    EXPECT_EQ(lastOne->EventDrawId, last);
    auto beyond = NewEntry(roping);
    EXPECT_FALSE(beyond->CreateEntry(false, false, false));
    EXPECT_EQ(Count(QStringLiteral("select LastEntryId from Shows where RaceId = ?"), {show}), last);
    // 14 rows from SetUp plus the entry that took the last id; the refused add leaves none.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EventDraw where RaceId = ?"), {show}), 15);
}

// The first argument of CreateEntry decides whether times and scores survive. Without it they are
// reset to zero or empty, in the case of Status in the object too. Earnings, Futurity and Handicap
// are stored as zero or false either way, so a new entry never starts with the winnings of the
// object it was filled from.
TEST_F(CreateEntryDb, TimesAndScoresKeptOnlyWhenAsked)
{
    for (bool keep : {false, true}) {
        auto e = NewEntry(barrels);
        e->FinalTime = 15.2;
        e->TimerTime = 15.2;
        e->TimeStatus = QStringLiteral("OK");
        e->Status = QStringLiteral("X");
        e->NoPenned = 3;
        e->RunStatus = 5;
        e->Earnings = QStringLiteral("120");
        e->Futurity = true;
        e->HandiCap = 2;
        ASSERT_TRUE(e->CreateEntry(keep, false, false));
        const int id = e->EventDrawId;
        EXPECT_DOUBLE_EQ(Values::Val(Column(id, QStringLiteral("FinalTime"))), keep ? 15.2 : 0.0);
        EXPECT_EQ(Values::Text(Column(id, QStringLiteral("TimeStatus"))), keep ? QStringLiteral("OK") : QString());
        EXPECT_EQ(Values::ToInt(Column(id, QStringLiteral("NoPenned"))), keep ? 3 : 0);
        EXPECT_EQ(Values::ToInt(Column(id, QStringLiteral("RunStatus"))), keep ? 5 : 0);
        EXPECT_EQ(e->Status, keep ? QStringLiteral("X") : QString());
        EXPECT_EQ(Values::Text(Column(id, QStringLiteral("Status"))), QString()); // never stored here
        EXPECT_EQ(Values::Text(Column(id, QStringLiteral("Earnings"))), QStringLiteral("0"));
        EXPECT_FALSE(Values::ToBool(Column(id, QStringLiteral("Futurity"))));
        EXPECT_DOUBLE_EQ(Values::Val(Column(id, QStringLiteral("Handicap"))), 0.0);
        EXPECT_EQ(Values::Text(Column(id, QStringLiteral("EntryName"))), QStringLiteral("O'Neil"));
        EXPECT_EQ(Values::Text(Column(id, QStringLiteral("Workstation"))), QStringLiteral("Office-2"));
        EXPECT_EQ(Values::Text(Column(id, QStringLiteral("UserId"))), QStringLiteral("sally"));
        EXPECT_TRUE(Values::FromIso(Values::Text(Column(id, QStringLiteral("DateEntered")))).isValid());
    }
}

TEST_F(CreateEntryDb, RotationDrawNumberInALockedRotation)
{
    Insert(QStringLiteral("EventSections"), {{"ShowId", show}, {"EventId", barrels}, {"SectionId", 1}, {"DrawLocked", 1}});
    Insert(QStringLiteral("EventSections"), {{"ShowId", show}, {"EventId", barrels}, {"SectionId", 2}, {"DrawLocked", 0}});
    // Rotation 1 is locked and has running numbers 1 to 4, so the new entry gets 5. Rotation 2 is
    // not locked and rotation 3 has no EventSections row, and both give 0. The 40 set on the
    // object below must be replaced in all three cases.
    const struct { int section; int draw; } cases[] = {{1, 5}, {2, 0}, {3, 0}};
    for (const auto& c : cases) {
        auto e = NewEntry(barrels);
        e->SectionId = c.section;
        e->SectionDraw = 40;
        ASSERT_TRUE(e->CreateEntry(false, false, false));
        EXPECT_EQ(e->SectionDraw, c.draw) << "rotation " << c.section;
        EXPECT_EQ(Values::ToInt(Column(e->EventDrawId, QStringLiteral("SectionDraw"))), c.draw);
    }
}

// An entry without a go link is linked to itself: GoEventDrawId takes the new id, and the row gets
// its own show and event. When the caller supplies a link, as with 7, 3 and 8 below, it is stored
// unchanged.
TEST_F(CreateEntryDb, GoLinkAndGoColumns)
{
    auto own = NewEntry(barrels);
    ASSERT_TRUE(own->CreateEntry(false, false, false));
    EXPECT_EQ(own->GoEventDrawId, own->EventDrawId);
    EXPECT_EQ(Values::ToLong(Column(own->EventDrawId, QStringLiteral("GoRaceId"))), show);
    EXPECT_EQ(Values::ToInt(Column(own->EventDrawId, QStringLiteral("GoEventId"))), barrels);
    EXPECT_EQ(own->GoShowId, 0); // the row has them, the object not

    auto later = NewEntry(barrels);
    later->GoEventDrawId = 7;
    later->GoShowId = 3;
    later->GoEventId = 8;
    ASSERT_TRUE(later->CreateEntry(false, false, false));
    EXPECT_EQ(Values::ToInt(Column(later->EventDrawId, QStringLiteral("GoEventDrawId"))), 7);
    EXPECT_EQ(Values::ToInt(Column(later->EventDrawId, QStringLiteral("GoRaceId"))), 3);
    EXPECT_EQ(Values::ToInt(Column(later->EventDrawId, QStringLiteral("GoEventId"))), 8);
}

TEST_F(CreateEntryDb, ContestantRowsWithOpenSlotsAndNoStaleOnes)
{
    // The ids 999 and 998 belong to no member made here, so a leftover row is easy to tell from a
    // new one. These rows sit under id 21, which the next add will take, and must be gone before
    // the new slots are written.
    AddContestantRow(show, roping, 21, 1, 999); // left behind by an earlier entry 21
    AddContestantRow(show, roping, 21, 2, 998);
    auto e = NewEntry(roping);
    e->Contestants(0)->Paid = true;
    ASSERT_TRUE(e->CreateEntry(false, false, false));
    ASSERT_EQ(e->EventDrawId, 21);
    // ContCnt is the index of the last slot, not the number of slots: two slots give 1. The stored
    // EntryOrder counts from 1, so slot 0 is the row with EntryOrder 1.
    EXPECT_EQ(e->ContCnt, 1);
    Recordset rows = Sql(QStringLiteral("select EntryOrder, MemberId from EventDrawContestants where RaceId = ? and EventId = ? "
                                        "and EventDrawId = ? order by EntryOrder"),
                         {show, roping, 21});
    ASSERT_EQ(rows.RecordCount(), 2);
    EXPECT_EQ(Values::ToInt(rows.Value(0)), 1);
    EXPECT_EQ(Values::ToInt(rows.Value(1)), rider);
    rows.MoveNext();
    EXPECT_EQ(Values::ToInt(rows.Value(0)), 2);
    EXPECT_EQ(Values::ToInt(rows.Value(1)), 0);
    // The slot marked as paid also produces one payment row, written as part of the same add.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from showpayments where eventdrawid = ? and memberid = ?"), {21, rider}), 1);

    clsEntry bare; // no contestant list: every slot written open
    bare.ShowId = show;
    bare.EventId = roping;
    ASSERT_TRUE(bare.CreateEntry(false, false, false));
    EXPECT_EQ(bare.ContCnt, 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EventDrawContestants where EventDrawId = ? and MemberId = 0"),
                    {bare.EventDrawId}),
              2);
}

// The refusal strikes late on purpose. Team Roping needs a second contestant row, so the add fails
// after it has begun, and the entry row, the contestant rows and the payment must all be absent
// afterwards. 21 is the id the add would have taken.
TEST_F(CreateEntryDb, AllOrNothing)
{
    // A database that refuses the second contestant's row.
    RefuseWrites(QStringLiteral("EventDrawContestants"), QStringLiteral("insert"), QStringLiteral("new.EntryOrder = 2"));
    ExpectSqlFailures();
    auto e = NewEntry(roping);
    e->Contestants(0)->Paid = true;
    EXPECT_FALSE(e->CreateEntry(false, false, false));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EventDraw where RaceId = ? and EventDrawId = 21"), {show}), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EventDrawContestants where EventDrawId = 21"), {}), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from showpayments where eventdrawid = 21"), {}), 0);
}

TEST_F(CreateEntryDb, UpdateEntryWritesExactlyItsColumns)
{
    // Gives the columns that UpdateEntry must leave alone recognisable values, so that a column
    // overwritten by mistake shows up in the comparison below.
    Sql(QStringLiteral("update EventDraw set RunStatus = 5, Workstation = 'W', UserId = 'U', StockNumber = 'S7', StockType = 2, "
                       "SectionDraw = 3, PerfId = 4, PerfDraw = 5, PerfEventId = 6, PickDraw = 7, AllFinalTime = 8.5, "
                       "AllNoPenned = 9, AllHandicap = 1.5, OnNum = 11, DateEntered = '2026-01-02 03:04:05', "
                       "GoRaceId = 41, GoEventId = 42 "
                       "where RaceId = ? and EventDrawId = 5"),
        {show});
    clsEntry e;
    e.ShowId = show;
    e.EventId = barrels;
    e.EventDrawId = 5;
    // Loading first matters: fields the test does not set then hold the stored values instead of
    // the defaults of a fresh object when UpdateEntry writes.
    e.GetEntry();
    e.DrawNumber = 40;
    e.FinalTime = 12.25;
    e.TimeStatus = QStringLiteral("N/T");
    e.Status = QStringLiteral("S");
    e.Earnings = QStringLiteral("150.5 paid"); // stored as the number it reads as
    e.carryover = 3;
    e.EntryName = QStringLiteral("Rae's team");
    e.EntryNumber = QStringLiteral("88");
    e.GoShowId = 0; // as every loader leaves them: the stored go link stays
    e.GoEventId = 0;
    e.Rank1 = 2;
    e.Rank2 = 1;
    e.DateEntered = QStringLiteral("not a date"); // leaves the stored date
    e.RunStatus = 0;   // none of these is the update's
    e.SectionDraw = 0;
    e.PerfId = 0;
    e.OnNum = 0;
    e.UpdateEntry();

    Recordset row = Sql(QStringLiteral("select DrawNumber, FinalTime, TimeStatus, Status, Earnings, CarryOver, EntryName, "
                                       "EntryNumber, GoRaceId, GoEventId, Rank1, Rank2, DateEntered, RunStatus, Workstation, UserId, "
                                       "StockNumber, StockType, SectionId, SectionDraw, PerfId, PerfDraw, PerfEventId, "
                                       "PickDraw, AllFinalTime, AllNoPenned, AllHandicap, OnNum from EventDraw "
                                       "where RaceId = ? and EventDrawId = 5"),
                        {show});
    // In the order of the select list above; a column added to one must be added at the same place
    // in the other. The first twelve values, apart from the go link 41 and 42, come from the
    // object, and the rest are the stored ones.
    const QStringList expected = {"40", "12.25", "N/T", "S", "150.5", "3", "Rae's team", "88", "41", "42", "2", "1",
                                  "2026-01-02 03:04:05", "5", "W", "U", "S7", "2", "1", "3", "4", "5", "6", "7",
                                  "8.5", "9", "1.5", "11"};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Values::Text(row.Value(i)), expected[i]) << row.FieldName(i).toStdString();

    // The opposite of the first update: a readable date and a go link that is not zero do replace
    // what is stored.
    e.DateEntered = QStringLiteral("2026-02-03 10:00:00");
    e.GoShowId = show;
    e.GoEventId = barrels;
    e.UpdateEntry();
    EXPECT_EQ(Values::Text(Column(5, QStringLiteral("DateEntered"))), QStringLiteral("2026-02-03 10:00:00"));
    EXPECT_EQ(Column(5, QStringLiteral("GoRaceId")).toLongLong(), show);
    EXPECT_EQ(Column(5, QStringLiteral("GoEventId")).toInt(), barrels);
}

// Each of the three calls writes its own group of columns, so together they must fill all seven.
// Only the keys and these fields are set, without loading the entry first.
TEST_F(CreateEntryDb, RankRotationAndPerfUpdates)
{
    clsEntry e;
    e.ShowId = show;
    e.EventId = barrels;
    e.EventDrawId = 6;
    e.Rank1 = 4;
    e.Rank2 = 2;
    e.SectionId = 3;
    e.SectionDraw = 9;
    e.PerfId = 2;
    e.PerfDraw = 7;
    e.PerfEventId = barrels;
    e.UpdateRank();
    e.UpdateSectionId();
    e.UpdatePerfId();
    Recordset row = Sql(QStringLiteral("select Rank1, Rank2, SectionId, SectionDraw, PerfId, PerfDraw, PerfEventId from EventDraw "
                                       "where RaceId = ? and EventDrawId = 6"),
                        {show});
    const int expected[] = {4, 2, 3, 9, 2, 7, barrels};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Values::ToInt(row.Value(i)), expected[i]) << row.FieldName(i).toStdString();

    e.EventDrawId = 0; // no keys: no row changes
    e.Rank1 = 1;
    e.SectionId = 1;
    e.UpdateRank();
    e.UpdateSectionId();
    e.UpdateEntry();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EventDraw where RaceId = ? and Rank1 = 1"), {show}), 0);
    // 13 Barrels entries began in rotation 1 and entry 6 went to rotation 3, which leaves 12. A
    // larger count would mean that an update without an entry id had reached other rows.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EventDraw where RaceId = ? and SectionId = 1"), {show}), 12); // entry 6 moved above
}



// Entries of several events and rotations made together take what one CreateEntry after another
// gives them: ids, display orders, late draw numbers, rotation running numbers, go links, the
// removal of contestant rows left behind, every column of their rows; a copy names its source.
class CreateInOrderTest : public CreateEntryDb, public ::testing::WithParamInterface<bool> {};

// Runs the same seven entries twice from the same starting rows and compares whole tables. The
// events are interleaved on purpose, so a batch that numbered them event by event would hand out
// the ids in another order.
TEST_P(CreateInOrderTest, SameRowsAsOneAfterAnother)
{
    const bool locked = GetParam();
    // A fixed time keeps the entry dates of the two runs equal; otherwise the row comparison could
    // differ by the seconds between them.
    Clock::Set(QDateTime(QDate(2027, 3, 4), QTime(9, 30)));
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventLocked"), locked ? 1 : 0, show, barrels);
    const int go = AddEvent(show, QStringLiteral("Go 2"), QStringLiteral("TIME"), 1);
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventGoId"), barrels, show, go);
    Sql(QStringLiteral("insert into EventSections (ShowId, EventId, SectionId, SectionName, SectionOrder, DrawLocked) values (?, ?, 1, 'A', 1, 1)"),
        {show, barrels});
    // The seven entries take ids 21 to 27, and the second of them is a Team Roping entry, so it
    // lands on 22, where this row lies.
    AddContestantRow(show, roping, 22, 1, 999); // left behind where the second new entry lands
    // Builds new objects on each call, because CreateEntry writes ids and numbers back into them
    // and the second run must not start from the results of the first.
    const auto make = [&] {
        std::vector<std::shared_ptr<clsEntry>> made;
        for (const auto& [event, section] : std::vector<std::pair<int, int>>{{barrels, 1}, {roping, 0}, {go, 0}, {barrels, 2},
                                                                            {roping, 0}, {barrels, 1}, {go, 0}}) {
            auto e = NewEntry(event);
            e->SectionId = section;
            e->EntryNumber = event == go ? QStringLiteral("G") : QString();
            made.push_back(e);
        }
        made[3]->CarryOverEvent = barrels; // a copy of the first entry
        return made;
    };
    // Reads every column, in the order the rows were written, so a different order of inserts
    // within a table also counts as a difference. Shows is included because it holds the mark for
    // the last issued id.
    const auto rows = [&] {
        QStringList out;
        for (const char* table : {"EventDraw", "EventDrawContestants", "ShowPayments", "Shows"}) {
            Recordset rs = Sql(QStringLiteral("select * from %1 order by rowid").arg(QLatin1String(table)));
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                QStringList row;
                // A server's row numbers come from a sequence, which a rollback does not turn back.
                for (int f = 0; f < rs.FieldCount(); ++f)
                    if (rs.FieldName(f).compare(QLatin1String("rowid"), Qt::CaseInsensitive) != 0) row << rs.FieldName(f) + '=' + rs.Text(f);
                out << QLatin1String(table) + ": " + row.join(QLatin1Char(' '));
            }
        }
        return out;
    };

    QStringList oneByOne;
    {
        // The outer transaction takes back everything the single adds write, including the raised
        // id mark, so the batch starts from the same state and can receive the same ids.
        WriteTransaction undo(Module1::Db());
        auto made = make();
        for (size_t i = 0; i < made.size(); ++i) {
            // The id of the source exists only after the first entry has been created, so the copy
            // can be given it no earlier than just before its own turn.
            if (i == 3) made[3]->carryover = made[0]->EventDrawId;
            ASSERT_TRUE(made[i]->CreateEntry(false, false, false));
        }
        oneByOne = rows();
        undo.Rollback();
    }
    auto made = make();
    std::vector<clsEntry*> all;
    for (const auto& e : made) all.push_back(e.get());
    // The callback receives the index of an entry and does the work of the step in the loop above.
    // The match depends on it running after the first entry has its id and before the fourth one's
    // row is written.
    ASSERT_TRUE(clsEntry::CreateInOrder(all, [&](size_t i) {
        if (i == 3) made[3]->carryover = made[0]->EventDrawId;
    }));
    EXPECT_EQ(rows().join('\n').toStdString(), oneByOne.join('\n').toStdString());
    // Equal tables alone would not show this: both runs could have left the old contestant row in
    // place.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EventDrawContestants where MemberId = 999"), {}), 0);
    Clock::Set({});
}

// With Barrels locked its new entries also need successive late numbers, from 13 upwards;
// unlocked, they stay at 0. Rotation 1 is locked in both cases, so running numbers are given out
// either way.
INSTANTIATE_TEST_SUITE_P(Events, CreateInOrderTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Locked" : "Open"); });

} // namespace
