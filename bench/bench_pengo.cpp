// Making a go by hand on a large show: "Load Contestants" over a go of 500, 5,000 and 50,000
// two-contestant entries, then a go of all its teams. The floor, in the same run: one read of those
// entries with their contestants, plus the new entries' rows (an EventDraw row and two contestant rows each,
// every column the entry model inserts) as prepared inserts in one transaction. Targets: the
// "ratio" counter (load and create / floor) within 3 on both engines at every size, as a guide under
// 1 s at 5,000.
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
constexpr int kBase = 1;
const QString kCopy = QStringLiteral("PenGoRun.db");

QString Original(int entries) { return QStringLiteral("PenGo%1.db").arg(entries); }

void BM_CreateGoOfAllTeams(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    LargeShow::MakeOriginal(g_dir->path(), GoFloor::SourceShape(entries), Original(entries));
    double actionMs = 0, floorMs = 0;
    for (auto _ : state) {
        if (!BenchDb::OpenCopy(g_dir->path(), Original(entries), kCopy)) qFatal("could not copy the show database");
        // The copy's pages written out, as the server's checkpoints would have done long before a go is made.
        if (BenchDb::OnServer()) BenchDb::AdminExec(QStringLiteral("CHECKPOINT"));
        QElapsedTimer t;
        t.start();
        bool ok = false;
        const std::vector<PenGoTeam> teams = PenGoTeams::Load(1, {kBase}, {}, &ok);
        if (!ok || teams.size() != size_t(entries)) qFatal("loaded %d teams", int(teams.size()));
        PenGoRequest request;
        request.ShowId = 1;
        request.BaseEventId = kBase;
        request.GoName = QStringLiteral("Short Go");
        request.GoDate = QDate(2027, 1, 2);
        request.Sources = {kBase};
        request.Chain = {kBase};
        const PenGoCreated made = PenGoCreate::CreateGo(request, teams);
        actionMs += BenchMain::Lap(state, t);
        if (!made.Result.Ok || made.Written != entries) qFatal("the go holds %d entries", made.Written);
        floorMs += GoFloor::FloorMs(kBase, entries, entries);
    }
    state.counters["entries"] = entries;
    BenchMain::ReportRatio(state, "create", actionMs, floorMs);
}
BENCHMARK(BM_CreateGoOfAllTeams)->Arg(500)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CreateGoOfAllTeams)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run(argc, argv, &g_dir); }
