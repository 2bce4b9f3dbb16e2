// After a whole-event draw, Unassign or Align the screen writes only what the action changed into
// the sheets it already holds; every sheet must then show what a fresh load of the event shows.
#include "DrawFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Event "Team Roping" (two slots) with rotations Morning and Evening, perfs Friday and Saturday:
// carry-overs (one late) parked from "Ribbon Roping", late entries, an entry copied elsewhere,
// entries with and without team numbers, one in no rotation, quoted names, Null and NaN values.
class SheetsAfterDrawTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        show = AddShow();
        event = AddEvent(show, "Team Roping", "ROPING", 2);
        source = AddEvent(show, "Ribbon Roping", "ROPING", 2);
        AddPositionRow(show, event, "Header");
        AddPositionRow(show, event, "Heeler");
        const int quoted = AddMember("D'Arcy", "O'Neil \"Tex\"");
        Insert("Horses", {{"HorseId", 1}, {"MemberId", quoted}, {"HorseName", QStringLiteral("Blue's")}});
        Insert("Teams", {{"TeamId", 3}, {"TeamName", QStringLiteral("Blue Team")}});
        AddRotation(show, event, 1, "Morning", 1);
        AddRotation(show, event, 2, "Evening", 2, 12);
        AddPerf(show, event, 1, "Friday", 1);
        AddPerf(show, event, 2, "Saturday", 2, 0, true);
        Set(show, event, "EventStockReq", "Contestant Horse");
        AddEntryRow(show, source, 150, {{"DisplayOrder", 1}, {"DrawNumber", 7}});
        AddEntryRow(show, source, 151, {{"DisplayOrder", 2}, {"DrawNumber", 8}});
        AddEntryRow(show, source, 152, {{"DisplayOrder", 3}, {"CarryOver", 4}, {"CarryOverEvent", event}});

        const QVariant null;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (int id = 1; id <= 14; ++id) {
            Columns more;
            auto put = [&more](const char* column, const QVariant& value) {
                for (auto& [name, v] : more)
                    if (name == QLatin1String(column)) {
                        v = value;
                        return;
                    }
                more.push_back({column, value});
            };
            put("DrawNumber", 15 - id);
            put("SectionDraw", id);
            put("PerfDraw", id);
            put("EntryNumber", id % 3 == 0 ? QStringLiteral("0") : QString::number(40 + id));
            if (id % 5 != 0) put("SectionId", 1 + id % 2);
            if (id % 4 != 1) {
                put("PerfId", 1 + id % 2);
                put("PerfEventId", event);
            }
            if (id == 2 || id == 7) put("LateEntry", 1);
            if (id == 9) {
                put("EntryNumber", null);
                put("StockNumber", null);
                put("FinalTime", nan);
                put("TimeStatus", "Ok 'x'");
            }
            if (id == 6 || id == 11) {
                put("DrawNumber", 9999);
                put("CarryOver", id == 6 ? 150 : 151);
                put("CarryOverEvent", source);
            }
            if (id == 6) put("LateEntry", 1);
            AddEntry(show, event, id, more, 2);
        }
        AddEntryRow(show, event, 15, {{"DisplayOrder", 15}, {"SectionId", 1}, {"PerfId", 1}, {"PerfEventId", event}, {"EntryNumber", "0"}});
        AddContestantRow(show, event, 15, 1, quoted, {{"StockId", 1}, {"StockTypeId", 0}, {"TeamId", 3}, {"Description", "Header"}});
    }

    // Every cell of every sheet: text, tags, look, kind, lock; the spans, hidden columns and widths.
    static void ExpectSameSheet(const Grid::SpreadSheet& a, const Grid::SpreadSheet& b)
    {
        ASSERT_EQ(a.MaxRows(), b.MaxRows());
        ASSERT_EQ(a.MaxCols(), b.MaxCols());
        for (int row = 0; row <= a.MaxRows(); ++row)
            for (int col = 0; col <= a.MaxCols(); ++col) {
                SCOPED_TRACE(testing::Message() << "col " << col << " row " << row);
                ASSERT_EQ(a.Text(col, row), b.Text(col, row));
                ASSERT_EQ(a.Tag(col, row), b.Tag(col, row));
                ASSERT_EQ(a.BackColor(col, row), b.BackColor(col, row));
                ASSERT_EQ(a.ForeColor(col, row), b.ForeColor(col, row));
                ASSERT_EQ(a.FontBold(col, row), b.FontBold(col, row));
                ASSERT_EQ(a.Locked(col, row), b.Locked(col, row));
                ASSERT_EQ(a.TypeOf(col, row).kind, b.TypeOf(col, row).kind);
            }
        for (int col = 1; col <= a.MaxCols(); ++col) {
            EXPECT_EQ(a.ColHidden(col), b.ColHidden(col)) << col;
            EXPECT_EQ(a.MaxTextColWidth(col), b.MaxTextColWidth(col)) << col; // what the column widens to
        }
        for (int row = 1; row <= a.MaxRows(); ++row) EXPECT_EQ(a.SpanAt(1, row) != nullptr, b.SpanAt(1, row) != nullptr);
        auto spans = [](const Grid::SpreadSheet& s) {
            std::vector<std::tuple<int, int, int, int>> out;
            for (const Grid::Span& sp : s.Spans()) out.emplace_back(sp.row, sp.col, sp.rows, sp.cols);
            std::sort(out.begin(), out.end());
            return out;
        };
        EXPECT_EQ(spans(a), spans(b));
    }

    // The sheets the screen holds now (or its All sheet alone) against those of a second screen
    // that loads the event afresh.
    void ExpectAsLoadedAfresh(bool allSheetOnly = false)
    {
        Grid::SpreadSheet events2, scope2, outputs2, conflicts2;
        Grid::StandaloneBook grid2;
        frmDrawLogic fresh{{events2, grid2, scope2, outputs2, conflicts2}};
        fresh.fields.cbxRace.Add(QStringLiteral("Spring Show"), show);
        fresh.fields.cbxRace.index = 0;
        fresh.cbxRace_Click();
        ASSERT_TRUE(fresh.fpSpread9_Click(frmDrawLogic::ColEventName, events2.FindRowByTag(frmDrawLogic::ColEventName, event)).Ok);
        ASSERT_EQ(grid.SheetCount(), grid2.SheetCount());
        for (int i = 1; i <= (allSheetOnly ? 1 : grid.SheetCount()); ++i) {
            SCOPED_TRACE(grid.SheetName(i).toStdString());
            EXPECT_EQ(grid.SheetName(i), grid2.SheetName(i));
            ExpectSameSheet(grid.SheetAt(i), grid2.SheetAt(i));
        }
        // The loaded entries hold what the rows hold.
        clsEvent& a = logic->Event();
        clsEvent& b = fresh.Event();
        ASSERT_EQ(a.EntryCnt, b.EntryCnt);
        EXPECT_EQ(a.EventLocked, b.EventLocked);
        for (int i = 0; i <= a.EntryCnt; ++i) {
            EXPECT_EQ(a.Entry(i)->EventDrawId, b.Entry(i)->EventDrawId) << i;
            EXPECT_EQ(a.Entry(i)->DrawNumber, b.Entry(i)->DrawNumber) << i;
            EXPECT_EQ(a.Entry(i)->EntryNumber, b.Entry(i)->EntryNumber) << i;
        }
    }

    qint64 show = 0;
    int event = 0, source = 0;
};

TEST_F(SheetsAfterDrawTest, EachWholeEventActionLeavesTheSheetsAsAFreshLoadShowsThem)
{
    // Each step runs on what the one before left, as a secretary's clicks do.
    const struct {
        const char* what;
        bool DrawFields::*option;
        const char* sheet; // on view for the action
    } steps[] = {
        {"random", &DrawFields::optRandom, "All"},
        {"random again", &DrawFields::optRandom, "Rotations"},
        {"as entered", &DrawFields::optEntered, "All"},
        {"unassign", &DrawFields::optUnassign, "Perfs"},
        {"reverse", &DrawFields::optReverse, "All"},
    };
    Load(show, event);
    ExpectAsLoadedAfresh();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        ShowSheet(step.sheet);
        if (step.option != &DrawFields::optUnassign && logic->Event().EventLocked) {
            ASSERT_TRUE(Go(&DrawFields::optUnassign).Ok);
        }
        Select(All(), 3);
        ASSERT_TRUE(Go(step.option).Ok);
        ExpectAsLoadedAfresh();
        // The user's pick stays on its row, as it did while the blocks were written where they stood.
        EXPECT_TRUE(All().Picked());
        EXPECT_EQ(All().SelectedRow(), 3);
        if (HasFatalFailure()) return;
    }
}

TEST_F(SheetsAfterDrawTest, DrawsAndAlignOfALargerEventKeepTheSheetsAsLoaded)
{
    // Enough entries that the blocks and their shading move far from where they stood. Align leaves
    // a carry-over's Rotations cell as it stood and an entry in no rotation with its old number
    // (which may tie with a new one), so here every entry is in a rotation and none is a carry-over.
    Sql("delete from EventDraw where RaceId = ? and EventId = ? and CarryOver <> 0", {show, event});
    Sql("update EventDraw set SectionId = 2 where RaceId = ? and EventId = ? and SectionId is null", {show, event});
    for (int id = 16; id <= 80; ++id)
        AddEntry(show, event, id, {{"SectionId", 1 + id % 2}, {"SectionDraw", id}, {"PerfId", 1 + id % 3 % 2}, {"PerfEventId", event},
                                   {"PerfDraw", id}, {"LateEntry", id % 7 == 0 ? 1 : 0}}, 2);
    Load(show, event);
    for (const char* sheet : {"All", "Rotations", "Perfs"}) {
        SCOPED_TRACE(sheet);
        ShowSheet(sheet);
        if (logic->Event().EventLocked) {
            ASSERT_TRUE(Go(&DrawFields::optUnassign).Ok);
        }
        ASSERT_TRUE(Go(&DrawFields::optRandom).Ok);
        ExpectAsLoadedAfresh();
        if (HasFatalFailure()) return;
    }
    ShowSheet("Rotations");
    ASSERT_TRUE(Go(&DrawFields::optAllRotDraw).Ok);
    ExpectAsLoadedAfresh();
}

TEST_F(SheetsAfterDrawTest, AfterARemovalADrawShadesTheAllSheetByPlace)
{
    // The removal shifts every later block by one place, its shading with it. (The Rotations and
    // Perfs sheets keep that shading until the event is loaded again: only the All sheet is compared.)
    Load(show, event);
    ShowSheet("All");
    Select(All(), RowOf(All(), 3));
    Ask::PushAnswer(Ask::Answer::Yes);
    Ask::PushAnswer(Ask::Answer::Yes);
    ASSERT_TRUE(logic->cmdRemove_Click().Ok);
    ASSERT_TRUE(Go(&DrawFields::optRandom).Ok);
    ExpectAsLoadedAfresh(true);
}

} // namespace
