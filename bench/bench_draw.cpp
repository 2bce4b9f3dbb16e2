// The draw screen on a large show, beside the model's own work in the same run: loading an event of
// 5,000 two-contestant entries in 20 rotations (a click on the events list, the "All" and
// "Rotations" sheets built), and a whole-event random draw with the sheets built again. The floors
// are the model's own load (GetEvent, LoadEntries, LoadSections, LoadPerfs) and the model's own
// random draw. Targets: each under 300 ms, the "ratio" counter (screen / model) within 3.
#include "BenchMain.h"
#include "DrawScreen.h"
#include "EventLoads.h"
#include "core/Lookups.h"
#include "draw/frmDraw.h"
#include "draw/frmDrawLogic.h"
#include "platform/grid/Spread.h"

#include <QElapsedTimer>
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
using namespace DrawScreen;

using BenchMain::Ms;

void BM_LoadEventIntoDrawScreen(benchmark::State& state)
{
    OpenShow(g_dir->path(), QStringLiteral("Draw.db"));
    double screenMs = 0, floorMs = 0;
    for (auto _ : state) {
        Screen s;
        QElapsedTimer t;
        t.start();
        LoadIntoScreen(s);
        screenMs += BenchMain::Lap(state, t);
        if (s.grid.SheetAt(1).MaxRows() != 10000 || s.logic.RotationsSheet() != 2) qFatal("the sheets do not hold the event");
    }
    for (int64_t i = 0; i < state.iterations(); ++i) floorMs += EventLoads::ModelLoadMs(kEvent);
    BenchMain::ReportRatio(state, "screen", screenMs, floorMs);
}
BENCHMARK(BM_LoadEventIntoDrawScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RandomDrawWithSheets(benchmark::State& state)
{
    OpenShow(g_dir->path(), QStringLiteral("Draw.db"));
    Module1::ExecSql(QStringLiteral("update ShowEvents set EventLocked = 0 where RaceId = 1"));
    Screen s;
    LoadIntoScreen(s);
    double screenMs = 0, floorMs = 0;
    for (auto _ : state) {
        // The screen and the rows agree, as after an Unassign: a lock the screen does not show refuses the draw.
        Module1::ExecSql(QStringLiteral("update ShowEvents set EventLocked = 0 where RaceId = 1"));
        s.logic.Event().EventLocked = false;
        Ask::PushAnswer(Ask::Answer::Yes);
        QElapsedTimer t;
        t.start();
        const ActionResult drawn = s.logic.DrawRandom();
        screenMs += BenchMain::Lap(state, t);
        if (!drawn.Ok) qFatal("the draw was not written");
    }
    for (int64_t i = 0; i < state.iterations(); ++i) {
        clsEvent& e = s.logic.Event();
        e.EventLocked = false;
        QElapsedTimer t;
        t.start();
        if (!e.DrawRandom()) qFatal("the model's draw was not written");
        floorMs += Ms(t);
    }
    BenchMain::ReportRatio(state, "screen", screenMs, floorMs);
}
BENCHMARK(BM_RandomDrawWithSheets)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same load through the window: the events-list click on the real grid, shown offscreen.
void BM_LoadEventIntoDrawWindow(benchmark::State& state)
{
    OpenShow(g_dir->path(), QStringLiteral("Draw.db"));
    Module1::SetLastShow(1);
    frmDraw page;
    page.resize(1200, 800);
    page.show();
    auto* events = page.findChild<Grid::Spread*>(QStringLiteral("fpSpread9"));
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        emit events->Click(frmDrawLogic::ColEventName, 1);
        QCoreApplication::processEvents();
        state.SetIterationTime(Ms(t) / 1000);
        if (page.Logic().RotationsSheet() != 2) qFatal("the sheets do not hold the event");
    }
}
BENCHMARK(BM_LoadEventIntoDrawWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run<QApplication>(argc, argv, &g_dir); }
