#pragma once
// The checks an entry must pass before it goes into an event: team and individual rating caps,
// open slots, the same team already entered, and each member's entries against the entries cap.
// Used by every screen that adds, updates, draws or copies entries; no window needed.
#include <QHash>
#include <QString>
#include <QtGlobal>
#include <vector>

class clsEntry;
class clsEvent;

// One contestant slot of a checked entry; a slot without a member stays empty.
struct ContestantCheck {
    QString Name;       // "Last, First"
    double Rating = 0.0;
    int EntryCount = 0; // the member's contestant rows already in the event
};

// What the checks found for one entry. A record that was never checked fails.
struct EntryCheck {
    bool IsUpdate = false; // set by the caller; the checks leave it
    QString EventName;
    int DrawNumber = 0;
    int DisplayOrder = 0;
    bool TeamCapOk = false;
    qint64 EventCap = 0;   // the team cap rounded half to even, for display; the check uses the event's value
    double TeamRating = 0.0;
    bool IndivCapOk = false;
    double IndivCap = 0.0;
    int MaxEntries = 0;
    bool NoDuplicate = false;
    bool EntriesOk = false;
    std::vector<ContestantCheck> Contestants; // one per slot, in slot order
    bool MembersOk = false;
    // Why a check could not run; such an entry fails.
    QString Problem;
    // The user chose to add the duplicate all the same: it is reported as added.
    bool DuplicateAccepted = false;

    bool Passed() const
    {
        return TeamCapOk && IndivCapOk && EntriesOk && MembersOk && (NoDuplicate || DuplicateAccepted) && Problem.isEmpty();
    }
};

// The records one add or update shows: the entry first, then each carry-over copy tried.
using ValidationResults = std::vector<EntryCheck>;

namespace Module1 {

// Checks the entry against the event (which must hold its entries, for the duplicate check) and
// fills the record; true when every check passed. The entries cap counts the contestant rows of the
// event's show and event. skipDuplicates turns the duplicate check off. updatedEventDrawId names
// the entry being updated (0 on an add): its own rows do not count against the cap and it is no
// duplicate of itself. A count that cannot be read fails the entry with the reason in Problem.
bool ValidateEntry(clsEntry& entry, EntryCheck& check, clsEvent& event, bool skipDuplicates, int updatedEventDrawId = 0);

// The same checks with the caps of the event object, the duplicate check always made, and the
// members' rows counted in the given show and event.
// The checks with the members' contestant rows in the event counted by the caller (a writer of
// many entries keeps the counts as it goes), without the duplicate check unless asked.
bool ValidateEntryCounted(clsEntry& entry, EntryCheck& check, clsEvent& event, const QHash<int, int>& rowCounts,
                          bool skipDuplicates = true);

bool ValidateEntryForEvent(qint64 showId, int eventId, clsEntry& entry, EntryCheck& check, clsEvent& event,
                           int updatedEventDrawId = 0);

} // namespace Module1
