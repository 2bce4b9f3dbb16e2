// The payoff worksheet: its formulas on the worked purses, its load from a node, and its save.
#include "ResultsWindowFixture.h"

#include "model/OtherWorkstation.h"
#include "results/PayoffSheet.h"

namespace {

// Works on the sheet through cell names, either directly or through the window's logic after a
// node is clicked. Type only puts text in a cell; Change also calls the change handler, which is
// what saves.
class PayoffSheetTest : public ResultsWindowTest {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because AddShow writes to the database it prepares.
        ResultsWindowTest::SetUp();
        show = AddShow("Spring Show");
    }
    // Cells by name: "D3" is column 4, row 3.
    static std::pair<int, int> At(const char* cell) { return {cell[0] - 'A' + 1, QString(cell + 1).toInt()}; }
    QString Shown(const char* cell) const { return fpSpread1.Text(At(cell).first, At(cell).second); }
    void Type(const char* cell, const QString& text) { fpSpread1.SetText(At(cell).first, At(cell).second, text); }
    ActionResult Change(const char* cell, const QString& text)
    {
        Type(cell, text);
        return logic->fpSpread1_Change(At(cell).first, At(cell).second);
    }
    int Count(const char* table) { return Scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt(); }
    qint64 show = 0;
};

TEST_F(PayoffSheetTest, TheFormulasWorkOutThePurseAndThePlaces)
{
    fpSpread1.SetAutoCalc(true);
    // The purse is teams times the fee less the team fee, times the payback: 20 x (100 - 10) x 80%
    // = $1,440, and $500 added money makes $1,940. Two gos at 25% plus 30% and 20% use up 100%.
    const std::pair<const char*, const char*> inputs[] = {
        {"B1", "20"}, {"B3", "100"}, {"D2", "10"}, {"B2", "80"}, {"B4", "500"}, {"A8", "2"}, {"B8", "25"},
        {"C8", "30"}, {"D8", "20"}, {"B11", "40"}, {"B12", "30"}, {"B13", "20"}, {"B14", "10"}, {"C11", "100"},
    };
    for (const auto& [cell, text] : inputs) Type(cell, text);
    // Each place takes its share of its column's purse. A go gets 25% of $1,940 = $485, so first
    // place at 40% gets $194 and second at 30% gets $145.50. I21 adds up the go and final places
    // paid, $485 + $582 = $1,067; no average place has a percentage, so its $388 stays out.
    const std::pair<const char*, const char*> shown[] = {
        {"D3", "$1,440.00"}, {"B5", "$1,940.00"}, {"E8", "100%"},    {"B9", "$485.00"},   {"C9", "$582.00"},
        {"D9", "$388.00"},   {"F11", "$194.00"}, {"F12", "$145.50"}, {"F13", "$97.00"},  {"F14", "$48.50"},
        {"F15", "$0.00"},    {"F21", "$485.00"}, {"G11", "$582.00"}, {"B21", "100%"},    {"I21", "$1,067.00"},
        {"A1", "# Teams/Entries"}, {"E20", "10th"}, {"H10", "Average"},
    };
    for (const auto& [cell, text] : shown) EXPECT_EQ(Shown(cell), text) << cell;
}

// The sheet is worked out once when it is set up: it shows what working out each formula as it is
// set shows, and a sheet without AutoCalc keeps it off and its formula cells blank.
TEST_F(PayoffSheetTest, ASetUpSheetShowsWhatWorkingOutEachFormulaShows)
{
    fpSpread1.SetAutoCalc(true);
    PayoffSheet::Setup(fpSpread1);
    EXPECT_TRUE(fpSpread1.AutoCalc());
    EXPECT_EQ(Shown("D3"), "$0.00");
    EXPECT_EQ(Shown("I21"), "$0.00");
    const auto texts = [this] {
        QStringList all;
        for (int r = 1; r <= fpSpread1.MaxRows(); ++r)
            for (int c = 1; c <= fpSpread1.MaxCols(); ++c) all << fpSpread1.Text(c, r);
        return all;
    };
    const QStringList once = texts();
    // Setting each formula again to its own text makes the sheet work it out anew, and the texts
    // must not change.
    for (int r = 1; r <= fpSpread1.MaxRows(); ++r)
        for (int c = 1; c <= fpSpread1.MaxCols(); ++c)
            if (const QString f = fpSpread1.Formula(c, r); !f.isEmpty()) fpSpread1.SetFormula(c, r, f);
    EXPECT_EQ(texts(), once);

    fpSpread1.SetAutoCalc(false);
    PayoffSheet::Setup(fpSpread1);
    EXPECT_FALSE(fpSpread1.AutoCalc());
    EXPECT_EQ(Shown("D3"), "");
}

TEST_F(PayoffSheetTest, ANodeLoadsItsSavedInputsAndWritesNothing)
{
    const int ev = AddEvent(show, "Barrels");
    Set(show, ev, "EventAmt", 100);
    // Twelve runs give the 12 in B1, so the purse is 12 x (100 - 10) x 90% = $972, or $1,472 with
    // the added money. The go's 40% is $588.80, and first place at 35% gets $206.08.
    for (int id = 1; id <= 12; ++id) AddRun(show, ev, id, 10 + id);
    const int other = AddEvent(show, "Poles");
    AddRun(show, other, 20, 12);
    Insert("Payoff", {{"RaceId", show}, {"EventId", ev}, {"Payback", 90}, {"AddedMoney", 500}, {"TeamFee", 10}, {"NoGos", 1},
                      {"GoPer", 40}, {"FinalPer", 30}, {"AvePer", 30}, {"GoPlace", 3}, {"FinalPlace", 0}, {"AvePlace", 0}});
    Insert("PayoffDetail", {{"RaceId", show}, {"EventId", ev}, {"Place", 1}, {"GoPer", 35}, {"FinalPer", 0}, {"AvePer", 0}});
    Open(show);
    ASSERT_TRUE(Click("Barrels").Ok);
    const std::pair<const char*, const char*> shown[] = {
        {"B1", "12"}, {"B3", "$100.00"}, {"D3", "$972.00"}, {"B5", "$1,472.00"}, {"E8", "100%"},
        {"B9", "$588.80"}, {"F11", "$206.08"}, {"B10", "3"}, {"B2", "90%"},
    };
    for (const auto& [cell, text] : shown) EXPECT_EQ(Shown(cell), text) << cell;

    // Another event without saved inputs: every input 0, so no purse, and no rows made by loading.
    ASSERT_TRUE(Click("Poles").Ok);
    for (const char* cell : {"B2", "B8", "B11"}) EXPECT_EQ(Shown(cell), "0%") << cell;
    EXPECT_EQ(Shown("B1"), "1");
    EXPECT_EQ(Shown("B5"), "$0.00");
    // The one row in each table is the one inserted for Barrels, so opening Poles added none.
    EXPECT_EQ(Count("Payoff"), 1);
    EXPECT_EQ(Count("PayoffDetail"), 1);
}

TEST_F(PayoffSheetTest, TheFirstChangeMakesTheRowsAndEveryChangeSavesEveryInput)
{
    const int ev = AddEvent(show, "Barrels");
    AddRun(show, ev, 1, 10);
    Open(show);
    ASSERT_TRUE(Click("Barrels").Ok);
    // The percent sign and the space are typed text; the saved value is the number 40. The first
    // save also makes ten detail rows, one for each place.
    ASSERT_TRUE(Change("B2", "40 %").Ok);
    EXPECT_EQ(Count("Payoff"), 1);
    EXPECT_EQ(Count("PayoffDetail"), 10);
    EXPECT_EQ(Scalar("select Payback from Payoff where RaceId = ? and EventId = ?", {show, ev}).toInt(), 40);

    // These three cells are typed without calling the change handler, so nothing is saved yet. The
    // change of D2 below has to save them along with itself.
    Type("B4", "250.5");
    Type("A8", "2");
    Type("C12", "25");
    ASSERT_TRUE(Change("D2", "").Ok); // an emptied money cell saves 0
    EXPECT_EQ(Count("Payoff"), 1);
    EXPECT_EQ(Count("PayoffDetail"), 10);
    Recordset head = Sql("select Payback, AddedMoney, TeamFee, NoGos from Payoff where RaceId = ? and EventId = ?", {show, ev});
    EXPECT_EQ(Values::Val(head.Value(0)), 40);
    EXPECT_EQ(Values::Val(head.Value(1)), 250.5);
    EXPECT_EQ(Values::Val(head.Value(2)), 0);
    EXPECT_EQ(Values::Val(head.Value(3)), 2);
    // Place 1 stands in row 11 of the sheet, so C12 is the final percentage of place 2.
    EXPECT_EQ(Scalar("select FinalPer from PayoffDetail where RaceId = ? and EventId = ? and Place = 2", {show, ev}).toInt(), 25);

    // A reload shows what was saved.
    ASSERT_TRUE(logic->cmdRecalc_Click().Ok);
    EXPECT_EQ(Shown("B2"), "40%");
    EXPECT_EQ(Shown("B4"), "$250.50");
    EXPECT_EQ(Shown("C12"), "25%");
}

TEST_F(PayoffSheetTest, AWorksheetAnotherWorkstationSavedFirstGetsNoSecondRows)
{
    const int ev = AddEvent(show, "Barrels");
    AddRun(show, ev, 1, 10);
    Open(show);
    // The order is the point: the sheet loads while no rows exist, and the other workstation adds
    // them afterwards. A save that trusted what it saw at loading would insert a second set, so it
    // must find the rows when it saves.
    ASSERT_TRUE(Click("Barrels").Ok); // loaded before the other workstation's save
    {
        OtherWorkstation other(DbFile());
        other.Sql("insert into Payoff (RaceId, EventId, Payback) values (?, ?, 70)", {show, ev});
        for (int p = 1; p <= 10; ++p) other.Sql("insert into PayoffDetail (RaceId, EventId, Place) values (?, ?, ?)", {show, ev, p});
    }
    ASSERT_TRUE(Change("B2", "60").Ok);
    EXPECT_EQ(Count("Payoff"), 1);
    EXPECT_EQ(Count("PayoffDetail"), 10);
    // The typed 60 replaces the 70 of the other workstation in the same row.
    EXPECT_EQ(Scalar("select Payback from Payoff").toInt(), 60);
}

TEST_F(PayoffSheetTest, ARefusedSaveWritesNothing)
{
    const int ev = AddEvent(show, "Barrels");
    AddRun(show, ev, 1, 10);
    Open(show);
    ASSERT_TRUE(Click("Barrels").Ok);
    ExpectSqlFailures();
    // Refuses just one of the ten detail rows. Both tables must still be empty afterwards, so the
    // head row and the detail rows have to be saved as one unit that is undone as a whole.
    RefuseWrites("PayoffDetail", "insert", "new.Place = 7");
    EXPECT_FALSE(Change("B2", "40").Ok);
    EXPECT_EQ(Count("Payoff"), 0);
    EXPECT_EQ(Count("PayoffDetail"), 0);
}

} // namespace
