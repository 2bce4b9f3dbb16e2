#include "AppFixture.h"

#include "core/MemberList.h"
#include "core/StatusPanels.h"
#include "platform/Desktop.h"
#include "platform/Settings.h"
#include "platform/SqlLog.h"
#include "platform/Ask.h"
#include "support/ShowDb.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

void AppTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    Module1::ResetGlobals();
    Module1::MemberList.reset();
    Module1::OutputPath.clear();
    QSettings(QStringLiteral("Corvane"), QStringLiteral("Corvane")).clear();
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    StatusPanels::Set(1, QString());
    StatusPanels::Set(2, QString());
    Ask::ClearScript();
    Desktop::ClearOpened();
    SqlLog::Clear();
}

void AppTest::TearDown()
{
    m_frame.reset();
    if (!m_sqlFailuresExpected) {
        EXPECT_TRUE(SqlLog::Entries().isEmpty()) << SqlLog::Entries().join(QLatin1Char(10)).toStdString();
    }
    Module1::MemberList.reset();
    Module1::ResetGlobals();
    Ask::ClearScript();
}

QString AppTest::UseDatabase(const std::function<void()>& fill)
{
    const QString file = MakeShowDbFile(m_dir.path());
    if (fill) {
        Module1::DbPath = m_dir.path();
        Module1::DbName = QStringLiteral("CorvaneData.db");
        EXPECT_TRUE(Module1::OpenDatabase());
        fill();
        Module1::ResetGlobals();
    }
    Settings::Save(QStringLiteral("Database"), QStringLiteral("Path"), m_dir.path());
    Settings::Save(QStringLiteral("Database"), QStringLiteral("DbName"), QStringLiteral("CorvaneData.db"));
    return file;
}

frmFrame& AppTest::Start(bool* started)
{
    m_frame = std::make_unique<frmFrame>();
    const bool ok = m_frame->MDIForm_Load();
    if (started) *started = ok;
    return *m_frame;
}
