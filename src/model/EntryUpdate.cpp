/*
 * Finds the entries carried over from a given one and brings an entry's contestant rows in line
 * with its slots in memory. WriteSlots first reads which member each stored position holds, then
 * updates or inserts one row per slot, and last deletes the rows outside the slots. The stored
 * member decides whether a back number is looked up. No transaction is opened here, so after a
 * false return the slots already written are undone only if the caller drops its transaction.
 */
#include "model/EntryUpdate.h"

#include "core/Module1.h"
#include "model/ColumnTable.h"
#include "model/ModelSql.h"
#include "model/clsEntry.h"
#include "platform/Values.h"

#include <QHash>

namespace {

// The back number the member carries in the show; 0 for an open slot or a member without one.
std::optional<int> BackNoInShow(qint64 showId, int memberId)
{
    // Answered without a query, because rows of other open slots also carry member 0 and their
    // back numbers mean nothing here.
    if (memberId == 0) return 0;
    auto rs = Module1::ReadRows(QStringLiteral("select coalesce(max(BackNo), 0) from EventDrawContestants where RaceId = ? and MemberId = ?"),
                   {showId, memberId});
    // The aggregate gives one row even for a member without rows, so no row here means the read
    // went wrong, and the caller stops instead of writing 0.
    if (!rs || rs->Bof() || rs->Eof()) return std::nullopt;
    return Values::ToInt(rs->Value(0));
}

} // namespace

namespace EntryUpdate {

std::optional<std::vector<CopyRef>> ReadCopies(qint64 showId, int eventId, int eventDrawId)
{
    auto rs = Module1::ReadRows(QStringLiteral("select EventId, EventDrawId from EventDraw where RaceId = ? and CarryOverEvent = ? and CarryOver = ? "
                                  "order by rowid"),
                   {showId, eventId, eventDrawId});
    if (!rs) return std::nullopt;
    std::vector<CopyRef> copies;
    ModelSql::ForEachRow(*rs, [&](Recordset& r) {
        const CopyRef copy{Values::ToInt(r.Value(0)), Values::ToInt(r.Value(1))};
        // An entry whose carry-over link names itself matches the query too. Both ids are
        // compared, since the same entry id in another event is another entry.
        if (copy.eventId != eventId || copy.eventDrawId != eventDrawId) copies.push_back(copy);
    });
    return copies;
}

bool WriteSlots(clsEntry& entry, Slots which, const QString& stamp)
{
    const QVariantList key{entry.ShowId, entry.EventId, entry.EventDrawId};
    auto rows = Module1::ReadRows(QStringLiteral("select EntryOrder, MemberId from EventDrawContestants where RaceId = ? and EventId = ? "
                                    "and EventDrawId = ?"),
                     key);
    if (!rows) return false;
    QHash<int, int> storedMember; // by EntryOrder
    ModelSql::ForEachRow(*rows, [&](Recordset& r) { storedMember.insert(Values::ToInt(r.Value(0)), Values::ToInt(r.Value(1))); });

    const bool own = which == Slots::Own;
    for (int i = 0; i <= entry.ContCnt; ++i) {
        const auto c = entry.Contestants(i);
        // Slots count from 0 and EntryOrder from 1; ContCnt is the last slot's index, so ContCnt 2
        // writes orders 1 to 3.
        const int order = i + 1;
        QStringList columns{QStringLiteral("MemberId"), QStringLiteral("StockId"), QStringLiteral("StockTypeId"),
                            QStringLiteral("MemberRating"), QStringLiteral("EntryDate")};
        QVariantList values{c->MemberId(), c->StockId, c->StockTypeId, c->MemberRating, stamp};
        if (own) {
            // Names and values are matched by position, so each column added must be followed by
            // its value in the same place.
            columns << QStringLiteral("EventFee") << QStringLiteral("Description") << QStringLiteral("TeamId") << QStringLiteral("Paid");
            values << c->EventFee << c->Description << c->TeamId << c->Paid;
        }
        const auto stored = storedMember.constFind(order);
        const bool exists = stored != storedMember.constEnd();
        // An unchanged member leaves BackNo out of the statement, which is what keeps the stored
        // number. If order 2 holds member 12 and the slot now has 15, member 15's number is looked
        // up.
        if (!exists || *stored != c->MemberId()) {
            const auto backNo = BackNoInShow(entry.ShowId, c->MemberId());
            if (!backNo) return false;
            columns << QStringLiteral("BackNo");
            values << *backNo;
        }
        bool ok = false;
        if (exists) {
            // The separator supplies the mark of each column but the last, whose mark opens the
            // next literal: two columns give "MemberId = ?, StockId = ? where".
            ok = ModelSql::Write(QStringLiteral("update EventDrawContestants set ") + columns.join(QStringLiteral(" = ?, "))
                                     + QStringLiteral(" = ? where RaceId = ? and EventId = ? and EventDrawId = ? and EntryOrder = ?"),
                                 values + key + QVariantList{order});
        } else {
            // A new row holds what a created slot holds; a copy's slot its own (empty) position.
            if (!own) columns << QStringLiteral("Description");
            // An own slot already has Description in its list; adding it for both kinds would name
            // the column twice.
            if (!own) values << c->Description;
            columns << QStringLiteral("RaceId") << QStringLiteral("EventId") << QStringLiteral("EventDrawId") << QStringLiteral("EntryOrder");
            // The key goes in as its three elements, in the order of the three id columns named
            // just above.
            values << key << order;
            ok = ModelSql::Write(QStringLiteral("insert into EventDrawContestants (") + columns.join(QStringLiteral(", "))
                                     + QStringLiteral(") values (") + ColumnTable::Marks(static_cast<size_t>(columns.size())) + ')',
                                 values);
        }
        if (!ok) return false;
    }
    // ContCnt + 1 is the highest order written. With ContCnt 2, orders 4 and up go; with ContCnt
    // -1 the loop wrote nothing and every numbered row goes.
    return ModelSql::Write(QStringLiteral("delete from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId = ? "
                                          "and (EntryOrder > ? or EntryOrder < 1)"),
                           key + QVariantList{entry.ContCnt + 1});
}

} // namespace EntryUpdate
