/*
 * Sets up the environment xdg-email reads and, unless no handler is wanted, registers a shell
 * script as the mailto program. The script leaves its process number and the address it got as
 * files in m_dir; Received() waits for the address, and the destructor uses the number to end a
 * script still open. The destructor also puts back the handler list and the environment.
 */
#include "support/MailDesktop.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <signal.h>

namespace {
const QString kDesktopName = QStringLiteral("corvane-test-mail.desktop");

QByteArray Env(const char* name, const char* fallback)
{
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? QByteArray(fallback) : value;
}

// A failed ASSERT leaves only this function; the caller goes on with the test marked as failed.
void WriteFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}
} // namespace

MailDesktop::MailDesktop(Handler handler)
{
    // What xdg-email reads to choose its way; the data and config homes are the test program's own.
    const QByteArray empty = m_dir.path().toUtf8();
    SetEnv("XDG_CURRENT_DESKTOP", "X-Generic");
    SetEnv("XDG_DATA_DIRS", empty); // no mail program of the machine's
    SetEnv("XDG_CONFIG_DIRS", empty);
    SetEnv("DISPLAY", Env("DISPLAY", ":0")); // xdg-open asks for handlers only on a display
    SetEnv("BROWSER", "false");
    // The empty braces make a null QByteArray, which SetEnv() takes as "unset".
    for (const char* name : {"DE", "MAILER", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID",
                             "DESKTOP_SESSION", "LXQT_SESSION_CONFIG", "WAYLAND_DISPLAY"})
        SetEnv(name, {});

    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    m_mimeapps = config + QStringLiteral("/mimeapps.list");
    // Read before xdg-mime can change it, and also without a handler, as the destructor removes
    // the file in either case. If there was none, nothing is written back.
    QFile before(m_mimeapps);
    if (before.open(QIODevice::ReadOnly))
        m_mimeappsBefore = before.readAll();
    if (handler == Handler::None)
        return;

    const QString dir = m_dir.path();
    // With exec the sleep keeps the process number the script has written down, so the
    // destructor's signal reaches it.
    const QByteArray end = handler == Handler::StaysOpen ? "exec sleep 600" : handler == Handler::Takes ? "exit 0" : "exit 1";
    const QString script = dir + QStringLiteral("/mailer");
    // The address is written under another name and then renamed, so Received() never reads a
    // half-written file.
    WriteFile(script, "#!/bin/sh\necho $$ > '" + dir.toUtf8() + "/pid'\nprintf '%s' \"$1\" > '" + dir.toUtf8()
                          + "/received.part'\nmv '" + dir.toUtf8() + "/received.part' '" + dir.toUtf8() + "/received'\n"
                          + end + "\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/applications");
    QDir().mkpath(applications);
    QDir().mkpath(config);
    m_desktopFile = applications + QLatin1Char('/') + kDesktopName;
    WriteFile(m_desktopFile, "[Desktop Entry]\nType=Application\nName=Stand-in mail\nExec=" + script.toUtf8()
                                 + " %u\nMimeType=x-scheme-handler/mailto;\n");
    EXPECT_EQ(QProcess::execute(QStringLiteral("xdg-mime"), {QStringLiteral("default"), kDesktopName,
                                                             QStringLiteral("x-scheme-handler/mailto")}),
              0);
}

MailDesktop::~MailDesktop()
{
    QFile pid(m_dir.filePath(QStringLiteral("pid")));
    // Only a number above 0 will do: kill() with 0 would signal the test program's own process
    // group.
    if (pid.open(QIODevice::ReadOnly))
        if (const int handler = pid.readAll().trimmed().toInt(); handler > 0)
            ::kill(handler, SIGTERM);
    if (!m_desktopFile.isEmpty())
        QFile::remove(m_desktopFile);
    QFile::remove(m_mimeapps);
    if (m_mimeappsBefore) {
        QFile file(m_mimeapps);
        if (file.open(QIODevice::WriteOnly))
            file.write(*m_mimeappsBefore);
    }
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->second)
            qputenv(it->first, *it->second);
        else
            qunsetenv(it->first);
    }
}

void MailDesktop::SetEnv(const char* name, const QByteArray& value)
{
    m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

QString MailDesktop::Received(int waitMs) const
{
    QFile file(m_dir.filePath(QStringLiteral("received")));
    // Waits with qWait() so that events are still handled meanwhile.
    for (QDeadlineTimer deadline(waitMs); !file.exists() && !deadline.hasExpired();)
        QTest::qWait(20);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The callback writes to a local variable, so start must tie it to receiver: an answer after the
// timeout would otherwise reach a variable that is gone.
std::optional<ActionResult> MailDesktop::Await(const std::function<void(QObject*, Done)>& start, int waitMs)
{
    QObject receiver;
    std::optional<ActionResult> answer;
    start(&receiver, [&answer](const ActionResult& result) { answer = result; });
    for (QDeadlineTimer deadline(waitMs); !answer && !deadline.hasExpired();)
        QTest::qWait(10);
    return answer;
}
