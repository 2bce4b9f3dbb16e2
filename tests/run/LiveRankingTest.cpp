// The run page's live standing: rebuilt when a go loads, moved from memory by each saved run
// while AutoRank is ticked, and left alone while it is not.
#include "RunFixture.h"

#include "platform/Ask.h"

#include <functional>
#include <limits>
#include <gtest/gtest.h>

namespace {

class LiveRankingTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        Ask::SetScripted(true);
        show = AddShow("Spring Show");
        first = AddEvent(show, "Barrels", "Time", 1);
        go = AddGo(show, first, "Barrels Short Go");
        Set(show, go, "EventLocked", 1);
        Insert("ShowEventsGo", {{"RaceId", show}, {"EventId", go}, {"GoEventId", first}});
        const double earlier[] = {10.0, 12.0, 14.0};
        for (int k = 1; k <= 3; ++k) {
            AddEntry(show, first, k, {{"GoEventDrawId", k}, {"DrawNumber", k}, {"RunStatus", 5}, {"TimeStatus", "OK"}, {"FinalTime", earlier[k - 1]}});
            AddEntry(show, go, 10 + k, {{"GoEventDrawId", k}, {"DrawNumber", k}});
        }
    }
    void Load()
    {
        Module1::SetLastShow(show);
        logic->Form_Load();
        Click(go);
    }
    // The entry's row clicked and, unless told not to, its run saved with that timer time.
    void Record(int id, const QString& timer, bool ok = true, bool save = true)
    {
        F().activeSheet = grid.SheetByName("All");
        const int row = Sheet("All").FindRowByTag(frmRunRaceLogic::TagId, id);
        Sheet("All").PickCell(3, row);
        logic->fpSpread10_Click(3, row);
        if (!save) return;
        F().txtTimerTime = timer;
        logic->txtTimerTime_Change();
        ASSERT_TRUE(ok ? logic->cmdRunOk_Click() : logic->cmdRunNoTime_Click());
    }
    std::vector<int> Order() const { return logic->Standing().RankOrderAll; }

    qint64 show = 0;
    int first = 0, go = 0;
};

TEST_F(LiveRankingTest, ASavedRunMovesTheEntryWithoutReadingTheEarlierGoAgain)
{
    Load();
    const GoStanding& s = logic->Standing();
    ASSERT_EQ(s.EntryCount(), 3);
    EXPECT_EQ(F().lblTimeToBeat, "10.000");
    EXPECT_EQ(s.RankDisplayOrder, (std::vector<int>{0, 1, 2}));
    Sql("update EventDraw set FinalTime = 1 where RaceId = ? and EventId = ? and EventDrawId = 3", {show, first});

    F().lblCutoffPos = "2";
    Record(13, "3");
    const int i = s.Current().SearchEventDrawIdEntry(13);
    EXPECT_DOUBLE_EQ(s.RankTotals[i].PreTime, 14.0); // as loaded
    EXPECT_DOUBLE_EQ(s.RankTotals[i].TotTime, 17.0);
    EXPECT_EQ(s.RankTotals[i].RankAll, 1);           // the only one with two runs
    EXPECT_EQ(F().lblTimeToBeat, "17.000");
    EXPECT_EQ(F().lblCutoffTime, "10.000"); // as the lead time shows it
    EXPECT_EQ(F().lblCutoffNeeded, "-4.000");
    EXPECT_EQ(rank.Text(2, 4), "1");                 // this go's rank

    Record(11, "0", false);
    EXPECT_EQ(F().lblCutoffTime, "0");
    EXPECT_EQ(F().lblCutoffPen, "0");
    EXPECT_EQ(rank.Text(2, 4), "NA");
}

TEST_F(LiveRankingTest, WithAutoRankOffNothingOfTheStandingChanges)
{
    Load();
    const std::vector<int> before = Order();
    F().optAutoRank = false;
    Record(13, "3");
    EXPECT_EQ(Order(), before);
    EXPECT_EQ(F().lblTimeToBeat, "10.000");
    EXPECT_DOUBLE_EQ(logic->Standing().RankTotals[logic->Standing().Current().SearchEventDrawIdEntry(13)].TotTime, 14.0);
}

TEST_F(LiveRankingTest, TheSheetHasATotalBlockAndOneBlockPerGo)
{
    Load();
    EXPECT_EQ(ranking.MaxCols(), 13); // 6 + 3 per go + "Draw #"
    EXPECT_EQ(ranking.RowsFrozen(), 2);
    EXPECT_EQ(ranking.ColsFrozen(), 6);
    const struct {
        int col;
        const char* caption;
        int span;
    } heads[] = {{2, "Total", 4}, {7, "Barrels", 3}, {10, "Barrels Short Go", 3}};
    for (const auto& h : heads) {
        SCOPED_TRACE(h.caption);
        EXPECT_EQ(ranking.Text(h.col, 1), h.caption);
        ASSERT_NE(ranking.SpanAt(h.col, 1), nullptr);
        EXPECT_EQ(ranking.SpanAt(h.col, 1)->cols, h.span);
    }
    EXPECT_EQ(ranking.Text(13, 2), "Draw #");
    // Leader first: the earlier go's 10.000, not yet run in this go.
    const QStringList row{ranking.Text(2, 3), ranking.Text(3, 3), ranking.Text(7, 3), ranking.Text(8, 3), ranking.Text(10, 3),
                          ranking.Text(11, 3), ranking.Text(12, 3)};
    EXPECT_EQ(row, (QStringList{"1", "10.000", "1", "10.000", "NA", "0.000", ""}));
    EXPECT_EQ(ranking.BackColor(1, 3), Grid::RGB(255, 255, 255));
    EXPECT_EQ(ranking.BackColor(1, 4), Grid::RGB(255, 255, 192));

    Record(12, "0", false);
    // The N/T entry (draw 2): "NA" and its status in this go's block.
    bool found = false;
    for (int r = 3; r <= ranking.MaxRows(); ++r)
        if (ranking.Text(13, r) == "2") {
            found = true;
            EXPECT_EQ(ranking.Text(10, r), "NA");
            EXPECT_EQ(ranking.Text(12, r), "N/T");
        }
    EXPECT_TRUE(found);
}

TEST_F(LiveRankingTest, AnEventWithoutEntriesShowsNoLeadTimeOfTheEventBefore)
{
    const int empty = AddEvent(show, "Poles");
    Load();
    F().lblCutoffPos = "1";
    logic->lblCutoffPos_LostFocus();
    ASSERT_EQ(F().lblCutoffPen, "0");
    ASSERT_EQ(F().lblCutoffTime, "10.000");
    Record(13, "3"); // the recorded entry's figures: what it needs, how far from first
    ASSERT_FALSE(F().lblCutoffNeeded.isEmpty());
    Click(empty);
    EXPECT_TRUE(logic->Standing().Empty());
    EXPECT_EQ((QStringList{F().lblTimeToBeat, F().lblCutoffTime, F().lblCutoffPen}), (QStringList{"0", "0", "0"}));
    EXPECT_EQ((QStringList{F().lblCutoffNeeded, F().lblTimeToFirst}), (QStringList{"", ""}));
    EXPECT_EQ(F().lblCutoffPos, "1"); // the typed position stays
}

// The panel's figures as the user reads them after each step of a go being run: the earlier go's
// 10, 12 and 14 lead, then draw 3 (14 before) runs 3 and leads with two runs.
TEST_F(LiveRankingTest, ThePanelsFiguresAfterALoadAnOkAnNtAndARecalculation)
{
    struct Step {
        const char* what;
        std::function<void()> act;
        // lblTimeToFirst, lblTimeToBeat, lblCutoffTime, lblCutoffNeeded, the "All Go's" rank and time,
        // the "This Go" rank, the timer box, the penalty box, the final time.
        QStringList figures;
    } steps[] = {
        {"a load, cutoff position 2 left, draw 3 clicked",
         [&] {
             Load();
             F().txtPenaltyTime = "7";
             F().lblCutoffPos = "2";
             logic->lblCutoffPos_LostFocus();
             Record(13, "", false, false);
         },
         {"-4", "10.000", "12.000", "-2.000", "3", "14.000", "NA", "0", "0", "0"}},
        {"OK on draw 3: it leads, the cutoff follows",
         [&] { Record(13, "3"); },
         {"0", "17.000", "10.000", "-4.000", "1", "17.000", "1", "3", "0", "3.000"}},
        {"N/T on draw 2: the cutoff waits for the next OK",
         [&] { Record(12, "0", false); },
         {"5", "17.000", "0", "-12.000", "3", "12.000", "NA", "0", "0", "0.000"}},
        {"Recalc All: the panel starts again",
         [&] {
             Ask::PushAnswer(Ask::Answer::Yes);
             ASSERT_TRUE(logic->cmdRecalc_Click());
         },
         {"", "17.000", "0", "", " ", "0.000", " ", "0", "0", "0"}},
        {"OK with AutoRank off: the standing stays, the cutoff is read again",
         [&] {
             F().optAutoRank = false;
             Record(11, "1");
         },
         {"7", "17.000", "10.000", "0.000", "2", "10.000", "NA", "1", "0", "1.000"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ((QStringList{F().lblTimeToFirst, F().lblTimeToBeat, F().lblCutoffTime, F().lblCutoffNeeded, rank.Text(2, 1),
                               rank.Text(3, 1), rank.Text(2, 4), F().txtTimerTime, F().txtPenaltyTime, F().lblFinalTime}),
                  step.figures);
    }
}

// Entries of the go being run without a named contestant: one of open slots (member 0), one without
// contestant rows. Each is ranked by its run and has one row without a name on the ranking sheet.
TEST_F(LiveRankingTest, AnEntryWithoutANamedContestantIsRankedAndListedWithoutAName)
{
    const int poles = AddEvent(show, "Poles", "Time", 2);
    Set(show, poles, "EventLocked", 1);
    AddEntry(show, poles, 21, {{"GoEventDrawId", 21}, {"DrawNumber", 1}}, 2);
    AddEntryRow(show, poles, 22, {{"GoEventDrawId", 22}, {"DrawNumber", 2}, {"DisplayOrder", 22}});
    AddContestantRow(show, poles, 22, 1, 0);
    AddContestantRow(show, poles, 22, 2, 0);
    AddEntryRow(show, poles, 23, {{"GoEventDrawId", 23}, {"DrawNumber", 3}, {"DisplayOrder", 23}});
    Module1::SetLastShow(show);
    logic->Form_Load();
    Click(poles);
    const GoStanding& s = logic->Standing();
    ASSERT_EQ(s.EntryCount(), 3);
    Record(21, "9");
    Record(22, "8.5");
    Record(23, "12");
    const int open = s.Current().SearchEventDrawIdEntry(22);
    ASSERT_GE(open, 0);
    EXPECT_EQ(s.RankTotals[open].RankAll, 1);
    EXPECT_EQ(F().lblTimeToBeat, "8.500");
    EXPECT_EQ(F().lstName, (QStringList{"", ""})) << "the panel names its two open slots nothing";
    // Names and draw numbers, in the order of the standing: one row each for 22 and 23.
    QStringList rows;
    for (int r = 3; r <= ranking.MaxRows(); ++r) rows << ranking.Text(1, r) + "|" + ranking.Text(ranking.MaxCols(), r);
    EXPECT_EQ(rows, (QStringList{"|2", "Rider21, No1|1", "Rider21, No2|", "|3"}));
    // The run grid names them nothing either, each of its rows.
    QStringList names;
    for (int id : {22, 23}) {
        const int row = Sheet("All").FindRowByTag(frmRunRaceLogic::TagId, id);
        for (int k = 0; k < 2; ++k) names << Sheet("All").Text(frmRunRaceLogic::AllContestant, row + k);
    }
    EXPECT_EQ(names, (QStringList{"", "", "", ""}));
}

TEST_F(LiveRankingTest, TheTotalsCarryTheStoredAllHandicapAtLoadAndAfterASave)
{
    Sql("update EventDraw set AllHandicap = 2 where RaceId = ? and EventId = ? and EventDrawId = 11", {show, go});
    Load();
    const GoStanding& s = logic->Standing();
    const int i = s.Current().SearchEventDrawIdEntry(11);
    EXPECT_DOUBLE_EQ(s.RankTotals[i].TotTime, 12.0);
    EXPECT_DOUBLE_EQ(s.RankTotals[i].TotHandicap, 2.0);
    EXPECT_EQ(F().lblTimeToBeat, "12.000"); // tied with draw 2's 12.000, listed first
    Record(11, "1");
    EXPECT_DOUBLE_EQ(s.RankTotals[i].TotTime, 13.0);
    EXPECT_EQ(F().lblTimeToBeat, "13.000");
    EXPECT_EQ(rank.Text(3, 1), "13.000");
    EXPECT_EQ(rank.Text(3, 2), "2.000");
}

TEST_F(LiveRankingTest, TheRebuildNamesTheEntryItRanksAndTheCaptionGoesWithIt)
{
    QStringList captions;
    logic->WindowHost().Yield = [&] { captions << F().lblWorking; };
    Load();
    EXPECT_TRUE(captions.contains("Calculating Ranking...please wait."));
    // Three entries rank well within 100 ms: the first is named, the others not repainted.
    EXPECT_TRUE(captions.contains("Calculating Ranking...0"));
    EXPECT_FALSE(captions.contains("Calculating Ranking...2"));
    EXPECT_EQ(F().lblWorking, "");
}

// A chain of gos of one format, each entry k of every go on go link k, the go being run last.
class RankingSheetTest : public RunTest {
protected:
    struct Chain {
        const char* name;
        const char* format;
        int gos, contestants;
        bool averaged;
    };
    int Build(const Chain& c)
    {
        show = AddShow(c.name);
        int base = 0, run = 0;
        std::vector<int> earlier;
        for (int g = 1; g <= c.gos; ++g) {
            run = AddEvent(show, QStringLiteral("Go %1").arg(g), c.format, c.contestants);
            if (g == 1) base = run;
            else Set(show, run, "EventGoId", base);
            for (int k = 1; k <= 3; ++k) {
                Columns cols{{"GoEventDrawId", k}, {"DrawNumber", k}};
                if (g < c.gos) cols.insert(cols.end(), {{"RunStatus", 5}, {"TimeStatus", "OK"}, {"FinalTime", 10.0 + k}});
                AddEntry(show, run, ++id, cols, c.contestants);
            }
            if (g < c.gos) earlier.push_back(run);
        }
        Set(show, run, "EventLocked", 1);
        Set(show, run, "EventAverage", c.averaged ? 1 : 0);
        for (int e : earlier) Insert("ShowEventsGo", {{"RaceId", show}, {"EventId", run}, {"GoEventId", e}});
        Open(show);
        Click(run);
        return run;
    }
    qint64 show = 0;
    int id = 0;
};

TEST_F(RankingSheetTest, ColumnsHeadingsLinesAndRowsFollowTheFormatAndTheGos)
{
    struct Case {
        Chain chain;
        int cols, lead, gosShown;
    } cases[] = {
        {{"PEN alone", "Pen", 1, 1, false}, 12, 7, 1},
        {{"TIME alone", "Time", 1, 1, false}, 10, 6, 1},
        {{"three TIME gos", "Time", 3, 1, false}, 16, 6, 3},
        {{"averaged, earlier gos unread", "Time", 3, 1, true}, 10, 6, 1},
        {{"two-contestant teams", "Roping", 2, 2, false}, 13, 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain.name);
        Build(c.chain);
        const int block = c.lead == 7 ? 4 : 3;
        const int rows = std::max(c.chain.contestants, 1);
        ASSERT_EQ(ranking.MaxCols(), c.cols);
        EXPECT_EQ(ranking.MaxRows(), 2 + 3 * rows);
        EXPECT_EQ(ranking.ColsFrozen(), c.lead);
        EXPECT_EQ(ranking.RowsFrozen(), 2);
        EXPECT_EQ(logic->Standing().RankGos.size(), std::size_t(c.gosShown));
        // The merged captions: "Total", then one per go.
        ASSERT_NE(ranking.SpanAt(2, 1), nullptr);
        EXPECT_EQ(ranking.SpanAt(2, 1)->cols, c.lead - 2);
        std::vector<int> rankCols{2};
        for (int g = 0; g < c.gosShown; ++g) {
            const int at = c.lead + 1 + block * g;
            rankCols.push_back(at);
            EXPECT_EQ(ranking.Text(at, 2), "Rank");
            ASSERT_NE(ranking.SpanAt(at, 1), nullptr);
            EXPECT_EQ(ranking.SpanAt(at, 1)->cols, block);
        }
        EXPECT_EQ(ranking.Text(c.lead, 2), "OK Runs");
        EXPECT_EQ(ranking.Text(c.cols, 2), "Draw #");
        for (int r = 1; r <= ranking.MaxRows(); ++r) {
            for (int col : rankCols) EXPECT_TRUE(ranking.BorderOf(col, r).edges & Grid::Edge::Left) << col << "," << r;
            EXPECT_TRUE(ranking.BorderOf(c.lead, r).edges & Grid::Edge::Right) << r;
            EXPECT_EQ(ranking.BorderOf(3, r).edges & Grid::Edge::Left, 0) << r;
            // One line under each entry, under its last row only.
            const bool last = r > 2 && (r - 2) % rows == 0;
            for (int col : {1, c.cols}) EXPECT_EQ(bool(ranking.BorderOf(col, r).edges & Grid::Edge::Bottom), last) << col << "," << r;
        }
        // An entry's rows share one colour; the next entry takes the other.
        EXPECT_EQ(ranking.BackColor(1, 3), ranking.BackColor(c.cols, 2 + rows));
        EXPECT_NE(ranking.BackColor(1, 3), ranking.BackColor(1, 3 + rows));
        if (rows == 2) {
            EXPECT_EQ(ranking.Text(1, 4), "Rider" + QString::number(id - 3 + 1) + ", No2");
        }
        // Without earlier gos the panel's "Prev Go's" rank reads 0.
        Grid::SpreadSheet& all = Sheet("All");
        all.PickCell(3, 1);
        logic->fpSpread10_Click(3, 1);
        EXPECT_EQ(rank.Text(2, 3), c.gosShown == 1 ? "0" : "1");
        // The ranking sheet brings the clicked entry's first row into sight.
        const int clicked = static_cast<int>(all.TagValue(frmRunRaceLogic::TagId, 1));
        EXPECT_EQ(F().vaspread2TopRow, ranking.FindRowByTag(1, clicked));
        EXPECT_GT(F().vaspread2TopRow, 2);
    }
}

TEST_F(RankingSheetTest, AnEventWithoutEntriesOnlyEmptiesTheSheet)
{
    Build({"full", "Time", 2, 1, false});
    ASSERT_GT(ranking.MaxRows(), 2);
    show = AddShow("empty");
    const int bare = AddEvent(show, "Bare");
    Open(show);
    Click(bare);
    EXPECT_EQ(ranking.MaxRows(), 0);
    EXPECT_TRUE(logic->Standing().Empty());
}

// Every cell of the sheet as the user sees it: text, tag, colour, lines and alignment.
QStringList Drawn(const Grid::SpreadSheet& sheet)
{
    QStringList cells{QStringLiteral("%1x%2").arg(sheet.MaxCols()).arg(sheet.MaxRows())};
    for (int r = 1; r <= sheet.MaxRows(); ++r)
        for (int c = 1; c <= sheet.MaxCols(); ++c)
            cells << QStringLiteral("%1,%2 %3 [%4] %5 %6 %7")
                         .arg(c)
                         .arg(r)
                         .arg(sheet.Text(c, r), sheet.Tag(c, r))
                         .arg(sheet.BackColor(c, r))
                         .arg(sheet.BorderOf(c, r).edges)
                         .arg(int(sheet.HAlignOf(c, r)));
    return cells;
}

// Teams of one and of two riders, so that a moved entry shifts the rows of the places it passes.
TEST_F(RunTest, TheRankingSheetAfterEachRunMatchesTheSheetDrawnAfresh)
{
    const qint64 show = AddShow("Team Roping");
    const int first = AddEvent(show, "Roping", "Time", 2);
    const int go = AddGo(show, first, "Roping Short Go");
    Set(show, go, "EventLocked", 1);
    Insert("ShowEventsGo", {{"RaceId", show}, {"EventId", go}, {"GoEventId", first}});
    for (int k = 1; k <= 5; ++k) {
        const int riders = k % 2 == 0 ? 2 : 1;
        AddEntry(show, first, k, {{"GoEventDrawId", k}, {"DrawNumber", k}, {"RunStatus", 5}, {"TimeStatus", "OK"}, {"FinalTime", 10.0 + k}},
                 riders);
        AddEntry(show, go, 10 + k, {{"GoEventDrawId", k}, {"DrawNumber", k}}, riders);
    }
    Open(show);
    Click(go);

    struct Step {
        const char* what;
        int entry;
        const char* timer;
        bool ok;
    } steps[] = {
        {"the last moves to the top past teams of both sizes", 15, "1", true},
        {"a two-rider team passes a one-rider team", 14, "1.5", true},
        {"a one-rider team leads from the top place", 11, "3", true},
        {"an N/T run", 12, "0", false},
        {"a slow run ranks below the others' runs", 13, "9", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        F().activeSheet = grid.SheetByName("All");
        const int row = Sheet("All").FindRowByTag(frmRunRaceLogic::TagId, step.entry);
        Sheet("All").PickCell(3, row);
        logic->fpSpread10_Click(3, row);
        F().txtTimerTime = step.timer;
        logic->txtTimerTime_Change();
        ASSERT_TRUE(step.ok ? logic->cmdRunOk_Click() : logic->cmdRunNoTime_Click());

        // A second page loading the go now draws the same standing from the database.
        Grid::StandaloneBook freshGrid;
        Grid::SpreadSheet freshRank, freshRanking;
        frmRunRaceLogic fresh{{freshGrid, freshRank, freshRanking}};
        fresh.Form_Load();
        for (const RunTreeNode& node : fresh.fields.TreeView1)
            if (node.key.endsWith(QStringLiteral("*-") + QString::number(go))) fresh.TreeView1_NodeClick(node.key);
        ASSERT_EQ(fresh.Standing().EntryCount(), 5);
        const QStringList live = Drawn(ranking), drawn = Drawn(freshRanking);
        ASSERT_EQ(live.size(), drawn.size()) << live.front().toStdString() << " against " << drawn.front().toStdString();
        for (qsizetype k = 0; k < live.size(); ++k) EXPECT_EQ(live[k].toStdString(), drawn[k].toStdString());
    }
}

// The standing a load builds from the rows it keeps is the one read again from the database:
// Null times and statuses, NaN, equal results, a run without a go link, quotes in names, a slot whose
// member is gone, open slots, a member whose names are all Null.
TEST_F(RunTest, TheStandingOfALoadIsTheStandingReadAgain)
{
    const qint64 show = AddShow("Team Roping");
    const int first = AddEvent(show, "Roping", "Time", 2);
    const int go = AddGo(show, first, "Roping Short Go");
    Set(show, go, "EventLocked", 1);
    Insert("ShowEventsGo", {{"RaceId", show}, {"EventId", go}, {"GoEventId", first}});
    const int quoted = AddMember("O'Neil", "D'Arcy \"Doc\"");
    for (int k = 1; k <= 5; ++k) {
        AddEntry(show, first, k, {{"GoEventDrawId", k}, {"DrawNumber", k}, {"RunStatus", 5}, {"FinalTime", 10.0 + k}}, 2);
        AddEntry(show, go, 10 + k, {{"GoEventDrawId", k}, {"DrawNumber", k}, {"RunStatus", k % 2 == 0 ? 5 : 0}, {"FinalTime", 3.0 + k % 3}},
                 2);
    }
    AddEntryRow(show, go, 16, {{"DrawNumber", 6}, {"DisplayOrder", 16}, {"RunStatus", 5}, {"FinalTime", 1.0}}); // no go link
    AddContestantRow(show, go, 16, 1, quoted);
    AddEntryRow(show, go, 17, {{"GoEventDrawId", 17}, {"DrawNumber", 7}, {"DisplayOrder", 17}});
    AddContestantRow(show, go, 17, 2, quoted, {{"Description", "'Heeler'"}});
    AddContestantRow(show, go, 17, 1, 555);
    AddEntryRow(show, go, 18, {{"GoEventDrawId", 18}, {"DrawNumber", 8}, {"DisplayOrder", 18}, {"RunStatus", 5}, {"FinalTime", 2.0}});
    AddContestantRow(show, go, 18, 1, 555); // ranked with one blank slot
    // The result of 12 again; open slots only; a member there with every name Null.
    AddEntryRow(show, go, 19, {{"GoEventDrawId", 19}, {"DrawNumber", 9}, {"DisplayOrder", 19}, {"RunStatus", 5}, {"FinalTime", 5.0}});
    AddContestantRow(show, go, 19, 1, quoted);
    AddEntryRow(show, go, 20, {{"GoEventDrawId", 20}, {"DrawNumber", 10}, {"DisplayOrder", 20}, {"RunStatus", 5}, {"FinalTime", 4.0}});
    AddContestantRow(show, go, 20, 1, 0);
    AddContestantRow(show, go, 20, 2, 0);
    const int unnamed = AddMember("Nell", "Null");
    Sql("update Members set FirstName = null, LastName = null, Bio = null where MemberId = ?", {unnamed});
    AddEntryRow(show, go, 21, {{"GoEventDrawId", 21}, {"DrawNumber", 11}, {"DisplayOrder", 21}, {"RunStatus", 5}, {"FinalTime", 4.0}});
    AddContestantRow(show, go, 21, 2, unnamed);
    Sql("update EventDraw set FinalTime = null, RunStatus = null, NoPenned = null where RaceId = ? and EventId = ? "
        "and EventDrawId in (13, 17)",
        {show, go});
    // NaN (Null on the file) in a valid run.
    Sql("update EventDraw set FinalTime = ? where RaceId = ? and EventId = ? and EventDrawId = 14",
        {std::numeric_limits<double>::quiet_NaN(), show, go});
    Open(show);
    Click(go);
    const GoStanding& s = logic->Standing();
    auto state = [&] {
        QStringList out = Drawn(ranking);
        out << F().lblTimeToBeat;
        for (int i = 0; i < s.EntryCount(); ++i) {
            const RankTotal& t = s.RankTotals[i];
            const auto e = s.Current().Entry(i);
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                       .arg(e->EventDrawId).arg(e->Rank).arg(e->ContCnt).arg(e->Contestants(0)->LastName)
                       .arg(t.RankAll).arg(t.TotTime).arg(t.PreRuns).arg(t.ToFirst).arg(t.RunStatus);
        }
        return out;
    };
    ASSERT_EQ(s.EntryCount(), 10);
    const QStringList loaded = state();
    logic->CalcAllGoRanking();
    EXPECT_EQ(state(), loaded);
}

} // namespace
