/*
 * Reads which stalls of a show are free or held and records who holds them. A stall is matched by
 * building id and stall id together, and a missing ShowStalls row for the show is what makes it
 * free. AssignFree looks for such a row before it inserts one and hands back the holder it finds,
 * while Replace overwrites the holder without looking.
 */
#include "accounts/Stalls.h"

#include "core/Module1.h"
#include "model/ModelSql.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

namespace Stalls {

namespace {

// Takes the column of the last name; the statement must select the first name right after it.
QString NameOf(Recordset& r, int last) { return Values::Text(r.Value(last)) + QStringLiteral(", ") + Values::Text(r.Value(last + 1)); }

} // namespace

std::optional<std::vector<std::pair<qint64, int>>> FreeCounts(qint64 showId)
{
    // Only this show's rows count, so a stall held in another show is still free here. A building
    // with 10 stalls, 3 of them given out in the show, yields 7.
    auto rs = Module1::ReadRows(QStringLiteral("select s.BuildingId, count(*) from Stalls s where not exists (select 1 from ShowStalls t "
                                      "where t.ShowId = ? and t.BuildingId = s.BuildingId and t.StallId = s.StallId) "
                                      "group by s.BuildingId"),
                       {showId});
    if (!rs) return std::nullopt;
    std::vector<std::pair<qint64, int>> counts;
    ModelSql::ForEachRow(*rs, [&](Recordset& r) { counts.emplace_back(Values::ToLong(r.Value(0)), Values::ToInt(r.Value(1))); });
    return counts;
}

std::optional<std::vector<Building>> ReadBuildings()
{
    // The id settles equal names, which keeps the order steady between reads.
    auto rs = Module1::ReadRows(QStringLiteral("select BuildingId, BuildingName, StallCnt, Amount from Buildings order by BuildingName, BuildingId"), {});
    if (!rs) return std::nullopt;
    std::vector<Building> buildings;
    ModelSql::ForEachRow(*rs, [&](Recordset& r) {
        Building b;
        b.id = Values::ToLong(r.Value(0));
        b.name = Values::Text(r.Value(1));
        // Read from the building's own row, whereas FreeCounts counts rows in Stalls, so the two
        // numbers need not agree.
        b.stallCnt = Values::ToLong(r.Value(2));
        b.amount = Values::Val(r.Value(3));
        buildings.push_back(std::move(b));
    });
    return buildings;
}

std::optional<Map> ReadMap(qint64 showId, qint64 buildingId)
{
    // The show is tested in the join and not in the where clause, which would drop the free
    // stalls. For that reason showId is also the first of the two parameters.
    auto stalls = Module1::ReadRows(QStringLiteral("select s.StallId, s.StallName, s.Row, s.Col, t.MemberId, m.LastName, m.FirstName from Stalls s "
                                          "left join ShowStalls t on t.ShowId = ? and t.BuildingId = s.BuildingId and t.StallId = s.StallId "
                                          "left join Members m on m.MemberId = t.MemberId "
                                          "where s.BuildingId = ? order by s.Row, s.Col, s.StallId"),
                           {showId, buildingId});
    // Not limited to buildingId, so the column count is the same whichever building is read.
    auto widest = Module1::ReadRows(QStringLiteral("select max(Col) from Stalls"), {});
    if (!stalls || !widest) return std::nullopt;
    Map map;
    if (!widest->Bof() && !widest->Eof()) map.cols = Values::ToInt(widest->Value(0));
    ModelSql::ForEachRow(*stalls, [&](Recordset& r) {
        Stall s;
        s.stallId = Values::ToLong(r.Value(0));
        s.name = Values::Text(r.Value(1));
        s.row = Values::ToInt(r.Value(2));
        s.col = Values::ToInt(r.Value(3));
        // Without a holder the id stays 0 and the name empty; NameOf would put at least a comma
        // there.
        if (!r.Value(4).isNull()) {
            s.holder = Values::ToLong(r.Value(4));
            s.holderName = NameOf(r, 5);
        }
        map.stalls.push_back(std::move(s));
    });
    return map;
}

ActionResult AssignFree(qint64 showId, qint64 buildingId, qint64 stallId, qint64 memberId, std::optional<Stall>& taken)
{
    // Cleared first, so a holder left from an earlier call cannot pass for the outcome of this
    // one.
    taken.reset();
    return WriteTransaction::Perform(Module1::Db(), [&] {
        // Read inside the transaction: a stall another workstation gave away since the map was drawn stays theirs.
        auto rs = Module1::ReadRows(QStringLiteral("select t.MemberId, m.LastName, m.FirstName from ShowStalls t "
                                          "left join Members m on m.MemberId = t.MemberId "
                                          "where t.ShowId = ? and t.BuildingId = ? and t.StallId = ?"),
                           {showId, buildingId, stallId});
        // A failed read must not look like a free stall, so the insert is not reached.
        if (!rs) return false;
        if (!rs->Bof() && !rs->Eof()) {
            Stall holder;
            // Only the id and the holder are filled in; name, row and col keep their defaults.
            holder.stallId = stallId;
            holder.holder = Values::ToLong(rs->Value(0));
            holder.holderName = NameOf(*rs, 1);
            taken = holder;
            // A stall already held is an answer, not a failure: the caller has to look at taken as
            // well as at the result to know whether the member got the stall.
            return true;
        }
        return ModelSql::Write(QStringLiteral("insert into ShowStalls (ShowId, BuildingId, StallId, MemberId) values (?, ?, ?, ?)"),
                               {showId, buildingId, stallId, memberId});
    });
}

ActionResult Replace(qint64 showId, qint64 buildingId, qint64 stallId, qint64 memberId)
{
    // An update adds no row, so a stall that is free in the show stays free. The present holder is
    // not compared with anything, and whoever it is gets replaced.
    return WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::Write(QStringLiteral("update ShowStalls set MemberId = ? where ShowId = ? and BuildingId = ? and StallId = ?"),
                               {memberId, showId, buildingId, stallId});
    });
}

std::optional<std::vector<Held>> MemberStalls(qint64 showId, qint64 memberId)
{
    // Inner joins: a held stall whose row in Stalls or Buildings is gone is left out of the list.
    auto rs = Module1::ReadRows(QStringLiteral("select b.BuildingName, s.StallName from ShowStalls t "
                                      "join Stalls s on s.BuildingId = t.BuildingId and s.StallId = t.StallId "
                                      "join Buildings b on b.BuildingId = t.BuildingId "
                                      "where t.ShowId = ? and t.MemberId = ? order by s.StallName, t.StallId"),
                       {showId, memberId});
    if (!rs) return std::nullopt;
    std::vector<Held> held;
    ModelSql::ForEachRow(*rs, [&](Recordset& r) { held.push_back({Values::Text(r.Value(0)), Values::Text(r.Value(1))}); });
    return held;
}

} // namespace Stalls
