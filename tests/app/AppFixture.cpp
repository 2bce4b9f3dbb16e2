/*
 * Gives each test a program without earlier settings or data, and clears up after it. UseDatabase
 * makes a database and stores its location in the settings, and Start then loads the main window,
 * which finds the database through them; so UseDatabase has to be called before Start. The globals
 * in Module1 are shared by the filling step and the program, and are reset between the two.
 */
#include "AppFixture.h"

#include "platform/Settings.h"
#include "platform/SqlLog.h"
#include "support/ShowDb.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

void AppTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    // What a user's earlier runs left: every start here is a first start.
    QSettings(QStringLiteral("Corvane"), QStringLiteral("Corvane")).clear();
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
}

void AppTest::TearDown()
{
    // The window goes first, so statements run while it closes are still in the log checked next.
    m_frame.reset();
    if (!m_sqlFailuresExpected) {
        EXPECT_TRUE(SqlLog::Entries().isEmpty()) << SqlLog::Entries().join(QLatin1Char(10)).toStdString();
    }
    Module1::ResetGlobals(); // closes the file before its folder goes
    TestDb::DropServerDb(m_server);
    m_server = {};
}

QString AppTest::UseDatabase(const std::function<void()>& fill)
{
    const QString section = QStringLiteral("Database");
    if (TestDb::OnServer()) {
        m_server = TestDb::MakeServerDb();
        if (fill) {
            // The callback runs on a connection opened through the globals; the reset after it
            // makes the program open the database from the stored settings alone.
            Module1::DbEngine = Engine::PostgreSQL;
            Module1::DbServer = m_server;
            EXPECT_TRUE(Module1::OpenDatabase());
            fill();
            Module1::ResetGlobals();
        }
        Settings::Save(section, QStringLiteral("Engine"), QStringLiteral("PostgreSQL"));
        Settings::Save(section, QStringLiteral("Host"), m_server.host);
        // A port of 0 or less is stored as an empty text.
        Settings::Save(section, QStringLiteral("Port"), m_server.port > 0 ? QString::number(m_server.port) : QString());
        Settings::Save(section, QStringLiteral("Name"), m_server.name);
        Settings::Save(section, QStringLiteral("User"), m_server.user);
        return QString();
    }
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
