// The go report of a short go of 5,000 two-contestant entries fed by two gos of 5,000 (every entry
// linked across the three): the gos loaded, the totals, the ranking and the grid filled. The
// floor, in the same run: the three LoadGoEntries the report makes. Targets: the "ratio" counter
// (report / floor) within 3; as a guide under 1 s.
#include "BenchMain.h"
#include "LargeShow.h"
#include "platform/grid/SpreadSheet.h"
#include "results/GoReport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
constexpr int kShortGo = 3, kEntries = 5000;

void OpenShow()
{
    if (Module1::DbConnection) return;
    LargeShow::Shape shape;
    shape.members = 10000;
    shape.events = 3;
    shape.entriesPerEvent = kEntries;
    shape.rotations = 1;
    if (!LargeShow::Make(g_dir->path(), shape, QStringLiteral("GoReport.db"))) qFatal("could not create the show database");
    // Events 2 and 3 are gos of event 1; go 3 is fed by both, entry n of each go on go link n.
    Module1::ExecSql(QStringLiteral("update ShowEvents set EventGoId = 1 where EventId > 1"));
    Module1::ExecSql(QStringLiteral("update EventDraw set GoEventDrawId = (EventDrawId - 1) % ? + 1"), {kEntries});
    for (int earlier : {1, 2})
        Module1::ExecSql(QStringLiteral("insert into ShowEventsGo (RaceId, EventId, GoEventId) values (1, ?, ?)"), {kShortGo, earlier});
    BenchDb::Settle();
}

double Ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

double GoLoadsMs()
{
    QElapsedTimer t;
    t.start();
    for (int go : {1, 2, kShortGo}) {
        clsEvent e;
        e.ShowId = 1;
        e.EventId = go;
        e.GetEvent();
        e.LoadGoEntries(kShortGo, 0);
        benchmark::DoNotOptimize(e.EntryCnt);
    }
    return Ms(t);
}

void BM_GoReportOf5000EntriesOverThreeGos(benchmark::State& state)
{
    OpenShow();
    double reportMs = 0, floorMs = 0;
    for (auto _ : state) {
        GoReport report;
        Grid::SpreadSheet grid;
        QElapsedTimer t;
        t.start();
        report.Run(1, kShortGo, grid);
        const double ms = Ms(t);
        state.SetIterationTime(ms / 1000);
        reportMs += ms;
        if (report.RankGos.size() != 3 || grid.MaxRows() != 2 + 2 * kEntries || grid.MaxCols() != 16)
            qFatal("the report does not hold the three gos");
    }
    for (int64_t i = 0; i < state.iterations(); ++i) floorMs += GoLoadsMs();
    BenchMain::ReportRatio(state, "report", reportMs, floorMs);
}
BENCHMARK(BM_GoReportOf5000EntriesOverThreeGos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run<QApplication>(argc, argv, &g_dir); }
