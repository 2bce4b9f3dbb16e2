// The show export file on a large show (5,000 entries, 10,000 contestants, 3,000 members): the
// export beside a floor of one read of each exported table's rows plus writing the file's bytes,
// measured in the same run. The figures to reach: a ratio of at most 3; under 500 ms as a guide.
#include "BenchMain.h"
#include "LargeShow.h"
#include "association/ExportFile.h"
#include "association/ShowExport.h"

#include <QFile>
#include <QTemporaryDir>
#include <chrono>

namespace {

QTemporaryDir* g_dir = nullptr;

void OpenLargeShow()
{
    if (Module1::DbConnection) return;
    LargeShow::Shape shape;
    shape.members = 3000;
    shape.events = 2;
    shape.entriesPerEvent = 2500;
    shape.contestants = 2;
    if (!LargeShow::Make(g_dir->path(), shape)) qFatal("could not create the show database");
    Module1::ExecSql(QStringLiteral("update ShowEvents set EventAssocId = 0"));
}

void BM_ExportFileBesideReads(benchmark::State& state)
{
    OpenLargeShow();
    const QString path = ExportFile::PathIn(g_dir->path());
    const QString floorPath = g_dir->path() + QStringLiteral("/floor.txt");
    using Clock = std::chrono::steady_clock;
    double exportMs = 0, floorMs = 0;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!ExportFile::Write(path, ShowExport::Lines(1, {1, 2})).Ok) state.SkipWithError("export failed");
        const auto t1 = Clock::now();
        qsizetype read = 0;
        for (const char* table : {"ShowEvents", "EventDraw", "EventDrawContestants"})
            read += Module1::ExecSql(QStringLiteral("select * from %1 where RaceId = 1").arg(QLatin1String(table))).RecordCount();
        read += Module1::ExecSql(QStringLiteral("select * from Members")).RecordCount();
        read += Module1::ExecSql(QStringLiteral("select * from MemberRating")).RecordCount();
        QFile file(path);
        const QByteArray all = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        QFile floor(floorPath);
        if (floor.open(QIODevice::WriteOnly)) floor.write(all);
        floor.close();
        const auto t2 = Clock::now();
        bytes = all.size();
        benchmark::DoNotOptimize(read);
        exportMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        floorMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    state.counters["bytes"] = double(bytes);
    BenchMain::ReportRatio(state, "export", exportMs, floorMs);
}
BENCHMARK(BM_ExportFileBesideReads)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run(argc, argv, &g_dir); }
