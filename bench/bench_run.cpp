// The run page on a large show, beside the model's own work in the same run. Events of 5,000
// two-contestant entries in 20 rotations; event 1 also in 4 perfs, events 2 and 3 its gos, the
// short go 3 fed by 1 and 2 (every entry linked across the three).
// - Loading event 1 by a click on its tree node (the carried-over results brought in, the "All",
//   "Rotations" and "Perfs" sheets built). The floor is the model's own load (GetEvent, LoadEntries,
//   LoadSections, LoadPerfs). Target: under 300 ms, the "ratio" counter (screen / model) within 3.
// - Recording one run with OK on All of go 3, with the audit file on and AutoRank ticked: the row, the
//   sheets, the audit line and the standing moved, the ranking sheet redrawn, the panel filled. The floor
//   is one clsEvent::CalcRanking(false) of the same go. Target: ratio within 2, under 100 ms.
// - The standing rebuilt at go 3's load, against the three LoadGoEntries it makes. Target: ratio within 3.
#include "BenchMain.h"
#include "EventLoads.h"
#include "LargeShow.h"
#include "core/Lookups.h"
#include "run/frmRunRaceLogic.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
using EventLoads::kShortGo;
constexpr int kEvent = 1, kPerfs = 4, kEntries = 5000;

void OpenShow()
{
    if (!LargeShow::MakeOnce(g_dir->path(), {.members = 10000, .events = 3, .entriesPerEvent = kEntries, .rotations = 20},
                             QStringLiteral("Run.db")))
        return;
    EventLoads::LinkGos(kEntries);
    Module1::ExecSql(QStringLiteral("update ShowConfig set ResultsAudit = 1"));
    Module1::OutputPath = g_dir->path(); // the audit file's folder
    for (int p = 1; p <= kPerfs; ++p)
        Module1::ExecSql(QStringLiteral("insert into EventPerfs (ShowId, PerfEventId, PerfId, PerfName, PerfCount, PerfOrder, DrawLocked) "
                                        "values (1, ?, ?, ?, 0, ?, 1)"),
                         {kEvent, p, QStringLiteral("Perf %1").arg(p), p});
    Module1::ExecSql(QStringLiteral("update EventDraw set PerfEventId = ?, PerfId = EventDrawId % ? + 1, PerfDraw = EventDrawId"),
                     {kEvent, kPerfs});
    BenchDb::Settle();
    Module1::SetLastShow(1);
}

struct Screen {
    Grid::StandaloneBook grid;
    Grid::SpreadSheet rank;
    Grid::SpreadSheet ranking;
    frmRunRaceLogic logic{{grid, rank, ranking}};
};

void BM_LoadEventIntoRunScreen(benchmark::State& state)
{
    OpenShow();
    double screenMs = 0, floorMs = 0;
    for (auto _ : state) {
        Screen s;
        s.logic.Form_Load();
        const QString key = s.logic.fields.TreeView1.front().key;
        QElapsedTimer t;
        t.start();
        s.logic.TreeView1_NodeClick(key);
        screenMs += BenchMain::Lap(state, t);
        if (s.grid.SheetCount() != 3 || s.grid.SheetAt(1).MaxRows() < 10000) qFatal("the sheets do not hold the event");
    }
    for (int64_t i = 0; i < state.iterations(); ++i) floorMs += EventLoads::ModelLoadMs(kEvent);
    BenchMain::ReportRatio(state, "screen", screenMs, floorMs);
}
BENCHMARK(BM_LoadEventIntoRunScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The short go loaded on a page of its own.
void LoadShortGo(Screen& s)
{
    s.logic.Form_Load();
    for (const RunTreeNode& node : s.logic.fields.TreeView1)
        if (node.key.endsWith(QStringLiteral("*-%1").arg(kShortGo))) s.logic.TreeView1_NodeClick(node.key);
    if (s.logic.m_oSEvent().EventId != kShortGo || s.logic.Standing().RankGos.size() != 3) qFatal("the short go is not loaded with its gos");
}

void BM_RecordRunWithRanking(benchmark::State& state)
{
    OpenShow();
    Screen s;
    LoadShortGo(s);
    if (!s.logic.AuditOn() || !s.logic.fields.optAutoRank) qFatal("the audit file or AutoRank is off");
    Grid::SpreadSheet& all = s.grid.SheetAt(1);
    double saveMs = 0, floorMs = 0;
    int n = 0;
    for (auto _ : state) {
        // A different entry each time, from the middle of the sheet.
        const int row = all.FindRowByTag(frmRunRaceLogic::TagId, 2 * kEntries + 2000 + n);
        all.PickCell(3, row);
        s.logic.fpSpread10_Click(3, row);
        s.logic.fields.txtTimerTime = QString::number(4.0 + (n++ % 50) / 10.0);
        s.logic.txtTimerTime_Change();
        QElapsedTimer t;
        t.start();
        if (!s.logic.cmdRunOk_Click()) qFatal("the run was not recorded");
        saveMs += BenchMain::Lap(state, t);
    }
    for (int64_t i = 0; i < state.iterations(); ++i) {
        QElapsedTimer t;
        t.start();
        if (!s.logic.m_oSEvent().CalcRanking(false)) qFatal("the ranking was not stored");
        floorMs += BenchMain::Ms(t);
    }
    BenchMain::ReportRatio(state, "save", saveMs, floorMs);
}
BENCHMARK(BM_RecordRunWithRanking)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RebuildStandingAtLoad(benchmark::State& state)
{
    OpenShow();
    Screen s;
    LoadShortGo(s);
    double rebuildMs = 0, floorMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        s.logic.CalcAllGoRanking();
        rebuildMs += BenchMain::Lap(state, t);
        if (s.logic.Standing().EntryCount() != kEntries) qFatal("the standing does not hold the go");
    }
    for (int64_t i = 0; i < state.iterations(); ++i) floorMs += EventLoads::GoLoadsMs();
    BenchMain::ReportRatio(state, "rebuild", rebuildMs, floorMs);
}
BENCHMARK(BM_RebuildStandingAtLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run<QApplication>(argc, argv, &g_dir); }
