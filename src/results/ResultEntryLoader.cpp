/*
 * Copies an event's loaded entries into state.m_Results and brings carried-over copies into line
 * with their source runs. The lookups by member, team and source run are filled first, and the
 * loop over the entries then draws on them. Along the way it collects the rows to write and, in
 * step with them, the loaded entries with the index of their record. The rows are written after
 * the loop in one transaction, and the loaded entries change only once that has succeeded.
 */
#include "results/ResultEntryLoader.h"

#include "core/Module1.h"
#include "model/CarryOverResults.h"
#include "model/Codes.h"
#include "model/ContestantName.h"
#include "model/ModelSql.h"
#include "model/StockNames.h"
#include "model/clsEvent.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "results/ResultTexts.h"

#include <QHash>

namespace ResultEntryLoader {

namespace {

struct Town {
    QString city, state;
};

// The contestants of the node's event whose rows feed the lookups below.
const QString kEventContestants =
    QStringLiteral("select e.MemberId from EventDrawContestants e where e.RaceId = ? and e.EventId = ?");

// City and state of each member of the event, read once a member however many entries he rides in.
QHash<qint64, Town> ReadTowns(const clsEvent& event)
{
    QHash<qint64, Town> towns;
    // The subquery's two placeholders take the show and then the event, in the order of the bound
    // list.
    Recordset rs = ModelSql::Query(QStringLiteral("select m.MemberId, m.City, m.State from Members m where m.MemberId in (")
                                       + kEventContestants + QStringLiteral(")"),
                                   {event.ShowId, event.EventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { towns.insert(Values::ToLong(r.Value(0)), {r.Text(1), r.Text(2)}); });
    return towns;
}

// The names of the teams the event's contestant rows name (the loaded rows carry their team).
QHash<int, QString> ReadTeams(const clsEvent& event)
{
    QHash<int, QString> teams;
    Recordset rs = ModelSql::Query(QStringLiteral("select t.TeamId, t.TeamName from Teams t where t.TeamId in (select e.TeamId "
                                                  "from EventDrawContestants e where e.RaceId = ? and e.EventId = ?)"),
                                   {event.ShowId, event.EventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { teams.insert(Values::ToInt(r.Value(0)), r.Text(1)); });
    return teams;
}

// Membership numbers in the event's association, by member.
QHash<qint64, QString> ReadNumbers(const clsEvent& event)
{
    QHash<qint64, QString> numbers;
    // The association's placeholder comes before those of the subquery, so its id is bound first.
    // Inserting a member again replaces the earlier number, so with rows ordered by rowid the last
    // one wins: 12 followed by 57 leaves 57.
    Recordset rs = ModelSql::Query(QStringLiteral("select r.MemberId, r.AssocMemberNumber from MemberRating r where r.AssocId = ? "
                                                  "and r.MemberId in (")
                                       + kEventContestants + QStringLiteral(") order by r.rowid"),
                                   {event.EventAssocId, event.ShowId, event.EventId});
    ModelSql::ForEachRow(rs, [&](Recordset& r) { numbers.insert(Values::ToLong(r.Value(0)), r.Text(1)); });
    return numbers;
}

// Copies the entry's own fields only. RunStatus is not among them and stays 0 until a carry-over
// source supplies it; the contestants are filled by the caller.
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

ActionResult LoadResultEntries(clsEvent& event, ResultsState& state, const std::function<void(int)>& progress, bool horseNamesLoaded)
{
    const QHash<CarryOverResults::SourceKey, CarryOverResults::SourceRun> sources = CarryOverResults::ReadSources(event);
    const QHash<qint64, Town> towns = ReadTowns(event);
    const QHash<int, QString> teams = ReadTeams(event);
    const QHash<qint64, QString> numbers = ReadNumbers(event);
    const StockNames stock = StockNames::ReadEvent(QString(), event.ShowId, event.EventId,
                                                   [](const QString& sql, const QVariantList& values) { return ModelSql::Query(sql, values); },
                                                   !horseNamesLoaded);

    // Each row here has its partner at the same position in copies.
    std::vector<QVariantList> written;
    std::vector<std::pair<std::shared_ptr<clsEntry>, size_t>> copies; // the loaded copies that take their runs
    state.m_Results.clear();
    // EntryCnt is the highest index, not a count: 4 means five entries, and -1 means none. The
    // minimum of 1 leaves room for the empty record added after the loop.
    state.m_Results.reserve(static_cast<size_t>(std::max(event.EntryCnt + 1, 1)));
    for (int i = 0; i <= event.EntryCnt; ++i) {
        if (progress && i % 10 == 0) progress(i);
        const auto e = event.Entry(i);
        ResultEntry r = RecordOf(event, *e);
        if (r.CarryOver > 0) {
            // The key needs both the source event and the carry-over number. When no source is
            // found, the record keeps the run fields of the entry itself.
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
            if (r.RunStatus > RunStatus::NotRun) {
                // The three ids come first, then the values in the order of the column names given
                // to UpdateEntries below; change both together. A copy is listed even if its row
                // already holds the same run.
                written.push_back({r.ShowId, r.EventId, r.EventDrawId, r.TimerTime, r.PenaltyTime, r.FinalTime, r.TimeStatus,
                                   r.NoPenned, r.HandiCapVal, r.RunStatus});
                // The record is appended only at the end of this pass, so the present size is the
                // index it will get: with two records stored, this one becomes index 2.
                copies.emplace_back(e, state.m_Results.size());
            }
        }
        // A new ResultEntry already holds a default slot, which would otherwise stand ahead of the
        // real contestants.
        r.Contestants.clear();
        // ContCnt is also a highest index: 1 reads slots 0 and 1. The lower bound of 0 means slot
        // 0 is read even for a negative count, so the record has at least one contestant.
        for (int k = 0; k <= std::max(e->ContCnt, 0); ++k) {
            const auto c = e->Contestants(k);
            ResultContestant rc;
            rc.MemberId = c->MemberId();
            rc.Name = ContestantName::Of(rc.MemberId, c->LastName, c->FirstName);
            rc.StockId = c->StockId;
            rc.StockTypeId = c->StockTypeId;
            // The name loaded with the slot is used only for a horse with a StockId and no
            // StockTypeId; the other cases go to the stock lookup.
            rc.StockName = horseNamesLoaded && c->StockId != 0 && c->StockTypeId == 0 ? c->StockName
                                                                                     : stock.Of(c->StockId, rc.MemberId, c->StockTypeId);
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
            // An open slot or a member without a row is not found and keeps an empty town and
            // state. Team name and membership number likewise come out empty when the lookup has
            // no match.
            if (const auto town = towns.constFind(rc.MemberId); town != towns.constEnd()) {
                rc.City = town->city;
                rc.State = town->state;
            }
            if (c->TeamId != 0) rc.TeamName = teams.value(c->TeamId);
            rc.AssocMemberNumber = numbers.value(rc.MemberId);
            r.Contestants.push_back(std::move(rc));
        }
        state.m_Results.push_back(std::move(r));
    }
    if (state.m_Results.empty()) state.m_Results.emplace_back();
    // Without copies to update, no write transaction is opened.
    if (written.empty()) return ActionResult::Done();
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::UpdateEntries({QStringLiteral("TimerTime"), QStringLiteral("PenaltyTime"), QStringLiteral("FinalTime"),
                                        QStringLiteral("TimeStatus"), QStringLiteral("NoPenned"), QStringLiteral("Handicap"),
                                        QStringLiteral("RunStatus")},
                                       written);
    });
    // On failure the records already show the source runs, but the loaded entries keep their
    // earlier values.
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
