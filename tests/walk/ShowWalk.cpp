/*
 * Drives the frame by real clicks and checks the outcome through a second SQLite connection, so a
 * step sees only what the program has committed. The frame, that connection and the count of
 * messages already read last from one step to the next. TearDown drops them and fails the walk on
 * any logged SQL error.
 */
#include "ShowWalk.h"

#include "XInput.h"

#include "app/frmMenu.h"
#include "core/Module1.h"
#include "platform/Ask.h"
#include "platform/SqlLog.h"

#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStandardPaths>

void ShowWalk::SetUp()
{
    if (qEnvironmentVariable("CORVANE_TEST_ENGINE") == QLatin1String("PostgreSQL"))
        GTEST_SKIP() << "the walk starts as a first start does: on the SQLite file";
    QSettings(QStringLiteral("Corvane"), QStringLiteral("Corvane")).clear();
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    Ask::ClearScript();
}

void ShowWalk::TearDown()
{
    m_frame.reset();
    if (m_db.isValid()) {
        m_db.close();
        // Qt needs the last handle to a connection gone before removeDatabase, so the member is
        // emptied first.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("walk"));
    }
    EXPECT_TRUE(SqlLog::Entries().isEmpty()) << SqlLog::Entries().join(QLatin1Char(10)).toStdString();
    Module1::ResetGlobals();
}

QVariant ShowWalk::Sql(const QString& query, const QVariantList& values)
{
    // Opened on the first query, so Module1 must already hold the database's folder and name by
    // then.
    if (!m_db.isValid()) {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("walk"));
        m_db.setDatabaseName(QDir(Module1::DbPath).filePath(Module1::DbName));
        EXPECT_TRUE(m_db.open()) << m_db.databaseName().toStdString();
    }
    QSqlQuery q(m_db);
    q.prepare(query);
    for (const QVariant& v : values) q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << query.toStdString() << ": " << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
}

QWidget* ShowWalk::Open(const char* button)
{
    auto* b = m_frame->Menu->findChild<QPushButton*>(QLatin1String(button));
    EXPECT_TRUE(b && b->isEnabled()) << button;
    // A disabled button is still clicked, and the page already showing comes back.
    if (!b) return nullptr;
    XInput::Click(b);
    XInput::Settle(300);
    return m_frame->PageArea->currentWidget();
}

QStringList ShowWalk::Shown()
{
    const QStringList all = Ask::ShownMessages();
    // With 2 messages read earlier and 3 now listed, mid(2) gives just the third.
    const QStringList recent = all.mid(m_shown);
    m_shown = static_cast<int>(all.size());
    return recent;
}
