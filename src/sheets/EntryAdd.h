#pragma once
// Adding an entry: the rules the entry panel applies before and while it writes, and the write
// itself (the entry with its carry-over copies, all or nothing). No window needed.
#include "model/EntryValidation.h"
#include "platform/ActionResult.h"
#include "sheets/EntryLines.h"

#include <QString>

#include <vector>

class clsEntry;
class clsEvent;

namespace EntryAdd {

// A rotation or perf of that planned size (0 or less: no limit) holding entryCount entries has
// room for n more.
bool HasRoom(int plannedSize, int entryCount, qint64 n);

// An entry needs at least one member; open slots beside one are allowed. Without one the add
// says so (title "Add Entry") and is refused.
bool HasMember(const std::vector<EntryLine>& lines);
bool RefuseWithoutMember(const std::vector<EntryLine>& lines);

// A cap that refuses the entry outright (team or individual rating, entries per member); a check
// that could not run counts as one.
bool CapFailed(const EntryCheck& check);
// A duplicate that no cap refuses is asked about first; false when the user declines. An accepted
// one is marked so.
bool ConfirmDuplicate(EntryCheck& check);
// What the "Info" message says of a failed check: each failed cap on its line, why a check could
// not run, then the duplicate.
QString FailureText(const EntryCheck& check);
// The entry checked against the event into results[0] (no duplicate exemption): a duplicate is
// asked about, a failed cap says so under "Info"; an open slot alone passes. False when the add
// stops here.
bool CheckToAdd(clsEntry& entry, ValidationResults& results, clsEvent& event);

// The roping panel's requested draws against the event's entries cap (0 or less: none): with both
// ropers chosen the pick entry takes one place, so each roper's draws must stay below the cap.
bool DrawsOverCap(int cap, bool bothChosen, int headerDraws, int heelerDraws);
// A roper's entries already in the event, his requested draws and the pick entry (when both
// ropers are chosen) against the cap.
bool RoperOverCap(int cap, int existing, int draws, bool bothChosen);

// Creates the entry (new ids, its contestant rows and their cash payments) and its copies into
// the carry-over events of its event, in one write transaction: either all of it is written or
// nothing is, with the reason. results holds the entry's own check; one record is appended per
// copy tried, and the event of each copy written to copiedInto when given. On failure the entry's
// fields may hold the ids it tried.
ActionResult CreateWithCopies(clsEntry& entry, bool entryDraw, ValidationResults& results, std::vector<int>* copiedInto = nullptr);

} // namespace EntryAdd
