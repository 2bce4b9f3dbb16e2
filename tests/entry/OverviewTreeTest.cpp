// The "Entry Detail" overview of a whole show: events and gos as groups, their entry rows, and the
// plus and minus pictures that open and close them.
#include "EntryFixture.h"

#include "entry/ShowOverviewTree.h"

#include <QImage>

using namespace ShowOverviewTree;

namespace {

constexpr Grid::Bgr kRed = Grid::RGB(255, 0, 0);
constexpr Grid::Bgr kWhite = Grid::RGB(255, 255, 255);

// Show with two first-go events:
//   Heading (cap 7): entries 1 (draw 2; Smith Header 3, Jones Heeler 4.5 = 7.5) and 2 (draw 1; Brown 3,
//     Jones 4 = 7), a go "Heading Go 2" with entry 20 and an average "Heading Avg" with entry 30;
//   Ribbon Roping (no cap): entry 10, copied from entry 1 with the same team, and entry 11, copied
//     from entry 2 with Gray 5 and Jones 6.
// Rows: 1 Heading, 2 entry 2, 3 entry 1, 4 the go, 5 entry 20, 6 Ribbon Roping, 7 entry 10, 8 entry 11.
class OverviewTreeTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        show = AddShow();
        heading = AddEvent(show, QStringLiteral("Heading"), QStringLiteral("ROPING"), 2);
        const int go = AddEvent(show, QStringLiteral("Heading Go 2"), QStringLiteral("ROPING"), 2);
        const int average = AddEvent(show, QStringLiteral("Heading Avg"), QStringLiteral("ROPING"), 2);
        ribbon = AddEvent(show, QStringLiteral("Ribbon Roping"), QStringLiteral("ROPING"), 2);
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventCap"), 7.0, show, heading);
        for (int e : {go, average}) SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventGoId"), heading, show, e);
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventAverage"), 1, show, average);
        const int smith = AddMember(QStringLiteral("John"), QStringLiteral("Smith"));
        const int jones = AddMember(QStringLiteral("Al"), QStringLiteral("Jones"));
        const int brown = AddMember(QStringLiteral("Bo"), QStringLiteral("Brown"));
        const int gray = AddMember(QStringLiteral("Cy"), QStringLiteral("Gray"));

        AddEntryRow(show, heading, 1, {{"DisplayOrder", 1}, {"DrawNumber", 2}, {"EntryNumber", QStringLiteral("7")},
                                       {"TimeStatus", QStringLiteral("OK")}, {"FinalTime", 6.25}, {"NoPenned", 3},
                                       {"DateEntered", QStringLiteral("2026-03-04 14:05:09")},
                                       {"Workstation", QStringLiteral("Office")}, {"UserId", QStringLiteral("sam")}});
        Team(heading, 1, {smith, 3.0}, {jones, 4.5});
        AddEntryRow(show, heading, 2, {{"DisplayOrder", 2}, {"DrawNumber", 1}});
        Team(heading, 2, {brown, 3.0}, {jones, 4.0});
        AddEntryRow(show, go, 20, {{"DisplayOrder", 1}, {"DrawNumber", 1}});
        Team(go, 20, {smith, 3.0}, {jones, 4.5});
        AddEntryRow(show, average, 30, {{"DisplayOrder", 1}, {"DrawNumber", 1}});
        Team(average, 30, {smith, 3.0}, {jones, 4.5});
        AddEntryRow(show, ribbon, 10, {{"DisplayOrder", 1}, {"DrawNumber", 1}, {"CarryOver", 1}, {"CarryOverEvent", heading}});
        Team(ribbon, 10, {smith, 3.0}, {jones, 4.5});
        AddEntryRow(show, ribbon, 11, {{"DisplayOrder", 2}, {"DrawNumber", 2}, {"CarryOver", 2}, {"CarryOverEvent", heading}});
        Team(ribbon, 11, {gray, 5.0}, {jones, 6.0});

        ShowOverviewTree::Setup(tree);
        F().cbxRace.Add(QStringLiteral("Spring Show"), show);
        F().cbxRace.index = 0;
    }
    struct Roper {
        int member;
        double rating;
    };
    void Team(int event, int drawId, Roper header, Roper heeler)
    {
        AddContestantRow(show, event, drawId, 1, header.member, {{"Description", QStringLiteral("Header")}, {"MemberRating", header.rating}});
        AddContestantRow(show, event, drawId, 2, heeler.member, {{"Description", QStringLiteral("Heeler")}, {"MemberRating", heeler.rating}});
    }
    static bool SamePicture(const QPixmap& a, const QPixmap& b) { return !a.isNull() && a.toImage() == b.toImage(); }
    bool ShowsPlus(int col, int row) const
    {
        return tree.TypeOf(col, row).kind == Grid::CellKind::Picture && SamePicture(tree.TypeOf(col, row).picture, Plus());
    }
    bool ShowsMinus(int col, int row) const
    {
        return tree.TypeOf(col, row).kind == Grid::CellKind::Picture && SamePicture(tree.TypeOf(col, row).picture, Minus());
    }
    std::vector<int> Shown() const
    {
        std::vector<int> rows;
        for (int r = 1; r <= tree.MaxRows(); ++r)
            if (!tree.RowHidden(r)) rows.push_back(r);
        return rows;
    }

    Grid::SpreadSheet tree;
    qint64 show = 0;
    int heading = 0, ribbon = 0;
};

} // namespace

TEST_F(OverviewTreeTest, ThePicturesAreCompiledIntoTheProgram)
{
    const QPixmap plus = Plus(), minus = Minus();
    ASSERT_FALSE(plus.isNull());
    ASSERT_FALSE(minus.isNull());
    EXPECT_NE(plus.toImage(), minus.toImage());
}

TEST_F(OverviewTreeTest, RefreshListsTheFirstGosWithTheirGosCollapsed)
{
    std::vector<QString> captions;
    logic->WindowHost().ShowWorking = [&] { captions.push_back(F().lblWorkingaVisible ? F().lblWorkinga : QStringLiteral("(hidden)")); };
    logic->cmdLoadEvents_Click(tree);

    ASSERT_EQ(tree.MaxRows(), 8);
    EXPECT_EQ(tree.MaxCols(), 21); // thirteen fixed columns, two contestants, the total and one copy
    struct Group {
        int row, pictureCol;
        QString name;
        int entries;
    };
    for (const Group& g : {Group{1, ColEventPicture, "Heading (2 entries)", 2}, Group{4, ColGoPicture, "Heading Go 2 (1 entries)", 1},
                           Group{6, ColEventPicture, "Ribbon Roping (2 entries)", 2}}) {
        SCOPED_TRACE(g.row);
        EXPECT_TRUE(ShowsPlus(g.pictureCol, g.row));
        EXPECT_EQ(tree.TagValue(g.pictureCol, g.row), g.entries);
        EXPECT_EQ(tree.Text(g.pictureCol + 1, g.row), g.name);
        EXPECT_EQ(tree.Tag(ColState, g.row), QStringLiteral("1"));
        ASSERT_NE(tree.SpanAt(g.pictureCol + 1, g.row), nullptr);
        EXPECT_EQ(*tree.SpanAt(g.pictureCol + 1, g.row), (Grid::Span{g.pictureCol + 1, g.row, 17, 1}));
        // An event row has no go mark and a go row no event mark.
        EXPECT_EQ(tree.TagValue(g.pictureCol == ColEventPicture ? ColGoPicture : ColEventPicture, g.row), 0);
    }
    EXPECT_EQ(Shown(), (std::vector<int>{1, 4, 6}));
    for (int row = 1; row <= tree.MaxRows(); ++row) EXPECT_NE(tree.Text(ColEventName, row), QStringLiteral("Heading Avg (1 entries)"));

    EXPECT_EQ(captions, (std::vector<QString>{"Working...Please Wait.", "Working...Retrieving event Heading",
                                              "Working...Retrieving event Heading Go 2", "Working...Retrieving event Ribbon Roping",
                                              "(hidden)"}));

    // A second refresh starts again from an empty grid.
    logic->cmdLoadEvents_Click(tree);
    EXPECT_EQ(tree.MaxRows(), 8);
}

TEST_F(OverviewTreeTest, EachEntryRowShowsItsRunContestantsTotalAndCopies)
{
    logic->cmdLoadEvents_Click(tree);
    EXPECT_EQ(tree.TypeOf(ColGoName, 3).kind, Grid::CellKind::CheckBox);
    EXPECT_EQ(tree.HAlignOf(ColGoName, 3), Grid::HAlign::Center);
    const QStringList entry1 = {"2", "7", "1", "OK", "6.25", "3", "3/4/2026 2:05:09 PM", "Office", "sam",
                                "Smith, John", "3", "Header", "Jones, Al", "4.5", "Heeler", "7.5",
                                "Event: Ribbon Roping Entry Id: 1"};
    for (int i = 0; i < entry1.size(); ++i) EXPECT_EQ(tree.Text(ColDraw + i, 3), entry1[i]) << "column " << ColDraw + i;
    EXPECT_EQ(tree.BackColor(20, 3), kRed);   // 7.5 above the cap of 7
    EXPECT_EQ(tree.BackColor(21, 3), kWhite); // the same team in the copy

    // The second entry keeps its own cells: a total at the cap is not above it; its copy has other members.
    EXPECT_EQ(tree.Text(14, 2), QStringLiteral("Brown, Bo"));
    EXPECT_EQ(tree.Text(20, 2), QStringLiteral("7"));
    EXPECT_EQ(tree.BackColor(20, 2), kWhite);
    EXPECT_EQ(tree.Text(21, 2), QStringLiteral("Event: Ribbon Roping Entry Id: 2 : [Gray, Cy] [Jones, Al] "));
    EXPECT_EQ(tree.BackColor(21, 2), kRed);

    // The go's entry and an event without a cap, whatever its totals.
    EXPECT_EQ(tree.Text(14, 5), QStringLiteral("Smith, John"));
    EXPECT_EQ(tree.Text(20, 8), QStringLiteral("11"));
    EXPECT_EQ(tree.BackColor(20, 8), kWhite);
    EXPECT_EQ(tree.Text(21, 8), QString());
    // Columns past the designed ones are sized to their text.
    EXPECT_EQ(tree.ColWidth(21), tree.MaxTextColWidth(21));
    EXPECT_EQ(tree.ColWidth(ColEventPicture), 5.25);
}

TEST_F(OverviewTreeTest, APictureOpensAndClosesItsOwnGroupOnly)
{
    logic->cmdLoadEvents_Click(tree);
    logic->fpSpread1_Click(tree, ColEventPicture, 1);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 6}));
    EXPECT_TRUE(ShowsMinus(ColEventPicture, 1));
    EXPECT_EQ(tree.Tag(ColState, 1), QStringLiteral("0"));

    logic->fpSpread1_Click(tree, ColGoPicture, 4); // a go of one entry opens like any other group
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    logic->fpSpread1_Click(tree, ColEventPicture, 1); // closing the event leaves its go open
    EXPECT_EQ(Shown(), (std::vector<int>{1, 4, 5, 6}));
    EXPECT_TRUE(ShowsPlus(ColEventPicture, 1));
    EXPECT_EQ(tree.Tag(ColState, 1), QStringLiteral("1"));

    // Clicks anywhere else change nothing.
    for (auto [col, row] : {std::pair{ColGoPicture, 1}, {ColEventPicture, 4}, {ColEventPicture, 5}, {ColEventName, 6}, {ColDraw, 6},
                            {ColEventPicture, 0}, {ColEventPicture, 99}})
        logic->fpSpread1_Click(tree, col, row);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 4, 5, 6}));
}

TEST_F(OverviewTreeTest, ExpandAllTurnsEveryGroupAroundWhateverItsCaption)
{
    logic->cmdLoadEvents_Click(tree);
    logic->fpSpread1_Click(tree, ColEventPicture, 1);
    F().cmdExpandAll = true; // the button pressed down
    logic->cmdExpandAll_Click(tree);
    EXPECT_EQ(F().cmdExpandAllCaption, QStringLiteral("Contract All"));
    EXPECT_EQ(Shown(), (std::vector<int>{1, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(ShowsPlus(ColEventPicture, 1));
    EXPECT_TRUE(ShowsMinus(ColGoPicture, 4));

    F().cmdExpandAll = false;
    logic->cmdExpandAll_Click(tree);
    EXPECT_EQ(F().cmdExpandAllCaption, QStringLiteral("Expand All"));
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 6}));
}

TEST_F(OverviewTreeTest, AnEventWithoutEntriesCountsNoneAndItsPictureDoesNothing)
{
    AddEvent(show, QStringLiteral("Barrels"));
    logic->cmdLoadEvents_Click(tree);
    ASSERT_EQ(tree.MaxRows(), 9);
    EXPECT_EQ(tree.Text(ColEventName, 9), QStringLiteral("Barrels (0 entries)"));
    logic->fpSpread1_Click(tree, ColEventPicture, 9);
    EXPECT_TRUE(ShowsPlus(ColEventPicture, 9));
    EXPECT_EQ(tree.Tag(ColState, 9), QStringLiteral("1"));

    // No show chosen: an empty overview.
    F().cbxRace.index = -1;
    logic->cmdLoadEvents_Click(tree);
    EXPECT_EQ(tree.MaxRows(), 0);
}
