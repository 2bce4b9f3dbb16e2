/*
 * Decides whether an entry may go into an event and records what was found in an EntryCheck. The
 * public functions all run Check and differ in whether the members' rows are counted in the event
 * object's own show and event, in a given show and event, or beforehand by the caller. Check works
 * through the tests in memory before it needs the counts, and carries on after a failed test so
 * that one record can show several reasons. Only a count that cannot be read ends it early.
 */
#include "model/EntryValidation.h"

#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "model/ColumnTable.h"
#include "model/ModelSql.h"
#include "model/clsEvent.h"
#include "platform/Values.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace {

// Each member's contestant rows in that show and event, those of the updated entry left out, in one
// read (a member without rows is not in the answer); none when the rows could not be counted.
std::optional<QHash<int, int>> CountRows(const std::vector<int>& memberIds, qint64 showId, int eventId, int updatedEventDrawId)
{
    QHash<int, int> counts;
    // Nobody to count is a known answer, not a failure: the empty map keeps an entry of open slots
    // from being reported as uncountable.
    if (memberIds.empty()) return counts;
    // The three fixed values come first and the ids after them, as the marks stand in the
    // statement. On an add the third is 0, so only rows with entry id 0 are left out.
    QVariantList params{showId, eventId, updatedEventDrawId};
    for (const int id : memberIds) params << id;
    SqlRunner::Outcome out;
    Recordset rs = SqlRunner::Run(Module1::Db(),
                                  QStringLiteral("select MemberId, count(*) from EventDrawContestants "
                                                 "where RaceId = ? and EventId = ? and EventDrawId <> ? and MemberId in (")
                                      + ColumnTable::Marks(memberIds.size()) + QStringLiteral(") group by MemberId"),
                                  params, SqlRunner::ExecSqlFallbackField, &out);
    if (!out.ok) return std::nullopt;
    ModelSql::ForEachRow(rs, [&](Recordset& r) { counts.insert(Values::ToInt(r.Value(0)), Values::ToInt(r.Value(1))); });
    return counts;
}

// Walks every loaded entry on each add, so the entries are read in place.
bool IsDuplicate(const clsEntry& entry, const clsEvent& event, int updatedEventDrawId)
{
    const QString& key = entry.MemberKey;
    for (int i = 0; i <= event.EntryCnt; ++i) {
        const clsEntry* other = event.LoadedEntry(i);
        if (!other) {
            if (key.isEmpty()) return true; // what a blank entry gives: no id, no key
            continue;
        }
        // Tested before the key, or an update that keeps its members would be a duplicate of
        // itself. The test for a positive id keeps an add, which passes 0, from skipping loaded
        // entries whose id is 0.
        if (updatedEventDrawId > 0 && other->EventDrawId == updatedEventDrawId) continue;
        if (other->MemberKey == key) return true;
    }
    return false;
}

bool Check(clsEntry& entry, EntryCheck& check, clsEvent& event, bool skipDuplicates, qint64 countShowId, int countEventId,
           int updatedEventDrawId, const QHash<int, int>* knownCounts = nullptr)
{
    // The flags start true and are only cleared below. IsUpdate and DuplicateAccepted are not
    // reset, so they stay as the caller set them.
    check.TeamCapOk = check.IndivCapOk = check.NoDuplicate = check.EntriesOk = check.MembersOk = true;
    check.Problem.clear();
    check.Contestants.clear();
    const int slotCount = entry.ContCnt + 1;

    double sum = 0.0;
    for (int i = 0; i < slotCount; ++i) sum += entry.Contestants(i)->MemberRating;
    check.TeamRating = sum;
    check.EventName = event.EventName;
    check.DisplayOrder = entry.DisplayOrder;
    check.DrawNumber = entry.DrawNumber;
    // Only the displayed cap is rounded. A cap of 10.5 shows as 10, yet a team of 10.5 passes,
    // since the test below uses the unrounded value and refuses only what exceeds it. A cap of 0
    // means no cap.
    check.EventCap = Values::RoundHalfEven(event.EventCap);
    if (event.EventCap > 0 && sum > event.EventCap) check.TeamCapOk = false;

    check.IndivCap = event.EventIndivCap;
    for (int i = 0; i < slotCount; ++i)
        if (event.EventIndivCap > 0 && entry.Contestants(i)->MemberRating > event.EventIndivCap) check.IndivCapOk = false;

    for (int i = 0; i < slotCount; ++i) {
        if (entry.Contestants(i)->MemberId() == 0) {
            check.MembersOk = false;
            break;
        }
    }

    if (!skipDuplicates && IsDuplicate(entry, event, updatedEventDrawId)) check.NoDuplicate = false;

    check.MaxEntries = event.EventEntriesCnt;
    // Sized before any slot is skipped, so that record i belongs to slot i even after an open
    // slot. The lower bound keeps a negative count from turning into a huge size.
    check.Contestants.resize(static_cast<size_t>(std::max(slotCount, 0)));
    std::vector<int> members;
    for (int i = 0; i < slotCount; ++i) {
        const int id = entry.Contestants(i)->MemberId();
        // Each member is bound once, however many slots name them; those slots then share one
        // count.
        if (id > 0 && std::find(members.begin(), members.end(), id) == members.end()) members.push_back(id);
    }
    const std::optional<QHash<int, int>> counts =
        knownCounts ? std::optional<QHash<int, int>>(*knownCounts) : CountRows(members, countShowId, countEventId, updatedEventDrawId);
    for (int i = 0; i < slotCount; ++i) {
        const auto c = entry.Contestants(i);
        if (c->MemberId() <= 0) continue;
        ContestantCheck& record = check.Contestants[static_cast<size_t>(i)];
        record.Name = c->LastName + QStringLiteral(", ") + c->FirstName;
        record.Rating = c->MemberRating;
        // Reached only at a slot with a member, so the message can name someone. The records of
        // later slots stay blank.
        if (!counts) {
            // Without the count the cap cannot be known to hold: the entry is refused. A lost
            // session is told as the add's writes tell it.
            check.EntriesOk = false;
            check.Problem = Module1::SessionLost()
                                ? Messages::ConnectionLost
                                : QStringLiteral("The entries of %1 in %2 could not be counted.").arg(record.Name, event.EventName);
            return false;
        }
        const int count = counts->value(c->MemberId(), 0);
        record.EntryCount = count;
        // The 1 stands for the entry being checked: with a cap of 3, a member with 2 rows passes
        // and one with 3 is refused. Widening first keeps the addition from overflowing.
        if (event.EventEntriesCnt > 0 && qint64(count) + 1 > event.EventEntriesCnt) check.EntriesOk = false;
    }
    return check.TeamCapOk && check.IndivCapOk && check.MembersOk && check.NoDuplicate && check.EntriesOk;
}

} // namespace

namespace Module1 {

bool ValidateEntry(clsEntry& entry, EntryCheck& check, clsEvent& event, bool skipDuplicates, int updatedEventDrawId)
{
    return Check(entry, check, event, skipDuplicates, event.ShowId, event.EventId, updatedEventDrawId);
}

bool ValidateEntryCounted(clsEntry& entry, EntryCheck& check, clsEvent& event, const QHash<int, int>& rowCounts, bool skipDuplicates)
{
    // The counts passed in replace the read, so the show and event ids go unused on this road. The
    // 0 marks an add: no loaded entry is skipped as the entry itself.
    return Check(entry, check, event, skipDuplicates, event.ShowId, event.EventId, 0, &rowCounts);
}

bool ValidateEntryForEvent(qint64 showId, int eventId, clsEntry& entry, EntryCheck& check, clsEvent& event, int updatedEventDrawId)
{
    // The ids steer only the counting; the caps and the entries searched for a duplicate come from
    // the event object.
    return Check(entry, check, event, false, showId, eventId, updatedEventDrawId);
}

} // namespace Module1
