#include "AppFixture.h"

#include "app/LoginCheck.h"
#include "app/PasswordHash.h"
#include "app/frmLogin.h"
#include "app/frmMenu.h"
#include "platform/Ask.h"
#include "support/ShowDb.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QPasswordDigestor>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <limits>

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
        {"secret", "  Ann ", "secret", true},     // blanks around the name are trimmed
        {"secret", "Ann", " secret ", false},     // a password is taken as typed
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

    dlg.txtUserName->setText(QStringLiteral(" Ann "));
    dlg.txtPassword->setText(QStringLiteral("secret"));
    QTest::keyClick(dlg.txtPassword, Qt::Key_Return); // OK is the default button
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Module1::CurrentUserName, QStringLiteral("Ann"));
}

// The thread's own processor time: other work on the machine does not count.
qint64 CpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<qint64>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A stored hash made elsewhere with the given round count (the key right for "plain1").
QString StoredHash(int rounds, bool rightKey = true)
{
    const QByteArray salt("0123456789abcdef");
    const QByteArray key = rightKey ? QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "plain1", salt, rounds, 32)
                                    : QByteArray(32, 'k');
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3").arg(rounds).arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

TEST_F(LoginCheckTest, StoredRoundCountsOutsideTheRangeFailLikeAWrongPassword)
{
    const struct {
        QString stored;
        bool ok;
        bool rehashed;
    } cases[] = {
        {StoredHash(1), false, false},
        {StoredHash(PasswordHash::OldestIterations - 1), false, false},
        {StoredHash(PasswordHash::OldestIterations), true, true}, // the count used so far: made again
        {PasswordHash::Hash(QStringLiteral("plain1")), true, false},
        {StoredHash(2 * PasswordHash::Iterations + 1, false), false, false},
        {StoredHash(10'000'000, false), false, false}, // would take many seconds if it were run
    };
    // No case may cost much more than one check of a hash made now: a count out of range is not run
    // (10,000,000 rounds would cost 16 times as much). A loaded machine can double one check's cost.
    Sql(QStringLiteral("insert into Users (UserName, Pwd) values ('Ann', ?)"), {PasswordHash::Hash(QStringLiteral("plain1"))});
    qint64 ordinary = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 2; ++i) {
        const qint64 start = CpuNs();
        EXPECT_TRUE(LoginCheck::CheckLogin(QStringLiteral("Ann"), QStringLiteral("plain1")));
        ordinary = std::min(ordinary, CpuNs() - start);
    }
    for (const auto& c : cases) {
        Sql(QStringLiteral("delete from Users"));
        Sql(QStringLiteral("insert into Users (UserName, Pwd) values ('Ann', ?)"), {c.stored});
        const qint64 start = CpuNs();
        EXPECT_EQ(LoginCheck::CheckLogin(QStringLiteral("Ann"), QStringLiteral("plain1")), c.ok) << c.stored.toStdString();
        EXPECT_LT(CpuNs() - start, ordinary * 4) << c.stored.toStdString();
        const QString now = Scalar(QStringLiteral("select Pwd from Users")).toString();
        EXPECT_EQ(now != c.stored, c.rehashed) << c.stored.toStdString();
        if (c.rehashed) {
            EXPECT_TRUE(now.startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(PasswordHash::Iterations))) << now.toStdString();
            EXPECT_TRUE(LoginCheck::CheckLogin(QStringLiteral("Ann"), QStringLiteral("plain1")));
        }
    }
    // A password is not trimmed, so blanks around it make another password.
    EXPECT_FALSE(LoginCheck::CheckLogin(QStringLiteral("Ann"), QStringLiteral(" plain1 ")));
}

TEST_F(LoginCheckTest, AnUnknownUserTakesAsLongAsAKnownOne)
{
    Sql(QStringLiteral("insert into Users (UserName, Pwd) values ('Ann', ?)"), {PasswordHash::Hash(QStringLiteral("plain1"))});
    // The thread's own processor time, the quickest of a few tries taken in turns.
    // A few rounds: one quiet round shows the two paths alike; a skipped derivation fails them all.
    qint64 known = 0, unknown = 0;
    bool alike = false;
    for (int round = 0; round < 4 && !alike; ++round) {
        known = unknown = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 4; ++i) {
            qint64 start = CpuNs();
            EXPECT_FALSE(LoginCheck::CheckLogin(QStringLiteral("Ann"), QStringLiteral("wrong")));
            known = std::min(known, CpuNs() - start);
            start = CpuNs();
            EXPECT_FALSE(LoginCheck::CheckLogin(QStringLiteral("Nobody"), QStringLiteral("wrong")));
            unknown = std::min(unknown, CpuNs() - start);
        }
        alike = std::abs(known - unknown) < std::max(known, unknown) / 5;
    }
    EXPECT_TRUE(alike) << "known " << known / 1000000 << " ms, unknown " << unknown / 1000000 << " ms";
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
        login.txtPassword->setText(QStringLiteral("secret"));
        QTest::mouseClick(login.cmdOK, Qt::LeftButton);
        return login.result();
    });
    bool started = false;
    frmFrame& f = Start(&started);
    EXPECT_TRUE(started);
    EXPECT_FALSE(buttonsDuringLogin);
    EXPECT_TRUE(f.Menu->findChild<QPushButton*>(QStringLiteral("cmdSetup"))->isEnabled());
    EXPECT_EQ(Module1::CurrentUserName, QStringLiteral("Ann")); // the name that logged in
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
