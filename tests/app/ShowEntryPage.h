#pragma once
// The Show Entry screen opened through the menu of the shown frame.
#include "AppFixture.h"
#include "entry/frmShowEntry.h"
#include "support/ActiveWindow.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

// Null when the frame did not come up or the page did not open.
inline frmShowEntry* OpenShowEntry(frmFrame& f)
{
    if (!ActiveWindow::Show(f)) return nullptr;
    QTest::mouseClick(f.Menu->findChild<QPushButton*>(QStringLiteral("cmdRaceEntry")), Qt::LeftButton);
    return qobject_cast<frmShowEntry*>(f.PageArea->currentWidget());
}
