// The walk's own start: private per-user folders as every test program has, then an X server of its
// own and the xcb platform, so focus and pop-up lists behave as on a desktop. Message boxes stay on
// the dialog seam's script; everything else is the real program under real X input.
#include "XServer.h"
#include "support/CrashReport.h"

#include "platform/Ask.h"
#include "platform/Desktop.h"
#include "platform/PopupClickThrough.h"
#include "platform/Printer.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    CrashReport::Install();
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    XServer display; // outlives the application
    if (!display.Start()) {
        std::fprintf(stderr, "%s\n", qPrintable(display.Error()));
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    PopupClickThrough::Install(); // as the program does at its start
    Ask::SetScripted(true);
    Desktop::SetEnabled(false);
    Printer::SetPdfFolder(home.path() + QStringLiteral("/printed"));
    return RUN_ALL_TESTS();
}
