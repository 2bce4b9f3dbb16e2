// The Show Entry screen on a large show, beside its floor in the same run: loading an event of
// 5,000 two-contestant entries in four rotations into the screen (a click on the events list), the
// "All" and "Rotations" sheets filled. The floor is the event's entry load (clsEvent::LoadEntries) plus writing as many
// cells into a bare sheet as the two sheets hold. Targets: under 300 ms, the "ratio" counter
// (screen / floor) within 3.
#include "BenchMain.h"
#include "LargeShow.h"
#include "entry/frmShowEntryLogic.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
constexpr int kEvent = 1;

void OpenShow()
{
    if (Module1::DbConnection) return;
    LargeShow::Shape shape;
    shape.members = 10000;
    shape.events = 2;
    if (!LargeShow::Make(g_dir->path(), shape, QStringLiteral("Entry.db"))) qFatal("could not create the show database");
}

double Ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

struct Screen {
    Grid::SpreadSheet events, lines, positionCount, carryOver;
    Grid::StandaloneBook grid;
    frmShowEntryLogic logic{{events, lines, grid, positionCount, carryOver}};
};

// The event clicked on the screen's events list.
void LoadIntoScreen(Screen& s)
{
    s.logic.fields.cbxRace.Add(QStringLiteral("Large Show"), 1);
    s.logic.fields.cbxRace.index = 0;
    s.events.SetTag(frmShowEntryLogic::ColEventName, 1, qint64(kEvent));
    s.logic.LoadEvent(frmShowEntryLogic::ColEventName, 1);
}

// The floor: the entry load alone, then the same number of cells written into a bare sheet.
double FloorMs(int cells)
{
    QElapsedTimer t;
    t.start();
    clsEvent e;
    e.ShowId = 1;
    e.EventId = kEvent;
    e.GetEvent();
    e.LoadEntries(2);
    benchmark::DoNotOptimize(e.EntryCnt);
    constexpr int cols = 26;
    Grid::SpreadSheet sheet({}, cols, 0);
    sheet.SetMaxRows((cells + cols - 1) / cols);
    const QString text = QStringLiteral("Last1234, First12");
    for (int i = 0; i < cells; ++i) sheet.SetText(i % cols + 1, i / cols + 1, text);
    benchmark::DoNotOptimize(sheet.Text(1, 1));
    return Ms(t);
}

void BM_LoadEventWith5000Entries(benchmark::State& state)
{
    OpenShow();
    double screenMs = 0, floorMs = 0;
    int cells = 0;
    for (auto _ : state) {
        Screen s;
        QElapsedTimer t;
        t.start();
        LoadIntoScreen(s);
        const double ms = Ms(t);
        state.SetIterationTime(ms / 1000);
        screenMs += ms;
        Grid::SpreadSheet& all = s.grid.SheetAt(1);
        Grid::SpreadSheet& rotations = s.grid.SheetAt(s.grid.SheetByName(QStringLiteral("Rotations")));
        if (all.MaxRows() != 10000 || rotations.MaxRows() != 10004)
            qFatal("the sheets do not hold the event");
        cells = all.MaxRows() * all.MaxCols() + rotations.MaxRows() * rotations.MaxCols();
    }
    for (int64_t i = 0; i < state.iterations(); ++i) floorMs += FloorMs(cells);
    state.counters["cells"] = cells;
    BenchMain::ReportRatio(state, "screen", screenMs, floorMs);
}
BENCHMARK(BM_LoadEventWith5000Entries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

// The sheets measure their texts with the grid font, which needs a GUI application (offscreen).
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Ask::SetScripted(true);
    QTemporaryDir dir;
    g_dir = &dir;
    benchmark::AddCustomContext("engine", BenchDb::EngineName());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Module1::DbConnection.reset();
    BenchDb::DropAll();
    return 0;
}
