#pragma once
// Earnings credits: a contestant's prize money in each event of a show, booked as a ShowPayments
// row of type "Credit - Earnings" against what he owes there. Applying replaces the old credits in
// one write transaction, so a failure keeps them and two workstations applying at once cannot
// double one.
#include "platform/ActionResult.h"

#include <QPair>
#include <QSet>
#include <QString>
#include <optional>

namespace EarningsCredits {

inline const QString kType = QStringLiteral("Credit - Earnings");

// The contestant's credits of the show replaced by one per event whose earnings are above 0
// (event and go money only), dated today, with the slot columns 0.
ActionResult Apply(qint64 showId, qint64 memberId);
// Every earnings credit of the show replaced by those of every contestant's earnings now.
ActionResult ApplyToAll(qint64 showId);
// Every earnings credit of the show removed, also those of members no longer entered.
ActionResult RemoveAll(qint64 showId);

// Which members have the earnings of which events of the show credited. A credit names its event
// only by the note it was made with, the event's name (compared as the database compares texts).
class Credited {
public:
    void Add(qint64 memberId, const QString& eventName);
    bool Covers(qint64 memberId, const QString& eventName) const;

private:
    QSet<QPair<qint64, QString>> m_keys;
};
// Nothing when the read failed.
std::optional<Credited> ReadCredited(qint64 showId);

// The members the show-wide actions count in their progress text: the distinct member ids of the
// show's contestant rows; -1 when the read failed.
int MemberCount(qint64 showId);

} // namespace EarningsCredits
