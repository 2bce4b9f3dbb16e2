// Entry lists and new entries on a large show.
// LoadEntries (sorts 1, 3, 7) at 1,000 to 50,000 entries beside its floor: the loader's own SELECT
// walked with QSqlQuery in the same run. The "ratio" counter stays within 2.5 at every size, so
// the cost per entry stays flat. CreateEntry, each in its own transaction, within 1.5 times a
// one-row insert in its own transaction on the same file, within 2 on the server ("ratio" of
// BM_CreateEntry).
#include "BenchMain.h"
#include "LargeShow.h"
#include "model/EntryLoader.h"
#include "model/clsEntry.h"
#include "model/clsEvent.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
int g_open = 0; // entries of the show that is open

void OpenShow(int entries)
{
    if (g_open == entries) return;
    Module1::DbConnection.reset();
    LargeShow::Shape shape;
    shape.events = 2;
    shape.entriesPerEvent = entries;
    if (!LargeShow::Make(g_dir->path(), shape, QStringLiteral("Large%1.db").arg(entries))) qFatal("could not build the large show");
    g_open = entries;
}

// The loader's statement, walked row by row with every value read, building nothing.
double FloorMs(int sort)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(Module1::Db());
    q.setForwardOnly(true);
    q.prepare(EntryLoader::EventSql(sort));
    for (const QVariant& v : EntryLoader::EventSqlValues(1, 1)) q.addBindValue(v);
    if (!q.exec()) qFatal("the loader's statement failed");
    qint64 sum = 0;
    const int n = q.record().count();
    while (q.next())
        for (int i = 0; i < n; ++i) sum += q.value(i).isNull() ? 0 : 1;
    benchmark::DoNotOptimize(sum);
    return t.nsecsElapsed() / 1e6;
}

void BM_LoadEntries(benchmark::State& state)
{
    const int sort = static_cast<int>(state.range(0));
    OpenShow(static_cast<int>(state.range(1)));
    clsEvent event;
    event.ShowId = 1;
    event.EventId = 1;
    event.GetEvent();
    double loadMs = 0, floorMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        event.LoadEntries(sort);
        loadMs += t.nsecsElapsed() / 1e6;
        state.PauseTiming();
        floorMs += FloorMs(sort);
        state.ResumeTiming();
    }
    state.counters["entries"] = event.EntryCnt + 1;
    state.counters["floor_ms"] = floorMs / state.iterations();
    state.counters["ratio"] = loadMs / floorMs;
}
BENCHMARK(BM_LoadEntries)
    ->ArgsProduct({{1, 3, 7}, {1000, 5000, 20000, 50000}})
    ->ArgNames({"sort", "entries"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One CreateEntry in its own transaction against one one-row insert in its own transaction,
// alternated so both see the same disk.
void BM_CreateEntry(benchmark::State& state)
{
    if (g_open == 0) OpenShow(5000); // any open show serves
    int id = 1000000;
    double createMs = 0, insertMs = 0;
    for (auto _ : state) {
        clsEntry e;
        e.ShowId = 1;
        e.EventId = 2;
        e.SectionId = 1;
        e.EntryName = QStringLiteral("Late team");
        for (int c = 0; c < 2; ++c) {
            e.AddContestant(c);
            e.Contestants(c)->StoreMemberId(c + 1);
        }
        QElapsedTimer t;
        t.start();
        if (!e.CreateEntry(false, false, false)) state.SkipWithError("CreateEntry failed");
        createMs += t.nsecsElapsed() / 1e6;

        state.PauseTiming();
        t.restart();
        {
            WriteTransaction tx(Module1::Db());
            Module1::ExecSql(QStringLiteral("insert into EventDraw (EventDrawId, RaceId, EventId) values (?, 9, 9)"), {++id});
            tx.Commit();
        }
        insertMs += t.nsecsElapsed() / 1e6;
        state.ResumeTiming();
    }
    state.counters["insert_ms"] = insertMs / state.iterations();
    state.counters["ratio"] = createMs / insertMs;
}
BENCHMARK(BM_CreateEntry)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run(argc, argv, &g_dir); }
