#pragma once
// The setup page opened through the menu, and its controls found by name.
#include "AppFixture.h"
#include "app/frmMenu.h"
#include "setup/frmSetup.h"

#include <QPushButton>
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
