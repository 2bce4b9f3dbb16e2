#pragma once
// Updating an entry that is already in an event: its carried-over copies and the rewrite of its
// contestant slots in place; the caps refuse it as they refuse an add (EntryAdd::CapFailed). No
// window needed.
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

class clsEntry;

namespace EntryUpdate {

// An entry carried over from another: its event and id in the show.
struct CopyRef {
    int eventId = 0;
    int eventDrawId = 0;
};
// The copies of entry eventDrawId of eventId, in any event of the show, the entry itself left out;
// none when they cannot be read.
std::optional<std::vector<CopyRef>> ReadCopies(qint64 showId, int eventId, int eventDrawId);

// What of a slot an update writes: who (member, stock, rating) always; the entry's own slots also
// take the panel's fee, position, team and paid mark, while a copy keeps its own.
enum class Slots { Own, Copy };
// Writes slots 0..ContCnt of the entry to its contestant rows by EntryOrder, in place, so the rest
// of each row (back number, fee description, division, points, earnings, payments linked to it)
// stays; a slot whose member changed takes that member's back number in the show. A missing row is
// inserted; rows past the slots go. Each row gets the stamp as its EntryDate. In the caller's
// write transaction; false when a statement failed.
bool WriteSlots(clsEntry& entry, Slots which, const QString& stamp);

} // namespace EntryUpdate
