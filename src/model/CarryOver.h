#pragma once
// Carry-over copies: an entry added to an event is copied into each event of the show that
// carries that event's entries over (showeventcarryover), each copy checked against its own event.
#include "model/EntryValidation.h"
#include "platform/ActionResult.h"

#include <QtGlobal>
#include <vector>

class clsEntry;
class clsEvent;

namespace Module1 {

// Loads into event, whose settings are read, the entries the copy could duplicate: a duplicate holds
// every member of the copy, so the entries holding its highest member serve (every entry when it
// has no member). Loading them alone keeps a copy into a large event quick. False when they
// cannot be read.
bool LoadPossibleDuplicates(clsEvent& event, clsEntry& copy);

// Copies the just-created entry of sourceEventId into every target event linked to it, in link
// order, except the events listed in exceptions. A copy keeps the source's slots (fee 0, not paid,
// team 0) and links back to it (CarryOver, CarryOverEvent); it is created only when it passes its
// target's checks. One record per copy tried is appended to results, whose first record is the
// source entry's; the event of each copy written is appended to copiedInto when given. Runs in the
// caller's write transaction (or its own when there is none). Failed, with the reason, when the
// links cannot be read or a copy cannot be written: the caller's transaction then must not commit.
ActionResult CarryOverEntry(clsEntry& entry, qint64 showId, int sourceEventId, const std::vector<int>& exceptions,
                            ValidationResults& results, std::vector<int>* copiedInto = nullptr);

} // namespace Module1
