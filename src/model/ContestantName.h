#pragma once
// A contestant as the run page, the results and their sheets name him: "Last, First". An open slot
// (member 0) has no name, whatever names the slot kept from a member before, and neither has a
// contestant without names: an entry without a named contestant shows an empty name, never ", ".
#include "model/clsContestant.h"

namespace ContestantName {

inline QString Of(int memberId, const QString& lastName, const QString& firstName)
{
    if (memberId == 0 || (lastName.isEmpty() && firstName.isEmpty())) return {};
    return lastName + QStringLiteral(", ") + firstName;
}

inline QString Of(const clsContestant& c) { return Of(c.MemberId(), c.LastName, c.FirstName); }

} // namespace ContestantName
