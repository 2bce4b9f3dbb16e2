// The walk from the draw on: a random draw, runs typed and one from the timer's serial line, and
// the standings.
#include "ShowWalk.h"
#include "XInput.h"

#include "draw/frmDraw.h"
#include "draw/frmDrawControls.h"
#include "platform/Ask.h"
#include "platform/Settings.h"
#include "platform/grid/Spread.h"
#include "platform/report/Page.h"
#include "platform/report/ReportViewer.h"
#include "reports/frmReports.h"
#include "run/PtyPair.h"
#include "run/frmRunRace.h"
#include "run/frmRunRaceControls.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace X = XInput;

// Returns the first row with a cell that starts with the text, or 0 when there is none, which no
// data row uses. Cells are trimmed first, so an indented name still matches, and a name followed
// by more text matches too.
int ShowWalk::RowHolding(const Grid::SpreadSheet& sheet, const QString& text)
{
    for (int row = 1; row <= sheet.MaxRows(); ++row)
        for (int col = 1; col <= sheet.MaxCols(); ++col)
            if (sheet.Text(col, row).trimmed().startsWith(text)) return row;
    return 0;
}

// Gives the "Last, First" name for a place counted from 1, straight from the stored times, so the
// pages' own rankings can be checked against it. With 15.5, 14.25 and 16.75 run in draw order,
// place 1 is whoever drew 2.
QString ShowWalk::ByTime(int place)
{
    // Only runs with status 5 count, and place 1 becomes offset 0. The times must differ, as a tie
    // would leave the order open.
    return Sql(QStringLiteral("select m.LastName || ', ' || m.FirstName from EventDraw d "
                              "join ShowEvents e on e.RaceId = d.RaceId and e.EventId = d.EventId "
                              "join EventDrawContestants c on c.RaceId = d.RaceId and c.EventId = d.EventId and c.EventDrawId = d.EventDrawId "
                              "join Members m on m.MemberId = c.MemberId "
                              "where e.EventName = ? and d.RunStatus = 5 order by d.FinalTime limit 1 offset ?"),
               {kBarrels, place - 1})
        .toString();
}

// Gives the three barrels entries their draw numbers. RunTheEvent relies on the result, since it
// takes the run grid's rows 1 to 3 as draws 1 to 3.
void ShowWalk::DrawTheEvent()
{
    auto* page = qobject_cast<frmDraw*>(Open("cmdDraw"));
    ASSERT_TRUE(page);
    const frmDrawControls& c = page->Controls();
    ASSERT_GE(c.fpSpread9->Sheet().MaxRows(), 2);
    X::ClickCell(*c.fpSpread9, 1, RowHolding(c.fpSpread9->Sheet(), kBarrels));
    EXPECT_TRUE(c.lblEventName->text().contains(kBarrels)) << c.lblEventName->text().toStdString();
    // Clicked only when it is not already chosen, so the walk works with either starting choice.
    if (!c.optRandom->isChecked()) X::Click(c.optRandom);
    Ask::PushAnswer(Ask::Answer::Yes); // "Assign Draw": the question before the draw
    X::Click(c.cmdGoDraw);
    // Exactly one question may come up; reading it here also clears it for the next step.
    EXPECT_EQ(Shown().size(), 1);
    const QString drawn = QStringLiteral("select group_concat(DrawNumber, ' ') from (select d.DrawNumber from EventDraw d join ShowEvents e "
                                         "on e.RaceId = d.RaceId and e.EventId = d.EventId where e.EventName = ? order by d.DrawNumber)");
    // Numbers run from 1 without gap or double. Who got which number is random and so is not
    // checked.
    EXPECT_EQ(Sql(drawn, {kBarrels}).toString(), QStringLiteral("1 2 3"));
    const Grid::SpreadSheet& all = c.fpSpread10->Sheet();
    ASSERT_EQ(all.MaxRows(), 3);
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(all.Text(1, row).trimmed(), QString::number(row)) << "the grid lists the draw in order";
}

// Stores the three finished runs that the results, the standings and the next go are built on, and
// leaves the run page open.
void ShowWalk::RunTheEvent()
{
    // One end of the pair acts as the program's serial port, the other as the timer. It has to
    // live until the last run is in.
    PtyPair timer;
    ASSERT_TRUE(timer.Up()) << "socat could not join two pseudo-terminals";
    // Saved before the run page is opened, so the setting is in place when the page comes to use
    // the port.
    Settings::Save(QStringLiteral("Timer"), QStringLiteral("Device"), timer.A()); // the timer's cable, port "1" as the template has it
    auto* page = qobject_cast<frmRunRace*>(Open("cmdRace"));
    ASSERT_TRUE(page);
    const frmRunRaceControls& c = page->Controls();
    ASSERT_TRUE(X::ClickItem(*c.TreeView1, kBarrels));
    EXPECT_TRUE(c.lblEventName->text().contains(kBarrels)) << c.lblEventName->text().toStdString();
    Grid::Spread& grid = *c.fpSpread10;
    ASSERT_EQ(grid.Sheet().MaxRows(), 3);
    // Draw 1 and 3 typed, draw 2 from the timer.
    const struct {
        // Each run sets either typed or line and leaves the other null; the loop chooses by typed.
        // The last field is the time as the panel shows it, with three decimals.
        const char* typed;
        const char* line;
        const char* final;
    } runs[] = {{"15.5", nullptr, "15.500"}, {nullptr, "ABC14.250\r\n", "14.250"}, {"16.75", nullptr, "16.750"}};
    int row = 0;
    for (const auto& run : runs) {
        ++row;
        SCOPED_TRACE(row);
        // Read from the grid because the draw was random; the database check below finds the run
        // by this name.
        const QString name = grid.Sheet().Text(frmRunRaceLogic::AllContestant, row);
        X::ClickCell(grid, frmRunRaceLogic::AllContestant, row);
        ASSERT_EQ(c.lstName->count(), 1);
        if (run.typed) {
            X::Retype(c.txtTimerTime, QLatin1String(run.typed), QString());
        } else {
            ASSERT_TRUE(timer.Send(run.line));
            // Serial data arrives on its own time, so the field is polled. From "ABC14.250" and
            // its line end just "14.250" may reach the field.
            EXPECT_TRUE(X::WaitFor([&] { return c.txtTimerTime->text() == QLatin1String(run.final); }))
                << c.txtTimerTime->text().toStdString();
        }
        // A typed time is brought to three decimals as well: "15.5" shows as "15.500", before OK
        // is clicked.
        EXPECT_EQ(c.lblFinalTime->text(), QLatin1String(run.final));
        X::Click(c.cmdRunOk);
        EXPECT_EQ(grid.Sheet().Text(frmRunRaceLogic::AllStatus, row), QStringLiteral("OK"));
        // No event is named because the barrels runs are the first to be finished. Had the roping
        // team run already, its members could match here too.
        EXPECT_EQ(Sql(QStringLiteral("select d.FinalTime from EventDraw d join EventDrawContestants c on c.RaceId = d.RaceId and "
                                     "c.EventId = d.EventId and c.EventDrawId = d.EventDrawId join Members m on m.MemberId = c.MemberId "
                                     "where d.RunStatus = 5 and m.LastName || ', ' || m.FirstName = ?"),
                      {name})
                      .toDouble(),
                  QString::fromLatin1(run.final).toDouble())
            << name.toStdString();
    }
    // Counts over all events, which again holds only while no other event has been run.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EventDraw where RunStatus = 5")), 3);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

// Checks that the report names the same winner as ByTime, so it has to come after the runs.
void ShowWalk::Standings()
{
    auto* page = qobject_cast<frmReports*>(Open("cmdReports"));
    ASSERT_TRUE(page);
    auto* tabs = Find<QTabWidget>(page, "vaTabPro1");
    ASSERT_TRUE(tabs);
    X::ClickTab(*tabs, QStringLiteral("Standings"));
    auto* viewer = Find<Report::ReportViewer>(page, "ARViewer21");
    ASSERT_TRUE(viewer);
    X::Click(Find<QPushButton>(page, "cmdEventStandings"));
    // The viewer has no report until one is built, so the pointer must be set before its pages are
    // read.
    ASSERT_TRUE(X::WaitFor([&] { return viewer->Shown() != nullptr; }));
    // Cuts "Baker, Bob" down to "Baker": the report may print the last name by itself or the full
    // name as one text, and either will do.
    const QString leader = ByTime(1).section(QLatin1Char(','), 0, 0);
    EXPECT_TRUE(viewer->Shown()->pages[0].FindText(leader) || viewer->Shown()->pages[0].FindText(ByTime(1)))
        << "the standings name the winner " << leader.toStdString();
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}
