// The first rows (home association, settings row) of a database whose first start was cut off after
// the tables: the next open writes what is missing, and leaves rows that are there as they are.
#include "core/Module1.h"
#include "core/TableValidate.h"
#include "platform/Ask.h"
#include "platform/SqlLog.h"
#include "platform/WriteTransaction.h"
#include "support/ShowDb.h"

#include <QFile>

namespace {

// Both tests start from a database whose tables and first rows already exist, so a first start cut
// off early is imitated by deleting those rows before the next open.
class FirstRowsTest : public ShowDbTest {
protected:
    // Whether the schema check, run inside a write of this connection, wrote anything.
    bool CheckWrites()
    {
        WriteTransaction tx(Module1::Db());
        EXPECT_TRUE(tx.Active());
        // Each engine has its own sign of a write. The server gives a transaction an id only once
        // it writes, so the query returns null until then. SQLite's total_changes() is a running
        // count of rows changed on this connection, so it has to be compared with an earlier
        // reading.
        const QString written = TestDb::OnServer() ? QStringLiteral("select txid_current_if_assigned()") : QStringLiteral("select total_changes()");
        const QVariant before = Scalar(written);
        // Validation uses the same connection as the two readings and runs between them, because
        // both signs belong to one connection.
        TableValidate::ValidateConnection(Module1::Db(), false);
        const QVariant after = Scalar(written);
        // The rollback comes after the second reading, so whatever validation wrote is still
        // detected but does not stay in the database.
        tx.Rollback();
        return TestDb::OnServer() ? !after.isNull() : after != before;
    }
    QByteArray FileBytes()
    {
        QFile f(DbFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(FirstRowsTest, AMissingFirstRowIsWrittenOnceAtTheNextOpenAndAPresentOneKeepsItsValues)
{
    // The four cases share one database. Each round relies on the open in the round before having
    // put back the rows it deleted.
    const struct { bool assocMissing, settingsMissing; } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "assoc missing " << c.assocMissing << ", settings missing " << c.settingsMissing);
        // Rows of the user's own: they stay as they are.
        Sql(QStringLiteral("update MemberAssoc set AssocDesc = ? where AssocId = 0"), {QStringLiteral("Valley Assoc")});
        Sql(QStringLiteral("update ShowConfig set ComBaud = ?, LastShow = ?"), {QStringLiteral("9600"), 7});
        // Deleting after the updates tells the two outcomes apart: a rewritten row shows the
        // default values, a kept one the values set just above.
        if (c.assocMissing) Sql(QStringLiteral("delete from MemberAssoc"));
        if (c.settingsMissing) Sql(QStringLiteral("delete from ShowConfig"));

        ASSERT_TRUE(Module1::OpenDatabase());
        Recordset assoc = Sql(QStringLiteral("select AssocDesc from MemberAssoc where AssocId = 0"));
        ASSERT_EQ(assoc.RecordCount(), 1);
        EXPECT_EQ(assoc.Text(0), c.assocMissing ? QStringLiteral("Home Assoc") : QStringLiteral("Valley Assoc"));
        Recordset cfg = Sql(QStringLiteral("select ComBaud, ComParity, ComStop, ComPort, ComWord, LastShow from ShowConfig"));
        ASSERT_EQ(cfg.RecordCount(), 1);
        // With the settings row missing, the baud rate reads 1200 and the last show 0. With the
        // row kept they read 9600 and 7. The four columns between them were not updated, so they
        // hold the same values either way.
        const QStringList want = c.settingsMissing ? QStringList{"1200", "O", "1", "1", "8", "0"} : QStringList{"9600", "O", "1", "1", "8", "7"};
        EXPECT_EQ(QStringList({cfg.Text(0), cfg.Text(1), cfg.Text(2), cfg.Text(3), cfg.Text(4), cfg.Text(5)}), want);

        // Opened again: nothing is written, and there is still one of each.
        EXPECT_FALSE(CheckWrites());
        // Only a file database has bytes to compare. total_changes() counts changed rows alone, so
        // this comparison also covers other changes to the file.
        if (!TestDb::OnServer()) {
            const QByteArray before = FileBytes();
            ASSERT_TRUE(Module1::OpenDatabase());
            EXPECT_EQ(FileBytes(), before);
        }
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from MemberAssoc")).toInt(), 1);
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ShowConfig")).toInt(), 1);
    }
}

TEST_F(FirstRowsTest, ARefusedFirstRowEndsTheOpenWithTheEnginesReasonAndTheOpenAfterWritesIt)
{
    ExpectSqlFailures();
    Sql(QStringLiteral("delete from ShowConfig"));
    // The row is deleted before inserts are refused, so the open has a first row to write and that
    // insert is what fails.
    RefuseWrites(QStringLiteral("ShowConfig"), QStringLiteral("insert"));
    Module1::ConnectDatabase();
    const QStringList shown = Ask::ShownMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Error opening your database.  "))) << shown[0].toStdString();
    // The engine's own text has to follow the fixed opening words, so the user sees the cause as
    // well.
    EXPECT_TRUE(shown[0].contains(QStringLiteral("refused"))) << shown[0].toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ShowConfig")).toInt(), 0);

    AllowWrites(QStringLiteral("ShowConfig"));
    // Clearing the log here drops the refused insert from the first open, so the final check
    // judges the second open alone.
    SqlLog::Clear();
    ASSERT_TRUE(Module1::OpenDatabase());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ShowConfig")).toInt(), 1);
    EXPECT_TRUE(SqlLog::Entries().isEmpty()) << SqlLog::Entries().join('\n').toStdString();
}

} // namespace
