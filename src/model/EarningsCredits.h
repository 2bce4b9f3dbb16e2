#pragma once
// Earnings credits: a contestant's prize money in each event of a show, booked as a ShowPayments
// row of type "Credit - Earnings" against what he owes there. Applying replaces the old credits in
// one write transaction, so a failure keeps them and two workstations applying at once cannot
// double one.
#include "platform/ActionResult.h"

#include <QString>

namespace EarningsCredits {

inline const QString kType = QStringLiteral("Credit - Earnings");

// The contestant's credits of the show replaced by one per event whose earnings are above 0
// (event and go money only), dated today, with the slot columns 0.
ActionResult Apply(qint64 showId, qint64 memberId);
// Every earnings credit of the show replaced by those of every contestant's earnings now.
ActionResult ApplyToAll(qint64 showId);
// Every earnings credit of the show removed, also those of members no longer entered.
ActionResult RemoveAll(qint64 showId);

// The members the show-wide actions count in their progress text: the distinct member ids of the
// show's contestant rows; -1 when the read failed.
int MemberCount(qint64 showId);

} // namespace EarningsCredits
