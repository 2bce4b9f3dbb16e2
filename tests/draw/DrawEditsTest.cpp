// The draw grid's own edits, the carry-over list and the ids box.
#include "DrawFixture.h"

#include "draw/frmDraw.h"
#include "draw/rules/EntryMoves.h"
#include "sheets/dlgCarryOverListLogic.h"
#include "platform/grid/Spread.h"

#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using Col = frmDrawLogic::AllCol;
using RotCol = frmDrawLogic::RotCol;

// Two-contestant event, locked, rotations A (1, drawn) and B (2), perfs Friday (1) and Saturday (2);
// entries 1..4 drawn 1..4, 2 and 4 in A, 1 and 3 in B, rotation draw = id, all in Friday; entry 2
// has a copy (entry 21) in "Poles".
class DrawEditsTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        show = AddShow();
        event = AddEvent(show, "Team Roping", "ROPING", 2);
        poles = AddEvent(show, "Poles", "Time", 2);
        AddRotation(show, event, 1, "A", 1, 0, true);
        AddRotation(show, event, 2, "B", 2);
        AddPerf(show, event, 1, "Friday", 1);
        AddPerf(show, event, 2, "Saturday", 2);
        for (int id = 1; id <= 4; ++id)
            AddEntry(show, event, id, {{"DrawNumber", id}, {"EntryNumber", "0"}, {"SectionId", 1 + id % 2},
                                       {"SectionDraw", id}, {"PerfId", 1}, {"PerfEventId", event}, {"PerfDraw", id}},
                     2);
        AddEntry(show, poles, 21, {{"CarryOver", 2}, {"CarryOverEvent", event}}, 2);
        Set(show, event, "EventLocked", 1);
        Load(show, event);
    }
    // Types text into a cell of the sheet on view and ends the edit.
    ActionResult Type(const QString& sheetName, int col, int id, const QString& text)
    {
        ShowSheet(sheetName);
        Grid::SpreadSheet& sheet = Sheet(sheetName);
        const int row = RowOf(sheet, id);
        EXPECT_GT(row, 0);
        sheet.SetText(col, row, text);
        return logic->fpSpread10_EditMode(col, row, 0, true);
    }
    int Int(const QString& column, int id) { return Values::ToInt(Column(column, show, id)); }
    // Every loaded object of the entry, by the value it holds.
    std::vector<int> Loaded(int id, int clsEntry::*field)
    {
        clsEvent& ev = logic->Event();
        std::vector<int> out;
        auto add = [&](auto& list) {
            for (int j = 0; j <= list.EntryCnt; ++j)
                if (list.Entry(j)->EventDrawId == id) out.push_back(*list.Entry(j).*field);
        };
        add(ev);
        for (int i = 0; i <= ev.SectionCount; ++i) add(*ev.Section(i));
        for (int p = 0; p <= ev.PerfCount; ++p) add(*ev.Perf(p));
        return out;
    }
    // The entry's rotation index on the Rotations sheet (its rows' group tag).
    int RotationOfRow(int id)
    {
        Grid::SpreadSheet& sheet = Sheet("Rotations");
        const int row = RowOf(sheet, id);
        return row > 0 ? static_cast<int>(sheet.TagValue(frmDrawLogic::TagGroup, row)) : -99;
    }

    qint64 show = 0;
    int event = 0, poles = 0;
};

TEST_F(DrawEditsTest, ATypedDrawNumberIsStoredAndReachesEveryLoadedCopy)
{
    const struct {
        QString typed;
        int stored;
        QString shown;
    } cases[] = {{"12", 12, "12"}, {"0", 0, "0"}, {"7", 7, "7"}, {" 9", 9, "9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ASSERT_TRUE(Type("All", Col::AllDraw, 3, c.typed).Ok);
        EXPECT_EQ(DrawOf(show, event, 3), c.stored);
        EXPECT_EQ(Loaded(3, &clsEntry::DrawNumber), std::vector<int>(3, c.stored)); // event, rotation B, Friday
        EXPECT_EQ(All().Text(Col::AllDraw, RowOf(All(), 3)), c.shown);
        // The Rotations sheet shows it as well, at once.
        const QString rotDraw = Sheet("Rotations").Text(RotCol::RotDraw, RowOf(Sheet("Rotations"), 3));
        EXPECT_EQ(rotDraw, c.stored == 0 ? "UA" : c.shown);
    }
    // The locks stay as they were.
    EXPECT_EQ(Values::ToInt(Scalar("select EventLocked from ShowEvents where EventId = ?", {event})), 1);
    EXPECT_EQ(Values::ToInt(Scalar("select DrawLocked from EventSections where EventId = ? and SectionId = 2", {event})), 0);
}

TEST_F(DrawEditsTest, ATypedNumberSurvivesALaterExchangeAndRebuild)
{
    // Entry 3 typed 12, then entries 3 and 4 trade places on All: each place keeps its number.
    ASSERT_TRUE(Type("All", Col::AllDraw, 3, "12").Ok);
    clsEvent& ev = logic->Event();
    const int a = ev.SearchEventDrawIdEntry(3), b = ev.SearchEventDrawIdEntry(4);
    ASSERT_TRUE(EntryMoves::ExchangePlaces(ev, {EntryMoves::Place::Draw, show, event, 0}, *ev.Entry(a), *ev.Entry(b)).Ok);
    EXPECT_EQ(DrawOf(show, event, 4), 12);
    EXPECT_EQ(DrawOf(show, event, 3), 4);

    // A rotation draw typed on Rotations (A, drawn), then the rotations rebuilt from the kept rows
    // by a Rot edit of another entry.
    ASSERT_TRUE(Type("Rotations", RotCol::RotSectionDraw, 4, "8").Ok);
    EXPECT_EQ(Int("SectionDraw", 4), 8);
    EXPECT_EQ(Int("DrawNumber", 4), 12);
    ASSERT_TRUE(Type("All", Col::AllRot, 1, "A").Ok);
    EXPECT_EQ(Loaded(4, &clsEntry::SectionDraw), std::vector<int>(3, 8));
    EXPECT_EQ(Loaded(4, &clsEntry::DrawNumber), std::vector<int>(3, 12));
    EXPECT_EQ(Sheet("Rotations").Text(RotCol::RotSectionDraw, RowOf(Sheet("Rotations"), 4)), "8");
    EXPECT_EQ(Sheet("Rotations").Text(RotCol::RotDraw, RowOf(Sheet("Rotations"), 4)), "12");
}

TEST_F(DrawEditsTest, AStockNumberIsStoredAsTyped)
{
    const QString typed = "O'Brien's 7";
    ASSERT_TRUE(Type("All", Col::AllStockNo, 2, typed).Ok);
    EXPECT_EQ(Column("StockNumber", show, 2), typed);
    clsEvent& ev = logic->Event();
    EXPECT_EQ(ev.Entry(ev.SearchEventDrawIdEntry(2))->StockNumber, typed);
    EXPECT_EQ(All().Text(Col::AllStockNo, RowOf(All(), 2) + 1), typed);
}

TEST_F(DrawEditsTest, ARotationOrPerfPickedByNameMovesTheEntryOnItsSheet)
{
    // Entry 2 (rotation A) into B: id 2, rotation draw 0; the Rotations sheet shows it in B.
    ASSERT_TRUE(Type("All", Col::AllRot, 2, "B").Ok);
    EXPECT_EQ(Int("SectionId", 2), 2);
    EXPECT_EQ(Int("SectionDraw", 2), 0);
    EXPECT_EQ(RotationOfRow(2), 1);
    EXPECT_EQ(Loaded(2, &clsEntry::SectionId), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(logic->Event().Section(1)->EntryCnt, 2);
    EXPECT_EQ(logic->Event().Section(0)->EntryCnt, 0);

    // "Unassigned": -1 and rotation draw 0; the entry is on no rotation any more.
    ASSERT_TRUE(Type("All", Col::AllRot, 2, "Unassigned").Ok);
    EXPECT_EQ(Int("SectionId", 2), -1);
    EXPECT_EQ(Int("SectionDraw", 2), 0);
    EXPECT_EQ(RowOf(Sheet("Rotations"), 2), -1);
    EXPECT_EQ(All().Text(Col::AllRot, RowOf(All(), 2)), "Unassigned");

    // A perf: its id, perf draw 0, the event's perf group; the Perfs sheet shows it under Saturday.
    ASSERT_TRUE(Type("All", Col::AllPerf, 1, "Saturday").Ok);
    EXPECT_EQ(Int("PerfId", 1), 2);
    EXPECT_EQ(Int("PerfDraw", 1), 0);
    EXPECT_EQ(Int("PerfEventId", 1), event);
    Grid::SpreadSheet& perfs = Sheet("Perfs");
    EXPECT_EQ(perfs.TagValue(frmDrawLogic::TagGroup, RowOf(perfs, 1)), 1);
    EXPECT_EQ(logic->Event().Perf(1)->EntryCnt, 0);
}

TEST_F(DrawEditsTest, APerfPickedOnAGoStoresThePerfGroupOfItsFirstGo)
{
    const int go = AddEvent(show, "Team Roping Go 2", "ROPING", 2);
    Set(show, go, "EventGoId", event);
    AddEntry(show, go, 30, {{"DrawNumber", 1}, {"PerfId", 1}, {"PerfEventId", event}}, 2);
    Load(show, go);
    ASSERT_TRUE(Type("All", Col::AllPerf, 30, "Saturday").Ok);
    EXPECT_EQ(Int("PerfId", 30), 2);
    EXPECT_EQ(Int("PerfEventId", 30), event);
}

TEST_F(DrawEditsTest, EditsThatStoreNothing)
{
    Grid::SpreadSheet& all = All();
    const int row = RowOf(all, 2);
    all.SetText(Col::AllDraw, row, "9");
    EXPECT_TRUE(logic->fpSpread10_EditMode(Col::AllDraw, row, 1, true).Skipped);  // still editing
    EXPECT_TRUE(logic->fpSpread10_EditMode(Col::AllDraw, row, 0, false).Skipped); // no change
    EXPECT_TRUE(logic->fpSpread10_EditMode(Col::AllTeam, row, 0, true).Skipped);  // not an edit column
    EXPECT_TRUE(Type("Perfs", frmDrawLogic::PerfDraw, 2, "9").Skipped);           // the Perfs sheet has none
    EXPECT_EQ(DrawOf(show, event, 2), 2);
    EXPECT_EQ(Int("PerfDraw", 2), 2);

    // A number beyond 32 bits writes nothing and the cell shows the stored one again.
    EXPECT_FALSE(Type("All", Col::AllDraw, 2, "9999999999").Ok);
    EXPECT_EQ(DrawOf(show, event, 2), 2);
    EXPECT_EQ(all.Text(Col::AllDraw, RowOf(all, 2)), "2");

    // A refused write changes nothing in memory either.
    const std::vector<int> sections = Loaded(2, &clsEntry::SectionId);
    RefuseWrites("EventDraw", "update");
    ExpectSqlFailures();
    EXPECT_FALSE(Type("All", Col::AllStockNo, 2, "55").Ok);
    clsEvent& ev = logic->Event();
    EXPECT_EQ(ev.Entry(ev.SearchEventDrawIdEntry(2))->StockNumber, "");
    EXPECT_EQ(all.Text(Col::AllStockNo, RowOf(all, 2)), "");
    EXPECT_FALSE(Type("All", Col::AllRot, 2, "B").Ok);
    EXPECT_EQ(Loaded(2, &clsEntry::SectionId), sections);
    EXPECT_EQ(all.Text(Col::AllRot, RowOf(all, 2)), "A");
}

TEST_F(DrawEditsTest, ADoubleClickListsTheCopiesMadeFromTheLoadedEvent)
{
    std::vector<std::vector<CarryOverListItem>> shown;
    logic->WindowHost().ShowCarryOvers = [&](const std::vector<CarryOverListItem>& items) { shown.push_back(items); };
    logic->fpSpread10_DblClick(Col::AllTeam, RowOf(All(), 2) + 1);
    ShowSheet("Rotations");
    logic->fpSpread10_DblClick(RotCol::RotContestant, RowOf(Sheet("Rotations"), 2));
    ShowSheet("All");
    logic->fpSpread10_DblClick(Col::AllTeam, RowOf(All(), 1));
    ASSERT_EQ(shown.size(), 3u);
    const std::vector<CarryOverListItem> copies{{"Poles", "21"}};
    EXPECT_EQ(shown[0], copies);
    EXPECT_EQ(shown[1], copies);
    EXPECT_TRUE(shown[2].empty());
    // A header row names no entry.
    ShowSheet("Rotations");
    logic->fpSpread10_DblClick(RotCol::RotContestant, 1);
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(DrawEditsTest, TheIdsBoxNamesTheEntryAndItsFirstContestant)
{
    const int member = Values::ToInt(Scalar("select MemberId from EventDrawContestants where EventDrawId = 2 and EntryOrder = 1"));
    logic->fpSpread10_RightClick(1, 2, RowOf(All(), 2));
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
    logic->fpSpread10_RightClick(1, 1, RowOf(All(), 2) + 1);
    ASSERT_EQ(Ask::ShownLog().size(), 1);
    EXPECT_EQ(Ask::ShownLog().last().title, "Debug");
    EXPECT_EQ(Ask::ShownMessages().last(),
              QStringLiteral("ShowId = %1\r\nEventId = %2\r\nEventdrawid = 2\r\nMemberId = %3").arg(show).arg(event).arg(member));
}

// The window: an edit ends in the database, a double-click opens "CarryOvers", the Update tab
// holds its button.
TEST_F(DrawEditsTest, TheWindowWiresTheGridsEditsAndTheUpdateTab)
{
    Module1::SetLastShow(show);
    frmDraw page;
    auto* update = page.findChild<QPushButton*>("cmdUpdateEntry");
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->text(), "Update Entry");
    EXPECT_NE(page.findChild<QWidget*>("lblNewRating"), nullptr);
    const auto* tabs = page.findChild<QTabWidget*>("vaTabPro1");
    EXPECT_EQ(tabs->tabText(tabs->indexOf(update->parentWidget())), "Update");

    auto* events = page.findChild<Grid::Spread*>("fpSpread9");
    emit events->Click(1, events->Sheet().FindRowByTag(frmDrawLogic::ColEventName, event));
    auto* grid = page.findChild<Grid::Spread*>("fpSpread10");
    Grid::SpreadSheet& all = grid->SheetAt(1);
    const int row = all.FindRowByTag(1, 2);
    all.SetText(Col::AllStockNo, row, "S-14");
    emit grid->EditMode(Col::AllStockNo, row, 0, true);
    EXPECT_EQ(Column("StockNumber", show, 2), "S-14");

    QString title;
    int rows = -1;
    Ask::PushDialog([&](QDialog& dialog) {
        title = dialog.windowTitle();
        rows = dialog.findChild<Grid::Spread*>("fpSpread1")->Sheet().MaxRows();
        return int(QDialog::Accepted);
    });
    emit grid->DblClick(Col::AllTeam, row);
    EXPECT_EQ(title, "CarryOvers");
    EXPECT_EQ(rows, 1);
}

} // namespace
