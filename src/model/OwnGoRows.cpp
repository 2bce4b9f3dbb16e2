/*
 * Rebuilds the go's row order in memory from one walk over the kept rows. The walk gathers an
 * Entry per EventDrawId and a GoRow per slot with a member; rows whose member turns out to be
 * missing are then dropped, go entries left without a contestant get one blank row, and a sort by
 * the go's keys gives the result. Whatever the rows cannot settle ends in nullopt instead of a
 * guessed order. The database is asked only when a member's names are all Null.
 */
#include "model/OwnGoRows.h"

#include "model/ModelSql.h"
#include "platform/Values.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace OwnGoRows {
namespace {

using Value = EngineOrder::Value;

// A candidate row of the go; position leads back to the kept row it came from. A blank row leaves
// order at 0, which is harmless because it is the only row of its entry.
struct GoRow {
    Value keys[kMaxKeys]; // the go's order before EventDrawId and EntryOrder
    int drawId = 0;
    qint64 order = 0; // the slot's EntryOrder; only rows of one entry compare it
    int position = 0;
    bool blank = false;
};

// What the walk learns of one entry. The keys, the go link and firstPosition come from its first
// kept row and later serve the blank row; named is settled only after the member check.
struct Entry {
    int firstPosition = 0;
    int rows = 0;
    bool nullOrder = false; // a row without a slot order
    bool named = false;
    bool inGo = false;
    Value keys[kMaxKeys];
};

// Both sides of the member check build their pairs here, so kept slots and database slots compare
// as the same integer types.
std::pair<qint64, qint64> SlotKey(int drawId, qint64 order) { return {drawId, order}; }

bool Ascending(const EngineOrder::Key& key, const char* field) { return !key.descending && std::strcmp(key.field, field) == 0; }

} // namespace

std::optional<Order> FromRows(Recordset& rows, qint64 showId, int eventId, std::span<const EngineOrder::Key> keys, bool server)
{
    // The entry id and slot order close the order; they are compared as the integers they are.
    const int lead = static_cast<int>(keys.size()) - 2;
    // With six keys lead is 4, so keys 4 and 5 must be the entry id and the slot order. Testing
    // lead < 0 first keeps a list of fewer than two keys from being indexed.
    if (lead < 0 || lead > kMaxKeys || !Ascending(keys[lead], "EventDrawId") || !Ascending(keys[lead + 1], "EntryOrder"))
        return std::nullopt;
    bool descending[kMaxKeys] = {};
    int keyFields[kMaxKeys] = {};
    for (int k = 0; k < lead; ++k) {
        descending[k] = keys[k].descending;
        keyFields[k] = rows.FieldIndex(QLatin1String(keys[k].field));
        if (keyFields[k] < 0) return std::nullopt;
    }
    const int drawField = rows.FieldIndex(QStringLiteral("EventDrawId"));
    const int orderField = rows.FieldIndex(QStringLiteral("EntryOrder"));
    const int memberField = rows.FieldIndex(QStringLiteral("MemberId"));
    const int linkField = rows.FieldIndex(QStringLiteral("GoEventDrawId"));
    const int nameFields[] = {rows.FieldIndex(QStringLiteral("LastName")), rows.FieldIndex(QStringLiteral("FirstName")),
                              rows.FieldIndex(QStringLiteral("Bio"))};
    for (int f : {drawField, orderField, memberField, linkField, nameFields[0], nameFields[1], nameFields[2]})
        if (f == -1) return std::nullopt;

    std::vector<Entry> entries;
    std::unordered_map<int, int> entryOf; // EventDrawId -> index in entries
    std::vector<GoRow> named;
    std::vector<std::pair<qint64, qint64>> seen; // every slot seen, to find one kept twice
    std::vector<size_t> unsure;                   // named rows whose member only the database can confirm
    entries.reserve(static_cast<size_t>(rows.RecordCount()));
    entryOf.reserve(static_cast<size_t>(rows.RecordCount()));
    named.reserve(static_cast<size_t>(rows.RecordCount()));
    seen.reserve(static_cast<size_t>(rows.RecordCount()));
    int pos = 0;
    // pos advances in the loop header, so rows left by continue are counted too and positions stay
    // true to the view.
    for (rows.MoveFirst(); !rows.Bof() && !rows.Eof(); rows.MoveNext(), ++pos) {
        const QVariant draw = rows.Value(drawField);
        if (!Values::HoldsInteger(draw)) return std::nullopt;
        const int drawId = draw.toInt();
        Value values[kMaxKeys];
        for (int k = 0; k < lead; ++k) {
            const auto value = EngineOrder::ValueOf(rows.Value(keyFields[k]), server);
            if (!value) return std::nullopt;
            values[k] = *value;
        }
        // A new entry gets the current size as its index, so it has to be pushed before anything
        // else is added to entries.
        const auto [at, added] = entryOf.emplace(drawId, static_cast<int>(entries.size()));
        if (added) {
            Entry e;
            e.firstPosition = pos;
            e.inGo = !rows.Value(linkField).isNull();
            std::copy(std::begin(values), std::end(values), std::begin(e.keys));
            entries.push_back(e);
        }
        Entry& e = entries[static_cast<size_t>(at->second)];
        ++e.rows;
        const QVariant order = rows.Value(orderField);
        const bool hasMember = !rows.Value(memberField).isNull();
        if (order.isNull()) {
            e.nullOrder = true;
            if (hasMember) return std::nullopt; // a slot the go's query cannot place either
            continue;
        }
        if (!Values::HoldsInteger(order)) return std::nullopt;
        // Slots are noted before the member and go tests, so a slot kept twice is found even on
        // rows that never reach the go.
        seen.push_back(SlotKey(drawId, order.toLongLong()));
        if (!hasMember || !e.inGo) continue;
        const bool known = std::any_of(std::begin(nameFields), std::end(nameFields), [&](int f) { return !rows.Value(f).isNull(); });
        GoRow row;
        std::copy(std::begin(values), std::end(values), std::begin(row.keys));
        row.drawId = drawId;
        row.order = order.toLongLong();
        row.position = pos;
        // Taken before the push, the size is the index this row is about to get.
        if (!known) unsure.push_back(named.size());
        named.push_back(row);
    }
    // Sorting brings equal slots side by side, which is all adjacent_find can see.
    std::sort(seen.begin(), seen.end());
    if (std::adjacent_find(seen.begin(), seen.end()) != seen.end()) return std::nullopt;
    // A row without a slot order is accepted only as the single row of its entry, the shape of an
    // entry without contestants.
    for (const Entry& e : entries)
        if (e.nullOrder && e.rows > 1) return std::nullopt;

    if (!unsure.empty()) {
        // A row's member names all Null: the member is there only if the database has it. Only
        // members without names (Null or empty, however the driver hands an empty text) are read.
        bool failed = false;
        Recordset there = ModelSql::Query(QStringLiteral("select c.EventDrawId, c.EntryOrder from EventDrawContestants c "
                                                         "where c.RaceId = ? and c.EventId = ? and exists (select 1 from Members m "
                                                         "where m.MemberId = c.MemberId and coalesce(m.LastName, '') = '' "
                                                         "and coalesce(m.FirstName, '') = '' and coalesce(m.Bio, '') = '')"),
                                          {showId, eventId}, failed);
        // Without this answer a missing member could not be told from a nameless one.
        if (failed) return std::nullopt;
        std::vector<std::pair<qint64, qint64>> found;
        for (there.MoveFirst(); !there.Bof() && !there.Eof(); there.MoveNext())
            found.push_back(SlotKey(there.IntValue(0), there.LongValue(1)));
        std::sort(found.begin(), found.end());
        std::vector<char> drop(named.size(), 0);
        for (size_t i : unsure) drop[i] = !std::binary_search(found.begin(), found.end(), SlotKey(named[i].drawId, named[i].order));
        // Closes the gaps in place: kept never runs ahead of i, so no row is overwritten before it
        // is read.
        size_t kept = 0;
        for (size_t i = 0; i < named.size(); ++i)
            if (!drop[i]) named[kept++] = named[i];
        named.resize(kept);
    }

    // Must follow the dropping. An entry whose slots 1 and 2 both lost their member is then still
    // unnamed and gets one blank row; if only slot 2 did, slot 1 stands alone.
    for (const GoRow& row : named) entries[static_cast<size_t>(entryOf[row.drawId])].named = true;
    std::vector<GoRow> go = std::move(named);
    // The map yields entries in no useful order; the sort below puts the blank rows in place.
    for (const auto& [drawId, index] : entryOf) {
        const Entry& e = entries[static_cast<size_t>(index)];
        if (!e.inGo || e.named) continue;
        GoRow row;
        std::copy(std::begin(e.keys), std::end(e.keys), std::begin(row.keys));
        row.drawId = drawId;
        row.position = e.firstPosition;
        row.blank = true;
        go.push_back(row);
    }
    // One slot per row and one blank row per entry: the order is total, as the query's is.
    std::sort(go.begin(), go.end(), [&](const GoRow& a, const GoRow& b) {
        for (int k = 0; k < lead; ++k) {
            const int c = a.keys[k].Compare(b.keys[k]);
            // The first key that differs decides, and a descending key turns its result round.
            if (c != 0) return descending[k] ? c > 0 : c < 0;
        }
        if (a.drawId != b.drawId) return a.drawId < b.drawId;
        // Reached only by two slots of one entry, and the check for repeated slots has made their
        // orders differ.
        return a.order < b.order;
    });
    Order out;
    out.positions.reserve(go.size());
    out.blank.reserve(go.size());
    for (const GoRow& row : go) {
        out.positions.push_back(row.position);
        out.blank.push_back(row.blank ? 1 : 0);
    }
    return out;
}

} // namespace OwnGoRows
