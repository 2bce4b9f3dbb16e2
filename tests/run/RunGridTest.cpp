// The run grid's sheets on one event: 3 rotations (one empty), 2 perfs, 2 contestants an entry, a
// rake after every 3, 7 entries with a carry-over, a late entry, a drawn team and one that has run.
#include "RunFixture.h"

#include "run/RunSheetColours.h"
#include "sheets/EntrySheetLayout.h"

#include <gtest/gtest.h>

namespace {

using L = frmRunRaceLogic;

// Loads the run page on one event whose entries differ in draw, group and state, and reads the
// sheets cell by cell. Load fills the sheets from the database, so a test that changes stored
// settings has to call it again before looking. Rows are found by the entry id in their tags,
// since headers and rake lines shift them. An entry has its own place in each sheet's list, with
// its own first row, and the tests hold tags, lists and rows against one another. The last test
// adds entries to the loaded lists and sheets without a reload.
class RunGridTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        show = AddShow("Spring Show");
        source = AddEvent(show, "Source", "Time", 2);
        event = AddEvent(show, "Barrels", "Time", 2);
        Set(show, event, "EventRakeAfter", 3);
        Set(show, event, "EventLocked", 1);
        AddRotation(show, event, 1, "A", 1, 0, true);
        AddRotation(show, event, 2, "B", 2, 10);
        AddRotation(show, event, 3, "C", 3);
        AddPerf(show, event, 1, "Friday", 1);
        AddPerf(show, event, 2, "Saturday", 2, 20, true);
        AddEntry(show, source, 20, {{"DrawNumber", 1}, {"EntryNumber", "22"}}, 2);
        for (int id = 1; id <= 7; ++id) {
            // Ids 1 to 4 go to A and 5 to 7 to B, leaving C empty; odd ids go to Friday (1, 3, 5,
            // 7) and even ones to Saturday (2, 4, 6). Id 3 has draw 0, which counts as not drawn
            // and puts it ahead of id 1 on "All".
            Columns c{{"DrawNumber", id == 3 ? 0 : id}, {"SectionId", id <= 4 ? 1 : 2}, {"SectionDraw", id}, {"PerfId", id % 2 ? 1 : 2},
                      {"PerfEventId", event}, {"PerfDraw", id}, {"EntryNumber", QString::number(id * 11)}};
            if (id == 2) c.insert(c.end(), {{"CarryOver", 20}, {"CarryOverEvent", source}, {"LateEntry", 1}});
            if (id == 4) c.push_back({"PickDraw", 2});
            if (id == 5) c.push_back({"LateEntry", 1});
            if (id == 6) c.insert(c.end(), {{"RunStatus", 5}, {"TimeStatus", "OK"}, {"FinalTime", 14.25}});
            AddEntry(show, event, id, c, 2);
        }
    }
    clsEvent& Load()
    {
        Open(show);
        return Click(event);
    }
    static int RowOf(Grid::SpreadSheet& sheet, int id) { return sheet.FindRowByTag(L::TagId, id); }

    qint64 show = 0;
    int source = 0, event = 0;
};

TEST_F(RunGridTest, RakeLinesStandBeforeEveryThirdEntryAndHeadersCountTheirGroups)
{
    Load();
    EXPECT_EQ(SheetNames(), (std::vector<QString>{"All", "Rotations", "Perfs"}));
    // Each rake row is followed by the entry of that index in the sheet's list.
    auto rakesBefore = [](Grid::SpreadSheet& sheet) {
        std::vector<qint64> before;
        // Stops one short of the last row because the row below a rake is read; its TagIndex
        // counts from 0 within its own group.
        for (int row = 1; row < sheet.MaxRows(); ++row)
            if (sheet.Text(1, row) == "Rake") {
                EXPECT_EQ(sheet.TagValue(L::TagKind, row), 0);
                before.push_back(sheet.TagValue(L::TagIndex, row + 1));
            }
        return before;
    };
    // Seven entries give rakes before index 3 and 6. Groups count afresh: the four entries of A
    // and of Friday get one before index 3, while the three of B and of Saturday get none, as no
    // rake follows a group's last entry.
    EXPECT_EQ(rakesBefore(Sheet("All")), (std::vector<qint64>{3, 6}));
    EXPECT_EQ(rakesBefore(Sheet("Rotations")), (std::vector<qint64>{3}));
    EXPECT_EQ(rakesBefore(Sheet("Perfs")), (std::vector<qint64>{3}));
    EXPECT_EQ(Sheet("All").MaxRows(), 7 * 2 + 2);

    Grid::SpreadSheet& rotations = Sheet("Rotations");
    QStringList headers;
    for (int row = 1; row <= rotations.MaxRows(); ++row)
        if (rotations.TagValue(L::TagKind, row) == 0 && rotations.Text(1, row) != "Rake")
            headers << rotations.Text(1, row) + " | " + rotations.Text(5, row) + " | " + QString::number(rotations.TagValue(L::TagGroup, row));
    // A maximum of 0 reads "Unlimited", as A shows. C has no entries but keeps its header, and
    // groups are numbered from 0.
    EXPECT_EQ(headers, (QStringList{"A | Entries Filled: 4  Max Entries: Unlimited | 0", "B | Entries Filled: 3  Max Entries: 10 | 1",
                                    "C | Entries Filled: 0  Max Entries: Unlimited | 2"}));
    EXPECT_EQ(rotations.BackColor(1, 1), EntrySheets::kRotationHeader);
    EXPECT_EQ(rotations.ForeColor(1, 1), EntrySheets::kRotationName);
    EXPECT_EQ(Sheet("Perfs").Text(6, 1), "Entries Filled: 4  Max Entries: Unlimited");

    // A pen or roping event, as stored, reads "Herd Change" on every sheet.
    for (const char* format : {"Pen", "Roping"}) {
        // The sheets are rebuilt by the Load that follows. The line keeps its places and changes
        // its text, so "All" has 2 and each grouped sheet 1.
        Set(show, event, "EventFormat", format);
        Load();
        for (const QString& name : SheetNames()) {
            SCOPED_TRACE(name.toStdString() + " " + format);
            EXPECT_EQ(rakesBefore(Sheet(name)), std::vector<qint64>{});
            int herd = 0;
            for (int row = 1; row <= Sheet(name).MaxRows(); ++row) herd += Sheet(name).Text(1, row) == "Herd Change";
            EXPECT_EQ(herd, name == "All" ? 2 : 1);
        }
    }
}

// Each id stores its own number as section and perf draw, so a "UA" there comes from the group: B
// and Friday hide the number, while A and Saturday, set up with a closing true, show it. A draw of
// 0 is "UA" as text but 0 in the perf sheet's numeric column. A carry-over reads "CO" on "All" and
// keeps its draw of 2 on the others. A picked draw adds "D" to the team number on "All" and
// "Rotations" but not on "Perfs".
TEST_F(RunGridTest, DrawAndTeamNumbersReadAsEachSheetShowsThem)
{
    Load();
    struct Case {
        int id;
        const char *all, *rotDraw, *rotSection, *team, *perfDraw;
        double perfEventDraw;
        const char* perfTeam;
    } cases[] = {
        {1, "1", "1", "1", "11", "UA", 1, "11"},
        {2, "CO", "2", "2", "22", "2", 2, "22"},  // a carried-over copy with a number
        {3, "UA", "UA", "3", "33", "UA", 0, "33"}, // not drawn
        {4, "4", "4", "4", "44 D", "4", 4, "44"}, // a drawn team number
        {5, "5", "5", "UA", "55", "UA", 5, "55"},
    };
    Grid::SpreadSheet &all = Sheet("All"), &rot = Sheet("Rotations"), &perfs = Sheet("Perfs");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const int a = RowOf(all, c.id), r = RowOf(rot, c.id), p = RowOf(perfs, c.id);
        EXPECT_EQ(all.Text(L::AllDraw, a), c.all);
        EXPECT_EQ(all.Text(L::AllTeam, a), c.team);
        EXPECT_EQ(rot.Text(L::RotDraw, r), c.rotDraw);
        EXPECT_EQ(rot.Text(L::RotSectionDraw, r), c.rotSection);
        EXPECT_EQ(rot.Text(L::RotTeam, r), c.team);
        EXPECT_EQ(perfs.Text(L::PerfDraw, p), c.perfDraw);
        EXPECT_EQ(perfs.Number(L::PerfEventDraw, p), c.perfEventDraw);
        EXPECT_EQ(perfs.Text(L::PerfTeam, p), c.perfTeam);
        EXPECT_EQ(perfs.Text(L::PerfEvent, p), "Barrels");
        EXPECT_EQ(all.Text(L::AllContestant, a + 1), QStringLiteral("Rider%1, No2").arg(c.id));
    }
    EXPECT_EQ(all.Text(L::AllRot, RowOf(all, 5)), "B");
    EXPECT_EQ(all.Text(L::AllPerf, RowOf(all, 5)), "Friday");
}

// Checks the link in both directions: a row's tags lead to its list entry, and the entry's GRow
// leads back to its first row. With two contestants a block has slots 0 and 1, and both rows carry
// the same id and TagFirstRow.
TEST_F(RunGridTest, EveryEntryRowCarriesItsTagsAndItsListsEntryKnowsItsFirstRow)
{
    clsEvent& ev = Load();
    struct Sheetwise {
        QString name;
        bool grouped;
    } sheets[] = {{"All", false}, {"Rotations", true}, {"Perfs", true}};
    for (const Sheetwise& s : sheets) {
        SCOPED_TRACE(s.name.toStdString());
        Grid::SpreadSheet& sheet = Sheet(s.name);
        int entryRows = 0;
        for (int row = 1; row <= sheet.MaxRows(); ++row) {
            if (sheet.TagValue(L::TagKind, row) != 1) continue;
            ++entryRows;
            const int first = int(sheet.TagValue(L::TagFirstRow, row));
            EXPECT_EQ(sheet.TagValue(L::TagSlot, row), row - first);
            EXPECT_EQ(sheet.TagValue(L::TagId, row), sheet.TagValue(L::TagId, first));
            const auto entry = logic->EntryOfRow(grid.SheetByName(s.name), row);
            ASSERT_TRUE(entry);
            EXPECT_EQ(entry->EventDrawId, sheet.TagValue(L::TagId, row));
            EXPECT_EQ(entry->GRow, first);
            if (s.name == "Perfs") {
                EXPECT_EQ(sheet.TagValue(L::TagPerfIndex, row), sheet.TagValue(L::TagIndex, row));
            }
            if (!s.grouped) {
                EXPECT_EQ(sheet.Tag(L::TagGroup, row), "");
            }
        }
        EXPECT_EQ(entryRows, 14);
    }
    // The mirror of an entry on each sheet is the entry of that sheet's list.
    for (int kind : {L::KindAll, L::KindRotations, L::KindPerfs}) {
        const auto e = logic->FindMirrorEntry(show, event, 4, kind);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->EventDrawId, 4);
        // The kinds run from 1 in the order of the sheets, so kind - 1 picks the name; that works
        // here because this event has all three sheets.
        EXPECT_EQ(e->GRow, RowOf(Sheet(SheetNames()[size_t(kind - 1)]), 4));
    }
    // An unknown id, another event and a kind past the last sheet each give no entry rather than a
    // near match.
    EXPECT_FALSE(logic->FindMirrorEntry(show, event, 99, L::KindAll));
    EXPECT_FALSE(logic->FindMirrorEntry(show, event + 1, 4, L::KindPerfs));
    EXPECT_FALSE(logic->FindMirrorEntry(show, event, 4, 4));
    EXPECT_EQ(ev.Entry(0)->GRow, 1);
}

TEST_F(RunGridTest, ColoursShowRunsAlternationLateEntriesAndCopies)
{
    // Turns the source event's entry 20 into a copy of entry 1 here, so that entry 1 has a copy to
    // show. It has to be stored before Load reads the entries.
    Sql("update EventDraw set CarryOver = 1, CarryOverEvent = ? where RaceId = ? and EventId = ? and EventDrawId = 20", {event, show, source});
    Load();
    struct Case {
        int id;
        const char* sheet;
        Grid::Bgr back, text;
    } cases[] = {
        {3, "All", EntrySheets::kEvenBlock, EntrySheets::kText}, // j 0
        {1, "All", EntrySheets::kOddBlock, EntrySheets::kText},  // j 1
        {6, "All", RunSheetColours::kRan, EntrySheets::kText},
        {5, "All", EntrySheets::kEvenBlock, EntrySheets::kLateText},
        {2, "All", EntrySheets::kEvenBlock, EntrySheets::kText},        // late, but a carry-over
        {2, "Rotations", EntrySheets::kEvenBlock, EntrySheets::kLateText},
        {5, "Perfs", EntrySheets::kEvenBlock, EntrySheets::kLateText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + c.sheet);
        Grid::SpreadSheet& sheet = Sheet(c.sheet);
        const int row = RowOf(sheet, c.id);
        const int j = int(sheet.TagValue(L::TagIndex, row));
        // Alternation follows the index the row has on its own sheet, so the expected shade is
        // worked out from the tag: index 0 is even, 1 odd. The colour of a run entry overrides it.
        const Grid::Bgr back = c.back == RunSheetColours::kRan ? c.back : (j % 2 == 0 ? EntrySheets::kEvenBlock : EntrySheets::kOddBlock);
        EXPECT_EQ(sheet.BackColor(L::AllContestant, row + 1), back);
        EXPECT_EQ(sheet.ForeColor(L::AllContestant, row + 1), c.text);
    }
    Grid::SpreadSheet& all = Sheet("All");
    EXPECT_EQ(all.BackColor(L::AllStockNo, RowOf(all, 3)), EntrySheets::kEditable);
    EXPECT_EQ(all.BackColor(L::AllDraw, RowOf(all, 1)), EntrySheets::kHasCopies); // the source of a copy
    EXPECT_NE(all.BackColor(L::AllDraw, RowOf(all, 3)), EntrySheets::kHasCopies);
    // Only the Stock # of "All" takes typing.
    EXPECT_TRUE(all.IsEditable(L::AllStockNo, RowOf(all, 3)));
    EXPECT_FALSE(all.IsEditable(L::AllTimer, RowOf(all, 3)));
    EXPECT_FALSE(Sheet("Rotations").IsEditable(L::RotTimer, RowOf(Sheet("Rotations"), 3)));
    // Merged over the block's two rows.
    EXPECT_NE(all.SpanAt(L::AllFinal, RowOf(all, 6) + 1), nullptr);
    EXPECT_EQ(all.SpanAt(L::AllContestant, RowOf(all, 6) + 1), nullptr);
    EXPECT_EQ(all.Number(L::AllFinal, RowOf(all, 6)), 14.25);
}

// "PEN" in capitals still brings the pen column out, but "CONTESTANT HORSE" in capitals leaves the
// stock column hidden: case doesn't matter for the format and does for the stock requirement. With
// one contestant the team rate goes too.
TEST_F(RunGridTest, TheEventDecidesTheHiddenColumns)
{
    struct Case {
        const char* what;
        Columns settings;
        std::vector<int> all, rotations, perfs;
    } cases[] = {
        {"plain", {}, {L::AllStock, L::AllPosition, L::AllPen, L::AllHandicap, L::AllAccumPen},
         {L::RotStock, L::RotPosition, L::RotPen, L::RotHandicap}, {L::PerfStock, L::PerfPosition, L::PerfPen, L::PerfHandicap}},
        {"pen, horse, handicaps, one rider",
         {{"EventFormat", "PEN"}, {"EventStockReq", "Contestant Horse"}, {"EventHandicaps", 1}, {"EventNoOfContestants", 1}},
         {L::AllPosition, L::AllTeamRate}, {L::RotPosition, L::RotTeamRate}, {L::PerfPosition, L::PerfTeamRate}},
        {"another spelling of the horse", {{"EventStockReq", "CONTESTANT HORSE"}},
         {L::AllStock, L::AllPosition, L::AllPen, L::AllHandicap, L::AllAccumPen},
         {L::RotStock, L::RotPosition, L::RotPen, L::RotHandicap}, {L::PerfStock, L::PerfPosition, L::PerfPen, L::PerfHandicap}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [column, value] : c.settings) Set(show, event, column, value);
        Load();
        auto hidden = [](Grid::SpreadSheet& sheet) {
            std::vector<int> cols;
            for (int col = 1; col <= sheet.MaxCols(); ++col)
                if (sheet.ColHidden(col)) cols.push_back(col);
            return cols;
        };
        std::vector<int> all = c.all;
        // hidden lists columns in ascending order, so the lists for "All" are sorted to match.
        // Those of "Rotations" and "Perfs" are compared as written and have to be in column order
        // already.
        std::sort(all.begin(), all.end());
        EXPECT_EQ(hidden(Sheet("All")), all);
        EXPECT_EQ(hidden(Sheet("Rotations")), c.rotations);
        EXPECT_EQ(hidden(Sheet("Perfs")), c.perfs);
        Set(show, event, "EventFormat", "Time");
        Set(show, event, "EventStockReq", "");
        Set(show, event, "EventHandicaps", 0);
        Set(show, event, "EventNoOfContestants", 2);
    }
    EXPECT_EQ(Sheet("All").MaxCols(), 21);
    EXPECT_EQ(Sheet("All").ColsFrozen(), 3);
    EXPECT_EQ(Sheet("Rotations").MaxCols(), 16);
    EXPECT_EQ(Sheet("Perfs").MaxCols(), 17);
    EXPECT_TRUE(Sheet("Perfs").Protect());
    EXPECT_EQ(Sheet("All").TypeOf(L::AllAccumFt, 1).decimals, 3);
}

// A single rotation brings neither a "Rotations" sheet nor a rotation column on "All", but a
// single perf brings both of its own.
TEST_F(RunGridTest, OneRotationAndOnePerfGiveAllAndPerfsOnly)
{
    const int small = AddEvent(show, "Small", "Score", 1);
    AddRotation(show, small, 1, "Only", 1);
    AddPerf(show, small, 1, "Friday", 1);
    AddEntry(show, small, 50, {{"SectionId", 1}, {"PerfId", 1}, {"PerfEventId", small}});
    Open(show);
    Click(small);
    EXPECT_EQ(SheetNames(), (std::vector<QString>{"All", "Perfs"}));
    EXPECT_TRUE(Sheet("All").ColHidden(L::AllRot));
    EXPECT_FALSE(Sheet("All").ColHidden(L::AllPerf));
    EXPECT_EQ(Sheet("All").Text(L::AllTimer, 0), "Score");
    EXPECT_EQ(Sheet("All").Text(L::AllFinal, 0), "Final Score");
    logic->fpSpread10_SheetChanged(1, 2);
    EXPECT_EQ(F().txtPerfName, "Small - Perfs");
    // With no perf only "All" stays, the previous event's sheets gone.
    Sql("delete from EventPerfs where PerfEventId = ?", {small});
    // A second click reads the event anew. Entry 50 still names perf 1, so it is the perf rows and
    // not the entries that decide whether the sheet is there.
    Click(small);
    EXPECT_EQ(SheetNames(), std::vector<QString>{"All"});
    EXPECT_TRUE(Sheet("All").ColHidden(L::AllPerf));
}

// --- late entries through the adders ---

TEST_F(RunGridTest, LateEntriesLandInTheirGroupsOnEverySheetAndTheShownSheetStays)
{
    clsEvent& ev = Load();
    // "Perfs" gets its rows when first shown, so it is brought up before anything is added. With
    // activeSheet at 3, an adder that moved the view would be noticed.
    ASSERT_TRUE(logic->fpSpread10_SheetChanged(1, 3));
    F().activeSheet = 3;
    auto lateEntry = [&](int id, int iSection, int iPerf) {
        AddEntry(show, event, id, {{"LateEntry", 1}, {"EntryNumber", QString::number(id)}}, 2);
        clsEntry e;
        e.ShowId = show;
        e.EventId = event;
        e.EventDrawId = id;
        e.GetEntry();
        // List first, then sheet: the adder is handed the list's count, which stands for the new
        // entry only once the entry is in the list. The event, its rotation and its perf each have
        // a list, so this is done three times.
        ev.AddEntryItem(e);
        logic->AddAllGridEntry(ev.EntryCnt);
        ev.Section(iSection)->AddEntryItem(e);
        logic->AddGridEntry(iSection, ev.Section(iSection)->EntryCnt);
        ev.Perf(iPerf)->AddEntryItem(e);
        logic->AddPerfGridEntry1(iPerf, ev.Perf(iPerf)->EntryCnt);
    };
    // Groups count from 0: 8 goes to A and Friday, 9 to B and Saturday. The groups below 8 have to
    // move down to make room.
    lateEntry(8, 0, 0);
    lateEntry(9, 1, 1);
    EXPECT_EQ(F().activeSheet, 3);

    // Each lands after its group's last entry, before the next group's header.
    Grid::SpreadSheet& rot = Sheet("Rotations");
    // A's header, four entries of two rows and one rake fill rows 1 to 10, so 8 takes 11 and 12
    // and B's header moves to 13.
    const int eight = RowOf(rot, 8);
    EXPECT_EQ(rot.TagValue(L::TagGroup, eight), 0);
    EXPECT_EQ(rot.Text(1, eight + 2), "B");
    EXPECT_EQ(rot.TagValue(L::TagIndex, eight), 4);
    EXPECT_EQ(logic->GetSectionLastRow(0), eight + 1);
    const int nine = RowOf(rot, 9);
    EXPECT_EQ(rot.TagValue(L::TagGroup, nine), 1);
    EXPECT_EQ(rot.Text(1, nine + 2), "C");
    EXPECT_EQ(rot.Text(1, nine - 1), "Rake"); // B's fourth entry follows a rake line
    Grid::SpreadSheet& perfs = Sheet("Perfs");
    EXPECT_EQ(perfs.Text(1, RowOf(perfs, 8) + 2), "Saturday");
    EXPECT_EQ(RowOf(perfs, 9) + 1, perfs.MaxRows());
    Grid::SpreadSheet& all = Sheet("All");
    EXPECT_EQ(RowOf(all, 9) + 1, all.MaxRows());
    EXPECT_EQ(all.ForeColor(L::AllContestant, RowOf(all, 8)), EntrySheets::kLateText);

    // The rows that moved down keep their tags and their entries' first rows in step.
    for (const char* name : {"Rotations", "Perfs"}) {
        // "All" is left out because its additions go at the end and move no other row.
        Grid::SpreadSheet& sheet = Sheet(name);
        for (int row = 1; row <= sheet.MaxRows(); ++row) {
            if (sheet.TagValue(L::TagKind, row) != 1 || sheet.TagValue(L::TagSlot, row) != 0) continue;
            EXPECT_EQ(sheet.TagValue(L::TagFirstRow, row), row) << name;
            const auto e = logic->EntryOfRow(grid.SheetByName(name), row);
            ASSERT_TRUE(e);
            EXPECT_EQ(e->GRow, row) << name;
        }
    }
}

} // namespace
