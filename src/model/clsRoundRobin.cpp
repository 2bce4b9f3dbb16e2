/*
 * CalcRR reads an event's headers and heelers from its contestant rows with the same query, run
 * once per position, and hands both lists to Build. Build works on plain lists in memory, so it
 * can pair any two lists without a database. The order in which the query returns the members
 * fixes who meets whom in each rotation.
 */
#include "model/clsRoundRobin.h"

#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

namespace {

// A failed read gives nullopt, while a position nobody entered gives an empty list. Grouping by
// member lists someone entered several times once, at the place of their earliest row.
std::optional<std::vector<RRMember>> Read(qint64 raceId, int eventId, const QString& position)
{
    SqlRunner::Outcome out;
    Recordset rs = SqlRunner::Run(Module1::Db(),
                                  QStringLiteral("select a.MemberId, b.LastName || ', ' || b.FirstName from EventDrawContestants a "
                                                 "join Members b on b.MemberId = a.MemberId "
                                                 "where a.RaceId = ? and a.EventId = ? and a.Description = ? and a.MemberId <> 0 "
                                                 "group by a.MemberId, b.LastName, b.FirstName order by min(a.rowid)"),
                                  {raceId, eventId, position}, SqlRunner::ExecSqlFallbackField, &out);
    if (!out.ok) return std::nullopt;
    std::vector<RRMember> list;
    ModelSql::ForEachRow(rs, [&](Recordset& r) { list.push_back({Values::ToInt(r.Value(0)), r.Text(1)}); });
    return list;
}

} // namespace

RRTable clsRoundRobin::Build(const std::vector<RRMember>& headers, const std::vector<RRMember>& heelers)
{
    RRTable table;
    const size_t h = headers.size(), l = heelers.size();
    // Without a heeler the modulo below would divide by zero.
    if (l == 0 || h < l) return table;
    table.RRHeaders = headers;
    table.RRPairs.resize(l);
    for (size_t i = 0; i < l; ++i) {
        table.RRPairs[i].reserve(h);
        // With 3 headers and 2 heelers, rotation 0 gives heelers 0, 1, 0 and rotation 1 gives 1,
        // 0, 1.
        for (size_t k = 0; k < h; ++k) table.RRPairs[i].push_back(heelers[(i + k) % l]);
    }
    return table;
}

clsRoundRobin::Result clsRoundRobin::CalcRR(qint64 raceId, int eventId)
{
    const auto headers = Read(raceId, eventId, QStringLiteral("Header"));
    const auto heelers = Read(raceId, eventId, QStringLiteral("Heeler"));
    if (!headers || !heelers) return {Outcome::Unreadable, {}};
    // Build would return an empty table for the same condition; testing it here lets the caller
    // learn the reason.
    if (heelers->empty() || headers->size() < heelers->size()) return {Outcome::FewerHeaders, {}};
    return {Outcome::Built, Build(*headers, *heelers)};
}
