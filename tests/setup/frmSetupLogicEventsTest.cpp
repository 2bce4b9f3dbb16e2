/*
 * Checks the event list of the setup page and what loading an event puts into the fields and tabs.
 * Tests on blocks begin with MakeBlocks, which inserts the rows, stores the show as the last one
 * and opens the page, so the first listed event is already loaded. A test then clicks a list row
 * to load an event, calls a button handler and compares the grid, the loaded event and the stored
 * rows. Answers to questions must be queued before the handler that asks them. MovePartner is
 * tested directly on plain rows, while the last tests store events with chosen settings and
 * formats and read the page's fields.
 */
#include "SetupFixture.h"

#include "platform/Clock.h"
#include "support/FormatCases.h"

using SetupEventList::Direction;

namespace {

// First go A (order 1) with two gos and an average, first go B (order 2).
struct BlockShow {
    qint64 show = 0;
    // Event ids within the show, handed back by the insert helpers. Tests compare with these
    // fields instead of fixed numbers.
    int a = 0, b = 0, go2 = 0, go3 = 0, avg = 0;
};

class SetupEventsTest : public SetupTest {
protected:
    // Builds the block show and opens the page on it. All rows must be in place before Open, since
    // the list is filled at that point.
    BlockShow MakeBlocks()
    {
        BlockShow s;
        s.show = AddShow();
        s.a = AddEvent(s.show, QStringLiteral("Heading"));
        s.b = AddEvent(s.show, QStringLiteral("Barrels"));
        // The average, go 3 and go 2 are added in this order and get rising ids, but their orders
        // are 7, 6 and 5. A list sorted by id would therefore differ from the expected one, sorted
        // by order.
        s.avg = AddGo(s.show, s.a, QStringLiteral("Heading Average"), 7, true);
        s.go3 = AddGo(s.show, s.a, QStringLiteral("Heading Go 3"), 6);
        s.go2 = AddGo(s.show, s.a, QStringLiteral("Heading Go 2"), 5);
        AddGo(s.show, s.go2, QStringLiteral("Stray"), 8); // filed under a go: not listed
        // Two entries in Barrels give the entry column one value other than 0.
        AddEntryRow(s.show, s.b, 1);
        AddEntryRow(s.show, s.b, 2);
        Module1::SetLastShow(s.show);
        Open();
        return s;
    }
    std::vector<int> ListedIds()
    {
        std::vector<int> ids;
        // The tag of column 1 holds the event id, so the order of the list can be compared without
        // regard to names.
        for (int r = 1; r <= events.MaxRows(); ++r) ids.push_back(static_cast<int>(events.TagValue(1, r)));
        return ids;
    }
};

} // namespace

TEST_F(SetupEventsTest, EventListShowsEachFirstGoFollowedByItsGos)
{
    const BlockShow s = MakeBlocks();
    struct Row {
        QString name;
        int id;
        // The entry count is the text of column 3 and the go marker that cell's tag. Column 4
        // holds the id of the first go, and is empty for a first go itself.
        QString entries, goMarker, firstGo;
    };
    // Five rows for six stored events: the stray is filed under a go rather than a first go, so no
    // block takes it in.
    const std::vector<Row> expected{
        {"Heading", s.a, "0", "0", ""},
        {"       Heading Go 2", s.go2, "0", "1", QString::number(s.a)},
        {"       Heading Go 3", s.go3, "0", "1", QString::number(s.a)},
        {"       Heading Average", s.avg, "0", "1", QString::number(s.a)},
        {"Barrels", s.b, "2", "0", ""},
    };
    // This has to stop the test on a mismatch, because the loop below indexes expected by grid row
    // and would run past its end if the grid had more rows.
    ASSERT_EQ(events.MaxRows(), static_cast<int>(expected.size()));
    for (int r = 1; r <= events.MaxRows(); ++r) {
        const Row& e = expected[static_cast<size_t>(r - 1)];
        EXPECT_EQ(events.Text(1, r), e.name) << r;
        EXPECT_EQ(events.TagValue(1, r), e.id) << r;
        EXPECT_EQ(events.Text(3, r), e.entries) << r;
        EXPECT_EQ(events.Tag(3, r), e.goMarker) << r;
        EXPECT_EQ(events.Text(4, r), e.firstGo) << r;
    }
    // The tag of column 2 holds the event's order.
    EXPECT_EQ(events.TagValue(2, 1), 1); // EventOrder
    // Only first gos are offered as carry-over sources, and not the loaded Heading itself.
    ASSERT_EQ(F().cbxCarryOverEvent.Count(), 2);
    EXPECT_EQ(F().cbxCarryOverEvent.items[0], (ListItem{"None", 0}));
    EXPECT_EQ(F().cbxCarryOverEvent.items[1], (ListItem{"Barrels", s.b}));
}

TEST_F(SetupEventsTest, MovePartnerFollowsTheBlocks)
{
    // Rows: A, go, go, B, C, go.
    auto row = [](int id, int firstGo) {
        SetupEventList::Row r;
        r.eventId = id;
        r.firstGoId = firstGo;
        return r;
    };
    // Positions here count from 0, unlike grid rows. A firstGoId of 0 marks a first go; otherwise
    // it names the first go of the block, so rows 1 and 2 belong to event 1 and row 5 to event 5.
    const std::vector<SetupEventList::Row> rows{row(1, 0), row(2, 1), row(3, 1), row(4, 0), row(5, 0), row(6, 5)};
    struct Case {
        int row;
        Direction dir;
        // Index of the row to change places with, or -1 when the move is not possible.
        int partner;
        const char* why;
    };
    // Two cases traced: down from 0 skips rows 1 and 2, which have firstGoId 1, and stops at the
    // first go at 3. Down from 4 meets just its own go at 5 and then the end of the list, so the
    // result is -1.
    const Case cases[] = {
        {0, Direction::Down, 3, "a first go passes its own gos to the next first go"},
        {0, Direction::Up, -1, "up on the first row"},
        {5, Direction::Down, -1, "down on the last row"},
        {4, Direction::Down, -1, "down on the first go of the last block, gos following"},
        {1, Direction::Down, 2, "two gos of one block"},
        {2, Direction::Down, -1, "down on the last go of a block"},
        {1, Direction::Up, -1, "up on a go right under its first go"},
        {3, Direction::Up, 0, "up past a block with gos reaches its first go"},
        {3, Direction::Down, 4, "two first goes without gos"},
        {-1, Direction::Down, -1, "no row selected"},
    };
    for (const Case& c : cases) EXPECT_EQ(SetupEventList::MovePartner(rows, c.row, c.dir), c.partner) << c.why;
}

TEST_F(SetupEventsTest, MovingAFirstGoTakesItsBlockAlong)
{
    const BlockShow s = MakeBlocks();
    // Heading's block fills rows 1 to 4, which puts Barrels on row 5. The current cell is set
    // along with the click, so that the grid's row and the loaded event agree before the move.
    events.SetActiveCell(1, 5); // Barrels
    logic->fpSpread1_Click(1, 5);
    ASSERT_TRUE(logic->cmdUp_Click().Ok);
    // Barrels changed places with Heading at the top, not with the average right above it, and
    // Heading's gos followed in their old order.
    EXPECT_EQ(ListedIds(), (std::vector<int>{s.b, s.a, s.go2, s.go3, s.avg}));
    EXPECT_EQ(logic->Event().EventId, s.b); // the moved event is loaded again
    EXPECT_EQ(logic->SelectEventId(), s.b);

    // A go moves within its block only.
    events.SetActiveCell(1, 3);
    logic->fpSpread1_Click(1, 3);
    // Row 3 is go 2, since Barrels and Heading now take rows 1 and 2. It swaps with go 3 on row 4.
    ASSERT_TRUE(logic->cmdDn_Click().Ok);
    EXPECT_EQ(ListedIds(), (std::vector<int>{s.b, s.a, s.go3, s.go2, s.avg}));
    // Row 3 now holds go 3, the first go under Heading, so up would leave the block.
    events.SetActiveCell(1, 3);
    logic->fpSpread1_Click(1, 3);
    EXPECT_TRUE(logic->cmdUp_Click().Skipped); // right under its first go
}

TEST_F(SetupEventsTest, CreatingAnEventGivesItOneRotationAndLoadsIt)
{
    // The clock is fixed because the new event's date is today's date.
    Clock::Set(QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
    const BlockShow s = MakeBlocks();
    ASSERT_TRUE(logic->cmdAdd_Click().Ok);
    const int id = logic->Event().EventId;
    // Ids 1 to 6 are taken, the last by the stray that the list does not show, so the next id must
    // come from the stored rows and not from the grid.
    EXPECT_EQ(id, 7); // after the stray go
    EXPECT_EQ(events.TagValue(1, events.MaxRows()), id);
    EXPECT_EQ(F().cbxEventsText, QStringLiteral("New"));
    EXPECT_EQ(F().cbxFormat.Text(), QStringLiteral("Time"));
    EXPECT_EQ(F().dtEventDate, QDate(2026, 12, 15));
    EXPECT_TRUE(F().chkEventReceipt);
    EXPECT_EQ(Count(QStringLiteral("EventSections"), QStringLiteral("ShowId = ? and EventId = ? and SectionId = 1 and SectionName = 'Unassigned'"),
                    {s.show, id}),
              1);
    EXPECT_EQ(sections.MaxRows(), 1);
    // A rotation is created with the event, but no perf.
    EXPECT_EQ(Count(QStringLiteral("EventPerfs"), QStringLiteral("ShowId = ?"), {s.show}), 0);
}

TEST_F(SetupEventsTest, RemovingAnEventAsksAndTakesItsGosAlong)
{
    const BlockShow s = MakeBlocks();
    // Added after the page was opened, so the count of 1 in the question below cannot come from
    // the list as first loaded.
    AddEntryRow(s.show, s.a, 3);
    logic->fpSpread1_Click(1, 1); // Heading, one entry, three gos and averages
    // Each No stops before anything is removed.
    for (int noAt = 0; noAt < 3; ++noAt) {
        // Queues noAt Yes answers ahead of the No, so the No meets the first, second and third
        // question in turn.
        for (int i = 0; i < noAt; ++i) Ask::PushAnswer(Ask::Answer::Yes);
        Ask::PushAnswer(Ask::Answer::No);
        EXPECT_TRUE(logic->cmdRemove_Click().Skipped);
        // Two first gos, two gos, the average and the stray make 6.
        EXPECT_EQ(Count(QStringLiteral("ShowEvents"), QStringLiteral("RaceId = ?"), {s.show}), 6);
    }
    // Clears the queued answers and the log of shown messages, so that the three messages counted
    // below belong to the last run alone.
    Ask::ClearScript();
    for (int i = 0; i < 3; ++i) Ask::PushAnswer(Ask::Answer::Yes);
    ASSERT_TRUE(logic->cmdRemove_Click().Ok);
    const QStringList asked = Ask::ShownMessages();
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[1], QStringLiteral("This event has 1 entries.  Are you still sure?"));
    // Go 2, go 3 and the average. The stray is filed under go 2, not under Heading, and is not
    // counted.
    EXPECT_TRUE(asked[2].contains(QStringLiteral("3 gos and averages")));
    EXPECT_EQ(ListedIds(), (std::vector<int>{s.b}));
    EXPECT_EQ(Count(QStringLiteral("ShowEvents"), QStringLiteral("RaceId = ?"), {s.show}), 2); // B and the stray go
    EXPECT_EQ(Count(QStringLiteral("EventDraw"), QStringLiteral("RaceId = ? and EventId = ?"), {s.show, s.a}), 0);

    // An event without entries or gos asks once.
    Ask::ClearScript();
    Ask::PushAnswer(Ask::Answer::Yes);
    logic->fpSpread1_Click(1, 1);
    // Barrels' entries are deleted after the click loaded it, so the single question shows that
    // entries are counted when Remove runs, not when the event was loaded.
    Sql(QStringLiteral("delete from EventDraw where RaceId = ?"), {s.show});
    ASSERT_TRUE(logic->cmdRemove_Click().Ok);
    EXPECT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_EQ(events.MaxRows(), 0);
}

TEST_F(SetupEventsTest, WithoutALoadedEventOfTheShowNothingIsWritten)
{
    const BlockShow s = MakeBlocks();
    const qint64 other = AddShow(QStringLiteral("Empty Show"));
    // A header-row click loads no event.
    logic->fpSpread1_Click(1, 0);
    // Row 0 is the header. Clicking it also drops the event that was loaded when the page opened.
    EXPECT_FALSE(logic->EventLoaded());
    EXPECT_EQ(F().lblEventId, QStringLiteral("0"));
    EXPECT_TRUE(logic->cmdRemove_Click().Skipped);
    EXPECT_EQ(Ask::ShownMessages().last(), QStringLiteral("You must select an event from the list on the left first."));
    EXPECT_TRUE(logic->EventLoaded()); // the prompt loads the first row

    // Choosing a show without events forgets the loaded event and its tabs.
    AddBand(s.show, s.a, 1, 2.5, 0, 10);
    // Opened again because both the band and the second show were stored after the page first read
    // the database.
    Open();
    // The band must be visible first; otherwise the 0 rows expected after the change of show would
    // prove nothing.
    ASSERT_EQ(handicaps.MaxRows(), 1);
    Choose(other);
    EXPECT_FALSE(logic->EventLoaded());
    EXPECT_EQ(logic->Event().EventId, 0);
    EXPECT_EQ(sections.MaxRows(), 0);
    EXPECT_EQ(handicaps.MaxRows(), 0);
    EXPECT_EQ(gos.MaxRows(), 0);
    EXPECT_TRUE(F().cbxEventsText.isEmpty());
    EXPECT_TRUE(logic->cmdRemove_Click().Skipped);
    // The text differs from the earlier one because this show has no event to select, so there is
    // none to load after the prompt either.
    EXPECT_EQ(Ask::ShownMessages().last(), QStringLiteral("You must create a new event first.  Press the Create New Event Button."));
    EXPECT_TRUE(logic->cmdUp_Click().Skipped);
    EXPECT_EQ(Count(QStringLiteral("ShowEvents"), QStringLiteral("RaceId = ?"), {s.show}), 6);
}

TEST_F(SetupEventsTest, LoadingAnEventShowsItsSettings)
{
    const qint64 show = AddShow();
    // The three events hold the formats "4D", "time" in lower case and the word "Divisional",
    // which the page treats in three different ways below.
    const int div = AddEvent(show, QStringLiteral("Barrels 4D"), QStringLiteral("4D"));
    const int lower = AddEvent(show, QStringLiteral("Poles"), QStringLiteral("time"));
    const int literal = AddEvent(show, QStringLiteral("Flags"), QStringLiteral("Divisional"));
    for (int d = 1; d <= 4; ++d) AddDivisionRow(show, div, d, d == 4 ? 9999 : d * 0.5);
    // Two payouts in division 1 and one in division 2, so the grid's two rows show that it is
    // limited to the selected division.
    Insert(QStringLiteral("EventPnP"), {{"RaceId", show}, {"EventId", div}, {"Division", 1}, {"Rank", 1}, {"Points", 10}, {"Payouts", 1250}});
    Insert(QStringLiteral("EventPnP"), {{"RaceId", show}, {"EventId", div}, {"Division", 1}, {"Rank", 2}, {"Payouts", -40}});
    Insert(QStringLiteral("EventPnP"), {{"RaceId", show}, {"EventId", div}, {"Division", 2}, {"Rank", 1}, {"Payouts", 5}});
    Insert(QStringLiteral("showeventcarryover"), {{"raceid", show}, {"eventid", div}, {"carryovereventid", lower}});
    Insert(QStringLiteral("showeventcarryover"), {{"raceid", show}, {"eventid", div}, {"carryovereventid", literal}});
    SetEvent(show, div, QStringLiteral("EventCategory"), QStringLiteral("Youth 13-18"));
    // Stored in the plural on purpose of the check below: the page must match it to the list's
    // "Bronc".
    SetEvent(show, div, QStringLiteral("EventStockReq"), QStringLiteral("Broncs"));
    SetEvent(show, div, QStringLiteral("EventAmt"), 1234567.5);
    SetEvent(show, div, QStringLiteral("EventJudgeFormat"), 1);
    SetEvent(show, div, QStringLiteral("EventDate"), QStringLiteral("2026-07-04"));
    Module1::SetLastShow(show);
    Open();

    EXPECT_EQ(F().lblMaxDiv, QStringLiteral("4"));
    EXPECT_TRUE(F().divisionSelectVisible);
    EXPECT_TRUE(F().cmdSetDivisionVisible);
    EXPECT_EQ(F().cbxFormat.Text(), QStringLiteral("Divisional"));
    ASSERT_EQ(payouts.MaxRows(), 2); // division 1 only
    EXPECT_EQ(payouts.Text(3, 1), QStringLiteral("$1,250.00"));
    // Negative amounts appear in brackets. The amount box further down shows its plain number
    // without a currency sign or thousands separators.
    EXPECT_EQ(payouts.Text(3, 2), QStringLiteral("($40.00)"));
    EXPECT_EQ(F().cbxStock.Text(), QStringLiteral("Bronc"));
    EXPECT_EQ(F().mskAmt, QStringLiteral("1234567.5"));
    EXPECT_EQ(F().cbxJudgeFormat.Text(), QStringLiteral("Cumulative"));
    EXPECT_EQ(F().dtEventDate, QDate(2026, 7, 4));
    EXPECT_EQ(F().txtEventName, QStringLiteral("Copy of Barrels 4D"));
    EXPECT_EQ(F().cbxCategory.Text(), QStringLiteral("Youth 13-18")); // joined the list
    const MultiChoice& carry = F().cbxCarryOverEvent;
    EXPECT_EQ(carry.selected, (std::vector<bool>{false, true, true})); // None, Poles, Flags
    EXPECT_EQ(carry.Data(), literal); // the one read last is current

    logic->fpSpread1_Click(1, 2);
    EXPECT_EQ(F().cbxFormat.Text(), QStringLiteral("Time"));
    EXPECT_FALSE(F().divisionSelectVisible);
    EXPECT_FALSE(F().cmdSetDivisionVisible);
    // Poles has no division rows, and the label then falls back to 1.
    EXPECT_EQ(F().lblMaxDiv, QStringLiteral("1"));
    EXPECT_EQ(F().cbxStock.Text(), QStringLiteral("None"));
    // Taken after "Youth 13-18" joined the list. Loading the first event again must find that item
    // instead of adding it twice.
    const int classes = F().cbxCategory.Count();
    logic->fpSpread1_Click(1, 1);
    EXPECT_EQ(F().cbxCategory.Count(), classes); // found the second time

    logic->fpSpread1_Click(1, 3);
    EXPECT_EQ(F().cbxFormat.Text(), QStringLiteral("Divisional"));
    // For the stored word "Divisional" the selector stays hidden although the set button shows;
    // "4D" shows both.
    EXPECT_FALSE(F().divisionSelectVisible);
    EXPECT_TRUE(F().cmdSetDivisionVisible);
}

// The setup page takes a division format in either case (a "3d" typed elsewhere still shows its
// divisions here); every other reading of the format is the classifier's.
TEST_F(SetupEventsTest, TheDivisionControlsFollowEveryFormatAsThePageReadsIt)
{
    const qint64 show = AddShow();
    // One event for each format in the shared table, with the format in its name.
    for (const FormatCase& c : kFormatCases) AddEvent(show, QStringLiteral("Ev %1").arg(c.Format()), c.Format());
    Module1::SetLastShow(show);
    Open();
    int row = 0;
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(c.format);
        logic->fpSpread1_Click(1, ++row);
        // The loop pairs list rows with cases by position. This stops the test if they drift
        // apart, before a wrong row is judged by another case's flag.
        ASSERT_EQ(logic->Event().EventFormat, c.Format());
        // One flag covers the selector and the format box. The stored word "Divisional" would not
        // fit it, since the test above has the box filled and the selector hidden.
        EXPECT_EQ(F().divisionSelectVisible, c.setupDivisions);
        EXPECT_EQ(F().cbxFormat.Text() == QStringLiteral("Divisional"), c.setupDivisions);
    }
}
