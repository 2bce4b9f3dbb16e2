#pragma once
// A contestant's name as the run page shows it: "Last, First", and nothing for an open slot or an
// entry without a named contestant.
#include "model/clsContestant.h"

namespace RunNames {

inline QString Of(const clsContestant& c)
{
    if (c.LastName.isEmpty() && c.FirstName.isEmpty()) return {};
    return c.LastName + QStringLiteral(", ") + c.FirstName;
}

} // namespace RunNames
