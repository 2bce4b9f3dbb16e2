#include "EntrySheetsFixture.h"

using namespace EntrySheets;
using Col = frmShowEntryLogic::PerfCol;

namespace {

const QString kPerfs = QStringLiteral("Perfs");

// The fixture's event with a second go and three perfs, in PerfOrder Perf 1, Slack, Perf 2:
//   Perf 1 (id 2, 3 places, drawn): go entry 31 (perf draw 0), entry 2 (perf draw 4)
//   Slack  (id 1, no limit, not drawn): entry 1 (late), go entry 30 (Smith on his horse, Brown on a bull)
//   Perf 2 (id 3, size -2, drawn): none; entry 3 is in no perf.
// Sheet rows: Perf 1 header 1, entry 31 2-3, entry 2 4-5; Slack header 6, entry 1 7-8, entry 30 9-10;
// Perf 2 header 11.
class PerfsSheetTest : public EntrySheetsTest {
protected:
    void SetUp() override
    {
        EntrySheetsTest::SetUp();
        go = AddEvent(show, QStringLiteral("Team Roping Go 2"), QStringLiteral("ROPING"), 2);
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventGoId"), event, show, go);
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventStockReq"), QStringLiteral("Contestant Horse"), show, go);
        AddPerf(1, QStringLiteral("Slack"), 0, 2, false);
        AddPerf(2, QStringLiteral("Perf 1"), 3, 1, true);
        AddPerf(3, QStringLiteral("Perf 2"), -2, 3, true);
        Insert(QStringLiteral("Stock"), {{"StockId", 7}, {"StockName", QStringLiteral("Widowmaker")},
                                         {"StockType", QStringLiteral("Bulls")}, {"StockTypeId", 1}});
        const int smith = 1, brown = 3;
        AddEntryRow(show, go, 30, {{"DisplayOrder", 1}, {"DrawNumber", 5}, {"PickDraw", 1}});
        AddContestantRow(show, go, 30, 1, smith, {{"StockId", 1}, {"StockTypeId", 0}, {"TeamId", 3}, {"MemberRating", 2.5}});
        AddContestantRow(show, go, 30, 2, brown, {{"StockId", 7}, {"StockTypeId", 1}});
        AddEntryRow(show, go, 31, {{"DisplayOrder", 2}, {"DrawNumber", 0}, {"PickDraw", 2}});
        AddContestantRow(show, go, 31, 1, brown);
        SetPerf(1, 1);
        SetPerf(30, 1);
        SetPerf(2, 2, 4);
        SetPerf(31, 2, 0);
    }

    // Appends a new one-contestant entry of the loaded event to perf p as the entry panel's add does.
    void Append(int p, int id)
    {
        auto entry = NewEntry(show, logic->Event().EventId, id, 0, QStringLiteral("Added%1").arg(id));
        auto perf = logic->Event().Perf(p);
        perf->AddEntryItem(*entry);
        logic->AddPerfGridEntry1(p, perf->EntryCnt);
    }
    static void ExpectBlock(Grid::SpreadSheet& s, int drawId, int first)
    {
        EXPECT_EQ(s.FindBlock(Col::PerfRunDraw, drawId).first, first) << drawId;
        EXPECT_EQ(s.FindBlock(Col::PerfRunDraw, drawId).count, 2) << drawId;
        const Grid::Span* joined = s.SpanAt(Col::PerfEntryId, first + 1);
        ASSERT_NE(joined, nullptr) << drawId;
        EXPECT_EQ(*joined, (Grid::Span{Col::PerfEntryId, first, 1, 2})) << drawId;
    }
    static void ExpectHeader(Grid::SpreadSheet& s, int row, const QString& name, const QString& counts)
    {
        EXPECT_EQ(s.Text(Col::PerfRunDraw, row), name) << row;
        EXPECT_EQ(s.Text(Col::PerfContestant, row), counts) << row;
        EXPECT_EQ(*s.SpanAt(Col::PerfEntryId, row), (Grid::Span{1, row, 4, 1})) << row;
        EXPECT_EQ(*s.SpanAt(Col::PerfHandicap, row), (Grid::Span{5, row, 13, 1})) << row;
    }

    int go = 0;
};

} // namespace

TEST_F(PerfsSheetTest, AGoShowsEachPerfsHeaderThenTheEntriesOfAllGos)
{
    LoadEvent(go);
    // The go has no rotations: All, Perfs, Alpha.
    ASSERT_EQ(grid.SheetCount(), 3);
    ASSERT_EQ(grid.SheetName(2), kPerfs);
    Grid::SpreadSheet& s = grid.SheetAt(2);
    ASSERT_EQ(s.MaxRows(), 11);
    EXPECT_TRUE(s.ColHidden(0));
    EXPECT_EQ(s.ColsFrozen(), 0);
    EXPECT_EQ(s.RowHeight(0), 20);
    EXPECT_FALSE(s.IsEditable(Col::PerfContestant, 2));
    EXPECT_EQ(s.Text(Col::PerfEvent, 0), QStringLiteral("Event"));
    EXPECT_EQ(s.Text(Col::PerfTimer, 0), QStringLiteral("Timer Time"));

    ExpectHeader(s, 1, "Perf 1", "Entries Filled: 2  Max Entries: 3");
    ExpectHeader(s, 6, "Slack", "Entries Filled: 2  Max Entries: Unlimited");
    ExpectHeader(s, 11, "Perf 2", "Entries Filled: 0  Max Entries: -2");
    for (int row : {1, 6, 11}) {
        EXPECT_TRUE(s.FontBold(1, row));
        EXPECT_EQ(s.FontSize(1, row), 12);
        EXPECT_EQ(s.ForeColor(1, row), kRotationName);
        EXPECT_EQ(s.BackColor(Col::PerfHandicap, row), kRotationHeader);
        EXPECT_EQ(s.TagValue(Col::PerfEvent, row), 0);
    }
    EXPECT_EQ(s.TagValue(Col::PerfStatus, 6), 1);
    ExpectBlock(s, 31, 2);
    ExpectBlock(s, 2, 4);
    ExpectBlock(s, 1, 7);
    ExpectBlock(s, 30, 9);
    EXPECT_EQ(s.FindRowByTag(Col::PerfRunDraw, 3), -1); // in no perf

    struct Cell {
        int col, row;
        QString text;
    };
    const Cell cells[] = {
        {Col::PerfEvent, 2, "Team Roping Go 2"}, {Col::PerfEvent, 4, "Team Roping"},
        {Col::PerfRunDraw, 2, "UA"},  // a drawn perf, perf draw 0
        {Col::PerfRunDraw, 4, "4"},   // a drawn perf
        {Col::PerfRunDraw, 7, "UA"},  // a perf not drawn
        {Col::PerfDrawNo, 2, "UA"},   {Col::PerfDrawNo, 4, "9999"}, // the carry-over shows its number
        {Col::PerfDrawNo, 9, "5"},    {Col::PerfEntryId, 2, "2 D"}, {Col::PerfEntryId, 9, "1"},
        {Col::PerfContestant, 9, "Smith, John"}, {Col::PerfContestant, 10, "Brown, Bo"},
        {Col::PerfStock, 9, "Blue"},  {Col::PerfStock, 10, "Widowmaker"},
        {Col::PerfIndRate, 9, "2.5"}, {Col::PerfTeam, 9, "Blue Team"}, {Col::PerfTeam, 10, "None"},
        {Col::PerfPosition, 7, "Header"},
    };
    for (const Cell& c : cells) EXPECT_EQ(s.Text(c.col, c.row), c.text) << c.col << "," << c.row;
    EXPECT_EQ(s.SpanAt(Col::PerfContestant, 10), nullptr);

    // Tags: id, entry row, first row, index in the perf, slot, perf.
    EXPECT_EQ(s.TagValue(Col::PerfEvent, 10), 1);
    EXPECT_EQ(s.TagValue(Col::PerfDrawNo, 10), 9);
    EXPECT_EQ(s.TagValue(Col::PerfEntryId, 10), 1);
    EXPECT_EQ(s.TagValue(Col::PerfContestant, 10), 1);
    EXPECT_EQ(s.TagValue(Col::PerfStock, 10), 1);
    EXPECT_EQ(s.TagValue(Col::PerfStatus, 10), 1);

    // Shading starts again in every perf; the late entry of the other go is red here too.
    EXPECT_EQ(s.BackColor(Col::PerfContestant, 2), kEvenBlock);
    EXPECT_EQ(s.BackColor(Col::PerfContestant, 4), kOddBlock);
    EXPECT_EQ(s.BackColor(Col::PerfContestant, 7), kEvenBlock);
    EXPECT_EQ(s.ForeColor(Col::PerfContestant, 8), kLateText);
    EXPECT_EQ(s.ForeColor(Col::PerfContestant, 9), kText);

    EXPECT_EQ(logic->GetPerfLastRow(0), 5);
    EXPECT_EQ(logic->GetPerfLastRow(1), 10);
    EXPECT_EQ(logic->GetPerfLastRow(2), 11);
}

TEST_F(PerfsSheetTest, HiddenColumnsFollowTheEvent)
{
    // The go: stock "Contestant Horse", no positions; the event: stock hidden, positions shown.
    struct Case {
        bool go;
        bool handicaps;
        std::vector<int> hidden;
    };
    const Case cases[] = {
        {true, false, {7, 8, 9, 10, 11, 12, 17}},
        {false, true, {6, 8, 9, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.go ? "go" : "event");
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventHandicaps"), c.handicaps ? 1 : 0, show, c.go ? go : event);
        LoadEvent(c.go ? go : event);
        Grid::SpreadSheet& s = Sheet(kPerfs);
        std::vector<int> hidden;
        for (int col = 1; col <= 17; ++col)
            if (s.ColHidden(col)) hidden.push_back(col);
        EXPECT_EQ(hidden, c.hidden);
    }
    // One contestant per entry hides Team Rating too, and every entry is one row.
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventNoOfContestants"), 1, show, go);
    LoadEvent(go);
    Grid::SpreadSheet& s = Sheet(kPerfs);
    EXPECT_TRUE(s.ColHidden(Col::PerfTeamRate));
    EXPECT_EQ(s.MaxRows(), 3 + 4);
}

TEST_F(PerfsSheetTest, AnEntryAddedToAPerfBelowOneThatGrewLandsAtTheEndOfItsOwnBlock)
{
    LoadEvent(event);
    // The event has rotations: All, Rotations, Perfs, Alpha.
    ASSERT_EQ(grid.SheetName(3), kPerfs);
    Grid::SpreadSheet& s = grid.SheetAt(3);
    Append(0, 40); // Perf 1 grows: rows 6-7
    ExpectBlock(s, 40, 6);
    EXPECT_EQ(s.Text(Col::PerfContestant, 6), QStringLiteral("Added40, New"));
    EXPECT_EQ(s.Text(Col::PerfEvent, 6), QStringLiteral("Team Roping"));
    EXPECT_EQ(s.BackColor(Col::PerfContestant, 6), kEvenBlock); // the perf's third entry
    ExpectHeader(s, 8, "Slack", "Entries Filled: 2  Max Entries: Unlimited");
    ExpectHeader(s, 13, "Perf 2", "Entries Filled: 0  Max Entries: -2");

    Append(1, 41); // Slack, below Perf 1
    ExpectBlock(s, 1, 9);
    ExpectBlock(s, 30, 11);
    ExpectBlock(s, 41, 13);
    EXPECT_EQ(s.BackColor(Col::PerfContestant, 13), kEvenBlock);
    ExpectHeader(s, 15, "Perf 2", "Entries Filled: 0  Max Entries: -2");

    Append(2, 42); // the empty perf: right below its header
    ExpectBlock(s, 42, 16);
    ASSERT_EQ(s.MaxRows(), 17);
    EXPECT_EQ(logic->GetPerfLastRow(0), 7);
    EXPECT_EQ(logic->GetPerfLastRow(1), 14);
    EXPECT_EQ(logic->GetPerfLastRow(2), 17);
}

TEST_F(PerfsSheetTest, AnEventWithoutPerfsHasNoPerfsSheetAndNoAppend)
{
    Sql(QStringLiteral("delete from EventPerfs"));
    LoadEvent(go);
    EXPECT_EQ(grid.SheetByName(kPerfs), 0);
    logic->AddPerfGridEntry1(0, 0);
    EXPECT_EQ(grid.SheetCount(), 2);
    EXPECT_EQ(grid.SheetName(2), QStringLiteral("Alpha"));
    EXPECT_EQ(grid.SheetAt(2).MaxRows(), 4);
}
