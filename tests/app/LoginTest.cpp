#include "AppFixture.h"

#include "app/LoginCheck.h"
#include "app/PasswordHash.h"
#include "app/frmLogin.h"
#include "app/frmMenu.h"
#include "platform/Ask.h"
#include "support/ShowDb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using LoginCheckTest = ShowDbTest;

TEST_F(LoginCheckTest, TypedAgainstStored)
{
    const struct {
        const char* stored;
        const char* user;
        const char* typed;
        bool ok;
    } cases[] = {
        {"secret", "Ann", "secret", true},
        {"secret", "  Ann ", "  secret  ", true}, // blanks around both are trimmed
        {"secret", "ann", "secret", true},        // names compare as the database compares text
        {"secret", "Ann", "Secret", false},       // letter case counts in a password
        {"secret", "Ann", "", false},
        {"secret", "Bob", "secret", false},       // no such user
        {"", "Ann", "", false},                   // an empty stored password never succeeds
        {"", "Ann", "anything", false},
    };
    for (const auto& c : cases) {
        Sql(QStringLiteral("delete from Users"));
        Sql(QStringLiteral("insert into Users (UserName, Pwd) values ('Ann', ?)"), {QString::fromUtf8(c.stored)});
        EXPECT_EQ(LoginCheck::CheckLogin(QLatin1String(c.user), QLatin1String(c.typed)), c.ok)
            << c.stored << " / " << c.user << " / " << c.typed;
    }
}

TEST_F(LoginCheckTest, ClearTextIsReplacedByItsHash)
{
    Sql(QStringLiteral("insert into Users (UserName, Pwd) values ('Ann', 'secret')"));
    ASSERT_TRUE(LoginCheck::CheckLogin(QStringLiteral("Ann"), QStringLiteral("secret")));
    const QString stored = Scalar(QStringLiteral("select Pwd from Users")).toString();
    EXPECT_TRUE(PasswordHash::IsHash(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("secret")));
    EXPECT_TRUE(LoginCheck::CheckLogin(QStringLiteral("Ann"), QStringLiteral("secret")));
    EXPECT_FALSE(LoginCheck::CheckLogin(QStringLiteral("Ann"), QStringLiteral("secreT")));
    EXPECT_FALSE(LoginCheck::CheckLogin(QStringLiteral("Ann"), stored)); // the hash itself is no password
    EXPECT_NE(PasswordHash::Hash(QStringLiteral("secret")), PasswordHash::Hash(QStringLiteral("secret"))); // salted
}

TEST_F(LoginCheckTest, WrongPasswordSaysSoAndStays)
{
    Sql(QStringLiteral("insert into Users (UserName, Pwd) values ('Ann', 'secret')"));
    frmLogin dlg;
    dlg.show();
    QTest::keyClicks(dlg.txtUserName, QStringLiteral("Ann"));
    QTest::keyClicks(dlg.txtPassword, QStringLiteral("wrong"));
    QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{QStringLiteral("Invalid Password, try again!")});
    EXPECT_EQ(Ask::ShownLog().last().title, QStringLiteral("Login"));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.txtPassword->selectedText(), QStringLiteral("wrong"));
    EXPECT_EQ(Module1::CurrentUserName, QString());

    dlg.txtPassword->setText(QStringLiteral(" secret "));
    QTest::keyClick(dlg.txtPassword, Qt::Key_Return); // OK is the default button
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Module1::CurrentUserName, QStringLiteral("Ann"));
}

class LoginAtStartTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        UseDatabase([] {
            Module1::ExecSql(QStringLiteral("update ShowConfig set Login = 1"));
            Module1::ExecSql(QStringLiteral("insert into Users (UserName, Pwd) values ('Ann', 'secret')"));
        });
    }
};

TEST_F(LoginAtStartTest, PagesOpenOnlyAfterAGoodLogin)
{
    bool buttonsDuringLogin = true;
    Ask::PushDialog([&](QDialog& d) {
        auto& login = static_cast<frmLogin&>(d);
        buttonsDuringLogin = m_frame->Menu->findChild<QPushButton*>(QStringLiteral("cmdSetup"))->isEnabled();
        login.txtUserName->setText(QStringLiteral(" Ann"));
        login.txtPassword->setText(QStringLiteral("secret  "));
        QTest::mouseClick(login.cmdOK, Qt::LeftButton);
        return login.result();
    });
    bool started = false;
    frmFrame& f = Start(&started);
    EXPECT_TRUE(started);
    EXPECT_FALSE(buttonsDuringLogin);
    EXPECT_TRUE(f.Menu->findChild<QPushButton*>(QStringLiteral("cmdSetup"))->isEnabled());
    EXPECT_EQ(Module1::CurrentUserName, QStringLiteral(" Ann")); // as typed
    EXPECT_FALSE(f.Panel2->text().isEmpty());
}

TEST_F(LoginAtStartTest, CancelEndsTheProgramWithoutCompaction)
{
    Ask::PushDialog([](QDialog& d) {
        QTest::mouseClick(static_cast<frmLogin&>(d).cmdCancel, Qt::LeftButton);
        return d.result();
    });
    bool started = true;
    frmFrame& f = Start(&started);
    EXPECT_FALSE(started);
    EXPECT_TRUE(f.Ended());
    EXPECT_TRUE(Module1::DbConnection); // not closed for a compaction
    EXPECT_FALSE(f.Menu->findChild<QPushButton*>(QStringLiteral("cmdSetup"))->isEnabled());
}

} // namespace
