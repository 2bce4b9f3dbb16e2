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
        event.LoadEntries(0);
        // Keyed as the target's loaders key its entries, so the duplicate check compares like with like.
        copy->RegenerateMemberKey(event.EventNoOfContestants);
        if (!ValidateEntry(*copy, results.back(), event, false)) continue;
        if (!copy->CreateEntry(false, false, false))
            return ActionResult::Failed(QStringLiteral("The carry-over copy into %1 could not be written.").arg(event.EventName));
    }
    if (!tx.Commit()) return ActionResult::NotWritten(tx);
    return ActionResult::Done();
}

} // namespace Module1
