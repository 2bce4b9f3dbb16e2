#pragma once
// The run page opened through the menu, its events tree clicked as a user clicks it, and a show
// whose go is fed by an earlier one.
#include "AppFixture.h"
#include "app/frmMenu.h"
#include "core/Lookups.h"
#include "run/frmRunRace.h"
#include "support/ActiveWindow.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

namespace RunPage {

// Barrels (10.000 and 12.000 run) feeds its go "Barrels 2", not yet run.
inline void FillBarrelsGo()
{
    Module1::ExecSql(QStringLiteral("insert into Shows (RaceName) values ('Spring Show')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType, EventDate, EventLocked) values "
                                    "(1, 1, 0, 'Barrels', 'Time', 1, 1, 'None', '2008-06-14', 1), "
                                    "(1, 2, 1, 'Barrels 2', 'Time', 2, 1, 'None', '2008-06-15', 1)"));
    Module1::ExecSql(QStringLiteral("insert into ShowEventsGo (RaceId, EventId, GoEventId) values (1, 2, 1)"));
    Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName) values (1, 'O''Neil', 'Al'), (2, 'Brown', 'Bo')"));
    Module1::ExecSql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DisplayOrder, DrawNumber, GoEventDrawId, "
                                    "RunStatus, TimeStatus, FinalTime) values "
                                    "(1, 1, 1, 1, 1, 1, 5, 'OK', 10), (1, 1, 2, 2, 2, 2, 5, 'OK', 12), "
                                    "(1, 2, 3, 1, 1, 2, 0, '', 0), (1, 2, 4, 2, 2, 1, 0, '', 0)"));
    Module1::ExecSql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId) values "
                                    "(1, 1, 1, 1, 1), (1, 1, 2, 1, 2), (1, 2, 3, 1, 2), (1, 2, 4, 1, 1)"));
    Module1::SetLastShow(1);
}

// The frame shown and active first, so clicks and keys land as a user's do. Null when the frame did
// not come up or the page did not open.
inline frmRunRace* Open(frmFrame& f)
{
    if (!ActiveWindow::Show(f)) return nullptr;
    QTest::mouseClick(f.Menu->findChild<QPushButton*>(QStringLiteral("cmdRace")), Qt::LeftButton);
    return qobject_cast<frmRunRace*>(f.PageArea->currentWidget());
}

// A click on an item of the events tree, which loads its event or go.
inline void ClickItem(QTreeWidget* tree, QTreeWidgetItem* item)
{
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// The first event's first go clicked; false when the tree shows none.
inline bool OpenFirstGo(const frmRunRaceControls& c)
{
    QTreeWidgetItem* go = c.TreeView1->topLevelItem(0) ? c.TreeView1->topLevelItem(0)->child(0) : nullptr;
    if (!go) return false;
    ClickItem(c.TreeView1, go);
    return true;
}

} // namespace RunPage
