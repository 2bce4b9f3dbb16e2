#pragma once
// The setup page opened through the menu, and its controls found by name.
#include "AppFixture.h"
#include "app/frmMenu.h"
#include "core/Lookups.h"
#include "platform/grid/Spread.h"
#include "setup/frmSetup.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

template <typename W> W* Find(QWidget* page, const char* name)
{
    W* w = page->findChild<W*>(QLatin1String(name));
    EXPECT_TRUE(w) << name;
    return w;
}

inline frmSetup* OpenSetupPage(frmFrame& f)
{
    QTest::mouseClick(f.Menu->findChild<QPushButton*>(QStringLiteral("cmdSetup")), Qt::LeftButton);
    return qobject_cast<frmSetup*>(f.PageArea->currentWidget());
}

// Show 1 "Spring Show" (chosen last time) with first go "Barrels" (two entries) and its go
// "Barrels Go 2", first go "Poles", and the show fee "Stall".
inline void FillSpringShow()
{
    Module1::ExecInsert(QStringLiteral("insert into Shows (RaceName, RaceDate, RaceLocation, CreateDate) "
                                        "values ('Spring Show', '6/1/2027', 'Ocala', '5/2/2027 10:20:30 AM')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, EventType, "
                                    "EventDate, EventNoOfContestants) values "
                                    "(1, 1, 0, 'Barrels', 'Time', 1, 'None', '2027-05-16', 1), "
                                    "(1, 2, 1, 'Barrels Go 2', 'Time', 2, 'None', '2027-05-17', 1), "
                                    "(1, 3, 0, 'Poles', 'Time', 3, 'None', '2027-05-16', 1)"));
    Module1::ExecSql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId) values (1, 1, 1), (1, 1, 2)"));
    Module1::ExecSql(QStringLiteral("insert into ShowFees (RaceId, FeeId, FeeDesc, FeeAmt) values (1, 1, 'Stall', 25)"));
    Module1::SetLastShow(1);
}

// The tab of that caption brought to the front.
inline void ShowTab(QWidget* page, const QString& caption)
{
    auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("vaTabPro1"));
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption) tabs->setCurrentIndex(i);
    QCoreApplication::processEvents();
}

// A mouse click on the centre of a grid cell.
inline void ClickGridCell(Grid::Spread* grid, int col, int row)
{
    QWidget* viewport = grid->View()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->mapFrom(grid, grid->CellRect(col, row).center()));
}

// Focus leaves the box, as a Tab or a click elsewhere makes it.
inline void LeaveBox(QWidget* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}
