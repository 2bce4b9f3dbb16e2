// The run page on a large show, beside the model's own load in the same run: an event of 5,000
// two-contestant entries in 20 rotations and 4 perfs loaded by a click on its tree node (the
// carried-over results brought in, the "All", "Rotations" and "Perfs" sheets built). The floor is
// the model's own load (GetEvent, LoadEntries, LoadSections, LoadPerfs). Target: under 300 ms, the
// "ratio" counter (screen / model) within 3.
#include "BenchMain.h"
#include "LargeShow.h"
#include "core/Lookups.h"
#include "run/frmRunRaceLogic.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
constexpr int kEvent = 1, kPerfs = 4;

void OpenShow()
{
    if (Module1::DbConnection) return;
    LargeShow::Shape shape;
    shape.members = 10000;
    shape.events = 1;
    shape.rotations = 20;
    if (!LargeShow::Make(g_dir->path(), shape, QStringLiteral("Run.db"))) qFatal("could not create the show database");
    for (int p = 1; p <= kPerfs; ++p)
        Module1::ExecSql(QStringLiteral("insert into EventPerfs (ShowId, PerfEventId, PerfId, PerfName, PerfCount, PerfOrder, DrawLocked) "
                                        "values (1, ?, ?, ?, 0, ?, 1)"),
                         {kEvent, p, QStringLiteral("Perf %1").arg(p), p});
    Module1::ExecSql(QStringLiteral("update EventDraw set PerfEventId = ?, PerfId = EventDrawId % ? + 1, PerfDraw = EventDrawId"),
                     {kEvent, kPerfs});
    BenchDb::Settle();
    Module1::SetLastShow(1);
}

double Ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

struct Screen {
    Grid::StandaloneBook grid;
    Grid::SpreadSheet rank;
    Grid::SpreadSheet ranking;
    frmRunRaceLogic logic{{grid, rank, ranking}};
};

double ModelLoadMs()
{
    QElapsedTimer t;
    t.start();
    clsEvent e;
    e.ShowId = 1;
    e.EventId = kEvent;
    e.GetEvent();
    e.LoadEntries(1);
    e.PerfEventId = e.EventId;
    e.LoadSections(6);
    e.LoadPerfs(1);
    benchmark::DoNotOptimize(e.PerfCount);
    return Ms(t);
}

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
        const double ms = Ms(t);
        state.SetIterationTime(ms / 1000);
        screenMs += ms;
        if (s.grid.SheetCount() != 3 || s.grid.SheetAt(1).MaxRows() < 10000) qFatal("the sheets do not hold the event");
    }
    for (int64_t i = 0; i < state.iterations(); ++i) floorMs += ModelLoadMs();
    BenchMain::ReportRatio(state, "screen", screenMs, floorMs);
}
BENCHMARK(BM_LoadEventIntoRunScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run<QApplication>(argc, argv, &g_dir); }
