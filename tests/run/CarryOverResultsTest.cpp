// Carried-over copies take their results from their sources as the event loads; a double-click
// lists the events an entry was carried into.
#include "RunFixture.h"

#include "sheets/dlgCarryOverListLogic.h"
#include "sheets/EntrySheetLayout.h"

#include <gtest/gtest.h>

namespace {

using L = frmRunRaceLogic;

// Each test starts with one source entry, number 1 in "Barrels", and an empty "Barrels Open" for
// the copies. A test sets the source's run, adds copies with CopyInto, and then loads the event.
class CarryOverResultsTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        show = AddShow();
        source = AddEvent(show, "Barrels");
        event = AddEvent(show, "Barrels Open");
        AddEntry(show, source, 1);
    }
    void CopyInto(int target, int id, Columns more = {})
    {
        // Every copy points to entry 1 of the source event; the caller's columns come first and
        // can give the copy a run of its own.
        more.insert(more.end(), {{"CarryOver", 1}, {"CarryOverEvent", source}});
        AddEntry(show, target, id, more);
    }
    clsEvent& Load(int eventId)
    {
        // The show is opened again on each call, so that a test can change rows with Sql and see
        // them in the next load.
        Open(show);
        return Click(eventId);
    }
    qint64 show = 0;
    int source = 0, event = 0;
};

// Runs a valid time and an N/T through the same path and looks for the result in three places: the
// loaded entry, sheet 1 and the copy's stored row.
TEST_F(CarryOverResultsTest, ACopyTakesItsSourcesRunAndItsRunStatus)
{
    struct Case {
        int runStatus;
        const char* status;
        double time;
    } cases[] = {{5, "OK", 15.5}, {3, "N/T", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The final time equals the timer time although a penalty of 1 is set, so a copy that
        // added up its own final would show 16.5 instead of 15.5. The apostrophe in the entry
        // number must survive the write to the copy.
        Sql("update EventDraw set RunStatus = ?, TimeStatus = ?, FinalTime = ?, TimerTime = ?, PenaltyTime = 1, NoPenned = 2, "
            "Handicap = 0.5, EntryNumber = ? where RaceId = ? and EventId = ? and EventDrawId = 1",
            {c.runStatus, c.status, c.time, c.time, "O'Neil 12", show, source});
        // Both cases use entry id 2, so the copy of the case before has to go first.
        Sql("delete from EventDraw where EventId = ?", {event});
        CopyInto(event, 2);
        clsEvent& ev = Load(event);
        const auto copy = ev.Entry(0);
        EXPECT_EQ(copy->RunStatus, c.runStatus);
        EXPECT_EQ(copy->TimeStatus, c.status);
        EXPECT_EQ(copy->FinalTime, c.time);
        EXPECT_EQ(copy->HandiCapVal, 0.5);
        Grid::SpreadSheet& all = grid.SheetAt(1);
        EXPECT_EQ(all.Number(L::AllFinal, 1), c.time);
        EXPECT_EQ(all.Text(L::AllStatus, 1), c.status);
        EXPECT_EQ(all.Text(L::AllTeam, 1), "O'Neil 12");
        // From here on the stored row is read, which proves that the load wrote the results back
        // and did not only show them.
        EXPECT_EQ(Column("RunStatus", show, event, 2), QString::number(c.runStatus));
        EXPECT_EQ(Column("TimeStatus", show, event, 2), c.status);
        EXPECT_EQ(Values::Val(Column("FinalTime", show, event, 2)), c.time);
        EXPECT_EQ(Column("NoPenned", show, event, 2), "2");
        EXPECT_EQ(Column("EntryNumber", show, event, 2), "O'Neil 12");
    }
}

// A copy whose source entry can't be found keeps its figures, both with a run status of 5 and with
// 0; the load must not blank them.
TEST_F(CarryOverResultsTest, AMissingSourceLeavesTheCopysOwnRun)
{
    struct Case {
        int ownStatus;
        const char* storedStatus;
    } cases[] = {{5, "5"}, {0, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownStatus);
        Sql("delete from EventDraw where EventId = ?", {event});
        CopyInto(event, 2, {{"RunStatus", c.ownStatus}, {"FinalTime", 9.75}, {"TimeStatus", "OK"}});
        // The source event has only entry 1, so 77 leads nowhere.
        Sql("update EventDraw set CarryOver = 77 where RaceId = ? and EventId = ? and EventDrawId = 2", {show, event});
        clsEvent& ev = Load(event);
        EXPECT_EQ(ev.Entry(0)->FinalTime, 9.75);
        EXPECT_EQ(Column("RunStatus", show, event, 2), c.storedStatus);
        EXPECT_EQ(Values::Val(Column("FinalTime", show, event, 2)), 9.75);
    }
}

// A failed write costs only the stored result: the loaded entry and the sheet still show the
// source's 15.5, and the user gets one message.
TEST_F(CarryOverResultsTest, ARefusedWriteSaysSoAndTheEventStillLoads)
{
    ExpectSqlFailures();
    Sql("update EventDraw set RunStatus = 5, TimeStatus = 'OK', FinalTime = 15.5 where EventId = ?", {source});
    CopyInto(event, 2);
    // Updates are refused only now, because the source's run above is itself set by an update of
    // the same table.
    RefuseWrites("EventDraw", "update");
    clsEvent& ev = Load(event);
    EXPECT_EQ(ev.Entry(0)->FinalTime, 15.5);
    EXPECT_EQ(grid.SheetAt(1).Number(L::AllFinal, 1), 15.5);
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_TRUE(Ask::ShownMessages()[0].startsWith("The carried-over results could not be written"));
    AllowWrites("EventDraw");
    // The copy's row still has no run, so nothing was written in part.
    EXPECT_EQ(Values::Val(Column("RunStatus", show, event, 2)), 0);
    EXPECT_EQ(Values::Val(Column("FinalTime", show, event, 2)), 0);
}

// The same entry is double-clicked on two sheets whose rows differ: on "Rotations" row 1 is a
// heading and the entry is in row 2, on sheet 1 the entry is in row 1.
TEST_F(CarryOverResultsTest, ADoubleClickListsTheEventsHoldingCopies)
{
    const int third = AddEvent(show, "Barrels Youth");
    AddRotation(show, source, 1, "A", 1);
    AddRotation(show, source, 2, "B", 2);
    Sql("update EventDraw set SectionId = 1 where EventId = ?", {source});
    CopyInto(event, 5);
    CopyInto(third, 8);
    Load(source);
    std::vector<CarryOverListItem> shown;
    int opened = 0;
    // Takes the place of the list window and counts its openings, so the heading's double-click
    // can be shown to open nothing.
    logic->WindowHost().ShowCarryOvers = [&](const std::vector<CarryOverListItem>& items) {
        ++opened;
        shown = items;
    };
    F().activeSheet = grid.SheetByName("Rotations");
    logic->fpSpread10_DblClick(1, 1); // the rotation's header row
    EXPECT_EQ(opened, 0);
    logic->fpSpread10_DblClick(3, 2);
    // Each item pairs the name of the event holding a copy with the number that copy was added
    // under, 5 and 8.
    EXPECT_EQ(shown, (std::vector<CarryOverListItem>{{"Barrels Open", "5"}, {"Barrels Youth", "8"}}));
    F().activeSheet = 1;
    logic->fpSpread10_DblClick(3, 1);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(grid.SheetAt(1).BackColor(L::AllDraw, 1), EntrySheets::kHasCopies);
}

} // namespace
