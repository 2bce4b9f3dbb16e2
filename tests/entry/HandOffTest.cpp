// The loaded event handed to the draw pot, the round robin and the entry report, and what the screen
// does with the draw pot's answer.
#include "EntrySheetsFixture.h"

namespace {

using Host = frmShowEntryLogic::Host;

class HandOffTest : public EntrySheetsTest {
protected:
    // The screen with a draw pot that records what it got and answers status.
    void UseDrawPot(int status, std::function<void()> whileOpen = {})
    {
        logic->WindowHost().DrawPot = [this, status, whileOpen](Host::DrawPotHandOff& handOff) {
            ++opened;
            given = handOff;
            if (whileOpen) whileOpen();
            return status;
        };
    }
    static QStringList Positions(const Host::DrawPotHandOff& h)
    {
        QStringList list;
        for (const auto& p : h.DrawPotPositions) list << p.position + '=' + p.taken;
        return list;
    }

    int opened = 0;
    Host::DrawPotHandOff given;
};

} // namespace

TEST_F(HandOffTest, TheDrawPotGetsTheEventItselfItsPositionsButNoneAndItsRotations)
{
    UseDrawPot(0);
    clsEvent& ev = Load();
    ASSERT_EQ(F().cbxPosition.Count(), 3); // None, Header, Heeler
    F().cbxPosition.Add(QStringLiteral("nOnE"));
    const int sheets = grid.SheetCount(), allRows = grid.SheetAt(1).MaxRows();
    logic->cmdDrawPot_Click();
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(given.m_oEv, &ev);
    EXPECT_EQ(Positions(given), (QStringList{"Header=0", "Heeler=0"}));
    EXPECT_EQ(given.lblNoPositions, 1);
    EXPECT_EQ(given.lstSection.items, (std::vector<ListItem>{{"All", -1}, {"Morning", 0}, {"Evening", 1}}));
    EXPECT_EQ(logic->DrawPotStatus(), 0);
    // Nothing to do: the event and its sheets stay.
    EXPECT_EQ(&logic->Event(), &ev);
    EXPECT_EQ(grid.SheetCount(), sheets);
    EXPECT_EQ(grid.SheetAt(1).MaxRows(), allRows);
}

TEST_F(HandOffTest, AnEventWithoutPositionsHandsOverNoneAndTooManyOpenNothing)
{
    UseDrawPot(0);
    LoadEvent(source);
    logic->cmdDrawPot_Click();
    ASSERT_EQ(opened, 1);
    EXPECT_TRUE(given.DrawPotPositions.empty());
    EXPECT_EQ(given.lblNoPositions, -1);
    EXPECT_EQ(given.lstSection.items, (std::vector<ListItem>{{"All", -1}}));

    for (int i = 0; i < frmShowEntryLogic::kDrawPotPositions; ++i) F().cbxPosition.Add(QStringLiteral("P%1").arg(i));
    logic->cmdDrawPot_Click();
    EXPECT_EQ(opened, 2); // exactly as many as the draw pot takes
    EXPECT_EQ(given.lblNoPositions, frmShowEntryLogic::kDrawPotPositions - 1);
    F().cbxPosition.Add(QStringLiteral("One Too Many"));
    logic->cmdDrawPot_Click();
    EXPECT_EQ(opened, 2);
}

TEST_F(HandOffTest, SavedInPlaceTheEventIsReadAgain)
{
    Load();
    const clsEvent* before = &logic->Event();
    UseDrawPot(2, [this] {
        AddEntryRow(show, event, 4, {{"DisplayOrder", 4}, {"SectionId", 1}});
        AddContestantRow(show, event, 4, 1, AddMember(QStringLiteral("Di"), QStringLiteral("Drew")));
    });
    events.SetActiveCell(1, 7); // the active cell plays no part: the loaded event's row does
    logic->cmdDrawPot_Click();
    EXPECT_EQ(logic->DrawPotStatus(), 2);
    EXPECT_NE(&logic->Event(), before);
    EXPECT_EQ(logic->Event().EventId, event);
    EXPECT_EQ(logic->Event().EntryCnt, 3);
    EXPECT_GT(grid.SheetAt(1).FindRowByTag(1, 4), 0);
}

TEST_F(HandOffTest, SavedAsANewEventTheEventsListIsRebuiltAndTheEventStays)
{
    Load();
    const clsEvent* before = &logic->Event();
    UseDrawPot(1, [this] { AddEvent(show, QStringLiteral("Draw Pot Result")); });
    logic->cmdDrawPot_Click();
    EXPECT_EQ(&logic->Event(), before);
    ASSERT_EQ(events.MaxRows(), 3);
    EXPECT_EQ(events.Text(frmShowEntryLogic::ColEventName, 3), QStringLiteral("Draw Pot Result"));
}

TEST_F(HandOffTest, WithoutALoadedEventNothingIsHandedOver)
{
    UseDrawPot(2);
    int robins = 0;
    logic->WindowHost().RoundRobin = [&](const Host::RoundRobinHandOff&) { ++robins; };
    logic->cmdDrawPot_Click();
    logic->cmdRR_Click();
    // An event id of 0, as the events list's header row gives.
    events.SetTag(frmShowEntryLogic::ColEventName, 1, qint64(0));
    F().cbxRace.Add(QStringLiteral("Spring Show"), show);
    F().cbxRace.index = 0;
    logic->LoadEvent(frmShowEntryLogic::ColEventName, 1);
    logic->cmdDrawPot_Click();
    logic->cmdRR_Click();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(robins, 0);

    // Windows not there yet: a click does nothing.
    logic->WindowHost().DrawPot = nullptr;
    logic->WindowHost().RoundRobin = nullptr;
    Load();
    logic->cmdDrawPot_Click();
    logic->cmdRR_Click();
    EXPECT_EQ(logic->DrawPotStatus(), 0);
}

TEST_F(HandOffTest, TheRoundRobinAndTheEntryReportGetTheLoadedEvent)
{
    std::vector<std::pair<qint64, int>> robins;
    std::vector<clsEvent*> reports;
    logic->WindowHost().RoundRobin = [&](const Host::RoundRobinHandOff& h) { robins.push_back({h.ShowId, h.EventId}); };
    logic->WindowHost().PrintEntry = [&](clsEvent* ev) { reports.push_back(ev); };
    logic->cmdPrintEntryList_Click(); // the report opens without an event
    clsEvent& ev = Load();
    logic->cmdRR_Click();
    logic->cmdPrintEntryList_Click();
    EXPECT_EQ(robins, (std::vector<std::pair<qint64, int>>{{show, event}}));
    EXPECT_EQ(reports, (std::vector<clsEvent*>{nullptr, &ev}));
}
