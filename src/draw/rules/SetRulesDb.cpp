// The set rules' reads and writes of the show database.
#include "draw/rules/SetRules.h"

#include "core/Module1.h"
#include "model/ModelSql.h"
#include "model/clsEvent.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <algorithm>

namespace SetRules {

std::vector<SetRun> RunsOf(clsEvent& event)
{
    std::vector<SetRun> runs;
    // A negative count would turn into a huge size_t in the vector's constructor.
    const int slotCount = std::max(event.EventNoOfContestants, 0);
    // EntryCnt and ContCnt are last indexes, not counts, hence the <=; an EntryCnt of -1 gives no
    // runs. Slots without a contestant keep the 0 that marks them open.
    for (int i = 0; i <= event.EntryCnt; ++i) {
        const auto e = event.Entry(i);
        SetRun run{e->EventDrawId, e->DrawNumber, std::vector<int>(size_t(slotCount), 0)};
        if (e->HasContestantList())
            for (int k = 0; k < slotCount && k <= e->ContCnt; ++k) run.MemberIds[size_t(k)] = e->Contestants(k)->MemberId();
        runs.push_back(std::move(run));
    }
    return runs;
}

std::vector<SetRun> ReadRuns(qint64 showId, int eventId)
{
    // The left join keeps an entry without contestants as one row with a null member, which
    // becomes a run with no MemberIds.
    Recordset rs = ModelSql::Query(
        QStringLiteral("select a.EventDrawId, a.DrawNumber, b.MemberId from EventDraw a left join EventDrawContestants b "
                       "on a.RaceId = b.RaceId and a.EventId = b.EventId and a.EventDrawId = b.EventDrawId "
                       "where a.RaceId = ? and a.EventId = ? order by a.DrawNumber, a.EventDrawId, b.EntryOrder"),
        {showId, eventId});
    std::vector<SetRun> runs;
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        const int id = Values::ToInt(r.Value(0));
        // Comparing with the last run alone is enough because the query's order keeps an entry's
        // rows together. Rows (12, 1, 40), (12, 1, 41), (15, 2, null) give run 12 with members 40
        // and 41, then run 15 with none.
        if (runs.empty() || runs.back().EventDrawId != id) runs.push_back({id, Values::ToInt(r.Value(1)), {}});
        if (!r.Value(2).isNull()) runs.back().MemberIds.push_back(Values::ToInt(r.Value(2)));
    });
    return runs;
}

int GetSetSize(qint64 iRaceId, int iEventId)
{
    Recordset rs = ModelSql::Query(QStringLiteral("select EventSetSize from ShowEvents where RaceId = ? and EventId = ?"), {iRaceId, iEventId});
    // Stays 0 when no row comes back, a size for which the set rules find no sets and no
    // conflicts.
    int size = 0;
    ModelSql::ForEachRow(rs, [&](Recordset& r) { size = Values::ToInt(r.Value(0)); });
    return size;
}

ActionResult SetSetSize(qint64 iRaceId, int iEventId, int iEventSetSize)
{
    return WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::Write(QStringLiteral("update ShowEvents set EventSetSize = ? where RaceId = ? and EventId = ?"),
                               {iEventSetSize, iRaceId, iEventId});
    });
}

} // namespace SetRules

ActionResult SetResolver::Write(qint64 showId, int eventId) const
{
    std::vector<QVariantList> rows;
    for (const auto& [id, draw] : Changes()) rows.push_back({showId, eventId, id, draw});
    // Leaves before a transaction is opened when each place still holds its first run.
    if (rows.empty()) return ActionResult::Done();
    return WriteTransaction::Perform(Module1::Db(), [&] { return ModelSql::UpdateEntries({QStringLiteral("DrawNumber")}, rows); });
}
