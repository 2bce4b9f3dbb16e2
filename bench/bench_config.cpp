// The configuration page's database backup on a large show file (50,000 members, 100,000 entries):
// the online backup beside a plain copy of the same file, measured in the same run. The figure to
// reach: a ratio of at most 3.
#include "BenchMain.h"
#include "LargeShow.h"
#include "config/BackupCopy.h"

#include <QFile>
#include <QTemporaryDir>
#include <chrono>

namespace {

QTemporaryDir* g_dir = nullptr;

void OpenLargeShow()
{
    if (Module1::DbConnection) return;
    LargeShow::Shape shape;
    shape.members = 50000;
    shape.events = 4;
    shape.entriesPerEvent = 25000;
    shape.contestants = 1;
    if (!LargeShow::Make(g_dir->path(), shape)) qFatal("could not create the show database");
}

void BM_BackupBesidePlainCopy(benchmark::State& state)
{
    if (BenchDb::OnServer()) {
        state.SkipWithError("the copy of a SQLite file");
        return;
    }
    OpenLargeShow();
    const QString file = Module1::FullDbName();
    const QString copy = g_dir->path() + QStringLiteral("/plain.db");
    const QString backup = g_dir->path() + QStringLiteral("/backup.db");
    using Clock = std::chrono::steady_clock;
    double backupMs = 0, copyMs = 0;
    for (auto _ : state) {
        QFile::remove(copy);
        const auto t0 = Clock::now();
        if (!QFile::copy(file, copy)) state.SkipWithError("plain copy failed");
        const auto t1 = Clock::now();
        if (!BackupCopy::CopySqlite(Module1::Db(), backup)) state.SkipWithError("backup failed");
        const auto t2 = Clock::now();
        copyMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        backupMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    BenchMain::ReportRatio(state, "backup", backupMs, copyMs);
}
BENCHMARK(BM_BackupBesidePlainCopy)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run(argc, argv, &g_dir); }
