#pragma once
// A new event under a base event, as a go, an averaged event and a round-robin event are made: its
// ShowEvents row with the base event's settings, its chain links and copies of the base event's
// tables, then its entries. Everything is written in the caller's write transaction, and the new
// event id and order are read inside it, so a refused row leaves nothing and two workstations cannot
// take the same id.
#include "platform/WriteTransaction.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

class clsEntry;

namespace ChildEvent {

// The name typed for a new child event, without its outer blanks; an empty one is refused with kNoName.
inline QString TypedName(const QString& typed) { return typed.trimmed(); }
inline const QString kNoName = QStringLiteral("Please enter an event name");

struct Row {
    qint64 ShowId = 0;
    int BaseEventId = 0;
    QString Name;
    QDate Date;
    bool Average = false;
    int NoOfContestants = 0;  // 0: the base event's
    std::vector<int> Chain;   // the events before it in the chain (ShowEventsGo)
    bool CopyDivisions = false;
    bool CopyRoles = false;
    bool CopyHandicaps = false;
};

struct Made {
    int EventId = 0; // 0 when nothing was written
    int Order = 0;
    QString Error;   // why not, in the user's words
};

// The event row (locked, entry fee 0, no handicaps, its settings copied from the base event), its
// links and the copied tables.
Made Write(const WriteTransaction& tx, const Row& row);

// New entries of that event in list order: their ids, display order and, the event being locked,
// the next draw numbers. False when a row was refused (the caller's transaction then keeps none).
bool WriteEntries(const WriteTransaction& tx, const std::vector<std::shared_ptr<clsEntry>>& entries, bool withTimeScore);

} // namespace ChildEvent
