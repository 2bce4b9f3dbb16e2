// Filling a next go on a large show: a go of 5,000 two-contestant entries, all run, feeding a
// locked next go that brings back the top 50 %. The floor, in the same run: one read of those
// entries with their contestants, plus the 2,500 new entries' rows (an EventDraw row and two
// contestant rows each, every column the entry model inserts) as prepared inserts in one
// transaction. Targets: under 500 ms, the "ratio"
// counter (population / floor) within 3.
#include "BenchMain.h"
#include "GoFloor.h"
#include "LargeShow.h"
#include "model/clsEvent.h"
#include "model/GoPopulation.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
constexpr int kEntries = 5000, kBase = 1, kNext = 2;
const QString kOriginal = QStringLiteral("Gos.db"), kCopy = QStringLiteral("GosRun.db");

void MakeShow()
{
    if (!LargeShow::MakeOriginal(g_dir->path(), GoFloor::SourceShape(kEntries), kOriginal)) return;
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType, EventLocked, EventNextAutoAdv, EventNextTopPer, EventNextNum, "
                                    "EventNextDrawOrder) values (1, ?, ?, 'Go 2', 'ROPING', 1, 2, 'Roping', 1, 1, 1, 50, 4)"),
                     {kNext, kBase});
    Module1::ExecSql(QStringLiteral("insert into EventSections (ShowId, EventId, SectionId, SectionName, SectionCount, SectionOrder, "
                                    "DrawLocked) values (1, ?, 1, 'Unassigned', 0, 1, 0)"),
                     {kNext});
    Module1::ExecSql(QStringLiteral("insert into ShowEventsGo (RaceId, EventId, GoEventId) values (1, ?, ?)"), {kNext, kBase});
    Module1::ExecSql(QStringLiteral("insert into GoEventsSelected (raceid, eventid, eventgoid) values (1, ?, ?)"), {kNext, kBase});
    BenchDb::Settle();
}

void BM_PopulateNextGoOf5000Entries(benchmark::State& state)
{
    MakeShow();
    double populateMs = 0, floorMs = 0;
    for (auto _ : state) {
        if (!BenchDb::OpenCopy(g_dir->path(), kOriginal, kCopy)) qFatal("could not copy the show database");
        clsEvent go;
        go.ShowId = 1;
        go.EventId = kBase;
        go.GetEvent();
        GoPopulation population(go);
        QElapsedTimer t;
        t.start();
        population.PopulateNextGo(kNext, false);
        populateMs += BenchMain::Lap(state, t);
        const int made = Module1::ExecSql(QStringLiteral("select count(*) from EventDraw where RaceId = 1 and EventId = ?"), {kNext})
                             .IntValue(0);
        if (made != kEntries / 2) qFatal("the next go holds %d entries", made);
        floorMs += GoFloor::FloorMs(kBase, kEntries, kEntries / 2);
    }
    BenchMain::ReportRatio(state, "populate", populateMs, floorMs);
}
BENCHMARK(BM_PopulateNextGoOf5000Entries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run(argc, argv, &g_dir); }
