// Draws and ranking on a large show.
// Targets: DrawRandom of a 5,000-entry event, writes and lock included, under 100 ms and under
// 5 times the same number of one-row updates in one transaction (the "ratio" counter);
// CalcRanking of 5,000 entries in TIME and in 4D, saving included, under 100 ms.
#include "BenchMain.h"
#include "LargeShow.h"

#include "core/Module1.h"
#include "model/clsEvent.h"
#include "platform/RandomSource.h"
#include "platform/Ask.h"
#include "platform/WriteTransaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>


namespace {

QTemporaryDir* g_dir = nullptr;

void OpenShow()
{
    if (Module1::DbConnection) return;
    LargeShow::Shape shape;
    shape.events = 2;
    if (!LargeShow::Make(g_dir->path(), shape)) qFatal("could not build the large show");
    // Event 2 places by divisions: 4D with its splits.
    Module1::ExecSql(QStringLiteral("update ShowEvents set EventFormat = '4D' where RaceId = 1 and EventId = 2"));
    const double splits[] = {0.5, 1.0, 2.0, 9999};
    for (int d = 0; d < 4; ++d)
        Module1::ExecSql(QStringLiteral("insert into EventDivisions (RaceId, EventId, Division, Split) values (1, 2, ?, ?)"),
                         {d + 1, splits[d]});
}

std::shared_ptr<clsEvent> Loaded(int eventId, int sort)
{
    auto ev = std::make_shared<clsEvent>();
    ev->ShowId = 1;
    ev->EventId = eventId;
    ev->GetEvent();
    ev->LoadEntries(sort);
    return ev;
}

// 5,000 one-row updates of the draw number in one transaction: what a draw cannot do with less.
double OneRowUpdatesMs()
{
    QElapsedTimer t;
    t.start();
    WriteTransaction tx(Module1::Db());
    for (int id = 1; id <= 5000; ++id)
        Module1::ExecSql(QStringLiteral("update EventDraw set DrawNumber = ? where RaceId = 1 and EventId = 1 and EventDrawId = ?"),
                         {5001 - id, id});
    tx.Commit();
    return t.nsecsElapsed() / 1e6;
}

void BM_DrawRandom5000(benchmark::State& state)
{
    OpenShow();
    RandomSource::Seed(7);
    auto ev = Loaded(1, 1);
    double drawMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!ev->DrawRandom()) state.SkipWithError("draw failed");
        drawMs += t.nsecsElapsed() / 1e6;
    }
    state.counters["ratio"] = (drawMs / state.iterations()) / OneRowUpdatesMs();
}
BENCHMARK(BM_DrawRandom5000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CalcRanking5000(benchmark::State& state)
{
    OpenShow();
    const int eventId = static_cast<int>(state.range(0)); // 1 ROPING (time), 2 4D
    if (eventId == 1) Module1::ExecSql(QStringLiteral("update ShowEvents set EventFormat = 'TIME' where RaceId = 1 and EventId = 1"));
    auto ev = Loaded(eventId, 3);
    for (auto _ : state) {
        if (!ev->CalcRanking(false)) state.SkipWithError("ranking failed");
    }
}
BENCHMARK(BM_CalcRanking5000)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run(argc, argv, &g_dir); }
