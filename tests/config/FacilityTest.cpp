// The facility page's logic: buildings and the stall map of the selected one.
#include "config/frmFacilityLogic.h"
#include "platform/Ask.h"
#include "platform/TypedNumber.h"
#include "platform/Values.h"
#include "platform/grid/SpreadSheet.h"
#include "support/ShowDb.h"

#include <memory>
#include <vector>

namespace {

using L = frmFacilityLogic;
constexpr Grid::Bgr kYellow = Grid::RGB(255, 255, 0);

class FacilityTest : public ShowDbTest {
protected:
    void SetUp() override
    {
        ShowDbTest::SetUp();
        Ask::ClearScript();
        logic = std::make_unique<L>(buildings, map);
        logic->Form_Load();
    }
    // A building typed into the next free row of the grid, as the user ends the edit.
    int TypeBuilding(const QString& name, int stalls, double price = 25)
    {
        int row = 1;
        while (buildings.TagValue(L::ColName, row) > 0) ++row;
        buildings.SetText(L::ColName, row, name);
        buildings.SetNumber(L::ColStalls, row, stalls);
        buildings.SetNumber(L::ColPrice, row, price);
        EXPECT_TRUE(logic->fpSpread2_EditMode(L::ColPrice, row, 0, true).Ok);
        return row;
    }
    void Select(int row) { logic->fpSpread2_Click(L::ColName, row); }
    // The stalls stored, "id:building@row,col name".
    QStringList Stalls()
    {
        QStringList out;
        for (Recordset rs = Sql("select StallId, BuildingId, \"row\", Col, StallName from Stalls order by StallId"); !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1:%2@%3,%4 %5").arg(rs.Text(0), rs.Text(1), rs.Text(2), rs.Text(3), rs.Text(4)).trimmed();
        return out;
    }
    qint64 StallCount() { return Scalar("select count(*) from Stalls").toLongLong(); }

    Grid::SpreadSheet buildings{QString(), 3, L::kRows};
    Grid::SpreadSheet map{QString(), L::kMapCols, L::kRows};
    std::unique_ptr<L> logic;
};

TEST_F(FacilityTest, BuildingsAreStoredWithTheNextIdAndReloadByName)
{
    EXPECT_TRUE(logic->fields.optAssignStalls);
    const int row = TypeBuilding(QStringLiteral("O'Neil Barn"), 10, 30.5);
    TypeBuilding(QStringLiteral("Arena Barn"), 4);
    EXPECT_EQ(buildings.TagValue(L::ColName, row), 1);
    logic->LoadBuildings();
    EXPECT_EQ(buildings.Text(L::ColName, 1), QStringLiteral("Arena Barn"));
    EXPECT_EQ(buildings.TagValue(L::ColName, 1), 2);
    EXPECT_EQ(buildings.Text(L::ColName, 2), QStringLiteral("O'Neil Barn"));
    EXPECT_EQ(buildings.Number(L::ColStalls, 2), 10);
    EXPECT_DOUBLE_EQ(buildings.Number(L::ColPrice, 2), 30.5);
    // An edit of a stored row updates it.
    buildings.SetText(L::ColName, 1, QStringLiteral("Big Barn"));
    ASSERT_TRUE(logic->fpSpread2_EditMode(L::ColName, 1, 0, true).Ok);
    EXPECT_EQ(Scalar("select BuildingName from Buildings where BuildingId = 2").toString(), QStringLiteral("Big Barn"));
    EXPECT_EQ(Scalar("select count(*) from Buildings").toInt(), 2);
}

TEST_F(FacilityTest, StallIdsContinueAcrossBuildingsAndAboveBookedOnes)
{
    TypeBuilding(QStringLiteral("A"), 10);
    TypeBuilding(QStringLiteral("B"), 5);
    Select(1);
    for (int c = 1; c <= 10; ++c) logic->fpSpread1_Click(c, 1);
    EXPECT_EQ(logic->fields.lblStallCount, QStringLiteral("10 out of 10 Stalls"));
    Select(2);
    logic->fpSpread1_Click(3, 2);
    EXPECT_EQ(map.TagValue(3, 2), 11);
    EXPECT_EQ(map.BackColor(3, 2), kYellow);
    EXPECT_EQ(Stalls().last(), QStringLiteral("11:2@2,3"));
    // Removing the highest stall, whose id is booked for a show, does not give its id again.
    logic->fpSpread1_Click(3, 2);
    Sql("insert into ShowStalls (ShowId, BuildingId, StallId, MemberId) values (1, 2, 12, 7)");
    logic->fpSpread1_Click(4, 2);
    EXPECT_EQ(map.TagValue(4, 2), 13);
    // A building's id too stays above the bookings'.
    Sql("insert into ShowStalls (ShowId, BuildingId, StallId, MemberId) values (1, 9, 1, 7)");
    const int c = TypeBuilding(QStringLiteral("C"), 1);
    EXPECT_EQ(buildings.TagValue(L::ColName, c), 10);
}

TEST_F(FacilityTest, SelectingAnotherBuildingEmptiesTheMapOfTheOneBefore)
{
    TypeBuilding(QStringLiteral("A"), 3);
    TypeBuilding(QStringLiteral("B"), 3);
    Select(1);
    logic->fpSpread1_Click(1, 1);
    Sql("update Stalls set StallName = 'A1'");
    Sql("insert into Stalls (BuildingId, StallId, StallName, \"row\", Col) values (2, 5, 'B1', 2, 2)");
    Select(1);
    map.SetText(4, 4, QStringLiteral("typed")); // "Create Stall Layout" is set: the text stays on the free cell
    logic->fpSpread1_Change(4, 4);
    ASSERT_EQ(map.Text(1, 1), QStringLiteral("A1"));
    ASSERT_EQ(map.Text(4, 4), QStringLiteral("typed"));
    Select(2);
    for (const auto& [col, row] : {std::pair{1, 1}, {4, 4}}) {
        EXPECT_NE(map.BackColor(col, row), kYellow) << col << "," << row;
        EXPECT_EQ(map.Text(col, row), QString()) << col << "," << row;
        EXPECT_EQ(map.TagValue(col, row), 0) << col << "," << row;
    }
    EXPECT_EQ(map.BackColor(2, 2), kYellow);
    EXPECT_EQ(map.Text(2, 2), QStringLiteral("B1"));
    EXPECT_EQ(map.MaxRows(), L::kRows);
    EXPECT_EQ(logic->fields.lblStallCount, QStringLiteral("1 out of 3 Stalls"));
}

// The map reads its stalls' places and ids straight from the rows: it shows what reading each value
// as a value and then as a number gives, NULLs, names with quotes, places off the map and the largest id
// included.
TEST_F(FacilityTest, TheMapShowsTheStallsAsTheirValuesReadAsNumbers)
{
    TypeBuilding(QStringLiteral("A"), 6);
    const QVariant none;
    const std::vector<QVariantList> stalls = {
        {1, QStringLiteral("O'Brien \"Doc\""), 1, 1},
        {2147483647, QStringLiteral("Last"), 40, 50},
        {3, none, 2, 3},
        {4, QString(), 500, 500},
        {5, QStringLiteral("no row"), none, 4},
        {6, QStringLiteral("off the map"), 501, -2},
    };
    for (const QVariantList& v : stalls)
        Sql("insert into Stalls (BuildingId, StallId, StallName, \"row\", Col) values (1, ?, ?, ?, ?)", v);
    Select(1);
    Grid::SpreadSheet expected(QString(), L::kMapCols, L::kRows);
    for (Recordset rs = Sql("select StallId, StallName, \"row\", Col from Stalls where BuildingId = ?", {1}); !rs.Eof(); rs.MoveNext()) {
        const int row = Values::ToInt(rs.Value(2)), col = Values::ToInt(rs.Value(3));
        if (row < 1 || row > L::kRows || col < 1 || col > L::kMapCols) continue;
        expected.SetBackColor(Grid::Block::Cell(col, row), kYellow);
        expected.SetTag(col, row, Values::ToLong(rs.Value(0)));
        expected.SetText(col, row, rs.Text(1));
    }
    int shown = 0;
    for (int row = 1; row <= L::kRows; ++row)
        for (int col = 1; col <= L::kMapCols; ++col) {
            if (map.BackColor(col, row) == kYellow) ++shown;
            if (map.BackColor(col, row) != expected.BackColor(col, row) || map.Tag(col, row) != expected.Tag(col, row)
                || map.Text(col, row) != expected.Text(col, row) || map.Text(col, row).isNull() != expected.Text(col, row).isNull())
                ADD_FAILURE() << col << "," << row << ": " << map.Text(col, row).toStdString() << " tag " << map.Tag(col, row).toStdString();
        }
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(map.TagValue(50, 40), 2147483647);
    EXPECT_EQ(logic->fields.lblStallCount, QStringLiteral("6 out of 6 Stalls"));
}

TEST_F(FacilityTest, ClicksAndDragsToggleStallsOnce)
{
    TypeBuilding(QStringLiteral("Main"), 20);
    Select(1);
    // A stall clicked twice is removed; a third click adds a new one with a new id and no name.
    logic->fpSpread1_Click(1, 1);
    Sql("update Stalls set StallName = 'A1'");
    logic->fpSpread1_Click(1, 1);
    EXPECT_EQ(map.TagValue(1, 1), 0);
    EXPECT_NE(map.BackColor(1, 1), kYellow);
    EXPECT_TRUE(Stalls().isEmpty());
    logic->fpSpread1_Click(1, 1);
    EXPECT_EQ(Stalls(), QStringList{"1:1@1,1"});
    EXPECT_EQ(logic->fields.lblStallCount, QStringLiteral("1 out of 20 Stalls"));

    // A 3 x 2 drag over empty cells: the press acts on the first cell, the drag on the block.
    logic->fpSpread1_Click(3, 4);
    logic->fpSpread1_BlockSelected(3, 4, 5, 5);
    EXPECT_EQ(StallCount(), 7);
    for (int r = 4; r <= 5; ++r)
        for (int c = 3; c <= 5; ++c) EXPECT_EQ(map.BackColor(c, r), kYellow) << c << "," << r;
    EXPECT_EQ(logic->fields.lblStallCount, QStringLiteral("7 out of 20 Stalls"));
    EXPECT_EQ(map.Selection().col, 3);
    EXPECT_EQ(map.Selection().col2, 3);

    // With "Assign Stall #'s" set clicks change nothing.
    logic->fields.OptStallNumber = true;
    logic->fpSpread1_Click(9, 9);
    logic->fpSpread1_BlockSelected(9, 9, 10, 10);
    EXPECT_EQ(StallCount(), 7);

    // The map shows the stored stalls when the building is selected again.
    logic->fields.OptStallNumber = false;
    Select(1);
    EXPECT_EQ(map.BackColor(4, 5), kYellow);
    EXPECT_EQ(map.TagValue(1, 1), 1);
    EXPECT_EQ(logic->fields.lblStallCount, QStringLiteral("7 out of 20 Stalls"));
}

TEST_F(FacilityTest, NamesAreStoredOnlyWithTheLayoutCleared)
{
    TypeBuilding(QStringLiteral("Main"), 5);
    Select(1);
    logic->fpSpread1_Click(2, 2);
    struct Case {
        bool layout;
        int col;
        QString typed, stored, shown;
    } cases[] = {
        {true, 2, " A1 ", "", " A1 "},           // laying out: the name waits
        {false, 2, " O'Neil 1 ", "O'Neil 1", " O'Neil 1 "},
        {false, 3, "stray", "O'Neil 1", ""},     // a cell without a stall takes no text
    };
    for (const Case& k : cases) {
        logic->fields.optAssignStalls = k.layout;
        map.SetText(k.col, 2, k.typed);
        logic->fpSpread1_Change(k.col, 2);
        EXPECT_EQ(Scalar("select StallName from Stalls").toString(), k.stored) << k.typed.toStdString();
        EXPECT_EQ(map.Text(k.col, 2), k.shown) << k.typed.toStdString();
    }
}

TEST_F(FacilityTest, TheMapTakesNothingWithoutABuilding)
{
    TypeBuilding(QStringLiteral("Main"), 5);
    logic->fpSpread1_Click(1, 1);
    Select(1);
    logic->fpSpread1_Click(1, 1);
    // A row without a building clears the selection and the map together.
    Select(7);
    EXPECT_EQ(logic->fields.lblBuildingId, 0);
    EXPECT_EQ(map.TagValue(1, 1), 0);
    logic->fpSpread1_Click(2, 2);
    EXPECT_EQ(Stalls(), QStringList{"1:1@1,1"});
}

TEST_F(FacilityTest, RemovingABuildingAsksAndTakesItsStallsInOneStep)
{
    TypeBuilding(QStringLiteral("Empty"), 2);
    TypeBuilding(QStringLiteral("Full"), 2);
    logic->LoadBuildings(); // "Empty" row 1, "Full" row 2
    Select(2);
    logic->fpSpread1_Click(1, 1);
    logic->fpSpread1_Click(2, 1);
    Sql("insert into ShowStalls (ShowId, BuildingId, StallId, MemberId) values (1, 2, 1, 7)");
    struct Case {
        int row;
        std::vector<Ask::Answer> answers;
        QStringList asked;
        int buildingsLeft;
        qint64 stallsLeft;
    } cases[] = {
        {2, {Ask::Answer::No}, {"Are you sure?"}, 2, 2},
        {2, {Ask::Answer::Yes, Ask::Answer::No}, {"Are you sure?", "This will remove the currently assigned stalls too.  Are you sure?"}, 2, 2},
        {1, {Ask::Answer::Yes}, {"Are you sure?"}, 1, 2},
        {1, {Ask::Answer::Yes, Ask::Answer::Yes}, {"Are you sure?", "This will remove the currently assigned stalls too.  Are you sure?"}, 0, 0},
    };
    for (const Case& k : cases) {
        Ask::ClearScript();
        for (Ask::Answer a : k.answers) Ask::PushAnswer(a);
        buildings.PickCell(L::ColName, k.row);
        logic->cmdRemove_Click();
        EXPECT_EQ(Ask::ShownMessages(), k.asked);
        EXPECT_EQ(Scalar("select count(*) from Buildings").toInt(), k.buildingsLeft);
        EXPECT_EQ(StallCount(), k.stallsLeft);
    }
    // The bookings of the show accounting screen stay.
    EXPECT_EQ(Scalar("select count(*) from ShowStalls").toInt(), 1);
}

TEST_F(FacilityTest, AStallThatCannotBeStoredLeavesItsCellFreeAndSaysWhy)
{
    TypeBuilding(QStringLiteral("Main"), 5);
    Select(1);
    ExpectSqlFailures();
    RefuseWrites(QStringLiteral("Stalls"), QStringLiteral("insert"));
    logic->fpSpread1_Click(1, 1);
    EXPECT_NE(map.BackColor(1, 1), kYellow);
    EXPECT_EQ(map.TagValue(1, 1), 0);
    EXPECT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_EQ(logic->fields.lblStallCount, QStringLiteral("0 out of 5 Stalls"));
    // A drag stops at its first refusal instead of asking once per cell.
    Ask::ClearScript();
    logic->fpSpread1_BlockSelected(1, 1, 3, 3);
    EXPECT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_EQ(StallCount(), 0);
}

// A read that fails gives no id and no answer of "no stalls": nothing is written on a guess.
TEST_F(FacilityTest, AFailedReadWritesNothing)
{
    TypeBuilding(QStringLiteral("Main"), 5);
    Select(1);
    logic->fpSpread1_Click(1, 1);
    ExpectSqlFailures();
    Sql("drop table ShowStalls");
    buildings.SetText(L::ColName, 2, QStringLiteral("Second"));
    EXPECT_FALSE(logic->fpSpread2_EditMode(L::ColName, 2, 0, true).Ok);
    EXPECT_EQ(Scalar("select count(*) from Buildings").toInt(), 1);
    EXPECT_EQ(logic->AddStall(2, 2), 0);
    EXPECT_EQ(StallCount(), 1);

    Ask::ClearScript();
    Sql("alter table Stalls rename to StallsGone");
    buildings.PickCell(L::ColName, 1);
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_FALSE(logic->cmdRemove_Click().Ok);
    EXPECT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_EQ(Scalar("select count(*) from Buildings").toInt(), 1);
    Sql("alter table StallsGone rename to Stalls");
}

// The count takes a whole number and the price an amount; anything else is refused with its
// message, writes nothing and shows the stored values again. A price is stored to the cent.
TEST_F(FacilityTest, ACountOrPriceThatIsNoNumberIsRefusedAndWritesNothing)
{
    TypeBuilding(QStringLiteral("Main"), 10, 25);
    const struct {
        int col;
        const char* typed;
    } cases[] = {{L::ColStalls, "abc"}, {L::ColStalls, "2.5"}, {L::ColStalls, "-1"}, {L::ColPrice, "nan"}, {L::ColPrice, "inf"},
                 {L::ColPrice, "1e308"}, {L::ColPrice, "12,5"}, {L::ColPrice, "1,2,3"}};
    for (const auto& c : cases) {
        for (const bool stored : {true, false}) {
            SCOPED_TRACE(std::string(c.typed) + (stored ? " on the stored row" : " on a new row"));
            const int row = stored ? 1 : 2;
            Ask::ClearScript();
            buildings.SetText(L::ColName, row, stored ? QStringLiteral("Main") : QStringLiteral("New Barn"));
            buildings.SetText(c.col, row, QString::fromLatin1(c.typed));
            EXPECT_FALSE(logic->fpSpread2_EditMode(c.col, row, 0, true).Ok);
            EXPECT_EQ(Ask::ShownMessages(), QStringList{c.col == L::ColStalls
                                                            ? QStringLiteral("The number of stalls must be a whole number from 0 to 2,147,483,647.")
                                                            : TypedNumber::AmountRefused()});
            EXPECT_EQ(Scalar("select count(*) from Buildings").toInt(), 1);
            EXPECT_EQ(Scalar("select StallCnt from Buildings").toInt(), 10);
            EXPECT_EQ(Scalar("select Amount from Buildings").toDouble(), 25.0);
            if (stored) {
                EXPECT_EQ(buildings.Number(c.col, row), c.col == L::ColStalls ? 10 : 25);
            } else {
                EXPECT_EQ(buildings.Text(c.col, row), QString()); // a row not stored holds nothing refused
            }
        }
    }
    buildings.SetText(L::ColPrice, 1, QStringLiteral("$-0.004"));
    ASSERT_TRUE(logic->fpSpread2_EditMode(L::ColPrice, 1, 0, true).Ok);
    EXPECT_EQ(Scalar("select Amount from Buildings").toDouble(), 0.0);
    buildings.SetText(L::ColPrice, 1, QStringLiteral("33.333"));
    ASSERT_TRUE(logic->fpSpread2_EditMode(L::ColPrice, 1, 0, true).Ok);
    EXPECT_EQ(Scalar("select Amount from Buildings").toDouble(), 33.33);
}

} // namespace
