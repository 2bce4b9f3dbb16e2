// Building the member list at start-up, with its progress bar, on a show of 50,000 members.
// Target: under 300 ms.
#include "core/MemberList.h"
#include "core/Module1.h"
#include "core/frmSplash.h"
#include "platform/Ask.h"
#include "platform/WriteTransaction.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Members = 50000;     // listed
constexpr int Deactivated = 1000; // counted, not listed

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
    for (auto _ : state) {
        splash.LoadMembers();
        benchmark::DoNotOptimize(Module1::MemberList->RecordCount());
    }
    state.counters["members"] = Module1::MemberList->RecordCount();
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
