/*
 * Drives Module1::ConnectDatabase against real files in a test folder and checks three things:
 * what the user is told, which connection is left, and what became of the file. A test chooses a
 * file through Module1::DbName, queues any reply with Ask::PushAnswer, calls ConnectDatabase, then
 * reads the Ask log, status panel 1 and the database. Module1, Ask, the settings and the panels
 * are shared state, so a reply must be queued before the call that uses it. The last test works
 * below Module1 and gives Connection::Open a damaged file directly.
 */
#include "core/Connection.h"
#include "core/Module1.h"
#include "core/StatusPanels.h"
#include "core/dlgDatabase.h"
#include "platform/Settings.h"
#include "platform/SqlLog.h"
#include "platform/Ask.h"
#include "support/ShowDb.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <unistd.h>

namespace {
// A file that cannot be opened gives an empty array, the same as a file of no bytes. Comparisons
// therefore mean something only for files that are known to have content or to be readable.
QByteArray Bytes(const QString& file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
void Write(const QString& file, const QByteArray& bytes)
{
    // Truncate drops the old content, so a shorter text leaves no tail of a longer one.
    // ASSERT_TRUE needs a function that returns void, and when it fails it leaves only this
    // function, not the test that called it.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
// Another program's database: one table of its own, in WAL mode as such programs often leave it.
void MakeForeignDatabase(const QString& file)
{
    {
        // The connection has its own name so that it does not replace Qt's default connection. The
        // inner block ends the life of db and q before removeDatabase runs, because Qt expects no
        // open query or handle on a connection that is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // SQLite keeps WAL mode in the file itself, so whoever opens the file later gets it in
        // that mode too.
        for (const char* sql : {"PRAGMA journal_mode=WAL", "CREATE TABLE notes (id INTEGER, note TEXT)",
                                "INSERT INTO notes VALUES (1, 'keep me')"})
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        // An unfinished query can keep the database from closing. Closing the last connection
        // moves the WAL content into the main file and removes the -wal and -shm files, so the
        // bytes read afterwards are the whole database.
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
}

QStringList SideFiles(const QString& file)
{
    // Only files that exist are listed, so an empty list means that the engine left nothing beside
    // the database.
    QStringList found;
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (QFile::exists(file + QLatin1String(suffix))) found << file + QLatin1String(suffix);
    return found;
}

// The tests compare the whole message list with this text, so it must match the program's wording
// to the letter.
const QString NoShowTables = QStringLiteral("This file holds no show database. Add the show tables to it?");
} // namespace

using ConnectTest = SqliteFileTest;

TEST_F(ConnectTest, AnotherProgramsDatabaseIsAskedAboutAndAnsweredNoLeftAsItWas)
{
    // Taken before DbName changes, so that the later check compares with the location that was in
    // use at the start.
    const QString oldFile = DbFile();
    auto oldConnection = Module1::DbConnection;
    const QString file = Folder() + QStringLiteral("/other.db");
    MakeForeignDatabase(file);
    // Read after the foreign connection has closed, when no side files are left to change the main
    // file. The bytes can then differ only through what ConnectDatabase does.
    const QByteArray before = Bytes(file);
    Module1::DbName = QStringLiteral("other.db");
    Ask::PushAnswer(Ask::Answer::No);
    Module1::ConnectDatabase();
    EXPECT_EQ(Ask::ShownMessages(), QStringList{NoShowTables});
    EXPECT_EQ(Bytes(file), before);
    // Opening a WAL database in the usual way can create -wal and -shm files, so unchanged bytes
    // alone would not show that the folder was left as it was.
    EXPECT_EQ(SideFiles(file), QStringList());
    EXPECT_EQ(Module1::DbConnection, oldConnection);
    // After a No, both the old connection and the old location are in force, so the program goes
    // on with the database it had.
    EXPECT_EQ(Module1::FullDbName(), oldFile);

    // Yes: the show tables and the first rows join the program's own table.
    Ask::ClearScript();
    // The name has to be set again, because the refusal put the old location back.
    Module1::DbName = QStringLiteral("other.db");
    Ask::PushAnswer(Ask::Answer::Yes);
    Module1::ConnectDatabase();
    EXPECT_EQ(Ask::ShownMessages(), QStringList{NoShowTables});
    ASSERT_NE(Module1::DbConnection, oldConnection);
    EXPECT_EQ(Module1::DbConnection->FileName(), file);
    EXPECT_EQ(Scalar(QStringLiteral("select note from notes where id = 1")).toString(), QStringLiteral("keep me"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Shows")).toInt(), 0);
    // The value comes from the first settings row, so this shows that rows were added and not just
    // empty tables.
    EXPECT_EQ(Scalar(QStringLiteral("select ComBaud from ShowConfig")).toString(), QStringLiteral("1200"));
}

TEST_F(ConnectTest, AnEmptyFileBecomesAShowDatabaseWithTheFirstRowsAndNoQuestion)
{
    const QString file = Folder() + QStringLiteral("/empty.db");
    // SQLite takes a file of zero bytes as a valid database without tables. There is no other
    // program's data in it to ask about.
    Write(file, QByteArray());
    Module1::DbName = QStringLiteral("empty.db");
    Module1::ConnectDatabase();
    EXPECT_EQ(Ask::ShownMessages(), QStringList());
    ASSERT_EQ(Module1::DbConnection->FileName(), file);
    EXPECT_EQ(Scalar(QStringLiteral("select AssocDesc from MemberAssoc where AssocId = 0")).toString(), QStringLiteral("Home Assoc"));
    Recordset cfg = Sql(QStringLiteral("select ComBaud, ComParity, ComPort, SectionUpdate from ShowConfig"));
    ASSERT_EQ(cfg.RecordCount(), 1);
    EXPECT_EQ(QStringList({cfg.Text(0), cfg.Text(1), cfg.Text(2), cfg.Text(3)}), (QStringList{"1200", "O", "1", "1"}));
    // Opened again it is a show database like any other: no second settings row.
    Module1::ConnectDatabase();
    // The first rows may be added only when the tables are made. If each opening added them, the
    // count here would be 2.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ShowConfig")).toInt(), 1);
}

TEST_F(ConnectTest, AFileWeMayNotReadIsRefusedByNameBeforeAnyQuestion)
{
    auto oldConnection = Module1::DbConnection;
    const QString file = Folder() + QStringLiteral("/locked.db");
    // A copy of a good database, so the missing right to read is the only reason left to refuse
    // it.
    QFile::copy(DbFile(), file);
    // Root reads every file: the open then runs as an ordinary user, who may enter the folder only.
    ASSERT_TRUE(QFile::setPermissions(Folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                    | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                    | QFileDevice::ExeOther));
    // An empty set of permissions takes every right away, even the owner's. The folder stays open
    // to all for reading and entering, so the refusal comes from the file and not from the path to
    // it.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::Permissions()));
    Module1::DbName = QStringLiteral("locked.db");
    {
        const bool root = geteuid() == 0;
        if (root) {
            // Only the effective user changes. The real user is still root, which is what allows
            // the switch back below.
            ASSERT_EQ(seteuid(65534), 0);
        }
        Module1::ConnectDatabase();
        if (root) {
            // The switch back comes before the checks on the result, because a failing ASSERT
            // returns at once and would leave the whole test process running as the other user.
            ASSERT_EQ(seteuid(0), 0);
        }
    }
    const QStringList shown = Ask::ShownMessages();
    // Exactly one message: the refusal came without a question before it.
    ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
    EXPECT_EQ(shown[0], QStringLiteral("Error opening your database.  Permission denied: ") + file);
    EXPECT_EQ(Module1::DbConnection, oldConnection);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(ConnectTest, AFileThatIsNotAShowDatabaseIsRefusedAndLeftAsItWas)
{
    const QByteArray sqlite = Bytes(DbFile());
    QByteArray access(4096, '\0');
    // The text is 15 characters long and replaces 15 bytes, so the array keeps its 4096 bytes,
    // with the signature of an Access file behind the first four.
    access.replace(4, 15, "Standard Jet DB");
    // The cases fail at different depths. The first two have no SQLite header at all. The cut ones
    // begin with a valid header, so looking at the first bytes is not enough: one lacks half its
    // content, the other only the last 100 bytes of its final page.
    const struct { const char* name; QByteArray bytes; } cases[] = {
        {"notes.db", QByteArray("Team roping draw, round one\nSmith/Jones 7.2\n")},
        {"access.db", access},
        {"truncated.db", sqlite.left(sqlite.size() / 2)},
        {"halfpage.db", sqlite.left(sqlite.size() - 100)},
    };
    const QString oldFile = DbFile();
    const QString oldPanel = QStringLiteral("Database: ") + oldFile;
    StatusPanels::Set(1, oldPanel);
    auto oldConnection = Module1::DbConnection;
    ExpectSqlFailures();
    for (const auto& c : cases) {
        const QString file = Folder() + '/' + QLatin1String(c.name);
        Write(file, c.bytes);
        Ask::ClearScript();
        // Path and name are set on each round, because every refusal puts the old location back.
        Module1::DbPath = Folder();
        Module1::DbName = QLatin1String(c.name);
        Module1::ConnectDatabase();
        const QStringList shown = Ask::ShownMessages();
        ASSERT_EQ(shown.size(), 1) << c.name;
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Error opening your database.  "))) << shown[0].toStdString();
        // The opening words checked above take 30 characters with their two spaces, so a size over
        // 31 means that at least two characters of description follow.
        EXPECT_GT(shown[0].size(), 31) << c.name; // with a description
        EXPECT_EQ(Ask::ShownLog()[0].title, QStringLiteral("Database Error"));
        EXPECT_EQ(Bytes(file), c.bytes) << c.name;
        // A journal left here would be played back into the file at a later opening, and so could
        // change it after all.
        EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal"))) << c.name;
        // The old connection and the panel stay in step.
        EXPECT_EQ(Module1::DbConnection, oldConnection) << c.name;
        EXPECT_EQ(StatusPanels::Text(1), oldPanel) << c.name;
        EXPECT_EQ(Module1::FullDbName(), oldFile) << c.name;
    }
}

TEST_F(ConnectTest, AMissingFileIsToldAndChangesNothing)
{
    StatusPanels::Set(1, QStringLiteral("before"));
    // Only the name changes; the folder is still the one the fixture set, so the file is looked
    // for there.
    Module1::DbName = QStringLiteral("nosuch.db");
    Module1::ConnectDatabase();
    EXPECT_EQ(Ask::ShownMessages(), QStringList{QStringLiteral("Database does not exist at this location.")});
    EXPECT_EQ(StatusPanels::Text(1), QStringLiteral("before"));
    EXPECT_TRUE(Module1::DbConnection);
    // The name that was not found is dropped again, so a later connect does not look for it.
    EXPECT_EQ(Module1::DbName, QStringLiteral("CorvaneData.db"));
}

TEST_F(ConnectTest, ReadOnlyFileAnsweredNoOpensReadOnlyAndSaysSo)
{
    // This row is written while the file can still be changed, and is counted later to show that
    // reading works on the read-only connection.
    Sql(QStringLiteral("insert into Fees (FeeDesc) values ('Office')"));
    // The connection is closed before the rights change, because a file that is already open keeps
    // the access it was opened with.
    Module1::DbConnection.reset();
    QFile::setPermissions(DbFile(), QFile::ReadOwner | QFile::ReadUser);
    Ask::PushAnswer(Ask::Answer::No);
    Module1::ConnectDatabase();
    ASSERT_TRUE(Module1::DbConnection);
    EXPECT_TRUE(Module1::ReadOnly());
    EXPECT_EQ(Ask::ShownLog()[0].title, QStringLiteral("Database Error"));
    EXPECT_TRUE(Ask::ShownLog()[0].text.startsWith(QStringLiteral("The database is Read Only.")));
    EXPECT_EQ(StatusPanels::Text(1), QStringLiteral("Database: ") + DbFile() + QStringLiteral(" (Read Only)"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Fees")).toInt(), 1);
    ExpectSqlFailures();
    // The same statement runs twice so that the count below can show that the user is told once,
    // not for each lost change.
    Module1::ExecSql(QStringLiteral("insert into Fees (FeeDesc) values ('Lost?')"));
    Module1::ExecSql(QStringLiteral("insert into Fees (FeeDesc) values ('Lost?')"));
    EXPECT_EQ(Ask::ShownMessages().count(QStringLiteral("The database is Read Only.  Your changes are not saved.")), 1);
}

TEST_F(ConnectTest, ReadOnlyFileAnsweredYesIsMadeWritable)
{
    Module1::DbConnection.reset();
    QFile::setPermissions(DbFile(), QFile::ReadOwner | QFile::ReadUser);
    Ask::PushAnswer(Ask::Answer::Yes);
    Module1::ConnectDatabase();
    // Yes changes the file's own permissions on disk, so it stays writable after this connection
    // is closed.
    EXPECT_TRUE(QFile::permissions(DbFile()) & QFileDevice::WriteOwner);
    EXPECT_FALSE(Module1::ReadOnly());
    EXPECT_EQ(StatusPanels::Text(1), QStringLiteral("Database: ") + DbFile());
}

TEST_F(ConnectTest, WithALocationSetNeitherTheStoreNorTheDialogIsAsked)
{
    // The stored location does not exist. If ConnectDatabase used it in place of the one already
    // set in Module1, a message would show up in the log.
    Settings::Save(QStringLiteral("Database"), QStringLiteral("Path"), QStringLiteral("/nowhere"));
    Settings::Save(QStringLiteral("Database"), QStringLiteral("DbName"), QStringLiteral("x.db"));
    Module1::ConnectDatabase();
    EXPECT_TRUE(Ask::ShownLog().isEmpty());
    EXPECT_EQ(StatusPanels::Text(1), QStringLiteral("Database: ") + DbFile());
    // Blanked again so that no later test finds a stored location that leads nowhere.
    Settings::Save(QStringLiteral("Database"), QStringLiteral("Path"), QString());
    Settings::Save(QStringLiteral("Database"), QStringLiteral("DbName"), QString());
}

TEST_F(ConnectTest, FirstStartCreatesTheDefaultDatabaseAndRemembersIt)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Folder and file are both gone, the stored location is blank and ResetGlobals clears the one
    // in memory, so nothing is left that could name a database.
    QDir(folder).removeRecursively();
    Settings::Save(QStringLiteral("Database"), QStringLiteral("Path"), QString());
    Settings::Save(QStringLiteral("Database"), QStringLiteral("DbName"), QString());
    Module1::ResetGlobals();
    Module1::ConnectDatabase();
    const QString file = folder + QStringLiteral("/CorvaneData.db");
    EXPECT_TRUE(QFile::exists(file));
    // Folder and name are stored as two settings, and the next start has to join them to find the
    // file.
    EXPECT_EQ(Settings::Get(QStringLiteral("Database"), QStringLiteral("Path")), folder);
    EXPECT_EQ(Settings::Get(QStringLiteral("Database"), QStringLiteral("DbName")), QStringLiteral("CorvaneData.db"));
    EXPECT_EQ(StatusPanels::Text(1), QStringLiteral("Database: ") + file);
    EXPECT_TRUE(Ask::ShownLog().isEmpty()); // no schema log, no dialog
    EXPECT_EQ(Scalar(QStringLiteral("select AssocDesc from MemberAssoc where AssocId = 0")).toString(), QStringLiteral("Home Assoc"));
    Recordset cfg = Sql(QStringLiteral("select ComBaud, ComParity, ComStop, ComPort, ComWord, LastShow, SectionUpdate from ShowConfig"));
    EXPECT_EQ(cfg.RecordCount(), 1);
    // The texts stand in the order of the columns in the select above, so a change in one needs
    // the same change in the other.
    EXPECT_EQ(QStringList({cfg.Text(0), cfg.Text(1), cfg.Text(2), cfg.Text(3), cfg.Text(4), cfg.Text(5), cfg.Text(6)}),
              (QStringList{"1200", "O", "1", "1", "8", "0", "1"}));
    Settings::Save(QStringLiteral("Database"), QStringLiteral("Path"), QString());
    Settings::Save(QStringLiteral("Database"), QStringLiteral("DbName"), QString());
}

TEST_F(ConnectTest, DatabaseDialogSplitsTheChosenFile)
{
    Module1::DbPath.clear();
    Module1::DbName.clear();
    {
        dlgDatabase dlg;
        // The queued text stands in for the file the user would pick, so it must be there before
        // cmdGetPath_Click asks for it.
        Ask::PushText(QStringLiteral("/shows/2026/spring/Rodeo.db"));
        dlg.cmdGetPath_Click();
        EXPECT_EQ(dlg.txtFileName->text(), QStringLiteral("/shows/2026/spring/Rodeo.db"));
        dlg.OKButton_Click();
    }
    // The path is cut at its last slash: the folder part loses the slash, and the rest is the file
    // name.
    EXPECT_EQ(Module1::DbPath, QStringLiteral("/shows/2026/spring"));
    EXPECT_EQ(Module1::DbName, QStringLiteral("Rodeo.db"));
    {
        dlgDatabase dlg; // OK without a chosen file changes nothing
        dlg.OKButton_Click();
    }
    EXPECT_EQ(Module1::DbName, QStringLiteral("Rodeo.db"));
    const auto shown = Ask::ShownLog();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown[0].title, QStringLiteral("Specify Database"));
}

// A write cut short mid-commit leaves the file torn and its journal beside it; the engine restores
// the file from the journal on opening, so the file opens as it was before that write.
TEST_F(ConnectTest, AFileLeftByAWriteCutShortOpensAsItWasBeforeIt)
{
    const QString file = Folder() + QStringLiteral("/torn.db");
    const QString crash = Folder() + QStringLiteral("/crash.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Row 1 is committed on its own. The open transaction then adds rows 2 to 400 at 3000
        // bytes each, far more than a cache of two pages holds, so SQLite must write changed pages
        // to the file before any commit. DELETE mode makes it save the old pages in a -journal
        // file first.
        for (const char* sql : {"PRAGMA journal_mode=DELETE", "CREATE TABLE runs (id INTEGER, note BLOB)",
                                "INSERT INTO runs VALUES (1, zeroblob(100))", "PRAGMA cache_size=2", "BEGIN",
                                "WITH RECURSIVE n(v) AS (SELECT 2 UNION ALL SELECT v + 1 FROM n WHERE v < 400) "
                                "INSERT INTO runs SELECT v, zeroblob(3000) FROM n"})
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql << q.lastError().text().toStdString();
        // The small cache has spilled pages into the file: copy it as a crash would leave it, the
        // last page half written.
        const QByteArray torn = Bytes(file);
        // The limit is 102400 bytes, or 25 pages of 4096. The one committed row needs only a few
        // pages, so a larger file proves that uncommitted pages were written.
        ASSERT_GT(torn.size(), 100 * 4096 / 4);
        Write(crash, torn.left(torn.size() - 1000));
        // SQLite finds a journal by the database name plus -journal, so the copy must bear the
        // name of the copied file. It is taken before the ROLLBACK, which would delete the
        // journal.
        Write(crash + QStringLiteral("-journal"), Bytes(file + QStringLiteral("-journal")));
        ASSERT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));

    QString error;
    auto c = Connection::Open(crash, false, &error);
    ASSERT_TRUE(c) << error.toStdString();
    QSqlQuery q(c->Db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM runs")) && q.next());
    // Only the committed row is left; the 399 rows of the broken transaction are gone.
    EXPECT_EQ(q.value(0).toInt(), 1);
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("ok"));
    // SQLite deletes the journal once it has been played back, so its absence shows that it was
    // used.
    EXPECT_FALSE(QFile::exists(crash + QStringLiteral("-journal")));
}
