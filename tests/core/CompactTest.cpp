/*
 * Checks the compacting of the SQLite file by its effect on disk: the size, the files left in the
 * folder and the rows still readable. The tests first fill and empty a table, since deleted rows
 * leave unused space in the file. Compacting closes the program's own connection, so the rows are
 * counted afterwards through a separate one.
 */
#include "core/Compact.h"

#include "platform/WriteTransaction.h"
#include "support/ShowDb.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

class CompactTest : public SqliteFileTest {
protected:
    // Writes 3000 members with 180 characters of notes each, over half a million characters, and
    // deletes all but 10. SQLite by default keeps the freed pages in the file, so it stays large
    // until it is compacted.
    void FillAndEmpty()
    {
        const QString notes(180, QLatin1Char('x'));
        // One transaction spares a separate commit for each of the 3000 inserts.
        WriteTransaction tx(Module1::Db());
        for (int i = 1; i <= 3000; ++i)
            Sql(QStringLiteral("insert into Members (MemberId, LastName, Notes) values (?, ?, ?)"), {i, QStringLiteral("L%1").arg(i), notes});
        Sql(QStringLiteral("delete from Members where MemberId > 10"));
        ASSERT_TRUE(tx.Commit());
    }
    // Hidden files are listed too, so a leftover journal or temporary copy would show up.
    QStringList FolderFiles() const { return QDir(Folder()).entryList(QDir::Files | QDir::Hidden); }
    int Members(const QString& file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("compact-check"));
        db.setDatabaseName(file);
        // Stays at -1 if the file cannot be opened or read, which keeps a failure apart from an
        // empty table.
        int n = -1;
        if (db.open()) {
            QSqlQuery q(QStringLiteral("select count(*) from Members"), db);
            if (q.next()) n = q.value(0).toInt();
        }
        // The query has already gone with its block, and the handle is now let go as well: Qt
        // warns about a connection still in use if either exists when it is removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("compact-check"));
        return n;
    }
};

TEST_F(CompactTest, ShrinksInPlaceAndLeavesOnlyTheFile)
{
    FillAndEmpty();
    const QString file = DbFile();
    const qint64 before = QFileInfo(file).size();
    Module1::CompactDatabase();
    EXPECT_FALSE(Module1::DbConnection); // closed first
    EXPECT_LT(QFileInfo(file).size(), before / 2);
    EXPECT_EQ(FolderFiles(), QStringList{QStringLiteral("CorvaneData.db")});
    EXPECT_EQ(Members(file), 10);
}

TEST_F(CompactTest, FileInUseElsewhereStaysIntact)
{
    FillAndEmpty();
    const QString file = DbFile();
    const qint64 before = QFileInfo(file).size();
    {
        // Another workstation in the middle of reading.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-workstation"));
        other.setDatabaseName(file);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
        // BEGIN alone takes no lock in SQLite; the first read does. The transaction then keeps it
        // until the COMMIT, so the file is in use for the whole of the compacting.
        ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from Members")) && q.next());
        Module1::CompactDatabase();
        q.exec(QStringLiteral("COMMIT"));
        q = QSqlQuery();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other-workstation"));
    // An unchanged size shows that the compacting gave way to the reader.
    EXPECT_EQ(QFileInfo(file).size(), before);
    EXPECT_EQ(FolderFiles(), QStringList{QStringLiteral("CorvaneData.db")});
    EXPECT_EQ(Members(file), 10);
}

// The first call does the work and closes the connection. The time stamp is taken after it, so the
// second call is the only one that could change it.
TEST_F(CompactTest, NothingOpenDoesNothing)
{
    Module1::CompactDatabase();
    const QDateTime stamp = QFileInfo(DbFile()).lastModified();
    Module1::CompactDatabase(); // the connection is gone: it ends at once
    EXPECT_EQ(QFileInfo(DbFile()).lastModified(), stamp);
}

} // namespace
