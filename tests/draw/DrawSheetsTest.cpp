// The draw grid's sheets: the All sheet's columns, marks, tags and colours, the Rotations and Perfs
// sheets' headers and numbers, and the name and id lookups of the rotation and perf lists.
#include "DrawFixture.h"

#include "sheets/EntrySheetLayout.h"
#include "support/Said.h"

#include <gtest/gtest.h>

namespace {

using Col = frmDrawLogic::AllCol;

// Event "Team Roping" (two contestants, positions Header and Heeler), rotations Morning (id 1) and
// Evening (id 2, size 12, drawn), perf Friday (id 1):
//   id  draw  rotation  other
//   1   2     Morning   late entry; Smith, John (horse Blue, team Blue Team) and Jones, Al; perf Friday
//   2   9999  Evening   late carry-over copy of entry 10 (draw 7) of "Ribbon Roping"; rotation draw 4
//   3   0     Morning   entry 11 of "Ribbon Roping" was copied from it
class DrawSheetsTest : public DrawTest {
protected:
    // Members, horses, teams, rotations and perfs go in first and the entries refer to them by id.
    // Nothing is loaded here: the tests change settings first and then load for themselves.
    void SetUp() override
    {
        DrawTest::SetUp();
        show = AddShow();
        event = AddEvent(show, "Team Roping", "ROPING", 2);
        source = AddEvent(show, "Ribbon Roping", "ROPING", 2);
        AddPositionRow(show, event, "Header");
        AddPositionRow(show, event, "Heeler");
        const int smith = AddMember("John", "Smith");
        const int jones = AddMember("Al", "Jones");
        Insert("Horses", {{"HorseId", 1}, {"MemberId", smith}, {"HorseName", QStringLiteral("Blue")}});
        Insert("Teams", {{"TeamId", 3}, {"TeamName", QStringLiteral("Blue Team")}});
        AddRotation(show, event, 1, "Morning", 1);
        AddRotation(show, event, 2, "Evening", 2, 12, true);
        AddPerf(show, event, 1, "Friday", 1);
        // Makes the Stock column show the contestant's own horse, so entry 1 reads "Blue".
        Set(show, event, "EventStockReq", "Contestant Horse");

        // The event draw (2) differs from the rotation and perf draws (both 1), so a sheet that
        // showed the wrong one of them would be found out.
        AddEntryRow(show, event, 1, {{"DisplayOrder", 1}, {"DrawNumber", 2}, {"LateEntry", 1}, {"SectionId", 1}, {"SectionDraw", 1},
                                     {"PerfId", 1}, {"PerfEventId", event}, {"PerfDraw", 1}, {"EntryNumber", "5"}, {"StockNumber", "S1"}});
        AddContestantRow(show, event, 1, 1, smith, {{"StockId", 1}, {"StockTypeId", 0}, {"Description", "Header"}, {"TeamId", 3}});
        AddContestantRow(show, event, 1, 2, jones, {{"Description", "Heeler"}});
        AddEntryRow(show, event, 2, {{"DisplayOrder", 2}, {"DrawNumber", 9999}, {"CarryOver", 10}, {"CarryOverEvent", source},
                                     {"SectionId", 2}, {"SectionDraw", 4}, {"LateEntry", 1}});
        AddContestantRow(show, event, 2, 1, jones);
        // One contestant in an event for two leaves the second slot open, and the entry still
        // takes up two rows.
        AddEntryRow(show, event, 3, {{"DisplayOrder", 3}, {"DrawNumber", 0}, {"SectionId", 1}, {"SectionDraw", 2}});
        AddContestantRow(show, event, 3, 1, smith);
        // Draw 7 of this entry is what the "CO Draw" column has to show for entry 2.
        AddEntryRow(show, source, 10, {{"DisplayOrder", 1}, {"DrawNumber", 7}});
        // This copy lies in the other event but points at entry 3 here, which is what colours
        // entry 3's draw cell.
        AddEntryRow(show, source, 11, {{"DisplayOrder", 2}, {"CarryOver", 3}, {"CarryOverEvent", event}});
    }
    qint64 show = 0;
    int event = 0, source = 0;
};

TEST_F(DrawSheetsTest, TheAllSheetShowsEachEntryAsABlockWithItsTags)
{
    Load(show, event);
    Grid::SpreadSheet& all = All();
    ASSERT_EQ(all.MaxCols(), 20);
    // Three entries with two slots each, open slots included, make six rows; the entries begin on
    // rows 1, 3 and 5.
    ASSERT_EQ(all.MaxRows(), 6);
    const char* headers[] = {"Draw #", "Team #", "Contestant", "Stock", "Position", "Pen", "Penalty", "Timer Time", "Final Time", "Status",
                             "Indv Rating", "Team Rating", "Team", "Stock #", "Handicap", "Rot", "Perf", "BackNo", "CO Event", "CO Draw"};
    // Row 0 is the heading row, and data rows count from 1.
    for (int col = 1; col <= 20; ++col) EXPECT_EQ(all.Text(col, 0), headers[col - 1]) << col;
    EXPECT_EQ(all.ColsFrozen(), 3);
    // Loaded by draw number: 3 (0), 1 (2), 2 (9999).
    EXPECT_EQ(all.TagValue(1, 1), 3);
    EXPECT_EQ(all.TagValue(1, 3), 1);
    EXPECT_EQ(all.TagValue(1, 5), 2);
    // Not locked: "UA", the carry-over "CO" with its source.
    EXPECT_EQ(all.Text(Col::AllDraw, 3), "UA");
    EXPECT_EQ(all.Text(Col::AllDraw, 5), "CO");
    EXPECT_EQ(all.Text(Col::AllCoEvent, 5), "Ribbon Roping");
    EXPECT_EQ(all.Text(Col::AllCoDraw, 5), "7");
    EXPECT_EQ(all.Text(Col::AllCoEvent, 3), "");
    // Entry 1 on rows 3 and 4.
    EXPECT_EQ(all.Text(Col::AllTeam, 3), "5");
    EXPECT_EQ(all.Text(Col::AllContestant, 3), "Smith, John");
    EXPECT_EQ(all.Text(Col::AllContestant, 4), "Jones, Al");
    EXPECT_EQ(all.Text(Col::AllStock, 3), "Blue");
    EXPECT_EQ(all.Text(Col::AllPosition, 4), "Heeler");
    EXPECT_EQ(all.Text(Col::AllTeamName, 3), "Blue Team");
    // Jones has no team id, which shows as "None" and not as a blank.
    EXPECT_EQ(all.Text(Col::AllTeamName, 4), "None");
    EXPECT_EQ(all.Text(Col::AllStockNo, 3), "S1");
    EXPECT_EQ(all.Text(Col::AllRot, 3), "Morning");
    EXPECT_EQ(all.Text(Col::AllPerf, 3), "Friday");
    EXPECT_EQ(all.Text(Col::AllPerf, 1), "Unassigned");
    EXPECT_EQ(all.Text(Col::AllContestant, 2), ", "); // an open slot
    // Tags let a click on any row find its entry. Column 1 holds the entry's id, column 3 the
    // first row of its block (3 on both rows), column 4 the entry's place counted from 0, and
    // column 5 the contestant's slot, 0 or 1.
    const qint64 tags[][5] = {{1, 1, 3, 1, 0}, {1, 1, 3, 1, 1}};
    for (int k = 0; k < 2; ++k)
        for (int col = 1; col <= 5; ++col) EXPECT_EQ(all.TagValue(col, 3 + k), col == 1 ? 1 : tags[k][col - 1]) << col;
    // Asked from the block's second row, so the span found must be the one that starts above it.
    // The check for null comes first because the next line reads through the pointer.
    ASSERT_NE(all.SpanAt(Col::AllDraw, 4), nullptr);
    EXPECT_EQ(all.SpanAt(Col::AllDraw, 4)->rows, 2);
    EXPECT_EQ(all.SpanAt(Col::AllContestant, 4), nullptr);
    EXPECT_TRUE(all.IsEditable(Col::AllDraw, 3));
    EXPECT_FALSE(all.IsEditable(Col::AllContestant, 3));

    // Locking the event brings out the numbers, 0 for the undrawn entry included, while the
    // carry-over goes on showing "CO".
    Set(show, event, "EventLocked", 1);
    Load(show, event);
    EXPECT_EQ(All().Text(Col::AllDraw, 1), "0");
    EXPECT_EQ(All().Text(Col::AllDraw, 3), "2");
    EXPECT_EQ(All().Text(Col::AllDraw, 5), "CO");
}

// An event whose read fails says so and shows none of its rows, rotations or perfs: a half-read
// event would pass for one without entries. Without EventDrawContestants the settings read and the
// entries not; without EventPerfs the entries read and the perfs not.
TEST_F(DrawSheetsTest, AnEventThatCannotBeReadSaysSoAndShowsNothingOfIt)
{
    // An event of its own with a rotation, a perf and two entries, so there is something of each
    // kind that a failed read could leave behind.
    const qint64 show = AddShow();
    const int ev = AddEvent(show, "Barrels");
    AddRotation(show, ev, 1, "Slack", 1);
    AddPerf(show, ev, 1, "Friday", 1);
    for (int id = 1; id <= 2; ++id) AddEntry(show, ev, id, {{"SectionId", 1}, {"PerfId", 1}, {"PerfEventId", ev}});
    Load(show, ev);
    // Kept as the measure for the clicks that succeed again further down.
    const int rows = All().MaxRows();
    ASSERT_GT(rows, 0);
    const int row = events.FindRowByTag(frmDrawLogic::ColEventName, ev);
    // Without ShowEvents the settings themselves cannot be read. The other two tables let the load
    // get further before it fails, and the outcome has to be the same.
    for (const char* table : {"ShowEvents", "EventDrawContestants", "EventPerfs"}) {
        SCOPED_TRACE(table);
        LoseTable(table);
        const ActionResult loaded = logic->fpSpread9_Click(frmDrawLogic::ColEventName, row);
        // Put back before anything is checked, so the next pass starts with its tables whole
        // whatever the checks find.
        RestoreTable(table);
        EXPECT_FALSE(loaded.Ok);
        EXPECT_EQ(loaded.Message, ReadFailure(Said::EventUnread));
        EXPECT_FALSE(logic->EventLoaded());
        EXPECT_EQ(logic->Event().EventId, 0);
        // The Rotations and Perfs sheets are gone, and the All sheet stays but is empty.
        EXPECT_EQ(grid.SheetCount(), 1);
        EXPECT_EQ(All().MaxRows(), 0);
        EXPECT_EQ(F().lblEventName, "");
        EXPECT_EQ(F().lstSection.Count(), 1); // "Unassigned" alone
        EXPECT_EQ(F().lstPerf.Count(), 1);
        EXPECT_FALSE(F().lblWorkingAVisible);
        // The same click works once the table is back. It also fills the form again, so the next
        // table has something to clear.
        ASSERT_TRUE(logic->fpSpread9_Click(frmDrawLogic::ColEventName, row).Ok);
        EXPECT_EQ(All().MaxRows(), rows);
    }
}

TEST_F(DrawSheetsTest, TheAllSheetPaintsShadingLateEntriesAndCopies)
{
    Load(show, event);
    Grid::SpreadSheet& all = All();
    // The first block has no shading, so its colour serves as the plain background for the
    // comparison below.
    const Grid::Bgr white = all.BackColor(Col::AllContestant, 1);
    EXPECT_EQ(all.BackColor(Col::AllContestant, 3), EntrySheets::kEvenBlock); // the second entry
    EXPECT_EQ(all.BackColor(Col::AllContestant, 5), white);
    EXPECT_EQ(all.ForeColor(Col::AllContestant, 3), EntrySheets::kLateText);
    EXPECT_EQ(all.ForeColor(Col::AllContestant, 5), EntrySheets::kText); // a late carry-over is not red
    // Row 3 lies in the shaded block, yet the cells that can be edited keep their own colour: it
    // wins over the shading.
    for (int col : {Col::AllStockNo, Col::AllRot, Col::AllPerf}) EXPECT_EQ(all.BackColor(col, 3), EntrySheets::kEditable);
    EXPECT_EQ(all.BackColor(Col::AllDraw, 3), EntrySheets::kEditable);
    EXPECT_EQ(all.BackColor(Col::AllDraw, 1), EntrySheets::kHasCopies); // entry 3 was copied
}

// Each case changes one setting of the event, loads, checks and puts the setting back, so the
// cases do not build on one another.
TEST_F(DrawSheetsTest, ColumnsHideAndTitleByTheEvent)
{
    struct Case {
        const char* what;
        QString column;
        QVariant value, restore;
        // Column numbers as on the All sheet: 4 is Stock, 5 Position, 6 Pen, 12 Team Rating, 15
        // Handicap, 16 Rot and 17 Perf. Those not listed for a case are not checked in it.
        std::vector<int> shown, hidden;
        QString header8 = "Timer Time";
    } cases[] = {
        {"as built", "EventNoOfContestants", 2, 2, {4, 5, 12, 16, 17}, {6, 15}},
        {"bull riding", "EventStockReq", "Bull", "Contestant Horse", {5}, {4}},
        {"pen", "EventFormat", "Pen", "ROPING", {6}, {}},
        {"score", "EventFormat", "score", "ROPING", {}, {6}, "Score"},
        {"one rider", "EventNoOfContestants", 1, 2, {}, {12}},
        {"handicaps", "EventHandicaps", 1, 0, {15}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(show, event, c.column, c.value);
        Load(show, event);
        for (int col : c.shown) EXPECT_FALSE(All().ColHidden(col)) << col;
        for (int col : c.hidden) EXPECT_TRUE(All().ColHidden(col)) << col;
        EXPECT_EQ(All().Text(8, 0), c.header8);
        // The heading of column 9 changes together with that of column 8, so a score event reads
        // "Score" and "Final Score".
        EXPECT_EQ(All().Text(9, 0), c.header8 == "Score" ? "Final Score" : "Final Time");
        Set(show, event, c.column, c.restore);
    }
    // One rotation hides "Rot"; no perf hides "Perf".
    Sql("delete from EventSections where SectionId = 2");
    // The deletions are not undone, which is why they come after the cases that still need two
    // rotations and a perf.
    Sql("delete from EventPerfs");
    Load(show, event);
    EXPECT_TRUE(All().ColHidden(16));
    EXPECT_TRUE(All().ColHidden(17));
}

TEST_F(DrawSheetsTest, TheRotationsSheetListsEachRotationWithItsFill)
{
    // Locked, so that the event's draw numbers show. The rotation's own numbers depend on whether
    // that rotation has been drawn, and both kinds stand side by side below.
    Set(show, event, "EventLocked", 1);
    Load(show, event);
    Grid::SpreadSheet& rot = Sheet("Rotations");
    ASSERT_EQ(rot.MaxCols(), 15);
    // Morning: header, entry 1 (rot draw 1), entry 3 (rot draw 2); Evening: header, entry 2.
    ASSERT_EQ(rot.MaxRows(), 1 + 4 + 1 + 2);
    EXPECT_EQ(rot.Text(1, 1), "Morning");
    // The count is of entries, not contestants: Morning has two entries on four rows. A rotation
    // without a size reads "Unlimited".
    EXPECT_EQ(rot.Text(5, 1), "Entries Filled: 2  Max Entries: Unlimited");
    EXPECT_EQ(rot.TagValue(2, 1), 0);
    EXPECT_EQ(rot.BackColor(1, 1), EntrySheets::kRotationHeader);
    EXPECT_TRUE(rot.FontBold(1, 1));
    EXPECT_EQ(rot.TagValue(1, 2), 1);
    EXPECT_EQ(rot.TagValue(1, 4), 3);
    EXPECT_EQ(rot.Text(1, 2), "UA"); // Morning is not drawn
    EXPECT_EQ(rot.Text(2, 2), "2");
    EXPECT_EQ(rot.Text(2, 4), "UA");  // locked, but no number
    EXPECT_EQ(rot.BackColor(3, 4), EntrySheets::kEvenBlock);
    EXPECT_EQ(rot.Text(1, 6), "Evening");
    EXPECT_EQ(rot.Text(5, 6), "Entries Filled: 1  Max Entries: 12");
    // Evening has id 2 but its tag is 1, the rotation's place counted from 0; Morning's header
    // above has 0.
    EXPECT_EQ(rot.TagValue(12, 6), 1);
    EXPECT_EQ(rot.Text(1, 7), "4");    // Evening is drawn
    EXPECT_EQ(rot.Text(2, 7), "9999"); // a locked event shows the parked number
    EXPECT_EQ(rot.ForeColor(3, 7), EntrySheets::kLateText); // red here, carry-over or not
    // Places start again in each rotation: entry 2 is the third on the All sheet but the first in
    // Evening, so it has 0 here.
    EXPECT_EQ(rot.TagValue(4, 7), 0);
    EXPECT_EQ(rot.TagValue(12, 7), 1);
    // Row 8 is the open slot of entry 2, and its tag leads back to row 7, where the entry begins.
    EXPECT_EQ(rot.TagValue(3, 8), 7);

    Set(show, event, "EventLocked", 0);
    Load(show, event);
    EXPECT_EQ(Sheet("Rotations").Text(2, 7), "CO");
}

TEST_F(DrawSheetsTest, ThePerfsSheetIsReadOnlyWithThePerfsOwnNumbers)
{
    Load(show, event);
    Grid::SpreadSheet& perfs = Sheet("Perfs");
    ASSERT_EQ(perfs.MaxCols(), 17);
    // A header and the two rows of entry 1, the one entry with a perf; those without one are not
    // listed.
    ASSERT_EQ(perfs.MaxRows(), 3);
    EXPECT_TRUE(perfs.ColHidden(0));
    EXPECT_EQ(perfs.Text(6, 1), "Entries Filled: 1  Max Entries: Unlimited");
    EXPECT_EQ(perfs.Text(1, 2), "UA");
    EXPECT_EQ(perfs.Text(2, 2), "Team Roping");
    EXPECT_EQ(perfs.Text(4, 2), "5");
    // The tags follow the All sheet's pattern with this sheet's rows: the block starts at row 2,
    // the entry is the first in its perf, and the slots count from 0.
    const std::pair<int, qint64> tags[] = {{1, 1}, {2, 1}, {3, 2}, {4, 0}, {5, 0}, {6, 0}, {12, 0}};
    for (const auto& [col, tag] : tags) EXPECT_EQ(perfs.TagValue(col, 2), tag) << col;
    EXPECT_EQ(perfs.TagValue(5, 3), 1);
    EXPECT_FALSE(perfs.IsEditable(1, 2));
    EXPECT_FALSE(perfs.IsEditable(16, 2));
    // The perf has a lock of its own, apart from the event's. Once it is set, "UA" gives way to
    // the perf draw 1, not to the event's draw 2.
    Sql("update EventPerfs set DrawLocked = 1");
    Load(show, event);
    EXPECT_EQ(Sheet("Perfs").Text(1, 2), "1");
}

// Ids come back as text. "Unassigned" is -1, while a name that is not in the list gives "0";
// "evening" is such a name, since case counts. The other way round, an id that is not in the list
// reads as "Unassigned", just like -1.
TEST_F(DrawSheetsTest, RotationAndPerfNamesAndIdsGoThroughTheLists)
{
    Load(show, event);
    EXPECT_EQ(logic->GetRotationIdByName("Evening"), "2");
    EXPECT_EQ(logic->GetRotationIdByName("Unassigned"), "-1");
    EXPECT_EQ(logic->GetRotationIdByName("evening"), "0");
    EXPECT_EQ(logic->GetRotationNameById(1), "Morning");
    EXPECT_EQ(logic->GetRotationNameById(42), "Unassigned");
    EXPECT_EQ(logic->GetPerfIdByName("Friday"), "1");
    EXPECT_EQ(logic->GetPerfNameById(-1), "Unassigned");
}

} // namespace
