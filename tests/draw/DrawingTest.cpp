// Drawing the running order from the "Draw #'s" tab: whole-event, rotation and perf draws, the
// locks, Unassign and the alignment of the event's numbers to the Rotations sheet.
#include "DrawFixture.h"
#include "support/Said.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using Col = frmDrawLogic::AllCol;
const QString kLocked = QStringLiteral("Draw is locked.  You must unassign draw first.");

// A show with the event to be drawn and a second event, source, that carry-overs come from. The
// tests add entries, load, run one option of the draw tab through Go and compare the stored
// numbers, the lock and the date stamp with what the sheets show. Entries are added before Load,
// since the draw works on the loaded list.
class DrawingTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        show = AddShow();
        event = AddEvent(show, "Barrels");
        source = AddEvent(show, "Poles");
    }
    // The values come in EventDrawId order, not running order: with ids from 1, element i belongs
    // to entry i + 1. The column name is joined into the text because a placeholder can stand for
    // a value but not for a column.
    std::vector<int> Draws(const QString& column = "DrawNumber")
    {
        std::vector<int> out;
        Recordset rs = Sql("select " + column + " from EventDraw where RaceId = ? and EventId = ? order by EventDrawId", {show, event});
        for (; !rs.Eof(); rs.MoveNext()) out.push_back(Values::ToInt(rs.Value(0)));
        return out;
    }
    // Locked and Stamp read the stored row rather than the loaded event, so they show what a draw
    // really wrote.
    bool Locked() { return Values::ToBool(Scalar("select EventLocked from ShowEvents where RaceId = ? and EventId = ?", {show, event})); }
    QString Stamp() { return Values::Text(Scalar("select EventDrawCreateDate from ShowEvents where RaceId = ? and EventId = ?", {show, event})); }

    qint64 show = 0;
    int event = 0, source = 0;
};

TEST_F(DrawingTest, ARandomDrawNumbersAllButTheCarryOversAndLocksTheEvent)
{
    // Entry 100 belongs to the other event, so Draws does not return it. It is there for the
    // carry-overs to point to.
    AddEntry(show, source, 100);
    for (int id = 1; id <= 40; ++id) {
        // Entry 5 brings its own team number, while "0" stands for none given yet.
        Columns more{{"EntryNumber", id == 5 ? "77" : "0"}};
        // Entries 39 and 40 become carry-overs, which leaves 38 entries to number.
        if (id > 38) more.insert(more.end(), {{"CarryOver", 100}, {"CarryOverEvent", source}});
        AddEntry(show, event, id, more);
    }
    Load(show, event);
    ASSERT_TRUE(Go(&DrawFields::optRandom).Ok);
    EXPECT_EQ(Ask::ShownMessages().last(), "This will create a random draw.  Are you sure?  This may change existing draw positions.");

    const std::vector<int> draws = Draws();
    const std::set<int> numbers(draws.begin(), draws.begin() + 38);
    // 38 different numbers with 1 as the lowest and 38 as the highest can only be 1 to 38 without
    // a gap or a repeat, whatever order chance gave.
    EXPECT_EQ(numbers.size(), 38u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 38);
    // A carry-over is parked at 9999, which sorts it behind every drawn entry.
    EXPECT_EQ(draws[38], 9999);
    EXPECT_EQ(draws[39], 9999);
    EXPECT_NE(draws, std::vector<int>(draws.size(), 0));
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(Stamp().isEmpty());
    // A team number that was given stays, a "0" is replaced by the draw number, and a carry-over
    // keeps its "0".
    EXPECT_EQ(Column("EntryNumber", show, 5), "77");
    EXPECT_EQ(Column("EntryNumber", show, 1), QString::number(draws[0]));
    EXPECT_EQ(Column("EntryNumber", show, 40), "0");

    // The sheet in the new running order, team numbers as stored.
    for (int row = 1; row <= 38; ++row) {
        // One slot per entry means one row per entry, so after the draw the row number and the
        // draw number agree.
        ASSERT_EQ(All().Text(Col::AllDraw, row), QString::number(row));
        const int id = static_cast<int>(All().TagValue(1, row));
        EXPECT_EQ(All().Text(Col::AllTeam, row), Column("EntryNumber", show, id));
    }
    EXPECT_EQ(All().Text(Col::AllDraw, 39), "CO");
}

TEST_F(DrawingTest, LockedDrawsAreRefusedUnlessRandomRunsAtEntry)
{
    for (int id = 1; id <= 4; ++id) AddEntry(show, event, id, {{"DrawNumber", id}});
    Set(show, event, "EventLocked", 1);
    Load(show, event);
    // Pointers to the option fields let one loop run the same checks for each kind of draw.
    for (bool DrawFields::*option : {&DrawFields::optEntered, &DrawFields::optReverse, &DrawFields::optRandom}) {
        // The messages are emptied each time, so the exact comparison below proves that the
        // refusal came alone, without the "Are you sure?" question.
        Ask::ClearScript();
        EXPECT_TRUE(Go(option).Skipped);
        EXPECT_EQ(Ask::ShownMessages(), QStringList{kLocked}); // no question first
        EXPECT_EQ(Draws(), (std::vector<int>{1, 2, 3, 4}));
    }
    // With EventEntryDraw set, a random draw may run over the lock, but As Entered is still
    // refused.
    Set(show, event, "EventEntryDraw", 1);
    Load(show, event);
    EXPECT_TRUE(Go(&DrawFields::optEntered).Skipped);
    EXPECT_TRUE(Go(&DrawFields::optRandom).Ok);
    EXPECT_NE(Ask::ShownMessages().last(), kLocked);
}

TEST_F(DrawingTest, AsEnteredAndReverseFollowTheListAndNoSaysNo)
{
    for (int id = 1; id <= 3; ++id) AddEntry(show, event, id);
    Load(show, event);
    // Answering No counts as skipped, not failed, and the numbers stay 0.
    EXPECT_TRUE(Go(&DrawFields::optEntered, false).Skipped);
    EXPECT_EQ(Draws(), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(Go(&DrawFields::optReverse).Ok);
    EXPECT_EQ(Draws(), (std::vector<int>{3, 2, 1}));
    // Entry 3 drew number 1, so it now leads the sheet.
    EXPECT_EQ(All().TagValue(1, 1), 3);

    // Unassign keeps every number and shows "UA"; the list keeps its order for As Entered.
    EXPECT_TRUE(Go(&DrawFields::optUnassign).Ok);
    EXPECT_EQ(Ask::ShownMessages().last(), "This will unassign your draw.  Are you sure?");
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(Stamp().isEmpty());
    EXPECT_EQ(Draws(), (std::vector<int>{3, 2, 1}));
    // "UA" comes from the missing lock, not from the numbers, which are still stored.
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(All().Text(Col::AllDraw, row), "UA");
    // As Entered numbers the list as it stands, 3, 2, 1, so entry 3 gets 1 again. Numbering by id
    // would have given 1, 2, 3.
    EXPECT_TRUE(Go(&DrawFields::optEntered).Ok);
    EXPECT_EQ(Draws(), (std::vector<int>{3, 2, 1}));
}

TEST_F(DrawingTest, ARotationDrawNumbersOnlyThatRotation)
{
    AddRotation(show, event, 1, "A", 1);
    AddRotation(show, event, 2, "B", 2);
    AddPerf(show, event, 1, "Friday", 1);
    // Entries 1 and 2 go to A, 3 to 5 to B. Event draws of 11 and up cannot be mistaken for
    // rotation draws.
    for (int id = 1; id <= 5; ++id) AddEntry(show, event, id, {{"DrawNumber", 10 + id}, {"SectionId", id <= 2 ? 1 : 2}});
    Load(show, event);
    SelectScope("B");
    ASSERT_TRUE(Go(&DrawFields::optReverse).Ok);
    // B's three entries are numbered backwards from 3; A's stay at 0.
    EXPECT_EQ(Draws("SectionDraw"), (std::vector<int>{0, 0, 3, 2, 1}));
    EXPECT_EQ(Draws(), (std::vector<int>{11, 12, 13, 14, 15}));
    // A rotation draw sets the lock of its own rotation and leaves the event's alone.
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Values::ToInt(Scalar("select DrawLocked from EventSections where SectionId = 2")), 1);
    EXPECT_EQ(Values::ToInt(Scalar("select DrawLocked from EventSections where SectionId = 1")), 0);
    Grid::SpreadSheet& rot = Sheet("Rotations");
    // Tag 12 holds the group's index from 0, so this finds B's header, and the row below it is B's
    // first entry.
    const int b = rot.FindRowByTag(12, 1);
    EXPECT_EQ(rot.Text(1, b + 1), "1");
    EXPECT_EQ(rot.TagValue(1, b + 1), 5);
    // Each text is name/kind/index: kind 0 is the whole event, 1 a rotation, 2 a perf. The index
    // counts from 0 within its kind and is -1 for "All".
    EXPECT_EQ(Scopes(scope), (QStringList{"All/0/-1", "A/1/0", "B/1/1", "Friday/2/0"}));

    // Its Unassign marks only its own rows.
    SelectScope("A");
    // A is drawn as well, so that unassigning B has numbers next to it that must survive.
    ASSERT_TRUE(Go(&DrawFields::optEntered).Ok);
    SelectScope("B");
    EXPECT_TRUE(Go(&DrawFields::optUnassign).Ok);
    EXPECT_EQ(Values::ToInt(Scalar("select DrawLocked from EventSections where SectionId = 2")), 0);
    for (int row = 1; row <= rot.MaxRows(); ++row) {
        if (rot.TagValue(2, row) == 1) {
            // B's rows must read "UA". In A, the block that starts right under the header must
            // read 1 and the other one 2.
            EXPECT_EQ(rot.Text(1, row), rot.TagValue(12, row) == 1 ? QString("UA") : QString::number(rot.TagValue(3, row) == rot.FindRowByTag(12, 0) + 1 ? 1 : 2)) << row;
        }
    }
    // Unassign drops the lock but keeps B's stored 3, 2, 1.
    EXPECT_EQ(Draws("SectionDraw"), (std::vector<int>{1, 2, 3, 2, 1}));
}

TEST_F(DrawingTest, AWholeDrawRebuildsEverySheetOnce)
{
    AddRotation(show, event, 1, "A", 1);
    AddRotation(show, event, 2, "B", 2);
    AddPerf(show, event, 1, "Friday", 1);
    for (int id = 1; id <= 4; ++id) AddEntry(show, event, id, {{"SectionId", 1 + id % 2}, {"PerfId", 1}, {"PerfEventId", event}});
    Load(show, event);
    ASSERT_TRUE(Go(&DrawFields::optEntered).Ok);
    // Each scope is listed once: a rebuild that added to the old list would show up as doubles.
    EXPECT_EQ(Scopes(scope), (QStringList{"All/0/-1", "A/1/0", "B/1/1", "Friday/2/0"}));
    EXPECT_EQ(Scopes(outputs), Scopes(scope));
    Grid::SpreadSheet& perfs = Sheet("Perfs");
    // Row 1 is the perf's header and rows 2 to 5 are its four entries, with the event's draw
    // number in column 3.
    for (int row = 2; row <= 5; ++row) EXPECT_EQ(perfs.Number(3, row), DrawOf(show, event, static_cast<int>(perfs.TagValue(1, row))));
    Grid::SpreadSheet& rot = Sheet("Rotations");
    for (int row = 1; row <= rot.MaxRows(); ++row) {
        if (rot.TagValue(2, row) == 1) {
            EXPECT_EQ(rot.Text(2, row), QString::number(DrawOf(show, event, static_cast<int>(rot.TagValue(1, row)))));
        }
    }
}

TEST_F(DrawingTest, AlignNumbersTheEventInRotationOrderAndParksCarryOvers)
{
    AddEntry(show, source, 100);
    AddRotation(show, event, 1, "First", 1);
    AddRotation(show, event, 2, "Second", 2);
    AddRotation(show, event, 3, "Third", 3);
    // Rotations of 2, 3 (one of them a carry-over) and 2 entries; the rotation draws give the order.
    const struct {
        int id, section, sectionDraw;
    } entries[] = {{1, 2, 3}, {2, 1, 2}, {3, 3, 1}, {4, 2, 1}, {5, 1, 1}, {6, 3, 2}, {7, 2, 2}, {8, 2, 4}};
    for (const auto& e : entries) {
        // Old draw numbers of 51 and up cannot pass for the aligned 1 to 7.
        Columns more{{"SectionId", e.section}, {"SectionDraw", e.sectionDraw}, {"DrawNumber", 50 + e.id}};
        // The carry-over's list replaces the common one instead of adding to it, as DrawNumber
        // would otherwise be named twice.
        if (e.id == 7) more = {{"SectionId", e.section}, {"SectionDraw", e.sectionDraw}, {"DrawNumber", 9999}, {"CarryOver", 100},
                               {"CarryOverEvent", source}};
        AddEntry(show, event, e.id, more);
    }
    Load(show, event);
    ShowSheet("All");
    EXPECT_TRUE(Go(&DrawFields::optAllRotDraw, false).Skipped);
    EXPECT_EQ(Ask::ShownMessages().last(), "You must be on the 'Rotation' sheet to align the draw numbers");
    // Entry 1 still has its 51, so the refusal came before anything was written.
    EXPECT_EQ(Draws()[0], 51);

    // In a locked event the carry-over's cell shows 9999, not "CO": it stays parked all the same.
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        Set(show, event, "EventLocked", locked ? 1 : 0);
        Load(show, event);
        ShowSheet("Rotations");
        ASSERT_TRUE(Go(&DrawFields::optAllRotDraw, false).Ok);
        // First: 5, 2; Second: 4, 7 (carry-over), 1, 8; Third: 3, 6.
        EXPECT_EQ(Draws(), (std::vector<int>{4, 2, 6, 3, 1, 7, 9999, 5}));
        EXPECT_TRUE(Locked());
        EXPECT_FALSE(Stamp().isEmpty());
        EXPECT_EQ(All().TagValue(1, 1), 5);
        EXPECT_EQ(All().Text(Col::AllDraw, 1), "1");
        EXPECT_EQ(All().Text(Col::AllDraw, 8), "CO");
        Grid::SpreadSheet& rot = Sheet("Rotations");
        EXPECT_EQ(rot.Text(2, rot.FindRowByTag(1, 8)), "5");
        // The sheets are rebuilt, yet the user stays on the one the alignment was started from.
        EXPECT_EQ(F().activeSheet, logic->RotationsSheet());
    }
}

TEST_F(DrawingTest, AlignAwayFromTheRotationsSheetChangesNothingAlsoWithOnlyPerfs)
{
    AddPerf(show, event, 1, "Friday", 1);
    AddEntry(show, event, 1, {{"DrawNumber", 4}});
    Load(show, event);
    // The event has no rotations at all, so the refusal must not depend on a Rotations sheet being
    // there.
    ShowSheet("Perfs");
    EXPECT_TRUE(Go(&DrawFields::optAllRotDraw, false).Skipped);
    EXPECT_EQ(Ask::ShownMessages().last(), "You must be on the 'Rotation' sheet to align the draw numbers");
    EXPECT_EQ(Draws(), (std::vector<int>{4}));
    EXPECT_FALSE(Locked());
}

TEST_F(DrawingTest, ADrawThatCannotBeWrittenSaysSoAndLeavesTheSheets)
{
    for (int id = 1; id <= 3; ++id) AddEntry(show, event, id, {{"DrawNumber", id}});
    Load(show, event);
    ExpectSqlFailures();
    // Refusing entry 3 alone lets the other updates through, so the unchanged 1, 2, 3 below shows
    // that a draw is written whole or not at all.
    RefuseWrites("EventDraw", "update", "new.EventDrawId = 3");
    const ActionResult result = Go(&DrawFields::optReverse);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Message, Said::NotWritten);
    EXPECT_EQ(Draws(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(F().lblStatusVisible);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(All().TagValue(1, row), row);
        // "UA" is what an unlocked event showed before the draw, so the sheet was not rebuilt.
        EXPECT_EQ(All().Text(Col::AllDraw, row), "UA");
    }
    // The loaded entry keeps its number too, in step with the rows.
    EXPECT_EQ(logic->Event().Entry(0)->DrawNumber, 1);
}

} // namespace
