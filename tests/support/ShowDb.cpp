#include "support/ShowDb.h"

#include "platform/SqlLog.h"
#include "platform/Ask.h"
#include "platform/Values.h"

#include <QFile>

QString MakeShowDbFile(const QString& folder, const QString& name)
{
    // The template is made once per test program through the real check, then copied.
    static QTemporaryDir templateDir;
    static QString templateFile;
    if (templateFile.isEmpty()) {
        templateFile = templateDir.path() + QStringLiteral("/template.db");
        QString error;
        if (!Module1::CreateDatabaseFile(templateFile, false, &error)) ADD_FAILURE() << error.toStdString();
    }
    const QString file = folder + '/' + name;
    QFile::remove(file);
    QFile::copy(templateFile, file);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return file;
}

void ShowDbTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    const QString file = MakeShowDbFile(m_dir.path());
    SqlLog::Clear(); // the template is made by the first test that asks for it
    Module1::DbPath = m_dir.path();
    Module1::DbName = QStringLiteral("CorvaneData.db");
    ASSERT_TRUE(Module1::OpenDatabase());
    ASSERT_TRUE(Module1::DbConnection);
    Module1::LoadShowConfig();
    Ask::ClearScript();
}

void ShowDbTest::TearDown()
{
    if (!m_sqlFailuresExpected) {
        EXPECT_TRUE(SqlLog::Entries().isEmpty()) << SqlLog::Entries().join('\n').toStdString();
    }
    Module1::ResetGlobals(); // closes the file before its folder goes
}

Recordset ShowDbTest::Sql(const QString& sql, const QVariantList& params)
{
    const int before = SqlLog::Entries().size();
    Recordset rs = Module1::ExecSql(sql, params);
    EXPECT_EQ(SqlLog::Entries().size(), before) << sql.toStdString() << " :: " << SqlLog::Entries().join('\n').toStdString();
    return rs;
}

QVariant ShowDbTest::Scalar(const QString& sql, const QVariantList& params)
{
    Recordset rs = Sql(sql, params);
    return rs.Eof() ? QVariant() : rs.Value(0);
}

qint64 ShowDbTest::AddShow(const QString& name)
{
    const qint64 id = Module1::ExecInsert(QStringLiteral("insert into Shows (RaceName, RaceDate, CreateDate) values (?, ?, ?)"),
                                          {name, QStringLiteral("12/15/2026"), QStringLiteral("12/15/2026")});
    EXPECT_GT(id, 0);
    return id;
}


int ShowDbTest::AddEvent(qint64 showId, const QString& name, const QString& format, int contestants)
{
    const int id = Values::ToInt(Scalar(QStringLiteral("select coalesce(max(EventId), 0) + 1 from ShowEvents where RaceId = ?"), {showId}));
    Sql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                       "EventNoOfContestants, EventType) values (?, ?, 0, ?, ?, ?, ?, ?)"),
        {showId, id, name, format, id, contestants, QStringLiteral("None")});
    return id;
}

int ShowDbTest::AddMember(const QString& first, const QString& last)
{
    const int id = Values::ToInt(Scalar(QStringLiteral("select coalesce(max(MemberId), 0) + 1 from Members")));
    Sql(QStringLiteral("insert into Members (MemberId, FirstName, LastName) values (?, ?, ?)"), {id, first, last});
    return id;
}
