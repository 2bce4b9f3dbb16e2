// Every test program starts here: private per-user folders, an offscreen application,
// scripted dialogs and no desktop launches, so no test needs a person or a display.
#include "platform/Desktop.h"
#include "platform/Printer.h"
#include "platform/Ask.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    Ask::SetScripted(true);
    Desktop::SetEnabled(false);
    Printer::SetPdfFolder(home.path() + QStringLiteral("/printed")); // never a real printer
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
