// The results window on a large show, beside the model's own work in the same run: a 4D event of
// 5,000 two-contestant entries chosen in the tree, ranked, its page written and shown, and its points
// and payouts grid filled. The floor is the model's CalcRanking plus one LoadEntries of the same rows.
// Target: the "ratio" counter (window / model) within 3; under 500 ms as a guide.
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

void OpenShow()
{
    if (!LargeShow::MakeOnce(g_dir->path(), {.members = 10000, .events = 1}, QStringLiteral("Results.db"))) return;
    Module1::ExecSql(QStringLiteral("update ShowEvents set EventFormat = '4D' where RaceId = 1 and EventId = ?"), {kEvent});
    const double splits[] = {0.5, 1, 2, 9999};
    for (int d = 1; d <= 4; ++d)
        Module1::ExecSql(QStringLiteral("insert into EventDivisions (RaceId, EventId, Division, Split) values (1, ?, ?, ?)"),
                         {kEvent, d, splits[d - 1]});
    BenchDb::Settle();
    Module1::SetLastShow(1);
    Module1::OutputPath = g_dir->path();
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
    OpenShow();
    double windowMs = 0, floorMs = 0;
    for (auto _ : state) {
        Window w;
        w.logic.Form_Load();
        const QString key = w.logic.fields.trvEvents.front().key;
        QElapsedTimer t;
        t.start();
        const ActionResult done = w.logic.trvEvents_NodeClick(key);
        windowMs += BenchMain::Lap(state, t);
        if (!done || w.fpPp.MaxRows() < 10000) qFatal("the page and grid do not hold the event");
    }
    for (int64_t i = 0; i < state.iterations(); ++i) floorMs += ModelMs();
    BenchMain::ReportRatio(state, "window", windowMs, floorMs);
}
BENCHMARK(BM_ChooseDivisionEventInResults)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run<QApplication>(argc, argv, &g_dir); }
