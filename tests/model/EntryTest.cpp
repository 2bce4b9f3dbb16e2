/*
 * Checks how an entry manages its contestant slots, how its two copy methods treat each field, and
 * how it loads itself from the database. One table, EntryFields, lists the fields with a setter, a
 * getter and whether a copy carries them; FullEntry fills an entry from it, and the Clone tests
 * walk it again to compare. The slot tests rest on ContCnt being the highest slot index, so two
 * contestants give 1. The database tests set the three key fields first, because GetEntry finds
 * its row by them.
 */
#include "ModelDb.h"
#include "model/clsEntry.h"

#include <functional>

namespace {

// Every entry field, with whether Clone copies it. Clone1 copies the same fields but GRow.
struct EntryField {
    const char* name;
    std::function<void(clsEntry&)> set; // a value no new entry has
    std::function<QVariant(const clsEntry&)> get;
    bool cloned;
};

// Builds one row of the table from a field name: #f gives the name for failure messages, and the
// two lambdas write and read that same field. The getter wraps the value in a QVariant so that
// fields of different types can be compared by one loop.
#define FIELD(f, v, c) EntryField{#f, [](clsEntry& e) { e.f = v; }, [](const clsEntry& e) { return QVariant::fromValue(e.f); }, c}

// Built once, on first use. A field missing from this table is not checked by the Clone tests, so
// a new field of clsEntry needs a row here.
const std::vector<EntryField>& EntryFields()
{
    static const std::vector<EntryField> fields = {
        FIELD(HasCarryOvers, true, false), FIELD(OnNum, 3, true), FIELD(AllFinalTime, 41.5, true),
        FIELD(AllHandicap, 1.5, true), FIELD(AllNoPenned, 6, true), FIELD(GRow, 5, true),
        FIELD(EventName, QStringLiteral("Heading"), true), FIELD(PerfEventId, 4, true), FIELD(PerfId, 2, true),
        FIELD(HandiCapVal, 2.5, false), FIELD(Rank1, 1, false), FIELD(Rank2, 2, false), FIELD(SectionId, 3, true),
        FIELD(Workstation, QStringLiteral("PC1"), true), FIELD(StockNumber, QStringLiteral("S9"), true),
        FIELD(StockType, 1, true), FIELD(UserId, QStringLiteral("ann"), true), FIELD(ShowId, 7, true),
        FIELD(EventId, 8, true), FIELD(EventDrawId, 9, true), FIELD(DrawNumber, 10, true), FIELD(SectionDraw, 11, false),
        FIELD(PerfDraw, 12, false), FIELD(AssignedToDraw, true, true), FIELD(TimerTime, 13.25, true),
        FIELD(PenaltyTime, 5.0, true), FIELD(FinalTime, 18.25, true), FIELD(TimeStatus, QStringLiteral("OK"), true),
        FIELD(DateEntered, QStringLiteral("2026-03-14 10:00:00"), true), FIELD(LateEntry, true, true),
        FIELD(Status, QStringLiteral("A"), true), FIELD(Earnings, QStringLiteral("120"), true), FIELD(carryover, 14, true),
        FIELD(Futurity, true, true), FIELD(DisplayOrder, 15, true), FIELD(NoPenned, 2, true), FIELD(GoEventDrawId, 16, true),
        FIELD(EntryName, QStringLiteral("Team O'Neil"), true), FIELD(EntryNumber, QStringLiteral("17"), true),
        FIELD(CarryOverEvent, 18, true), FIELD(HandiCap, 2.5, true), FIELD(GoEventId, 19, true), FIELD(GoShowId, 20, true),
        FIELD(ContCnt, 1, true), FIELD(MemberKey, QStringLiteral("key"), true), FIELD(Rank, 21, true),
        FIELD(RunStatus, 5, true), FIELD(TeamRating, 7.5, false), FIELD(PickDraw, 2, true), FIELD(REarnings, 30.0, false),
        FIELD(PEarnings, 40.0, false),
    };
    return fields;
}
#undef FIELD

std::shared_ptr<clsEntry> FullEntry()
{
    auto e = std::make_shared<clsEntry>();
    for (const EntryField& f : EntryFields()) f.set(*e);
    // AddContestant takes the index of the last slot wanted, so these two calls leave slots 0 and
    // 1 and ContCnt at 1.
    e->AddContestant(0);
    e->AddContestant(1);
    // Many values depend on i, such as member ids 100 and 101, so a copy that mixed up the two
    // slots would not pass.
    for (int i = 0; i < 2; ++i) {
        auto c = e->Contestants(i);
        c->ShowId = 7;
        c->EventId = 8;
        c->EventDrawId = 9;
        c->StoreMemberId(100 + i);
        c->StockId = 200 + i;
        c->Description = i == 0 ? QStringLiteral("Header") : QStringLiteral("Heeler");
        c->MemberRating = 3.5 + i;
        c->MemberDivision = QStringLiteral("Open");
        c->Points = 10 + i;
        c->EventFee = 50 + i;
        c->EntryDate = QStringLiteral("2026-03-14 09:00:00");
        c->Earnings = 70 + i;
        c->EntryOrder = i + 1;
        c->StockTypeId = 1;
        c->EventFeeDesc = QStringLiteral("Fee");
        c->LastName = QStringLiteral("Last%1").arg(i);
        c->FirstName = QStringLiteral("First%1").arg(i);
        c->Bio = QStringLiteral("Bio");
        c->AllPoints = 90 + i;
        c->BackNo = 300 + i;
        // Not carried by an entry copy:
        c->StockName = QStringLiteral("Blue");
        c->RotPoints = 1;
        c->RotEarnings = 2;
        c->PerfPoints = 3;
        c->PerfEarnings = 4;
        c->DisplayOrder = 5;
        c->EventName = QStringLiteral("E");
        c->Paid = true;
        c->TeamId = 6;
    }
    return e;
}

// The first group must match the source; the second must be at its defaults, although FullEntry
// gave each of those fields a value.
void ExpectCopiedContestant(clsContestant& from, clsContestant& to)
{
    EXPECT_EQ(to.MemberId(), from.MemberId());
    EXPECT_EQ(to.ShowId, from.ShowId);
    EXPECT_EQ(to.EventDrawId, from.EventDrawId);
    EXPECT_EQ(to.StockId, from.StockId);
    EXPECT_EQ(to.Description, from.Description);
    EXPECT_EQ(to.MemberRating, from.MemberRating);
    EXPECT_EQ(to.EntryOrder, from.EntryOrder);
    EXPECT_EQ(to.LastName, from.LastName);
    EXPECT_EQ(to.FirstName, from.FirstName);
    EXPECT_EQ(to.BackNo, from.BackNo);
    EXPECT_EQ(to.AllPoints, from.AllPoints);
    EXPECT_EQ(to.EntryDate, from.EntryDate);
    EXPECT_EQ(to.StockName, QString());
    // The source's four values add up to 10, so the sum is 0 only if none of them came along, as
    // none is negative.
    EXPECT_EQ(to.RotPoints + to.RotEarnings + to.PerfPoints + to.PerfEarnings, 0.0);
    EXPECT_FALSE(to.Paid);
    EXPECT_EQ(to.TeamId, 0);
    EXPECT_EQ(to.DisplayOrder, 0);
    EXPECT_EQ(to.EventName, QString());
}

} // namespace

TEST(Entry, AddContestantStartsResizesAndRefusesNegative)
{
    clsEntry entry;
    // ContCnt is 0 both without a list and with a single slot; only HasContestantList tells the
    // two apart.
    EXPECT_FALSE(entry.HasContestantList());
    EXPECT_EQ(entry.ContCnt, 0);

    ASSERT_TRUE(entry.AddContestant(0));
    entry.Contestants(0)->StoreMemberId(12);
    ASSERT_TRUE(entry.AddContestant(2)); // keeps slot 0, adds two empty slots
    EXPECT_EQ(entry.ContCnt, 2);
    EXPECT_EQ(entry.Contestants(0)->MemberId(), 12);
    EXPECT_EQ(entry.Contestants(2)->MemberId(), 0);
    entry.Contestants(2)->StoreMemberId(30);
    EXPECT_EQ(entry.Contestants(2)->MemberId(), 30); // a slot filled on first read stays

    // A refused call returns false and must leave both the count and the filled slots alone.
    EXPECT_FALSE(entry.AddContestant(-1));
    EXPECT_EQ(entry.ContCnt, 2);
    EXPECT_EQ(entry.Contestants(2)->MemberId(), 30);

    ASSERT_TRUE(entry.AddContestant(1)); // shrinking drops slot 2
    // Slot 2 no longer exists, so the read gives a blank contestant instead of the stored 30.
    EXPECT_EQ(entry.Contestants(2)->MemberId(), 0);

    // Index 0 is not treated as shrinking: the list starts anew, so slot 0 loses its member 12 as
    // well.
    ASSERT_TRUE(entry.AddContestant(0)); // a fresh list of one empty slot
    EXPECT_EQ(entry.ContCnt, 0);
    EXPECT_EQ(entry.Contestants(0)->MemberId(), 0);
    EXPECT_EQ(entry.Contestants(1)->MemberId(), 0);
}

TEST(Entry, ContestantsOutsideTheSlotsAreNotKept)
{
    clsEntry fresh;
    // Without a list the call still returns a usable contestant, but a detached one: the 5 is
    // lost, and the next call returns another blank.
    fresh.Contestants(0)->StoreMemberId(5);
    EXPECT_EQ(fresh.Contestants(0)->MemberId(), 0);
    EXPECT_FALSE(fresh.HasContestantList());

    clsEntry entry;
    entry.AddContestant(0);
    entry.AddContestant(1);
    // The indexes just outside the slots on either side, here -1 and 2.
    for (int i : {-1, entry.ContCnt + 1}) {
        entry.Contestants(i)->StoreMemberId(9);
        EXPECT_EQ(entry.Contestants(i)->MemberId(), 0) << i;
    }
    EXPECT_EQ(entry.ContCnt, 1);
}

TEST(Entry, CloneCopiesExactlyItsFields)
{
    auto source = FullEntry();
    auto copy = source->Clone();
    // Gives the default of each field, the value expected in the copy where the table says it is
    // not carried.
    const clsEntry blank;
    // Checks both directions: a carried field that gets lost fails, and so does a field that is
    // copied although the table says no.
    for (const EntryField& f : EntryFields())
        EXPECT_EQ(f.get(*copy), f.cloned ? f.get(*source) : f.get(blank)) << f.name;
    ASSERT_EQ(copy->ContCnt, 1);
    for (int i = 0; i < 2; ++i) ExpectCopiedContestant(*source->Contestants(i), *copy->Contestants(i));
    // Different pointers: changing a contestant of the copy must not reach the source.
    EXPECT_NE(copy->Contestants(0), source->Contestants(0)); // contestants of its own

    clsEntry noSlots;
    // A count without a list behind it is copied as a plain number; Clone must not create slots to
    // match it.
    noSlots.ContCnt = 3;
    auto bare = noSlots.Clone();
    EXPECT_EQ(bare->ContCnt, 3);
    EXPECT_FALSE(bare->HasContestantList());
}

TEST(Entry, Clone1CopiesIntoTheTargetInPlace)
{
    auto source = FullEntry();
    clsEntry target;
    // Values the source does not have, in three fields that Clone1 must leave alone; finding them
    // afterwards shows that the target was not reset first.
    target.GRow = 77;
    target.SectionDraw = 4;
    target.Rank1 = 9;
    target.AddContestant(0);
    target.AddContestant(2);
    target.Contestants(2)->StoreMemberId(55); // above the source's slots: untouched
    source->Clone1(target);

    for (const EntryField& f : EntryFields()) {
        // The table describes Clone, which does copy GRow; Clone1 does not, so the field is left
        // out here and checked on its own below.
        if (QLatin1String(f.name) == QLatin1String("GRow")) continue;
        if (f.cloned) {
            EXPECT_EQ(f.get(target), f.get(*source)) << f.name;
        }
    }
    EXPECT_EQ(target.GRow, 77);
    EXPECT_EQ(target.SectionDraw, 4);
    EXPECT_EQ(target.Rank1, 9);
    // The count comes from the source, yet slot 2 of the target stays readable above it: Clone1
    // overwrites slots and does not cut the list.
    EXPECT_EQ(target.ContCnt, 1);
    EXPECT_EQ(target.Contestants(1)->MemberId(), 101); // contestant 1 of the source, not 0
    EXPECT_EQ(target.Contestants(2)->MemberId(), 55);

    clsEntry shorter; // grows where it is shorter
    // The target has no list yet, so Clone1 has to make room for slots 0 and 1 itself.
    source->Clone1(shorter);
    EXPECT_EQ(shorter.Contestants(1)->MemberId(), 101);
}

using EntryDbTest = ModelDbTest;

TEST_F(EntryDbTest, GetEntryLoadsTheRowAndOneSlotPerContestant)
{
    const qint64 show = AddShow();
    // The event takes two contestants per entry while only one contestant row is added, so slot 1
    // has to be built without a row.
    const int event = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("Roping"), 2);
    const int m = AddMember(QStringLiteral("Amy"), QStringLiteral("Cole"));
    AddEntryRow(show, event, 4, {{"DrawNumber", 3}, {"AssignedToDraw", 1}, {"FinalTime", 7.25}, {"TimeStatus", "OK"},
                                 {"DateEntered", "2026-03-14 10:20:30"}, {"Earnings", "150"}, {"CarryOver", 2},
                                 {"DisplayOrder", 6}, {"GoEventDrawId", 4}, {"EntryName", "Cole's team"},
                                 {"EntryNumber", "12"}, {"Handicap", 2.5}, {"GoRaceId", show}, {"GoEventId", event},
                                 {"RunStatus", 5}, {"Rank1", 2}, {"Rank2", 1}, {"SectionId", 1}, {"AllNoPenned", 2.5},
                                 {"SectionDraw", 8}, {"PerfDraw", 9}});
    AddContestantRow(show, event, 4, 1, m, {{"Description", "Header"}, {"MemberRating", 4.5}, {"Paid", 1}});

    clsEntry entry;
    entry.ShowId = show;
    entry.EventId = event;
    entry.EventDrawId = 4;
    // The row holds 8 and 9 in these columns. The negative values must survive the load, which
    // shows that GetEntry does not read the two fields.
    entry.SectionDraw = -3;
    entry.PerfDraw = -4;
    entry.GetEntry();

    EXPECT_EQ(entry.DrawNumber, 3);
    EXPECT_TRUE(entry.AssignedToDraw);
    EXPECT_DOUBLE_EQ(entry.FinalTime, 7.25);
    EXPECT_EQ(entry.DateEntered, QStringLiteral("2026-03-14 10:20:30"));
    EXPECT_EQ(entry.Earnings, QStringLiteral("150"));
    EXPECT_EQ(entry.carryover, 2);
    EXPECT_EQ(entry.EntryName, QStringLiteral("Cole's team"));
    EXPECT_DOUBLE_EQ(entry.HandiCap, 2.5);
    EXPECT_EQ(entry.GoShowId, show);
    EXPECT_EQ(entry.GoEventId, event);
    EXPECT_EQ(entry.Rank1, 2);
    EXPECT_EQ(entry.Rank2, 1);
    EXPECT_EQ(entry.AllNoPenned, 2); // rounded half to even
    EXPECT_EQ(entry.SectionDraw, -3);
    EXPECT_EQ(entry.PerfDraw, -4);

    ASSERT_EQ(entry.ContCnt, 1);
    auto header = entry.Contestants(0);
    EXPECT_EQ(header->MemberId(), m);
    EXPECT_EQ(header->LastName, QStringLiteral("Cole"));
    EXPECT_DOUBLE_EQ(header->MemberRating, 4.5);
    EXPECT_TRUE(header->Paid);
    auto open = entry.Contestants(1);
    // The open slot has member 0 but still gets its place and its entry: order 2 for index 1, and
    // the entry's own EventDrawId.
    EXPECT_EQ(open->MemberId(), 0);
    EXPECT_EQ(open->EntryOrder, 2);
    EXPECT_EQ(open->EventDrawId, 4);
    // The key begins with the text for a slot without a member and ends with the header's
    // description, so the open slot's part comes ahead of the filled one's.
    EXPECT_TRUE(entry.MemberKey.startsWith(QStringLiteral("000000000000000000None")));
    EXPECT_TRUE(entry.MemberKey.endsWith(QStringLiteral("Header")));
}

TEST_F(EntryDbTest, GetEntryWithoutAnEventKeepsTheSlots)
{
    const qint64 show = AddShow();
    AddEntryRow(show, 5, 1, {{"DisplayOrder", 3}});
    clsEntry entry;
    entry.ShowId = show;
    entry.EventId = 5; // no ShowEvents row: no slots to build
    entry.EventDrawId = 1;
    entry.AddContestant(0);
    entry.Contestants(0)->StoreMemberId(8);
    entry.MemberKey = QStringLiteral("kept");
    // Slots and key are both set beforehand, to show that GetEntry replaces neither when it cannot
    // build slots, though it still reads the entry's own row.
    entry.GetEntry();
    EXPECT_EQ(entry.DisplayOrder, 3);
    EXPECT_EQ(entry.Contestants(0)->MemberId(), 8);
    EXPECT_EQ(entry.MemberKey, QStringLiteral("kept"));

    clsEntry member;
    member.ShowId = show;
    member.EventId = 5;
    member.EventDrawId = 1;
    // GetEntryMember reads the same row but must not start a contestant list on an entry that had
    // none.
    member.GetEntryMember();
    EXPECT_EQ(member.DisplayOrder, 3);
    EXPECT_FALSE(member.HasContestantList());
}
