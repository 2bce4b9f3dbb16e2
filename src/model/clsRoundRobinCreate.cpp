// The round-robin event made from one position of a run roping event.
#include "model/clsRoundRobin.h"

#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "model/ChildEvent.h"
#include "model/Codes.h"
#include "model/ModelSql.h"
#include "model/clsEntry.h"
#include "platform/Clock.h"
#include "platform/WriteTransaction.h"

// Writes the event row first, then reads the source runs and writes the entries, all before the
// one commit. EventId is filled in only after that commit, so a result that failed carries EventId
// 0.
clsRoundRobin::Created clsRoundRobin::CreateRR(qint64 iRaceId, const QString& sEventName, const QString& sPosition, int iOrigEventId)
{
    Created out;
    WriteTransaction tx(Module1::Db());
    if (!tx.Active()) {
        out.Result = ActionResult::NotWritten(tx);
        return out;
    }
    ChildEvent::Row row;
    row.ShowId = iRaceId;
    row.BaseEventId = iOrigEventId;
    row.Name = sEventName;
    row.Date = Clock::Now().date();
    row.Average = true;
    row.NoOfContestants = 1;
    // The entries need the new event's id, so its row has to be written before them; an id of 0
    // means it was refused.
    const ChildEvent::Made made = ChildEvent::Write(tx, row);
    if (made.EventId == 0) {
        out.Result = ActionResult::Failed(made.Error);
        return out;
    }

    // Each contestant row of the position counts its entry's valid run once.
    SqlRunner::Outcome read;
    // Gives one row per member: id, total time and number of valid runs. Runs of 8.5 and 9.0
    // become 17.5 with count 2, which sorts ahead of a single run of 7.0 because the count is
    // compared first. Equal count and total fall back to the earliest contestant row.
    Recordset rs = SqlRunner::Run(
        Module1::Db(),
        QStringLiteral("select a.MemberId, sum(c.FinalTime), count(*) from EventDrawContestants a join EventDraw c on "
                       "a.RaceId = c.RaceId and a.EventId = c.EventId and a.EventDrawId = c.EventDrawId "
                       "where a.RaceId = ? and a.EventId = ? and a.Description = ? and c.RunStatus = ? "
                       "group by a.MemberId order by count(*) desc, sum(c.FinalTime) asc, min(a.rowid)"),
        {iRaceId, iOrigEventId, sPosition, RunStatus::ValidRun}, SqlRunner::ExecSqlFallbackField, &read);
    // A failed read must stop here, or it would pass for a position without runs and an event
    // without entries would be committed. A good read with no rows does go on.
    if (!read.ok) {
        out.Result = ActionResult::Failed(QStringLiteral("the runs of the position could not be read."));
        return out;
    }
    std::vector<std::shared_ptr<clsEntry>> entries;
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        const auto e = std::make_shared<clsEntry>();
        e->ShowId = iRaceId;
        e->EventId = made.EventId;
        e->AssignedToDraw = true;
        e->TimeStatus = QStringLiteral("OK");
        e->RunStatus = RunStatus::ValidRun;
        e->FinalTime = r.Number(1);
        // The total stands in all three time fields, and OnNum takes the number of runs behind it.
        e->TimerTime = e->FinalTime;
        e->AllFinalTime = e->FinalTime;
        e->OnNum = r.IntValue(2);
        // A single contestant per entry matches the NoOfContestants of 1 in the event row.
        e->AddContestant(0);
        const auto c = e->Contestants(0);
        c->StoreMemberId(r.IntValue(0));
        c->Description = sPosition;
        entries.push_back(e);
    });
    if (!ChildEvent::WriteEntries(tx, entries, true)) {
        out.Result = ActionResult::Failed(QStringLiteral("the database refused its entries."));
        return out;
    }
    if (!tx.Commit()) {
        out.Result = ActionResult::NotWritten(tx);
        return out;
    }
    out.Result = ActionResult::Done();
    out.EventId = made.EventId;
    return out;
}
