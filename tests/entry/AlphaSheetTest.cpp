#include "EntrySheetsFixture.h"

using Col = frmShowEntryLogic::AlphaCol;

namespace {

const QString kAlpha = QStringLiteral("Alpha");

// The fixture's event with perfs Slack (id 1) holding entry 1 and Perf 1 (id 2) holding entry 2; a go
// of the event (entry 30) shares them. Entry 2 has no draw number yet, entry 3 is in a rotation that
// is gone and in no perf. Sheets: All, Rotations, Perfs, Alpha.
class AlphaSheetTest : public EntrySheetsTest {
public:
    struct Row {
        QString entryId, draw, contestant, stock, position, with, rating, rot, perf, fee, paid;
        qint64 id, writtenRow, entry, slot;
    };

protected:
    void SetUp() override
    {
        EntrySheetsTest::SetUp();
        AddPerf(1, QStringLiteral("Slack"), 0, 2, false);
        AddPerf(2, QStringLiteral("Perf 1"), 0, 1, false);
        go = AddEvent(show, QStringLiteral("Team Roping Go 2"), QStringLiteral("ROPING"), 2);
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventGoId"), event, show, go);
        AddEntryRow(show, go, 30, {{"DisplayOrder", 1}});
        AddContestantRow(show, go, 30, 1, 3);
        SetPerf(1, 1);
        SetPerf(2, 2);
        SetPerf(30, 1);
        Sql(QStringLiteral("update EventDraw set DrawNumber = 0 where EventDrawId = 2"));
        Sql(QStringLiteral("update EventDraw set SectionId = 9 where EventDrawId = 3"));
    }

    static void ExpectRows(Grid::SpreadSheet& s, const std::vector<Row>& rows)
    {
        ASSERT_EQ(s.MaxRows(), static_cast<int>(rows.size()));
        for (int r = 1; r <= s.MaxRows(); ++r) {
            SCOPED_TRACE(r);
            const Row& x = rows[static_cast<size_t>(r - 1)];
            const QStringList texts{x.entryId, x.draw, x.contestant, x.stock, x.position, x.with, x.rating, x.rot, x.perf, x.fee,
                                    QString(), x.paid};
            for (int col = 1; col <= 12; ++col) EXPECT_EQ(s.Text(col, r), texts[col - 1]) << col;
            EXPECT_EQ(s.TagValue(Col::AlphaEntryId, r), x.id);
            EXPECT_EQ(s.TagValue(Col::AlphaDraw, r), 1);
            EXPECT_EQ(s.TagValue(Col::AlphaContestant, r), x.writtenRow);
            EXPECT_EQ(s.TagValue(Col::AlphaStock, r), x.entry);
            EXPECT_EQ(s.TagValue(Col::AlphaPosition, r), x.slot);
        }
    }

    int go = 0;
};

// Written in entry order, sorted by name: the open slot of entry 3 (", ") first, the two Browns and
// Joneses in the order they were written.
const std::vector<AlphaSheetTest::Row> kLoaded = {
    {"3 D", "UA", ", ", "", "", " Brown, Bo", "0", "Unassigned", "Unassigned", "0", "No", 3, 6, 2, 1},
    {"2", "CO", "Brown, Bo", "", "", " Jones, Al", "0", "Evening", "Perf 1", "0", "No", 2, 4, 1, 1},
    {"3 D", "UA", "Brown, Bo", "", "", " , ", "0", "Unassigned", "Unassigned", "0", "No", 3, 5, 2, 0},
    {"1", "2", "Jones, Al", "", "Heeler", " Smith, John", "4.5", "Morning", "Slack", "0", "No", 1, 2, 0, 1},
    {"2", "CO", "Jones, Al", "", "", " Brown, Bo", "0", "Evening", "Perf 1", "0", "No", 2, 3, 1, 0},
    {"1", "2", "Smith, John", "Blue", "Header", " Jones, Al", "3", "Morning", "Slack", "50", "Yes", 1, 1, 0, 0},
};

} // namespace

TEST_F(AlphaSheetTest, EverySlotByNameWithItsPartnersRotationPerfFeeAndPaidMark)
{
    Load();
    ASSERT_EQ(grid.SheetCount(), 4);
    ASSERT_EQ(grid.SheetName(4), kAlpha);
    Grid::SpreadSheet& s = grid.SheetAt(4);
    EXPECT_FALSE(s.ColHidden(0));
    EXPECT_TRUE(s.ColHidden(Col::AlphaStock)); // not "Contestant Horse"
    EXPECT_FALSE(s.ColHidden(Col::AlphaPosition));
    EXPECT_EQ(s.ColsFrozen(), 0);
    EXPECT_EQ(s.RowHeight(0), 20);
    EXPECT_EQ(s.Text(Col::AlphaWith, 0), QStringLiteral("with"));
    EXPECT_EQ(s.HAlignOf(Col::AlphaContestant, 1), Grid::HAlign::Left);
    EXPECT_EQ(s.HAlignOf(Col::AlphaWith, 1), Grid::HAlign::Left);
    EXPECT_EQ(s.HAlignOf(Col::AlphaRot, 1), Grid::HAlign::Center);
    EXPECT_TRUE(s.Spans().empty());
    ExpectRows(s, kLoaded);
}

TEST_F(AlphaSheetTest, AnEventWithoutPositionsOrPerfsHidesPositionAndNamesNoPerf)
{
    Sql(QStringLiteral("delete from EventRoles"));
    Sql(QStringLiteral("delete from EventPerfs"));
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventStockReq"), QStringLiteral("Contestant Horse"), show, event);
    Load();
    ASSERT_EQ(grid.SheetCount(), 3); // All, Rotations, Alpha
    Grid::SpreadSheet& s = Sheet(kAlpha);
    EXPECT_FALSE(s.ColHidden(Col::AlphaStock));
    EXPECT_TRUE(s.ColHidden(Col::AlphaPosition));
    EXPECT_EQ(s.Text(Col::AlphaStock, 6), QStringLiteral("Blue")); // Smith's horse
    for (int row = 1; row <= s.MaxRows(); ++row) EXPECT_EQ(s.Text(Col::AlphaPerf, row), QStringLiteral("Unassigned")) << row;
}

TEST_F(AlphaSheetTest, ListsHoldUnassignedThenTheRowsAsStoredAndNameIdsBothWays)
{
    Load();
    EXPECT_EQ(F().lstSection.items, (std::vector<ListItem>{{"Unassigned", -1}, {"Morning", 1}, {"Evening", 2}}));
    // Stored order, not the perfs' running order.
    EXPECT_EQ(F().lstPerf.items, (std::vector<ListItem>{{"Unassigned", -1}, {"Slack", 1}, {"Perf 1", 2}}));
    struct Case {
        qint64 id;
        QString rotation, perf;
    };
    for (const Case& c : {Case{2, "Evening", "Perf 1"}, Case{-1, "Unassigned", "Unassigned"}, Case{9, "Unassigned", "Unassigned"}}) {
        EXPECT_EQ(logic->GetSectionName(c.id), c.rotation) << c.id;
        EXPECT_EQ(logic->GetPerfName(c.id), c.perf) << c.id;
    }
    EXPECT_EQ(logic->GetSectionIdByName(QStringLiteral("Evening")), QStringLiteral("2"));
    EXPECT_EQ(logic->GetSectionIdByName(QStringLiteral("Unassigned")), QStringLiteral("-1"));
    EXPECT_EQ(logic->GetSectionIdByName(QStringLiteral("evening")), QStringLiteral("0"));
    EXPECT_EQ(logic->GetPerfIdByName(QStringLiteral("Slack")), QStringLiteral("1"));
    EXPECT_EQ(logic->GetPerfIdByName(QStringLiteral("Perf 9")), QStringLiteral("0"));

    // A go shares the event's perfs but has rotations of its own (none here).
    LoadEvent(go);
    EXPECT_EQ(F().lstSection.items, (std::vector<ListItem>{{"Unassigned", -1}}));
    EXPECT_EQ(F().lstPerf.items, (std::vector<ListItem>{{"Unassigned", -1}, {"Slack", 1}, {"Perf 1", 2}}));
}

TEST_F(AlphaSheetTest, TheTitleLineNamesTheSheetOnShow)
{
    Load();
    EXPECT_EQ(F().txtName, QStringLiteral("Team Roping - All"));
    EXPECT_EQ(logic->FindSheetIndex(kAlpha), 4);
    EXPECT_EQ(logic->FindSheetIndex(QStringLiteral("Perfs")), 3);
    EXPECT_EQ(logic->FindSheetIndex(QStringLiteral("alpha")), 1);
    struct Case {
        int from, to;
        QString title;
    };
    const Case cases[] = {
        {1, 4, "Team Roping - Alpha"},
        {4, 2, "Team Roping - Rotations"},
        {2, 3, "Team Roping - Perfs"},
        {3, 4, "Team Roping - Alpha"},
        {4, 1, "Team Roping - All"},
    };
    for (const Case& c : cases) {
        logic->fpSpread10_SheetChanged(c.from, c.to);
        EXPECT_EQ(F().txtName, c.title) << c.to;
    }
}

TEST_F(AlphaSheetTest, ARemovedEntrysRowsLeaveEverySheetAndLaterAppendsLandInTheirBlocks)
{
    Load();
    Grid::SpreadSheet& all = grid.SheetAt(1);
    Grid::SpreadSheet& rotations = RotationsSheet();
    Grid::SpreadSheet& perfs = Sheet(QStringLiteral("Perfs"));
    Grid::SpreadSheet& alpha = Sheet(kAlpha);
    // Perfs: Perf 1 header 1, entry 2 2-3; Slack header 4, go entry 30 5-6 (not drawn), entry 1 7-8.
    ASSERT_EQ(perfs.MaxRows(), 8);

    // Entry 1, the first on the All sheet, chosen on its last row.
    logic->RemoveGridEntry(2);
    EXPECT_EQ(all.MaxRows(), 4);
    EXPECT_EQ(all.FindRowByTag(1, 1), -1);
    EXPECT_EQ(all.FindBlock(1, 2).first, 1);
    EXPECT_EQ(*all.SpanAt(1, 2), (Grid::Span{1, 1, 1, 2}));
    EXPECT_EQ(logic->Event().Entry(1)->GRow, 1);
    EXPECT_EQ(logic->Event().Entry(2)->GRow, 3);
    // Rotations: Morning header 1, now empty; Evening header 2, entry 2 3-4.
    EXPECT_EQ(rotations.MaxRows(), 4);
    EXPECT_EQ(rotations.FindRowByTag(1, 1), -1);
    EXPECT_EQ(rotations.Text(1, 2), QStringLiteral("Evening"));
    EXPECT_EQ(rotations.FindBlock(1, 2).first, 3);
    EXPECT_EQ(rotations.Text(5, 1), QStringLiteral("Entries Filled: 1  Max Entries: Unlimited")); // the build's counts
    EXPECT_EQ(logic->GetRotationLastRow(0), 1);
    EXPECT_EQ(logic->GetRotationLastRow(1), 4);
    EXPECT_EQ(perfs.MaxRows(), 6);
    EXPECT_EQ(perfs.FindRowByTag(1, 1), -1);
    EXPECT_EQ(perfs.FindBlock(1, 30).first, 5);
    EXPECT_EQ(logic->GetPerfLastRow(0), 3);
    EXPECT_EQ(logic->GetPerfLastRow(1), 6);
    ExpectRows(alpha, {kLoaded[0], kLoaded[1], kLoaded[2], kLoaded[4]});

    // Entry 3 is in no perf and in no rotation: only its All and Alpha rows go.
    logic->RemoveGridEntry(all.FindRowByTag(1, 3));
    EXPECT_EQ(all.MaxRows(), 2);
    EXPECT_EQ(rotations.MaxRows(), 4);
    EXPECT_EQ(perfs.MaxRows(), 6);
    ExpectRows(alpha, {kLoaded[1], kLoaded[4]});

    // A row that names no entry removes nothing.
    logic->RemoveGridEntry(0);
    EXPECT_EQ(all.MaxRows(), 2);

    // The records kept in step: appends land at the end of their own blocks.
    auto entry = NewEntry(show, event, 40, 1, QStringLiteral("Added40"));
    auto slack = logic->Event().Perf(1);
    slack->AddEntryItem(*entry);
    logic->AddPerfGridEntry1(1, slack->EntryCnt);
    EXPECT_EQ(perfs.FindBlock(1, 40).first, 7);
    auto morning = logic->Event().Section(0);
    morning->AddEntryItem(*entry);
    logic->AddRotationGridEntries(0, morning->EntryCnt);
    EXPECT_EQ(rotations.FindBlock(1, 40).first, 2);
    EXPECT_EQ(rotations.Text(1, 4), QStringLiteral("Evening"));
    EXPECT_EQ(rotations.FindBlock(1, 2).first, 5);
}
