#include "results/GoEntries.h"

#include "core/Module1.h"
#include "model/ContestantRows.h"
#include "model/EntryColumns.h"
#include "model/EntryIds.h"
#include "model/ModelSql.h"
#include "model/clsContestant.h"
#include "model/clsEntry.h"
#include "platform/Clock.h"
#include "platform/Values.h"

#include <algorithm>

namespace GoEntries {

namespace {

// The old engines' limit of bound values in one statement.
constexpr size_t kMaxBoundValues = 999;

// A column the insert takes from the action rather than the entry, as CreateEntry stamps it.
QVariant Stamped(const char* column, const clsEntry& e, const QString& now)
{
    const bool ownGo = e.GoShowId == 0;
    if (qstricmp(column, "DateEntered") == 0) return now;
    if (qstricmp(column, "Status") == 0) return QString(QLatin1String(""));
    if (qstricmp(column, "Workstation") == 0) return Module1::WorkstationName;
    if (qstricmp(column, "UserId") == 0) return Module1::CurrentUserName;
    if (qstricmp(column, "GoRaceId") == 0) return ownGo ? e.ShowId : e.GoShowId;
    if (qstricmp(column, "GoEventId") == 0) return ownGo ? e.EventId : e.GoEventId;
    return QVariant();
}

} // namespace

bool Create(const WriteTransaction& tx, const std::vector<std::shared_ptr<clsEntry>>& entries, bool withTimeScore)
{
    if (entries.empty()) return true;
    if (!tx.Active()) return false;
    const qint64 showId = entries.front()->ShowId;
    const int eventId = entries.front()->EventId;
    if (showId < 1 || eventId < 1) return false;
    Recordset state = ModelSql::Query(
        QStringLiteral("select e.EventLocked, e.EventGoId, e.EventNoOfContestants, (select s.DrawLocked from EventSections s where "
                       "s.ShowId = e.RaceId and s.EventId = e.EventId and s.SectionId = 0 order by s.rowid desc limit 1) "
                       "from ShowEvents e where e.RaceId = ? and e.EventId = ?"),
        {showId, eventId});
    if (state.Eof()) return false;
    const bool locked = Values::ToBool(state.Value(0));
    const bool inGo = state.IntValue(1) > 0;
    const int slotCount = state.IntValue(2);
    const bool rotationLocked = Values::ToBool(state.Value(3));

    const int n = static_cast<int>(entries.size());
    const auto ids = EntryIds::Next(tx, showId, eventId, locked, n);
    if (!ids) return false;
    int sectionDraw = 0;
    if (rotationLocked) {
        const auto next = EntryIds::NextSectionDraw(tx, showId, eventId, 0);
        if (!next) return false;
        sectionDraw = *next;
    }
    // Contestant rows an entry of these ids left behind in a file from before the show kept its
    // largest entry id must not join the new entries.
    if (!ModelSql::Write(QStringLiteral("delete from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId between ? and ?"),
                         {showId, eventId, ids->EventDrawId, ids->EventDrawId + n - 1}))
        return false;

    const QString now = Values::IsoDateTime(Clock::Now());
    const auto cols = ColumnTable::Except(EntryColumns::EventDraw(), EntryColumns::kNotInserted);
    const size_t perStatement = std::max<size_t>(kMaxBoundValues / cols.size(), 1);
    const QString head = QStringLiteral("insert into EventDraw (") + ColumnTable::NameList(cols) + QStringLiteral(") values ");
    const QString marks = QLatin1Char('(') + ColumnTable::Marks(cols.size()) + QLatin1Char(')');
    QStringList rows;
    QVariantList values;
    std::vector<std::shared_ptr<clsContestant>> slotRows;
    size_t slotValues = 0;
    const size_t slotWidth = ColumnTable::Except(EntryColumns::Contestants(), EntryColumns::kSlotNotInserted).size();
    auto flush = [&] {
        if (!rows.isEmpty() && !ModelSql::Write(head + rows.join(QStringLiteral(", ")), values)) return false;
        rows.clear();
        values.clear();
        return true;
    };
    auto flushSlots = [&] {
        if (!ContestantRows::CreateAll(slotRows)) return false;
        slotRows.clear();
        slotValues = 0;
        return true;
    };

    for (int i = 0; i < n; ++i) {
        clsEntry& e = *entries[static_cast<size_t>(i)];
        e.EventDrawId = ids->EventDrawId + i;
        e.DisplayOrder = ids->DisplayOrder + i;
        e.AssignedToDraw = true;
        e.DrawNumber = locked ? ids->LateDrawNumber + i : 0;
        e.LateEntry = locked && !inGo;
        e.SectionDraw = rotationLocked ? sectionDraw + i : 0;
        if (!withTimeScore) {
            e.TimerTime = e.PenaltyTime = e.FinalTime = 0.0;
            e.Status.clear();
            e.NoPenned = 0;
            e.TimeStatus.clear();
            e.RunStatus = 0;
        }
        e.Earnings = QStringLiteral("0");
        e.Futurity = false;
        e.HandiCap = 0.0;
        if (e.EntryNumber.isEmpty()) e.EntryNumber = QString::number(e.DrawNumber);
        if (e.GoEventDrawId == 0) e.GoEventDrawId = e.EventDrawId;
        rows << marks;
        for (const auto* c : cols)
            values << (ColumnTable::Named(EntryColumns::kInsertStamped, c->name) ? Stamped(c->name, e, now) : ColumnTable::Value(*c, e));
        if (static_cast<size_t>(rows.size()) == perStatement && !flush()) return false;

        // The stored slotRows, then open slotRows up to the event's number, numbered 1, 2, ...
        const int stored = e.HasContestantList() ? e.ContCnt + 1 : 0;
        for (int k = 0; k < std::max(stored, slotCount); ++k) {
            if (k >= stored) {
                e.AddContestant(k);
                const auto open = e.Contestants(k);
                open->StoreMemberId(0);
                open->StockId = open->StockTypeId = 0;
                open->Description.clear();
                open->EventFee = open->MemberRating = 0.0;
                open->BackNo = 0;
            }
            const auto c = e.Contestants(k);
            c->ShowId = showId;
            c->EventId = eventId;
            c->EventDrawId = e.EventDrawId;
            c->EntryOrder = k + 1;
            c->EventName = e.EventName;
            c->DisplayOrder = e.DisplayOrder;
            slotRows.push_back(c);
            slotValues += slotWidth;
            if (slotValues + slotWidth > kMaxBoundValues && !flushSlots()) return false;
        }
    }
    return flush() && flushSlots();
}

} // namespace GoEntries
