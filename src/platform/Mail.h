#pragma once
// Mail through the user's own mail program (xdg-email). The program never waits on it: xdg-email
// returns at once on desktops that launch the handler, but runs it in the foreground on the generic
// desktop, where it stays until the compose window closes. Every message handed over is also kept
// in a log that tests read.
#include "platform/ActionResult.h"

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace Mail {

struct Message {
    QString recipient, subject, body, attachment;
};

// How long xdg-email may run before it counts as having handed the message over: by then it has
// found no handler (it says so within a fraction of a second) or has started one.
inline constexpr int HandOverMs = 3000;

inline const QString NotTaken = QStringLiteral("The mail program did not take the message.");
inline const QString NoMailProgram =
    QStringLiteral("No mail program is set up on this computer. Choose one as the desktop's program for e-mail, then try again.");

// Starts xdg-email and returns at once; done runs once, from the event loop, while receiver lives:
// Done when the message was handed over, otherwise why not. The mail program outlives the page and
// the program.
void Send(const Message& message, QObject* receiver, std::function<void(const ActionResult&)> done);

QList<QStringList> Sent(); // the arguments of each call, in order
void ClearSent();

} // namespace Mail
