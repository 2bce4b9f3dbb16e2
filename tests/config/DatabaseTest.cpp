// The show database from the configuration page: backup copies, a change to another database and
// a new database file.
#include "ConfigFixture.h"

#include "config/BackupCopy.h"
#include "core/StatusPanels.h"
#include "core/dlgDatabase.h"
#include "platform/Clock.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSqlError>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Runs against a SQLite file or a database server, whichever TestDb uses. A test that fits only
// one of them skips itself on the other.
class DatabaseTest : public ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        Settings::Save("OutputFile", "Path", Folder()); // the server's dumps go there
        // Backup names contain the time, so it is fixed here. 15:04:05 on 14 March 2008 gives
        // "3-14-2008 15-4-5 PM": no leading zeros, a 24-hour clock and still a PM.
        Clock::Set(QDateTime(QDate(2008, 3, 14), QTime(15, 4, 5)));
    }
    void TearDown() override
    {
        Clock::Set({});
        // Databases on the server don't lie in the test's folder, so each has to be dropped by
        // name. TearDown also runs after a failed assertion, which is why the list is filled as
        // early as possible.
        for (const ServerLocation& s : m_others) TestDb::DropServerDb(s);
        ConfigTest::TearDown();
    }

    // Rows of a few tables in a database reached by its own connection.
    static QString Counts(QSqlDatabase db)
    {
        // Gives the counts in the order of the table list, such as "2,1,1" for two members. If a
        // query fails, the error text is returned in their place, so the comparison fails and
        // shows the reason.
        QStringList out;
        for (const char* table : {"Members", "ShowConfig", "MemberAssoc"}) {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))) || !q.next()) return q.lastError().text();
            out << q.value(0).toString();
        }
        return out.join(',');
    }
    QString Counts() { return Counts(Module1::Db()); }

    // Another show database: a file in the test's folder, or a database on the test server.
    struct Other {
        // Only one of the two is filled in. ChooseInDialog takes an empty file name to mean the
        // server.
        QString file;
        ServerLocation server;
    };
    // Makes a second show database with the given arena name and members numbered from 1, through
    // a connection of its own. The program's open connection is not touched.
    Other MakeOther(const QString& venue, const QStringList& lastNames)
    {
        Other o;
        QSqlDatabase db;
        const QString name = QStringLiteral("other-db");
        if (TestDb::OnServer()) {
            o.server = TestDb::MakeServerDb();
            // Noted as soon as it exists, so it is dropped even if filling it goes wrong.
            m_others.push_back(o.server);
            db = o.server.AddDatabase(name);
        } else {
            o.file = MakeShowDbFile(Folder(), QStringLiteral("Other.db"));
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(o.file);
        }
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        q.prepare(QStringLiteral("update ShowConfig set ArenaName = ?"));
        q.addBindValue(venue);
        EXPECT_TRUE(q.exec());
        int id = 0;
        for (const QString& last : lastNames) {
            q.prepare(QStringLiteral("insert into Members (MemberId, FirstName, LastName, Deactivated) values (?, 'A', ?, 0)"));
            q.addBindValue(++id);
            q.addBindValue(last);
            EXPECT_TRUE(q.exec());
        }
        db.close();
        // Qt wants no handle left on a connection when it is removed, so this one is replaced with
        // an empty handle first.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return o;
    }

    // The chooser answers with that database, as the user would pick it.
    static void ChooseInDialog(const Other& o)
    {
        // The other database is captured by copy, because the callback runs after this function
        // has returned and the caller may have passed a temporary.
        Ask::PushDialog([o](QDialog& d) {
            auto& dlg = static_cast<dlgDatabase&>(d);
            if (!o.file.isEmpty()) {
                dlg.optSQLite->setChecked(true);
                // The text has to be queued before the path button is pressed: the file chooser it
                // opens takes the text as its answer.
                Ask::PushText(o.file);
                dlg.cmdGetPath_Click();
            } else {
                dlg.optServer->setChecked(true);
                dlg.txtHost->setText(o.server.host);
                // A port of 0 means that none is set, and the box then stays empty.
                dlg.txtPort->setText(o.server.port > 0 ? QString::number(o.server.port) : QString());
                dlg.txtName->setText(o.server.name);
                dlg.txtUser->setText(o.server.user);
            }
            dlg.OKButton_Click();
            return dlg.result();
        });
    }

    std::vector<ServerLocation> m_others;
};

using SqliteBackupTest = DatabaseTest;

TEST_F(SqliteBackupTest, TheBackupLiesBesideTheFileAndIsNoted)
{
    SKIP_ON_SERVER("the copy of a file");
    AddMember("Ann", "Rider");
    Load();
    ASSERT_TRUE(logic->cmdBackup_Click());
    const QString copy = Folder() + "/Backup on 3-14-2008 15-4-5 PM CorvaneData.db";
    ASSERT_TRUE(QFileInfo::exists(copy));
    const QString note = "Backup copied to: " + QDir::toNativeSeparators(copy);
    EXPECT_EQ(F().lblbackup, note);
    // The note is checked on the page and in the row. The reload that follows can only get it from
    // the row.
    EXPECT_EQ(Stored("LastDatabaseBackup"), note);
    Load();
    EXPECT_EQ(F().lblbackup, note) << "the note outlasts the page";
    {
        // The handle lives in a block of its own, so it is gone when the connection is removed
        // after it.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "copy");
        db.setDatabaseName(copy);
        ASSERT_TRUE(db.open());
        // The member added above and the one row in each of the other two tables, so the copy
        // holds the data and not just the tables.
        EXPECT_EQ(Counts(db), "1,1,1");
    }
    QSqlDatabase::removeDatabase("copy");
    // A second backup in the same second replaces the first.
    ASSERT_TRUE(logic->cmdBackup_Click());
    EXPECT_EQ(QDir(Folder()).entryList({"Backup on *"}), QStringList{QFileInfo(copy).fileName()});
}

// A backup stopped half-way leaves its side file behind. The next backup into that folder removes
// it, but keeps one that a running backup holds, and every other file.
TEST_F(DatabaseTest, TheNextBackupRemovesWhatAStoppedBackupLeft)
{
    Load();
    // Four files cover the rule. One side file has no holder and one will be locked. Of the two to
    // keep, one is a finished backup without the .part ending, the other ends in .part but is not
    // named like a backup.
    const QString left = Folder() + "/Backup on 3-13-2008 9-0-0 AM CorvaneData.db.part";
    const QString running = Folder() + "/Backup on 3-14-2008 15-4-4 PM CorvaneData.db.part";
    const QStringList kept{"Backup on 3-12-2008 9-0-0 AM CorvaneData.db", "notes.part"};
    for (const QString& path : QStringList{left, running, Folder() + '/' + kept[0], Folder() + '/' + kept[1]}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half a copy");
    }
    const auto hold = [](const QString& path) {
        // flock ties the lock to this opening of the file, so it also conflicts with another
        // opening in the same process. That lets the test play the running backup itself. O_CREAT
        // is needed for the second use, where the file doesn't exist yet.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CREAT, 0644);
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        return fd;
    };
    // The lock lasts until the descriptor is closed, so it is kept open past the checks.
    int held = hold(running);
    ASSERT_TRUE(logic->cmdBackup_Click()) << Ask::ShownMessages().join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QFileInfo::exists(running));
    ::close(held);

    // A backup of the same name already running: this one is refused and leaves the other's file.
    const QString name = BackupCopy::FileName(Clock::Now(), TestDb::OnServer() ? Module1::DbServer.name + ".dump" : "CorvaneData.db");
    // The clock is fixed, so the next backup would use exactly this side file. The lock makes it
    // look as if another backup were writing it.
    held = hold(Folder() + '/' + name + ".part");
    EXPECT_FALSE(logic->cmdBackup_Click());
    EXPECT_TRUE(QFileInfo::exists(Folder() + '/' + name + ".part"));
    ::close(held);

    // Both locks are released by now. This backup therefore clears away the side file that was
    // spared earlier, makes its own, and replaces the finished copy from the first backup.
    ASSERT_TRUE(logic->cmdBackup_Click()) << Ask::ShownMessages().join('\n').toStdString();
    QStringList expected = kept;
    expected << name;
    // Both lists are sorted the same way, because the directory listing may come in another order.
    expected.sort();
    QStringList found = QDir(Folder()).entryList({"Backup on *", "*.part"}, QDir::Files);
    found.sort();
    EXPECT_EQ(found, expected);
}

TEST_F(SqliteBackupTest, AnotherWorkstationsUncommittedRowsStayOutOfTheCopy)
{
    SKIP_ON_SERVER("the copy of a file");
    AddMember("Ann", "Rider");
    Load();
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "writer");
        other.setDatabaseName(DbFile());
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        // BEGIN IMMEDIATE takes the write lock at once, so the copy runs while another connection
        // is in the middle of writing.
        ASSERT_TRUE(q.exec("BEGIN IMMEDIATE"));
        for (int id = 10; id < 20; ++id) ASSERT_TRUE(q.exec(QStringLiteral("insert into Members (MemberId, LastName) values (%1, 'Ghost')").arg(id)));
        // The page's note of the backup would wait for the writer; the copy itself does not.
        EXPECT_TRUE(BackupCopy::CopySqlite(Module1::Db(), Folder() + "/Backup on 3-14-2008 15-4-5 PM CorvaneData.db"));
        // The rows are taken back only after the copy is made, so they were pending for the whole
        // of it.
        q.exec("ROLLBACK");
        other.close();
    }
    QSqlDatabase::removeDatabase("writer");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "copy");
        db.setDatabaseName(Folder() + "/Backup on 3-14-2008 15-4-5 PM CorvaneData.db");
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("PRAGMA integrity_check") && q.next());
        EXPECT_EQ(q.value(0).toString(), "ok");
        // One member is expected. A count of eleven would mean that the ten pending rows had got
        // into the copy.
        EXPECT_EQ(Counts(db), "1,1,1");
    }
    QSqlDatabase::removeDatabase("copy");
}

TEST_F(DatabaseTest, OnTheServerTheDumpRestoresToTheSameRows)
{
    if (!TestDb::OnServer()) GTEST_SKIP() << "PostgreSQL only";
    AddMember("Ann", "Rider");
    AddMember("Bob", "Roper");
    Load();
    ASSERT_TRUE(logic->cmdBackup_Click()) << Ask::ShownMessages().join('\n').toStdString();
    // On the server the backup is named after the database and ends in .dump, because there is no
    // database file to name it after.
    const QString dump = Folder() + "/Backup on 3-14-2008 15-4-5 PM " + Module1::DbServer.name + ".dump";
    ASSERT_TRUE(QFileInfo::exists(dump));
    EXPECT_EQ(F().lblbackup, "Backup copied to: " + dump);

    ServerLocation restored = Module1::DbServer;
    restored.name += "_restored";
    // Listed before it is created, so TearDown drops it even if the restore fails half-way.
    m_others.push_back(restored);
    {
        ServerLocation admin = Module1::DbServer;
        // A database is created from a connection to another one, and "postgres" is the
        // maintenance database a server normally has.
        admin.name = "postgres";
        QSqlDatabase db = admin.AddDatabase("restore-admin");
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec("CREATE DATABASE " + restored.name));
        db.close();
    }
    QSqlDatabase::removeDatabase("restore-admin");
    QProcess restore;
    // --no-owner gives the restored objects to the connecting user, so the original owner's role
    // is not needed.
    restore.start("pg_restore", {"--no-owner", "--host=" + restored.host, "--username=" + restored.user, "--dbname=" + restored.name, dump});
    ASSERT_TRUE(restore.waitForFinished(60000));
    ASSERT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
    {
        QSqlDatabase db = restored.AddDatabase("restored");
        ASSERT_TRUE(db.open());
        EXPECT_EQ(Counts(db), Counts());
        // The fixed numbers back up the comparison before them: two equal error texts would pass
        // that one, but not this.
        EXPECT_EQ(Counts(db), "2,1,1");
    }
    QSqlDatabase::removeDatabase("restored");
}

TEST_F(DatabaseTest, OnTheServerWithoutPgDumpTheBackupSaysSo)
{
    if (!TestDb::OnServer()) GTEST_SKIP() << "PostgreSQL only";
    Load();
    // PATH belongs to the whole process. It is saved here and put back right after the click,
    // before any assertion can leave the test.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", Folder().toUtf8()); // a folder without pg_dump
    const ActionResult done = logic->cmdBackup_Click();
    qputenv("PATH", path);
    EXPECT_FALSE(done);
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_TRUE(Ask::ShownMessages()[0].startsWith("The backup could not be made: pg_dump could not be started"))
        << Ask::ShownMessages()[0].toStdString();
    EXPECT_EQ(F().lblbackup, "");
}

TEST_F(DatabaseTest, AFailedBackupSaysWhyAndChangesNoNote)
{
    Sql("update ShowConfig set LastDatabaseBackup = 'Backup copied to: earlier'");
    Load();
    // Something that is no file stands where the copy would go.
    const QString name = TestDb::OnServer() ? "Backup on 3-14-2008 15-4-5 PM " + Module1::DbServer.name + ".dump"
                                            : QStringLiteral("Backup on 3-14-2008 15-4-5 PM CorvaneData.db");
    // A folder that isn't empty takes the backup's name, so no finished copy can be moved into its
    // place.
    ASSERT_TRUE(QDir(Folder()).mkpath(name + "/inside"));
    EXPECT_FALSE(logic->cmdBackup_Click());
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_TRUE(Ask::ShownMessages()[0].startsWith("The backup could not be made: ")) << Ask::ShownMessages()[0].toStdString();
    // The earlier note must survive on the page and in the row, since it still names the last good
    // backup.
    EXPECT_EQ(F().lblbackup, "Backup copied to: earlier");
    EXPECT_EQ(Stored("LastDatabaseBackup"), "Backup copied to: earlier");
    EXPECT_EQ(QDir(Folder()).entryList({"*.part"}), QStringList()) << "no half copy is left";
}

TEST_F(DatabaseTest, AChangeSwitchesTheWholeProgram)
{
    // Two members are put in the other database, so the "2,1,1" below can come only from there.
    const Other other = MakeOther("Other Arena", {"Smith", "Jones"});
    Load();
    ChooseInDialog(other);
    ASSERT_TRUE(logic->cmdDatabase_Click()) << Ask::ShownMessages().join('\n').toStdString();
    EXPECT_EQ(Module1::VenueName, "Other Arena");
    EXPECT_EQ(caption, "Corvane for Other Arena");
    EXPECT_EQ(F().txtArenaName, "Other Arena") << "the page is loaded again";
    EXPECT_EQ(splashes, 1) << "the member list is built again";
    // This counts through the program's own connection, so it shows that the connection itself was
    // switched, not just the texts on the page.
    EXPECT_EQ(Counts(), "2,1,1");
    // Which settings are saved depends on the kind of database: the name for a server, the folder
    // and the file name for SQLite.
    if (TestDb::OnServer()) {
        EXPECT_EQ(Settings::Get("Database", "Name"), other.server.name);
        EXPECT_EQ(F().txtDatabase, other.server.Describe());
    } else {
        EXPECT_EQ(Settings::Get("Database", "Path"), Folder());
        EXPECT_EQ(Settings::Get("Database", "DbName"), "Other.db");
        EXPECT_EQ(F().txtDatabase, QDir::toNativeSeparators(other.file));
    }
    EXPECT_EQ(StatusPanels::Text(1), "Database: " + Module1::LocationText());
}

TEST_F(DatabaseTest, AFileThatIsNoDatabaseKeepsTheOpenOne)
{
    // A marker: if the failed change saved its settings anyway, this name would be overwritten.
    Settings::Save("Database", "DbName", "Stored.db");
    const QString junk = Folder() + "/notes.db";
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // SQLite opens a file without looking inside and complains at the first read. The change
        // must therefore be tested with a query before the old connection is given up.
        f.write("These are the secretary's notes, not a database.\n");
    }
    // The engine and location are noted before the attempt, so the checks hold for SQLite and for
    // the server.
    const Engine engine = Module1::DbEngine;
    const QString location = Module1::LocationText();
    Load();
    const QString shown = F().txtDatabase;
    ChooseInDialog({junk, {}});
    EXPECT_FALSE(logic->cmdDatabase_Click());
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_TRUE(Ask::ShownMessages()[0].startsWith("Error opening your database.  ")) << Ask::ShownMessages()[0].toStdString();
    EXPECT_EQ(Module1::DbEngine, engine);
    EXPECT_EQ(Module1::LocationText(), location);
    EXPECT_EQ(Settings::Get("Database", "DbName"), "Stored.db");
    EXPECT_EQ(Settings::Get("Database", "Engine"), "");
    EXPECT_EQ(F().txtDatabase, shown);
    EXPECT_EQ(Counts(), "0,1,1") << "the old connection still serves";
    EXPECT_EQ(splashes, 0);
    EXPECT_EQ(caption, "");
}

TEST_F(DatabaseTest, ACancelledChooserChangesNothing)
{
    Load();
    // No answer was queued for the chooser, which counts as cancelling it.
    EXPECT_FALSE(logic->cmdDatabase_Click());
    EXPECT_EQ(Settings::Get("Database", "Engine"), "");
    EXPECT_EQ(splashes, 0);
}

TEST_F(DatabaseTest, ANewDatabaseIsAFileInTheDatabaseFolder)
{
    Load();
    if (TestDb::OnServer()) {
        // On a server even a good name is refused, and the test ends here because the cases below
        // make files.
        F().txtNewDb = "Show2008";
        EXPECT_FALSE(logic->cmdCreateDB_Click());
        EXPECT_EQ(Ask::ShownMessages(), QStringList{"New databases are made as SQLite files only; the open database is on a server."});
        return;
    }
    // The cases run in order and build on each other. " Show2008 " is trimmed and given .db;
    // "Show2009.DB" keeps its ending, since one in capitals counts too. The last case is refused
    // because the earlier one made that file. A null file means that nothing is made.
    const struct {
        const char* typed;
        const char* message; // nullptr: made and opened
        const char* file;
    } cases[] = {
        {"   ", "Please enter a name for your new database", nullptr},
        {"CorvaneData", "Database already exists, please select a different name", nullptr},
        {"../x", "Enter a file name only: the new database is made in the folder of the open one.", nullptr},
        {"sub/x", "Enter a file name only: the new database is made in the folder of the open one.", nullptr},
        {" Show2008 ", nullptr, "Show2008.db"},
        {"Show2009.DB", nullptr, "Show2009.DB"},
        {"Show2008", "Database already exists, please select a different name", nullptr},
    };
    for (const auto& c : cases) {
        // Messages and splash count are reset in each pass, so a case is judged by its own
        // effects.
        Ask::ClearScript();
        splashes = 0;
        F().txtNewDb = QLatin1String(c.typed);
        const ActionResult made = logic->cmdCreateDB_Click();
        EXPECT_EQ(Ask::ShownMessages(), c.message ? QStringList{QLatin1String(c.message)} : QStringList()) << c.typed;
        if (!c.file) {
            EXPECT_FALSE(made) << c.typed;
            continue;
        }
        ASSERT_TRUE(made) << c.typed;
        // A new database is also opened, so the program's location, the saved settings and the
        // caption must all follow it.
        EXPECT_EQ(Module1::DbName, c.file);
        EXPECT_EQ(Module1::DbPath, Folder());
        EXPECT_EQ(Settings::Get("Database", "DbName"), c.file);
        EXPECT_EQ(splashes, 1);
        // The aggregates return one row even from an empty table, so a missing configuration row
        // shows up as a count of 0 and not as a failed read.
        Recordset rs = Sql("select count(*), max(ArenaName), max(ComBaud), max(ComPort), max(LastShow) from ShowConfig");
        EXPECT_EQ(QStringList({rs.Text(0), rs.Text(1), rs.Text(2), rs.Text(3), rs.Text(4)}),
                  QStringList({"1", "Corvane", "1200", "1", "0"}));
        EXPECT_EQ(Scalar("select AssocDesc from MemberAssoc where AssocId = 0").toString(), "Home Assoc");
        EXPECT_EQ(caption, "Corvane for Corvane");
    }
    // The names containing a path must leave nothing behind, neither a file above the folder nor a
    // new subfolder.
    EXPECT_FALSE(QFileInfo::exists(Folder() + "/../x.db"));
    EXPECT_FALSE(QFileInfo::exists(Folder() + "/sub"));
}

} // namespace
