#pragma once
// A new entry's contestant rows written together: one insert for every slot, then the cash
// payments of the paid ones, in the caller's write transaction.
#include "core/bulk/BulkInsert.h"
#include "model/clsContestant.h"

#include <memory>
#include <vector>

namespace ContestantRows {

// A new row's own values: Points and Earnings 0, and the action's time as stored text (formatted
// once for all its slots) as its entry date.
void StampNew(clsContestant& c, const QString& stamp);

// Each slot must hold its keys and its EntryOrder; it gets its entry date, Points and Earnings 0,
// as a single slot's creation gives. False when a row or a payment could not be written.
// `first`, when given, is written before the rows (BulkInsert::RowsAfter), even without slots.
// The rows are stamped with `now`, or with the clock's time when it is not given.
bool CreateAll(const std::vector<std::shared_ptr<clsContestant>>& newSlots, const BulkInsert::Statement* first = nullptr,
               const QDateTime& now = {});

} // namespace ContestantRows
