/*
 * Checks what the user is told when the show database cannot be written or created, and that
 * nothing is lost or overwritten on the way. A scope guard takes the write right from the
 * database's folder, and under root the process's user as well, so the rules of the file system
 * apply to the code under test. The final counts are read after the guard's scope has ended. The
 * tests on creating a database drive the dialog through scripted answers, which must be queued
 * before the click that asks for them.
 */
#include "core/Module1.h"
#include "core/StatusPanels.h"
#include "core/dlgDatabase.h"
#include "platform/Ask.h"
#include "platform/Settings.h"
#include "support/ShowDb.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;
const QString Lost = QStringLiteral("The database is Read Only.  Your changes are not saved.");

// A folder whose owner may not write it, and the test running as that owner until the end of
// the scope. Root writes any folder, so under root the folder and its files go to "nobody" and
// the test takes that user (root stays the saved user, which brings it back).
class WithoutWriteRight {
public:
    // The order matters: owners are changed while the process is still root, which it must be to
    // give files away, and the user is changed last. Without root the test already owns the
    // folder, so the change of permissions is enough.
    explicit WithoutWriteRight(const QString& folder) : m_folder(folder), m_root(geteuid() == 0)
    {
        if (m_root) {
            // The call stands before "&& m_ok", so the remaining files are still handed over after
            // one has failed, and one failure is remembered to the end.
            for (const QString& name : QDir(folder).entryList(QDir::Files))
                m_ok = chown(QFile::encodeName(folder + '/' + name).constData(), Nobody, Nobody) == 0 && m_ok;
            m_ok = chown(QFile::encodeName(folder).constData(), Nobody, Nobody) == 0 && m_ok;
        }
        // The owner may read and enter the folder but not write it. The files keep their own
        // permissions, so the database file stays writable while no journal can be created beside
        // it.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        // Real and effective user change and the saved one stays 0, which is what allows the
        // destructor to return. The step is left out if a change of owner failed.
        if (m_root) m_ok = m_ok && setresuid(Nobody, Nobody, 0) == 0;
    }
    ~WithoutWriteRight()
    {
        // The user comes back before the permissions. EXPECT is used because an ASSERT returns
        // from the function, which Google Test does not allow in a destructor.
        if (m_root) {
            EXPECT_EQ(setresuid(0, 0, 0), 0);
        }
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A constructor cannot use ASSERT either, so a failed step is kept for the test to check
    // before it relies on the missing right.
    bool Ok() const { return m_ok; }

private:
    QString m_folder;
    bool m_root;
    bool m_ok = true;
};

using UnwritableFolderTest = SqliteFileTest;

TEST_F(UnwritableFolderTest, DatabaseInAFolderWithoutWriteRightOpensReadOnly)
{
    Sql(QStringLiteral("insert into Fees (FeeDesc) values ('Office')"));
    // Closed here so that the next open happens without the write right.
    Module1::DbConnection.reset();
    {
        WithoutWriteRight noWrite(Folder());
        ASSERT_TRUE(noWrite.Ok()) << "cannot take a user without the folder's write right";
        Module1::ConnectDatabase();
        ASSERT_TRUE(Module1::DbConnection);
        EXPECT_TRUE(Module1::ReadOnly());
        EXPECT_TRUE(Ask::ShownLog().isEmpty()); // the file itself is writable: no question
        EXPECT_EQ(StatusPanels::Text(1), QStringLiteral("Database: ") + DbFile() + QStringLiteral(" (Read Only)"));
        ExpectSqlFailures();
        Module1::ExecSql(QStringLiteral("insert into Fees (FeeDesc) values ('Lost?')"));
        Module1::ExecSql(QStringLiteral("insert into Fees (FeeDesc) values ('Lost?')"));
        // Two writes are refused but the message is expected once.
        EXPECT_EQ(Ask::ShownMessages(), QStringList{Lost});
    }
    // Only 'Office', written before the right was taken away, is in the table.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Fees")).toInt(), 1);
}

TEST_F(UnwritableFolderTest, FolderThatLosesWriteRightAfterTheOpenStillTellsTheLostWrite)
{
    // Opened read/write; the journal cannot be made later (SQLite's READONLY_DIRECTORY).
    ASSERT_FALSE(Module1::ReadOnly());
    {
        WithoutWriteRight noWrite(Folder());
        ASSERT_TRUE(noWrite.Ok()) << "cannot take a user without the folder's write right";
        ExpectSqlFailures();
        EXPECT_FALSE(Module1::ExecOk(QStringLiteral("insert into Fees (FeeDesc) values ('Lost?')")));
        Module1::ExecSql(QStringLiteral("insert into Fees (FeeDesc) values ('Lost?')"));
        // Both ways of running a statement fail here, ExecOk with its result as well, and together
        // they give one message.
        EXPECT_EQ(Ask::ShownMessages(), QStringList{Lost});
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Fees")).toInt(), 0);
}

TEST_F(UnwritableFolderTest, FirstStartThatCannotMakeTheDatabaseSaysWhyAndLetsTheUserMakeOne)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A file where the data folder's parent should be: no user can make the folder.
    const QString blocker = QFileInfo(folder).absolutePath();
    // The place is cleared and the folder above it made, so that the blocking file can be created
    // whatever an earlier run left there.
    QDir(blocker).removeRecursively();
    QDir().mkpath(QFileInfo(blocker).absolutePath());
    // The temporary QFile closes at the end of the statement and leaves an empty file. A path that
    // leads through a file fails for root too, so no change of user is needed.
    ASSERT_TRUE(QFile(blocker).open(QIODevice::WriteOnly));
    // With path and name both empty there is no database to go back to, as on a first start.
    Settings::Save(QStringLiteral("Database"), QStringLiteral("Path"), QString());
    Settings::Save(QStringLiteral("Database"), QStringLiteral("DbName"), QString());
    Module1::ResetGlobals();

    const QString chosen = QDir::homePath() + QStringLiteral("/Spring Show.db");
    QString reason;
    // Plays the user: the reason is read before the buttons are pressed, the file name is queued
    // for the question that cmdNew_Click asks, and the dialog's own result is handed back.
    Ask::PushDialog([&](QDialog& d) {
        auto& dlg = static_cast<dlgDatabase&>(d);
        reason = dlg.lblReason->text();
        Ask::PushText(chosen);
        dlg.cmdNew_Click();
        dlg.OKButton_Click();
        return dlg.result();
    });
    Module1::ConnectDatabase();
    QFile::remove(blocker);

    const QString prefix = QStringLiteral("The show database could not be created in ") + folder + QStringLiteral(": ");
    // The text after the prefix is the cause of the failure; its wording is left open, but it may
    // not be empty.
    EXPECT_TRUE(reason.startsWith(prefix) && reason.size() > prefix.size()) << reason.toStdString();
    EXPECT_EQ(Ask::ShownMessages(), QStringList()); // the reason is in the dialog, the new file was made
    EXPECT_EQ(Module1::FullDbName(), chosen);
    // The chosen file is stored in two parts, the folder under Path and "Spring Show.db" under
    // DbName.
    EXPECT_EQ(Settings::Get(QStringLiteral("Database"), QStringLiteral("Path")), QDir::homePath());
    EXPECT_EQ(Settings::Get(QStringLiteral("Database"), QStringLiteral("DbName")), QStringLiteral("Spring Show.db"));
    EXPECT_EQ(StatusPanels::Text(1), QStringLiteral("Database: ") + chosen);
    // The new file holds its starting row as well as its tables.
    EXPECT_EQ(Scalar(QStringLiteral("select AssocDesc from MemberAssoc where AssocId = 0")).toString(), QStringLiteral("Home Assoc"));
    // The globals are reset before the file they refer to is removed, and the two settings are
    // emptied again.
    Module1::ResetGlobals();
    QFile::remove(chosen);
    Settings::Save(QStringLiteral("Database"), QStringLiteral("Path"), QString());
    Settings::Save(QStringLiteral("Database"), QStringLiteral("DbName"), QString());
}

TEST_F(UnwritableFolderTest, NewDatabaseIsNeverMadeOverAnExistingFile)
{
    QFile before(DbFile());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    // The dialog is used directly, without ConnectDatabase and without being shown, as only the
    // button's handler is tested.
    dlgDatabase dlg;
    Ask::PushText(DbFile());
    dlg.cmdNew_Click();
    EXPECT_EQ(Ask::ShownMessages(), QStringList{QStringLiteral("The show database could not be created in ") + Folder()
                                                + QStringLiteral(": A file of that name is there already.")});
    // The refused name is not taken over into the field.
    EXPECT_TRUE(dlg.txtFileName->text().isEmpty());
    QFile after(DbFile());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // The message alone would not show whether the file had been emptied first, so its bytes are
    // compared too.
    EXPECT_EQ(after.readAll(), bytes);
}

} // namespace
