// Growth of the whole-event actions on large events: DrawRandom, CalcRanking (TIME, and 4D with its
// splits; saving included) and RemoveEvent at 1,000 to 50,000 entries. Each runs beside its
// floor on the same database in the same run: the same set-based statements (a chunk of rows each)
// walked directly with QSqlQuery in one transaction, or the same deletes. Target: the "ratio" counter
// (action / floor) within 2.5 at every size, so the cost per entry stays flat as the event grows.
// The removal and its floor each run on a fresh copy with the event loaded first, as on the screen
// a user removes it from.
#include "BenchMain.h"
#include "LargeShow.h"

#include "core/bulk/BulkUpdate.h"
#include "core/Module1.h"
#include "model/clsEvent.h"
#include "platform/RandomSource.h"
#include "platform/WriteTransaction.h"

#include <algorithm>

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

QTemporaryDir* g_dir = nullptr;

constexpr int kTimeEvent = 1;
constexpr int kDivisionEvent = 2;

QString ShowFile(int entries) { return QStringLiteral("Show%1.db").arg(entries); }

// Opens a fresh copy of the show of that size (built once): event 1 TIME, event 2 4D with splits.
bool OpenFreshShow(int entries)
{
    if (!BenchDb::Exists(g_dir->path(), ShowFile(entries))) {
        LargeShow::Shape shape;
        shape.events = 2;
        shape.entriesPerEvent = entries;
        if (!LargeShow::Make(g_dir->path(), shape, ShowFile(entries))) return false;
        Module1::ExecSql(QStringLiteral("update ShowEvents set EventFormat = 'TIME' where RaceId = 1 and EventId = ?"), {kTimeEvent});
        Module1::ExecSql(QStringLiteral("update ShowEvents set EventFormat = '4D' where RaceId = 1 and EventId = ?"), {kDivisionEvent});
        const double splits[] = {0.5, 1.0, 2.0, 9999};
        for (int d = 0; d < 4; ++d)
            Module1::ExecSql(QStringLiteral("insert into EventDivisions (RaceId, EventId, Division, Split) values (1, ?, ?, ?)"),
                             {kDivisionEvent, d + 1, splits[d]});
        Module1::DbConnection.reset();
    }
    return BenchDb::OpenCopy(g_dir->path(), ShowFile(entries), QStringLiteral("Work.db"));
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

// The floor: the EventDraw rows (key, then the values of `columns`) written by the statements the
// action runs (BulkUpdate's steps), each text prepared once, then `after` (no values), in one transaction.
double FloorMs(const QStringList& columns, const std::vector<QVariantList>& rows, const QString& after = {})
{
    static const QStringList key{QStringLiteral("RaceId"), QStringLiteral("EventId"), QStringLiteral("EventDrawId")};
    QElapsedTimer t;
    t.start();
    QSqlDatabase db = Module1::Db();
    QSqlQuery(db).exec(BenchDb::BeginWrite());
    std::vector<BulkUpdate::Step> steps;
    QString error;
    if (!BulkUpdate::Steps(QStringLiteral("EventDraw"), key, columns, rows, {}, &steps, &error)) qFatal("floor statements: %s", qPrintable(error));
    QSqlQuery q(db);
    QString prepared;
    for (const BulkUpdate::Step& step : steps) {
        if (step.sql != prepared && !q.prepare(step.sql)) qFatal("floor statement failed to prepare");
        prepared = step.sql;
        for (int p = 0; p < step.values.size(); ++p) q.bindValue(p, step.values[p]);
        if (!q.exec()) qFatal("floor statement failed");
    }
    if (!after.isEmpty() && !QSqlQuery(db).exec(after)) qFatal("floor statement failed");
    QSqlQuery(db).exec(QStringLiteral("COMMIT"));
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void Report(benchmark::State& state, double actionMs, double floorMs, int entries)
{
    state.counters["entries"] = entries;
    BenchMain::ReportRatio(state, "action", actionMs, floorMs);
}

// Times `action` once per iteration, then the floor as many times.
void RunBeside(benchmark::State& state, int entries, const std::function<bool()>& action, const std::function<double()>& floor)
{
    double actionMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!action()) state.SkipWithError("action failed");
        actionMs += BenchMain::Lap(state, t);
    }
    double floorMs = 0;
    for (int64_t i = 0; i < state.iterations(); ++i) floorMs += floor();
    Report(state, actionMs, floorMs, entries);
}

void BM_DrawRandom(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    if (!OpenFreshShow(entries)) return state.SkipWithError("no show");
    RandomSource::Seed(7);
    auto ev = Loaded(kTimeEvent, 1);
    std::vector<QVariantList> rows;
    for (int i = 0; i <= ev->EntryCnt; ++i) {
        const auto e = ev->Entry(i);
        rows.push_back({e->ShowId, e->EventId, e->EventDrawId, (i * 7919) % entries + 1});
    }
    // Every entry of the show has its own team number: the draw writes the numbers only.
    RunBeside(
        state, entries, [&] { return ev->DrawRandom(); },
        [&] {
            return FloorMs({QStringLiteral("DrawNumber")}, rows,
                           QStringLiteral("update ShowEvents set EventLocked = 1 where RaceId = 1 and EventId = %1").arg(kTimeEvent));
        });
}

void BM_CalcRanking(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    const int eventId = static_cast<int>(state.range(1));
    if (!OpenFreshShow(entries)) return state.SkipWithError("no show");
    auto ev = Loaded(eventId, 3);
    std::vector<QVariantList> rows;
    for (int i = 0; i <= ev->EntryCnt; ++i) {
        const auto e = ev->Entry(i);
        rows.push_back({e->ShowId, e->EventId, e->EventDrawId, i + 1, 0});
    }
    std::sort(rows.begin(), rows.end(), [](const QVariantList& a, const QVariantList& b) { return a[2].toInt() < b[2].toInt(); });
    state.SetLabel(eventId == kTimeEvent ? "TIME" : "4D");
    RunBeside(
        state, entries, [&] { return static_cast<bool>(ev->CalcRanking(false)); },
        [&] {
            return FloorMs({QStringLiteral("Rank1"), QStringLiteral("Rank2")}, rows);
        });
}

void BM_RemoveEvent(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    // Each removal and each floor runs on a fresh copy of the show.
    double actionMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!OpenFreshShow(entries)) return state.SkipWithError("no show");
        // Removed from the screen it is loaded on, as a user removes an event.
        auto loaded = Loaded(kTimeEvent, 2);
        clsEvent& ev = *loaded;
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        if (!ev.RemoveEvent()) state.SkipWithError("remove failed");
        actionMs += BenchMain::Lap(state, t);
    }
    // The floor deletes the event's own rows, what a removal cannot do with less.
    double floorMs = 0;
    for (int64_t i = 0; i < state.iterations(); ++i) {
        if (!OpenFreshShow(entries)) return state.SkipWithError("no show");
        Loaded(kTimeEvent, 2);
        QElapsedTimer t;
        t.start();
        QSqlDatabase db = Module1::Db();
        QSqlQuery(db).exec(BenchDb::BeginWrite());
        for (const char* sql : {"delete from ShowEvents where RaceId = ? and EventId = ?", "delete from EventDraw where RaceId = ? and EventId = ?",
                                "delete from EventDrawContestants where RaceId = ? and EventId = ?",
                                "delete from EventSections where ShowId = ? and EventId = ?"}) {
            QSqlQuery q(db);
            q.prepare(QString::fromLatin1(sql));
            q.bindValue(0, 1);
            q.bindValue(1, kTimeEvent);
            if (!q.exec()) qFatal("floor statement failed");
        }
        QSqlQuery(db).exec(QStringLiteral("COMMIT"));
        floorMs += static_cast<double>(t.nsecsElapsed()) / 1e6;
    }
    Report(state, actionMs, floorMs, entries);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int entries : {1000, 5000, 20000, 50000}) b->Arg(entries);
}

void SizesAndFormats(benchmark::internal::Benchmark* b)
{
    for (int entries : {1000, 5000, 20000, 50000})
        for (int eventId : {kTimeEvent, kDivisionEvent}) b->Args({entries, eventId});
}

BENCHMARK(BM_DrawRandom)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CalcRanking)->Apply(SizesAndFormats)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RemoveEvent)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run(argc, argv, &g_dir); }
