#pragma once
// The stale-view guard: a screen acts on entries as it loaded them, and another workstation may have
// changed or removed them since. Inside the action's write transaction the guard reads what the rows
// hold now and refuses when it is not what the screen shows, so the action writes nothing over
// another workstation's work. Every screen that writes on loaded entries (entry, draw, run) uses it.
#include "platform/ActionResult.h"
#include "platform/WriteTransaction.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

class clsEntry;
class clsEvent;
class clsPerf;
class clsSection;

namespace StaleView {

inline const QString EntryChanged = QStringLiteral("This entry was changed on another workstation. Load the event again.");
inline const QString DrawChanged = QStringLiteral("The draw of this event was changed on another workstation. Load the event again.");
inline const QString EventChanged =
    QStringLiteral("This event was removed or replaced on another workstation. Nothing was added. Load the event again.");

// What a screen shows of one entry. A number the screen does not show stays unchecked.
struct View {
    int eventId = 0;
    int eventDrawId = 0;
    std::optional<std::vector<int>> members; // the slots' members in slot order, open slots left out
    std::optional<int> drawNumber;
    std::optional<int> sectionDraw;
    std::optional<int> perfDraw;
    // A run as it was recorded: its status and final time.
    std::optional<int> runStatus;
    std::optional<double> finalTime;
};

// A draw's views: the numbers alone, for an action that rewrites only numbers.
std::vector<View> NumbersOnly(std::vector<View> views);

// One loaded record: its members, and the numbers asked for.
struct Numbers {
    bool draw = false, section = false, perf = false;
};
View Of(clsEntry& record, Numbers numbers);

// What the event's screen shows of its entries: the members and draw number of the event's own
// record, the rotation draw of its rotation record and the perf draw of its perf record (the lists
// that keep those numbers up to date). One pass over the lists for all ids; an id the event does
// not hold gets a view that matches no row, unless a perf of the event lists it (an entry of
// another go of the perf group): then its perf record's view.
std::vector<View> Of(clsEvent& event, const std::vector<int>& eventDrawIds);

// Done when every entry still holds what its view shows. Otherwise the user is told (caption:
// the action's title) and the result is Declined: nothing may be written. A read that fails is a
// failure with its reason. One query for all the views, however many.
ActionResult Check(const WriteTransaction& tx, qint64 showId, const std::vector<View>& views, const QString& caption);
// The same without telling the user: Declined when a view no longer holds, for an action that names
// what it refused in its own message.
ActionResult Matches(const WriteTransaction& tx, qint64 showId, const std::vector<View>& views);

// The lock a draw or move relies on: the event's, a rotation's or a perf's.
struct Lock {
    enum class Of { Event, Rotation, Perf } of = Of::Event;
    int eventId = 0; // the event, or the perf group's event for a perf
    int id = 0;      // the rotation or perf; unused for the event
    bool locked = false;
};

// Each lock as the loaded object shows it.
Lock LockOf(const clsEvent& event);
Lock LockOf(const clsSection& rotation);
Lock LockOf(const clsPerf& perf);

// As Check, and first the lock as the screen shows it.
ActionResult Check(const WriteTransaction& tx, qint64 showId, const Lock& lock, const std::vector<View>& views, const QString& caption);

// An action's writes on the views: one transaction, the check, then write; committed only when
// write is done. Gives the check's refusal or failure, or what write gave. write runs after every
// question: the transaction holds the other workstations' writers while it is open.
ActionResult Write(qint64 showId, const std::vector<View>& views, const QString& caption, const std::function<ActionResult()>& write);
ActionResult Write(qint64 showId, const Lock& lock, const std::vector<View>& views, const QString& caption,
                   const std::function<ActionResult()>& write);

// An add into the loaded event: done when the event's row is still there and is the event loaded
// (its name, format and number of contestants), in a show that is still there. Otherwise the user
// is told and the result is Declined.
ActionResult CheckEvent(const WriteTransaction& tx, const clsEvent& loaded, const QString& caption);

} // namespace StaleView
