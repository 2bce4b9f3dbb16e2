/*
 * Checks how entries trade places and how ranges of them move to another rotation or perf. The
 * first two tests work on values alone: one trades two entries built in memory, the other asks
 * which swaps are refused. The MovesDb tests load an event from a test database, call EntryMoves,
 * then compare the stored rows with the loaded objects, since both must tell the same story.
 * Sections and perfs hold their entries in an order of their own, so some tests rebuild them with
 * LoadSections or LoadPerfs before looking at positions.
 */
#include "RulesFixture.h"
#include "draw/rules/EntryMoves.h"
#include "model/EntryColumns.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

using EntryMoves::Place;

// Builds an entry without a database. Member ids are id * 10 + slot, so entry 1 with two slots has
// members 10 and 11, while names, horses and back numbers are the same in all its slots.
std::shared_ptr<clsEntry> Made(int id, int slotCount)
{
    auto e = std::make_shared<clsEntry>();
    e->EventDrawId = id;
    // AddContestant takes the upper index of the slots, not their number: 2 slots need 1.
    e->AddContestant(slotCount - 1);
    for (int k = 0; k < slotCount; ++k) {
        const auto c = e->Contestants(k);
        c->StoreMemberId(id * 10 + k);
        c->LastName = QStringLiteral("Last%1").arg(id);
        c->StockName = QStringLiteral("Horse%1").arg(id);
        c->BackNo = id;
    }
    return e;
}

// An entry whose every field holds a value of its own: the stored columns and the built fields
// numbers from base on (yes/no fields true for an odd base), its slots members, names, horses,
// back numbers, teams and paid marks of the entry's.
std::shared_ptr<clsEntry> Filled(int base, int slotCount)
{
    auto e = Made(base, slotCount);
    int n = base;
    // The counter moves on for yes/no columns too, so a column sits at the same offset from base
    // in every entry: the first gets base + 1, the second base + 2. Yes/no values depend only on
    // whether base is odd, which is why the test pairs an odd base with an even one; with two odd
    // bases a flag that failed to trade would go unnoticed.
    const auto fill = [&](const ColumnTable::Column<clsEntry>& c) {
        ++n;
        const bool yesNo = std::holds_alternative<bool clsEntry::*>(c.member);
        ColumnTable::Read(c, *e, yesNo ? QVariant(base % 2) : QVariant(n));
    };
    for (const auto& c : EntryColumns::EventDraw()) fill(c);
    for (const auto& c : EntryColumns::Built())
        if (qstrcmp(c.name, "ContCnt") != 0) fill(c); // the slots' upper index: AddContestant's
    for (int k = 0; k < slotCount; ++k) {
        e->Contestants(k)->TeamId = base + k;
        e->Contestants(k)->Paid = base % 2 == 1;
    }
    return e;
}

// Only the number named by the place pointer stays with the object; the other two trade like any
// other field. With DrawNumber as the place, a keeps its own DrawNumber but takes b's SectionDraw
// and PerfDraw. The slot counts differ, 2 against 3, so the slot lists must change length as well.
TEST(ExchangeWith, EveryFieldAndSlotTradesButThePlaceAndTheGridRow)
{
    for (int clsEntry::*place : {&clsEntry::DrawNumber, &clsEntry::SectionDraw, &clsEntry::PerfDraw}) {
        // The expected entries are built afresh, not copied from a and b, because the exchange
        // changes both objects and shared slots would change along with them.
        auto a = Filled(1, 2), b = Filled(1000, 3);
        // What each object should then hold: the other's entry at its own place and grid row.
        auto wantA = Filled(1000, 3), wantB = Filled(1, 2);
        (*wantA).*place = (*a).*place;
        wantA->GRow = a->GRow;
        (*wantB).*place = (*b).*place;
        wantB->GRow = b->GRow;
        a->ExchangeWith(*b, place);
        for (const auto& [got, want] : {std::pair{a, wantA}, std::pair{b, wantB}}) {
            for (const auto* table : {&EntryColumns::EventDraw(), &EntryColumns::Built()})
                for (const auto& c : *table) EXPECT_EQ(ColumnTable::Value(c, *got), ColumnTable::Value(c, *want)) << c.name;
            // ContCnt is the upper index of the slots, hence the <=.
            for (int k = 0; k <= want->ContCnt; ++k) {
                const auto g = got->Contestants(k), w = want->Contestants(k);
                EXPECT_EQ(g->MemberId(), w->MemberId());
                EXPECT_EQ(g->LastName, w->LastName);
                EXPECT_EQ(g->StockName, w->StockName);
                EXPECT_EQ(g->BackNo, w->BackNo);
                EXPECT_EQ(g->TeamId, w->TeamId);
                EXPECT_EQ(g->Paid, w->Paid);
            }
        }
    }
}

// The numbers are the containers of the two entries. Place::Draw ignores them, since All spans
// every rotation; the other kinds need them equal, and 0 against 2 counts as different. An empty
// text means the swap is allowed.
TEST(EntryMoves, SwapAcrossRotationsOrPerfsIsRefused)
{
    struct Case {
        Place kind;
        int a, b;
        QString refusal;
    };
    const Case cases[] = {{Place::Draw, 0, 1, {}},
                          {Place::Rotation, 1, 1, {}},
                          {Place::Rotation, 0, 1, "The two entries are in different rotations. Swap entries of one rotation."},
                          {Place::Perf, 2, 0, "The two entries are in different perfs. Swap entries of one perf."},
                          {Place::Perf, 2, 2, {}}};
    for (const Case& c : cases) EXPECT_EQ(EntryMoves::SwapRefusal(c.kind, c.a, c.b), c.refusal);
}

class MovesDb : public RulesDbTest {
protected:
    void SetUp() override
    {
        RulesDbTest::SetUp();
        MakeEvent();
        Rotation(1, QStringLiteral("A"), 1);
        Rotation(2, QStringLiteral("B"), 2);
        Perf(5, QStringLiteral("Friday"), 1);
        Perf(6, QStringLiteral("Saturday"), 2);
        // Entries 1..5 at draws 1..5 and entries 10..12 at draws 10..12 (12 a carry-over), all
        // in rotation A with rotation draws 1..8, and in perf Friday.
        int place = 0;
        // The ids skip 6 to 9 but place does not, so entry 10 has DrawNumber 10 and SectionDraw
        // and PerfDraw 6. That gap lets a test tell the event's numbering from the rotation's.
        for (int id : {1, 2, 3, 4, 5, 10, 11, 12}) {
            ++place;
            const int member = AddMember(QStringLiteral("No%1").arg(id), QStringLiteral("Rider%1").arg(id));
            Entry(id, {member}, {{"DrawNumber", id}, {"EntryNumber", QString::number(id)}, {"SectionId", 1}, {"SectionDraw", place},
                                 {"PerfEventId", eventId}, {"PerfId", 5}, {"PerfDraw", place}, {"CarryOver", id == 12 ? 77 : 0}});
        }
    }
    // Turns an entry id into the zero-based index that Entry() takes.
    int IndexOf(clsEvent& ev, int id) { return ev.SearchEventDrawIdEntry(id); }
};

TEST_F(MovesDb, ExchangeOnAllTradesDrawNumbersOnly)
{
    clsEvent& ev = Load();
    auto a = ev.Entry(2), b = ev.Entry(3); // entries 3 and 4
    // The last value is the container's id; All has none, so it is 0.
    ASSERT_TRUE(EntryMoves::ExchangePlaces({Place::Draw, show, eventId, 0}, *a, *b));
    EXPECT_EQ(Int(3, "DrawNumber"), 4);
    EXPECT_EQ(Int(4, "DrawNumber"), 3);
    EXPECT_EQ(Int(3, "SectionDraw"), 3);
    // The places keep their numbers; the entries and their team numbers trade places.
    EXPECT_EQ(a->EventDrawId, 4);
    // a is still the object at draw 3, but it now holds entry 4.
    EXPECT_EQ(a->DrawNumber, 3);
    EXPECT_EQ(a->EntryNumber, "4");
    EXPECT_EQ(b->EventDrawId, 3);
    EXPECT_EQ(b->DrawNumber, 4);
    EXPECT_EQ(b->Contestants(0)->LastName, "Rider3");
}

TEST_F(MovesDb, ExchangeInARotationOrPerfWritesItsOwnNumber)
{
    struct Case {
        Place kind;
        int container;
        const char* column;
    };
    const Case cases[] = {{Place::Rotation, 1, "SectionDraw"}, {Place::Perf, 5, "PerfDraw"}};
    for (const Case& c : cases) {
        clsEvent& ev = Load();
        auto list = c.kind == Place::Rotation ? ev.Section(0)->Entry(1) : ev.Perf(0)->Entry(1);
        auto other = c.kind == Place::Rotation ? ev.Section(0)->Entry(4) : ev.Perf(0)->Entry(4);
        // Guards the zero-based indexes: 1 and 4 are entries 2 and 5. If the load order differed,
        // the checks below would be about other rows.
        ASSERT_EQ(list->EventDrawId, 2);
        ASSERT_EQ(other->EventDrawId, 5);
        ASSERT_TRUE(EntryMoves::ExchangePlaces({c.kind, show, eventId, c.container}, *list, *other));
        EXPECT_EQ(Int(2, c.column), 5) << c.column;
        EXPECT_EQ(Int(5, c.column), 2) << c.column;
        EXPECT_EQ(Int(2, "DrawNumber"), 2); // the event draw numbers stay with the entries
        // In a rotation or perf the event draw number belongs to the entry, so it arrives in this
        // object together with entry 5.
        EXPECT_EQ(list->DrawNumber, 5);
        EXPECT_EQ(list->EventDrawId, 5);
        // Back again for the next case.
        ASSERT_TRUE(EntryMoves::ExchangePlaces({c.kind, show, eventId, c.container}, *list, *other));
        EXPECT_EQ(Int(2, c.column), 2);
    }
}

TEST_F(MovesDb, AnExchangeReachesEveryLoadedCopy)
{
    clsEvent& ev = Load();
    // Rotation draws 2 and 5 of rotation A: the event's own entries and the rebuilt rotation agree.
    ASSERT_TRUE(EntryMoves::ExchangePlaces(ev, {Place::Rotation, show, eventId, 1}, *ev.Section(0)->Entry(1), *ev.Section(0)->Entry(4)));
    // Read before any reload, so this shows that the exchange itself updated the event's own
    // entries, not only the rows.
    EXPECT_EQ(ev.Entry(IndexOf(ev, 2))->SectionDraw, 5);
    EXPECT_EQ(ev.Entry(IndexOf(ev, 5))->SectionDraw, 2);
    ev.LoadSections(1);
    EXPECT_EQ(ev.Section(0)->Entry(1)->EventDrawId, 5);
    EXPECT_EQ(ev.Section(0)->Entry(4)->EventDrawId, 2);
    // Draws 3 and 4 on All: the rotation's and the perf's copies take the new draw numbers.
    ASSERT_TRUE(EntryMoves::ExchangePlaces(ev, {Place::Draw, show, eventId, 0}, *ev.Entry(2), *ev.Entry(3)));
    // No rebuild since the exchange: entry 3 stays third in the rotation, and only its draw number
    // changes.
    EXPECT_EQ(ev.Section(0)->Entry(2)->EventDrawId, 3);
    EXPECT_EQ(ev.Section(0)->Entry(2)->DrawNumber, 4);
    EXPECT_EQ(ev.Perf(0)->Entry(3)->EventDrawId, 4);
    EXPECT_EQ(ev.Perf(0)->Entry(3)->DrawNumber, 3);
}

TEST_F(MovesDb, AFailedExchangeChangesNothing)
{
    clsEvent& ev = Load();
    auto a = ev.Entry(0), b = ev.Entry(1);
    ExpectSqlFailures();
    // Only the update of entry 1 is refused. Entry 2's row may already have been written by then,
    // so its old number below shows that a partial exchange is undone.
    RefuseWrites("EventDraw", "update", "new.EventDrawId = 1");
    EXPECT_FALSE(EntryMoves::ExchangePlaces({Place::Draw, show, eventId, 0}, *a, *b));
    EXPECT_EQ(a->EventDrawId, 1);
    EXPECT_EQ(Int(2, "DrawNumber"), 2);
}

TEST_F(MovesDb, RangeIntoARotationShowsOnTheRebuiltRotations)
{
    clsEvent& ev = Load();
    ASSERT_TRUE(EntryMoves::MoveRangeToRotation(ev, 10, 12, 2));
    for (int id : {10, 11, 12}) {
        EXPECT_EQ(Int(id, "SectionId"), 2);
        // A moved entry has no place in its new rotation yet, so its rotation draw goes back to 0.
        EXPECT_EQ(Int(id, "SectionDraw"), 0);
        EXPECT_EQ(ev.Entry(IndexOf(ev, id))->SectionId, 2);
    }
    EXPECT_EQ(Int(5, "SectionId"), 1);
    ev.LoadSections(1);
    // SectionCount and EntryCnt are upper indexes: 1 means two rotations, 4 means the five entries
    // 1 to 5, and 2 means the three that moved.
    ASSERT_EQ(ev.SectionCount, 1);
    EXPECT_EQ(ev.Section(0)->EntryCnt, 4);
    ASSERT_EQ(ev.Section(1)->EntryCnt, 2);
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(ev.Section(1)->Entry(i)->EventDrawId, 10 + i);

    // Into "Unassigned"; a range the wrong way round moves nothing.
    ASSERT_TRUE(EntryMoves::MoveRangeToRotation(ev, 1, 1, 0));
    EXPECT_EQ(Int(1, "SectionId"), 0);
    ASSERT_TRUE(EntryMoves::MoveRangeToRotation(ev, 5, 2, 2));
    // From 5 to 2 holds no draw number, so the call succeeds with nothing to write.
    EXPECT_EQ(Int(3, "SectionId"), 1);
    EXPECT_TRUE(EntryMoves::InRange(ev, 5, 2).empty());
}

TEST_F(MovesDb, RangeIntoAPerfTakesThePerfGroup)
{
    clsEvent& ev = Load();
    ASSERT_TRUE(EntryMoves::MoveRangeToPerf(ev, 2, 3, 6));
    EXPECT_EQ(Int(2, "PerfId"), 6);
    EXPECT_EQ(Int(3, "PerfDraw"), 0);
    EXPECT_EQ(Int(3, "PerfEventId"), eventId);
    ASSERT_TRUE(EntryMoves::MoveRangeToPerf(ev, 4, 4, 0));
    EXPECT_EQ(Int(4, "PerfId"), 0);
    // Leaving every perf clears the perf's event along with the perf; setting one gives both.
    EXPECT_EQ(Int(4, "PerfEventId"), 0);
    EXPECT_EQ(ev.Entry(IndexOf(ev, 4))->PerfEventId, 0);
    ev.LoadPerfs(1);
    // Upper index 1: entries 2 and 3.
    EXPECT_EQ(ev.Perf(1)->EntryCnt, 1);
}

} // namespace
