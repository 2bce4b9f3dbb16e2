// The database core on a large show: schema check, reading rows, bulk updates.
#include "BenchMain.h"
#include "core/bulk/BulkUpdate.h"
#include "core/Module1.h"
#include "core/TableValidate.h"
#include "platform/Ask.h"
#include "platform/WriteTransaction.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>


namespace {

QTemporaryDir* g_dir = nullptr;

// A show database with 10,000 entries, opened as the one connection.
void OpenLargeShow()
{
    // The benchmarks share one database; whichever runs first builds it.
    if (Module1::DbConnection) return;
    if (!BenchDb::Create(g_dir->path(), QStringLiteral("Large.db"))) qFatal("could not create the show database");
    WriteTransaction tx(Module1::Db());
    for (int i = 1; i <= 10000; ++i)
        Module1::ExecSql(QStringLiteral("insert into EventDraw (EventDrawId, RaceId, EventId, DrawNumber, FinalTime, TimeStatus, "
                                        "EntryName, EntryNumber, RunStatus, DisplayOrder) values (?, 1, ?, ?, ?, 'OK', ?, ?, 5, ?)"),
                         {i, i % 20 + 1, i, 10.0 + i / 1000.0, QStringLiteral("Rider %1").arg(i), QString::number(i), i});
    tx.Commit();
    BenchDb::Settle();
}

// Shared by both read benchmarks so that they fetch the same rows. Value(7) below is a position,
// so it depends on the table's column order.
const QString kSelect = QStringLiteral("select * from EventDraw");

void BM_SchemaCheckUpToDate(benchmark::State& state)
{
    OpenLargeShow();
    for (auto _ : state) TableValidate::ValidateDatabase(false);
}
BENCHMARK(BM_SchemaCheckUpToDate)->Unit(benchmark::kMillisecond);

void BM_Select10000IntoRecordset(benchmark::State& state)
{
    OpenLargeShow();
    for (auto _ : state) {
        Recordset rs = Module1::ExecSql(kSelect);
        double sum = 0;
        for (; !rs.Eof(); rs.MoveNext()) sum += rs.Value(7).toDouble();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Select10000IntoRecordset)->Unit(benchmark::kMillisecond);

// The yardstick for the Recordset read: the same select through a bare query.
void BM_Select10000WithQSqlQuery(benchmark::State& state)
{
    OpenLargeShow();
    for (auto _ : state) {
        QSqlQuery q(Module1::Db());
        // Must be set before exec; it frees the query from keeping rows it has passed.
        q.setForwardOnly(true);
        q.exec(kSelect);
        const int n = q.record().count();
        double sum = 0;
        while (q.next()) {
            // Fetches every column, not just the summed one, as a reader of whole rows would.
            for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(q.value(i));
            sum += q.value(7).toDouble();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Select10000WithQSqlQuery)->Unit(benchmark::kMillisecond);

// 10,000 rows updated by key in one transaction, as the program writes many rows: BulkUpdate's chunks.
void BM_Update10000InOneTransaction(benchmark::State& state)
{
    OpenLargeShow();
    const QStringList key{QStringLiteral("RaceId"), QStringLiteral("EventDrawId")};
    std::vector<QVariantList> rows(10000);
    int round = 0;
    for (auto _ : state) {
        ++round;
        // Each row lists the key values first, then the new FinalTime. The round number makes
        // every pass write a changed value: row 100 gets 2.0 in round 1 and 3.0 in round 2.
        for (int i = 1; i <= 10000; ++i) rows[static_cast<size_t>(i - 1)] = {1, i, round + i / 100.0};
        WriteTransaction tx(Module1::Db());
        // The commit is tried only after the update succeeded.
        if (!BulkUpdate::Update(QStringLiteral("EventDraw"), key, {QStringLiteral("FinalTime")}, rows) || !tx.Commit())
            state.SkipWithError("update failed");
    }
}
BENCHMARK(BM_Update10000InOneTransaction)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run(argc, argv, &g_dir); }
