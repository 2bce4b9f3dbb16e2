#include "platform/Mail.h"

#include "platform/ProgramState.h"

#include <QFileInfo>
#include <QProcess>

namespace Mail {

namespace {
QString g_program;
QList<QStringList>& Log()
{
    static QList<QStringList> log;
    return log;
}
const ProgramState::Registrar reset{[] { Log().clear(); }};
} // namespace

ActionResult Send(const Message& message)
{
    if (!message.attachment.isEmpty() && !QFileInfo(message.attachment).isFile())
        return ActionResult::Failed(QStringLiteral("There is no file %1 to send.").arg(message.attachment));
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), message.subject, QStringLiteral("--body"),
                          message.body};
    if (!message.attachment.isEmpty())
        arguments << QStringLiteral("--attach") << message.attachment;
    arguments << message.recipient;
    Log().append(arguments);

    const QString program = g_program.isEmpty() ? QStringLiteral("xdg-email") : g_program;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return ActionResult::Failed(QStringLiteral("The mail program could not be started: %1").arg(process.errorString()));
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return ActionResult::Failed(QStringLiteral("The mail program did not take the message."));
    return ActionResult::Done();
}

void SetProgram(const QString& program) { g_program = program; }
QList<QStringList> Sent() { return Log(); }
void ClearSent() { Log().clear(); }

} // namespace Mail
