// The screen's frame: opening, the shortcut keys, and the entry lines set for each loaded event.
#include "EntryFixture.h"

#include <QStringList>

namespace {

// Keeps the texts alone, in list order, so a choice can be compared without knowing the ids behind
// its items.
QStringList Texts(const Choice& list)
{
    QStringList texts;
    for (const ListItem& item : list.items) texts << item.text;
    return texts;
}

class FrameTest : public EntryTest {
protected:
    // Opens the screen with the stored last show.
    void Open(qint64 lastShow)
    {
        // Has to come before Form_Load, which picks the show to open from this stored value.
        Module1::SetLastShow(lastShow);
        logic->Form_Load();
    }
    // Loads the event listed on that row of the events list.
    void Click(int row) { logic->fpSpread9_Click(1, row); }
    // A line's member is held twice in column 3: the name as the cell's text and the member id as
    // its tag. Both are set, as the tests read both back.
    void PutLine(int row, const QString& member, int memberId)
    {
        lines.SetText(3, row, member);
        lines.SetTag(3, row, qint64(memberId));
    }
};

} // namespace

TEST_F(FrameTest, OpeningChoosesTheLastShowOrTheFirstOrNone)
{
    // lastShow: the n-th show made, 0 for none, -1 for a show that no longer exists.
    struct Case { const char* what; int shows; int lastShow; int index; int rows; };
    // With the last show gone, index falls back to 0, so the grid lists show 1's single event.
    // With no last show stored nothing is chosen, even though two shows are listed.
    const Case cases[] = {
        {"last show 2", 2, 2, 1, 2},
        {"last show gone", 2, -1, 0, 1},
        {"no last show", 2, 0, -1, 0},
        {"no shows", 0, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tables are emptied for each case, as shows left from the case before would be
        // counted in cbxRace.
        Sql("delete from ShowEvents");
        Sql("delete from Shows");
        std::vector<qint64> shows;
        for (int i = 0; i < c.shows; ++i) shows.push_back(AddShow(QStringLiteral("Show %1").arg(i + 1)));
        // Show 1 has one event, show 2 two.
        for (std::size_t i = 0; i < shows.size(); ++i)
            for (std::size_t e = 0; e <= i; ++e) AddEvent(shows[i], QStringLiteral("Event %1").arg(e + 1));
        // Turns the case's number into a stored id: -1 becomes 9999, 0 stays 0, and 2 becomes
        // shows[1].
        const qint64 last = c.lastShow < 0 ? 9999 : c.lastShow == 0 ? 0 : shows[static_cast<std::size_t>(c.lastShow - 1)];
        logic = MakeLogic();
        Open(last);
        EXPECT_EQ(F().cbxRace.Count(), c.shows);
        EXPECT_EQ(F().cbxRace.index, c.index);
        EXPECT_EQ(logic->RaceId(), c.index >= 0 ? shows[static_cast<std::size_t>(c.index)] : 0);
        EXPECT_EQ(events.MaxRows(), c.rows);
        // A chosen show is also stored as the last one, so in the "last show gone" case 9999 is
        // replaced by the id of show 1.
        if (c.index >= 0) {
            EXPECT_EQ(Module1::GetLastShow(), shows[static_cast<std::size_t>(c.index)]);
        }
    }
}

TEST_F(FrameTest, OpeningListsShowsAndTeamsInTableOrderAndResetsTheStrip)
{
    const qint64 fall = AddShow("Fall Show");
    const qint64 april = AddShow("April Show");
    Insert("Teams", {{"TeamId", 7}, {"TeamName", "Zeta"}});
    Insert("Teams", {{"TeamId", 3}, {"TeamName", "Alpha"}});
    // Leftovers in the strip, so that the checks below can tell a reset from labels that were
    // never filled.
    F().lblCEvent = "Barrels";
    F().lblCEventId = "4";
    F().lblCName = "Smith, Al";
    Open(0);
    // Neither list is in name order, and the teams are not in id order either (7 before 3), so
    // sorting by name would fail here. "None" with id 0 stands ahead of the stored teams.
    EXPECT_EQ(F().cbxRace.items, (std::vector<ListItem>{{"Fall Show", fall}, {"April Show", april}}));
    EXPECT_EQ(F().cbxTeam.items, (std::vector<ListItem>{{"None", 0}, {"Zeta", 7}, {"Alpha", 3}}));
    EXPECT_EQ(F().cbxTeam.index, 0);
    EXPECT_EQ(F().lblCEvent, "No CarryOver");
    EXPECT_EQ(F().lblCEventId, "0");
    EXPECT_EQ(F().lblCEventDrawId, "0");
    EXPECT_TRUE(F().lblCName.isEmpty());
    EXPECT_TRUE(lines.ColHidden(9));
    EXPECT_EQ(events.Text(1, 0), "Name");
    EXPECT_EQ(events.Text(2, 0), "# of Entries");
}

TEST_F(FrameTest, ShortcutsActOnlyWithCtrlAlone)
{
    using S = frmShowEntryLogic::Shortcut;
    struct Case { int key; Qt::KeyboardModifiers mods; S expected; };
    const Case cases[] = {
        {Qt::Key_E, Qt::ControlModifier, S::AddEntry},
        {Qt::Key_U, Qt::ControlModifier, S::Update},
        {Qt::Key_R, Qt::ControlModifier, S::Remove},
        {Qt::Key_P, Qt::ControlModifier, S::PrintList},
        {Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier, S::None},
        {Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, S::None},
        {Qt::Key_E, Qt::AltModifier, S::None},
        {Qt::Key_E, Qt::NoModifier, S::None},
        {Qt::Key_X, Qt::ControlModifier, S::None},
    };
    for (const Case& c : cases) {
        // Traces the case's index. It works because c is a reference into the array; a copy would
        // have an unrelated address.
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(frmShowEntryLogic::ShortcutFor(c.key, c.mods), c.expected);
    }
}

TEST_F(FrameTest, LinesFollowTheEventAndKeepTheirMembers)
{
    const qint64 show = AddShow();
    const int three = AddEvent(show, "Team Sorting", "Time", 3);
    const int two = AddEvent(show, "Team Roping", "ROPING", 2);
    Sql("update ShowEvents set EventAmt = 100, EventIndivCap = 5.5, EventEntriesCnt = 2 where EventId = ?", {three});
    // The type is in mixed case and this test adds no position rows, yet the lines get Header and
    // Heeler below.
    Sql("update ShowEvents set EventAmt = 60, EventIndivCap = 4, EventEntriesCnt = 3, EventType = 'Roping', EventCap = 9 "
        "where EventId = ?", {two});
    Open(show);

    Click(1);
    ASSERT_EQ(lines.MaxRows(), 3);
    // The event's amount is split over its slots: 100 / 3, compared as text with 15 digits.
    EXPECT_EQ(F().lblAmt, "33.3333333333333");
    EXPECT_EQ(F().mskAmt1, "33.3333333333333");
    EXPECT_EQ(F().lblNoOfContest, "3");
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(lines.Value(5, row), "33.3333333333333");
        EXPECT_EQ(lines.Number(2, row), 5.5);
        EXPECT_EQ(lines.Number(11, row), 2);
        EXPECT_EQ(lines.RowHeight(row), 13);
        EXPECT_TRUE(lines.Text(6, row).isEmpty());
    }
    // The height grows by 300 a line over a base of 800: 1700 for three lines, 1400 for two and
    // 1100 for one.
    EXPECT_EQ(F().fpSpread8Height, 1700);
    EXPECT_TRUE(F().cmdAddVisible);

    PutLine(1, "Smith, Al", 11);
    PutLine(2, "Jones, Bo", 12);
    PutLine(3, "Brown, Cy", 13);
    // Going from three slots to two keeps the members of the first two lines and drops the third,
    // while amount, cap and entry count come from the new event (60 / 2 = 30).
    Click(2);
    ASSERT_EQ(lines.MaxRows(), 2);
    EXPECT_EQ(lines.Text(3, 1), "Smith, Al");
    EXPECT_EQ(lines.TagValue(3, 2), 12);
    EXPECT_EQ(lines.Value(5, 1), "30");
    EXPECT_EQ(lines.Number(2, 2), 4);
    EXPECT_EQ(lines.Number(11, 1), 3);
    EXPECT_EQ(lines.Text(6, 1), "Header");
    EXPECT_EQ(lines.Text(6, 2), "Heeler");
    EXPECT_EQ(F().lblCap, "9");
    EXPECT_EQ(F().txtRopingRatingCap, "4");
    EXPECT_EQ(F().txtRopingMaxEntries, "3");
    EXPECT_EQ(F().fpSpread8Height, 1400);
}

TEST_F(FrameTest, EventsWithoutTwoSlotsWriteNoRopingPositions)
{
    const qint64 show = AddShow();
    const int single = AddEvent(show, "Breakaway", "Time", 1);
    const int none = AddEvent(show, "Exhibition", "Time", 0);
    // Both events are of the roping type, so it is the number of slots, not the type, that keeps
    // Header and Heeler off the lines.
    Sql("update ShowEvents set EventType = 'ROPING', EventAmt = 40 where RaceId = ?", {show});
    AddPositionRow(show, single, "Header");
    Open(show);
    // Text left in the position column, which loading the event has to clear.
    lines.SetText(6, 1, "Heeler");

    Click(1);
    ASSERT_EQ(lines.MaxRows(), 1);
    EXPECT_TRUE(lines.Text(6, 1).isEmpty());
    EXPECT_EQ(F().lblAmt, "40");
    EXPECT_EQ(F().fpSpread8Height, 1100);
    EXPECT_EQ(Texts(F().cbxPosition), (QStringList{"None", "Header"}));

    // An event with no slots shows the amount 0 instead of dividing 40 by zero, and hides the add
    // button.
    Click(2);
    EXPECT_EQ(logic->Event().EventId, none);
    EXPECT_EQ(lines.MaxRows(), 0);
    EXPECT_EQ(F().lblAmt, "0");
    EXPECT_FALSE(F().cmdAddVisible);
    EXPECT_EQ(F().fpSpread8Height, 1100); // no lines: the grid keeps its height
}
