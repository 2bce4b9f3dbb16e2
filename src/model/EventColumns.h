#pragma once
// The stored columns of an event (ShowEvents). The event's reads, its insert and its copy walk this
// table; the lists below name what a road leaves out on purpose.
#include "model/ColumnTable.h"
#include "model/clsEvent.h"

namespace EventColumns {

using ColumnTable::Names;

const ColumnTable::Table<clsEvent>& ShowEvents();

inline const Names kKeys = {"RaceId", "EventId"};
// GetAbbrevEvent reads only these.
inline const Names kAbbreviated = {"EventName", "EventGoId", "EventStockReq", "EventDate", "EventFormat", "EventAmt",
                                   "EventNoOfContestants", "EventType"};
// A new event has not been drawn.
inline const Names kNotInserted = {"EventDrawCreateDate"};
// Clone: the settings without the ids.
inline const Names kNotCloned = kKeys;

} // namespace EventColumns
