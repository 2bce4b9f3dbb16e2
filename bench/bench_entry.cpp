// The Show Entry screen on a large show, beside its floor in the same run: loading an event of
// 5,000 two-contestant entries in four rotations and four perfs into the screen (a click on the
// events list), every sheet it has filled ("All", "Rotations", "Perfs", "Alpha"). The floor is the
// event's entry load (clsEvent::LoadEntries) plus writing as many cells into a bare sheet as the
// sheets hold. Targets: under 300 ms, the "ratio" counter (screen / floor) within 3.
#include "BenchMain.h"
#include "LargeShow.h"
#include "entry/frmShowEntryLogic.h"
#include "platform/WriteTransaction.h"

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

// The event the load benchmark opens: event 1's twin, with perfs as well.
constexpr int kLoadEvent = 2;
constexpr int kLoadPerfs = 4;

// Puts the load event's entries into perfs 1..kLoadPerfs of its own perf group, in turn.
void GiveLoadEventPerfs()
{
    static bool done = false;
    if (done) return;
    done = true;
    WriteTransaction tx(Module1::Db());
    for (int p = 1; p <= kLoadPerfs; ++p)
        Module1::ExecSql(QStringLiteral("insert into EventPerfs (ShowId, PerfEventId, PerfId, PerfName, PerfCount, PerfOrder, "
                                        "DrawLocked) values (1, ?, ?, ?, 0, ?, 0)"),
                         {kLoadEvent, p, QStringLiteral("Perf %1").arg(p), p});
    Module1::ExecSql(QStringLiteral("update EventDraw set PerfEventId = ?, PerfId = EventDrawId % ? + 1 where RaceId = 1 and EventId = ?"),
                     {kLoadEvent, kLoadPerfs, kLoadEvent});
    if (!tx.Commit()) qFatal("could not give the event its perfs");
    BenchDb::Settle();
}

double Ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

struct Screen {
    Grid::SpreadSheet events, lines, positionCount, carryOver;
    Grid::StandaloneBook grid;
    frmShowEntryLogic logic{{events, lines, grid, positionCount, carryOver}};
};

// The event clicked on the screen's events list.
void LoadIntoScreen(Screen& s, int event = kEvent)
{
    s.logic.fields.cbxRace.Add(QStringLiteral("Large Show"), 1);
    s.logic.fields.cbxRace.index = 0;
    s.events.SetTag(frmShowEntryLogic::ColEventName, 1, qint64(event));
    s.logic.LoadEvent(frmShowEntryLogic::ColEventName, 1);
}

// The floor: the entry load alone, then the same number of cells written into a bare sheet.
double FloorMs(int cells, int event = kEvent)
{
    QElapsedTimer t;
    t.start();
    clsEvent e;
    e.ShowId = 1;
    e.EventId = event;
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
    GiveLoadEventPerfs();
    double screenMs = 0, floorMs = 0;
    int cells = 0;
    for (auto _ : state) {
        {
            Screen s;
            QElapsedTimer t;
            t.start();
            LoadIntoScreen(s, kLoadEvent);
            const double ms = Ms(t);
            state.SetIterationTime(ms / 1000);
            screenMs += ms;
            const int expected[] = {10000, 10004, 10004, 10000}; // rotations and perfs add their header rows
            cells = 0;
            int i = 0;
            for (const char* name : {"All", "Rotations", "Perfs", "Alpha"}) {
                const int index = s.grid.SheetByName(QString::fromLatin1(name));
                if (index <= 0) qFatal("the screen has no %s sheet", name);
                const Grid::SpreadSheet& sheet = s.grid.SheetAt(index);
                if (sheet.MaxRows() != expected[i++]) qFatal("the %s sheet does not hold the event", name);
                cells += sheet.MaxRows() * sheet.MaxCols();
            }
        }
        // The floor right after, under the same load of the machine, once the screen has gone as it
        // goes before every screen.
        state.PauseTiming();
        floorMs += FloorMs(cells, kLoadEvent);
        state.ResumeTiming();
    }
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
