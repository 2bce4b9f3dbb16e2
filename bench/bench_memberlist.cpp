// Building the member list at start-up, with its progress bar, on a show of 200,000 members, beside
// its floor in the same run: one table scan of the same rows walked with QSqlQuery. Target: the
// "ratio" counter (list / scan) within 1.5. The ordered read through the name index is shown too.
// The list is built once, at start-up, when there is no old list: each timed build runs with the
// lists built before still held, so it neither frees one nor reuses the memory of one.
#include "core/MemberList.h"
#include "core/Module1.h"
#include "core/frmSplash.h"
#include "platform/Ask.h"
#include "platform/WriteTransaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Members = 200000;    // listed
constexpr int Deactivated = 1000; // counted, not listed

const QString kColumns = QStringLiteral("select MemberId, LastName, FirstName, City, State, Notes from Members "
                                        "where COALESCE(Deactivated, 0) = 0");

// Walks every row and value of the query with QSqlQuery.
double WalkMs(const QString& sql)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(Module1::Db());
    q.setForwardOnly(true);
    if (!q.exec(sql)) qFatal("scan failed");
    qint64 n = 0;
    while (q.next()) {
        for (int i = 0; i < 6; ++i) benchmark::DoNotOptimize(q.value(i));
        ++n;
    }
    benchmark::DoNotOptimize(n);
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

bool MakeShow(const QString& folder)
{
    QString error;
    const QString file = folder + QStringLiteral("/CorvaneData.db");
    if (!Module1::CreateDatabaseFile(file, false, &error)) return false;
    Module1::DbPath = folder;
    Module1::DbName = QStringLiteral("CorvaneData.db");
    if (!Module1::OpenDatabase()) return false;
    WriteTransaction tx(Module1::Db());
    for (int i = 1; i <= Members + Deactivated; ++i) {
        Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName, City, State, Notes, Deactivated) "
                                        "values (?, ?, ?, ?, ?, ?, ?)"),
                         {i, QStringLiteral("Last%1").arg((i * 7919) % Members, 5, 10, QLatin1Char('0')),
                          QStringLiteral("First%1").arg(i % 97), QStringLiteral("Ocala"), QStringLiteral("FL"),
                          QStringLiteral("Notes of member %1").arg(i), i > Members ? 1 : 0});
    }
    return tx.Commit();
}

void BM_BuildMemberList(benchmark::State& state)
{
    frmSplash splash;
    splash.resize(800, 500);
    splash.show();
    double listMs = 0, scanMs = 0, indexMs = 0;
    std::vector<std::shared_ptr<Recordset>> built;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        splash.LoadMembers();
        benchmark::DoNotOptimize(Module1::MemberList->RecordCount());
        listMs += static_cast<double>(t.nsecsElapsed()) / 1e6;
        built.push_back(Module1::MemberList);
        // The floors right after each build, so a busy machine slows both alike.
        state.PauseTiming();
        scanMs += WalkMs(kColumns);
        indexMs += WalkMs(kColumns + QStringLiteral(" order by LastName, FirstName, MemberId"));
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["members"] = Module1::MemberList->RecordCount();
    state.counters["list_ms"] = listMs / n;
    state.counters["scan_ms"] = scanMs / n;
    state.counters["by_index_ms"] = indexMs / n;
    state.counters["ratio"] = listMs / scanMs;
}
BENCHMARK(BM_BuildMemberList)->Unit(benchmark::kMillisecond)->Iterations(5);


} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Ask::SetScripted(true);
    if (!MakeShow(home.path())) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Module1::MemberList.reset();
    Module1::DbConnection.reset();
    return 0;
}
