/*
 * Runs the schema check against SQLite files whose contents are known beforehand, and compares the
 * resulting tables, columns, log lines and messages with the catalogue. A test prepares the file
 * through a connection of its own, lets Module1 open it, then reads the outcome back through
 * Module1::Db() or from the file's bytes. The globals of Module1, the Ask script and the SqlLog
 * entries are shared state, which is why they are cleared around the tests and again between two
 * opens whose messages must be told apart. Several tests open the file twice, since a finished
 * check must find nothing left to do.
 */
#include "core/Catalogue.h"
#include "core/Module1.h"
#include "core/TableValidate.h"
#include "core/dlgDB.h"
#include "platform/SqlLog.h"
#include "platform/Ask.h"
#include "support/ShowDb.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QSqlQuery>

namespace {

// A database file made by hand, opened through the ordinary open.
class SchemaTest : public ::testing::Test {
protected:
    // A file of no bytes is a valid empty database to SQLite, so creating it here is enough for
    // the tests that prepare nothing. Path and name are set after ResetGlobals, and FullDbName()
    // is called once both are in place.
    void SetUp() override
    {
        Module1::ResetGlobals();
        Ask::ClearScript();
        SqlLog::Clear();
        Module1::DbPath = m_dir.path();
        Module1::DbName = QStringLiteral("Old.db");
        QFile f(Module1::FullDbName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Runs before the fixture's members are destroyed, so the globals are reset while the
    // temporary folder still exists.
    void TearDown() override
    {
        Module1::ResetGlobals();
        SqlLog::Clear();
    }
    // Runs statements on the file before the program opens it.
    void Prepare(const QStringList& statements)
    {
        QString error;
        // The connection is local and declared before the query, so the query is destroyed first
        // and neither outlives this call. An ASSERT here leaves this helper but not the test that
        // called it.
        auto c = Connection::Open(Module1::FullDbName(), false, &error);
        ASSERT_TRUE(c) << error.toStdString();
        QSqlQuery q(c->Db());
        for (const QString& s : statements) ASSERT_TRUE(q.exec(s)) << s.toStdString();
    }
    // Gives the columns in table order, as "RaceId", or as "RaceId INTEGER" with types. An unknown
    // table gives an empty list.
    QStringList Columns(const QString& table, bool withTypes = false)
    {
        QStringList out;
        QSqlQuery q(Module1::Db());
        q.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"));
        q.addBindValue(table);
        q.exec();
        while (q.next()) out << (withTypes ? q.value(0).toString() + ' ' + q.value(1).toString() : q.value(0).toString());
        return out;
    }
    QStringList Tables()
    {
        QStringList out;
        QSqlQuery q(Module1::Db());
        // The rowid order stands for the order of creation. SQLite makes sqlite_sequence by itself
        // for AUTOINCREMENT columns, so it is no table of the layout.
        q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY rowid"));
        while (q.next()) out << q.value(0).toString();
        return out;
    }
    int Dialogs()
    {
        int n = 0;
        // The comparison adds 1 for an entry of kind "dialog" and 0 for another kind, so plain
        // messages do not count.
        for (const auto& s : Ask::ShownLog()) n += s.kind == QLatin1String("dialog");
        return n;
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SchemaTest, EmptyFileGetsEveryTableAndColumnAndTheLogSaysSo)
{
    QString shown;
    // The script runs while OpenDatabase shows its dialog, so the text has to be copied out here.
    // The variable it is copied to is declared outside, where the checks can still read it.
    Ask::PushDialog([&](QDialog& d) {
        shown = static_cast<dlgDB&>(d).Text1->toPlainText();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(Module1::OpenDatabase());
    const QString log = TableValidate::LastLog();
    const auto& catalogue = TableValidate::Catalogue();
    // The expected log below is built from this same catalogue and would follow a table lost from
    // it; the fixed number does not.
    ASSERT_EQ(catalogue.size(), 56u);

    QString want;
    int columns = 0;
    QStringList tableNames;
    for (const auto& t : catalogue) {
        // The log is expected table by table: one line for the new table, then a line for each of
        // its columns, even those a new table starts with. A table of two columns thus gives three
        // lines.
        want += QStringLiteral(" Table Added: ") + t.name + QStringLiteral("\r\n");
        for (const auto& c : t.columns) want += QStringLiteral(" Table update: ") + t.name + QStringLiteral(" Column Added: ") + c.Name + QStringLiteral("\r\n");
        columns += int(t.columns.size());
        tableNames << t.name;
        QStringList wantCols;
        for (const auto& c : t.columns) wantCols << c.Name + ' ' + TableValidate::Declaration(c).section(' ', 0, 0);
        // Compares as many leading columns as the catalogue names, in its order; further columns
        // after them would not fail the test.
        EXPECT_EQ(Columns(t.name, true).mid(0, wantCols.size()), wantCols) << t.name.toStdString();
    }
    EXPECT_EQ(columns, 507);
    EXPECT_EQ(log, want);
    EXPECT_EQ(log.count(QStringLiteral(" Table Added: ")), 56);
    EXPECT_EQ(log.count(QStringLiteral(" Table update: ")), 507);
    // QPlainTextEdit hands its text back with bare line feeds, so the carriage returns of the log
    // are taken out before comparing.
    EXPECT_EQ(shown, QString(want).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(Tables().mid(0, 56), tableNames); // created under the layout's spelling
    EXPECT_EQ(Columns(QStringLiteral("SHOWS"), true).first(), QStringLiteral("RaceId INTEGER"));

    // A second check adds nothing and shows nothing.
    Ask::ClearScript();
    // The script was cleared just before, so the dialog count below covers this second open alone.
    ASSERT_TRUE(Module1::OpenDatabase());
    EXPECT_EQ(TableValidate::LastLog(), QString());
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_TRUE(SqlLog::Entries().isEmpty()) << SqlLog::Entries().join('\n').toStdString();
}

TEST_F(SchemaTest, ExistingTablesAreFoundWhateverTheirCaseAndKeepWhatTheLayoutDoesNotName)
{
    // Table and first column are spelled otherwise than in the layout (SHOWEVENTS, RaceId), and
    // MyNote, MyTable and my_index are unknown to it. The row is there to show that added columns
    // leave old data alone.
    Prepare({QStringLiteral("CREATE TABLE ShowEvents (raceid INTEGER, EventId INTEGER, MyNote TEXT)"),
             QStringLiteral("INSERT INTO ShowEvents (raceid, EventId, MyNote) VALUES (1, 1, 'keep')"),
             QStringLiteral("CREATE TABLE MyTable (x INTEGER)"),
             QStringLiteral("CREATE INDEX my_index ON MyTable (x)")});
    ASSERT_TRUE(Module1::OpenDatabase());
    const QString log = TableValidate::LastLog();
    EXPECT_FALSE(log.contains(QStringLiteral(" Table Added: SHOWEVENTS\r\n")));
    EXPECT_FALSE(log.contains(QStringLiteral("ShowEvents Column Added: RaceId")));
    EXPECT_FALSE(log.contains(QStringLiteral("SHOWEVENTS Column Added:")));
    // An added column is logged under the spelling the file has for the table, not the layout's.
    EXPECT_TRUE(log.contains(QStringLiteral(" Table update: ShowEvents Column Added: EventGoId\r\n")));
    // One less than the 56 of an empty file, because ShowEvents was found.
    EXPECT_EQ(log.count(QStringLiteral(" Table Added: ")), 55);
    const QStringList cols = Columns(QStringLiteral("ShowEvents"));
    // The old columns keep their spelling and places; the new ones come after them.
    EXPECT_EQ(cols.mid(0, 3), (QStringList{QStringLiteral("raceid"), QStringLiteral("EventId"), QStringLiteral("MyNote")}));
    // Three columns were there and 44 are added: the layout's 46 less raceid and EventId.
    EXPECT_EQ(cols.size(), 47); // 46 of the layout and the one it does not name
    EXPECT_TRUE(Tables().contains(QStringLiteral("MyTable")));
    // Yes/no columns read false on rows written before they existed.
    Recordset rs = Module1::ExecSql(QStringLiteral("select EventLocked, EventAverage, MyNote from ShowEvents"));
    EXPECT_EQ(rs.Value(0).toInt(), 0);
    EXPECT_EQ(rs.Value(1).toInt(), 0);
    EXPECT_EQ(rs.Text(2), QStringLiteral("keep"));
    QSqlQuery q(Module1::Db());
    q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'my_index'"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST_F(SchemaTest, TypeMigrationsRunOnceAndKeepTheRows)
{
    // The old values survive the old types: '7.5' in an INTEGER column is kept by SQLite as the
    // real 7.5, as it is no whole number, and '1/2/1990' stays text under DATETIME because it does
    // not read as a number.
    Prepare({QStringLiteral("CREATE TABLE SHOWEVENTS (RaceId INTEGER, EventId INTEGER, EventCap INTEGER, Extra TEXT)"),
             QStringLiteral("INSERT INTO SHOWEVENTS (RaceId, EventId, EventCap, Extra) VALUES (1, 2, '7.5', 'x')"),
             QStringLiteral("CREATE INDEX mine ON SHOWEVENTS (Extra)"),
             QStringLiteral("CREATE TABLE MEMBERS (MemberId INTEGER, DateOfBirth DATETIME, Region TEXT)"),
             QStringLiteral("INSERT INTO MEMBERS (MemberId, DateOfBirth, Region) VALUES (4, '1/2/1990', 'West')"),
             QStringLiteral("CREATE TABLE HORSES (HorseId TEXT, MemberId INTEGER)")});
    ASSERT_TRUE(Module1::OpenDatabase());
    EXPECT_TRUE(Columns(QStringLiteral("SHOWEVENTS"), true).contains(QStringLiteral("EventCap DOUBLE")));
    // A column the layout does not name has to come through the change of EventCap's type with its
    // type and its value.
    EXPECT_TRUE(Columns(QStringLiteral("SHOWEVENTS"), true).contains(QStringLiteral("Extra TEXT")));
    Recordset rs = Module1::ExecSql(QStringLiteral("select EventCap, Extra, EventLocked from ShowEvents where EventId = 2"));
    EXPECT_DOUBLE_EQ(rs.Value(0).toDouble(), 7.5);
    EXPECT_EQ(rs.Text(1), QStringLiteral("x"));
    EXPECT_EQ(rs.Value(2).toInt(), 0);
    const QStringList members = Columns(QStringLiteral("MEMBERS"), true);
    EXPECT_TRUE(members.contains(QStringLiteral("Region VARCHAR(10)")));
    EXPECT_TRUE(members.contains(QStringLiteral("DateOfBirth VARCHAR(25)")));
    EXPECT_EQ(Module1::ExecSql(QStringLiteral("select DateOfBirth from Members")).Text(0), QStringLiteral("1/2/1990"));
    // Other tables keep a column of another type, unlogged.
    EXPECT_TRUE(Columns(QStringLiteral("HORSES"), true).contains(QStringLiteral("HorseId TEXT")));
    EXPECT_FALSE(TableValidate::LastLog().contains(QStringLiteral("HorseId")));
    QSqlQuery q(Module1::Db());
    // The index "mine" was made by hand and must still be there after the migration;
    // cv_showevents_event was not in the prepared file, so the open has made it.
    q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN ('mine', 'cv_showevents_event')"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 2);

    // Up to date now: the next open changes nothing.
    q.exec(QStringLiteral("PRAGMA schema_version"));
    // SQLite raises schema_version with each change of the schema, so an equal number after the
    // second open shows that no table was rebuilt, even one rebuilt to the same shape.
    q.next();
    const int version = q.value(0).toInt();
    ASSERT_TRUE(Module1::OpenDatabase());
    QSqlQuery q2(Module1::Db());
    q2.exec(QStringLiteral("PRAGMA schema_version"));
    q2.next();
    EXPECT_EQ(q2.value(0).toInt(), version);
    EXPECT_TRUE(SqlLog::Entries().isEmpty()) << SqlLog::Entries().join('\n').toStdString();
}

TEST_F(SchemaTest, ARefusedTableEndsTheOpenWithTheEngineErrorAndKeepsWhatWasAdded)
{
    // Views and tables share one set of names in SQLite, so the table FEES cannot be created while
    // this view exists.
    Prepare({QStringLiteral("CREATE VIEW FEES AS SELECT 1 AS FeeDesc")});
    Ask::PushAnswer(Ask::Answer::Yes); // no show table in it yet: the tables are to be added
    Module1::ConnectDatabase();
    const QStringList shown = Ask::ShownMessages();
    // Two messages in this order: the question answered with Yes above, then the error.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], QStringLiteral("This file holds no show database. Add the show tables to it?"));
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Error opening your database.  "))) << shown[1].toStdString();
    EXPECT_TRUE(shown[1].contains(QStringLiteral("FEES"))) << shown[1].toStdString();
    EXPECT_FALSE(Module1::DbConnection);
    QString error;
    // Module1 has no connection after the failure, so the file is read through one opened here.
    auto c = Connection::Open(Module1::FullDbName(), true, &error);
    QSqlQuery q(c->Db());
    q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('Association', 'EVENTS', 'GoEvents')"));
    q.next();
    // Association and EVENTS come before FEES and were created; GoEvents comes after it, hence 2
    // of the 3 names.
    EXPECT_EQ(q.value(0).toInt(), 2); // the tables before the refused one stay, the ones after it were not reached
    SqlLog::Clear();
}

TEST_F(SchemaTest, ACheckOnAnUpToDateFileWritesNothing)
{
    ASSERT_TRUE(Module1::OpenDatabase());
    QFile f(Module1::FullDbName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Comparing bytes is stricter than comparing tables: in the rollback journal mode a committed
    // write also changes the counter in the file's header, whatever it wrote.
    const QByteArray before = f.readAll();
    f.close();
    // Module1's connection is dropped first, so ValidateDatabase starts without one.
    Module1::DbConnection.reset();
    TableValidate::ValidateDatabase();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(TableValidate::LastLog(), QString());
}

TEST_F(SchemaTest, MigrationsOfTablesWithAwkwardColumnNamesOpenOnceAndKeepTheirRows)
{
    // The older program's failed run left its scratch table behind in the last case.
    const struct { const char* column; bool scratchLeft; } cases[] = {{"Group", false}, {"my col", false}, {"my col", true}};
    // The three cases run on the same file, so each pass has to clear away what the one before it
    // left.
    for (const auto& c : cases) {
        const QString column = QString::fromLatin1(c.column);
        const QString name = '"' + column + '"';
        QStringList prepare = {
            QStringLiteral("DROP TABLE IF EXISTS Members"), QStringLiteral("DROP TABLE IF EXISTS cv_migrate_Members"),
            QStringLiteral("CREATE TABLE Members (MemberId INTEGER, DateOfBirth DATETIME, Region TEXT, %1 TEXT)").arg(name),
            QStringLiteral("INSERT INTO Members (MemberId, DateOfBirth, Region, %1) VALUES (4, '1/2/1990', 'West', 'kept')").arg(name)};
        // The leftover table has other columns than Members, so a migration that took it for its
        // own could not copy the rows into it.
        if (c.scratchLeft) prepare << QStringLiteral("CREATE TABLE cv_migrate_Members (MemberId INTEGER, my TEXT)");
        Prepare(prepare);
        Module1::DbConnection.reset();
        Ask::ClearScript();
        Module1::ConnectDatabase();
        ASSERT_TRUE(Module1::DbConnection) << c.column << ": " << Ask::ShownMessages().join('|').toStdString();
        EXPECT_TRUE(Ask::ShownMessages().isEmpty()) << c.column;
        const QStringList cols = Columns(QStringLiteral("Members"), true);
        EXPECT_TRUE(cols.contains(QStringLiteral("Region VARCHAR(10)"))) << c.column;
        EXPECT_TRUE(cols.contains(QStringLiteral("DateOfBirth VARCHAR(25)"))) << c.column;
        EXPECT_TRUE(cols.contains(column + QStringLiteral(" TEXT"))) << c.column;
        Recordset rs = Module1::ExecSql(QStringLiteral("select MemberId, DateOfBirth, Region, %1 from Members").arg(name));
        ASSERT_EQ(rs.RecordCount(), 1) << c.column;
        // Read as text, so the integer 4 is compared as "4" along with the three text columns.
        EXPECT_EQ(QStringList({rs.Text(0), rs.Text(1), rs.Text(2), rs.Text(3)}),
                  (QStringList{"4", "1/2/1990", "West", "kept"})) << c.column;
        EXPECT_FALSE(Tables().contains(QStringLiteral("cv_migrate_Members"), Qt::CaseInsensitive)) << c.column;
        // And it opens again, with nothing left to migrate.
        Module1::DbConnection.reset();
        // The Ask script is not cleared between the two opens, so the check for messages below
        // covers both.
        Module1::ConnectDatabase();
        EXPECT_TRUE(Module1::DbConnection) << c.column;
        EXPECT_TRUE(Ask::ShownMessages().isEmpty()) << c.column;
        EXPECT_TRUE(TableValidate::LastLog().isEmpty()) << c.column;
        // Closes the file before the next pass drops and rebuilds Members through its own
        // connection.
        Module1::DbConnection.reset();
    }
    // The log is not cleared inside the loop, so this covers all three passes.
    EXPECT_TRUE(SqlLog::Entries().isEmpty()) << SqlLog::Entries().join('\n').toStdString();
}

TEST_F(SchemaTest, AMigrationRefusedHalfWayLeavesTheFileAsItWasAndItOpensOnceTheCauseIsGone)
{
    // Region becomes a text without regard to case: the old unique index then refuses "West" beside "west".
    Prepare({QStringLiteral("CREATE TABLE MEMBERS (MemberId INTEGER, DateOfBirth DATETIME, Region TEXT)"),
             QStringLiteral("INSERT INTO MEMBERS VALUES (4, '1/2/1990', 'West'), (5, '3/4/1991', 'west')"),
             QStringLiteral("CREATE UNIQUE INDEX one_region ON MEMBERS (Region)")});
    QFile f(Module1::FullDbName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Taken after Prepare has closed its connection, so the bytes are those of the finished file.
    const QByteArray before = f.readAll();
    f.close();

    Module1::ConnectDatabase();
    const QStringList shown = Ask::ShownMessages();
    // One message only, the error: with MEMBERS in the file, the question about adding the show
    // tables is not asked.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Error opening your database.  "))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("UNIQUE"))) << shown[0].toStdString();
    EXPECT_FALSE(Module1::DbConnection);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Equal bytes mean that no table of the layout was left behind either, unlike the refused
    // table above, where the tables made before the failure stay.
    EXPECT_EQ(f.readAll(), before);
    f.close();
    // A journal left beside the file would mean an unfinished transaction, which SQLite would have
    // to roll back at the next open.
    EXPECT_FALSE(QFile::exists(Module1::FullDbName() + QStringLiteral("-journal")));

    // With 'west' gone, 'West' is the single value in the unique index and the same migration can
    // pass.
    Prepare({QStringLiteral("DELETE FROM MEMBERS WHERE MemberId = 5")});
    // Drops the entries of the refused open, so that the check at the end speaks for the second
    // one alone.
    SqlLog::Clear();
    Ask::ClearScript();
    Module1::ConnectDatabase();
    ASSERT_TRUE(Module1::DbConnection) << Ask::ShownMessages().join('|').toStdString();
    EXPECT_TRUE(Columns(QStringLiteral("MEMBERS"), true).contains(QStringLiteral("Region VARCHAR(10)")));
    EXPECT_EQ(Module1::ExecSql(QStringLiteral("select Region from Members where MemberId = 4")).Text(0), QStringLiteral("West"));
    EXPECT_TRUE(SqlLog::Entries().isEmpty()) << SqlLog::Entries().join('\n').toStdString();
}
