// Every test program starts here: private per-user folders, an offscreen application,
// scripted dialogs and no desktop launches, so no test needs a person or a display. Every test
// starts from the program's start-up state, whatever ran before it in the same process.
#include "platform/Ask.h"
#include "platform/Desktop.h"
#include "platform/Printer.h"
#include "platform/ProgramState.h"

#include <QApplication>
#include <QDir>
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState(home.path() + QStringLiteral("/printed")));
    return RUN_ALL_TESTS();
}
