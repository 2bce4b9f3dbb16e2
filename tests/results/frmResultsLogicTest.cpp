// The results window's logic: opening, the show and node choices, the calculation and what is made of it.
#include "ResultsWindowFixture.h"

#include "platform/HtmlPage.h"
#include "platform/PageBrowser.h"
#include "results/PayoutGrid.h"
#include "support/OutputFiles.h"
#include "support/PdfWords.h"
#include "support/Said.h"

#include <QDir>

namespace {

// Each test has the show "Spring Show" in the database, but the window is not loaded yet. Tests
// add their events and entries first and then call Open, which reads the shows and the tree;
// entries are read at the click on a node, so those may also be added later.
class ResultsLogicTest : public ResultsWindowTest {
protected:
    void SetUp() override
    {
        ResultsWindowTest::SetUp();
        show = AddShow("Spring Show");
    }
    // The entry ids in the order in which the last calculation left them, which is how the tests
    // check both the selection and the ranking.
    std::vector<int> ShownIds() const
    {
        std::vector<int> ids;
        for (const ResultEntry& e : logic->PageState().m_Results) ids.push_back(e.EventDrawId);
        return ids;
    }
    qint64 show = 0;
};

TEST_F(ResultsLogicTest, OpeningWritesTheEmptyPageAndListsTheShows)
{
    const qint64 second = AddShow("Fall Show");
    // The second show is opened so that the selection checked below differs from the first item:
    // the list starts with Spring Show while the chosen id is that of Fall Show.
    Open(second);
    QFile blank(QDir(Folder()).filePath("blank.htm"));
    ASSERT_TRUE(blank.open(QIODevice::ReadOnly));
    EXPECT_EQ(blank.readAll(), QByteArray("<html><head></head><body STYLE=\"background-color:lightgoldenrodyellow\"></body>\r\n"));
    EXPECT_EQ(F().WebBrowser1File, blank.fileName());
    // One loading fills three lists, and all of them must stand on the last show.
    for (const Choice* list : {&F().lstShows, &F().cbxRace, &F().cbxRRShow}) {
        ASSERT_EQ(list->Count(), 2);
        EXPECT_EQ(list->items[0].text, "Spring Show");
        EXPECT_EQ(list->Data(), second);
    }
    QStringList available;
    for (const ListItem& i : F().lstShowItems.items) available << i.text;
    EXPECT_EQ(available, (QStringList{"Stock", "Draw", "Points", "AllPoints", "Penalty", "Handicap", "Timer Time", "Earnings",
                                      "Membership", "Position", "Judges Scores", "Status", "Ratings", "City", "State", "Team",
                                      "Pick/Draw", "On", "Rot Points", "Rot Earnings", "Perf Points", "Perf Earnings"}));
    // Rank and Team # are shown from the start, so they are missing from the list of available
    // columns above.
    ASSERT_EQ(F().lstShowDisplay.Count(), 2);
    EXPECT_EQ(F().lstShowDisplay.items[1].text, "Team #");
    EXPECT_TRUE(F().optRank);
    EXPECT_FALSE(F().optDraw);
    EXPECT_EQ(F().dtPicker1, QDate(2024, 7, 4));
}

TEST_F(ResultsLogicTest, TheLastShowChoosesTheShowAndItsTree)
{
    AddEvent(show, "Barrels");
    const struct {
        const char* name;
        qint64 last;
        int index;
        qint64 storedAfter;
    } cases[] = {{"none stored", 0, -1, 0}, {"the show", show, 0, show}, {"gone: the first show", 999, 0, show}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new logic, so that no choice of the case before is carried over. The
        // sheets belong to the fixture and are shared.
        logic = std::make_unique<frmResultsLogic>(frmResultsLogic::Sheets{fpPp, fpSpread6, vaspread2, fpSpread1});
        Open(c.last);
        EXPECT_EQ(F().lstShows.index, c.index);
        EXPECT_EQ(F().trvEvents.size(), c.index < 0 ? 0u : 1u);
        // An id that no longer exists is replaced by that of the show chosen instead: 999 becomes
        // the first show's. With nothing stored, nothing is chosen and the stored value stays 0.
        EXPECT_EQ(Module1::GetLastShow(), c.storedAfter);
    }
}

TEST_F(ResultsLogicTest, NoShowsLeaveEveryListAndTheTreeEmpty)
{
    // Takes away the show that SetUp added. The stored id 5 then has no first show to fall back
    // on.
    Sql("delete from Shows");
    Open(5);
    EXPECT_EQ(F().lstShows.Count(), 0);
    EXPECT_EQ(F().cbxRace.Count(), 0);
    EXPECT_EQ(F().lstShows.index, -1);
    EXPECT_TRUE(F().trvEvents.empty());
}

TEST_F(ResultsLogicTest, EachNodeKindLoadsItsOwnEntries)
{
    const int ev = AddEvent(show, "Barrels");
    const int avg = AddEvent(show, "Average");
    // The averaged event has no rotations, perfs or gos; its node is an ordinary event node of
    // kind E.
    Set(show, avg, "EventAverage", 1);
    Set(show, ev, "EventAmt", 25);
    AddRotation(show, ev, 1, "Slack", 1);
    AddRotation(show, ev, 2, "Main", 2);
    AddPerf(show, ev, 1, "Friday", 1);
    AddPerf(show, ev, 2, "Saturday", 2);
    // Entry 1 is the slowest; 2 and 3 share rotation 2 and perf 2.
    AddEntry(show, ev, 1, {{"FinalTime", 18}, {"TimeStatus", "OK"}, {"RunStatus", 5}, {"SectionId", 1}, {"PerfId", 1}, {"PerfEventId", ev}});
    AddEntry(show, ev, 2, {{"FinalTime", 16}, {"TimeStatus", "OK"}, {"RunStatus", 5}, {"SectionId", 2}, {"PerfId", 2}, {"PerfEventId", ev}});
    AddEntry(show, ev, 3, {{"FinalTime", 15}, {"TimeStatus", "OK"}, {"RunStatus", 5}, {"SectionId", 2}, {"PerfId", 2}, {"PerfEventId", ev}});
    // The go is an event of its own, tied to Barrels by EventGoId. Its entry 6 must not be counted
    // under Barrels, which keeps three entries, and its fee is its own 0 and not the 25 of
    // Barrels.
    const int go = AddGo(show, ev, "Barrels Go 2");
    AddEntry(show, go, 6, {{"FinalTime", 14}, {"TimeStatus", "OK"}, {"RunStatus", 5}});
    AddEntry(show, avg, 4, {{"FinalTime", 30}, {"TimeStatus", "OK"}, {"RunStatus", 5}});
    AddEntry(show, avg, 5, {{"FinalTime", 29}, {"TimeStatus", "OK"}, {"RunStatus", 5}});
    Open(show);
    const struct {
        const char* node;
        const char* kind;
        // The expected ids run from the fastest to the slowest: 15, 16 and 18 seconds give 3, 2, 1
        // for Barrels, and rotation Main leaves out entry 1, which is in Slack.
        std::vector<int> ids;
        const char* entries;
        const char* fee;
        const char* points;
        // Rotation and perf nodes change the caption of the points column and its colour, because
        // the points then belong to that part of the event. The next event node has to set both
        // back.
        int color;
    } cases[] = {
        {"Barrels", "E", {3, 2, 1}, "3", "$25.00", "Points", 0x000000},
        {"Main", "R", {3, 2}, "2", "$25.00", "Rotation Points", 0x00FF00},
        {"Friday", "P", {1}, "1", "$25.00", "Perf Points", 0x00FF00},
        {"Barrels Go 2", "G", {6}, "1", "$0.00", "Points", 0x000000},
        {"Average", "E", {5, 4}, "2", "$0.00", "Points", 0x000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        ASSERT_TRUE(Click(c.node).Ok);
        EXPECT_EQ(logic->m_sNodeType, c.kind);
        EXPECT_EQ(ShownIds(), c.ids);
        EXPECT_EQ(F().lblNoOfEntries, c.entries);
        EXPECT_EQ(F().lblAmt, c.fee);
        EXPECT_EQ(F().fpPpCaptions[2], c.points);
        // The caption is kept twice, in the fields and in the header row of the sheet, and the two
        // must agree.
        EXPECT_EQ(fpPp.Text(4, 0), c.points);
        EXPECT_EQ(F().fpPpCaptionColor, c.color);
        EXPECT_FALSE(F().lblLoadingVisible);
        EXPECT_TRUE(Page().contains("Rider" + QString::number(c.ids.front())));
    }
    EXPECT_EQ(logic->m_iEventId, avg);
}

TEST_F(ResultsLogicTest, ANodeWithoutEntriesAndTheSameNodeAgain)
{
    const int ev = AddEvent(show, "Barrels");
    Open(show);
    ASSERT_TRUE(Click("Barrels").Ok);
    EXPECT_EQ(F().lblNoOfEntries, "0");
    // A page may be written again under the same file name, so the version number is what shows
    // that there is a new one to load.
    const int version = F().WebBrowser1Version;
    AddRun(show, ev, 1, 14.5);
    // Clicking the node that is already chosen must read the entries again and not reuse the empty
    // result.
    ASSERT_TRUE(Click("Barrels").Ok);
    EXPECT_EQ(F().lblNoOfEntries, "1");
    EXPECT_GT(F().WebBrowser1Version, version);
    EXPECT_TRUE(Page().contains("Rider1"));
}

// An open slot (member 0) and an entry without contestant rows stand on the page and in the payouts
// grid without a name, not as ", ".
TEST_F(ResultsLogicTest, EntriesWithoutANamedContestantHaveNoName)
{
    const int ev = AddEvent(show, "Team Roping", "Time", 2);
    const Columns run{{"FinalTime", 8.5}, {"TimeStatus", "OK"}, {"RunStatus", 5}};
    // Entry 1 has two open slots, entry 2 no contestant rows at all, and entry 3 two named riders.
    // Their times 8.5, 9 and 10 fix the order of the rows.
    AddEntryRow(show, ev, 1, run);
    AddContestantRow(show, ev, 1, 1, 0);
    AddContestantRow(show, ev, 1, 2, 0);
    AddEntryRow(show, ev, 2, {{"FinalTime", 9.0}, {"TimeStatus", "OK"}, {"RunStatus", 5}});
    AddRun(show, ev, 3, 10, 2);
    Open(show);
    ASSERT_TRUE(Click("Team Roping").Ok);
    EXPECT_EQ(ShownIds(), (std::vector<int>{1, 2, 3}));
    QStringList names;
    // The grid may hold rows of other kinds, so the entry rows are picked by their tag. Each entry
    // takes as many rows as a team has contestants, here two, even entry 2.
    for (int row = 1; row <= fpPp.MaxRows(); ++row)
        if (fpPp.TagValue(2, row) == PayoutGrid::EntryRowTag) names << fpPp.Text(9, row);
    EXPECT_EQ(names, QStringList({"", "", "", "", "Rider3, No1", "Rider3, No2"}));
    EXPECT_FALSE(Page().contains("> , <"));
    EXPECT_FALSE(Page().contains(">, <"));
    EXPECT_TRUE(Page().contains("Rider3, No2"));
}

TEST_F(ResultsLogicTest, AnAveragedEventCountsOnRunsAndDrawKeepsTheDrawOrder)
{
    const int ev = AddEvent(show, "Barrels");
    // By time alone the order is 2, 3, 1. Entry 1 is the slowest but has two runs against one
    // each, so counting runs has to change the order.
    AddEntry(show, ev, 1, {{"FinalTime", 20}, {"TimeStatus", "OK"}, {"RunStatus", 5}, {"OnNum", 2}, {"DrawNumber", 2}});
    AddEntry(show, ev, 2, {{"FinalTime", 10}, {"TimeStatus", "OK"}, {"RunStatus", 5}, {"OnNum", 1}, {"DrawNumber", 3}});
    AddEntry(show, ev, 3, {{"FinalTime", 15}, {"TimeStatus", "OK"}, {"RunStatus", 5}, {"OnNum", 1}, {"DrawNumber", 1}});
    Open(show);
    ASSERT_TRUE(Click("Barrels").Ok);
    const std::vector<int> plain = ShownIds();
    F().chkUseOn = true;
    logic->cmdRecalc_Click();
    const std::vector<int> withOn = ShownIds();
    // Makes sure the data can tell the two orders apart; otherwise the comparison further down
    // would prove nothing.
    ASSERT_NE(plain, withOn);
    Set(show, ev, "EventAverage", 1);
    // The box is cleared, so the runs now count because the event is averaged and for no other
    // reason.
    F().chkUseOn = false;
    ASSERT_TRUE(Click("Barrels").Ok);
    EXPECT_EQ(ShownIds(), withOn);
    F().optRank = false;
    F().optDraw = true;
    logic->cmdRecalc_Click();
    // The draw numbers of entries 3, 1 and 2 are 1, 2 and 3. Draw order wins over both time and
    // runs, although the event is still averaged.
    EXPECT_EQ(ShownIds(), (std::vector<int>{3, 1, 2}));
}

TEST_F(ResultsLogicTest, RanksThatCannotBeSavedAreToldAndThePageIsStillWritten)
{
    const int ev = AddEvent(show, "Barrels");
    AddRun(show, ev, 1, 14.5);
    Open(show);
    // A click stores the calculated ranks in EventDraw. The refusal starts after Open, so it hits
    // the saving of the ranks and not the loading of the window.
    RefuseWrites("EventDraw", "update");
    ExpectSqlFailures();
    const ActionResult result = Click("Barrels");
    EXPECT_FALSE(result.Ok);
    EXPECT_FALSE(result.Message.isEmpty());
    EXPECT_TRUE(Page().contains("Rider1"));
}

TEST_F(ResultsLogicTest, PointsAndPayoutsColumnsFollowTheEvent)
{
    const struct {
        const char *name, *format;
        int contestants;
        // Column 2 is shown for teams of more than one, column 7 for the Pen format alone, and
        // column 10 for all but the division event. The last two cases repeat earlier kinds, so
        // that a column hidden or shown by an event in between must be switched back.
        bool teamShown, pennedShown, positionShown;
    } cases[] = {
        {"Singles", "Time", 1, false, false, true}, {"Team", "Roping", 2, true, false, true}, {"Pen", "Pen", 3, true, true, true},
        {"Divisions", "4D", 1, false, false, false}, {"Singles again", "Score", 1, false, false, true},
        {"Team again", "Time", 2, true, false, true},
    };
    for (const auto& c : cases) {
        const int ev = AddEvent(show, c.name, c.format, c.contestants);
        // The event id also serves as entry id, which gives each event a rider name of its own.
        AddRun(show, ev, ev, 12, c.contestants);
    }
    Open(show);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Click(c.name).Ok);
        EXPECT_EQ(!fpPp.ColHidden(2), c.teamShown);
        EXPECT_EQ(!fpPp.ColHidden(7), c.pennedShown);
        EXPECT_EQ(!fpPp.ColHidden(10), c.positionShown);
        // Columns 1 and 6 are locked, while column 3 stays open for typing.
        EXPECT_TRUE(fpPp.Locked(1, 1));
        EXPECT_TRUE(fpPp.Locked(6, 1));
        EXPECT_FALSE(fpPp.Locked(3, 1));
        EXPECT_GT(fpPp.MaxRows(), 0);
    }
}

TEST_F(ResultsLogicTest, DivisionEventsReadTheirOwnSplits)
{
    const int four = AddEvent(show, "Four", "4D");
    // The splits are 0.5, 1, 1.5 and 9999 behind the fastest time. The run of 15.7 lies 0.7 behind
    // 15.0, past the first split but not the second, and so falls into 2D.
    for (int d = 1; d <= 4; ++d) AddDivisionRow(show, four, d, d == 4 ? 9999 : d * 0.5);
    // The format says three divisions but there are rows for two. The rows decide: lblMaxDiv is 2
    // and no 3D is printed.
    const int three = AddEvent(show, "Three", "3D");
    AddDivisionRow(show, three, 1, 1);
    AddDivisionRow(show, three, 2, 9999);
    const int lower = AddEvent(show, "Lower", "4d");
    for (int ev : {four, three, lower}) {
        AddRun(show, ev, 1, 15.0);
        AddRun(show, ev, 2, 15.7);
        AddRun(show, ev, 3, 17.2);
    }
    Open(show);
    ASSERT_TRUE(Click("Four").Ok);
    EXPECT_EQ(logic->PageState().m_iDivisions, 4);
    EXPECT_EQ(F().lblMaxDiv, "4");
    EXPECT_TRUE(F().divisionStepperVisible);
    EXPECT_TRUE(Page().contains(" 2D "));
    ASSERT_TRUE(Click("Three").Ok);
    const auto& splits = logic->PageState().m_Splits;
    EXPECT_EQ(splits[1], 1);
    EXPECT_EQ(splits[2], 9999);
    EXPECT_EQ(splits[3], 0); // not the four-division event's
    EXPECT_EQ(F().lblMaxDiv, "2");
    const QString page = Page();
    EXPECT_TRUE(page.contains(" 2D ")); // 15.7 and 17.2 lie 0.7 and 2.2 behind
    EXPECT_FALSE(page.contains(" 3D "));
    // The file and its version are remembered here, so that the check after the next click can
    // show that nothing was written.
    const QString shown = F().WebBrowser1File;
    const int version = F().WebBrowser1Version;
    ASSERT_TRUE(Click("Lower").Ok);
    EXPECT_EQ(F().WebBrowser1Version, version); // "4d" is no division format: no page
    EXPECT_EQ(F().WebBrowser1File, shown);
    EXPECT_FALSE(F().divisionStepperVisible);
    EXPECT_EQ(F().lblMaxDiv, "1");
}

TEST_F(ResultsLogicTest, TheSplitTableTakesTwelveDivisionsAtMost)
{
    const int ev = AddEvent(show, "Many", "9D");
    // Thirteen rows are stored, one more than the split table takes. The twelfth must arrive at
    // index 12, as the table is counted from 1, and the thirteenth must be left out without
    // disturbing the calculation.
    for (int d = 1; d <= 13; ++d) AddDivisionRow(show, ev, d, d);
    AddRun(show, ev, 1, 15.0);
    Open(show);
    EXPECT_TRUE(Click("Many").Ok);
    EXPECT_EQ(logic->PageState().m_Splits[12], 12);
    EXPECT_TRUE(Page().contains("Rider1"));
}

TEST_F(ResultsLogicTest, TheGoReportEmptiesThePayoutsAndTheLaterExport)
{
    const int ev = AddEvent(show, "Barrels");
    AddRun(show, ev, 1, 14.5);
    Open(show);
    ASSERT_TRUE(Click("Barrels").Ok);
    ASSERT_GT(fpPp.MaxRows(), 0);
    // Ticking the box does nothing by itself; the recalculation reads it. The payouts checked as
    // filled just above must then be gone, since the go report has none.
    F().chkGoReport = true;
    logic->cmdRecalc_Click();
    EXPECT_EQ(F().lblFormat, "GO");
    EXPECT_FALSE(F().WebBrowser1Visible);
    EXPECT_EQ(fpPp.MaxRows(), 0);
    EXPECT_EQ(vaspread2.Text(7, 1), "Barrels"); // the report of the node's event
    // The export writes what the last calculation left. After a go report that is nothing, so the
    // workbook is written and opened but has no cells.
    ASSERT_TRUE(logic->cmdExportResults_Click().Ok);
    const QString file = QDir(Folder()).filePath("ResultsSheet.xlsx");
    EXPECT_TRUE(OutputFiles::ReadXlsx(file).cells.isEmpty());
    // The desktop is switched off by the fixture, yet the files that would have been opened are
    // still recorded.
    EXPECT_EQ(Desktop::Opened(), QStringList{file});
}

TEST_F(ResultsLogicTest, TheExcelExportWritesTheLastCalculation)
{
    const int ev = AddEvent(show, "Barrels");
    AddRun(show, ev, 1, 14.5);
    AddRun(show, ev, 2, 13.25);
    Open(show);
    ASSERT_TRUE(Click("Barrels").Ok);
    // No recalculation in between: the export uses the results that the click produced.
    ASSERT_TRUE(logic->cmdExportResults_Click().Ok);
    const auto sheet = OutputFiles::ReadXlsx(QDir(Folder()).filePath("ResultsSheet.xlsx"));
    QStringList texts;
    for (const auto& cell : sheet.cells) texts << cell.value;
    EXPECT_TRUE(texts.contains("Rider2, No1"));
    EXPECT_TRUE(texts.contains("Rider1, No1"));
    // The date in the title comes from the Clock that the fixture has fixed, which is why it can
    // be compared as text.
    EXPECT_TRUE(sheet.At(1, 1).contains("Results 7-4-2024"));
}

TEST_F(ResultsLogicTest, AnotherShowClearsTheChosenNode)
{
    const int ev = AddEvent(show, "Barrels");
    AddRun(show, ev, 1, 14.5);
    const qint64 other = AddShow("Fall Show");
    AddEvent(other, "Poles");
    Open(show);
    ASSERT_TRUE(Click("Barrels").Ok);
    // Changing the index does not run the handler, so the click is called separately, as the
    // window would do it.
    F().lstShows.index = F().lstShows.FindData(other);
    logic->lstShows_Click();
    // Node kind, event, payouts and page all have to go together. If one stayed, a recalculation
    // could mix the old show's event with the new show.
    EXPECT_TRUE(logic->m_sNodeType.isEmpty());
    EXPECT_EQ(logic->m_iEventId, 0);
    EXPECT_EQ(fpPp.MaxRows(), 0);
    EXPECT_TRUE(F().lblFormat.isEmpty());
    EXPECT_TRUE(F().WebBrowser1File.endsWith("blank.htm"));
    // Without a chosen node there is nothing to calculate, which is reported as skipped and not as
    // a failure.
    EXPECT_TRUE(logic->cmdRecalc_Click().Skipped);
    EXPECT_EQ(Module1::GetLastShow(), other);
}

TEST_F(ResultsLogicTest, TheColumnChooserMovesTheHighlightedItem)
{
    Open(show);
    // With nothing highlighted the press must leave both lists as they are.
    logic->cmdAddShowItems_Click(); // nothing highlighted
    EXPECT_EQ(F().lstShowDisplay.Count(), 2);
    F().lstShowItems.index = F().lstShowItems.FindText("City");
    logic->cmdAddShowItems_Click();
    // A moved item goes to the end of the other list and leaves its old one, so a column is never
    // in both.
    EXPECT_EQ(F().lstShowDisplay.items.back().text, "City");
    EXPECT_EQ(F().lstShowItems.FindText("City"), -1);
    F().lstShowDisplay.index = 0;
    logic->cmdRemoveShowDisplay_Click();
    // Rank also returns to the end of the available columns, not to a sorted place.
    EXPECT_EQ(F().lstShowItems.items.back().text, "Rank");
    EXPECT_EQ(F().lstShowDisplay.items.front().text, "Team #");
}

TEST_F(ResultsLogicTest, TheStepperWalksTheDivisions)
{
    const int ev = AddEvent(show, "Four", "3D");
    for (int d = 1; d <= 3; ++d) AddDivisionRow(show, ev, d, d == 3 ? 9999 : d);
    // Division 1 gets two places: 10 points and 100.50, then 5 points and 50.25. Division 2 gets
    // one place and division 3 none, so the row count tells which table is shown.
    for (int rank = 1; rank <= 2; ++rank) Insert("EventPnP", {{"RaceId", show}, {"EventId", ev}, {"Division", 1}, {"Rank", rank}, {"Points", 10 / rank}, {"Payouts", 100.5 / rank}});
    Insert("EventPnP", {{"RaceId", show}, {"EventId", ev}, {"Division", 2}, {"Rank", 1}, {"Points", 3}, {"Payouts", 40}});
    const int plain = AddEvent(show, "Plain");
    Open(show);
    ASSERT_TRUE(Click("Four").Ok);
    EXPECT_EQ(F().txtNoOfDivisions, "1");
    EXPECT_EQ(fpSpread6.MaxRows(), 2);
    // Column 3 of this sheet holds the payouts and column 2 the points.
    EXPECT_EQ(fpSpread6.Number(3, 1), 100.5);
    logic->UpDown1_UpClick(); // division 1 is the first
    EXPECT_EQ(F().txtNoOfDivisions, "1");
    logic->UpDown1_DownClick();
    EXPECT_EQ(F().txtNoOfDivisions, "2");
    EXPECT_EQ(fpSpread6.MaxRows(), 1);
    EXPECT_EQ(fpSpread6.Number(2, 1), 3);
    logic->UpDown1_DownClick();
    EXPECT_EQ(F().txtNoOfDivisions, "3");
    EXPECT_EQ(fpSpread6.MaxRows(), 0); // no table for division 3
    // Division 3 is the last one, so a further step down changes nothing.
    logic->UpDown1_DownClick();
    EXPECT_EQ(F().txtNoOfDivisions, "3");
    // A value typed below the range: up must not take it lower, and down leads back to division 1.
    F().txtNoOfDivisions = "0";
    logic->UpDown1_UpClick();
    EXPECT_EQ(F().txtNoOfDivisions, "0");
    logic->UpDown1_DownClick();
    EXPECT_EQ(F().txtNoOfDivisions, "1");
    // An event without divisions. The box stays at 1 and stepping down has no effect.
    ASSERT_TRUE(logic->trvEvents_NodeClick(KeyOf("Plain")).Ok);
    (void)plain;
    logic->UpDown1_DownClick();
    EXPECT_EQ(F().txtNoOfDivisions, "1");
}

// A payouts table that cannot be read says so: an empty one would read as places that pay nothing.
// On the server the session is ended from outside, as a restart ends it; on a file the table is gone.
TEST_F(ResultsLogicTest, APayoutsTableThatCannotBeReadSaysSoAndShowsNone)
{
    const int ev = AddEvent(show, "Four", "3D");
    for (int d = 1; d <= 3; ++d) AddDivisionRow(show, ev, d, d == 3 ? 9999 : d);
    // Division 2 has a place of its own, so a successful read would show one row. Zero rows after
    // the step can therefore come from the failed read alone.
    for (int d = 1; d <= 2; ++d) Insert("EventPnP", {{"RaceId", show}, {"EventId", ev}, {"Division", d}, {"Rank", 1}, {"Points", 3}, {"Payouts", 40}});
    Open(show);
    ASSERT_TRUE(Click("Four").Ok);
    ASSERT_EQ(fpSpread6.MaxRows(), 1);
    ExpectSqlFailures();
    if (TestDb::OnServer()) TakeServerDown();
    else Sql("drop table EventPnP");
    // The step itself reads the table for the next division. The row of division 1 must also leave
    // the sheet, or it would pass for that of division 2.
    const ActionResult shown = logic->UpDown1_DownClick();
    EXPECT_FALSE(shown.Ok);
    EXPECT_EQ(shown.Message, "The event's points and payouts could not be read from the show database.");
    EXPECT_EQ(fpSpread6.MaxRows(), 0);
}

// A node whose event cannot be read says so and shows no figure: a half-read event would be ranked,
// shown and paid from. Without EventDrawContestants the settings read and the entries not.
TEST_F(ResultsLogicTest, AnEventThatCannotBeReadSaysSoAndShowsNoFigures)
{
    const int ev = AddEvent(show, "Barrels");
    Set(show, ev, "EventAmt", 25);
    for (int id = 1; id <= 2; ++id) AddRun(show, ev, id, 14 + id);
    Insert("EventPnP", {{"RaceId", show}, {"EventId", ev}, {"Division", 1}, {"Rank", 1}, {"Points", 3}, {"Payouts", 40}});
    Open(show);
    ASSERT_TRUE(Click("Barrels").Ok);
    // The filled grid's row count is kept, to compare it with the grid after the table has come
    // back.
    const int rows = fpPp.MaxRows();
    ASSERT_GT(rows, 0);
    for (const char* table : {"ShowEvents", "EventDrawContestants"}) {
        SCOPED_TRACE(table);
        LoseTable(table);
        const ActionResult shown = Click("Barrels");
        // The table is restored before the checks. When cmdApply is refused below, the reason is
        // that the node has no loaded event, not that the table is still gone.
        RestoreTable(table);
        EXPECT_FALSE(shown.Ok);
        EXPECT_EQ(shown.Message, ReadFailure(Said::EventUnread));
        EXPECT_EQ(fpPp.MaxRows(), 0);
        EXPECT_EQ(fpSpread6.MaxRows(), 0);
        EXPECT_EQ(F().lblEvent, "");
        EXPECT_EQ(F().lblAmt, "");
        EXPECT_EQ(F().lblNoOfEntries, "");
        EXPECT_FALSE(logic->cmdApply_Click().Ok);
        // A new click has to bring everything back; the failure must leave nothing behind that
        // blocks the node.
        ASSERT_TRUE(Click("Barrels").Ok);
        EXPECT_EQ(fpPp.MaxRows(), rows);
    }
}

TEST_F(ResultsLogicTest, PrintsGoToThePrinter)
{
    const QString pdfs = QDir(Folder()).filePath("pdf");
    QDir().mkpath(pdfs);
    Printer::SetPdfFolder(pdfs);
    Printer::ClearWritten();
    const int ev = AddEvent(show, "Barrels");
    AddRun(show, ev, 1, 14.5);
    PageBrowser browser;
    // The logic leaves printing the page to its window, so the test puts in a browser of its own
    // that prints the file currently shown. The callback refers to a local browser and must not be
    // called after this test's body ends.
    logic->WindowHost().PrintPage = [&] {
        browser.ShowFile(F().WebBrowser1File);
        return browser.Print(Module1::OutputPath);
    };
    Open(show);
    ASSERT_TRUE(Click("Barrels").Ok);
    EXPECT_TRUE(logic->cmdPrint_Click().Ok);
    EXPECT_TRUE(logic->cmdPrintPP_Click().Ok);
    const QStringList written = Printer::Written();
    // The PDF folder is static state. It is set back before the ASSERT, which would leave the test
    // at once and carry the folder into the next one.
    Printer::SetPdfFolder(QString());
    // The order is that of the two presses: first the results page, then the payouts.
    ASSERT_EQ(written.size(), 2);
    EXPECT_TRUE(OutputFiles::PdfText(written[0]).contains("Spring Show"));
    EXPECT_EQ(OutputFiles::PdfTitle(written[0]).toStdString(), "Results 7-4-2024"); // the page's name, never none
    EXPECT_EQ(OutputFiles::PdfTitle(written[1]).toStdString(), "Points & Payouts");
    const QString pp = OutputFiles::PdfText(written[1]);
    for (const char* line : {"Points & Payouts for Barrels", "Page #1", "Printed on: 7/4/2024"})
        EXPECT_TRUE(pp.contains(QString::fromLatin1(line))) << line << "\n" << pp.toStdString();
}

TEST_F(ResultsLogicTest, ThePointsAndPayoutsPrintShowsEveryCellAndCaptionWhole)
{
    const QString pdfs = QDir(Folder()).filePath("pdf");
    QDir().mkpath(pdfs);
    Printer::SetPdfFolder(pdfs);
    Printer::ClearWritten();
    // A team's four-digit payout, shared by its two contestants.
    const int ev = AddEvent(show, "Team Roping", "Time", 2);
    // Both payouts belong to a team of two: 2469 is 1,234.50 for each contestant and 1974.50 is
    // 987.25. The printout must hold the whole and the shared sums.
    Insert("EventPnP", {{"RaceId", show}, {"EventId", ev}, {"Division", 1}, {"Rank", 1}, {"Points", 8}, {"Payouts", 2469}});
    Insert("EventPnP", {{"RaceId", show}, {"EventId", ev}, {"Division", 1}, {"Rank", 2}, {"Points", 6.5}, {"Payouts", 1974.5}});
    // The times are 14.1, 14.2 and 14.3, so entries 1 and 2 take the two paid places and entry 3
    // gets nothing.
    for (int id = 1; id <= 3; ++id) AddRun(show, ev, id, 14 + id / 10.0, 2);
    Open(show);
    ASSERT_TRUE(Click("Team Roping").Ok);
    // Applying brings the stored points and payouts into the grid, so it has to come before the
    // print.
    ASSERT_TRUE(logic->cmdApply_Click().Ok);
    EXPECT_TRUE(logic->cmdPrintPP_Click().Ok);
    const QStringList written = Printer::Written();
    Printer::SetPdfFolder(QString());
    ASSERT_EQ(written.size(), 1);
    // Words that overlap on the page would mean that a cell runs into its neighbour.
    EXPECT_EQ(PdfWords::Overlaps(written[0]).join('\n'), QString());
    const QStringList words = PdfWords::Texts(PdfWords::Read(written[0]));
    for (const char* cell : {"$2,469.00", "$1,234.50", "$1,974.50", "$987.25", "8.00", "6.50"})
        EXPECT_TRUE(words.contains(QLatin1String(cell))) << cell << "\n" << words.join(' ').toStdString();
    // Row 0 holds the captions. They are compared word by word, because a caption that is broken
    // over several lines does not come out as one text, and columns of no width are not printed.
    for (int col = 1; col <= fpPp.MaxCols(); ++col) {
        if (fpPp.ColWidthPixels(col) <= 0) continue; // hidden
        for (const QString& w : fpPp.Text(col, 0).split(' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(words.contains(w)) << w.toStdString() << "\n" << words.join(' ').toStdString();
    }
}

} // namespace
