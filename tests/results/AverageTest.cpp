// The results window's "Average" page without its window: the lists, the averaged entries of the
// ticked events with their handicaps, Top n, the location mark, Load and the export.
#include "AverageFixture.h"
#include "TopBoxCases.h"

#include "support/OutputFiles.h"

#include <QDir>

namespace {

// G3 draws on G1 and G2 through its GoEvents rows, so its sources stand in brackets in column 3,
// while a go without such rows shows "()". The location sheet turns the same list sideways: one
// row for each base event, with its gos in the columns after it.
TEST_F(AverageTest, ListsShowEachBaseEventWithItsGosAndTheMarkMoves)
{
    const int g3 = Go("G3");
    MakeGo(g3, 3);
    Insert("GoEvents", {{"RaceId", show}, {"EventId", g3}, {"SrcRaceId", show}, {"SrcEventId", g1}});
    Insert("GoEvents", {{"RaceId", show}, {"EventId", g3}, {"SrcRaceId", show}, {"SrcEventId", g2}});
    const int b = Go("B");
    logic->LoadAverageEvents();
    EXPECT_EQ(Column(events, 2), (QStringList{"A", "          G1", "          G2", "          G3", "B"}));
    EXPECT_EQ(Column(events, 3), (QStringList{" ", "()", "()", "(G1, G2)", " "}));
    ASSERT_EQ(location.MaxRows(), 2);
    EXPECT_EQ((QStringList{location.Text(1, 1), location.Text(2, 1), location.Text(3, 1), location.Text(4, 1), location.Text(5, 1)}),
              (QStringList{"A", "G1", "G2", "G3", ""}));
    EXPECT_EQ(location.TagValue(4, 1), g3);
    EXPECT_EQ(location.TagValue(1, 2), b);

    logic->fields.txtGoName = "Average";
    // Row 1 already holds A and three gos, so the average's name goes into column 5, the first
    // free one.
    logic->fpSpread5_Click(1, 1);
    EXPECT_EQ(location.Text(0, 1), "Ave here >>>");
    EXPECT_EQ(location.Text(5, 1), "Average");
    EXPECT_EQ(location.BackColor(5, 1), Grid::RGB(255, 255, 0));
    // Moving the mark must undo the old row completely: the name and its yellow go, and column 0
    // gets its row number back. B has no gos, so in row 2 the first free column is 2.
    logic->fpSpread5_Click(1, 2);
    EXPECT_EQ(location.Text(5, 1), "");
    EXPECT_EQ(location.BackColor(5, 1), Grid::kWhite);
    EXPECT_EQ(location.Text(0, 1), "1");
    EXPECT_EQ(location.Text(2, 2), "Average");
    EXPECT_EQ(location.Text(0, 2), "Ave here >>>");
    EXPECT_EQ(logic->MarkedRow(), 2);

    // The new logic works on the same four sheets, still filled from the first show, so choosing a
    // show without events has to empty both lists.
    Choose(AddShow("Empty Show"));
    EXPECT_EQ(events.MaxRows(), 0);
    EXPECT_EQ(location.MaxRows(), 0);
}

// Teams come out by number of runs, highest first, and then by total time, lowest first. With A
// and G1 ticked, team 3 has 25 + 26 + 10 = 61 over three runs and leads team 2, whose total is
// only 20 but over two runs.
TEST_F(AverageTest, CalculationGroupsTheTickedRunsIntoTeams)
{
    struct Case {
        const char* what;
        std::vector<int> ticked; // 0 A, 1 G1, 2 G2
        bool validOnly, inEach;
        QStringList teams;
    } cases[] = {
        {"nothing ticked", {}, false, false, {}},
        {"every run counts, the no-time one too", {0, 1}, false, false, {"1006:3:61.000", "1004:2:20.000", "1002:2:45.000"}},
        {"valid runs only", {0, 1}, true, false, {"1006:3:61.000", "1002:2:45.000", "1004:1:20.000"}},
        {"valid in each of three events", {0, 1, 2}, true, true, {"1006:3:61.000", "1002:3:61.500"}},
        {"every run, as many as events", {0, 1, 2}, false, true, {"1002:3:61.500"}},
    };
    // The cases name events by their index here. In the last two, a team needs exactly as many
    // counted runs as there are ticked events, here 3. Team 3 gets there on valid runs with A
    // twice and G1 once; when every run counts, its unrun entry in G2 makes 4 and it drops out.
    const int ids[] = {a, g1, g2};
    for (const Case& c : cases) {
        // Listing the events again clears the ticks of the case before.
        logic->LoadAverageEvents();
        logic->fields.chkStatus = c.validOnly;
        logic->fields.chkInEachEvent = c.inEach;
        for (int e : c.ticked) Tick(ids[e]);
        logic->cmdSel_Click();
        EXPECT_EQ(Teams(), c.teams) << c.what;
    }
    // Two rows a team: names on both, totals once, odd teams shaded, links "0" and the team ids.
    EXPECT_EQ(Column(averaged, 5), (QStringList{"1002, Rider", "1003, Rider"}));
    // The tag of column 3 is the rider's place within the team, starting at 0. Teams() relies on
    // it to read each team once, from its first row. These checks look at the grid the last case
    // left, which holds team 1 alone.
    EXPECT_EQ(averaged.Tag(3, 2), "1");
    EXPECT_EQ(averaged.Text(12, 1), "0");
    EXPECT_EQ(averaged.TagValue(12, 2), 11);
    EXPECT_EQ(averaged.BackColor(15, 2), Grid::RGB(255, 255, 192));
    // An assertion rather than an expectation, because the next line uses the pointer.
    ASSERT_NE(averaged.SpanAt(17, 1), nullptr);
    EXPECT_EQ(averaged.SpanAt(17, 1)->rows, 2);
    EXPECT_EQ(averaged.Text(1, 1), "1");
    // The position and team number columns stay hidden while their boxes are not ticked, and the
    // penned count in column 3 is hidden because no pen event is ticked.
    EXPECT_TRUE(averaged.ColHidden(8));
    EXPECT_TRUE(averaged.ColHidden(10));
    EXPECT_TRUE(averaged.ColHidden(3));
    EXPECT_EQ(averaged.Text(4, 0), "Time");
}

// The caption counts the runs read and the teams done while the calculation runs, and is gone once
// it ends, whether teams were found or nothing was ticked.
TEST_F(AverageTest, TheProgressCaptionStandsOnlyWhileTheCalculationRuns)
{
    QStringList captions;
    // Built here rather than with Choose, which passes no callback. Each call records the caption
    // as it stands at that moment.
    logic = std::make_unique<frmResultsAverageLogic>(frmResultsAverageLogic::Sheets{events, location, averaged, loaded},
                                                     [&] { captions << logic->fields.lblLoading3; });
    logic->fields.cbxRace.Add("show", show);
    logic->fields.cbxRace.index = 0;
    logic->cbxRace_Click();
    // Ten more teams of one run each bring A to 14 runs and 13 teams. Both counts pass 10 but not
    // 20, so each phase reports at 0 and at 10.
    for (int id = 31; id <= 40; ++id) AddRun(a, {id, double(id)});
    const struct {
        const char* what;
        std::vector<int> ticked;
        QStringList captions;
    } cases[] = {
        {"fourteen runs of A", {a},
         {"Loading Entries...Please wait", "Loading Entries:  0.  Please Wait...", "Loading Entries:  10.  Please Wait...",
          "Calculating:  0.  Please Wait...", "Calculating:  10.  Please Wait...", ""}},
        {"nothing ticked", {}, {"Loading Entries...Please wait", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logic->LoadAverageEvents();
        for (int e : c.ticked) Tick(e);
        // Drops anything recorded before the click, so that only the calculation's own captions
        // are compared.
        captions.clear();
        logic->cmdSel_Click();
        EXPECT_EQ(captions, c.captions);
        EXPECT_TRUE(logic->fields.lblLoading3.isEmpty());
    }
}

// The three runs tell the keys apart. By horse, Blue has 10 + 12 = 22 and Red 11; by team number,
// "7" has 10 + 11 = 21 and "8" has 12. With both keys each run stands alone, and with neither all
// three add up to 33.
TEST_F(AverageTest, StockAndTeamNumberSplitTeamsOnlyWhenTicked)
{
    // One rider of a single event on two horses, under two team numbers.
    const int s = Go("Poles", "Time", 1);
    Set(s, "EventStockReq", "Contestant Horse");
    Sql("insert into Members (MemberId, FirstName, LastName) values (5000, 'Ann', 'Rider')");
    Insert("Horses", {{"MemberId", 5000}, {"HorseId", 1}, {"HorseName", "Blue"}});
    Insert("Horses", {{"MemberId", 5000}, {"HorseId", 2}, {"HorseName", "Red"}});
    const struct {
        int id, horse;
        const char* team;
        double time;
    } runs[] = {{31, 1, "7", 10}, {32, 2, "7", 11}, {33, 1, "8", 12}};
    for (const auto& r : runs) {
        AddEntryRow(show, s, r.id, {{"EntryNumber", r.team}, {"FinalTime", r.time}, {"RunStatus", 5}, {"TimeStatus", "OK"}});
        AddContestantRow(show, s, r.id, 1, 5000, {{"StockId", r.horse}, {"StockTypeId", 0}});
    }
    struct Case {
        bool stock, team;
        QStringList teams;
        QStringList stockNames;
    } cases[] = {
        {true, false, {"5000:2:22.000", "5000:1:11.000"}, {"Blue", "Red"}},
        {false, false, {"5000:3:33.000"}, {""}},
        {false, true, {"5000:2:21.000", "5000:1:12.000"}, {"", ""}},
        {true, true, {"5000:1:10.000", "5000:1:11.000", "5000:1:12.000"}, {"Blue", "Red", "Blue"}},
    };
    for (const Case& c : cases) {
        logic->fields.chkStock = c.stock;
        logic->fields.chkEntry = c.team;
        Calculate({s});
        EXPECT_EQ(Teams(), c.teams) << c.stock << c.team;
        EXPECT_EQ(Column(averaged, 6), c.stockNames) << c.stock << c.team;
        // The team number column follows its box, but the stock column stays in view in every case
        // because the event requires a horse. Without the stock box its cells are just blank,
        // since one row may then cover several horses.
        EXPECT_EQ(averaged.ColHidden(10), !c.team);
        EXPECT_FALSE(averaged.ColHidden(6));
    }
    EXPECT_EQ(averaged.Text(10, 1), "7");
}

// Bo has a rating of 3 as Header and 5 as Unassigned. Split by position, the Header row takes 3;
// merged into one row of 8 + 9 = 17, the rider takes the Unassigned 5.
TEST_F(AverageTest, PositionsSplitTeamsAndChooseTheRatingOnlyWhenTicked)
{
    const int r = Go("Roping", "Roping", 1);
    Set(r, "EventStockReq", "None");
    Sql("insert into Members (MemberId, FirstName, LastName) values (6000, 'Bo', 'Roper')");
    AddRating(6000, 0, "Header", 3);
    AddRating(6000, 0, "Unassigned", 5);
    AddEntryRow(show, r, 41, {{"FinalTime", 8.0}, {"RunStatus", 5}, {"TimeStatus", "OK"}});
    AddContestantRow(show, r, 41, 1, 6000, {{"Description", "Header"}});
    AddEntryRow(show, r, 42, {{"FinalTime", 9.0}, {"RunStatus", 5}, {"TimeStatus", "OK"}});
    AddContestantRow(show, r, 42, 1, 6000, {{"Description", "Heeler"}});

    logic->fields.chkPosition = true;
    Calculate({r});
    EXPECT_EQ(Teams(), (QStringList{"6000:1:8.000", "6000:1:9.000"}));
    EXPECT_EQ(Column(averaged, 8), (QStringList{"Header", "Heeler"}));
    EXPECT_EQ(averaged.Text(9, 1), "3");
    EXPECT_FALSE(averaged.ColHidden(8));
    EXPECT_TRUE(averaged.ColHidden(6)); // no stock in this event

    logic->fields.chkPosition = false;
    Calculate({r});
    EXPECT_EQ(Teams(), (QStringList{"6000:2:17.000"}));
    EXPECT_EQ(Column(averaged, 9), (QStringList{"5"}));
    EXPECT_TRUE(averaged.ColHidden(8));
}

// Each team has one run, so the runs tie and the penned count decides. Team 51 has the fastest
// time, 60, but comes last with 3 penned; the two teams with 4 are then ordered by time, 65 before
// 70.
TEST_F(AverageTest, PenTeamsRankByRunsThenHeadThenTime)
{
    const int p = Go("Pen", "Pen", 1);
    const struct {
        int id, penned;
        double time;
    } runs[] = {{51, 3, 60}, {52, 4, 70}, {53, 4, 65}};
    for (const auto& r : runs) {
        Sql("insert into Members (MemberId, FirstName, LastName) values (?, 'P', 'Rider')", {7000 + r.id});
        AddEntryRow(show, p, r.id, {{"FinalTime", r.time}, {"NoPenned", r.penned}, {"RunStatus", 5}, {"TimeStatus", "OK"}});
        AddContestantRow(show, p, r.id, 1, 7000 + r.id);
    }
    Calculate({p});
    EXPECT_EQ(Teams(), (QStringList{"7053:1:65.000", "7052:1:70.000", "7051:1:60.000"}));
    EXPECT_EQ(Column(averaged, 3), (QStringList{"4", "4", "3"}));
    EXPECT_FALSE(averaged.ColHidden(3));
}

// G1 and G2 carry the handicap and A does not. Team 1 therefore gets 2 x 2 = 4 and ends at 61.5 +
// 4 = 65.5, while team 3 has one such run and gets 2. Counting valid runs only keeps team 3's
// unrun G2 entry out of this.
TEST_F(AverageTest, TheHandicapCountsTheRunsFromEventsThatCarryIt)
{
    AddBand(show, a, 1, 2.0, 0, 10);
    Set(g1, "EventNextHandicap", 1);
    Set(g2, "EventNextHandicap", 1);
    logic->fields.chkStatus = true;
    logic->fields.chkInEachEvent = true;
    Calculate({a, g1, g2});
    ASSERT_EQ(Teams(), (QStringList{"1006:3:61.000", "1002:3:61.500"}));
    // Team 1 ran G1 and G2: twice the one-go handicap of 2. Team 3's runs are in A twice and G1.
    EXPECT_EQ(Column(averaged, 16), (QStringList{"2", "2", "4", "4"}));
    EXPECT_EQ(averaged.Text(17, 3), "65.5");
    EXPECT_EQ(averaged.Text(17, 4), "4");
}

// A percentage is turned into a whole number of teams with halves going to the even neighbour: 25%
// of 10 is 2.5 and ticks 2, 35% is 3.5 and ticks 4, 50% of 9 is 4.5 and ticks 4, and 50% of 1
// ticks none. A refused number leaves no team ticked.
TEST_F(AverageTest, TopNTicksTheLeadingTeams)
{
    struct Case {
        int teams;
        bool percent;
        int number;
        int ticked;
        QString message;
    } cases[] = {
        {10, true, 25, 2, ""},  {10, true, 35, 4, ""}, {9, true, 50, 4, ""}, {1, true, 50, 0, ""},
        {10, true, 101, 0, "Percentage must be less than 100 and greater than 0"},
        {4, false, 0, 0, ""},   {4, false, 4, 4, ""},
        {4, false, 5, 0, "Number must be less than 5 and greater than 0"},
    };
    for (const Case& c : cases) {
        const int p = Go(QStringLiteral("P%1").arg(c.teams), "Time", 1);
        // Entry ids are built from the event's id because AddRun sets the time status by show and
        // entry id alone, so a repeated id would touch another event's run. One contestant a team
        // gives one row a team, which lets the ticks in column 1 be counted as teams.
        for (int i = 1; i <= c.teams; ++i) AddRun(p, {100 * p + i, double(i)}, 0, 1);
        Calculate({p});
        ASSERT_EQ(Teams().size(), c.teams);
        EXPECT_EQ(Column(averaged, 1), QStringList(c.teams, "1")) << "every team after the calculation";
        Ask::ClearScript();
        logic->fields.optPercent = c.percent;
        logic->fields.txtNumber = QString::number(c.number);
        // Stands in for leaving the number box, which is what applies the number to the ticks.
        logic->txtNumber_LostFocus();
        EXPECT_EQ(Column(averaged, 1).count("1"), c.ticked) << c.teams << " " << c.number;
        if (c.ticked) {
            EXPECT_EQ(averaged.Text(1, 1), "1");
        }
        EXPECT_EQ(Ask::ShownMessages(), c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.number;
    }
}

// Feeds the box the raw text of the shared cases, so that unusual typing reaches the logic as it
// is. A negative marked count means that every team stays ticked, and an empty message means that
// none is shown.
TEST_F(AverageTest, TheBoxReadsAsTheCreateGosScreenDoes)
{
    int k = 0;
    for (const TopBox::Case& c : TopBox::kCases) {
        SCOPED_TRACE(c.typed);
        const int p = Go(QStringLiteral("T%1").arg(++k), "Time", 1);
        for (int i = 1; i <= c.teams; ++i) AddRun(p, {100 * p + i, double(i)}, 0, 1);
        Calculate({p});
        ASSERT_EQ(Teams().size(), c.teams);
        Ask::ClearScript();
        logic->fields.optPercent = c.percent;
        logic->fields.txtNumber = QString::fromLatin1(c.typed);
        logic->txtNumber_LostFocus();
        EXPECT_EQ(Column(averaged, 1).count("1"), c.marked < 0 ? c.teams : c.marked);
        EXPECT_EQ(Ask::ShownMessages(), *c.message ? QStringList{c.message} : QStringList{});
    }
}

// A itself is not ticked: G1 comes first in the list, and the mark goes to the row of its base
// event. That row holds A, G1 and G2, so the name lands in column 4.
TEST_F(AverageTest, TheCalculationMarksTheFirstTickedEventsBaseRow)
{
    const int b = Go("B");
    logic->LoadAverageEvents();
    logic->fields.txtGoName = "Short Go";
    Tick(g1);
    Tick(b);
    logic->cmdSel_Click();
    EXPECT_EQ(logic->MarkedRow(), 1);
    EXPECT_EQ(location.Text(4, 1), "Short Go");
    EXPECT_EQ(location.Text(0, 1), "Ave here >>>");
}

TEST_F(AverageTest, LoadCopiesTheTickedTeamsAndExportWritesEveryRow)
{
    // Load before any calculation must cope with an empty averaged grid.
    logic->cmdLoad_Click();
    EXPECT_EQ(loaded.MaxRows(), 0);
    Calculate({a, g1});
    // The calculation ticks every team, so a 0 is needed to get a filled grid with nothing ticked.
    logic->fields.txtNumber = "0";
    logic->txtNumber_LostFocus();
    logic->cmdLoad_Click();
    EXPECT_EQ(loaded.MaxRows(), 0) << "nothing ticked";

    logic->fields.txtNumber = "2";
    logic->txtNumber_LostFocus();
    logic->cmdLoad_Click();
    // The two leading teams, 3 and 2, give four rows. Here the rider's place in the team is the
    // tag of column 1, not of column 3 as in the averaged grid.
    ASSERT_EQ(loaded.MaxRows(), 4);
    EXPECT_EQ(Column(loaded, 3), (QStringList{"1006, Rider", "1007, Rider", "1004, Rider", "1005, Rider"}));
    EXPECT_EQ((QStringList{loaded.Tag(1, 1), loaded.Tag(1, 2)}), (QStringList{"0", "1"}));
    EXPECT_EQ(loaded.Text(1, 2), "");
    EXPECT_EQ(loaded.Text(2, 1), "61.000");
    EXPECT_EQ(loaded.Text(13, 1), "3");
    EXPECT_EQ(loaded.Text(14, 1), "0");
    EXPECT_EQ(loaded.Text(15, 1), "61");
    EXPECT_EQ(loaded.TagValue(3, 2), 1007);
    EXPECT_EQ(loaded.TagValue(9, 2), 13);
    // Shading alternates by team and not by row: row 2 still belongs to the first team, and row 3
    // starts the second.
    EXPECT_EQ(loaded.BackColor(15, 2), Grid::RGB(255, 255, 192));
    EXPECT_EQ(loaded.BackColor(1, 3), Grid::kWhite);
    EXPECT_TRUE(loaded.ColHidden(12));

    // Three teams of two, every row of the averaged grid, into a file that replaces the last one.
    const QString file = QDir(m_dir.path()).filePath(frmResultsAverageLogic::kExportFile);
    QFile old(file);
    // Leaves bytes at the export path that no reader could take for a workbook, so reading a sheet
    // back proves that the file was replaced. It is closed first so that the bytes are on disk
    // before the export starts.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("not a workbook");
    old.close();
    logic->cmdExport_Click();
    EXPECT_EQ(OutputFiles::XlsxSheetNames(file), QStringList{"Sheet1"});
    const OutputFiles::XlsxSheet sheet = OutputFiles::ReadXlsx(file);
    // The file starts at the grid's column 3 and puts the headings in row 1, so grid row n is file
    // row n + 1. All six rows are written although only two teams are ticked, which makes row 7
    // the last and row 8 blank.
    auto row = [&](int r) { return QStringList{sheet.At(r, 1), sheet.At(r, 2), sheet.At(r, 3), sheet.At(r, 4)}; };
    EXPECT_EQ(row(1), (QStringList{"# Penned", "Time", "Contestant", "Stock"}));
    EXPECT_EQ(row(2), (QStringList{"0", "61.000", "1006, Rider", ""}));
    EXPECT_EQ(row(3), (QStringList{"", "", "1007, Rider", ""}));
    EXPECT_EQ(row(7), (QStringList{"", "", "1003, Rider", ""}));
    EXPECT_EQ(row(8), (QStringList{"", "", "", ""}));
}

} // namespace
