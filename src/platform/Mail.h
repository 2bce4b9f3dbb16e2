#pragma once
// Mail through the user's own mail program (xdg-email). Every message handed over is also kept
// in a log that tests read; tests point the program at one that accepts or refuses.
#include "platform/ActionResult.h"

#include <QString>
#include <QStringList>

namespace Mail {

struct Message {
    QString recipient, subject, body, attachment;
};

// Done once the mail program took the message; otherwise why not.
ActionResult Send(const Message& message);

void SetProgram(const QString& program); // empty: xdg-email
QList<QStringList> Sent();               // the arguments of each call, in order
void ClearSent();

} // namespace Mail
