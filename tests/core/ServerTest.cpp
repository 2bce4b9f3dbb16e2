// The show database on a PostgreSQL server: what differs from the SQLite file. Run with the suite
// on a server (CORVANE_TEST_ENGINE=PostgreSQL); skipped on SQLite.
#include "core/Compact.h"
#include "core/Module1.h"
#include "core/StatusPanels.h"
#include "core/TableValidate.h"
#include "platform/Ask.h"
#include "platform/Settings.h"
#include "platform/SqlLog.h"
#include "platform/WriteTransaction.h"
#include "support/ShowDb.h"

#include <QDir>

namespace {

// Works on the test's own show database on the server, and reads the column definitions back from
// PostgreSQL's catalogue views.
class ServerTest : public ShowDbTest {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from here, so the base class sets nothing up and the test body is not
        // run.
        if (!TestDb::OnServer()) GTEST_SKIP() << "PostgreSQL only: the suite runs on SQLite files";
        ShowDbTest::SetUp();
    }
    // Names are to be given in lower case, as PostgreSQL folds unquoted names when it creates
    // tables. The value asked for is itself a column name, which cannot be bound, so it is joined
    // into the text, while the table and the column are bound.
    QString Column(const QString& table, const QString& column, const QString& what)
    {
        return Scalar(QStringLiteral("select ") + what + QStringLiteral(" from information_schema.columns "
                                                                         "where table_schema = current_schema() and table_name = ? and column_name = ?"),
                      {table, column})
            .toString();
    }
};

TEST_F(ServerTest, TheCheckOnAnUpToDateDatabaseWritesAndLogsNothing)
{
    // Run inside an open write transaction that the check joins: any write would give it an id.
    WriteTransaction tx(Module1::Db());
    // Without an open transaction the check would have nothing to join, and the id asked for below
    // would say nothing about it.
    ASSERT_TRUE(tx.Active());
    TableValidate::ValidateConnection(Module1::Db(), true);
    EXPECT_TRUE(TableValidate::LastLog().isEmpty()) << TableValidate::LastLog().toStdString();
    // PostgreSQL gives a transaction its id at the first write, and this function reads it without
    // causing one to be given; NULL therefore means that nothing was written so far.
    EXPECT_TRUE(Scalar(QStringLiteral("select txid_current_if_assigned()")).isNull());
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
}

TEST_F(ServerTest, TheCheckAddsMissingTablesAndColumnsWithTheFileLogLines)
{
    // One whole table and one single column are taken away, so both kinds of repair show in one
    // log. FEES gets a line for the table and one for its column, MEMBERS only the line for Notes.
    Sql(QStringLiteral("drop table Fees"));
    Sql(QStringLiteral("alter table Members drop column Notes"));
    TableValidate::ValidateConnection(Module1::Db(), false);
    EXPECT_EQ(TableValidate::LastLog().toStdString(),
              " Table Added: FEES\r\n Table update: FEES Column Added: FeeDesc\r\n Table update: MEMBERS Column Added: Notes\r\n");
    // The first check has put both back, so the second finds nothing to add.
    TableValidate::ValidateConnection(Module1::Db(), false);
    EXPECT_TRUE(TableValidate::LastLog().isEmpty());
}

TEST_F(ServerTest, ColumnTypesFollowTheFileRules)
{
    // The expected values are compared as the text information_schema gives: udt_name holds the
    // short type names, such as int4 for integer, and is able to name citext, an extension's type;
    // the other two read YES or NO.
    struct Case {
        const char* table;
        const char* column;
        const char* type;
        const char* nullable;
        const char* identity;
    } cases[] = {
        {"members", "lastname", "citext", "YES", "NO"},        // case-insensitive like NOCASE
        {"showevents", "eventamt", "float8", "YES", "NO"},
        {"shows", "raceid", "int4", "NO", "YES"},              // the database's own counter
        {"showpayments", "paymentid", "int4", "NO", "YES"},
        {"eventdraw", "rowid", "int8", "NO", "YES"},           // ORDER BY rowid keeps its meaning
    };
    for (const Case& c : cases) {
        // Names the failing case, for example "members.lastname", since the three checks are the
        // same lines for each.
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        EXPECT_EQ(Column(c.table, c.column, QStringLiteral("udt_name")), QLatin1String(c.type));
        EXPECT_EQ(Column(c.table, c.column, QStringLiteral("is_nullable")), QLatin1String(c.nullable));
        EXPECT_EQ(Column(c.table, c.column, QStringLiteral("is_identity")), QLatin1String(c.identity));
    }
    // A yes/no column stores 0 when nothing is written to it.
    Sql(QStringLiteral("insert into ShowEvents (RaceId, EventId) values (1, 1)"));
    EXPECT_EQ(Scalar(QStringLiteral("select EventLocked from ShowEvents")).toInt(), 0);
    // Counted before the insert as well, so the 1 found afterwards can only come from 'Smith'
    // matching 'SMITH'.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Members where LastName = 'SMITH'")).toInt(), 0);
    Sql(QStringLiteral("insert into Members (MemberId, LastName) values (1, 'Smith')"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Members where LastName = 'SMITH'")).toInt(), 1);
}

TEST_F(ServerTest, TheSettingsStoreNamesTheServerAndARefusedLoginShowsTheServersMessage)
{
    // Copied before ResetGlobals, because the location is still needed for the store and for the
    // expected panel text.
    const ServerLocation server = Module1::DbServer;
    const auto store = [](const ServerLocation& s) {
        Settings::Save(QStringLiteral("Database"), QStringLiteral("Engine"), QStringLiteral("PostgreSQL"));
        Settings::Save(QStringLiteral("Database"), QStringLiteral("Host"), s.host);
        Settings::Save(QStringLiteral("Database"), QStringLiteral("Name"), s.name);
        Settings::Save(QStringLiteral("Database"), QStringLiteral("User"), s.user);
    };
    // The globals are reset before each connect, so that the server has to be found through the
    // stored settings.
    Module1::ResetGlobals();
    store(server);
    Module1::ConnectDatabase();
    ASSERT_TRUE(Module1::DbConnection);
    EXPECT_EQ(Module1::DbConnection->Engine(), Engine::PostgreSQL);
    EXPECT_EQ(StatusPanels::Text(1), QStringLiteral("Database: ") + server.name + QStringLiteral(" on ") + server.host);
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());

    Module1::ResetGlobals();
    // Differs from the working location in the user alone, so the refusal can be put down to the
    // login.
    ServerLocation stranger = server;
    stranger.user = QStringLiteral("nobody_here");
    store(stranger);
    Module1::ConnectDatabase();
    EXPECT_FALSE(Module1::DbConnection);
    const QStringList shown = Ask::ShownMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Error opening your database.  "))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("nobody_here"))) << shown[0].toStdString();
    // ShownMessages holds the message alone, while ShownLog counts the dialog too: entry 0 is the
    // error, entry 1 the dialog.
    ASSERT_EQ(Ask::ShownLog().size(), 2); // then the dialog came back (cancelled here)
    EXPECT_EQ(Ask::ShownLog()[1].kind, QStringLiteral("dialog"));
    // Puts the engine setting back to the file engine, as the settings were written by this test
    // and not by the fixture.
    Settings::Save(QStringLiteral("Database"), QStringLiteral("Engine"), QStringLiteral("SQLite"));
}

TEST_F(ServerTest, CompactionOnlyCloses)
{
    Module1::CompactDatabase();
    EXPECT_FALSE(Module1::DbConnection);
    EXPECT_TRUE(SqlLog::Entries().isEmpty());
    // Hidden files are listed too, so a working copy or a backup under a dotted name would also
    // fail the test.
    EXPECT_TRUE(QDir(Folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
