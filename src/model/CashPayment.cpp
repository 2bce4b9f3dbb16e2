/*
 * Writes one "Cash" row to showpayments from a slot and a time the caller supplies. The note's
 * opening comes from NotePrefix, so Insert and any caller needing that text build it the same way.
 */
#include "model/CashPayment.h"

#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

namespace CashPayment {

QString NotePrefix(const QString& eventName, int displayOrder)
{
    // Event "Open" with display order 7 gives "For: Open entry id: 7  Entered by ", with two
    // blanks before "Entered".
    return QStringLiteral("For: ") + eventName + QStringLiteral(" entry id: ") + QString::number(displayOrder)
           + QStringLiteral("  Entered by ");
}

bool Insert(const Slot& s, const QDateTime& now)
{
    return ModelSql::Write(QStringLiteral("insert into showpayments (raceid, memberid, amount, transactiondate, type, notes, "
                                          "eventid, eventdrawid, entryorder) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {s.showId, s.memberId, s.amount, Values::IsoDateTime(now), QStringLiteral("Cash"),
                            NotePrefix(s.eventName, s.displayOrder) + Module1::WorkstationName, s.eventId, s.eventDrawId,
                            s.entryOrder});
}

} // namespace CashPayment
