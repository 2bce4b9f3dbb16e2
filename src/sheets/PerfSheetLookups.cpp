/*
 * Answers horse names and late flags for one perf group, reading as little as it can. Read queries
 * both tables at once, while FromLoadedRows harvests names from rows the event already holds, and
 * StockName turns to a group-wide query when the harvest lacks a horse. Once that query has run
 * with horses, the harvested names are no longer consulted. LateEntry reads its set on the first
 * call and keeps it.
 */
#include "sheets/PerfSheetLookups.h"

#include "model/ModelSql.h"
#include "model/clsEvent.h"
#include "platform/Values.h"

#include <algorithm>
#include <tuple>
#include <vector>

using Values::ToInt;

namespace {

// The contestant rows of the perf group's entries.
const QString kGroupSlots = QStringLiteral(
    "from EventDrawContestants c inner join EventDraw d on d.RaceId = c.RaceId and d.EventId = c.EventId "
    "and d.EventDrawId = c.EventDrawId where d.RaceId = ? and d.PerfEventId = ?");

} // namespace

PerfSheetLookups PerfSheetLookups::Read(qint64 showId, int perfEventId)
{
    PerfSheetLookups l;
    l.m_showId = showId;
    l.m_perfEventId = perfEventId;
    l.ReadNames(true);
    // The id does not matter here: the call is made to fill m_late.
    l.LateEntry(0);
    return l;
}

PerfSheetLookups PerfSheetLookups::FromLoadedRows(clsEvent& event)
{
    PerfSheetLookups l;
    l.m_showId = event.ShowId;
    l.m_perfEventId = event.PerfEventId;
    Recordset& rows = event.EntryRecordset();
    const char* names[] = {"EventDrawId", "EntryOrder", "MemberId", "StockId", "StockTypeId", "PerfEventId", "HorseName"};
    int f[std::size(names)];
    // Without one of these columns the harvest stays empty and horse names come from the group's
    // query. Returning here is harmless to the recordset, since its filter has not been touched
    // yet.
    for (size_t i = 0; i < std::size(names); ++i)
        if ((f[i] = rows.FieldIndex(QLatin1String(names[i]))) < 0) return l;
    // Every kept row: a rotation's filter is lifted for the walk and put back after it.
    const QString filter = rows.Filter();
    if (!filter.isEmpty()) rows.SetFilter(QString());
    struct Seen {
        qint64 drawId, order;
        int stockId;
        qint64 memberId;
        int position;
        bool witness; // a row of the group, of a horse: its member's horses are what the read takes
    };
    std::vector<Seen> seen;
    seen.reserve(static_cast<size_t>(rows.RecordCount()));
    int position = 0;
    // The position also advances on rows skipped by continue, because it must stay the row's place
    // in the whole unfiltered set for the Move below.
    for (rows.MoveFirst(); !rows.Bof() && !rows.Eof(); rows.MoveNext(), ++position) {
        const QVariant draw = rows.Value(f[0]), order = rows.Value(f[1]);
        if (!Values::HoldsInteger(draw) || !Values::HoldsInteger(order)) continue; // an entry row without a slot
        const QVariant member = rows.Value(f[2]), stock = rows.Value(f[3]), type = rows.Value(f[4]), perf = rows.Value(f[5]);
        // A null StockTypeId counts as 0, a member's horse. Rows that are no witness are still
        // recorded, as they can show that a slot occurs twice.
        const bool witness = Values::HoldsInteger(member) && Values::HoldsInteger(stock) && (type.isNull() || (Values::HoldsInteger(type) && type.toLongLong() == 0))
                             && Values::HoldsInteger(perf) && perf.toLongLong() == event.PerfEventId;
        seen.push_back({draw.toLongLong(), order.toLongLong(), witness ? stock.toInt() : 0, witness ? member.toLongLong() : 0,
                        position, witness});
    }
    // A slot with two rows joined two Horses rows (or is kept twice): its horse is left to the read.
    std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return std::tie(a.drawId, a.order) < std::tie(b.drawId, b.order); });
    QSet<QPair<int, qint64>> unsure;
    auto sameSlot = [&](size_t i, size_t j) { return seen[i].drawId == seen[j].drawId && seen[i].order == seen[j].order; };
    for (size_t i = 0; i < seen.size(); ++i) {
        const Seen& s = seen[i];
        if (!s.witness) continue;
        const QPair<int, qint64> key{s.stockId, s.memberId};
        // Sorting put the rows of one slot side by side, so checking both neighbours finds every
        // repeat: with slots (5,1), (5,1), (5,2) the first two make their horses unsure and the
        // third is looked up.
        if ((i > 0 && sameSlot(i - 1, i)) || (i + 1 < seen.size() && sameSlot(i, i + 1))) {
            unsure.insert(key);
            continue;
        }
        // The filter is still lifted, so the position noted in the walk means the same row.
        rows.Move(s.position);
        const QString name = rows.Text(f[6]);
        const auto it = l.m_ownHorses.constFind(key);
        if (it == l.m_ownHorses.constEnd()) l.m_ownHorses.insert(key, name);
        else if (*it != name) unsure.insert(key);
    }
    // Removal waits for the end because a later row can cast doubt on a key that an earlier row
    // already inserted, either by a repeated slot or by a different name.
    for (const auto& key : unsure) l.m_ownHorses.remove(key);
    if (!filter.isEmpty()) rows.SetFilter(filter);
    return l;
}

void PerfSheetLookups::ReadNames(bool horses)
{
    // Replaces whatever names were held before, so a read with horses supersedes an earlier one
    // without them.
    m_names = StockNames::Read(QString(), kGroupSlots, {m_showId, m_perfEventId},
                               [](const QString& sql, const QVariantList& values) { return ModelSql::Query(sql, values); }, horses);
    m_namesHaveHorses = horses;
}

// A horse is sought in the harvest first, then in the full read, which is made at most once. A
// Stock row needs no horses, so it uses the names already held or triggers the lighter read.
QString PerfSheetLookups::StockName(int stockId, qint64 memberId, int stockTypeId)
{
    const StockNames::Source source = StockNames::SourceOf(QString(), stockId, stockTypeId);
    if (source == StockNames::Source::None) return QString();
    if (source == StockNames::Source::Horse && !m_namesHaveHorses) {
        if (const auto it = m_ownHorses.constFind({stockId, memberId}); it != m_ownHorses.constEnd()) return *it;
        ReadNames(true);
    }
    // Only a Stock row can get here with no names read: a horse has either returned already or
    // caused the full read.
    if (!m_names) ReadNames(false);
    return m_names->Of(stockId, memberId, stockTypeId);
}

bool PerfSheetLookups::LateEntry(int eventDrawId)
{
    // The set is created before the query, so a group with no late entries still counts as read
    // and is not queried again.
    if (!m_late) {
        m_late.emplace();
        Recordset late = ModelSql::Query(QStringLiteral("select EventDrawId from EventDraw where RaceId = ? and PerfEventId = ? "
                                                        "and LateEntry <> 0 order by rowid"),
                                         {m_showId, m_perfEventId});
        ModelSql::ForEachRow(late, [&](Recordset& r) { m_late->insert(ToInt(r.Value(0))); });
    }
    return m_late->contains(eventDrawId);
}

void PerfSheetLookups::ReadGroup()
{
    // Names held without horses are not enough, so they are read again in full; the harvest is not
    // consulted after this.
    if (!m_namesHaveHorses) ReadNames(true);
    LateEntry(0);
}
