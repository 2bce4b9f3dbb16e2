#include "platform/Mail.h"
#include "support/MailDesktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

class MailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An output folder as users name them, with a blank.
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("Show Output"))));
        m_file = m_dir.filePath(QStringLiteral("Show Output/CVShowExport.txt"));
        QFile file(m_file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Producer,P100\r\n");
    }
    Mail::Message Message(const QString& recipient) const
    {
        return {recipient, QStringLiteral("CVExport"), QStringLiteral("CVExport Attached."), m_file};
    }
    // Turns the callback into a return value. The optional is empty when no answer arrived, which
    // callers must check before reading it.
    static std::optional<ActionResult> Send(const Mail::Message& message)
    {
        return MailDesktop::Await([&](QObject* receiver, MailDesktop::Done done) { Mail::Send(message, receiver, std::move(done)); });
    }

    QTemporaryDir m_dir;
    QString m_file;
};

// Whatever the mail program does, the answer comes at once, or after the hand-over moment when it
// keeps its compose window open; never after a wait on the mail program.
TEST_F(MailTest, TheAnswerFollowsWhatTheMailProgramDid)
{
    using H = MailDesktop::Handler;
    const struct {
        const char* what;
        H handler;
        QString recipient;
        QString message; // empty: handed over
        bool reachesHandler;
    } cases[] = {
        {"compose window stays open", H::StaysOpen, QStringLiteral("office@wra.example"), {}, true},
        {"takes it and ends", H::Takes, QStringLiteral("office@wra.example"), {}, true},
        {"refuses it", H::Refuses, QStringLiteral("office@wra.example"), QStringLiteral("The mail program did not take the message."), true},
        {"no mail program", H::None, QStringLiteral("office@wra.example"), QStringLiteral("No mail program is set up on this computer. Choose one as the desktop's program for e-mail, then try again."), false},
        {"not an address", H::StaysOpen, QStringLiteral("office"), QStringLiteral("\"office\" is not an e-mail address."), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MailDesktop desktop(c.handler);
        QElapsedTimer clock;
        clock.start();
        const std::optional<ActionResult> answer = Send(Message(c.recipient));
        ASSERT_TRUE(answer);
        // The 5000 ms on top of the hand-over time is slack for a slow machine, not part of the
        // promised behaviour.
        EXPECT_LT(clock.elapsed(), Mail::HandOverMs + 5000);
        EXPECT_EQ(answer->Ok, c.message.isEmpty());
        EXPECT_EQ(answer->Message.toStdString(), c.message.toStdString());
        if (!c.reachesHandler) {
            // Received(0) does not wait. The answer is already known here, and nothing may have
            // been started before it.
            EXPECT_EQ(desktop.Received(0), QString());
            continue;
        }
        const QUrl mailto(desktop.Received());
        const QUrlQuery fields(mailto);
        EXPECT_EQ(mailto.scheme(), QStringLiteral("mailto"));
        EXPECT_EQ(mailto.path(), c.recipient);
        EXPECT_EQ(fields.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("CVExport"));
        EXPECT_EQ(fields.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral("CVExport Attached."));
        // The address carries the canonical path, so the expected value is resolved the same way
        // in case the temporary folder lies behind a link. Full decoding brings back the blank in
        // "Show Output".
        EXPECT_EQ(fields.queryItemValue(QStringLiteral("attach"), QUrl::FullyDecoded), QFileInfo(m_file).canonicalFilePath());
    }
}

TEST_F(MailTest, AMissingFileStartsNothing)
{
    MailDesktop desktop(MailDesktop::Handler::Takes);
    QFile::remove(m_file);
    const std::optional<ActionResult> answer = Send(Message(QStringLiteral("office@wra.example")));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Message, QStringLiteral("There is no file %1 to send.").arg(m_file));
    EXPECT_TRUE(Mail::Sent().isEmpty());
    // A program started by mistake could report late, so this waits half a second before
    // concluding that nothing arrived.
    EXPECT_EQ(desktop.Received(500), QString());
}

// The page that asked may close before the mail program answers.
TEST_F(MailTest, NoAnswerReachesAReceiverThatIsGone)
{
    MailDesktop desktop(MailDesktop::Handler::StaysOpen);
    bool answered = false;
    {
        QObject page;
        // The receiver is destroyed at the end of this block, before the hand-over time has
        // passed. The flag lives outside it, so a late callback could still set it and be noticed.
        Mail::Send(Message(QStringLiteral("office@wra.example")), &page, [&](const ActionResult&) { answered = true; });
    }
    // This shows that the message did go out. Without it, the missing answer could simply mean
    // that nothing was started.
    EXPECT_FALSE(desktop.Received().isEmpty());
    // A compose window that stays open is answered after HandOverMs, so the wait goes 300 ms
    // beyond that.
    QTest::qWait(Mail::HandOverMs + 300);
    EXPECT_FALSE(answered);
}

} // namespace
