// Adding entries from the basic entry panel: room in the rotation and perf, the checks and the
// duplicate question, the write of the entry with its carry-over copies, the validation dialog,
// the sheets' appends; and the carry-over source choice of both panels.
#include "EntryFixture.h"

#include "sheets/EntryAdd.h"
#include "sheets/EntrySheetLayout.h"
#include "entry/dlgValidateUpdateLogic.h"
#include "support/OwnServer.h"
#include "support/Said.h"

namespace {

// One call of the validation dialog, as the fixture's callback recorded it.
struct Shown {
    QString caption;
    ValidationResults results;
    int rowsWhenShown = 0; // EventDraw rows of the show while the dialog was up
};

// Runs the entry panel's logic with recording callbacks in place of its dialogs. A test sets up
// its rows, calls Load, fills the lines with Team or Line, presses a button, and then compares the
// tables, the sheets and what was recorded. Rows inserted after Load are not on the sheets until
// the next one.
class AddEntryTest : public EntryTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the logic, the show and the members are built on it.
        EntryTest::SetUp();
        logic = MakeLogic(Dialogs());
        logic->SetupLineGrid();
        show = AddShow();
        // Both events take two contestants per entry, which Team and AllEntries rely on. No event
        // is loaded here, so that a test can first add rotations, perfs, links and earlier
        // entries.
        event = AddEvent(show, QStringLiteral("Team Sorting"), QStringLiteral("Time"), 2);
        copyEvent = AddEvent(show, QStringLiteral("Sorting Average"), QStringLiteral("Time"), 2);
        smith = Member(QStringLiteral("Smith"), QStringLiteral("John"));
        jones = Member(QStringLiteral("Jones"), QStringLiteral("Amy"));
        brown = Member(QStringLiteral("Brown"), QStringLiteral("Bo"));
    }
    frmShowEntryLogic::Host Dialogs()
    {
        frmShowEntryLogic::Host host;
        // The rows are counted during the call and over the whole show, so copies in other events
        // count as well. That lets a test tell whether the writes came before the dialog.
        host.ValidateUpdate = [this](const ValidationResults& results, const QString& caption) {
            shown.push_back({caption, results, Count("EventDraw", "RaceId = ?", {show})});
        };
        // An empty choice stands for a dialog closed without OK.
        host.CarryOver = [this](const CarryOverRequest& request) {
            requests.push_back(request);
            return choice;
        };
        host.ShowAllSheetEnd = [this] { ++allSheetEnds; };
        return host;
    }
    int Member(const QString& last, const QString& first)
    {
        // AddMember takes the first name first, while this helper and the member list take the
        // last name first. The member goes into the table and the shared list before LoadMembers,
        // so that the panel knows the new id as well.
        const int id = AddMember(first, last);
        MemberListOps::Append(*Module1::MemberList, last, first, id);
        logic->LoadMembers();
        return id;
    }
    // An entry added to the event "from" is copied into the event "to"; the link's row belongs to
    // "to" and names "from" as its source.
    void Link(int from, int to)
    {
        Insert("showeventcarryover", {{"raceid", show}, {"eventid", to}, {"carryovereventid", from}});
    }
    void Rotation(int id, const QString& name, int size, int order)
    {
        // The size is the most entries the rotation takes, and 0 sets no limit; the same holds for
        // the size of a perf.
        Insert("EventSections", {{"ShowId", show}, {"EventId", event}, {"SectionId", id}, {"SectionName", name},
                                 {"SectionCount", size}, {"SectionOrder", order}, {"DrawLocked", 0}});
    }
    // The group is the id of the event that owns the perf, which can differ from the event whose
    // entries ride in it, as with a go.
    void Perf(int group, int id, const QString& name, int size)
    {
        Insert("EventPerfs", {{"ShowId", show}, {"PerfEventId", group}, {"PerfId", id}, {"PerfName", name}, {"PerfCount", size},
                              {"PerfOrder", id}, {"DrawLocked", 0}});
    }
    // Without an argument it loads the main event. The show has to be chosen and the event's id
    // has to be in the grid before LoadEvent is called with that cell. Only the tag of row 1 is
    // set, so a test that checks the counts in the events list fills it through cbxRace_Click
    // instead.
    void Load(int eventId = 0)
    {
        F().cbxRace.Clear();
        F().cbxRace.Add(QStringLiteral("Spring Show"), show);
        F().cbxRace.index = 0;
        events.SetTag(frmShowEntryLogic::ColEventName, 1, qint64(eventId ? eventId : event));
        logic->LoadEvent(frmShowEntryLogic::ColEventName, 1);
    }
    // Entry line row with that member (0: an open slot) and rating.
    void Line(int row, qint64 member, double rating = 0)
    {
        // Reads the line and writes it back, so fields not set here, such as stock or draw
        // entries, keep their values.
        EntryLine l = logic->GetEntryLine(row);
        l.memberId = member;
        l.memberName = member ? QStringLiteral("Member %1").arg(member) : QString();
        l.rating = rating;
        l.position = QStringLiteral("None");
        l.fee = 25;
        logic->SetEntryLine(row, l);
    }
    void Team(qint64 a, qint64 b)
    {
        Line(1, a);
        Line(2, b);
    }
    int Entries(int eventId) { return Count("EventDraw", "RaceId = ? and EventId = ?", {show, eventId}); }
    // Each entry takes two rows of the sheet, one per contestant, so 4 rows are 2 entries. The
    // result holds only for events with two contestants.
    int AllEntries() { return grid.SheetAt(1).MaxRows() / 2; }
    // An earlier entry of the event with these two members.
    void Earlier(int id, int a, int b, Columns more = {})
    {
        // Sets DisplayOrder and PickDraw itself, so a test must not pass them again.
        more.insert(more.begin(), {{"DisplayOrder", id}, {"PickDraw", 1}});
        AddEntryRow(show, event, id, more);
        AddContestantRow(show, event, id, 1, a);
        AddContestantRow(show, event, id, 2, b);
    }

    qint64 show = 0;
    int event = 0, copyEvent = 0, smith = 0, jones = 0, brown = 0;
    std::vector<Shown> shown;
    std::vector<CarryOverRequest> requests;
    // What the carry-over dialog will return; empty until a test sets it.
    std::optional<CarryOverChoice> choice;
    int allSheetEnds = 0;
};

TEST_F(AddEntryTest, ARotationOrPerfWithoutRoomRefusesBeforeAnythingIsWritten)
{
    Rotation(1, "Morning", 10, 1);
    Perf(event, 1, "Slack", 10);
    Perf(event, 2, "Friday", 1);
    const int filler = Member("Filler", "Fay");
    // Nine entries fill the rotation to one below its 10. The first one takes Friday's single
    // place and the other eight go to Slack. Their member is none of the pair added below, so no
    // duplicate question gets in the way.
    for (int id = 1; id <= 9; ++id) Earlier(id, filler, 0, {{"SectionId", 1}, {"PerfId", id == 1 ? 2 : 1}, {"PerfEventId", event}});
    Load();
    Team(smith, jones);
    const QString full = "Adding this entry will exceed the maximum number of entries allowed.  This entry will not be added.";
    const struct {
        const char* number;
        int perfItem; // 0 "Unassigned", 1 Slack, 2 Friday
        int added;
    } presses[] = {
        {"2", 1, 0},   // 9 + 2 over the rotation's 10
        {"1", 2, 0},   // the perf of 1 is full
        {"1", 0, 1},   // "Unassigned" has no limit
        {"1", 1, 0},   // the rotation now holds 10
    };
    int total = 9;
    // The order of the presses matters, because the third one fills the rotation. The fourth is
    // then refused although Slack, with 8 of 10, still has room.
    for (const auto& p : presses) {
        SCOPED_TRACE(p.number);
        // Empties the message log, so that each press is compared with its own messages only.
        Ask::ClearScript();
        F().txtNoOfEntries = p.number;
        F().cbxBasePerf.index = p.perfItem;
        // A refusal is reported as skipped, so Skipped must be true exactly when nothing was
        // added.
        EXPECT_TRUE(logic->cmdAdd_Click().Skipped == (p.added == 0));
        total += p.added;
        EXPECT_EQ(Entries(event), total);
        EXPECT_EQ(Ask::ShownMessages(), p.added ? QStringList{} : QStringList{full});
        if (!p.added) {
            EXPECT_EQ(Ask::ShownLog().at(0).title, "Add Entry");
            EXPECT_EQ(F().txtNoOfEntries, p.number); // the panel keeps its values
        }
    }
    // The entry of "Unassigned": perf 0, in no perf.
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventId = ? and PerfId = 0 and PickDraw = 1 and SectionId = 1", {show, event}), 1);
    // EntryCnt is the index of the last entry, not a count: 7 stands for the eight entries of
    // Slack, and the 0 below for the one of Friday. Neither has changed.
    EXPECT_EQ(logic->Event().Perf(0)->EntryCnt, 7);
    EXPECT_EQ(logic->Event().Perf(1)->EntryCnt, 0);
    // The nine earlier entries have indexes 0 to 8, so the new one is at 9.
    const int newId = logic->Event().Entry(9)->EventDrawId;
    EXPECT_EQ(grid.SheetAt(grid.SheetByName("Perfs")).FindRowByTag(1, newId), -1);
    EXPECT_EQ(AllEntries(), 10);
}

TEST_F(AddEntryTest, EachPassOfADuplicateAsksAndNoEndsTheAddWithNothingOfIt)
{
    Earlier(1, smith, jones);
    Link(event, copyEvent);
    Load();
    Team(smith, jones);
    F().txtNoOfEntries = "3";
    // Two answers are enough for three passes, because the No to the second ends the add before
    // the third can ask.
    Ask::PushAnswer(Ask::Answer::Yes);
    Ask::PushAnswer(Ask::Answer::No);
    EXPECT_TRUE(logic->cmdAdd_Click().Skipped);
    const QString question = "This will create a duplicate entry.  Continue?";
    EXPECT_EQ(Ask::ShownMessages(), (QStringList{question, question}));
    EXPECT_EQ(Ask::ShownLog().at(1).title, "Duplicate Entry Warning");
    // The passes of one add are one write: the accepted first pass goes with the declined second.
    EXPECT_EQ(Entries(event), 1);
    // Index 0 is the last entry, so only the earlier one is left in the loaded event too.
    EXPECT_EQ(logic->Event().EntryCnt, 0);
    EXPECT_EQ(AllEntries(), 1);
    EXPECT_EQ(Entries(copyEvent), 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(F().txtNoOfEntries, "3"); // an add that ends early leaves the panel

    // Accepted each time: three entries; the dialog reports each pass once the add is written.
    Ask::ClearScript();
    // The pair is already entered before the first pass, so all three passes ask.
    for (int i = 0; i < 3; ++i) Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_TRUE(logic->cmdAdd_Click().Ok);
    EXPECT_EQ(Entries(event), 4);
    // Four entries, with the last at index 3.
    EXPECT_EQ(logic->Event().EntryCnt, 3);
    EXPECT_EQ(AllEntries(), 4);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].caption, "Add Entry");
    // One result for the entry and one for its copy.
    ASSERT_EQ(shown[0].results.size(), 2u);
    EXPECT_TRUE(shown[0].results[0].Passed());
    Grid::SpreadSheet dialog;
    // Passes the recorded results to the dialog's own logic on a bare sheet, to check the text a
    // user would read in row 1.
    dlgValidateUpdateLogic(shown[0].results, dialog).Form_Load();
    EXPECT_EQ(dialog.Text(ValidateGrid::Status, 1), "Success");
    // Three accepted passes leave a single copy, so the copy event takes the pair only once.
    EXPECT_EQ(Entries(copyEvent), 1);
}

TEST_F(AddEntryTest, AFailedCapIsRefusedWithEveryFailedCheckAndNoQuestion)
{
    Earlier(1, smith, jones);
    // A value equal to a cap passes and only a higher one fails. In the first case 4.5 + 4.0 = 8.5
    // is over the team cap of 8.0, while the rating of 4.5 just meets the individual cap. In the
    // second, 5.0 is over 4.5 but the team's 6.0 is within 8.0.
    SetColumn("ShowEvents", "EventCap", 8.0, show, event);
    SetColumn("ShowEvents", "EventIndivCap", 4.5, show, event);
    // The leading and trailing spaces and the line ends are part of the expected text, and the
    // last case joins the phrases in this order.
    const QString team = " Team Rating is over the event cap.  \r\n";
    const QString indiv = " An individual rating is over the event individual cap.  \r\n";
    const QString entries = " An individual is over the max allowed entries.  \r\n";
    const QString duplicate = " This is a duplicate entry.  ";
    const struct {
        const char* what;
        int a, b;
        double ratingA, ratingB;
        // 0 sets no cap, which is why Smith's second entry passes this check in the first two
        // cases.
        int entriesCap;
        QString message;
    } cases[] = {
        {"team over the cap", smith, brown, 4.5, 4.0, 0, team},
        {"one over the individual cap", smith, brown, 5.0, 1.0, 0, indiv},
        {"Smith's second entry over a cap of 1", smith, brown, 1.0, 1.0, 1, entries},
        {"every cap and a duplicate: no question, every phrase", smith, jones, 5.0, 4.0, 1, team + indiv + entries + duplicate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ask::ClearScript();
        SetColumn("ShowEvents", "EventEntriesCnt", c.entriesCap, show, event);
        // The cap was changed in the table, so the event is loaded again before the lines are
        // filled.
        Load();
        Line(1, c.a, c.ratingA);
        Line(2, c.b, c.ratingB);
        EXPECT_TRUE(logic->cmdAdd_Click().Skipped);
        // The list must hold exactly one message: a duplicate question beside the refusal would
        // fail here.
        EXPECT_EQ(Ask::ShownMessages(), QStringList{c.message});
        EXPECT_EQ(Ask::ShownLog().at(0).title, "Info");
        EXPECT_EQ(Entries(event), 1);
    }
}

TEST(AddEntryRules, ACheckThatCouldNotRunRefusesWithItsReason)
{
    EntryCheck check;
    check.TeamCapOk = check.IndivCapOk = check.NoDuplicate = check.MembersOk = true;
    // EntriesOk is false because the count could not be made, not because the cap was passed. The
    // text therefore has to give Problem in place of the usual phrase about too many entries.
    check.EntriesOk = false;
    check.Problem = "The entries of Smith, John in Team Sorting could not be counted.";
    EXPECT_TRUE(EntryAdd::CapFailed(check));
    EXPECT_EQ(EntryAdd::FailureText(check), " The entries of Smith, John in Team Sorting could not be counted.\r\n");
}

TEST_F(AddEntryTest, AnOpenSlotIsAddedBesideAMemberButNotAlone)
{
    Load();
    Team(smith, 0);
    EXPECT_TRUE(logic->cmdAdd_Click().Ok);
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
    // The open slot has a row of its own with member 0, and its description may be null or empty.
    EXPECT_EQ(Count("EventDrawContestants", "RaceId = ? and EventId = ? and EntryOrder = 2 and MemberId = 0 and coalesce(Description, '') = ''",
                    {show, event}),
              1);
    EXPECT_EQ(AllEntries(), 1);

    // Open slots only: no entry, and the panel says what is missing.
    Team(0, 0);
    // Unlike the refusals over room or caps, this press is checked for a result that is not Ok,
    // with a message telling the user what to choose.
    EXPECT_FALSE(logic->cmdAdd_Click().Ok);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Choose a contestant in at least one line before you add the entry."});
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventId = ?", {show, event}), 1);
    EXPECT_EQ(AllEntries(), 1);
}

TEST_F(AddEntryTest, TheAddEntryDialogShowsAfterTheCopiesAreWrittenAndOnlyWhenOneWasTried)
{
    Link(event, copyEvent);
    Load();
    Team(smith, jones);
    EXPECT_TRUE(logic->cmdAdd_Click().Ok);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Add Entry");
    EXPECT_EQ(shown[0].rowsWhenShown, 2); // the entry and its copy, written before the dialog
    ASSERT_EQ(shown[0].results.size(), 2u);
    // Index 0 holds the result of the entry itself, so the copy's event is named at index 1.
    EXPECT_EQ(shown[0].results[1].EventName, "Sorting Average");
    const int id = logic->Event().Entry(0)->EventDrawId;
    // The copy points back to its source by entry id and event id.
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventId = ? and CarryOver = ? and CarryOverEvent = ?", {show, copyEvent, id, event}), 1);
    EXPECT_TRUE(logic->Event().Entry(0)->HasCarryOvers);
    // The id cell in the entry's first row takes the colour that marks an entry with copies.
    EXPECT_EQ(grid.SheetAt(1).BackColor(frmShowEntryLogic::AllEntryId, 1), EntrySheets::kHasCopies);

    // The copy's event links on to nowhere: no copy tried, no dialog.
    Load(copyEvent);
    Team(brown, jones);
    EXPECT_TRUE(logic->cmdAdd_Click().Ok);
    EXPECT_EQ(shown.size(), 1u);
    // The copy made by the first add and the entry added just now.
    EXPECT_EQ(Entries(copyEvent), 2);
}

TEST_F(AddEntryTest, TheNewEntryGoesOnEverySheetAndThePanelIsReadyForTheNext)
{
    Rotation(1, "Morning", 0, 1);
    Rotation(2, "Evening", 0, 2);
    Perf(event, 7, "Slack", 0);
    Earlier(1, brown, jones, {{"SectionId", 2}});
    Load();
    Team(smith, jones);
    // The rotation list starts with the first rotation, so index 1 is Evening. The perf list
    // starts with "Unassigned", so its index 1 is Slack.
    F().cbxBaseGroup.index = 1;
    F().cbxBasePerf.index = 1;
    // The carry-over choice is held in these labels, and the add writes the event and entry ids
    // from them into the new row.
    F().lblCEventId = QString::number(copyEvent);
    F().lblCEventDrawId = "5";
    F().lblCEvent = "Sorting Average";
    F().txtNoOfEntries = "1";
    EXPECT_TRUE(logic->cmdAdd_Click().Ok);

    clsEvent& ev = logic->Event();
    // Index 1 is the last of two entries: the earlier one at 0 and the new one at 1.
    ASSERT_EQ(ev.EntryCnt, 1);
    const auto entry = ev.Entry(1);
    EXPECT_EQ(entry->DisplayOrder, 2);
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventId = ? and EventDrawId = ? and SectionId = 2 and PerfId = 7 and PerfEventId = ? "
                                 "and PickDraw = 1 and CarryOver = 5 and CarryOverEvent = ? and DisplayOrder = 2",
                    {show, event, entry->EventDrawId, event, copyEvent}),
              1);
    EXPECT_EQ(grid.SheetAt(1).MaxRows(), 4);
    // The earlier entry takes rows 1 and 2 and the new one rows 3 and 4. The id is tagged on the
    // first row of the pair, while the active row is the last one.
    EXPECT_EQ(grid.SheetAt(1).TagValue(frmShowEntryLogic::AllEntryId, 3), entry->EventDrawId);
    EXPECT_EQ(grid.SheetAt(1).ActiveRow(), 4);
    EXPECT_EQ(ev.Section(1)->EntryCnt, 1);
    EXPECT_EQ(ev.Section(1)->Entry(1)->EventDrawId, entry->EventDrawId);
    const Grid::SpreadSheet& rotations = grid.SheetAt(grid.SheetByName("Rotations"));
    EXPECT_GT(rotations.FindRowByTag(1, entry->EventDrawId), 0);
    // The earlier entry has no perf, so the new one is the first in Slack, at index 0. In Evening
    // it comes second, at index 1.
    EXPECT_EQ(ev.Perf(0)->EntryCnt, 0);
    EXPECT_EQ(ev.Perf(0)->Entry(0)->EventDrawId, entry->EventDrawId);
    EXPECT_GT(grid.SheetAt(grid.SheetByName("Perfs")).FindRowByTag(1, entry->EventDrawId), 0);

    // Fresh counts, the carry-over choice cleared, one entry next, the member picker on line 1.
    EXPECT_EQ(logic->GetEntryLine(1).entryCount, 1);
    EXPECT_EQ(logic->GetEntryLine(2).entryCount, 2);
    EXPECT_EQ(F().lblCEvent, "No Carry Over");
    EXPECT_EQ(F().lblCEventId, "0");
    EXPECT_EQ(F().lblCEventDrawId, "0");
    EXPECT_EQ(F().txtNoOfEntries, "1");
    EXPECT_EQ(logic->Editor().open, LineStop::Name);
    EXPECT_EQ(logic->Editor().row, 1);
    EXPECT_GE(allSheetEnds, 1);
}

TEST_F(AddEntryTest, AFailedCopyWriteLeavesNothingAndTheNextPressAddsOnce)
{
    Link(event, copyEvent);
    Load();
    Team(smith, jones);
    ExpectSqlFailures();
    // Refuses inserts for the copy's event only. The entry's own insert can succeed first, and the
    // test shows that it is undone when the copy fails.
    RefuseWrites("EventDraw", "insert", QStringLiteral("new.EventId = %1").arg(copyEvent));
    const ActionResult failed = logic->cmdAdd_Click();
    EXPECT_FALSE(failed.Ok);
    // A failed write is neither Ok nor Skipped, which sets it apart from a refusal by a check or
    // by the user.
    EXPECT_FALSE(failed.Skipped);
    EXPECT_TRUE(failed.Message.contains("Sorting Average")) << failed.Message.toStdString();
    EXPECT_EQ(Count("EventDraw", "RaceId = ?", {show}), 0);
    EXPECT_EQ(Count("EventDrawContestants", "RaceId = ?", {show}), 0);
    // -1 is the last index of an event without entries.
    EXPECT_EQ(logic->Event().EntryCnt, -1);
    EXPECT_EQ(grid.SheetAt(1).MaxRows(), 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(logic->GetEntryLine(1).memberId, smith); // the panel keeps its lines

    AllowWrites("EventDraw");
    EXPECT_TRUE(logic->cmdAdd_Click().Ok);
    EXPECT_EQ(Entries(event), 1);
    EXPECT_EQ(Entries(copyEvent), 1);
    // Two contestants for the entry and two for its copy, so the failed press left no rows behind.
    EXPECT_EQ(Count("EventDrawContestants", "RaceId = ?", {show}), 4);
    EXPECT_EQ(AllEntries(), 1);
}

TEST_F(AddEntryTest, AnEntryInAPerfOfAGoStaysInThatPerfAfterAReload)
{
    const int go = AddEvent(show, QStringLiteral("Team Sorting Go 2"), QStringLiteral("Time"), 2);
    // The go takes its perfs from the main event through EventGoId, so the perf below is stored
    // under the main event's id.
    SetColumn("ShowEvents", "EventGoId", event, show, go);
    Perf(event, 3, "Saturday", 0);
    Load(go);
    Team(smith, jones);
    F().cbxBasePerf.index = 1;
    EXPECT_TRUE(logic->cmdAdd_Click().Ok);
    // PerfEventId has to be the main event's id and not the go's, or the reload would not find the
    // entry in its perf.
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventId = ? and PerfId = 3 and PerfEventId = ?", {show, go, event}), 1);
    Load(go);
    // Index 0, so the perf holds one entry after the reload.
    EXPECT_EQ(logic->Event().Perf(0)->EntryCnt, 0);
}

TEST_F(AddEntryTest, CarryOverButtonsAskForTheSourceOfTheLinesAndKeepTheChoice)
{
    Load();
    Insert("Horses", {{"MemberId", jones}, {"HorseId", 4}, {"HorseName", "Dash"}});
    choice = CarryOverChoice{copyEvent, 12, "Sorting Average", "Jones, Amy", "Dash", "3"};

    // A line without a member: nothing is asked.
    Team(smith, 0);
    logic->cmdCarryOver_Click();
    EXPECT_TRUE(requests.empty());

    Team(smith, jones);
    EntryLine last = logic->GetEntryLine(2);
    // The stock stands on the last line only, and the request has to carry it along with both
    // members.
    last.stockName = "Dash";
    int row = 2;
    logic->SetEntryLine(row, last);
    logic->cmdCarryOver_Click();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].raceId, show);
    EXPECT_EQ(requests[0].noOfContestants, 2);
    EXPECT_EQ(requests[0].stockName, "Dash");
    EXPECT_EQ(requests[0].memberIds, (std::vector<qint64>{smith, jones}));
    // The six labels are compared in the order of the choice's fields.
    const QStringList kept{F().lblCEventId, F().lblCEventDrawId, F().lblCEvent, F().lblCName, F().lblCStock, F().lblCEntry};
    EXPECT_EQ(kept, (QStringList{QString::number(copyEvent), "12", "Sorting Average", "Jones, Amy", "Dash", "3"}));

    // Closed without OK: the choice stands. The roping button asks for entries without stock and
    // shows the choice in its strip.
    choice.reset();
    logic->cmdRopCarryOver_Click();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].stockName, "");
    EXPECT_EQ(F().lblCEventDrawId, "12");
    EXPECT_EQ(F().fpSpread17Entry, "3");
    EXPECT_EQ(F().fpSpread17Event, "Sorting Average");

    // The next add carries over from it, then the choice is cleared.
    EXPECT_TRUE(logic->cmdAdd_Click().Ok);
    // No entry 12 was made in the copy's event: the add stores the chosen ids as they are.
    EXPECT_EQ(Count("EventDraw", "RaceId = ? and EventId = ? and CarryOver = 12 and CarryOverEvent = ?", {show, event, copyEvent}), 1);
    EXPECT_EQ(F().lblCEvent, "No Carry Over");
    EXPECT_EQ(F().lblCEventDrawId, "0");
}

// The events list counts what each action wrote, as a fresh count of the show's rows gives it: the
// entries of an add, its copies (some refused by their events), its draw entries, the draw entries
// added alone, a removal that leaves the copies as entries, an add refused with nothing written.
TEST_F(AddEntryTest, TheEventsListCountsWhatEachActionWrote)
{
    // Holds Smith and Jones already, so it refuses their copy while the other linked event takes
    // one.
    const int refusing = AddEvent(show, QStringLiteral("Sorting Final"), QStringLiteral("Time"), 2);
    // Has no link, so its count must stay at 1 through all the steps.
    const int untouched = AddEvent(show, QStringLiteral("Barrels"), QStringLiteral("Time"), 1);
    Link(event, copyEvent);
    Link(event, refusing);
    AddEntryRow(show, refusing, 50, {{"DisplayOrder", 1}}); // Smith and Jones are entered there already
    AddContestantRow(show, refusing, 50, 1, smith);
    AddContestantRow(show, refusing, 50, 2, jones);
    AddEntryRow(show, untouched, 51, {{"DisplayOrder", 1}});
    Earlier(1, brown, smith);
    F().cbxRace.Clear();
    F().cbxRace.Add(QStringLiteral("Spring Show"), show);
    F().cbxRace.index = 0;
    // Fills the events list with the show's four events, whose counts are the subject here. The
    // row to load is then looked up by its tag instead of being assumed.
    logic->cbxRace_Click();
    logic->LoadEvent(frmShowEntryLogic::ColEventName, events.FindRowByTag(frmShowEntryLogic::ColEventName, event));
    // Compares each row of the list with a fresh count from the table, so a count that was not
    // updated after a write shows up with its event id.
    const auto expectFreshCounts = [&](const char* after) {
        SCOPED_TRACE(after);
        ASSERT_EQ(events.MaxRows(), 4);
        for (int row = 1; row <= events.MaxRows(); ++row) {
            const int id = static_cast<int>(events.TagValue(frmShowEntryLogic::ColEventName, row));
            EXPECT_EQ(events.Number(frmShowEntryLogic::ColEventEntries, row), Entries(id)) << "event " << id;
        }
    };
    const auto drawEntries = [&](int line, int n) {
        EntryLine l = logic->GetEntryLine(line);
        l.drawEntries = n;
        logic->SetEntryLine(line, l);
    };

    Team(smith, jones);
    ASSERT_TRUE(logic->cmdAdd_Click().Ok);
    ASSERT_EQ(Entries(copyEvent), 1);
    ASSERT_EQ(Entries(refusing), 1);
    expectFreshCounts("an add copied into one event of two");

    Team(brown, jones);
    drawEntries(1, 1);
    F().txtNoOfEntries = "2";
    Ask::PushAnswer(Ask::Answer::Yes); // the second pass duplicates the first
    ASSERT_TRUE(logic->cmdAdd_Click().Ok);
    // Two entries were there, the earlier one and the first add; two passes and one draw entry
    // make 5.
    ASSERT_EQ(Entries(event), 5);
    expectFreshCounts("two passes with their copies and a draw entry");

    drawEntries(2, 2);
    ASSERT_TRUE(logic->AddDrawEntries().Ok);
    expectFreshCounts("draw entries alone");

    // The removal acts on the picked cell of the active sheet, so both are set before the click.
    F().fpSpread10ActiveSheet = 1;
    // Index 0 is the earlier entry, so the first add's entry is at 1.
    const int first = logic->Event().Entry(1)->EventDrawId; // the add's entry, with its copy
    grid.SheetAt(1).PickCell(frmShowEntryLogic::AllContestant, grid.SheetAt(1).FindRowByTag(frmShowEntryLogic::AllEntryId, first));
    // Answers the removal's question.
    Ask::PushAnswer(Ask::Answer::Yes);
    ASSERT_TRUE(logic->cmdRemove_Click().Ok);
    expectFreshCounts("a removal");

    Team(0, 0);
    EXPECT_FALSE(logic->cmdAdd_Click().Ok);
    expectFreshCounts("an add refused");
}

} // namespace

namespace {

// The entry page on a server of the test's own, which the test stops and starts.
class AddEntryServerStopTest : public OnOwnServer<AddEntryTest> {};

} // namespace

// The server restarts between two adds: the second is written on a new session, without a word,
// and so are the actions after it.
TEST_F(AddEntryServerStopTest, TheAddAfterARestartIsWrittenAndSoAreTheActionsAfterIt)
{
    Load();
    Team(smith, jones);
    ASSERT_TRUE(logic->cmdAdd_Click());
    // Ends the session that the first add used, so the second add can't be written on it.
    ASSERT_TRUE(server->Restart());
    Team(jones, brown);
    Ask::ClearScript();
    const ActionResult second = logic->cmdAdd_Click();
    EXPECT_TRUE(second.Ok) << second.Message.toStdString();
    // The lost session must not show: no message may come up for the user.
    EXPECT_EQ(Ask::ShownMessages().join('|').toStdString(), "");
    Team(smith, brown);
    EXPECT_TRUE(logic->cmdAdd_Click());
    EXPECT_EQ(Entries(event), 3);
    // The three entries are read from the tables again, so the sheet's count no longer rests on
    // what each add appended.
    Load();
    EXPECT_EQ(AllEntries(), 3);
}

// With the server down an add says the connection was lost and writes nothing; once the server is
// up the same add is written.
TEST_F(AddEntryServerStopTest, WithTheServerDownAnAddSaysTheConnectionWasLost)
{
    Load();
    Team(smith, jones);
    ExpectSqlFailures();
    // The server goes down only after the event is loaded and the lines are filled, so the add is
    // the first action to meet the lost connection.
    ASSERT_TRUE(server->Down());
    const ActionResult down = logic->cmdAdd_Click();
    EXPECT_FALSE(down.Ok);
    EXPECT_EQ(down.Message.toStdString(), Said::ConnectionLost.toStdString());
    ASSERT_TRUE(server->Up());
    // The table can only be counted once the server is up again.
    EXPECT_EQ(Entries(event), 0);
    const ActionResult up = logic->cmdAdd_Click();
    EXPECT_TRUE(up.Ok) << up.Message.toStdString();
    // Exactly one entry: the press that failed must not be written later beside the repeated one.
    EXPECT_EQ(Entries(event), 1);
    EXPECT_EQ(AllEntries(), 1);
}
