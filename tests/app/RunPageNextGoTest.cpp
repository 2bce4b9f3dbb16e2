// "Populate Nxt Go" on the run page: after its question the next go is filled and the grid is back.
#include "RunPage.h"

#include "platform/Ask.h"
#include "platform/grid/Spread.h"

#include <QLabel>

namespace {

using RunPageNextGoTest = AppTest;

// "Barrels" has one finished entry and "Barrels 2" has none, so a row found later under event 2
// can only have come from the push.
void Fill()
{
    Module1::ExecSql(QStringLiteral("insert into Shows (RaceName) values ('Spring Show')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType, EventDate, EventNextAll) values "
                                    "(1, 1, 0, 'Barrels', 'Time', 1, 1, 'None', '2008-06-14', 0), "
                                    "(1, 2, 1, 'Barrels 2', 'Time', 2, 1, 'None', '2008-06-15', 1)"));
    // This link and the next one both name event 1 as the source of go 2.
    Module1::ExecSql(QStringLiteral("insert into ShowEventsGo (RaceId, EventId, GoEventId) values (1, 2, 1)"));
    Module1::ExecSql(QStringLiteral("insert into GoEventsSelected (raceid, eventid, eventgoid) values (1, 2, 1)"));
    Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName) values (1, 'O''Neil', 'Al')"));
    Module1::ExecSql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DisplayOrder, EntryNumber, GoRaceId, GoEventId, "
                                    "GoEventDrawId, RunStatus, FinalTime) values (1, 1, 1, 1, '12', 1, 1, 1, 5, 15.5)"));
    Module1::ExecSql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId) values (1, 1, 1, 1, 1)"));
    Module1::SetLastShow(1);
}

// Checks what the push stores and also what it leaves on screen, since the page swaps its grid for
// a working notice while it runs.
TEST_F(RunPageNextGoTest, ThePushFillsTheNextGoAndGivesTheGridBack)
{
    UseDatabase(Fill);
    frmRunRace* page = RunPage::Open(Start());
    ASSERT_TRUE(page);
    const frmRunRaceControls& c = page->Controls();
    // The push works from the event that is loaded, so "Barrels" has to be clicked first.
    RunPage::ClickItem(c.TreeView1, c.TreeView1->topLevelItem(0)); // Barrels

    Ask::ClearScript();
    // Queued ahead of the click, because click() returns only after the handler has run and the
    // question is asked inside it. It also has to follow ClearScript, which would otherwise empty
    // the queue.
    Ask::PushAnswer(Ask::Answer::Yes);
    c.cmdManualPush->click();
    // The order counts: the question comes first, then the report. Its 1 is the single "Barrels"
    // entry.
    EXPECT_EQ(Ask::ShownMessages(), (QStringList{"This will manually populate the next go with entries.  Are you sure?",
                                                  "1 entries loaded.  Barrels 2 load complete."}));
    EXPECT_EQ(Module1::ExecSql(QStringLiteral("select count(*) from EventDraw where RaceId = 1 and EventId = 2")).IntValue(0), 1);
    // The stack must be back on the grid and the working text emptied, or the page would still
    // look busy.
    EXPECT_EQ(c.gridArea->currentWidget(), c.fpSpread10);
    EXPECT_TRUE(c.lblWorking->text().isEmpty());
}

} // namespace
