#include "entry/CarryOver.h"

#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "model/clsEntry.h"
#include "model/clsEvent.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <algorithm>
#include <optional>

namespace {

// The target events of the source's links, in the order they were made; none when they cannot be
// read (an empty answer would pass for "no links").
std::optional<std::vector<int>> Targets(qint64 showId, int sourceEventId)
{
    SqlRunner::Outcome out;
    Recordset rs = SqlRunner::Run(Module1::Db(),
                                  QStringLiteral("select eventid from showeventcarryover where carryovereventid = ? and raceid = ? "
                                                 "order by rowid"),
                                  {sourceEventId, showId}, SqlRunner::ExecSqlFallbackField, &out);
    if (!out.ok) return std::nullopt;
    std::vector<int> targets;
    for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) targets.push_back(Values::ToInt(rs.Value(0)));
    return targets;
}

std::shared_ptr<clsEntry> MakeCopy(clsEntry& entry, qint64 showId, int targetEventId)
{
    auto copy = entry.Clone();
    for (int i = 0; i <= copy->ContCnt; ++i) copy->Contestants(i)->EventFee = 0.0;
    copy->ShowId = showId;
    copy->CarryOverEvent = entry.EventId;
    copy->EventId = targetEventId;
    copy->LateEntry = false;
    copy->AssignedToDraw = true;
    copy->GoEventId = 0;
    copy->GoEventDrawId = 0;
    copy->GoShowId = 0;
    copy->EntryName.clear();
    copy->carryover = entry.EventDrawId;
    copy->StockNumber.clear();
    return copy;
}

// The target's entries the copy could duplicate: a duplicate holds every member of the copy, so
// the entries holding its highest member serve (every entry when it has no member). Loading them
// alone keeps a copy into a large event quick. False when they cannot be read.
bool LoadPossibleDuplicates(clsEvent& event, clsEntry& copy)
{
    int member = 0;
    for (int i = 0; i <= copy.ContCnt; ++i) member = std::max(member, copy.Contestants(i)->MemberId());
    if (member == 0) {
        event.LoadEntries(0);
        return true;
    }
    event.EntryCnt = -1;
    SqlRunner::Outcome out;
    Recordset rs = SqlRunner::Run(Module1::Db(),
                                  QStringLiteral("select distinct EventDrawId from EventDrawContestants where RaceId = ? and EventId = ? "
                                                 "and MemberId = ?"),
                                  {event.ShowId, event.EventId, member}, SqlRunner::ExecSqlFallbackField, &out);
    if (!out.ok) return false;
    for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) {
        clsEntry other;
        other.ShowId = event.ShowId;
        other.EventId = event.EventId;
        other.EventDrawId = Values::ToInt(rs.Value(0));
        other.GetEntry();
        event.AddEntryItem(other);
    }
    return true;
}

} // namespace

namespace Module1 {

ActionResult CarryOverEntry(clsEntry& entry, qint64 showId, int sourceEventId, const std::vector<int>& exceptions,
                            ValidationResults& results)
{
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return ActionResult::NotWritten(tx);
    const auto targets = Targets(showId, sourceEventId);
    if (!targets) return ActionResult::Failed(QStringLiteral("The carry-over events could not be read."));

    for (const int target : *targets) {
        if (std::find(exceptions.begin(), exceptions.end(), target) != exceptions.end()) continue;
        auto copy = MakeCopy(entry, showId, target);
        results.emplace_back();
        clsEvent event;
        event.ShowId = showId;
        event.EventId = target;
        event.GetEvent();
        const bool candidatesRead = LoadPossibleDuplicates(event, *copy);
        // Keyed as the target's loaders key its entries, so the duplicate check compares like with like.
        copy->RegenerateMemberKey(event.EventNoOfContestants);
        const bool passed = ValidateEntry(*copy, results.back(), event, false);
        if (!candidatesRead) {
            results.back().Problem = QStringLiteral("The entries of %1 could not be read.").arg(event.EventName);
            continue;
        }
        if (!passed) continue;
        if (!copy->CreateEntry(false, false, false))
            return ActionResult::Failed(QStringLiteral("The carry-over copy into %1 could not be written.").arg(event.EventName));
    }
    if (!tx.Commit()) return ActionResult::NotWritten(tx);
    return ActionResult::Done();
}

} // namespace Module1
