// Every test program starts here: private per-user folders, an offscreen application,
// scripted dialogs and no desktop launches, so no test needs a person or a display. Every test
// starts from the program's start-up state, whatever ran before it in the same process.
#include "support/CrashReport.h"

#include "platform/Ask.h"
#include "platform/Desktop.h"
#include "platform/PopupClickThrough.h"
#include "platform/Printer.h"
#include "platform/ProgramState.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class FreshState : public ::testing::EmptyTestEventListener {
public:
    explicit FreshState(QString printed) : m_printed(std::move(printed)) {}
    void OnTestStart(const ::testing::TestInfo&) override
    {
        ProgramState::ResetAll();
        Ask::SetScripted(true);
        Desktop::SetEnabled(false);
        Printer::SetPdfFolder(m_printed); // never a real printer
    }

private:
    QString m_printed;
};
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    // The offscreen screen is a 1280 x 1024 desktop, so a window opens at its default size as it
    // does on a real display, and a page test sees what the user sees.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        const QString screen = home.path() + QStringLiteral("/offscreen.json");
        QFile file(screen);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1280, "height": 1024,
                           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.toUtf8());
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    PopupClickThrough::Install(); // as the program does at its start
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState(home.path() + QStringLiteral("/printed")));
    CrashReport::Install();
    return RUN_ALL_TESTS();
}
