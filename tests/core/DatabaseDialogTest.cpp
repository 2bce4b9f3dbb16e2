// The database dialog's server fields, and the way back to it when a server cannot be opened.
#include "core/Module1.h"
#include "core/StatusPanels.h"
#include "core/dlgDatabase.h"
#include "platform/Ask.h"
#include "platform/Settings.h"
#include "support/ShowDb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
const QString Section = QStringLiteral("Database");

// The text is sent as key presses, so it passes any validator on the box, which setText would go
// round. The box is cleared first because keys are added to what is already there.
void Type(QLineEdit* box, const QString& text)
{
    box->clear();
    QTest::keyClicks(box, text);
}

class DatabaseDialogTest : public ShowDbTest {
protected:
    // Runs after a failed ASSERT too, so a stored server never reaches the next test. Path and
    // DbName are on the list because a successful connect stores them.
    void TearDown() override
    {
        for (const char* key : {"Engine", "Host", "Port", "Name", "User", "Path", "DbName"})
            Settings::Save(Section, QLatin1String(key), QString());
        ShowDbTest::TearDown();
    }
};

TEST_F(DatabaseDialogTest, TheServerBoxesFollowTheChoiceAndABadValueKeepsTheDialogOpen)
{
    Module1::ResetGlobals();
    dlgDatabase dlg;
    EXPECT_TRUE(dlg.optSQLite->isChecked());
    EXPECT_FALSE(dlg.txtHost->isEnabled());
    EXPECT_TRUE(dlg.cmdGetPath->isEnabled());
    // A real click runs the same signals as the user's, and these switch the two groups of fields
    // over.
    QTest::mouseClick(dlg.optServer, Qt::LeftButton);
    ASSERT_TRUE(dlg.optServer->isChecked());
    EXPECT_TRUE(dlg.txtHost->isEnabled());
    EXPECT_FALSE(dlg.cmdGetPath->isEnabled());
    EXPECT_FALSE(dlg.cmdNew->isEnabled());

    // Each row has one bad field, so the message can only be about that one. 70000 is a number but
    // lies above 65535, and a name of two spaces counts as empty.
    const struct { const char* port; const char* name; const char* message; } refused[] = {
        {"54x2", "shows", "The port must be a number from 1 to 65535, or empty for the usual one."},
        {"70000", "shows", "The port must be a number from 1 to 65535, or empty for the usual one."},
        {"5432", "  ", "Enter the name of the database on the server."},
    };
    for (const auto& c : refused) {
        Ask::ClearScript();
        Type(dlg.txtPort, QLatin1String(c.port));
        Type(dlg.txtName, QLatin1String(c.name));
        QTest::mouseClick(dlg.OKButton, Qt::LeftButton);
        EXPECT_EQ(Ask::ShownMessages(), QStringList{QLatin1String(c.message)}) << c.port;
        // A dialog's result is Rejected until it is accepted, so this shows that OK did not close
        // it. The engine in Module1 must not change either, or a refused entry would take effect
        // at the next connect.
        EXPECT_EQ(dlg.result(), QDialog::Rejected) << c.port;
        EXPECT_EQ(Module1::DbEngine, Engine::SQLite) << c.port;
    }

    Type(dlg.txtHost, QStringLiteral(" office-pc "));
    Type(dlg.txtPort, QStringLiteral("5433"));
    Type(dlg.txtName, QStringLiteral("shows"));
    Type(dlg.txtUser, QStringLiteral("sally"));
    QTest::mouseClick(dlg.OKButton, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Module1::DbEngine, Engine::PostgreSQL);
    // The blanks typed around the host are gone. Left in, they would become part of the name to
    // look up.
    EXPECT_EQ(Module1::DbServer.host, QStringLiteral("office-pc"));
    EXPECT_EQ(Module1::DbServer.port, 5433);
    EXPECT_EQ(Module1::DbServer.name, QStringLiteral("shows"));
    EXPECT_EQ(Module1::DbServer.user, QStringLiteral("sally"));

    // Opened again, it shows the server as chosen.
    dlgDatabase again;
    // This is a new dialog object, so its boxes can only be filled from what OK stored outside the
    // first one.
    EXPECT_TRUE(again.optServer->isChecked());
    EXPECT_EQ(again.txtHost->text(), QStringLiteral("office-pc"));
    EXPECT_EQ(again.txtPort->text(), QStringLiteral("5433"));
    EXPECT_EQ(again.txtUser->text(), QStringLiteral("sally"));
}

// A server that cannot be opened is told with the server's words, then the dialog comes back with
// what was tried; the user may try again or choose the file, which is then stored.
TEST_F(DatabaseDialogTest, AServerThatCannotBeOpenedIsToldAndTheDialogComesBackUntilAChoiceOpens)
{
    const QString file = DbFile();
    // Copied before ResetGlobals clears the location, because the second dialog needs it to reach
    // a database that opens.
    const ServerLocation server = Module1::DbServer;
    Module1::ResetGlobals();
    // PostgreSQL's client takes a host that begins with a slash as a folder with a local socket.
    // This folder does not exist, so the attempt fails without any network.
    const ServerLocation nowhere{Folder() + QStringLiteral("/no-server"), 0, QStringLiteral("shows"), QStringLiteral("sally")};
    Settings::Save(Section, QStringLiteral("Engine"), QStringLiteral("PostgreSQL"));
    Settings::Save(Section, QStringLiteral("Host"), nowhere.host);
    Settings::Save(Section, QStringLiteral("Name"), nowhere.name);
    Settings::Save(Section, QStringLiteral("User"), nowhere.user);

    QStringList prefilled;
    // Queued dialogs are used in the order they are pushed, one for each time the program opens
    // one. The functions run inside ConnectDatabase, so the local variables they refer to are
    // still alive.
    Ask::PushDialog([&](QDialog& d) { // tried once more as it was
        auto& dlg = static_cast<dlgDatabase&>(d);
        prefilled << (dlg.optServer->isChecked() ? QStringLiteral("server") : QStringLiteral("file")) << dlg.txtHost->text()
                  << dlg.txtName->text() << dlg.txtUser->text();
        // Nothing was changed, so the same server is tried again and fails again. This gives the
        // second message.
        dlg.OKButton_Click();
        return dlg.result();
    });
    Ask::PushDialog([&](QDialog& d) { // then the database that opens
        auto& dlg = static_cast<dlgDatabase&>(d);
        // The same test runs against either engine, and the choice that opens must be the one the
        // test database lives on.
        if (TestDb::OnServer()) {
            Type(dlg.txtHost, server.host);
            Type(dlg.txtName, server.name);
            Type(dlg.txtUser, server.user);
        } else {
            dlg.optSQLite->setChecked(true);
            // The path must be queued before the click, which takes it in place of a file picked
            // by the user.
            Ask::PushText(file);
            dlg.cmdGetPath_Click();
        }
        dlg.OKButton_Click();
        return dlg.result();
    });
    Module1::ConnectDatabase();

    EXPECT_EQ(prefilled, (QStringList{QStringLiteral("server"), nowhere.host, nowhere.name, nowhere.user}));
    const QStringList shown = Ask::ShownMessages();
    // One message for the stored server and one for the retry; the third attempt opens and says
    // nothing.
    ASSERT_EQ(shown.size(), 2) << shown.join('|').toStdString();
    for (const QString& text : shown) {
        EXPECT_TRUE(text.startsWith(QStringLiteral("Error opening your database.  "))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("no-server"))) << text.toStdString(); // the server's own message
    }
    ASSERT_TRUE(Module1::DbConnection);
    if (TestDb::OnServer()) {
        // ConnectDatabase stores the choice that opened, so the next start goes straight to it.
        EXPECT_EQ(Settings::Get(Section, QStringLiteral("Engine")), QStringLiteral("PostgreSQL"));
        EXPECT_EQ(Settings::Get(Section, QStringLiteral("Host")), server.host);
        EXPECT_EQ(Settings::Get(Section, QStringLiteral("Name")), server.name);
        EXPECT_EQ(StatusPanels::Text(1), QStringLiteral("Database: ") + server.Describe());
    } else {
        EXPECT_EQ(Settings::Get(Section, QStringLiteral("Engine")), QStringLiteral("SQLite"));
        EXPECT_EQ(Settings::Get(Section, QStringLiteral("DbName")), QStringLiteral("CorvaneData.db"));
        EXPECT_EQ(Settings::Get(Section, QStringLiteral("Host")), nowhere.host); // the server stays for another time
        EXPECT_EQ(StatusPanels::Text(1), QStringLiteral("Database: ") + file);
    }
    // The failed attempts before this one must not lead to a second settings row.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ShowConfig")).toInt(), 1);
}

TEST_F(DatabaseDialogTest, CancellingAfterARefusalLeavesNoDatabaseOpen)
{
    Module1::ResetGlobals();
    // The server is set in Module1 directly, so the stored settings play no part here.
    Module1::DbEngine = Engine::PostgreSQL;
    Module1::DbServer = {Folder() + QStringLiteral("/no-server"), 0, QStringLiteral("shows"), QString()};
    Module1::ConnectDatabase(); // the scripted dialog is cancelled
    EXPECT_EQ(Ask::ShownMessages().size(), 1);
    // The order counts: first the error message, then the dialog. No second attempt follows the
    // cancel, or there would be more entries.
    ASSERT_EQ(Ask::ShownLog().size(), 2);
    EXPECT_EQ(Ask::ShownLog()[1].kind, QStringLiteral("dialog"));
    EXPECT_FALSE(Module1::DbConnection);
}
} // namespace
