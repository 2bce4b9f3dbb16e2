#pragma once
// Joining two member records of one person: the source's contestant rows, payments and show fees
// move to the target, horses on the moved rows become the target's horses of the same name, and
// the chosen address fields are copied. The source's own record, ratings and horses stay.
#include "platform/ActionResult.h"

#include <QString>
#include <optional>

// The source's values that replace the target's; an empty optional leaves the target's own.
struct MergeFields {
    std::optional<QString> Address, City, State, Zip, Phone1;
};

// Done when the two ids can be merged: both chosen (above 0) and different; otherwise why not.
ActionResult CheckMergeMembers(qint64 target, qint64 source);
// The whole merge in one write transaction: all of it or nothing. Inside a caller's transaction
// it joins that one, and the caller's later writes commit or roll back with it.
ActionResult MergeMembers(qint64 target, qint64 source, const MergeFields& ticked);
