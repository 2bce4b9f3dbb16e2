// Moving entries on the draw screen: Move Up and Move Down through the grid's tags, Swap by the
// numbers a sheet shows, and the range moves into a rotation or perf with the sheets rebuilt.
#include "DrawFixture.h"

#include "draw/frmDraw.h"
#include "draw/rules/EntryMoves.h"
#include "platform/grid/Spread.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>

namespace {

using Grid::Block;

// What the moves may change of one EventDraw row.
struct Place {
    // In each number 0 means none: not drawn, or in no rotation or perf.
    int draw = 0, sectionDraw = 0, perfDraw = 0;
    QString team;
    int section = 0, perf = 0, perfEvent = 0;
    // Compares every field, so one comparison of State with the wanted places also catches a
    // change to a column the move had no business with.
    bool operator==(const Place&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so it has to
// stay in the namespace of Place.
void PrintTo(const Place& p, std::ostream* os)
{
    *os << "draw " << p.draw << " rot " << p.section << "/" << p.sectionDraw << " perf " << p.perf << "/" << p.perfDraw << " ("
        << p.perfEvent << ") team " << p.team.toStdString();
}
using Places = std::map<int, Place>;

// Roping (two slots), locked. Rotations A (locked) and B; perfs Friday and Saturday (locked).
// Entries 1..5 at draws 1..5, 10 and 11 at 10 and 11, 12 a carry-over at draw 12: all in A
// (rotation draws 1..8) and Friday (perf draws 1..8). Entry 6 at draw 6 in B (rotation draw 9) and
// Saturday (perf draw 9). Team numbers 101.., so that they can be seen travelling.
class MovesTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        show = AddShow();
        event = AddEvent(show, "Team Roping", "ROPING", 2);
        // This event exists to own entry 20, which the carry-over points to.
        const int poles = AddEvent(show, "Poles", "Time", 2);
        AddRotation(show, event, 1, "A", 1, 0, true);
        AddRotation(show, event, 2, "B", 2);
        AddPerf(show, event, 1, "Friday", 1, 0, true);
        AddPerf(show, event, 2, "Saturday", 2, 0, true);
        const int ids[] = {1, 2, 3, 4, 5, 10, 11, 12};
        // Rotation and perf draws follow k, not the id, so they part from the event's draw after
        // entry 5: entry 10 has event draw 10 but rotation draw 6.
        for (int k = 0; k < 8; ++k) {
            const int id = ids[k];
            Columns more{{"DrawNumber", id},  {"EntryNumber", QString::number(100 + id)}, {"SectionId", 1}, {"SectionDraw", k + 1},
                         {"PerfId", 1},       {"PerfEventId", event},                     {"PerfDraw", k + 1}};
            if (id == 12) more.insert(more.end(), {{"CarryOver", 20}, {"CarryOverEvent", poles}});
            AddEntry(show, event, id, more, 2);
        }
        // Going on at 9 after the 8 entries in A and Friday keeps the numbers unique across
        // groups, so a typed 9 can mean entry 6 alone.
        AddEntry(show, event, 6, {{"DrawNumber", 6}, {"EntryNumber", "106"}, {"SectionId", 2}, {"SectionDraw", 9}, {"PerfId", 2},
                                  {"PerfEventId", event}, {"PerfDraw", 9}},
                 2);
        AddEntry(show, poles, 20, {}, 2);
        // Locked before the load, because an unlocked event shows "UA" instead of the draw numbers
        // that the swaps look for.
        Set(show, event, "EventLocked", 1);
        Load(show, event);
    }

    // The stored places of this event's entries by id, read afresh on each call. Tests take a
    // copy, change the fields a move should change and compare the whole.
    Places State()
    {
        Places out;
        Recordset rs = Sql("select EventDrawId, DrawNumber, SectionDraw, PerfDraw, EntryNumber, SectionId, PerfId, PerfEventId "
                           "from EventDraw where RaceId = ? and EventId = ?",
                           {show, event});
        for (; !rs.Eof(); rs.MoveNext())
            out[Values::ToInt(rs.Value(0))] = {Values::ToInt(rs.Value(1)), Values::ToInt(rs.Value(2)), Values::ToInt(rs.Value(3)),
                                               rs.Text(4),                 Values::ToInt(rs.Value(5)), Values::ToInt(rs.Value(6)),
                                               Values::ToInt(rs.Value(7))};
        return out;
    }
    // The entry's first row and that row's cell in col.
    QString Cell(Grid::SpreadSheet& sheet, int id, int col) { return sheet.Text(col, RowOf(sheet, id)); }
    // The group index from the row's tag, counted from 0: in Rotations A is 0 and B is 1.
    int GroupOf(Grid::SpreadSheet& sheet, int id) { return static_cast<int>(sheet.TagValue(frmDrawLogic::TagGroup, RowOf(sheet, id))); }
    // The sheet is brought to the front first, because From and To are read as the numbers of the
    // sheet on view.
    ActionResult Swap(const QString& sheet, const QString& from, const QString& to)
    {
        ShowSheet(sheet);
        F().txtFrom = from;
        F().txtTo = to;
        return logic->cmdSwap_Click();
    }
    // Sets the choice without calling a handler; the range buttons read it when they are clicked.
    void Choose(Choice& combo, const QString& name) { combo.index = combo.FindText(name, Qt::CaseSensitive); }

    qint64 show = 0;
    int event = 0;
};

TEST_F(MovesTest, MoveDownOnAllTradesDrawNumbersAndKeepsTheMovedEntrySelected)
{
    Grid::SpreadSheet& all = All();
    ASSERT_EQ(all.TagValue(1, 5), 3); // entry 3's block: rows 5 and 6
    // The selection is on row 6, entry 3's second row, so the move has to find the whole block
    // from a row that does not start it.
    all.PickBlock(Block{2, 6, 5, 6});
    Places want = State();
    ASSERT_TRUE(logic->cmdMoveDn_Click().Ok);
    want[3].draw = 4;
    want[4].draw = 3;
    EXPECT_EQ(State(), want);

    // The places keep their numbers and shading; the entries with their team numbers trade places.
    EXPECT_EQ(all.TagValue(1, 7), 3);
    EXPECT_EQ(all.TagValue(1, 8), 3);
    // Draw number 4 belongs to the place and stays in row 7, while team number 103 came along with
    // the entry.
    EXPECT_EQ(all.Text(1, 7), "4");
    EXPECT_EQ(all.Text(frmDrawLogic::AllTeam, 7), "103");
    EXPECT_EQ(all.TagValue(1, 5), 4);
    EXPECT_EQ(all.Text(1, 5), "3");
    EXPECT_EQ(all.Text(frmDrawLogic::AllTeam, 6), "104");
    // The selection keeps its column, 5, and goes to the first row of the entry's new place. This
    // is what lets a repeated click carry the same entry on.
    EXPECT_EQ(all.Selection(), Block::Cell(5, 7));
    // The other sheets show each entry's new draw number.
    EXPECT_EQ(Cell(Sheet("Rotations"), 3, frmDrawLogic::RotDraw), "4");
    EXPECT_EQ(Cell(Sheet("Perfs"), 4, frmDrawLogic::PerfEventDraw), "3");

    // Once more: the moved entry goes on down.
    ASSERT_TRUE(logic->cmdMoveDn_Click().Ok);
    EXPECT_EQ(DrawOf(show, event, 3), 5);
    EXPECT_EQ(all.Selection(), Block::Cell(5, 9));

    // The last entry stays where it is, and its first row is selected.
    const int last = all.MaxRows() - 1;
    all.PickBlock(Block::Cell(3, last + 1));
    want = State();
    EXPECT_TRUE(logic->cmdMoveDn_Click().Skipped);
    EXPECT_EQ(State(), want);
    // A move past the end changes no row but still draws the selection from the second row to the
    // entry's first.
    EXPECT_EQ(all.Selection(), Block::Cell(3, last));
}

TEST_F(MovesTest, MovesOnTheRotationsSheetStayInTheirRotation)
{
    ShowSheet("Rotations");
    Grid::SpreadSheet& rot = Sheet("Rotations");
    const Places before = State();
    // Move Up on A's first entry, Move Down on its last (B's header follows), Move Up on B's only one.
    const std::pair<int, ActionResult (frmDrawLogic::*)()> still[] = {
        {1, &frmDrawLogic::cmdMoveUp_Click}, {12, &frmDrawLogic::cmdMoveDn_Click}, {6, &frmDrawLogic::cmdMoveUp_Click}};
    for (const auto& [id, move] : still) {
        // Picks the entry's second row. Unlike at the end of All, a refused move here leaves the
        // selection exactly there.
        const Block selected = Block::Cell(3, RowOf(rot, id) + 1);
        rot.PickBlock(selected);
        EXPECT_TRUE((logic.get()->*move)().Skipped) << id;
        EXPECT_EQ(rot.Selection(), selected) << id;
    }
    EXPECT_EQ(State(), before);

    // Entry 2 moves up: the rotation draw numbers trade, the event's stay with the entries.
    rot.PickBlock(Block::Cell(3, RowOf(rot, 2)));
    ASSERT_TRUE(logic->cmdMoveUp_Click().Ok);
    Places want = before;
    want[1].sectionDraw = 2;
    want[2].sectionDraw = 1;
    EXPECT_EQ(State(), want);
    // Row 1 is A's header, so row 2 is the first place in the rotation.
    EXPECT_EQ(RowOf(rot, 2), 2);
    EXPECT_EQ(rot.Text(frmDrawLogic::RotSectionDraw, 2), "1");
    // The event's draw number travels with entry 2, since on this sheet the rotation draw is what
    // belongs to the place.
    EXPECT_EQ(rot.Text(frmDrawLogic::RotDraw, 2), "2");
    EXPECT_EQ(rot.Selection(), Block::Cell(3, 2));
}

TEST_F(MovesTest, SwapTradesTheNumberOfTheSheetOnView)
{
    struct Case {
        QString sheet, from, to;
        int a, b;         // the entries at the two places
        // A pointer to the field lets one loop check three different columns; the other fields of
        // Place must stay as they were.
        int Place::*kept; // the number that stays with the place
        int col;          // where the sheet shows that number
    } cases[] = {
        {"All", "2", "5", 2, 5, &Place::draw, 1},
        {"Rotations", "2", "5", 2, 5, &Place::sectionDraw, 1},
        {"Perfs", "1", "3", 1, 3, &Place::perfDraw, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet.toStdString());
        const Places before = State();
        ASSERT_TRUE(Swap(c.sheet, c.from, c.to).Ok);
        Places want = before;
        // Both new values are read from before, so the first assignment cannot spoil the second.
        want[c.a].*c.kept = before.at(c.b).*c.kept;
        want[c.b].*c.kept = before.at(c.a).*c.kept;
        EXPECT_EQ(State(), want);
        // On All, entry 5 now shows "2" and entry 2 shows "5".
        EXPECT_EQ(Cell(Sheet(c.sheet), c.b, c.col), c.from);
        EXPECT_EQ(Cell(Sheet(c.sheet), c.a, c.col), c.to);
        // The same two numbers again: back as before.
        ASSERT_TRUE(Swap(c.sheet, c.from, c.to).Ok);
        EXPECT_EQ(State(), before);
    }
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
}

TEST_F(MovesTest, SwapIsRefusedWithItsReasonForABoxNoNumberNoRowAndAcrossRotations)
{
    // B starts unlocked and would show "UA". Locking it makes its 9 visible, so that the swap
    // across rotations is refused for the rotations and not for an unknown number.
    Sql("update EventSections set DrawLocked = 1 where SectionId = 2");
    Load(show, event);
    const Places before = State();
    const struct {
        QString sheet, from, to, message;
    } refused[] = {
        {"All", "", "3", "Type the numbers of the two places to swap in From and To."},
        {"All", "3", "0", "\"0\" is not the number of a place. Type the numbers of the two places to swap in From and To."},
        {"All", "a", "3", "\"a\" is not the number of a place. Type the numbers of the two places to swap in From and To."},
        {"All", "3", "4x", "\"4x\" is not the number of a place. Type the numbers of the two places to swap in From and To."},
        {"All", "3", "42", "No entry shows the number 42 on this sheet."},
        {"Rotations", "7", "9", "The two entries are in different rotations. Swap entries of one rotation."},
        {"Perfs", "9", "2", "The two entries are in different perfs. Swap entries of one perf."},
    };
    for (const auto& r : refused) {
        // The first cases fail on the text of a box, the next on a number with no row, and the
        // last two on rows in different groups: 7 is entry 11 in A, 9 is entry 6 in B.
        EXPECT_TRUE(Swap(r.sheet, r.from, r.to).Skipped) << r.sheet.toStdString();
        EXPECT_EQ(Ask::ShownMessages().last(), r.message);
    }
    EXPECT_EQ(State(), before);
}

TEST_F(MovesTest, ARangeGoesIntoARotationAndTheRebuiltSheetShowsIt)
{
    // The range is in event draw numbers: 10 to 12 takes entries 10, 11 and 12. Their rotation
    // draws in A were 6, 7 and 8.
    F().txtSectionFrom = "10";
    F().txtSectionTo = "12";
    Choose(F().cbxSection, "B");
    Places want = State();
    ASSERT_TRUE(logic->cmdChangeSection_Click().Ok);
    for (int id : {10, 11, 12}) {
        want[id].section = 2;
        // The old rotation draw was a place in A and means nothing in B, so it is reset to 0.
        want[id].sectionDraw = 0;
    }
    EXPECT_EQ(State(), want);

    // The carry-over too, though its Draw # shows "CO".
    for (int id : {10, 11, 12}) {
        EXPECT_EQ(Cell(All(), id, frmDrawLogic::AllRot), "B") << id;
        // The rotation's name stands on both rows of the block, so the second needs the update as
        // well.
        EXPECT_EQ(All().Text(frmDrawLogic::AllRot, RowOf(All(), id) + 1), "B") << id;
        EXPECT_EQ(GroupOf(Sheet("Rotations"), id), 1) << id;
        // B is not locked, so its entries show "UA".
        EXPECT_EQ(Cell(Sheet("Rotations"), id, 1), "UA") << id;
    }
    EXPECT_EQ(Cell(All(), 5, frmDrawLogic::AllRot), "A");
    EXPECT_EQ(Scopes(scope), QStringList({"All/0/-1", "A/1/0", "B/1/1", "Friday/2/0", "Saturday/2/1"}));

    // A draw of rotation B numbers the entries now in it, and only those.
    SelectScope("B");
    F().optRandom = false;
    F().optEntered = true;
    // The answer is queued before the click, since the draw asks its question while the click is
    // being handled.
    Ask::PushAnswer(Ask::Answer::Yes);
    ASSERT_TRUE(logic->cmdGoDraw_Click().Ok);
    const Places drawn = State();
    std::vector<int> numbers;
    for (int id : {6, 10, 11, 12}) numbers.push_back(drawn.at(id).sectionDraw);
    // Sorted because just the set of numbers matters here: four entries, 1 to 4. The carry-over
    // gets a number too, unlike in a draw of the whole event.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
    for (int id : {1, 2, 3, 4, 5}) EXPECT_EQ(drawn.at(id), want.at(id)) << id;

    // Into "Unassigned"; a range the wrong way round and a box with no number move nothing.
    F().txtSectionFrom = "1";
    F().txtSectionTo = "2";
    Choose(F().cbxSection, "Unassigned");
    // Taken anew, because the draw of B has changed the rotation draws since the last snapshot.
    want = State();
    ASSERT_TRUE(logic->cmdChangeSection_Click().Ok);
    for (int id : {1, 2}) {
        // "Unassigned" is stored as rotation 0.
        want[id].section = 0;
        want[id].sectionDraw = 0;
        EXPECT_EQ(Cell(All(), id, frmDrawLogic::AllRot), "Unassigned");
    }
    EXPECT_EQ(State(), want);
    // From 5 to 3 is not turned round but skipped.
    F().txtSectionFrom = "5";
    F().txtSectionTo = "3";
    EXPECT_TRUE(logic->cmdChangeSection_Click().Skipped);
    F().txtSectionFrom = "x";
    EXPECT_TRUE(logic->cmdChangeSection_Click().Skipped);
    EXPECT_EQ(State(), want);
}

TEST_F(MovesTest, ARangeGoesIntoAPerf)
{
    F().txtPerfFrom = "1";
    F().txtPerfTo = "2";
    Choose(F().cbxPerf, "Saturday");
    Places want = State();
    ASSERT_TRUE(logic->cmdChangePerf_Click().Ok);
    for (int id : {1, 2}) {
        want[id].perf = 2;
        // As with rotations, the place in the old perf is given up.
        want[id].perfDraw = 0;
        EXPECT_EQ(Cell(All(), id, frmDrawLogic::AllPerf), "Saturday");
        EXPECT_EQ(GroupOf(Sheet("Perfs"), id), 1);
    }
    EXPECT_EQ(State(), want);

    // From is still 1, so this is a range of one entry. Entry 2 stays in Saturday.
    F().txtPerfTo = "1";
    Choose(F().cbxPerf, "Unassigned");
    ASSERT_TRUE(logic->cmdChangePerf_Click().Ok);
    // In field order: event draw 1 and rotation draw 1 stay, the perf draw is 0, team and rotation
    // stay, and both the perf and its event are cleared to 0.
    want[1] = {1, 1, 0, "101", 1, 0, 0};
    EXPECT_EQ(State(), want);
    EXPECT_EQ(Cell(All(), 1, frmDrawLogic::AllPerf), "Unassigned");
    // An entry without a perf has no row on the Perfs sheet, and RowOf says so with -1.
    EXPECT_EQ(RowOf(Sheet("Perfs"), 1), -1);
    EXPECT_EQ(Scopes(scope), QStringList({"All/0/-1", "A/1/0", "B/1/1", "Friday/2/0", "Saturday/2/1"}));
}

TEST_F(MovesTest, AWriteThatFailsChangesNeitherTheRowsNorTheSheets)
{
    ExpectSqlFailures();
    // No condition is given here, so every update of an entry row is refused.
    RefuseWrites("EventDraw", "update");
    const Places before = State();
    const int row = RowOf(All(), 2);
    // The boxes are filled ahead for the range action, which runs last in the list.
    F().txtSectionFrom = "10";
    F().txtSectionTo = "12";
    Choose(F().cbxSection, "B");
    const std::pair<QString, std::function<ActionResult()>> actions[] = {
        {"swap", [&] { return Swap("All", "2", "5"); }},
        {"move", [&] {
             All().PickBlock(Block::Cell(1, row));
             return logic->cmdMoveDn_Click();
         }},
        {"range", [&] { return logic->cmdChangeSection_Click(); }},
    };
    for (const auto& [name, action] : actions) {
        const ActionResult result = action();
        // A failed write is neither done nor skipped. It must also bring a message, unlike the
        // silent skips at the edge of a sheet.
        EXPECT_FALSE(result.Ok || result.Skipped) << name.toStdString();
        EXPECT_FALSE(result.Message.isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(State(), before);
    EXPECT_EQ(RowOf(All(), 2), row);
    EXPECT_EQ(All().Text(1, row), "2");
    // The move picked this cell itself; after the failure the selection has not followed a move
    // that never took place.
    EXPECT_EQ(All().Selection(), Block::Cell(1, row));
    EXPECT_EQ(Cell(All(), 10, frmDrawLogic::AllRot), "A");
    EXPECT_EQ(GroupOf(Sheet("Rotations"), 10), 0);
    // The loaded list counts from 0, so Entry(1) is the second, still entry 2 with draw 2.
    EXPECT_EQ(logic->Event().Entry(1)->EventDrawId, 2);
    EXPECT_EQ(logic->Event().Entry(1)->DrawNumber, 2);
}

TEST_F(MovesTest, TheWindowWiresTheMoveButtonsAndTheRangeRow)
{
    // The show is set before the window is built, because the window's event list is searched for
    // one of its events straight away.
    Module1::SetLastShow(show);
    frmDraw page;
    auto* events = page.findChild<Grid::Spread*>("fpSpread9");
    // Sends the signal of a click on the event's row, which loads its entries into the second
    // grid. The row is looked up by the event's tag, so the order of the list does not matter.
    emit events->Click(1, events->Sheet().FindRowByTag(1, event));
    auto* grid = page.findChild<Grid::Spread*>("fpSpread10");
    // Asserted before a sheet is reached by number.
    ASSERT_EQ(grid->SheetCount(), 3);
    grid->SheetAt(1).PickCell(1, 5); // entry 3
    QTest::mouseClick(page.findChild<QPushButton*>("cmdMoveDn"), Qt::LeftButton);
    EXPECT_EQ(DrawOf(show, event, 3), 4);
    // The view counts rows from 0 and the sheet from 1, hence 6 for row 7.
    EXPECT_EQ(grid->View()->currentIndex().row(), 6); // the moved entry's first row, 7, on view
    // Nothing is selected anew: Move Up acts on the entry that the first click left selected and
    // returns it to 3.
    QTest::mouseClick(page.findChild<QPushButton*>("cmdMoveUp"), Qt::LeftButton);
    EXPECT_EQ(DrawOf(show, event, 3), 3);

    page.findChild<QLineEdit*>("txtFrom")->setText("1");
    page.findChild<QLineEdit*>("txtTo")->setText("2");
    QTest::mouseClick(page.findChild<QPushButton*>("cmdSwap"), Qt::LeftButton);
    EXPECT_EQ(DrawOf(show, event, 1), 2);

    // The swap above touched draws 1 and 2, so 3 and 4 still belong to entries 3 and 4.
    page.findChild<QLineEdit*>("txtSectionFrom")->setText("3");
    page.findChild<QLineEdit*>("txtSectionTo")->setText("4");
    auto* section = page.findChild<QComboBox*>("cbxSection");
    section->setCurrentIndex(section->findText("B"));
    auto* assign = page.findChild<QPushButton*>("cmdChangeSection");
    EXPECT_EQ(assign->text(), "Assign this Rotation");
    QTest::mouseClick(assign, Qt::LeftButton);
    EXPECT_EQ(Column("SectionId", show, 3), "2");
    EXPECT_EQ(Column("SectionId", show, 4), "2");
    // For the perf row it is enough that its controls exist under these names.
    EXPECT_NE(page.findChild<QPushButton*>("cmdChangePerf"), nullptr);
    for (const char* name : {"txtPerfFrom", "txtPerfTo", "cbxPerf"}) EXPECT_NE(page.findChild<QWidget*>(name), nullptr) << name;
    // The whole round through the real buttons raised no message, so none of the clicks was
    // refused with a reason.
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
}

} // namespace
