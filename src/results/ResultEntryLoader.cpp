#include "results/ResultEntryLoader.h"

#include "core/Module1.h"
#include "model/ModelSql.h"
#include "model/clsEvent.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <QHash>
#include <QPair>

namespace ResultEntryLoader {

namespace {

using Key = QPair<qint64, qint64>;

struct SourceRun {
    double finalTime = 0, timerTime = 0, penaltyTime = 0, handicap = 0;
    QString timeStatus;
    int noPenned = 0, runStatus = 0;
};

struct Town {
    QString city, state, team;
};

// The contestants of the node's event whose rows feed the lookups below.
const QString kEventContestants =
    QStringLiteral("select e.MemberId from EventDrawContestants e where e.RaceId = ? and e.EventId = ?");

// Source runs of the event's copies by source event and entry; the last row read wins.
QHash<Key, SourceRun> ReadSources(const clsEvent& event)
{
    QHash<Key, SourceRun> sources;
    Recordset rs = ModelSql::Query(
        QStringLiteral("select s.EventId, s.EventDrawId, s.FinalTime, s.TimerTime, s.PenaltyTime, s.TimeStatus, s.NoPenned, "
                       "s.Handicap, s.RunStatus from EventDraw s where s.RaceId = ? and exists (select 1 from EventDraw c "
                       "where c.RaceId = s.RaceId and c.EventId = ? and c.CarryOver = s.EventDrawId and "
                       "c.CarryOverEvent = s.EventId and c.CarryOver > 0) order by s.rowid"),
        {event.ShowId, event.EventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        SourceRun s;
        s.finalTime = Values::Val(r.Value(2));
        s.timerTime = Values::Val(r.Value(3));
        s.penaltyTime = Values::Val(r.Value(4));
        s.timeStatus = r.Text(5);
        s.noPenned = Values::ToInt(r.Value(6));
        s.handicap = Values::Val(r.Value(7));
        s.runStatus = Values::ToInt(r.Value(8));
        sources.insert({Values::ToLong(r.Value(0)), Values::ToLong(r.Value(1))}, s);
    });
    return sources;
}

// City, state and team of each contestant row, by entry and member.
QHash<Key, Town> ReadTowns(const clsEvent& event)
{
    QHash<Key, Town> towns;
    Recordset rs = ModelSql::Query(
        QStringLiteral("select e.EventDrawId, e.MemberId, m.City, m.State, t.TeamName from (EventDrawContestants e left outer "
                       "join Members m on e.MemberId = m.MemberId) left outer join Teams t on e.TeamId = t.TeamId "
                       "where e.RaceId = ? and e.EventId = ? order by e.rowid"),
        {event.ShowId, event.EventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        towns.insert({Values::ToLong(r.Value(0)), Values::ToLong(r.Value(1))}, {r.Text(2), r.Text(3), r.Text(4)});
    });
    return towns;
}

// Membership numbers in the event's association, by member.
QHash<qint64, QString> ReadNumbers(const clsEvent& event)
{
    QHash<qint64, QString> numbers;
    Recordset rs = ModelSql::Query(QStringLiteral("select r.MemberId, r.AssocMemberNumber from MemberRating r where r.AssocId = ? "
                                                  "and r.MemberId in (")
                                       + kEventContestants + QStringLiteral(") order by r.rowid"),
                                   {event.EventAssocId, event.ShowId, event.EventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { numbers.insert(Values::ToLong(r.Value(0)), r.Text(1)); });
    return numbers;
}

// Stock names as the shared lookup gives them: a member's horse (type 0) or a stock row (type 1).
struct StockNames {
    QHash<Key, QString> horses; // by member and horse
    QHash<qint64, QString> stock;

    QString Of(int stockId, qint64 memberId, int stockTypeId) const
    {
        if (stockId == 0) return QString();
        if (stockTypeId == 0) return horses.value({memberId, stockId});
        if (stockTypeId == 1) return stock.value(stockId);
        return QString();
    }
};

StockNames ReadStockNames(const clsEvent& event)
{
    StockNames names;
    Recordset horses = ModelSql::Query(QStringLiteral("select h.MemberId, h.HorseId, h.HorseName from Horses h where h.MemberId in (")
                                           + kEventContestants + QStringLiteral(") order by h.rowid"),
                                       {event.ShowId, event.EventId});
    ModelSql::ForEachRow(horses, [&](Recordset& r) {
        names.horses.insert({Values::ToLong(r.Value(0)), Values::ToLong(r.Value(1))}, r.Text(2));
    });
    Recordset stock = ModelSql::Query(QStringLiteral("select s.StockId, s.StockName from Stock s where s.StockId in (select "
                                                     "e.StockId from EventDrawContestants e where e.RaceId = ? and "
                                                     "e.EventId = ? and e.StockTypeId = 1) order by s.rowid"),
                                      {event.ShowId, event.EventId});
    ModelSql::ForEachRow(stock, [&](Recordset& r) { names.stock.insert(Values::ToLong(r.Value(0)), r.Text(1)); });
    return names;
}

ResultEntry RecordOf(const clsEvent& event, clsEntry& e)
{
    ResultEntry r;
    r.ShowId = event.ShowId;
    r.EventId = event.EventId;
    r.EventDrawId = e.EventDrawId;
    r.StockType = QString::number(e.StockType);
    r.DrawNumber = e.DrawNumber;
    r.TimerTime = e.TimerTime;
    r.PenaltyTime = e.PenaltyTime;
    r.FinalTime = e.FinalTime;
    r.TimeStatus = e.TimeStatus;
    r.CarryOver = e.carryover;
    r.CarryOverEvent = e.CarryOverEvent;
    r.Futurity = e.Futurity;
    r.NoPenned = e.NoPenned;
    r.EntryNumber = e.EntryNumber;
    r.HandiCapVal = e.HandiCapVal;
    r.PickDraw = e.PickDraw;
    r.OnNum = e.OnNum;
    r.AllHandicap = e.AllHandicap;
    r.AllFinalTime = e.AllFinalTime;
    return r;
}

} // namespace

ActionResult LoadResultEntries(clsEvent& event, ResultsState& state, const std::function<void(int)>& progress)
{
    const QHash<Key, SourceRun> sources = ReadSources(event);
    const QHash<Key, Town> towns = ReadTowns(event);
    const QHash<qint64, QString> numbers = ReadNumbers(event);
    const StockNames stock = ReadStockNames(event);

    std::vector<QVariantList> written;
    std::vector<std::pair<std::shared_ptr<clsEntry>, size_t>> copies; // the loaded copies that take their runs
    state.m_Results.clear();
    state.m_Results.reserve(static_cast<size_t>(std::max(event.EntryCnt + 1, 1)));
    for (int i = 0; i <= event.EntryCnt; ++i) {
        if (progress && i % 10 == 0) progress(i);
        const auto e = event.Entry(i);
        ResultEntry r = RecordOf(event, *e);
        if (r.CarryOver > 0) {
            const auto found = sources.constFind({r.CarryOverEvent, r.CarryOver});
            if (found != sources.constEnd()) {
                r.FinalTime = found->finalTime;
                r.TimerTime = found->timerTime;
                r.PenaltyTime = found->penaltyTime;
                r.TimeStatus = found->timeStatus;
                r.NoPenned = found->noPenned;
                r.HandiCapVal = found->handicap;
                r.RunStatus = found->runStatus;
            }
            // A copy whose source has run takes its run; a no-time stays a no-time.
            if (r.RunStatus > 0) {
                written.push_back({r.ShowId, r.EventId, r.EventDrawId, r.TimerTime, r.PenaltyTime, r.FinalTime, r.TimeStatus,
                                   r.NoPenned, r.HandiCapVal, r.RunStatus});
                copies.emplace_back(e, state.m_Results.size());
            }
        }
        r.Contestants.clear();
        for (int k = 0; k <= std::max(e->ContCnt, 0); ++k) {
            const auto c = e->Contestants(k);
            ResultContestant rc;
            rc.MemberId = c->MemberId();
            rc.Name = c->LastName + QStringLiteral(", ") + c->FirstName;
            rc.StockId = c->StockId;
            rc.StockTypeId = c->StockTypeId;
            rc.StockName = stock.Of(c->StockId, rc.MemberId, c->StockTypeId);
            rc.MemberRating = c->MemberRating;
            rc.Points = c->Points;
            rc.Earnings = c->Earnings;
            rc.Description = c->Description;
            rc.EventFee = c->EventFee;
            rc.AllPoints = c->AllPoints;
            rc.RotPoints = c->RotPoints;
            rc.RotEarnings = c->RotEarnings;
            rc.PerfPoints = c->PerfPoints;
            rc.PerfEarnings = c->PerfEarnings;
            const Town town = towns.value({r.EventDrawId, rc.MemberId});
            rc.City = town.city;
            rc.State = town.state;
            rc.TeamName = town.team;
            rc.AssocMemberNumber = numbers.value(rc.MemberId);
            r.Contestants.push_back(std::move(rc));
        }
        state.m_Results.push_back(std::move(r));
    }
    if (state.m_Results.empty()) state.m_Results.emplace_back();
    if (written.empty()) return ActionResult::Done();
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::UpdateEntries({QStringLiteral("TimerTime"), QStringLiteral("PenaltyTime"), QStringLiteral("FinalTime"),
                                        QStringLiteral("TimeStatus"), QStringLiteral("NoPenned"), QStringLiteral("Handicap"),
                                        QStringLiteral("RunStatus")},
                                       written);
    });
    if (!result) return result;
    // The loaded copies agree with their rows once these are written.
    for (const auto& [e, index] : copies) {
        const ResultEntry& r = state.m_Results[index];
        e->TimerTime = r.TimerTime;
        e->PenaltyTime = r.PenaltyTime;
        e->FinalTime = r.FinalTime;
        e->TimeStatus = r.TimeStatus;
        e->NoPenned = r.NoPenned;
        e->HandiCap = r.HandiCapVal;
        e->RunStatus = r.RunStatus;
    }
    return result;
}

} // namespace ResultEntryLoader
