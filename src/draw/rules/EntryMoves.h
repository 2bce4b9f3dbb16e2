#pragma once
// Moving entries of a running order: the exchange of two places (each place keeps its number, the
// entries trade every other value), and the range moves of draw numbers into a rotation or perf. Each write runs in one transaction and the loaded objects take
// the change only once it is written.
#include "platform/ActionResult.h"

#include <QString>
#include <QtGlobal>
#include <vector>

class clsEntry;
class clsEvent;

namespace EntryMoves {

// The number a place keeps: the event draw number (All sheet), the rotation draw number
// (Rotations) or the perf draw number (Perfs).
enum class Place { Draw, Rotation, Perf };

// Where the place numbers are written: the event (Draw), a rotation of it, or a perf of a perf
// group (its entries may belong to any go of the group).
struct PlaceScope {
    Place Kind = Place::Draw;
    qint64 ShowId = 0;
    int EventId = 0;       // the event (Draw, Rotation) or the perf group's event (Perf)
    int ContainerId = 0;   // SectionId or PerfId
};

// Entries a and b (two objects of one list) trade places: each object keeps its place's number and
// takes every other field and slot of the other's entry (clsEntry::ExchangeWith), and the database
// rows get the exchanged numbers of that kind only. Memory changes only when written.
ActionResult ExchangePlaces(const PlaceScope& scope, clsEntry& a, clsEntry& b);

// Every other loaded copy of the entries (the event's list, its rotations and perfs, the event's
// kept entry rows) takes the number of that kind each now has: (EventDrawId, number) pairs.
void TakePlaces(clsEvent& event, Place kind, const std::vector<std::pair<int, int>>& numbers);
// ExchangePlaces, then TakePlaces for the two entries, so that every sheet built later agrees.
ActionResult ExchangePlaces(clsEvent& event, const PlaceScope& scope, clsEntry& a, clsEntry& b);

// A swap on the Rotations or Perfs sheet whose two entries stand in different rotations or perfs.
inline const QString SwapAcrossRotations = QStringLiteral("The two entries are in different rotations. Swap entries of one rotation.");
inline const QString SwapAcrossPerfs = QStringLiteral("The two entries are in different perfs. Swap entries of one perf.");
// Empty when the swap may go ahead; containers are the rotation or perf indices of the two rows.
QString SwapRefusal(Place kind, int containerA, int containerB);

// Indices of the loaded entries whose event draw number lies in from..to (none when from > to).
std::vector<int> InRange(clsEvent& event, int from, int to);

// Every entry whose draw number is in from..to goes into the rotation (sectionId, 0 for none) with
// rotation draw number 0, in the database, in the loaded entries and in the event's kept entry
// rows, so that the rotations rebuilt afterwards (LoadSections) hold them where they now are.
ActionResult MoveRangeToRotation(clsEvent& event, int from, int to, int sectionId);
// The same into a perf (perfId, 0 for none) with perf draw number 0; the perf event id is the
// event's first perf's, 0 for none. The perfs are read from the database when reloaded.
ActionResult MoveRangeToPerf(clsEvent& event, int from, int to, int perfId);

} // namespace EntryMoves
