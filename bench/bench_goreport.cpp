// The go report of a short go of 5,000 two-contestant entries fed by two gos of 5,000 (every entry
// linked across the three): the gos loaded, the totals, the ranking and the grid filled. The
// floor, in the same run: the three LoadGoEntries the report makes. Targets: the "ratio" counter
// (report / floor) within 3; as a guide under 1 s.
#include "BenchMain.h"
#include "EventLoads.h"
#include "LargeShow.h"
#include "platform/grid/SpreadSheet.h"
#include "results/GoReport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
using EventLoads::kShortGo;
constexpr int kEntries = 5000;

void OpenShow()
{
    if (!LargeShow::MakeOnce(g_dir->path(), {.members = 10000, .events = 3, .entriesPerEvent = kEntries, .rotations = 1},
                             QStringLiteral("GoReport.db")))
        return;
    EventLoads::LinkGos(kEntries);
    BenchDb::Settle();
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
        reportMs += BenchMain::Lap(state, t);
        if (report.RankGos.size() != 3 || grid.MaxRows() != 2 + 2 * kEntries || grid.MaxCols() != 16)
            qFatal("the report does not hold the three gos");
    }
    for (int64_t i = 0; i < state.iterations(); ++i) floorMs += EventLoads::GoLoadsMs();
    BenchMain::ReportRatio(state, "report", reportMs, floorMs);
}
BENCHMARK(BM_GoReportOf5000EntriesOverThreeGos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run<QApplication>(argc, argv, &g_dir); }
