// The results window on a large show, beside the model's own work in the same run: a 4D event of
// 500, 5,000 and 50,000 two-contestant entries chosen in the tree, ranked, its page written and shown,
// and its points and payouts grid filled. The floor is the model's CalcRanking plus one LoadEntries of
// the same rows. Targets: the "ratio" counter (window / model) within 2 at every size, and both the
// window and the floor growing no more than twelvefold for ten times the entries; under 500 ms at
// 5,000 as a guide. Each size warms up once, untimed, on both sides.
#include "BenchMain.h"
#include "LargeShow.h"
#include "core/Lookups.h"
#include "platform/grid/SpreadSheet.h"
#include "results/frmResultsLogic.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
constexpr int kEvent = 1;

// Opens the show of that many entries, made at its first use.
void OpenShow(int entries)
{
    static int open = 0;
    if (open == entries) return;
    open = entries;
    const QString name = QStringLiteral("Results%1.db").arg(entries);
    Module1::DbConnection.reset();
    Module1::OutputPath = g_dir->path();
    if (BenchDb::Exists(g_dir->path(), name)) {
        if (!BenchDb::Open(g_dir->path(), name)) qFatal("could not open the show database");
        Module1::SetLastShow(1);
        return;
    }
    if (!LargeShow::Make(g_dir->path(), {.members = 10000, .events = 1, .entriesPerEvent = entries}, name))
        qFatal("could not create the show database");
    Module1::ExecSql(QStringLiteral("update ShowEvents set EventFormat = '4D' where RaceId = 1 and EventId = ?"), {kEvent});
    const double splits[] = {0.5, 1, 2, 9999};
    for (int d = 1; d <= 4; ++d)
        Module1::ExecSql(QStringLiteral("insert into EventDivisions (RaceId, EventId, Division, Split) values (1, ?, ?, ?)"),
                         {kEvent, d, splits[d - 1]});
    BenchDb::Settle();
    Module1::SetLastShow(1);
}

using BenchMain::Ms;

struct Window {
    Grid::SpreadSheet fpPp, fpSpread6, vaspread2, fpSpread1;
    frmResultsLogic logic{{fpPp, fpSpread6, vaspread2, fpSpread1}};
};

double ModelMs()
{
    QElapsedTimer t;
    t.start();
    clsEvent e;
    e.ShowId = 1;
    e.EventId = kEvent;
    e.GetEvent();
    e.LoadEntries(3);
    e.CalcRanking(false);
    benchmark::DoNotOptimize(e.EntryCnt);
    return Ms(t);
}

void BM_ChooseDivisionEventInResults(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    OpenShow(entries);
    double windowMs = 0, floorMs = 0;
    // One untimed pass of each first: neither side pays for the process's first use of its memory.
    {
        Window w;
        w.logic.Form_Load();
        w.logic.trvEvents_NodeClick(w.logic.fields.trvEvents.front().key);
    }
    ModelMs();
    for (auto _ : state) {
        Window w;
        w.logic.Form_Load();
        const QString key = w.logic.fields.trvEvents.front().key;
        QElapsedTimer t;
        t.start();
        const ActionResult done = w.logic.trvEvents_NodeClick(key);
        windowMs += BenchMain::Lap(state, t);
        if (!done || w.fpPp.MaxRows() < 2 * entries) qFatal("the page and grid do not hold the event");
    }
    for (int64_t i = 0; i < state.iterations(); ++i) floorMs += ModelMs();
    state.counters["entries"] = entries;
    BenchMain::ReportRatio(state, "window", windowMs, floorMs);
}
BENCHMARK(BM_ChooseDivisionEventInResults)->Arg(500)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ChooseDivisionEventInResults)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run<QApplication>(argc, argv, &g_dir); }
