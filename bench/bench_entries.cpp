// Entry lists and new entries on a large show.
// Targets: LoadEntries of a 5,000-entry two-contestant event under 150 ms and under 5 times one
// joined SELECT of the same rows (the "ratio" counter); 1,000 CreateEntry actions, each its own
// transaction, under 1 s.
#include "BenchMain.h"
#include "LargeShow.h"
#include "model/clsEntry.h"
#include "model/clsEvent.h"
#include "platform/Ask.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>


namespace {

QTemporaryDir* g_dir = nullptr;

void OpenShow()
{
    if (Module1::DbConnection) return;
    if (!LargeShow::Make(g_dir->path(), LargeShow::Shape{})) qFatal("could not build the large show");
}

// The same rows as the event's load, read into a recordset and walked, without building entries.
double JoinedSelectMs()
{
    QElapsedTimer t;
    t.start();
    Recordset rs = Module1::ExecSql(
        QStringLiteral("select d.*, c.*, m.LastName, m.FirstName, m.Bio, h.HorseName from EventDraw d "
                       "left join EventDrawContestants c on c.RaceId = d.RaceId and c.EventId = d.EventId "
                       "and c.EventDrawId = d.EventDrawId left join Members m on m.MemberId = c.MemberId "
                       "left join Horses h on h.HorseId = c.StockId and h.MemberId = c.MemberId "
                       "where d.RaceId = 1 and d.EventId = 1 order by d.DrawNumber, d.EventDrawId, c.EntryOrder"));
    qint64 sum = 0;
    for (; !rs.Eof(); rs.MoveNext()) sum += rs.Value(0).toLongLong();
    benchmark::DoNotOptimize(sum);
    return t.nsecsElapsed() / 1e6;
}

void BM_LoadEntries5000TwoContestants(benchmark::State& state)
{
    OpenShow();
    clsEvent event;
    event.ShowId = 1;
    event.EventId = 1;
    event.GetEvent();
    double loadMs = 0, selectMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        event.LoadEntries(1);
        loadMs += t.nsecsElapsed() / 1e6;
        state.PauseTiming();
        selectMs += JoinedSelectMs();
        state.ResumeTiming();
    }
    state.counters["entries"] = event.EntryCnt + 1;
    state.counters["select_ms"] = selectMs / state.iterations();
    state.counters["ratio"] = loadMs / selectMs;
}
BENCHMARK(BM_LoadEntries5000TwoContestants)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CreateEntry1000(benchmark::State& state)
{
    OpenShow();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            clsEntry e;
            e.ShowId = 1;
            e.EventId = 2;
            e.SectionId = 1;
            e.EntryName = QStringLiteral("Late team");
            for (int c = 0; c < 2; ++c) {
                e.AddContestant(c);
                e.Contestants(c)->StoreMemberId(c + 1);
            }
            if (!e.CreateEntry(false, false, false)) state.SkipWithError("CreateEntry failed");
        }
    }
}
BENCHMARK(BM_CreateEntry1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// What 1,000 transactions cost on this disk whatever they write: the floor of the figure above.
void BM_OneRowTransaction1000(benchmark::State& state)
{
    OpenShow();
    int id = 1000000;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            WriteTransaction tx(Module1::Db());
            Module1::ExecSql(QStringLiteral("insert into EventDraw (EventDrawId, RaceId, EventId) values (?, 9, 9)"), {++id});
            tx.Commit();
        }
    }
}
BENCHMARK(BM_OneRowTransaction1000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run(argc, argv, &g_dir); }
