#include "model/CarryOver.h"

#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "model/EventColumns.h"
#include "model/clsEntry.h"
#include "model/clsEvent.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// A link's target with what its copy is checked against.
struct Target {
    int eventId = 0;
    std::shared_ptr<clsEvent> event;
};

// The settings a copy's checks read (a target without its row keeps an event's defaults).
const ColumnTable::Picked<clsEvent>& CheckedSettings()
{
    static const auto cols = ColumnTable::Only(EventColumns::ShowEvents(), {"EventName", "EventNoOfContestants", "EventCap",
                                                                           "EventIndivCap", "EventEntriesCnt"});
    return cols;
}

// The target events of the source's links, in the order they were made, each with the settings its
// copy is checked against, in one read; none when they cannot be read (an empty answer would pass
// for "no links").
std::optional<std::vector<Target>> Targets(qint64 showId, int sourceEventId)
{
    const auto& cols = CheckedSettings();
    SqlRunner::Outcome out;
    Recordset rs = SqlRunner::Run(Module1::Db(),
                                  QStringLiteral("select l.rowid as LinkRow, l.eventid as LinkEventId, e.rowid as EventRow, ") + ColumnTable::NameList(cols, QStringLiteral("e"))
                                      + QStringLiteral(" from showeventcarryover l left join ShowEvents e on e.RaceId = l.raceid "
                                                       "and e.EventId = l.eventid where l.carryovereventid = ? and l.raceid = ? "
                                                       "order by l.rowid, e.rowid"),
                                  {sourceEventId, showId}, SqlRunner::ExecSqlFallbackField, &out);
    if (!out.ok) return std::nullopt;
    std::vector<Target> targets;
    QVariant lastLink;
    for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) {
        const QVariant link = rs.Value(QStringLiteral("LinkRow"));
        if (targets.empty() || link != lastLink) {
            Target t;
            t.eventId = Values::ToInt(rs.Value(QStringLiteral("LinkEventId")));
            t.event = std::make_shared<clsEvent>();
            t.event->ShowId = showId;
            t.event->EventId = t.eventId;
            targets.push_back(t);
            lastLink = link;
        }
        // Several rows of the same event: the last one read holds, as the event's own read does.
        if (rs.Value(QStringLiteral("EventRow")).isNull()) continue;
        for (const auto* c : cols) ColumnTable::Read(*c, *targets.back().event, rs.Value(QLatin1String(c->name)));
    }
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

bool LoadPossibleDuplicates(clsEvent& event, clsEntry& copy)
{
    int member = 0;
    for (int i = 0; i <= copy.ContCnt; ++i) member = std::max(member, copy.Contestants(i)->MemberId());
    if (member == 0) {
        // Every entry is a candidate: the event as its loaders want it.
        event.GetEvent();
        event.LoadEntries(0);
        return true;
    }
    event.EntryCnt = -1;
    // The candidates' slots in one read, keyed as an entry's own read keys them: slot i is the row
    // numbered i + 1 (the last one read), a slot without a row or whose member is gone is open.
    SqlRunner::Outcome out;
    Recordset rs = SqlRunner::Run(Module1::Db(),
                                  QStringLiteral("select c.EventDrawId, c.EntryOrder, c.MemberId, c.StockId, c.StockTypeId, c.Description "
                                                 "from EventDrawContestants c inner join Members m on c.MemberId = m.MemberId "
                                                 "where c.RaceId = ? and c.EventId = ? and c.EventDrawId in (select EventDrawId from "
                                                 "EventDrawContestants where RaceId = ? and EventId = ? and MemberId = ?) "
                                                 "order by c.EventDrawId, c.rowid"),
                                  {event.ShowId, event.EventId, event.ShowId, event.EventId, member}, SqlRunner::ExecSqlFallbackField,
                                  &out);
    if (!out.ok) return false;
    // The event's list builds each copy's slots and key from the entry's slots.
    const int slotCount = event.EventNoOfContestants;
    std::unique_ptr<clsEntry> other;
    auto flush = [&] {
        if (other) event.AddEntryItem(*other);
    };
    for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) {
        const int id = Values::ToInt(rs.Value(0));
        if (!other || id != other->EventDrawId) {
            flush();
            other = std::make_unique<clsEntry>();
            other->ShowId = event.ShowId;
            other->EventId = event.EventId;
            other->EventDrawId = id;
            for (int k = 0; k < slotCount; ++k) other->AddContestant(k);
        }
        const int order = Values::ToInt(rs.Value(1));
        if (order < 1 || order > slotCount) continue;
        const auto c = other->Contestants(order - 1);
        c->StoreMemberId(Values::ToInt(rs.Value(2)));
        c->StockId = Values::ToInt(rs.Value(3));
        c->StockTypeId = Values::ToInt(rs.Value(4));
        c->Description = Values::Text(rs.Value(5));
    }
    flush();
    return true;
}

ActionResult CarryOverEntry(clsEntry& entry, qint64 showId, int sourceEventId, const std::vector<int>& exceptions,
                            ValidationResults& results, std::vector<int>* copiedInto)
{
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) return ActionResult::NotWritten(tx);
    const auto targets = Targets(showId, sourceEventId);
    if (!targets) return ActionResult::Failed(QStringLiteral("The carry-over events could not be read."));

    for (const Target& link : *targets) {
        const int target = link.eventId;
        if (std::find(exceptions.begin(), exceptions.end(), target) != exceptions.end()) continue;
        auto copy = MakeCopy(entry, showId, target);
        results.emplace_back();
        clsEvent& event = *link.event;
        const bool candidatesRead = LoadPossibleDuplicates(event, *copy);
        // Keyed as the target's loaders key its entries, so the duplicate check compares like with like.
        copy->RegenerateMemberKey(event.EventNoOfContestants);
        const bool passed = ValidateEntry(*copy, results.back(), event, false);
        if (!candidatesRead) {
            results.back().Problem = QStringLiteral("The entries of %1 could not be read.").arg(event.EventName);
            continue;
        }
        if (!passed) continue;
        if (!copy->CreateEntry(false, false, false) || !WriteTransaction::SendHeld(Module1::Db()))
            return ActionResult::Failed(QStringLiteral("The carry-over copy into %1 could not be written.").arg(event.EventName));
        if (copiedInto) copiedInto->push_back(target);
    }
    if (!tx.Commit()) return ActionResult::NotWritten(tx);
    return ActionResult::Done();
}

} // namespace Module1
