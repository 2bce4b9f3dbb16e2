#pragma once
// The cash payment written for a slot marked paid, by the entry panel and by a Paid tick alike.
#include <QDateTime>
#include <QString>

namespace CashPayment {

// The start of its note, "For: <event> entry id: <n>  Entered by ", which the workstation's name ends.
QString NotePrefix(const QString& eventName, int displayOrder);

struct Slot {
    qint64 showId = 0;
    qint64 memberId = 0;
    double amount = 0;
    QString eventName;
    int displayOrder = 0;
    int eventId = 0;
    qint64 eventDrawId = 0;
    int entryOrder = 0;
};

// Inserts the row; false when the database refused it.
bool Insert(const Slot& slot, const QDateTime& now);

} // namespace CashPayment
