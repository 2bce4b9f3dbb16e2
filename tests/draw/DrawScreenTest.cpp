// The draw screen's frame: the show picker, the events list, loading an event into its sheets and
// scope lists, "Go to" and the grid click that picks the draw scope.
#include "DrawFixture.h"

#include <gtest/gtest.h>

namespace {

class DrawScreenTest : public DrawTest {};

TEST_F(DrawScreenTest, TheShowPickerOpensOnTheLastShow)
{
    const qint64 first = AddShow("First Show");
    const qint64 second = AddShow("Second Show");
    AddEvent(second, "Barrels");
    // A stored show that exists is picked and its events listed. An id that matches no show
    // (second + 100) falls back to the first show but lists no events, and 0 picks nothing.
    struct Case {
        qint64 stored;
        int picked; // index; -1 none
        int listed; // events listed
    } cases[] = {{second, 1, 1}, {second + 100, 0, 0}, {0, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Sql("update ShowConfig set LastShow = ?", {c.stored});
        // Each case needs fresh fields, but the sheets belong to the fixture and outlive the
        // logic, so the events list is emptied by hand; otherwise rows from the case before could
        // be counted.
        logic = std::make_unique<frmDrawLogic>(frmDrawLogic::Sheets{events, grid, scope, outputs, conflicts});
        events.SetMaxRows(0);
        logic->Form_Load();
        EXPECT_EQ(F().cbxRace.index, c.picked);
        EXPECT_EQ(events.MaxRows(), c.listed);
        ASSERT_EQ(F().cbxRace.Count(), 2);
        EXPECT_EQ(F().cbxRace.items[0].data, first);
    }
    EXPECT_EQ(F().lstDisplay.Count(), 2);
    EXPECT_EQ(F().lstSource.Count(), 19);
    EXPECT_EQ(F().lstSource.items[18].text, "Perf Draw");
    EXPECT_TRUE(F().OptAll && F().optSortDraw && F().optAdvExcel && F().optRandom);
}

TEST_F(DrawScreenTest, TheEventsListShowsFirstGosInOrderWithTheirGosIndented)
{
    const qint64 show = AddShow();
    const int ropes = AddEvent(show, "Ropes");
    const int barrels = AddEvent(show, "Barrels");
    const int go2 = AddEvent(show, "Barrels Go 2");
    // The go's order of 9 comes after the 5 of "Ropes", yet it is expected right below its first
    // go: a go is placed by its parent, and only first gos compete by EventOrder.
    Set(show, go2, "EventGoId", barrels);
    Set(show, barrels, "EventOrder", 1);
    Set(show, ropes, "EventOrder", 5);
    Set(show, go2, "EventOrder", 9);
    AddEntry(show, barrels, 1);
    AddEntry(show, barrels, 2);
    AddEntry(show, go2, 3);
    F().cbxRace.Add("Spring Show", show);
    F().cbxRace.index = 0;
    logic->cbxRace_Click();

    ASSERT_EQ(events.MaxRows(), 3);
    // Column 1 carries the event id as its tag, column 2 the kind (0 for a first go, 1 for a go
    // under it), and column 3 the parent's id as text, empty for a first go. Counts are per event,
    // so the go's entry is not added to the 2 of "Barrels".
    const struct {
        QString name, count;
        int id, kind;
        QString parent;
    } rows[] = {{"Barrels", "2", barrels, 0, ""}, {"       Barrels Go 2", "1", go2, 1, QString::number(barrels)}, {"Ropes", "0", ropes, 0, ""}};
    for (int r = 1; r <= 3; ++r) {
        const auto& want = rows[r - 1];
        EXPECT_EQ(events.Text(1, r), want.name);
        EXPECT_EQ(events.TagValue(1, r), want.id);
        EXPECT_EQ(events.Text(2, r), want.count);
        EXPECT_EQ(events.TagValue(2, r), want.kind);
        EXPECT_EQ(events.Text(3, r), want.parent);
    }
    // Choosing a show also stores it as the last show, which is what the picker opens on.
    EXPECT_EQ(Module1::GetLastShow(), show);
}

TEST_F(DrawScreenTest, SheetsAndScopesFollowTheEventsRotationsAndPerfs)
{
    const qint64 show = AddShow();
    const int three = AddEvent(show, "Three Rotations");
    // The ids run 1, 2, 3 but the orders are 2, 3, 1, so the lists must come out as First, Early,
    // Late.
    AddRotation(show, three, 1, "Early", 2);
    AddRotation(show, three, 2, "Late", 3, 12);
    AddRotation(show, three, 3, "First", 1);
    AddPerf(show, three, 1, "Friday", 1);
    const int single = AddEvent(show, "One Of Each");
    AddRotation(show, single, 1, "Only", 1);
    AddPerf(show, single, 1, "Saturday", 1);
    const int plain = AddEvent(show, "Plain");

    Load(show, three);
    EXPECT_EQ(SheetNames(), (std::vector<QString>{"All", "Rotations", "Perfs"}));
    // The index is the position within its kind, counted from 0 in display order, not the
    // rotation's id: "First" has id 3 and index 0. Perfs start again at 0, and "All" has -1.
    EXPECT_EQ(Scopes(scope), (QStringList{"All/0/-1", "First/1/0", "Early/1/1", "Late/1/2", "Friday/2/0"}));
    EXPECT_EQ(Scopes(outputs), Scopes(scope));
    EXPECT_EQ(scope.SelectedRow(), 1);
    EXPECT_EQ(F().txtPerfName, "All");
    // "Unassigned" comes first, then the three rotations, so a rotation's place in this list is
    // its scope index plus one.
    EXPECT_EQ(F().lstSection.Count(), 4);
    EXPECT_EQ(F().lstSection.items[1].text, "First");
    EXPECT_EQ(F().cbxSection.Text(), "Unassigned");
    EXPECT_TRUE(F().fpSpread10Visible);
    EXPECT_FALSE(F().lblWorkingAVisible);

    Load(show, single);
    // A single rotation gets neither a sheet nor a scope, while a single perf gets both. The Perfs
    // sheet therefore moves up to position 2, and code has to ask PerfsSheet() for it instead of
    // assuming 3.
    EXPECT_EQ(SheetNames(), (std::vector<QString>{"All", "Perfs"}));
    EXPECT_EQ(logic->PerfsSheet(), 2);
    EXPECT_EQ(Scopes(scope), (QStringList{"All/0/-1", "Saturday/2/0"}));
    EXPECT_EQ(F().lstSection.Count(), 2); // "Unassigned" and the one rotation

    Load(show, plain);
    EXPECT_EQ(SheetNames(), (std::vector<QString>{"All"}));
    EXPECT_EQ(Scopes(scope), (QStringList{"All/0/-1"}));
}

TEST_F(DrawScreenTest, AGoShowsItsFirstGosPerfsWithEveryGosEntries)
{
    const qint64 show = AddShow();
    const int first = AddEvent(show, "Barrels");
    const int go = AddEvent(show, "Barrels Go 2");
    Set(show, go, "EventGoId", first);
    AddPerf(show, first, 1, "Friday", 1, 2);
    AddEntry(show, first, 1, {{"PerfId", 1}, {"PerfEventId", first}, {"PerfDraw", 1}, {"DrawNumber", 4}});
    // The go's entry points at the first go's perf through PerfEventId; the go has no perfs of its
    // own.
    AddEntry(show, go, 2, {{"PerfId", 1}, {"PerfEventId", first}, {"PerfDraw", 2}, {"DrawNumber", 6}});

    clsEvent& ev = Load(show, go);
    EXPECT_EQ(ev.PerfEventId, first);
    EXPECT_EQ(F().lstPerf.Count(), 2);
    Grid::SpreadSheet& perfs = Sheet("Perfs");
    // Row 1 is the perf's heading and the entries follow by PerfDraw, whichever go they belong to.
    // The filled count of 2 therefore takes one entry from each event.
    ASSERT_EQ(perfs.MaxRows(), 3);
    EXPECT_EQ(perfs.Text(1, 1), "Friday");
    EXPECT_EQ(perfs.Text(6, 1), "Entries Filled: 2  Max Entries: 2");
    EXPECT_EQ(perfs.Text(2, 2), "Barrels");
    EXPECT_EQ(perfs.Number(3, 2), 4);
    EXPECT_EQ(perfs.Text(2, 3), "Barrels Go 2");
    EXPECT_EQ(perfs.Number(3, 3), 6);
}

TEST_F(DrawScreenTest, GoToSelectsTheBlockOfThatDrawNumberOnTheAllSheet)
{
    const qint64 show = AddShow();
    const int event = AddEvent(show, "Team Roping", "ROPING", 2);
    AddRotation(show, event, 1, "A", 1);
    AddRotation(show, event, 2, "B", 2);
    // Draw number is 10 - id, so ids and draws run in opposite directions, and each entry takes
    // two rows for its two contestants. On the All sheet draw d starts at row 2(d - 1) + 1, which
    // puts draw 7 at row 13. Rotations alternate by id, so that order has to run across them.
    for (int id = 1; id <= 9; ++id) AddEntry(show, event, id, {{"DrawNumber", 10 - id}, {"SectionId", 1 + id % 2}}, 2);
    Set(show, event, "EventLocked", 1);
    Load(show, event);

    // "7.5" goes to draw 8 at row 15, because CInt rounds a half to the even number. Zero,
    // negatives, text and a draw nobody has leave the selection alone.
    struct Case {
        QString typed;
        int row; // selected row; 0: the selection stays
    } cases[] = {{"7", 13}, {"7.5", 15}, {"0", 0}, {"-3", 0}, {"abc", 0}, {"42", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Row 2 is no block's first row, so an untouched selection can be told from a found one.
        // Starting on another sheet shows that the All sheet comes to the front even when nothing
        // is found.
        Select(All(), 2);
        ShowSheet("Rotations");
        F().txtGoto = c.typed;
        logic->cmdGoTo_Click();
        EXPECT_EQ(F().activeSheet, 1);
        EXPECT_EQ(F().txtPerfName, "All");
        EXPECT_EQ(All().SelectedRow(), c.row ? c.row : 2);
        if (c.row) {
            // The tag is the entry id: for "7.5" it is 10 - 8 = 2.
            EXPECT_EQ(All().TagValue(1, c.row), 10 - Values::CInt(Values::Val(c.typed)));
        }
    }
}

TEST_F(DrawScreenTest, AClickOnAnEntryMakesItsRotationOrPerfTheDrawScope)
{
    const qint64 show = AddShow();
    const int event = AddEvent(show);
    AddRotation(show, event, 1, "A", 1);
    AddRotation(show, event, 2, "B", 2);
    AddPerf(show, event, 5, "Friday", 1);
    AddPerf(show, event, 6, "Saturday", 2);
    // Second rotation and second perf, so both scopes must have index 1; the perf's id of 6 shows
    // that the index is a position and not an id.
    AddEntry(show, event, 1, {{"SectionId", 2}, {"PerfId", 6}, {"PerfEventId", event}});
    Load(show, event);

    ShowSheet("Rotations");
    Select(Sheet("Rotations"), RowOf(Sheet("Rotations"), 1));
    logic->fpSpread10_Click();
    EXPECT_EQ(logic->DrawScope().kind, frmDrawLogic::ScopeRotation);
    EXPECT_EQ(logic->DrawScope().index, 1);

    ShowSheet("Perfs");
    Select(Sheet("Perfs"), RowOf(Sheet("Perfs"), 1));
    logic->fpSpread10_Click();
    EXPECT_EQ(logic->DrawScope().kind, frmDrawLogic::ScopePerf);
    EXPECT_EQ(logic->DrawScope().index, 1);

    // The same entry has a rotation and a perf, but a click on the All sheet sets the scope back
    // to everything.
    ShowSheet("All");
    Select(All(), 1);
    logic->fpSpread10_Click();
    EXPECT_EQ(logic->DrawScope().kind, frmDrawLogic::ScopeAll);
    EXPECT_EQ(scope.SelectedRow(), 1);
}

TEST_F(DrawScreenTest, TheOpenedWindowsGetTheShowAndTheEventAndTheSheetsFollowTheRotationDialog)
{
    const qint64 show = AddShow();
    const int event = AddEvent(show);
    AddRotation(show, event, 1, "A", 1);
    AddRotation(show, event, 2, "B", 2);
    AddEntry(show, event, 1, {{"SectionId", 1}});
    Load(show, event);
    logic->cmdGo_Click(); // no window: nothing happens
    logic->cmdRotations_Click();

    qint64 goShow = 0;
    QString goName;
    // The logic opens other windows through these callbacks, so a test can set its own and record
    // what it is handed.
    logic->WindowHost().OpenPenGo = [&](qint64 id, const QString& name) {
        goShow = id;
        goName = name;
    };
    QStringList groups;
    logic->WindowHost().OpenRotation = [&](clsEvent& ev, const Choice& list) {
        EXPECT_EQ(&ev, &logic->Event());
        for (const ListItem& item : list.items) groups << QStringLiteral("%1/%2").arg(item.text).arg(item.data);
        // The database changes while the dialog callback runs, so "B" on the All sheet afterwards
        // proves that the sheets are reloaded once it returns. A refresh before the call would
        // still show "A".
        Sql("update EventDraw set SectionId = 2 where EventDrawId = 1"); // what the dialog wrote
    };
    logic->cmdGo_Click();
    EXPECT_EQ(goShow, show);
    EXPECT_EQ(goName, "Spring Show");
    logic->cmdRotations_Click();
    EXPECT_EQ(groups, (QStringList{"All/-1", "A/0", "B/1"}));
    EXPECT_EQ(All().Text(frmDrawLogic::AllRot, 1), "B");
}

TEST_F(DrawScreenTest, AnotherShowDropsTheLoadedEvent)
{
    const qint64 show = AddShow();
    const int event = AddEvent(show);
    AddEntry(show, event, 1);
    const qint64 other = AddShow("Other");
    Load(show, event);
    ASSERT_TRUE(logic->EventLoaded());
    F().cbxRace.Add("Other", other);
    F().cbxRace.index = 1;
    logic->cbxRace_Click();
    EXPECT_FALSE(logic->EventLoaded());
    EXPECT_EQ(All().MaxRows(), 0);
    // The Yes is ready, so the skip comes from there being no loaded event and not from a declined
    // question.
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_TRUE(logic->cmdGoDraw_Click().Skipped);
    EXPECT_EQ(DrawOf(show, event, 1), 0);
}

} // namespace
