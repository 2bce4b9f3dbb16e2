// The live standing on the run page: rebuilt from the database when an event loads, moved from
// memory after each saved run, shown in the entry's ranking panel and the cutoff fields.
#include "core/Module1.h"
#include "model/Codes.h"
#include "model/ModelSql.h"
#include "platform/Values.h"
#include "run/RecordedRun.h"
#include "run/frmRunRaceLogic.h"

#include <QElapsedTimer>
#include <algorithm>

namespace {
QString Time3(double v) { return QString::number(v, 'f', 3); }
} // namespace

// Loads the earlier gos in GoEventId order and the event's own go last, then hands them all to
// m_standing. The own go comes from rows already in memory when the caller says FromLoadedRows,
// otherwise from the database.
void frmRunRaceLogic::CalcAllGoRanking(OwnGo own)
{
    Caption(QStringLiteral("Calculating Ranking...please wait."));
    clsEvent& run = *m_event;
    // An averaged event reads no earlier gos.
    Recordset rows = Module1::ExecSql(QStringLiteral("select a.GoEventId from ShowEventsGo a, ShowEvents b where a.RaceId = ? and "
                                                     "b.EventAverage = ? and a.EventId = b.EventId and a.RaceId = b.RaceId and "
                                                     "a.EventId = ? order by a.GoEventId"),
                                      {run.ShowId, 0, run.EventId});
    std::vector<std::shared_ptr<clsEvent>> gos;
    auto load = [&](int goEventId) {
        auto go = std::make_shared<clsEvent>();
        // Both ids are set before GetEvent, which takes no arguments and so has nothing else to
        // tell it which event to read.
        go->ShowId = run.ShowId;
        go->EventId = goEventId;
        go->GetEvent();
        if (own == OwnGo::FromLoadedRows && goEventId == run.EventId) go->LoadOwnGoEntries(run, 0);
        else if (goEventId == run.EventId) go->LoadGoEntries(run.EventId, 0);
        else go->LoadGoRuns(run.EventId, 0); // an earlier go counts by its runs; its names are not shown
        gos.push_back(std::move(go));
    };
    ModelSql::ForEachRow(rows, [&](Recordset& r) { load(Values::ToInt(r.Value(0))); });
    load(run.EventId);
    // Besides clearing the old standing from view, zero rows make FillRankingGrid draw the sheet
    // afresh: its reuse test compares MaxRows with a total of at least 2.
    m_sheets.vaspread2.SetMaxRows(0);
    // The caption names the entry being ranked, repainted at most every 100 ms.
    QElapsedTimer shown;
    m_standing.Build(std::move(gos), [&](int i) {
        // The timer is not valid until first started, so the first entry is captioned at once.
        // With calls at 0, 40, 90 and 130 ms, those at 0 and 130 repaint.
        if (shown.isValid() && shown.elapsed() < 100) return;
        shown.start();
        Caption(QStringLiteral("Calculating Ranking...") + QString::number(i));
    });
    // Before the empty check, so an event without entries shows no leader of the event before.
    CalcTimeToBeat();
    if (m_standing.Empty()) return;
    FillRankingGrid();
}

// Also puts the cutoff time and penalty back to "0", so a caller that wants them shown again has
// to run lblCutoffPos_LostFocus afterwards, as TakeInAdded does.
void frmRunRaceLogic::CalcTimeToBeat()
{
    fields.lblTimeToBeat = m_standing.Empty() ? QStringLiteral("0") : Time3(m_standing.CalcTimeToBeat());
    fields.lblCutoffTime = fields.lblCutoffPen = QStringLiteral("0");
}

void frmRunRaceLogic::lblCutoffPos_LostFocus()
{
    // No cutoff at the position typed leaves "0" in both fields.
    const auto at = m_standing.Cutoff(Values::ToInt(fields.lblCutoffPos));
    fields.lblCutoffTime = at ? Time3(at->first) : QStringLiteral("0");
    fields.lblCutoffPen = at ? QString::number(at->second) : QStringLiteral("0");
    // What the panel's entry needs follows the cutoff it is measured against.
    const int i = StandingIndexOf(m_panelEntryId);
    if (m_panelEntryId != 0 && i >= 0) ShowCutoffNeeded(m_standing.RankTotals[i]);
}

void frmRunRaceLogic::ShowCutoffNeeded(const RankTotal& r)
{
    // With a cutoff of 45.500 and a PreTime of 30.250 the entry needs 15.250. The result goes
    // negative once PreTime alone exceeds the cutoff.
    fields.lblCutoffNeeded =
        Values::ToInt(fields.lblCutoffPos) > 0 ? Time3(Values::CheckedDouble(fields.lblCutoffTime).value_or(0.0) - r.PreTime) : QStringLiteral("0");
}

int frmRunRaceLogic::StandingIndexOf(int eventDrawId) const
{
    // Tested before Current() is touched. The index returned serves both Current().Entry and
    // RankTotals; -1 stands for an empty standing.
    if (m_standing.Empty()) return -1;
    return m_standing.Current().SearchEventDrawIdEntry(eventDrawId);
}

void frmRunRaceLogic::UpdateStanding(const RecordedRun& run)
{
    // A run saved from the perf sheet may belong to another event of the group, which this
    // standing does not hold.
    if (!fields.optAutoRank || m_standing.Empty() || run.eventId != m_standing.Current().EventId) return;
    const int i = StandingIndexOf(run.eventDrawId);
    if (i < 0) return;
    clsEntry& e = *m_standing.Current().Entry(i);
    e.FinalTime = run.final;
    e.NoPenned = run.penned;
    e.RunStatus = run.status;
    e.TimeStatus = run.timeStatus;
    // The order matters: SetTime works on the entry just changed, RankEntries then orders by the
    // new figures, and the fields and sheet below read the result.
    m_standing.SetTime(i);
    m_standing.RankEntries();
    CalcTimeToBeat();
    FillRankingGrid();
    fields.lblTimeToFirst = Values::NumberText(m_standing.RankTotals[i].ToFirst);
    ShowEntryRanking(i);
}

void frmRunRaceLogic::TakeInAdded(int from)
{
    clsEvent& ev = *m_event;
    if (!m_standing.IsOf(ev.ShowId, ev.EventId)) return;
    bool taken = false;
    // Take stands left of the || so that it still runs for the remaining entries once one has been
    // taken. EntryCnt is the last index, hence <=.
    for (int j = std::max(from, 0); j <= ev.EntryCnt; ++j) taken = m_standing.Take(*ev.Entry(j)) || taken;
    // Shown as a saved run shows the standing: only while AutoRank is ticked.
    if (!taken || !fields.optAutoRank) return;
    CalcTimeToBeat();
    FillRankingGrid();
    // Brings back the cutoff fields that CalcTimeToBeat has just set to "0".
    lblCutoffPos_LostFocus();
    const int i = StandingIndexOf(m_panelEntryId);
    if (m_panelEntryId == 0 || i < 0) return;
    fields.lblTimeToFirst = Values::NumberText(m_standing.RankTotals[i].ToFirst);
    ShowEntryRanking(i);
}

// Fills the panel by rows: 1 the total, 2 the handicap, 3 the standing before this go, 4 this go
// alone.
void frmRunRaceLogic::ShowEntryRanking(int i)
{
    if (i < 0 || i >= m_standing.EntryCount()) return;
    const RankTotal& r = m_standing.RankTotals[i];
    Grid::SpreadSheet& rank = m_sheets.fpRank;
    auto put = [&](int row, const QString& place, double time, int pen) {
        rank.SetText(2, row, place);
        rank.SetText(3, row, Time3(time));
        rank.SetText(4, row, QString::number(pen));
    };
    put(1, QString::number(r.RankAll), r.TotTime, r.TotPen);
    rank.SetText(2, 2, QStringLiteral(" "));
    rank.SetText(3, 2, Time3(r.TotHandicap));
    ShowCutoffNeeded(r);
    // The place is the 1-based position in RankDisplayOrder: entry 7 found at index 2 gives 3. An
    // entry not in that list shows 0.
    int prev = 0;
    for (int p = 0; p < m_standing.RankDisplayCount && prev == 0; ++p)
        if (m_standing.RankDisplayOrder[p] == i) prev = p + 1;
    put(3, QString::number(prev), r.PreTime, r.PrePen);
    const clsEntry& e = *m_standing.Current().Entry(i);
    put(4, e.RunStatus == RunStatus::ValidRun ? QString::number(e.Rank) : QStringLiteral("NA"), e.FinalTime, e.NoPenned);
}

void frmRunRaceLogic::ShowStandingOf(int eventDrawId)
{
    const int i = StandingIndexOf(eventDrawId);
    if (i < 0) return;
    fields.lblTimeToFirst = Values::NumberText(m_standing.RankTotals[i].ToFirst);
    ShowEntryRanking(i);
    // A negative answer for an entry without a row becomes 0, the top of the sheet.
    fields.vaspread2TopRow = std::max(m_sheets.vaspread2.FindRowByTag(1, eventDrawId), 0);
}
