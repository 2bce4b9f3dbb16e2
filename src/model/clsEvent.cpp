/*
 * Keeps an event's lists in step with their upper-index counters and writes two kinds of change to
 * the database: the lock flag and the draw numbers. Indexed access goes through ListSlot, which
 * may create blank objects, while LoadedEntry and Position only look. The searches and the draw
 * numbering walk entries 0 to EntryCnt, so an entry loader must have set that counter as an upper
 * index first. Both kinds of write run inside a WriteTransaction and report through ActionResult.
 */
#include "model/clsEvent.h"

#include "core/Module1.h"
#include "model/ListSlot.h"
#include "model/ModelSql.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

namespace {

// A counter at -1 (or below) starts the list afresh; otherwise the list grows to count + 1 items.
template <typename T> void Append(std::vector<T>& list, int& count, T item)
{
    if (count < 0) {
        list.clear();
        count = 0;
    } else {
        ++count;
    }
    // The counter decides the size, not the storage: with count 1 and five stored items, count
    // becomes 2, the list is cut to three and slot 2 is overwritten.
    list.resize(static_cast<size_t>(count) + 1);
    list[static_cast<size_t>(count)] = std::move(item);
}

} // namespace

int clsEvent::EventJudgeDiscard() const { return Values::CInt(m_eventJudgeDiscard); }

QString clsEvent::Position(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_positions.size())) return QString();
    return m_positions[static_cast<size_t>(i)];
}

std::shared_ptr<clsEntry> clsEvent::Entry(int i) { return ListSlot::Slot(m_entries, i); }

// The bound is the storage size, not EntryCnt. The list keeps ownership, so the pointer must not
// outlive the entry.
const clsEntry* clsEvent::LoadedEntry(int i) const
{
    return i < 0 || i >= static_cast<int>(m_entries.size()) ? nullptr : m_entries[static_cast<size_t>(i)].get();
}

std::shared_ptr<clsDivision> clsEvent::Division(int i) { return ListSlot::Slot(m_divisions, i); }

std::shared_ptr<clsEvent> clsEvent::Gos(int i) { return ListSlot::Slot(m_gos, i); }

std::shared_ptr<clsHandicap> clsEvent::HandiCap()
{
    if (!m_handicap) m_handicap = std::make_shared<clsHandicap>();
    return m_handicap;
}

void clsEvent::AddPosition(const QString& sPosition) { Append(m_positions, PositionCount, sPosition); }

void clsEvent::AddDivision(const clsDivision& oDivision)
{
    Append(m_divisions, DivisionCount, std::make_shared<clsDivision>(oDivision));
}

void clsEvent::AddHandicap(qint64 iShowId, int iEventId) { HandiCap()->LoadHandicap(iShowId, iEventId); }

template <typename Field> int clsEvent::SearchEntry(int value, Field field)
{
    // At -1 the loop never runs. Open slots are compared too, so a value equal to a blank entry's
    // field can match one.
    const int last = EntryCnt;
    for (int i = 0; i <= last; ++i)
        if (field(*Entry(i)) == value) return i;
    return -1;
}

int clsEvent::SearchGoEventDrawIdEntry(int iGoEventDrawId)
{
    return SearchEntry(iGoEventDrawId, [](const clsEntry& e) { return e.GoEventDrawId; });
}

int clsEvent::SearchEventDrawIdEntry(int iEventDrawId)
{
    return SearchEntry(iEventDrawId, [](const clsEntry& e) { return e.EventDrawId; });
}

ActionResult clsEvent::UpdateEvent()
{
    WriteTransaction tx(Module1::Db());
    // The chain stops at the first failure, so Commit is not reached after a failed write.
    if (!tx.Active()
        || !ModelSql::Write(QStringLiteral("update ShowEvents set EventLocked = ? where RaceId = ? and EventId = ?"),
                            {EventLocked, ShowId, EventId})
        || !tx.Commit())
        return ActionResult::NotWritten(tx);
    return ActionResult::Done();
}

ActionResult clsEvent::AssignDraw() { return SetDrawNumbers(true); }

ActionResult clsEvent::UnAssignDraw() { return SetDrawNumbers(false); }

ActionResult clsEvent::SetDrawNumbers(bool numbered)
{
    // Only the draw number is written: the rest of each row (go links, ranks, handicap) stays as
    // stored. The loaded entries take their numbers once every row is in.
    const int last = EntryCnt;
    // Holding the pointers ensures that the objects numbered after the commit are the ones the
    // rows were built from.
    std::vector<std::shared_ptr<clsEntry>> entries;
    for (int i = 0; i <= last; ++i) entries.push_back(Entry(i));
    std::vector<QVariantList> rows;
    for (size_t i = 0; i < entries.size(); ++i) {
        const clsEntry& entry = *entries[i];
        // A skipped slot still uses up its number: with slot 1 unsaved, slots 0 and 2 are written
        // as 1 and 3.
        if (entry.ShowId < 1 || entry.EventId < 1 || entry.EventDrawId < 1) continue; // a slot never saved has no row
        rows.push_back({entry.ShowId, entry.EventId, entry.EventDrawId, numbered ? static_cast<int>(i) + 1 : 0});
    }
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return ActionResult::NotWritten(tx);
    if (!ModelSql::UpdateEntries({QStringLiteral("DrawNumber")}, rows) || !tx.Commit()) return ActionResult::NotWritten(tx);
    // Skipped slots take their number here as well, in memory only.
    for (size_t i = 0; i < entries.size(); ++i) entries[i]->DrawNumber = numbered ? static_cast<int>(i) + 1 : 0;
    return ActionResult::Done();
}
