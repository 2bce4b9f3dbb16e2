// Making a go by hand on a large show: "Load Contestants" over a go of 5,000 two-contestant entries,
// then a go of all its teams. The floor, in the same run: one read of those entries with their
// contestants, plus the 5,000 new entries' rows (an EventDraw row and two contestant rows each,
// every column the entry model inserts) as prepared inserts in one transaction. Targets: the
// "ratio" counter (load and create / floor) within 3, as a guide under 1 s.
#include "BenchMain.h"
#include "GoFloor.h"
#include "LargeShow.h"
#include "results/PenGoCreate.h"
#include "results/PenGoTeams.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
constexpr int kEntries = 5000, kBase = 1;
const QString kOriginal = QStringLiteral("PenGo.db"), kCopy = QStringLiteral("PenGoRun.db");

void MakeShow()
{
    LargeShow::MakeOriginal(g_dir->path(), GoFloor::SourceShape(kEntries), kOriginal);
}

void BM_CreateGoOf5000Teams(benchmark::State& state)
{
    MakeShow();
    double actionMs = 0, floorMs = 0;
    for (auto _ : state) {
        if (!BenchDb::OpenCopy(g_dir->path(), kOriginal, kCopy)) qFatal("could not copy the show database");
        QElapsedTimer t;
        t.start();
        bool ok = false;
        const std::vector<PenGoTeam> teams = PenGoTeams::Load(1, {kBase}, {}, &ok);
        if (!ok || teams.size() != size_t(kEntries)) qFatal("loaded %d teams", int(teams.size()));
        PenGoRequest request;
        request.ShowId = 1;
        request.BaseEventId = kBase;
        request.GoName = QStringLiteral("Short Go");
        request.GoDate = QDate(2027, 1, 2);
        request.Sources = {kBase};
        request.Chain = {kBase};
        const PenGoCreated made = PenGoCreate::CreateGo(request, teams);
        actionMs += BenchMain::Lap(state, t);
        if (!made.Result.Ok || made.Written != kEntries) qFatal("the go holds %d entries", made.Written);
        floorMs += GoFloor::FloorMs(kBase, kEntries, kEntries);
    }
    BenchMain::ReportRatio(state, "create", actionMs, floorMs);
}
BENCHMARK(BM_CreateGoOf5000Teams)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run(argc, argv, &g_dir); }
