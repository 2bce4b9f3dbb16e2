// An averaged event on a large show: "Calculate Averaged Entries" over a base event and two gos of
// 5,000 two-contestant entries each (the same teams in all three), "Load" of every team and "Create
// Averaged Event". The floor, in the same run: one read of the 15,000 runs with their contestants,
// plus the 5,000 new entries' rows as prepared inserts in one transaction. Targets: the "ratio"
// counter (the three actions / floor) within 3, as a guide under 1.5 s.
#include "BenchMain.h"
#include "GoFloor.h"
#include "LargeShow.h"
#include "model/ModelSql.h"
#include "platform/grid/SpreadSheet.h"
#include "results/frmResultsAverageLogic.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
constexpr int kEntries = 5000, kEvents = 3;
const QString kOriginal = QStringLiteral("Average.db"), kCopy = QStringLiteral("AverageRun.db");

void MakeShow()
{
    // The grids measure their texts: the font database loads once per process, not per action.
    benchmark::DoNotOptimize(QFontMetricsF(QFont()).averageCharWidth());
    // As many members as slots, so every event holds the same teams.
    if (!LargeShow::MakeOriginal(g_dir->path(), {.members = 2 * kEntries, .events = kEvents, .entriesPerEvent = kEntries, .rotations = 1},
                                 kOriginal))
        return;
    if (!ModelSql::Write(QStringLiteral("update ShowEvents set EventGoId = 1 where RaceId = 1 and EventId > 1")))
        qFatal("could not make the gos");
    BenchDb::Settle();
}

void BM_AveragedEventOf3GosOf5000Teams(benchmark::State& state)
{
    MakeShow();
    double actionMs = 0, floorMs = 0;
    for (auto _ : state) {
        if (!BenchDb::OpenCopy(g_dir->path(), kOriginal, kCopy)) qFatal("could not copy the show database");
        Grid::SpreadSheet events, location, averaged, loaded;
        frmResultsAverageLogic logic({events, location, averaged, loaded});
        logic.fields.cbxRace = LargeShow::ChosenShow();
        logic.fields.dtPicker1 = QDate(2027, 1, 2);
        logic.cbxRace_Click();
        for (int r = 1; r <= events.MaxRows(); ++r) events.SetText(1, r, QStringLiteral("1"));

        QElapsedTimer t;
        t.start();
        logic.cmdSel_Click();
        logic.cmdLoad_Click();
        logic.fields.txtGoName = QStringLiteral("Average");
        logic.OKButton_Click();
        actionMs += BenchMain::Lap(state, t);
        const int written = ModelSql::Query(QStringLiteral("select count(*) from EventDraw where RaceId = 1 and EventId = ?"), {kEvents + 1})
                                .IntValue(0);
        if (written != kEntries) qFatal("the averaged event holds %d entries", written);
        floorMs += GoFloor::FloorMs({1, 2, 3}, kEvents * kEntries, kEntries);
    }
    BenchMain::ReportRatio(state, "average", actionMs, floorMs);
}
BENCHMARK(BM_AveragedEventOf3GosOf5000Teams)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run<QGuiApplication>(argc, argv, &g_dir); }
