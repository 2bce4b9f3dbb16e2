// The whole-event draws: each entry's running number over the event, and the event's lock.
#include "model/Codes.h"
#include "model/clsEvent.h"

#include "core/Module1.h"
#include "model/DrawOrder.h"
#include "model/EntryList.h"
#include "model/ModelSql.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <algorithm>

namespace {

// A team number whose value is 0 ("", "0", text without a leading number) is none.
bool HasTeamNumber(const clsEntry& e) { return Values::Val(e.EntryNumber) != 0.0; }

bool Draw(clsEvent& event, DrawKind kind)
{
    std::vector<std::shared_ptr<clsEntry>> list;
    for (int i = 0; i <= event.EntryCnt; ++i) list.push_back(event.Entry(i));
    const auto carryOvers = std::count_if(list.begin(), list.end(), [](const auto& e) { return e->carryover != 0; });
    const std::vector<int> numbers = DrawOrder::Numbers(kind, static_cast<int>(list.size() - static_cast<size_t>(carryOvers)));

    // All rows and the lock, or nothing: a draw cut short leaves the previous draw as it was.
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return false;
    static const QString kNoTeam = QStringLiteral("0");
    std::vector<int> drawn(list.size(), 0);
    std::vector<QVariantList> numberOnly, withTeam; // an entry's own team number stays
    size_t k = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const clsEntry& e = *list[i];
        if (e.ShowId < 1 || e.EventId < 1 || e.EventDrawId < 1) return false; // no row: the list is not the event's
        if (e.carryover != 0) {
            withTeam.push_back({e.ShowId, e.EventId, e.EventDrawId, ParkedDrawNumber, kNoTeam});
            continue;
        }
        drawn[i] = numbers[k++];
        if (HasTeamNumber(e)) numberOnly.push_back({e.ShowId, e.EventId, e.EventDrawId, drawn[i]});
        else withTeam.push_back({e.ShowId, e.EventId, e.EventDrawId, drawn[i], QString::number(drawn[i])});
    }
    if (!ModelSql::UpdateEntries({QStringLiteral("DrawNumber")}, numberOnly)
        || !ModelSql::UpdateEntries({QStringLiteral("DrawNumber"), QStringLiteral("EntryNumber")}, withTeam))
        return false;
    if (!ModelSql::Write(QStringLiteral("update ShowEvents set EventLocked = ?, EventDrawCreateDate = ? where RaceId = ? and EventId = ?"),
                         {true, Values::IsoDateTime(Clock::Now()), event.ShowId, event.EventId})
        || !tx.Commit())
        return false;

    // The loaded entries hold the numbers the rows now hold; team numbers show on the next load.
    for (size_t i = 0; i < list.size(); ++i) list[i]->DrawNumber = list[i]->carryover != 0 ? ParkedDrawNumber : drawn[i];
    event.EventLocked = true;
    return true;
}

} // namespace

bool clsEvent::DrawRandom() { return Draw(*this, DrawKind::Random); }

bool clsEvent::DrawAsEntered() { return Draw(*this, DrawKind::AsEntered); }

bool clsEvent::DrawReverse() { return Draw(*this, DrawKind::Reverse); }

bool clsEvent::DrawUnassign()
{
    if (!ModelSql::Write(QStringLiteral("update ShowEvents set EventLocked = ?, EventDrawCreateDate = NULL where RaceId = ? and EventId = ?"),
                         {false, ShowId, EventId}))
        return false;
    EventLocked = false;
    return true;
}

void clsEvent::SRDraw() { EntryList::SortBy(m_entries, EntryCnt, &clsEntry::DrawNumber); }

namespace {

// The team number of every loaded entry with a row, all or none; keepOld first copies the old one
// into backupentrynumber.
template <typename Fn> bool WriteTeamNumbers(clsEvent& event, Fn team, bool keepOld)
{
    std::vector<QVariantList> rows;
    for (int i = 0; i <= event.EntryCnt; ++i) {
        const auto e = event.Entry(i);
        if (e->EventDrawId < 1) continue; // a blank slot has no row
        rows.push_back({event.ShowId, event.EventId, e->EventDrawId, team(*e)});
    }
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return false;
    static const QStringList backup{QStringLiteral("backupentrynumber = EventDraw.EntryNumber")};
    return ModelSql::UpdateEntries({QStringLiteral("EntryNumber")}, rows, keepOld ? backup : QStringList()) && tx.Commit();
}

bool WriteTeamNumber(const clsEvent& event, const clsEntry& e, const QString& team)
{
    return ModelSql::Write(QStringLiteral("update EventDraw set EntryNumber = ? where EventDrawId = ? and EventId = ? and RaceId = ?"),
                           {team, e.EventDrawId, event.EventId, event.ShowId});
}

} // namespace

bool clsEvent::ResetTeamNo()
{
    return WriteTeamNumbers(*this, [](const clsEntry&) { return QStringLiteral("0"); }, false);
}

bool clsEvent::AssignTeamNoToDrawNo()
{
    return WriteTeamNumbers(
        *this, [](const clsEntry& e) { return e.carryover != 0 ? QStringLiteral("0") : QString::number(e.DrawNumber); }, true);
}

bool clsEvent::AssignTeamNo(int iEntry, int iVal)
{
    if (iEntry < 0 || iEntry > EntryCnt) return false;
    const auto e = Entry(iEntry);
    return e->EventDrawId >= 1 && WriteTeamNumber(*this, *e, QString::number(iVal));
}
