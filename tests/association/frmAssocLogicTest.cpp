/*
 * Exercises the association page from loading to registration and logon. Form_Load copies the
 * database row and the user's stored passwords into page.fields; a test changes those boxes or
 * calls BoxLeft, runs a command, and then reads back the database, the password store or the calls
 * the service recorded. Passwords have a rule of their own: they move out of their old database
 * columns into the user's store, and a column is emptied only once the store has the value.
 * Registration and logon depend on the first record of the service's reply.
 */
#include "AssocService.h"
#include "association/Secrets.h"
#include "association/frmAssocLogic.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "support/ShowDb.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

// The association answers with its own id, "WRA", which differs from the "2" the producer sends
// when registering. Phone2 is present but empty.
const QString kRegistered = QStringLiteral(
    "<NewDataSet><Table><Welcome>Welcome, Rocking R</Welcome><Name>Western Rodeo Assn</Name><Address>9 Arena Way</Address>"
    "<City>Casper</City><State>WY</State><Zip>82601</Zip><Contact>Bo Hart</Contact><Phone1>307-555-0199</Phone1>"
    "<Phone2></Phone2><Email>office@wra.example</Email><AssocId>WRA</AssocId></Table></NewDataSet>");

class frmAssocLogicTest : public ShowDbTest {
protected:
    void SetUp() override
    {
        ShowDbTest::SetUp();
        Settings::Save(QStringLiteral("Association"), QStringLiteral("Scheme"), QStringLiteral("http"));
        Settings::Save(QStringLiteral("Association"), QStringLiteral("TimeoutSeconds"), QStringLiteral("30"));
        // Passwords are kept per user and not in the test database, so a value saved by one test
        // would still be there for the next.
        for (const QString& key : {Secrets::ProducerPass, Secrets::OnlineEntryLogin, Secrets::OnlineEntryPwd})
            Secrets::Save(key, QString());
        // The registration test expects this date back, as 2026-12-15 in the table and 12/15/2026
        // on the page.
        Clock::Set(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    }
    void TearDown() override
    {
        Clock::Set({});
        ShowDbTest::TearDown();
    }
    // The page loaded, its site box on the test service.
    void Load()
    {
        page.Form_Load();
        // Set after loading, since Form_Load fills this box from the database and would overwrite
        // it.
        page.fields.txtAssocUrl = service.Site();
    }
    AssocService service;
    frmAssocLogic page;
};

TEST_F(frmAssocLogicTest, AnEmptyTableGetsTheProducerRowNamedNone)
{
    page.Form_Load();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Association")).toInt(), 1);
    EXPECT_EQ(page.fields.txtName, QStringLiteral("None"));
    EXPECT_EQ(page.fields.txtProdId, QString());
    EXPECT_EQ(page.fields.txtAssocUrl, QString());
    EXPECT_FALSE(page.fields.cmdGetEnabled);
    // A second load must find the row made by the first and not add another.
    page.Form_Load();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Association")).toInt(), 1);
}

TEST_F(frmAssocLogicTest, ABoxWritesItsTrimmedTextWhenItChanged)
{
    page.Form_Load();
    // The blanks are trimmed before the text is stored, and the apostrophe has to survive the
    // write.
    ASSERT_TRUE(page.BoxLeft(QStringLiteral("txtName"), QStringLiteral("  O'Neil Rodeo ")).Ok);
    EXPECT_EQ(Scalar(QStringLiteral("select ProducerName from Association")).toString(), QStringLiteral("O'Neil Rodeo"));
    // Leaving it unchanged writes nothing: a refused write would show.
    RefuseWrites(QStringLiteral("Association"), QStringLiteral("update"));
    // The stored name is already "O'Neil Rodeo", so no update is tried and the refusal set up
    // above is not met.
    EXPECT_TRUE(page.BoxLeft(QStringLiteral("txtName"), QStringLiteral("O'Neil Rodeo")).Ok);
    ExpectSqlFailures();
    // The same refusal does stop a box whose text has changed. This also shows that the check
    // above passed because nothing was written, not because writes still worked.
    EXPECT_FALSE(page.BoxLeft(QStringLiteral("txtCity"), QStringLiteral("Cody")).Ok);
}

TEST_F(frmAssocLogicTest, PasswordsLiveInThisUsersStoreAndNoColumn)
{
    page.Form_Load();
    // The old places for the passwords. The load before this created the Association row that the
    // update needs; the load after it moves the values into the user's store and shows them in the
    // boxes.
    Sql(QStringLiteral("update Association set ProducerPass = 'old#pw'"));
    Sql(QStringLiteral("update ShowConfig set OnlineEntryLogin = 'ann', OnlineEntryPwd = 'en#pw'"));
    page.Form_Load();
    EXPECT_EQ(page.fields.txtProdPass, QStringLiteral("old#pw"));
    EXPECT_EQ(page.fields.txtEnLogin, QStringLiteral("ann"));
    EXPECT_EQ(page.fields.txtEnPwd, QStringLiteral("en#pw"));
    ASSERT_TRUE(page.BoxLeft(QStringLiteral("txtProdPass"), QStringLiteral("new#pw")).Ok);
    EXPECT_EQ(Secrets::Get(Secrets::ProducerPass), QStringLiteral("new#pw"));
    // Neither the move at load nor the later change may leave a password in a column. The online
    // entry login is moved along with its password.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Association where ProducerPass is not null")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ShowConfig where OnlineEntryLogin is not null or OnlineEntryPwd is not null")).toInt(),
              0);
}

// This user's settings file replaced by a folder: no write reaches it, not even root's.
struct UnwritableStore {
    // The QSettings object is made only to learn the file's path. The settings file is deleted
    // with its contents and is not put back afterwards.
    UnwritableStore() : file(QSettings(QStringLiteral("Corvane"), QStringLiteral("Corvane")).fileName())
    {
        QFile::remove(file);
        made = QDir().mkpath(file);
    }
    // Removes the folder only if it is empty; after that the settings file can be created again.
    ~UnwritableStore() { QDir().rmdir(file); }
    const QString file;
    // The result is kept for the test to check, because a googletest ASSERT cannot be used in a
    // constructor.
    bool made = false;
};

TEST_F(frmAssocLogicTest, APasswordLeavesItsColumnOnlyOnceThisUsersStoreHoldsIt)
{
    page.Form_Load();
    Sql(QStringLiteral("update Association set ProducerPass = 'old#pw'"));
    Sql(QStringLiteral("update ShowConfig set OnlineEntryPwd = 'en#pw'"));
    {
        // Lives only to the end of this block, so the load that follows finds a store it can write
        // to.
        const UnwritableStore store;
        ASSERT_TRUE(store.made);
        // Loaded twice because a failed move must leave the column as it was: had the first load
        // emptied it, the password would be lost by the second.
        for (int load = 1; load <= 2; ++load) {
            page.Form_Load();
            EXPECT_EQ(Scalar(QStringLiteral("select ProducerPass from Association")).toString(), QStringLiteral("old#pw")) << load;
            EXPECT_EQ(Scalar(QStringLiteral("select OnlineEntryPwd from ShowConfig")).toString(), QStringLiteral("en#pw")) << load;
        }
    }
    // With the store writable again, the same load finishes the move: first the value in the
    // store, then the column emptied.
    page.Form_Load();
    EXPECT_EQ(Secrets::Get(Secrets::ProducerPass), QStringLiteral("old#pw"));
    EXPECT_EQ(Secrets::Get(Secrets::OnlineEntryPwd), QStringLiteral("en#pw"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Association where ProducerPass is not null")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ShowConfig where OnlineEntryPwd is not null")).toInt(), 0);

    // A typed password that the store cannot take is said to be unsaved.
    const UnwritableStore store;
    ASSERT_TRUE(store.made);
    const ActionResult typed = page.BoxLeft(QStringLiteral("txtProdPass"), QStringLiteral("new#pw"));
    EXPECT_FALSE(typed.Ok);
    EXPECT_EQ(typed.Message, QStringLiteral("This user's settings could not be written: the value was not saved."));
}

TEST_F(frmAssocLogicTest, TheUploadRecipientIsTheLastSettingsRows)
{
    const struct {
        const char* what;
        std::vector<const char*> added; // rows after the first, whose recipient is first@x.org
        QString shown;
    } cases[] = {
        {"one row", {}, QStringLiteral("first@x.org")},
        {"two rows", {"last@x.org"}, QStringLiteral("last@x.org")},
        {"a last row without one", {"mid@x.org", ""}, QString()},
    };
    for (const auto& c : cases) {
        // Cuts the table back to its first row, so that each case starts from one row and adds its
        // own. The update below can then do without a where clause.
        Sql(QStringLiteral("delete from ShowConfig where rowid > (select min(rowid) from ShowConfig)"));
        Sql(QStringLiteral("update ShowConfig set AssocUploadEmail = 'first@x.org'"));
        for (const char* recipient : c.added)
            Sql(QStringLiteral("insert into ShowConfig (AssocUploadEmail) values (?)"), {QString::fromLatin1(recipient)});
        page.Form_Load();
        EXPECT_EQ(page.fields.txtRecip, c.shown) << c.what;
    }
}

TEST_F(frmAssocLogicTest, RegistrationWritesTheAssociationOnce)
{
    Sql(QStringLiteral("insert into MemberAssoc (AssocId, AssocDesc) values (5, 'NRA')"));
    Load();
    page.fields.txtName = QStringLiteral(" O'Neil Rodeo ");
    page.fields.txtAddress1 = QStringLiteral("1 Ranch Rd");
    page.fields.txtAssocId = QStringLiteral("2");
    page.fields.txtProdId = QStringLiteral("P100");
    page.fields.txtProdPass = QStringLiteral("pw");
    service.Replies[QStringLiteral("ProducerRegister")] = kRegistered;

    // Pressing the button twice sends two requests, but the second must not add the association to
    // MemberAssoc again.
    for (int press = 0; press < 2; ++press) {
        const ActionResult done = page.cmdRegister();
        ASSERT_TRUE(done.Ok) << done.Message.toStdString();
    }
    ASSERT_EQ(service.Calls.size(), 2u);
    const QStringList sent = service.Calls[0].values;
    ASSERT_EQ(sent.size(), 13);
    // Apostrophes are doubled in the values sent, so O'Neil goes out as O''Neil. The name is
    // trimmed first.
    EXPECT_EQ(sent.mid(0, 6), (QStringList{"2", "P100", "pw", "O''Neil Rodeo", "1 Ranch Rd", "1 Ranch Rd"}));

    const Recordset a = Sql(QStringLiteral("select AssocId, ProducerAssocId, AssocName, AssocCity, AssocUrl, ProducerId, "
                                           "ProducerRegisterDate from Association"));
    // Both id columns take the id from the reply, not the "2" that was typed and sent.
    EXPECT_EQ(a.Text(0), QStringLiteral("WRA"));
    EXPECT_EQ(a.Text(1), QStringLiteral("WRA"));
    EXPECT_EQ(a.Text(2), QStringLiteral("Western Rodeo Assn"));
    EXPECT_EQ(a.Text(3), QStringLiteral("Casper"));
    EXPECT_EQ(a.Text(4), service.Site());
    EXPECT_EQ(a.Text(5), QStringLiteral("P100"));
    // Only the date part is compared; the page shows the same day in its own format below.
    EXPECT_EQ(a.Text(6).left(10), QStringLiteral("2026-12-15"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from MemberAssoc where AssocDesc = 'WRA'")).toInt(), 1);
    // The new association gets the next number after the highest in use: 5 is taken by NRA, so WRA
    // becomes 6.
    EXPECT_EQ(Scalar(QStringLiteral("select AssocId from MemberAssoc where AssocDesc = 'WRA'")).toInt(), 6);
    EXPECT_EQ(page.fields.lblWelcome, QStringLiteral("Welcome, Rocking R"));
    EXPECT_EQ(page.fields.txtRegisterDate, QStringLiteral("12/15/2026"));
    EXPECT_EQ(page.fields.txtProducerId, QStringLiteral("P100"));
}

TEST_F(frmAssocLogicTest, ARegistrationReplyWithoutARecordWritesNothing)
{
    Load();
    // A well-formed reply with no record in it: the service was reached, yet there is nothing to
    // register with.
    service.Replies[QStringLiteral("ProducerRegister")] = QStringLiteral("<NewDataSet/>");
    const ActionResult done = page.cmdRegister();
    EXPECT_FALSE(done.Ok);
    EXPECT_EQ(done.Message, QStringLiteral("The association sent no registration back. Nothing was written."));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from Association where AssocName is not null or ProducerRegisterDate is not null")).toInt(),
              0);
    // The one row is there without any registration, so a count of 1 means none was added.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from MemberAssoc")).toInt(), 1);
}

TEST_F(frmAssocLogicTest, LogonFillsTheShowOrSaysItFailed)
{
    struct Case {
        const char* what;
        QString reply;
        bool reachable;
        QString status, showName, count;
        bool getEnabled;
    };
    // The fields are read by position, whatever their names: the first is the entry count, 12, and
    // the second the show's name. No record and no connection give the same logon message and
    // leave the Get button disabled.
    const Case cases[] = {
        {"a show", QStringLiteral("<NewDataSet><Table><N>12</N><S>Spring Show</S><A>3</A><I>44</I></Table></NewDataSet>"), true,
         QStringLiteral("Connected."), QStringLiteral("Spring Show"), QStringLiteral("12"), true},
        {"no record", QStringLiteral("<NewDataSet/>"), true, QStringLiteral("Error Logging in.  Not Connected."), {}, {}, false},
        {"unreachable", {}, false, QStringLiteral("Error Logging in.  Not Connected."), {}, {}, false},
    };
    for (const Case& c : cases) {
        // Each case has its own service and page, so no earlier call, label or enabled button can
        // carry over into it.
        AssocService own;
        own.Replies[QStringLiteral("txGetShow")] = c.reply;
        frmAssocLogic logon;
        logon.Form_Load();
        logon.fields.txtAssocUrl = own.Site();
        logon.fields.txtEnLogin = QStringLiteral("o'neil");
        if (!c.reachable)
            own.Refuse();
        logon.cmdLogon();
        EXPECT_EQ(logon.fields.lblOnlineEntryConnect, c.status) << c.what;
        EXPECT_EQ(logon.fields.lblShowName, c.showName) << c.what;
        EXPECT_EQ(logon.fields.lblEntryCnt, c.count) << c.what;
        EXPECT_EQ(logon.fields.cmdGetEnabled, c.getEnabled) << c.what;
        // This label tells only whether the service answered. A reply without a record leaves it
        // at "Connected" although the logon failed.
        EXPECT_EQ(logon.fields.lblConn, c.reachable ? QStringLiteral("Connected") : QStringLiteral("Not Connected")) << c.what;
        // A service that refused has no recorded call to look at. Otherwise the login is the first
        // value sent, with its apostrophe doubled.
        if (c.reachable) {
            EXPECT_EQ(own.Calls.at(0).values.at(0), QStringLiteral("o''neil")) << c.what;
        }
    }
}

} // namespace
