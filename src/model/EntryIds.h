#pragma once
// The numbers a new entry takes, read inside the writer's transaction so that no other workstation
// can take the same ones before the entry's row is in. Every writer of new entries uses these.
#include "model/Codes.h"
#include "platform/ServerBatch.h"
#include "platform/WriteTransaction.h"

#include <QtGlobal>
#include <limits>
#include <optional>

namespace EntryIds {

// Entry ids of a show are never issued twice: the show's row keeps the largest one ever issued
// (Shows.LastEntryId), read and raised in the add's transaction, so a removed entry's id does not
// come back for a screen of another workstation to act on. A show whose entries predate the mark
// starts from its largest entry id.
struct NewEntry {
    int EventDrawId = 0;    // above every id the show issued or holds; ids are unique within the show
    int DisplayOrder = 0;   // the event's highest as-entered order + 1
    int LateDrawNumber = 0; // the event's highest draw number below ParkedDrawNumber + 1
};

// Each number is 1 when the show or event holds none; LateDrawNumber stays 0 unless asked for. Each
// is read from the end of an index (cv_eventdraw_entry, _event, _draw), however large the event.
// entryCount entry ids are taken, EventDrawId to EventDrawId + entryCount - 1, for a writer that
// adds several entries at once (the display orders likewise). Nothing when tx is not active or the
// mark could not be raised.
std::optional<NewEntry> Next(const WriteTransaction& tx, qint64 showId, int eventId, bool lateDrawNumber, int entryCount = 1);

// What a new entry needs of its event's row and of its rotation's (no row: false, 0, 0, false).
struct EventState {
    bool locked = false;
    int goId = 0;
    int slotCount = 0;
    bool rotationLocked = false;
};

struct NewEntryInEvent {
    EventState event;
    NewEntry ids;
    // The event's largest entry id among its contestant rows: rows at or above the new ids are left
    // from an entry removed before the show kept its mark. Unknown (no row of the event): the largest int.
    int largestSlotEntry = std::numeric_limits<int>::max();
};

// What a new entry of the event and rotation would take, read without taking it: the event's state,
// the show's next entry id, the event's next display order, its late draw number (when locked and
// lateWhenLocked), the largest id of its contestant rows. A writer of entries of several events reads
// each event once and counts on from these, then raises the show's mark with TakeIdsUpTo.
struct EventNumbers {
    EventState event;
    qint64 firstId = 0;
    int displayOrder = 0;
    int lateDrawNumber = 0;
    int largestSlotEntry = std::numeric_limits<int>::max();
};
std::optional<EventNumbers> ReadEvent(const WriteTransaction& tx, qint64 showId, int eventId, int sectionId, bool lateWhenLocked);
// Raises the show's mark to last; false when it could not be (or last is past the 32-bit ids).
bool TakeIdsUpTo(qint64 showId, qint64 last);

// The event's state and Next's numbers in one read (with the largest id of its contestant rows), for entryCount entries of that rotation; the
// late draw number too (a second read) when the event is locked and lateWhenLocked. Nothing when tx
// is not active or the numbers could not be read.
std::optional<NewEntryInEvent> NextInEvent(const WriteTransaction& tx, qint64 showId, int eventId, int sectionId, bool lateWhenLocked,
                                           int entryCount = 1);

// What this session last read for a new entry of an event's rotation (NextInEvent): a guess at what
// the next add there will read, of what decides the shape of its rows. No read yet: nothing.
struct LastRead {
    EventState event;
    bool leftOvers = true; // contestant rows at or above the new ids (or no row of the event)
};
std::optional<LastRead> LastReadOf(qint64 showId, int eventId, int sectionId);
// The next add of every event reads first (a new session does).
void ForgetReads();

// On the server: the raise of the show's mark for entryCount entries that take the plain shape,
// as the head of one statement (`with r as (...)`, r holding FirstId and DisplayOrder, the event's
// next display order). It raises only where the event has its row and no late entry (not locked,
// or drawn on entry), the rotation is not locked, the event has at most maxSlots slots, no
// contestant row is at or above the new ids and the ids stay within 32 bits; otherwise r is empty
// and nothing is raised. The caller's inserts read their ids from r.
ServerBatch::Statement PlainRaise(qint64 showId, int eventId, int sectionId, bool entryDraw, int maxSlots, int entryCount);

// The next running number in a rotation: its highest SectionDraw + 1 (1 when none).
std::optional<int> NextSectionDraw(const WriteTransaction& tx, qint64 showId, int eventId, int sectionId);

} // namespace EntryIds
