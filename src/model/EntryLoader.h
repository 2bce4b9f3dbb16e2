#pragma once
// The one walk that turns joined entry and contestant rows into entries with their slots. The
// event's, the go's, the rotation's and the perf's loaders all run it; what differs between them
// (rows, grouping, open slots, team key and rating, rank, fields) is written down once, in the
// profiles at the top of EntryLoader.cpp.
#include "model/EngineOrder.h"
#include "model/clsEntry.h"
#include "platform/Recordset.h"

#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace EntryLoader {

struct Result {
    std::vector<std::shared_ptr<clsEntry>> Entries;
    int LastEventId = 0; // the event of the last row read (0 when none); the perf keeps it
    bool ReadFailed = false; // a read failed: the entries are not what the database holds
    bool Copied = false;     // copied from the event's entries rather than walked from its rows
    int Last() const { return static_cast<int>(Entries.size()) - 1; } // -1 when none
};

// The event's entries 0..Count as its LoadEntries built them from the rows it kept. The rotations
// and perfs taken from those rows copy them where the rows show each entry's own rows (else they
// walk the rows): whoever patches the kept rows between the load and these loaders patches the
// entries alike, as every screen's load runs them one after the other.
struct LoadedEntries {
    const std::vector<std::shared_ptr<clsEntry>>* Entries = nullptr; // none: walk the rows
    int Count = -1;
};

// The event's entries with every column of the kept recordset (which rows receives: one row per
// contestant row, an entry without any giving one row). A failed query leaves rows empty.
Result LoadEvent(qint64 showId, int eventId, int slotCount, int iSort, Recordset& rows);

// A loader's statement for a sort code: its text, without the order where the order is one of plain
// columns, and those columns (EngineOrder puts its rows in that order). Empty keys: the text orders.
struct Statement {
    QString sql;
    std::span<const EngineOrder::Key> order;
};
Statement EventStatement(int iSort);
Statement GoStatement(int iSort);
// The go's order for a sort code (by draw, else by results), down to the entry id and slot order.
std::span<const EngineOrder::Key> GoOrderKeys(int iSort);
// The values they bind.
QVariantList EventSqlValues(qint64 showId, int eventId);
QVariantList GoSqlValues(qint64 showId, int eventId, int followedEventId);
// The event loader's whole statement with its ORDER BY (for measuring it bare).
QString EventSql(int iSort);

// Entries of one go whose go link also occurs in the followed event; no open slots, key or rating.
Result LoadGo(qint64 showId, int eventId, int followedEventId, int iSort);
// The same entries with the same fields, order and ranks, read without their contestants: each
// holds one blank slot per row of its group. For a go whose runs alone are wanted (a standing's
// earlier gos): a tenth of the rows' width.
Result LoadGoRuns(qint64 showId, int eventId, int followedEventId, int iSort);

// The same for an event that follows itself (every entry with a go link), its fields from the
// rows its LoadEntries kept: only the go's order and named contestants are read. Empty when the
// rows cannot tell one slot from another, or a read fails.
std::optional<Result> LoadOwnGoFromRows(Recordset& rows, qint64 showId, int eventId, int iSort);

// One rotation from the event's kept recordset, filtered and sorted in memory (rows keeps the
// rotation's filter and sort).
Result LoadRotation(Recordset& rows, qint64 showId, int eventId, int sectionId, int slotCount, int iSort);

// Every rotation of the event from its kept rows in one pass, by rotation id (rows keep the
// rotation's sort, unfiltered). Copies of the event's entries while the rows have served no
// rotation since they were loaded.
std::map<int, Result> LoadRotations(Recordset& rows, qint64 showId, int eventId, int slotCount, int iSort,
                                    const LoadedEntries& event = {});

// One perf: every entry of the show in that perf group and perf, whatever its event.
Result LoadPerf(qint64 showId, int perfEventId, int perfId, int slotCount);

// Every perf of the perf group in one query, by perf id; nothing when the read failed.
std::optional<std::map<int, Result>> LoadPerfs(qint64 showId, int perfEventId, int slotCount);

// Every perf of the perf group, the event's own entries from its kept rows and the other events'
// entries of the group read as one row per entry and one per slot: the perf query's entries, order
// and fields, with the event's name on its own entries. Empty when the rows lack a column the perfs
// need, or an entry id occurs twice among the others. The own entries are copies of the event's
// while the rows carry no rotation's filter.
std::optional<std::map<int, Result>> LoadPerfsFromRows(Recordset& rows, qint64 showId, int eventId, const QString& eventName,
                                                       int perfEventId, int slotCount, const LoadedEntries& event = {});

// One rotation of the event read from the database (entries with contestant rows only), with the
// event loader's fields and carry-over flags, into the event's own list (LoadSectionEntries).
Result LoadEventRotation(qint64 showId, int eventId, int sectionId, int slotCount, int iSort);
// The same for the event's entries in one perf (by their PerfId).
Result LoadEventPerf(qint64 showId, int eventId, int perfId, int slotCount, int iSort);

} // namespace EntryLoader
