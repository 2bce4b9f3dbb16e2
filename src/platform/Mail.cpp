/*
 * Sends a message by running xdg-email as a separate process and reports the outcome through a
 * callback. Three events can settle it: the process ends, it fails to start, or HandOverMs passes.
 * All go through one answer function that lets only the first through. The process object has no
 * owner and deletes itself once it ends or fails to start.
 */
#include "platform/Mail.h"

#include "platform/ProgramState.h"

#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <memory>

namespace Mail {

namespace {
QList<QStringList>& Log()
{
    static QList<QStringList> log;
    return log;
}
const ProgramState::Registrar reset{[] { Log().clear(); }};

// xdg-email's exit codes.
ActionResult FromExit(int code, const Message& message)
{
    switch (code) {
    case 0: return ActionResult::Done();
    case 1: return ActionResult::Failed(QStringLiteral("\"%1\" is not an e-mail address.").arg(message.recipient));
    case 2: return ActionResult::Failed(QStringLiteral("There is no file %1 to send.").arg(message.attachment));
    case 3: return ActionResult::Failed(NoMailProgram);
    case 5: return ActionResult::Failed(QStringLiteral("The file %1 cannot be read.").arg(message.attachment));
    default: return ActionResult::Failed(NotTaken);
    }
}
} // namespace

void Send(const Message& message, QObject* receiver, std::function<void(const ActionResult&)> done)
{
    const QPointer<QObject> alive(receiver);
    // The flag is shared because each connection holds its own copy of this lambda. If the timer
    // reports Done at 3000 ms and the process later exits with 3, that second result is dropped. A
    // receiver already destroyed gets no call.
    auto answer = [alive, done = std::move(done), answered = std::make_shared<bool>(false)](const ActionResult& result) {
        if (*answered || !alive)
            return;
        *answered = true;
        done(result);
    };
    if (!message.attachment.isEmpty() && !QFileInfo(message.attachment).isFile()) {
        // Posted through the event loop so that done never runs inside Send, even for a missing
        // file. This message is not logged.
        QTimer::singleShot(0, [answer, message] { answer(FromExit(2, message)); });
        return;
    }
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), message.subject, QStringLiteral("--body"),
                          message.body};
    if (!message.attachment.isEmpty())
        arguments << QStringLiteral("--attach") << message.attachment;
    arguments << message.recipient;
    Log().append(arguments);

    // No parent and no pipes: the handler xdg-email runs in the foreground keeps going after the
    // program ends (a QProcess that is destroyed kills its process; a closed pipe would kill it too).
    auto* process = new QProcess;
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, answer, message](int code, QProcess::ExitStatus status) {
        answer(status == QProcess::NormalExit ? FromExit(code, message) : ActionResult::Failed(NotTaken));
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, answer](QProcess::ProcessError error) {
        // Other errors, such as a crash, are followed by finished, which answers and cleans up;
        // after a failed start finished never comes, so both are done here.
        if (error != QProcess::FailedToStart)
            return;
        answer(ActionResult::Failed(NoMailProgram)); // no xdg-utils
        process->deleteLater();
    });
    // Still running: the handler holds the message in its compose window.
    QTimer::singleShot(HandOverMs, process, [answer] { answer(ActionResult::Done()); });
    process->start(QStringLiteral("xdg-email"), arguments);
}

QList<QStringList> Sent() { return Log(); }
void ClearSent() { Log().clear(); }

} // namespace Mail
