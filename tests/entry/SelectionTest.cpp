// Show and event selection: the events list of the chosen show, and an event loaded into the screen.
#include "EntryFixture.h"
#include "support/Said.h"

#include <QStringList>

namespace {

QStringList Texts(const Choice& list)
{
    QStringList texts;
    for (const ListItem& item : list.items) texts << item.text;
    return texts;
}

std::vector<qint64> Data(const Choice& list)
{
    std::vector<qint64> data;
    for (const ListItem& item : list.items) data.push_back(item.data);
    return data;
}

// Each test writes its shows and events to the database first and opens the form after that, since
// the lists are filled when the form loads or the show is picked.
class SelectionTest : public EntryTest {
protected:
    void Open(qint64 lastShow)
    {
        // Has to come before Form_Load, which opens the show stored here.
        Module1::SetLastShow(lastShow);
        logic->Form_Load();
    }
    void Click(int row) { logic->fpSpread9_Click(1, row); }
    // The events list row whose name cell is tagged with the event.
    int RowOf(int eventId) const { return events.FindRowByTag(1, eventId); }
    void AddEntries(qint64 show, int event, int count)
    {
        // The draw id runs on from call to call, while DisplayOrder starts again at 1 for each
        // call.
        for (int i = 0; i < count; ++i) AddEntryRow(show, event, ++m_lastDrawId, {{"DisplayOrder", i + 1}});
    }
    void AddRotation(qint64 show, int event, int id, const QString& name, int order)
    {
        // SectionOrder is given apart from the id, so a test can tell sorting by order from
        // sorting by id.
        Insert("EventSections", {{"ShowId", show}, {"EventId", event}, {"SectionId", id}, {"SectionName", name},
                                 {"SectionCount", 0}, {"SectionOrder", order}});
    }
    void AddPerf(qint64 show, int perfEvent, int id, const QString& name, int order)
    {
        // PerfEventId names the event that owns the perf; a go uses the perfs of the event it
        // belongs to.
        Insert("EventPerfs", {{"ShowId", show}, {"PerfEventId", perfEvent}, {"PerfId", id}, {"PerfName", name},
                              {"PerfCount", 0}, {"PerfOrder", order}});
    }
    void Set(qint64 show, int event, const QString& column, const QVariant& value)
    {
        SetColumn("ShowEvents", column, value, show, event);
    }

    // Last draw id handed out in this test; raised before use, so the first entry gets 1 and no
    // two calls share an id.
    int m_lastDrawId = 0;
};

} // namespace

TEST_F(SelectionTest, TheLastShowOpensWithItsEventsAndTheirGosUnderThem)
{
    const qint64 first = AddShow("First Show");
    AddEvent(first, "Elsewhere");
    const qint64 show = AddShow("Second Show");
    const int barrels = AddEvent(show, "Barrels");
    const int poles = AddEvent(show, "Poles");
    const int secondGo = AddEvent(show, "Barrels 2nd Go");
    const int shortGo = AddEvent(show, "Barrels Short Go");
    // Listed in EventOrder: Poles before Barrels, the short go before the second go.
    Set(show, barrels, "EventOrder", 2);
    // The orders run against the order of creation, so a list sorted by id would fail.
    Set(show, poles, "EventOrder", 1);
    Set(show, secondGo, "EventOrder", 6);
    Set(show, shortGo, "EventOrder", 5);
    // EventGoId makes an event a go of Barrels, which puts it indented under that row.
    Set(show, secondGo, "EventGoId", barrels);
    Set(show, shortGo, "EventGoId", barrels);
    AddEntries(show, barrels, 3);
    AddEntries(show, secondGo, 1);
    // These belong to the other show and must not be added to an entry count of the show that is
    // opened.
    AddEntries(first, 1, 2);

    Open(show);
    EXPECT_EQ(logic->RaceId(), show);
    struct Row { const char* name; int id; const char* entries; bool go; };
    // A go's name is indented by seven spaces and its third column holds the id of the event it
    // belongs to; other events leave that column empty.
    const Row expected[] = {
        {"Poles", poles, "0", false},
        {"Barrels", barrels, "3", false},
        {"       Barrels Short Go", shortGo, "0", true},
        {"       Barrels 2nd Go", secondGo, "1", true},
    };
    ASSERT_EQ(events.MaxRows(), 4);
    for (int r = 1; r <= 4; ++r) {
        const Row& e = expected[r - 1];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(events.Text(1, r), e.name);
        EXPECT_EQ(events.TagValue(1, r), e.id);
        EXPECT_EQ(events.Text(2, r), e.entries);
        EXPECT_EQ(events.Text(3, r), e.go ? QString::number(barrels) : QString());
    }
    // Opening a show loads no event yet, so the grid has its first sheet and nothing more.
    EXPECT_EQ(grid.SheetCount(), 1);
    EXPECT_EQ(grid.SheetName(1), "All");
}

TEST_F(SelectionTest, LayoutFollowsTheFormatAndPositionsTheType)
{
    const qint64 show = AddShow();
    const int roping = AddEvent(show, "Team Roping", "roping", 2);
    // One event has roping as its format, the other has the format "Time" and roping as its
    // EventType, which separates what each of the two settings controls.
    const int typed = AddEvent(show, "Ranch Roping", "Time", 2);
    Set(show, roping, "EventAmt", 80);
    Set(show, typed, "EventType", "Roping");
    Insert("EventRoles", {{"RaceId", show}, {"EventId", roping}, {"Description", "Header"}, {"Amount", 45}});
    AddPositionRow(show, roping, "Heeler"); // no amount: the per-contestant share
    Open(show);

    Click(RowOf(roping));
    EXPECT_TRUE(F().grpRopingVisible);
    EXPECT_TRUE(F().cmdRRVisible);
    EXPECT_EQ(F().txtHeaderAmt, "45");
    // Heeler has no amount of its own: 80 for the event over 2 contestants gives 40. Header's own
    // 45 is used as it is.
    EXPECT_EQ(F().txtHeelerAmt, "40");
    EXPECT_EQ(Texts(F().cbxPosition), (QStringList{"None", "Header", "Heeler"}));
    EXPECT_EQ(F().cbxPosition.index, 0);
    EXPECT_TRUE(F().fpSpread9Enabled);
    EXPECT_TRUE(F().fpSpread10Visible);

    Click(RowOf(typed));
    EXPECT_FALSE(F().grpRopingVisible);
    EXPECT_FALSE(F().cmdRRVisible);
    // The type alone fills the position cells of the two lines, in spite of the hidden roping
    // group.
    EXPECT_EQ(lines.Text(6, 1), "Header");
    EXPECT_EQ(lines.Text(6, 2), "Heeler");
    // This event has no position rows, so nothing of the roping event's list may stay behind in
    // the picker.
    EXPECT_EQ(Texts(F().cbxPosition), (QStringList{"None"}));
    EXPECT_EQ(F().txtName, "Ranch Roping - All");
    EXPECT_EQ(F().lbleventname, "Ranch Roping");
    EXPECT_EQ(F().lblEventId, QString::number(typed));
}

TEST_F(SelectionTest, CapFieldsAndStockColumnFollowTheEvent)
{
    // Either cap above 0 enables the cap fields, and a stock of "None" in upper or mixed case
    // hides column 4. The four cases cover no cap, each cap alone and both together.
    struct Case { double teamCap, indivCap; const char* stock; bool enabled; bool stockHidden; };
    const Case cases[] = {
        {0, 0, "None", false, true},
        {8, 0, "NONE", true, true},
        {0, 3.5, "Contestant Horse", true, false},
        {8, 3.5, "Bull", true, false},
    };
    const qint64 show = AddShow();
    for (const Case& c : cases) {
        const int event = AddEvent(show, QString::fromLatin1(c.stock));
        Set(show, event, "EventCap", c.teamCap);
        Set(show, event, "EventIndivCap", c.indivCap);
        Set(show, event, "EventStockReq", c.stock);
    }
    Open(show);
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        // The events were added in the order of the cases, so case 0 is on row 1.
        Click(static_cast<int>(&c - cases) + 1);
        EXPECT_EQ(F().capFieldsEnabled, c.enabled);
        EXPECT_EQ(lines.ColHidden(4), c.stockHidden);
        if (!c.stockHidden) {
            // Row 0 is the column heading, which takes the name of the required stock.
            EXPECT_EQ(lines.Text(4, 0), c.stock);
        }
    }
}

TEST_F(SelectionTest, AnotherShowLeavesNoEventLoaded)
{
    const qint64 first = AddShow("First");
    const qint64 second = AddShow("Second");
    const int event = AddEvent(first, "Barrels", "Time", 2);
    AddEvent(second, "Poles");
    Open(first);
    Click(RowOf(event));
    ASSERT_EQ(logic->Event().EventId, event);
    // Cells are filled by hand as if an entry were being typed. Both text and tag have to go with
    // the old show, since a tag left behind would keep an id under an empty cell.
    lines.SetText(3, 1, "Smith, Al");
    lines.SetTag(3, 1, qint64(11));
    lines.SetText(4, 1, "Blue");
    lines.SetTag(4, 1, qint64(3));
    lines.SetText(7, 2, "Ropers");
    lines.SetTag(7, 2, qint64(5));

    // Setting the index calls no handler, so the click is made by hand on the next line. Index 1
    // is the second show.
    F().cbxRace.index = 1;
    logic->cbxRace_Click();
    EXPECT_EQ(logic->Event().EventId, 0);
    EXPECT_EQ(logic->Event().ShowId, 0);
    EXPECT_EQ(F().lblEventId, "0");
    for (int col : {3, 4, 7})
        for (int row : {1, 2}) {
            EXPECT_TRUE(lines.Text(col, row).isEmpty()) << col << "," << row;
            EXPECT_EQ(lines.TagValue(col, row), 0) << col << "," << row;
        }
    EXPECT_TRUE(F().txtName.isEmpty());
    EXPECT_EQ(events.MaxRows(), 1);
    // The picked show is stored as well, so it is the one that the next Form_Load opens.
    EXPECT_EQ(Module1::GetLastShow(), second);
}

TEST_F(SelectionTest, TheSameShowAgainKeepsTheLoadedEvent)
{
    const qint64 show = AddShow();
    const int event = AddEvent(show, "Barrels", "Time", 1);
    Open(show);
    Click(1);
    // A second sheet is put in so that the reset of the grid can be seen: the click takes it back
    // to one empty sheet while the event stays loaded.
    grid.SetSheetCount(2);
    logic->cbxRace_Click();
    EXPECT_EQ(logic->Event().EventId, event);
    EXPECT_EQ(F().lblEventId, QString::number(event));
    EXPECT_EQ(grid.SheetCount(), 1);
    EXPECT_EQ(grid.SheetAt(1).MaxRows(), 0);
}

TEST_F(SelectionTest, RotationPickersShowFromTwoRotations)
{
    const qint64 show = AddShow();
    const int one = AddEvent(show, "One Rotation");
    const int two = AddEvent(show, "Two Rotations");
    AddRotation(show, one, 4, "Only", 1);
    // The ids run against the orders here: "Late" has id 1 and order 2, "Early" id 2 and order 1.
    AddRotation(show, two, 1, "Late", 2);
    AddRotation(show, two, 2, "Early", 1);
    Open(show);

    Click(RowOf(one));
    EXPECT_FALSE(F().rotationPickersVisible);
    EXPECT_EQ(grid.SheetByName("Rotations"), 0);
    for (const Choice* picker : {&F().cbxBaseGroup, &F().cbxRoperGroup}) {
        // The pickers carry the rotation's position, 0, whereas lstSection below carries its
        // SectionId, 4, and opens with an "Unassigned" row of -1.
        EXPECT_EQ(picker->items, (std::vector<ListItem>{{"Only", 0}}));
        EXPECT_EQ(picker->index, 0);
    }
    EXPECT_EQ(F().lstSection.items, (std::vector<ListItem>{{"Unassigned", -1}, {"Only", 4}}));

    Click(RowOf(two));
    EXPECT_TRUE(F().rotationPickersVisible);
    EXPECT_EQ(Texts(F().cbxBaseGroup), (QStringList{"Early", "Late"}));
    // Positions again: by id the data would have been 2 and 1.
    EXPECT_EQ(Data(F().cbxRoperGroup), (std::vector<qint64>{0, 1}));
    EXPECT_FALSE(F().perfPickersVisible);
    // Without perfs the picker has no "Unassigned" row either.
    EXPECT_EQ(F().cbxBasePerf.Count(), 0);
}

TEST_F(SelectionTest, AGoRowLoadsTheGoWithItsEventsPerfs)
{
    const qint64 show = AddShow();
    const int event = AddEvent(show, "Barrels");
    const int go = AddEvent(show, "Barrels 2nd Go");
    Set(show, go, "EventGoId", event);
    AddPerf(show, event, 7, "Saturday", 2);
    AddPerf(show, event, 6, "Friday", 1);
    // A perf stored under the go itself, which must not show up in the lists below.
    AddPerf(show, go, 9, "Own Perf", 1);
    Open(show);

    Click(RowOf(go));
    EXPECT_EQ(logic->Event().EventId, go);
    // The go is the loaded event, but its perfs are looked up under the event it belongs to.
    EXPECT_EQ(logic->Event().PerfEventId, event);
    EXPECT_TRUE(F().perfPickersVisible);
    for (const Choice* picker : {&F().cbxBasePerf, &F().cbxRoperPerf}) {
        // Sorted by PerfOrder, with positions as data, so Friday is 0 although it was added
        // second.
        EXPECT_EQ(picker->items, (std::vector<ListItem>{{"Unassigned", -1}, {"Friday", 0}, {"Saturday", 1}}));
        EXPECT_EQ(picker->index, 0);
    }
    // This list has the two perfs the other way round from the pickers.
    EXPECT_EQ(Texts(F().lstPerf), (QStringList{"Unassigned", "Saturday", "Friday"}));

    Click(RowOf(event));
    EXPECT_EQ(logic->Event().PerfEventId, event);
    // "Unassigned" and the event's two perfs; coming back from the go adds no row twice.
    EXPECT_EQ(F().cbxBasePerf.Count(), 3);
}

TEST_F(SelectionTest, TheHeaderRowLoadsAnEmptyEvent)
{
    const qint64 show = AddShow();
    AddEvent(show, "Team Roping", "ROPING", 2);
    Open(show);
    Click(1);
    ASSERT_TRUE(F().grpRopingVisible);
    // Carry-over labels as an earlier pick would have left them; loading from the header row has
    // to clear them.
    F().lblCEvent = "Barrels";
    F().lblCEventDrawId = "12";

    Click(0);
    EXPECT_EQ(logic->Event().EventId, 0);
    EXPECT_EQ(F().lblEventId, "0");
    EXPECT_FALSE(F().grpRopingVisible);
    EXPECT_FALSE(F().cmdAddVisible);
    EXPECT_EQ(lines.MaxRows(), 0);
    EXPECT_TRUE(F().lblCEvent.isEmpty());
    EXPECT_EQ(F().lblCEventDrawId, "0");
    // The title is the event's name followed by " - All", and the name is empty here.
    EXPECT_EQ(F().txtName, " - All");
}

// An event whose read fails says so and shows none of its entries: a half-read event would pass for
// one without entries, and an entry added to it would miss the caps and duplicates. Without
// EventDrawContestants the settings read and the entries not.
TEST_F(SelectionTest, AnEventThatCannotBeReadSaysSoAndShowsNothingOfIt)
{
    const qint64 show = AddShow();
    const int roping = AddEvent(show, "Team Roping", "roping", 2);
    AddRotation(show, roping, 1, "Slack", 1);
    AddEntries(show, roping, 2);
    Open(show);
    Click(RowOf(roping));
    // Taken from a good load, to compare with the load after each failure.
    const int rows = grid.SheetAt(1).MaxRows();
    ASSERT_GT(rows, 0);
    // The first table makes the settings read fail, the second lets it pass and fails at the
    // entries, when part of the event has already been read.
    for (const char* table : {"ShowEvents", "EventDrawContestants"}) {
        SCOPED_TRACE(table);
        LoseTable(table);
        const ActionResult loaded = logic->fpSpread9_Click(1, RowOf(roping));
        // Put back before the checks, so that the good load at the end of the round has its table
        // again.
        RestoreTable(table);
        EXPECT_FALSE(loaded.Ok);
        EXPECT_EQ(loaded.Message, ReadFailure(Said::EventUnread));
        EXPECT_EQ(logic->Event().EventId, 0);
        EXPECT_EQ(F().lblEventId, "0");
        EXPECT_EQ(F().lbleventname, "");
        EXPECT_FALSE(F().grpRopingVisible);
        EXPECT_EQ(grid.SheetCount(), 1);
        EXPECT_EQ(grid.SheetAt(1).MaxRows(), 0);
        // The list must stay usable after a failure, since clicking the row again is how the event
        // gets loaded.
        EXPECT_TRUE(F().fpSpread9Enabled);
        EXPECT_TRUE(F().fpSpread10Visible);
        ASSERT_TRUE(logic->fpSpread9_Click(1, RowOf(roping)).Ok);
        EXPECT_EQ(grid.SheetAt(1).MaxRows(), rows);
    }
}
