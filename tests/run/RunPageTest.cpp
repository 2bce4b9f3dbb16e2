// The run page's opening, its events tree, loading an event or go and the input column's layout.
#include "RunFixture.h"

#include "platform/Clock.h"
#include "support/Said.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Seeds shows, events, gos and entries in the database through the fixture, opens the run page on
// a show and clicks a tree node to load an event or go. The results are read from the page's
// fields in F(), from the grid's sheets and from the event object the page holds. Rows have to be
// seeded before Open, because that is when the tree is built. The later cases add a fixed clock
// and the audit setting, or take a table away during a load, to see what the page writes and what
// it clears.
class RunPageTest : public RunTest {};

TEST_F(RunPageTest, TheLastShowIsPreselectedOnlyWhenStored)
{
    const qint64 a = AddShow("Spring Show");
    const qint64 b = AddShow("Fall Show");
    AddEvent(b, "Barrels");
    // Nothing stored (0) gives no choice and an empty tree. An id that no show has (b + 100) puts
    // the combo on its first item but still lists no events. The id of the second show gives index
    // 1 and that show's single event.
    struct Case {
        qint64 lastShow;
        int index;
        size_t nodes;
    } cases[] = {{0, -1, 0}, {b + 100, 0, 0}, {b, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastShow);
        // A new logic object for each case, so that the index and the nodes of the case before
        // cannot satisfy this one.
        logic = std::make_unique<frmRunRaceLogic>(frmRunRaceLogic::Sheets{grid, rank, ranking});
        Open(c.lastShow);
        ASSERT_EQ(F().cbxRace.Count(), 2);
        EXPECT_EQ(F().cbxRace.index, c.index);
        EXPECT_EQ(F().TreeView1.size(), c.nodes);
    }
    EXPECT_EQ(F().cbxRace.items[0].text, "Spring Show");
    EXPECT_EQ(F().cbxRace.items[0].data, a);
    // Choosing a show stores it as the last one at once.
    F().cbxRace.index = 0;
    // The handler takes no argument and works from the index, so the index has to be set before
    // the call.
    logic->cbxRace_Click();
    EXPECT_EQ(Module1::GetLastShow(), a);
}

TEST_F(RunPageTest, TheTreeListsEachEventWithItsGosAndSelectsTheFirstWithoutLoadingIt)
{
    const qint64 show = AddShow();
    const int a = AddEvent(show, "Barrels A");
    const int b = AddEvent(show, "Poles B");
    const int a2 = AddGo(show, a, "A2");
    const int a3 = AddGo(show, a, "A3");
    Open(show);
    // A key is a letter with a running number, the event id and the go id, where 0 stands for the
    // event itself. With a = 1 and a2 = 3 the event is "S0*-1*-0" and its first go "E0*-1*-3",
    // whose third field names the event's key as parent. The gos follow directly after their
    // event, before the next event.
    const std::vector<RunTreeNode> expected{
        {QStringLiteral("S0*-%1*-0").arg(a), "Barrels A", "", 4, true},
        {QStringLiteral("E0*-%1*-%2").arg(a).arg(a2), "A2", QStringLiteral("S0*-%1*-0").arg(a), 5, false},
        {QStringLiteral("E1*-%1*-%2").arg(a).arg(a3), "A3", QStringLiteral("S0*-%1*-0").arg(a), 5, false},
        {QStringLiteral("S1*-%1*-0").arg(b), "Poles B", "", 4, true},
    };
    EXPECT_EQ(F().TreeView1, expected);
    EXPECT_EQ(F().TreeView1Selected, expected[0].key);
    EXPECT_FALSE(logic->EventLoaded());
    // An event node starts with picture 4. Collapsing changes it to 3 and expanding brings 4 back,
    // both found by the node's key.
    logic->TreeView1_Collapse(expected[0].key);
    EXPECT_EQ(F().TreeView1[0].picture, 3);
    logic->TreeView1_Expand(expected[0].key);
    EXPECT_EQ(F().TreeView1[0].picture, 4);
}

TEST_F(RunPageTest, AGoLoadsItsOwnEntriesInItsEventsPerfs)
{
    const qint64 show = AddShow();
    const int base = AddEvent(show, "Barrels");
    const int go = AddGo(show, base, "Barrels 2");
    AddPerf(show, base, 1, "Friday", 1);
    AddEntry(show, base, 1, {{"PerfId", 1}, {"PerfEventId", base}});
    // Both entries point to perf 1 of the base event through PerfEventId, but this one belongs to
    // the go. The go's own list therefore holds one entry while the perf holds two.
    AddEntry(show, go, 2, {{"PerfId", 1}, {"PerfEventId", base}});
    Open(show);
    clsEvent& ev = Click(go);
    EXPECT_EQ(ev.EventId, go);
    EXPECT_EQ(ev.PerfEventId, base);
    // EntryCnt is the highest index, not a count: 0 means one entry here, and 1 means two for the
    // perf below. PerfCount works the same way.
    ASSERT_EQ(ev.EntryCnt, 0);
    EXPECT_EQ(ev.Entry(0)->EventDrawId, 2);
    EXPECT_EQ(ev.PerfCount, 0);
    EXPECT_EQ(F().txtPerfName, "Barrels 2 - All");
    // The perf's entries are read when its sheet is first shown.
    EXPECT_EQ(grid.SheetAt(grid.SheetByName("Perfs")).MaxRows(), 0);
    ASSERT_TRUE(logic->fpSpread10_SheetChanged(1, grid.SheetByName("Perfs")));
    EXPECT_EQ(ev.Perf(0)->EntryCnt, 1); // the perf holds both gos' entries
    EXPECT_EQ(F().txtPerfName, "Barrels 2 - Perfs");
}

TEST_F(RunPageTest, TheDetailsAndInputColumnFollowTheFormat)
{
    const qint64 show = AddShow("Spring Show");
    // The boxes stand 455 apart, and each optional one (penned count, handicap) takes a slot and
    // starts the column 200 higher. "Time" has neither: 5355, 5810, 6265. "Pen" with handicaps has
    // both: timer 4955, penned 5410, penalty 5865, handicap 6320, final 6775.
    struct Case {
        const char* format;
        bool handicaps;
        int judges;
        bool score, time, penned, judgeShown;
        const char* rakeCaption;
        int timerTop, penaltyTop, finalTop;
    } cases[] = {
        {"Time", false, 0, false, true, false, false, "Rake After", 5355, 5810, 6265},
        {"Score", true, 2, true, false, false, true, "Rake After", 5155, 5610, 6520},
        {"Pen", true, 0, false, true, true, false, "Herd Change", 4955, 5865, 6775},
        {"Roping", false, 0, false, true, false, false, "Herd Change", 5355, 5810, 6265},
        // The names compare in upper case.
        {"pen", true, 0, false, true, true, false, "Herd Change", 4955, 5865, 6775},
        {"SCORE", true, 2, true, false, false, true, "Rake After", 5155, 5610, 6520},
        {"ROPING", false, 0, false, true, false, false, "Herd Change", 5355, 5810, 6265},
        {"3D", false, 0, false, true, false, false, "Rake After", 5355, 5810, 6265},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Every case adds one more event to the same show, so the page is opened again below to
        // list it before it is clicked by id.
        const int event = AddEvent(show, QStringLiteral("Ev %1").arg(c.format), c.format, 2);
        Set(show, event, "EventHandicaps", c.handicaps ? 1 : 0);
        Set(show, event, "EventNoOfJudge", c.judges);
        Set(show, event, "EventRakeAfter", 3);
        Set(show, event, "EventCap", 12.5);
        Set(show, event, "EventDate", "2008-06-14");
        Open(show);
        Click(event);
        EXPECT_EQ(F().lblFormat, c.format);
        EXPECT_EQ(F().lblDate, "6/14/2008");
        EXPECT_EQ(F().lblNoOfContest, "2");
        EXPECT_EQ(F().lblCap, "12.5");
        EXPECT_EQ(F().lblRake, "3");
        EXPECT_EQ(F().lblRakeA, c.rakeCaption);
        EXPECT_EQ(F().lblEventName, QStringLiteral("Spring Show : Ev %1 6/14/2008").arg(c.format));
        EXPECT_EQ(F().lblScoreVisible, c.score);
        EXPECT_EQ(F().lblTimeVisible, c.time);
        EXPECT_EQ(F().txtNoPennedVisible, c.penned);
        EXPECT_EQ(F().fpRankPenVisible, c.penned);
        EXPECT_EQ(F().lblHandicapVisible, c.handicaps);
        EXPECT_EQ(F().lblJudgeVisible, c.judgeShown);
        EXPECT_EQ(F().cmdJudgeVisible, c.judgeShown);
        EXPECT_EQ(F().txtTimerTimeTop, c.timerTop);
        EXPECT_EQ(F().txtPenaltyTimeTop, c.penaltyTop);
        EXPECT_EQ(F().lblFinalTimeTop, c.finalTop);
        // The box's place is checked only where it is shown; the handicap label below is treated
        // alike.
        if (c.penned) {
            EXPECT_EQ(F().txtNoPennedTop, c.timerTop + 455);
        }
        if (c.handicaps) {
            EXPECT_EQ(F().lblHandicapTop, c.finalTop - 455);
        }
        // The same zeros a row click writes, whatever the boxes held before.
        EXPECT_EQ((QStringList{F().txtTimerTime, F().txtPenaltyTime, F().lblFinalTime, F().txtNoPenned}),
                  (QStringList{"0", "0", "0", "0"}));
        // Leaves other values behind, so that the zeros expected in the next case have to be
        // written by its own load.
        F().txtTimerTime = F().txtPenaltyTime = F().lblFinalTime = "12.5";
    }
}

TEST_F(RunPageTest, AnotherShowClearsTheLoadedEvent)
{
    const qint64 a = AddShow("Spring Show");
    const qint64 b = AddShow("Fall Show");
    const int event = AddEvent(a, "Barrels");
    AddEntry(a, event, 1);
    Open(a);
    Click(event);
    // Proves that a row was there, so the 0 rows further down can only come from clearing.
    ASSERT_EQ(grid.SheetAt(1).MaxRows(), 1);
    F().cbxRace.index = F().cbxRace.FindData(b);
    logic->cbxRace_Click();
    EXPECT_FALSE(logic->EventLoaded());
    // An event id of 0 marks the event object as empty.
    EXPECT_EQ(logic->m_oSEvent().EventId, 0);
    EXPECT_EQ(grid.SheetAt(1).MaxRows(), 0);
    EXPECT_EQ(F().lblEventName, "");
    EXPECT_EQ(F().txtPerfName, "");
    // Empty because the second show has no events, which also shows that the first show's nodes
    // are gone.
    EXPECT_TRUE(F().TreeView1.empty());
}

TEST_F(RunPageTest, ANodeClickedWhileALoadYieldsStartsNoSecondLoad)
{
    const qint64 show = AddShow();
    const int first = AddEvent(show, "Barrels");
    const int second = AddEvent(show, "Poles");
    AddEntry(show, first, 1);
    AddEntry(show, second, 2);
    Open(show);
    const QString secondKey = F().TreeView1[1].key;
    int yields = 0;
    bool disabledWhileYielding = true;
    // The load calls this hook while it is under way, and each call clicks the other event's node.
    // That click has to be turned away by the page itself.
    logic->WindowHost().Yield = [&] {
        ++yields;
        // Joined with && so that a single yield with Loading off is remembered to the end.
        disabledWhileYielding = disabledWhileYielding && F().Loading;
        logic->TreeView1_NodeClick(secondKey);
    };
    clsEvent& ev = Click(first);
    // Without this check the test would also pass if the hook had never run.
    EXPECT_GT(yields, 2);
    EXPECT_TRUE(disabledWhileYielding);
    EXPECT_EQ(ev.EventId, first);
    EXPECT_FALSE(F().Loading);
    EXPECT_TRUE(F().fpSpread10Visible);
    // Entry 1 belongs to the first event and entry 2 to the second, so the tag tells whose rows
    // are on the sheet.
    EXPECT_EQ(grid.SheetAt(1).TagValue(frmRunRaceLogic::TagId, 1), 1);
}

TEST_F(RunPageTest, ACreatedGoIsListedWhenThePageIsNextActivated)
{
    const qint64 show = AddShow();
    const int event = AddEvent(show, "Barrels");
    Open(show);
    AddGo(show, event, "Barrels 2");
    // The go is already in the database, but without the flag an activation does not read the tree
    // again and it stays at one node.
    logic->Form_Activate();
    EXPECT_EQ(F().TreeView1.size(), 1u);
    logic->m_bGoCreated = true;
    logic->Form_Activate();
    EXPECT_EQ(F().TreeView1.size(), 2u);
    // The flag is used up by the activation that acted on it.
    EXPECT_FALSE(logic->m_bGoCreated);
}

// --- the audit file ---

class RunAuditTest : public RunTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the rows below are added through the fixture it
        // prepares.
        RunTest::SetUp();
        // A fixed time makes the audit line predictable: 15:22:10 is written as "3:22:10 PM".
        Clock::Set(QDateTime(QDate(2008, 6, 14), QTime(15, 22, 10)));
        show = AddShow("Spring Show");
        event = AddEvent(show, "Barrels Open");
        Set(show, event, "EventDate", "2008-06-14");
        AddEntry(show, event, 1);
        Sql("update ShowConfig set ResultsAudit = 1");
    }
    void TearDown() override
    {
        // Replaces the fixed time with a null one, so that it does not carry over into later
        // tests.
        Clock::Set(QDateTime());
        RunTest::TearDown();
    }
    // A file that cannot be opened reads as empty, so this cannot tell a missing file from an
    // empty one. The test for the switched-off setting asks for the file's existence instead.
    QByteArray Audit() const
    {
        QFile file(frmRunRaceLogic::AuditFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    qint64 show = 0;
    int event = 0;
};

TEST_F(RunAuditTest, EachNodeClickAppendsOneEventLine)
{
    Open(show);
    EXPECT_TRUE(F().lblAuditVisible);
    Click(event);
    // The line is the page's event title followed by the quoted time, and it ends in CR LF.
    const QByteArray line = "Spring Show : Barrels Open 6/14/2008, '6/14/2008 3:22:10 PM'\r\n";
    EXPECT_EQ(Audit(), line);
    // The same node again: a repeated click on the loaded event is logged like the first.
    Click(event);
    EXPECT_EQ(Audit(), line + line); // appended, never rewritten
}

TEST_F(RunAuditTest, NoLineWhileTheSettingIsOff)
{
    // Overrides the 1 from SetUp, and does so before Open because the audit label is checked right
    // after it.
    Sql("update ShowConfig set ResultsAudit = 0");
    Open(show);
    EXPECT_FALSE(F().lblAuditVisible);
    Click(event);
    EXPECT_FALSE(QFile::exists(frmRunRaceLogic::AuditFile()));
}

TEST_F(RunAuditTest, AFileThatCannotBeAppendedStillLoadsTheEventAndSaysWhichFile)
{
    // A folder where the file would be: no one, not even the superuser, can append to it.
    ASSERT_TRUE(QDir(Folder()).mkdir("ResultsAudit.txt"));
    Ask::SetScripted(true);
    Open(show);
    clsEvent& ev = Click(event);
    // One entry, as the highest index is 0: the event loaded although its audit line could not be
    // written.
    EXPECT_EQ(ev.EntryCnt, 0);
    EXPECT_EQ(grid.SheetAt(1).TagValue(frmRunRaceLogic::TagId, 1), 1);
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_TRUE(Ask::ShownMessages()[0].contains(frmRunRaceLogic::AuditFile())) << Ask::ShownMessages()[0].toStdString();
}

} // namespace

// A load whose read fails says so and leaves nothing of the event on view: a half-read event would
// pass for one without entries. Without EventDrawContestants the settings read and the entries not.
TEST_F(RunPageTest, AnEventThatCannotBeReadSaysSoAndShowsNothingOfIt)
{
    const qint64 show = AddShow();
    const int ev = AddEvent(show, "Barrels");
    AddEntry(show, ev, 1);
    AddEntry(show, ev, 2);
    Open(show);
    Click(ev);
    // The row count of a good load, against which the reload after each failure is measured.
    const int rows = grid.SheetAt(1).MaxRows();
    ASSERT_GT(rows, 0);
    // Kept now, so that the failing load and the reload both click the very same node.
    const QString key = F().TreeView1Selected;
    for (const char* table : {"ShowEvents", "EventDrawContestants"}) {
        SCOPED_TRACE(table);
        LoseTable(table);
        const ActionResult loaded = logic->TreeView1_NodeClick(key);
        // The table is back before anything is checked, since the reload at the end of the pass
        // needs it.
        RestoreTable(table);
        EXPECT_FALSE(loaded.Ok);
        EXPECT_EQ(loaded.Message, ReadFailure(Said::EventUnread));
        EXPECT_EQ(grid.SheetAt(1).MaxRows(), 0);
        EXPECT_EQ(logic->m_oSEvent().EventId, 0);
        EXPECT_EQ(F().lblFormat, "");
        EXPECT_EQ(F().lblEventName, "");
        // The grid has to be on view again after a failed load too, only without rows.
        EXPECT_TRUE(F().fpSpread10Visible);
        // The same click succeeds once the table is back, so a failed load must leave nothing
        // behind that blocks the next one.
        ASSERT_TRUE(logic->TreeView1_NodeClick(key).Ok);
        EXPECT_EQ(grid.SheetAt(1).MaxRows(), rows);
    }
}
