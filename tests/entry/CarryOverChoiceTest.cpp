// The carry-over source choice: the candidates offered, the choice handed back, and the list of
// the events an entry was carried into.
#include "EntryFixture.h"

#include "entry/dlgCarryOver.h"
#include "entry/dlgCarryOverList.h"
#include "platform/grid/Spread.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Every test starts from the same seven entries, chosen so that each one differs from the others
// in one thing the candidate search looks at: members, stock, contestants per entry or show. The
// tests then hand the sheet to a dlgCarryOverLogic, or run the whole dialog, and compare what
// comes back with these rows.
class CarryOverChoiceTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        show = AddShow();
        other = AddShow(QStringLiteral("Fall Show"));
        smith = AddMember(QStringLiteral("John"), QStringLiteral("Smith"));
        jones = AddMember(QStringLiteral("Amy"), QStringLiteral("Jones"));
        brown = AddMember(QStringLiteral("Bob"), QStringLiteral("Brown"));
        Horse(smith, 1, "Dash");
        Horse(smith, 2, "Blue");
        // Horse ids count per member, so Smith's horse 1 and Jones's horse 1 are two rows that
        // share the name Dash. A request for "Dash" can therefore match either contestant.
        Horse(jones, 1, "Dash");
        // Slots with stock type 0 carry a horse id, while the slot with type 1 carries this
        // StockId.
        Insert("Stock", {{"StockId", 5}, {"StockName", "Bull 5"}, {"StockType", "Bulls"}});

        barrels = AddEvent(show, QStringLiteral("Barrels"), QStringLiteral("Time"), 2);
        ribbon = AddEvent(show, QStringLiteral("Ribbon"), QStringLiteral("Time"), 2);
        poles = AddEvent(show, QStringLiteral("Poles"), QStringLiteral("Time"), 1);
        elsewhere = AddEvent(other, QStringLiteral("Barrels"), QStringLiteral("Time"), 2);
        // Barrels: the pair twice (Smith on Dash; then both on Dash), Jones on stock 5 with Brown.
        Entry(show, barrels, 1, 1, {{smith, 1, 0}, {jones, 0, 0}});
        Entry(show, barrels, 2, 2, {{jones, 1, 0}, {smith, 1, 0}});
        // Draw id 6 with display order 3 keeps the two numbers apart: the row must show 3 as its
        // entry number and carry 6 in its tag.
        Entry(show, barrels, 6, 3, {{jones, 5, 1}, {brown, 0, 0}});
        // Ribbon: Smith on another horse; Smith with Brown.
        Entry(show, ribbon, 3, 1, {{smith, 2, 0}, {jones, 0, 0}});
        // Smith rides Dash here too, but with Brown, so a request for Smith and Jones must pass
        // over it.
        Entry(show, ribbon, 4, 2, {{smith, 1, 0}, {brown, 0, 0}});
        // One contestant per entry, and another show: never candidates.
        Entry(show, poles, 5, 1, {{smith, 1, 0}});
        Entry(other, elsewhere, 1, 1, {{smith, 1, 0}, {jones, 1, 0}});
    }
    // A stockId of 0 stands for a contestant without stock, whose stock cell stays empty.
    struct Slot { int member, stockId, stockType; };
    void Horse(int member, int id, const char* name)
    {
        Insert("Horses", {{"MemberId", member}, {"HorseId", id}, {"HorseName", name}});
    }
    // The position of a slot in the list becomes the contestant's order, counted from 1. The order
    // matters, because the first matching contestant is the one named on the entry's main row.
    void Entry(qint64 race, int event, int drawId, int displayOrder, const std::vector<Slot>& contestants)
    {
        AddEntryRow(race, event, drawId, {{"DisplayOrder", displayOrder}});
        int order = 0;
        for (const Slot& s : contestants)
            AddContestantRow(race, event, drawId, ++order, s.member, {{"StockId", s.stockId}, {"StockTypeId", s.stockType}});
    }
    // An empty member list is replaced by Smith and Jones, so a request with no members at all
    // must be built directly, as one of the cases below does. The 2 is the number of contestants
    // per entry, which fits Barrels and Ribbon but not Poles.
    CarryOverRequest Request(const QString& stock, std::vector<qint64> members = {}) const
    {
        if (members.empty()) members = {smith, jones};
        return {show, 2, stock, members};
    }
    // Each row as "event|contestant|stock|entry #|event id mark|entry id mark".
    static QStringList Rows(const Grid::SpreadSheet& g)
    {
        QStringList rows;
        // Row 0 holds the column headers, so the data starts at 1.
        for (int r = 1; r <= g.MaxRows(); ++r)
            rows << QStringList{g.Text(1, r), g.Text(2, r), g.Text(3, r), g.Text(4, r), g.Tag(1, r), g.Tag(2, r)}.join('|');
        return rows;
    }

    qint64 show = 0, other = 0;
    int smith = 0, jones = 0, brown = 0;
    int barrels = 0, ribbon = 0, poles = 0, elsewhere = 0;
    Grid::SpreadSheet sheet;
};

TEST_F(CarryOverChoiceTest, CandidatesAreEntriesOfTheShowWithTheseMembersAndThisStock)
{
    // The first row is there whatever the request finds. Its marks are 0 and 0, which is what
    // Choice() gives back as event 0 and entry 0.
    const QString none = "No Carry Over||||0|0";
    const QString b = QString::number(barrels), r = QString::number(ribbon);
    // Worked example for "Dash": Barrels entry 1 has Smith on Dash and gives one row, entry 2 has
    // both on Dash and gives a row plus a follow-on row with empty marks, entry 3 has Brown, and
    // both Ribbon entries fail on horse or partner. With no stock asked for, the row names the
    // contestant who has none, Jones in both entries found.
    const struct {
        const char* what;
        CarryOverRequest request;
        QStringList rows;
    } cases[] = {
        {"the horse of the last line; two matching contestants give a follow-on row", Request("Dash"),
         {none, "Barrels|Smith, John|Dash|1|" + b + "|1", "Barrels|Jones, Amy|Dash|2|" + b + "|2", "|Smith, John|Dash|||"}},
        {"no stock: the roping rule", Request(""),
         {none, "Barrels|Jones, Amy||1|" + b + "|1", "Ribbon|Jones, Amy||1|" + r + "|3"}},
        {"a stock row's name", Request("Bull 5", {jones, brown}), {none, "Barrels|Jones, Amy|Bull 5|3|" + b + "|6"}},
        {"another horse", Request("Blue"), {none, "Ribbon|Smith, John|Blue|1|" + r + "|3"}},
        {"letter case counts", Request("dash"), {none}},
        {"only as many lines as the event's contestants", {show, 1, "Dash", {smith, jones}}, {none, "Poles|Smith, John|Dash|1|" + QString::number(poles) + "|5"}},
        {"no members", {show, 2, "Dash", {}}, {none}},
    };
    // All cases share one sheet, so Form_Activate must also clear the rows of the case before:
    // "dash" expects a single row after a case that left two.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dlgCarryOverLogic logic(c.request, sheet);
        logic.Form_Activate();
        EXPECT_EQ(Rows(sheet), c.rows);
        EXPECT_EQ(logic.Choice(), (CarryOverChoice{0, 0, "No Carry Over", "", "", ""}));
    }
}

TEST_F(CarryOverChoiceTest, AClickOnAnEntrysFirstRowChoosesItAndAFollowOnRowChangesNothing)
{
    dlgCarryOverLogic logic(Request("Dash"), sheet);
    logic.Form_Activate();
    const CarryOverChoice second{barrels, 2, "Barrels", "Jones, Amy", "Dash", "2"};
    // Arguments are column, then row. For "Dash" row 1 is No Carry Over, row 2 entry 1, row 3
    // entry 2 and row 4 its follow-on row. The clicks use different columns because only the row
    // decides.
    logic.fpSpread1_Click(2, 3);
    EXPECT_EQ(logic.Choice(), second);
    logic.fpSpread1_Click(1, 4); // the follow-on row of that entry
    EXPECT_EQ(logic.Choice(), second);
    logic.fpSpread1_Click(3, 2);
    EXPECT_EQ(logic.Choice(), (CarryOverChoice{barrels, 1, "Barrels", "Smith, John", "Dash", "1"}));
    logic.fpSpread1_Click(1, 1);
    EXPECT_EQ(logic.Choice(), (CarryOverChoice{0, 0, "No Carry Over", "", "", ""}));
}

TEST_F(CarryOverChoiceTest, TheDialogHandsBackTheRowChosenAtOkAndNothingOtherwise)
{
    // The answer is queued before Run, since Run does not return until the dialog has closed. The
    // checks inside it run while the dialog is open.
    Ask::PushDialog([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "CarryOvers");
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
        auto* grid = d.findChild<Grid::Spread*>("fpSpread1");
        EXPECT_EQ(grid->Sheet().Text(1, 0), "Event");
        emit grid->Click(2, 3);
        EXPECT_EQ(d.findChild<QLineEdit*>("lblCEvent")->text(), "Barrels");
        EXPECT_EQ(d.findChild<QLineEdit*>("lblCName")->text(), "Jones, Amy");
        EXPECT_EQ(d.findChild<QLineEdit*>("lblCStock")->text(), "Dash");
        EXPECT_EQ(d.findChild<QLineEdit*>("lblCEntry")->text(), "2");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        return d.result();
    });
    EXPECT_EQ(dlgCarryOver::Run(nullptr, Request("Dash")), (CarryOverChoice{barrels, 2, "Barrels", "Jones, Amy", "Dash", "2"}));

    // OK at once clears an earlier choice.
    Ask::PushDialog([](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>("lblCEvent")->text(), "No Carry Over");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        return d.result();
    });
    // An accepted "No Carry Over" is a real value, unlike the nullopt below, so the caller can
    // tell clearing a choice from leaving it alone.
    EXPECT_EQ(dlgCarryOver::Run(nullptr, Request("Dash")), (CarryOverChoice{0, 0, "No Carry Over", "", "", ""}));

    // Closed without OK (Escape, or no answer scripted): the screen keeps its choice.
    Ask::PushDialog([](QDialog& d) {
        // A row is clicked before the reject, which shows that a click alone does not reach the
        // caller.
        emit d.findChild<Grid::Spread*>("fpSpread1")->Click(1, 2);
        d.reject();
        return d.result();
    });
    EXPECT_EQ(dlgCarryOver::Run(nullptr, Request("Dash")), std::nullopt);
    EXPECT_EQ(dlgCarryOver::Run(nullptr, Request("Dash")), std::nullopt);
}

TEST_F(CarryOverChoiceTest, TheListShowsTheEventsAnEntryWasCarriedInto)
{
    // A copy names its source by event in CarryOverEvent and by entry id in CarryOver. This one
    // and the next point at Barrels entry 1, while the last differs from them by show.
    AddEntryRow(show, ribbon, 10, {{"DisplayOrder", 7}, {"CarryOverEvent", barrels}, {"CarryOver", 1}});
    AddEntryRow(show, poles, 11, {{"DisplayOrder", 4}, {"CarryOverEvent", barrels}, {"CarryOver", 1}});
    AddEntryRow(show, poles, 12, {{"DisplayOrder", 5}, {"CarryOverEvent", barrels}, {"CarryOver", 2}}); // another source
    AddEntryRow(other, elsewhere, 13, {{"DisplayOrder", 9}, {"CarryOverEvent", barrels}, {"CarryOver", 1}});
    // The second text is the copy's display order, 7 and 4, not its draw id, 10 and 11.
    const std::vector<CarryOverListItem> copies{{"Ribbon", "7"}, {"Poles", "4"}};
    EXPECT_EQ(dlgCarryOverListLogic::CopiesOf(show, barrels, 1), copies);
    EXPECT_TRUE(dlgCarryOverListLogic::CopiesOf(show, ribbon, 3).empty());

    Ask::PushDialog([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "CarryOvers");
        const Grid::SpreadSheet& g = d.findChild<Grid::Spread*>("fpSpread1")->Sheet();
        EXPECT_EQ(g.Text(1, 0), "Event");
        EXPECT_EQ(g.Text(2, 0), "Entry Id");
        EXPECT_EQ(g.MaxRows(), 2);
        EXPECT_EQ(g.Text(1, 1) + "|" + g.Text(2, 1) + "|" + g.Text(1, 2) + "|" + g.Text(2, 2), "Ribbon|7|Poles|4");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        return d.result();
    });
    dlgCarryOverList::Run(nullptr, show, barrels, 1);

    Ask::PushDialog([](QDialog& d) {
        EXPECT_EQ(d.findChild<Grid::Spread*>("fpSpread1")->Sheet().MaxRows(), 0);
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        return d.result();
    });
    // An empty list still opens the dialog, with no rows, which is why two dialogs are logged at
    // the end.
    dlgCarryOverList::Run(nullptr, {});
    EXPECT_EQ(Ask::ShownLog().size(), 2);
}

} // namespace
