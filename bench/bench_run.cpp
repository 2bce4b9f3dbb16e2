// The run page on a large show, beside the model's own work in the same run. Events of n
// two-contestant entries in 20 rotations; event 1 also in 4 perfs, events 2 and 3 its gos, the
// short go 3 fed by 1 and 2 (every entry linked across the three).
// - Loading event 1 by a click on its tree node (the carried-over results brought in, the "All" and
//   "Rotations" sheets built, "Perfs" left for its first showing), at 500, 5,000 and 50,000 entries.
//   The floor is the model's own load as the page makes it (GetEvent, LoadEntries, LoadSections, the
//   perfs without their entries). Target: under 300 ms at 5,000, the "ratio" counter (screen /
//   model) within 3 at every size.
// - Loading the short go the same way, its standing built from the two gos before it, at the same
//   sizes. The floor is the go's own load plus the three go loads of its standing. Target: ratio
//   within 3, the time growing no more than twelvefold for ten times the entries.
// - Recording one run with OK on All of go 3 (5,000 entries), with the audit file on and AutoRank ticked: the row, the
//   sheets, the audit line and the standing moved, the ranking sheet redrawn, the panel filled. The floor
//   is one clsEvent::CalcRanking(false) of the same go. Target: ratio within 2, under 100 ms.
// - The standing rebuilt at go 3's load, against the three go loads it makes (the earlier gos' runs
//   alone, the go's own entries). Target: ratio within 3.
// - The model's load of event 1 (whose perfs also hold its two gos' entries), against LoadEntries
//   alone, at 5,000 and 50,000 entries. Target: ratio within 1.5.
// - The same with the perfs read without their entries, as the run page loads the event.
// - The same on a copy of the show where only event 1's entries are in its perfs (the gos' entries
//   in no perf group): the event's load alone, against the same floor.
// - Both loads through the window (shown offscreen), and the "Perfs" tab's first showing after each.
// The two loads warm up once at each size, untimed, on both sides.
#include "BenchMain.h"
#include "EventLoads.h"
#include "LargeShow.h"
#include "core/Lookups.h"
#include "platform/grid/Spread.h"
#include "run/frmRunRace.h"
#include "run/frmRunRaceControls.h"
#include "run/frmRunRaceLogic.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
using EventLoads::kShortGo;
constexpr int kEvent = 1, kPerfs = 4, kEntries = 5000;

// The show last opened, by its file's name.
QString& OpenName()
{
    static QString name;
    return name;
}

// Opens the show of that many entries per event, made at its first use.
void OpenShow(int entries = kEntries)
{
    const QString name = QStringLiteral("Run%1.db").arg(entries);
    if (OpenName() == name) return;
    OpenName() = name;
    Module1::DbConnection.reset();
    Module1::OutputPath = g_dir->path(); // the audit file's folder
    if (BenchDb::Exists(g_dir->path(), name)) {
        if (!BenchDb::Open(g_dir->path(), name)) qFatal("could not open the show database");
        Module1::SetLastShow(1);
        return;
    }
    if (!LargeShow::Make(g_dir->path(), {.members = 10000, .events = 3, .entriesPerEvent = entries, .rotations = 20}, name))
        qFatal("could not create the show database");
    EventLoads::LinkGos(entries);
    Module1::ExecSql(QStringLiteral("update ShowConfig set ResultsAudit = 1"));
    for (int p = 1; p <= kPerfs; ++p)
        Module1::ExecSql(QStringLiteral("insert into EventPerfs (ShowId, PerfEventId, PerfId, PerfName, PerfCount, PerfOrder, DrawLocked) "
                                        "values (1, ?, ?, ?, 0, ?, 1)"),
                         {kEvent, p, QStringLiteral("Perf %1").arg(p), p});
    Module1::ExecSql(QStringLiteral("update EventDraw set PerfEventId = ?, PerfId = EventDrawId % ? + 1, PerfDraw = EventDrawId"),
                     {kEvent, kPerfs});
    BenchDb::Settle();
    Module1::SetLastShow(1);
}

// A copy of that show where the perfs hold only event 1's own entries (its gos' in no perf group).
void OpenOwnPerfsShow(int entries)
{
    const QString name = QStringLiteral("RunOwnPerfs%1.db").arg(entries);
    if (OpenName() == name) return;
    if (BenchDb::Exists(g_dir->path(), name)) {
        Module1::DbConnection.reset();
        if (!BenchDb::Open(g_dir->path(), name)) qFatal("could not open the show database");
    } else {
        OpenShow(entries);
        if (!BenchDb::OpenCopy(g_dir->path(), OpenName(), name)) qFatal("could not copy the show database");
        BenchDb::Exec(QStringLiteral("update EventDraw set PerfEventId = 0, PerfId = 0 where EventId <> ?"), {kEvent});
        BenchDb::Settle();
    }
    OpenName() = name;
    Module1::SetLastShow(1);
}

struct Screen {
    Grid::StandaloneBook grid;
    Grid::SpreadSheet rank;
    Grid::SpreadSheet ranking;
    frmRunRaceLogic logic{{grid, rank, ranking}};
};

void BM_LoadEventIntoRunScreen(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    OpenShow(entries);
    double screenMs = 0, floorMs = 0;
    // One untimed pass of each first: the single pass at 50,000 is then as warm as the five below it.
    {
        Screen s;
        s.logic.Form_Load();
        s.logic.TreeView1_NodeClick(s.logic.fields.TreeView1.front().key);
    }
    EventLoads::RunPageModelLoadMs(kEvent);
    for (auto _ : state) {
        Screen s;
        s.logic.Form_Load();
        const QString key = s.logic.fields.TreeView1.front().key;
        QElapsedTimer t;
        t.start();
        s.logic.TreeView1_NodeClick(key);
        screenMs += BenchMain::Lap(state, t);
        if (s.grid.SheetCount() != 3 || s.grid.SheetAt(1).MaxRows() < 2 * entries) qFatal("the sheets do not hold the event");
    }
    for (int64_t i = 0; i < state.iterations(); ++i) floorMs += EventLoads::RunPageModelLoadMs(kEvent);
    state.counters["entries"] = entries;
    BenchMain::ReportRatio(state, "screen", screenMs, floorMs);
}
BENCHMARK(BM_LoadEventIntoRunScreen)->Arg(500)->Arg(kEntries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadEventIntoRunScreen)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The short go loaded on a page of its own; the time of the click when asked.
void LoadShortGo(Screen& s, double* clickMs = nullptr)
{
    s.logic.Form_Load();
    for (const RunTreeNode& node : s.logic.fields.TreeView1)
        if (node.key.endsWith(QStringLiteral("*-%1").arg(kShortGo))) {
            QElapsedTimer t;
            t.start();
            s.logic.TreeView1_NodeClick(node.key);
            if (clickMs) *clickMs = BenchMain::Ms(t);
        }
    if (s.logic.m_oSEvent().EventId != kShortGo || s.logic.Standing().RankGos.size() != 3) qFatal("the short go is not loaded with its gos");
}

void BM_LoadShortGoIntoRunScreen(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    OpenShow(entries);
    double screenMs = 0, floorMs = 0;
    {
        Screen s;
        LoadShortGo(s); // untimed, as the event load's first pass
    }
    EventLoads::RunPageModelLoadMs(kShortGo);
    EventLoads::StandingLoadsMs();
    for (auto _ : state) {
        Screen s;
        double ms = 0;
        LoadShortGo(s, &ms);
        state.SetIterationTime(ms / 1000);
        screenMs += ms;
        if (s.logic.Standing().EntryCount() != entries) qFatal("the standing does not hold the go");
    }
    for (int64_t i = 0; i < state.iterations(); ++i) floorMs += EventLoads::RunPageModelLoadMs(kShortGo) + EventLoads::StandingLoadsMs();
    state.counters["entries"] = entries;
    BenchMain::ReportRatio(state, "screen", screenMs, floorMs);
}
BENCHMARK(BM_LoadShortGoIntoRunScreen)->Arg(500)->Arg(kEntries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadShortGoIntoRunScreen)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The same loads through the window, shown offscreen: the tree node's click on the real grid, and
// then the "Perfs" tab's first showing, which reads the perfs' entries of every event of the group.
void LoadIntoRunWindow(benchmark::State& state, int eventId)
{
    OpenShow(kEntries);
    frmRunRace page;
    page.resize(1200, 800);
    page.show();
    const frmRunRaceControls& c = page.Controls();
    QTreeWidgetItem* node = nullptr;
    const QString id = QString::number(eventId);
    for (QTreeWidgetItemIterator it(c.TreeView1); *it && !node; ++it) {
        // An event's node is "S.*-id*-.", a go's "E.*-event*-id".
        const QString key = (*it)->data(0, Qt::UserRole).toString();
        const int at = key.startsWith(QLatin1Char('S')) ? 1 : 2;
        if (key.section(QStringLiteral("*-"), at, at) == id) node = *it;
    }
    if (!node) qFatal("no tree node for the event");
    auto* tabs = c.fpSpread10->findChild<QTabBar*>();
    double perfsMs = 0;
    emit c.TreeView1->itemClicked(node, 0); // untimed, as the screen's first pass
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        emit c.TreeView1->itemClicked(node, 0);
        QCoreApplication::processEvents();
        const double ms = BenchMain::Ms(t);
        state.SetIterationTime(ms / 1000);
        if (page.Logic().m_oSEvent().EventId != eventId || c.fpSpread10->SheetCount() != 3) qFatal("the window does not hold the event");
        t.restart();
        tabs->setCurrentIndex(2);
        QCoreApplication::processEvents();
        perfsMs += BenchMain::Ms(t);
        if (c.fpSpread10->SheetAt(3).MaxRows() < 3 * kEntries) qFatal("the Perfs sheet does not hold the group");
        tabs->setCurrentIndex(0);
    }
    state.counters["perfs_tab_ms"] = perfsMs / static_cast<double>(state.iterations());
}

void BM_LoadEventIntoRunWindow(benchmark::State& state) { LoadIntoRunWindow(state, kEvent); }
BENCHMARK(BM_LoadEventIntoRunWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadShortGoIntoRunWindow(benchmark::State& state) { LoadIntoRunWindow(state, kShortGo); }
BENCHMARK(BM_LoadShortGoIntoRunWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RecordRunWithRanking(benchmark::State& state)
{
    OpenShow();
    Screen s;
    LoadShortGo(s);
    if (!s.logic.AuditOn() || !s.logic.fields.optAutoRank) qFatal("the audit file or AutoRank is off");
    Grid::SpreadSheet& all = s.grid.SheetAt(1);
    double saveMs = 0, floorMs = 0;
    int n = 0;
    for (auto _ : state) {
        // A different entry each time, from the middle of the sheet.
        const int row = all.FindRowByTag(frmRunRaceLogic::TagId, 2 * kEntries + 2000 + n);
        all.PickCell(3, row);
        s.logic.fpSpread10_Click(3, row);
        s.logic.fields.txtTimerTime = QString::number(4.0 + (n++ % 50) / 10.0);
        s.logic.txtTimerTime_Change();
        QElapsedTimer t;
        t.start();
        if (!s.logic.cmdRunOk_Click()) qFatal("the run was not recorded");
        saveMs += BenchMain::Lap(state, t);
    }
    for (int64_t i = 0; i < state.iterations(); ++i) {
        QElapsedTimer t;
        t.start();
        if (!s.logic.m_oSEvent().CalcRanking(false)) qFatal("the ranking was not stored");
        floorMs += BenchMain::Ms(t);
    }
    BenchMain::ReportRatio(state, "save", saveMs, floorMs);
}
BENCHMARK(BM_RecordRunWithRanking)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RebuildStandingAtLoad(benchmark::State& state)
{
    OpenShow();
    Screen s;
    LoadShortGo(s);
    double rebuildMs = 0, floorMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        s.logic.CalcAllGoRanking();
        rebuildMs += BenchMain::Lap(state, t);
        if (s.logic.Standing().EntryCount() != kEntries) qFatal("the standing does not hold the go");
    }
    for (int64_t i = 0; i < state.iterations(); ++i) floorMs += EventLoads::StandingLoadsMs();
    BenchMain::ReportRatio(state, "rebuild", rebuildMs, floorMs);
}
BENCHMARK(BM_RebuildStandingAtLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The model's load of event 1 on the show open, beside LoadEntries alone; with its perfs' entries
// or, as the run page loads it, without them.
void ModelLoadBesideLoadEntries(benchmark::State& state, bool perfEntries = true)
{
    EventLoads::ModelLoadMs(kEvent, perfEntries);
    double loadMs = 0, floorMs = 0;
    for (auto _ : state) {
        const double ms = EventLoads::ModelLoadMs(kEvent, perfEntries);
        state.SetIterationTime(ms / 1000);
        loadMs += ms;
    }
    for (int64_t i = 0; i < state.iterations(); ++i) floorMs += EventLoads::LoadEntriesMs(kEvent);
    state.counters["entries"] = static_cast<double>(state.range(0));
    BenchMain::ReportRatio(state, "model", loadMs, floorMs);
}

void BM_ModelLoadBesideLoadEntries(benchmark::State& state)
{
    OpenShow(static_cast<int>(state.range(0)));
    ModelLoadBesideLoadEntries(state);
}
BENCHMARK(BM_ModelLoadBesideLoadEntries)->Arg(kEntries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ModelLoadBesideLoadEntries)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RunPageModelLoadBesideLoadEntries(benchmark::State& state)
{
    OpenShow(static_cast<int>(state.range(0)));
    ModelLoadBesideLoadEntries(state, false);
}
BENCHMARK(BM_RunPageModelLoadBesideLoadEntries)->Arg(kEntries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RunPageModelLoadBesideLoadEntries)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ModelLoadOwnPerfsBesideLoadEntries(benchmark::State& state)
{
    OpenOwnPerfsShow(static_cast<int>(state.range(0)));
    ModelLoadBesideLoadEntries(state);
}
BENCHMARK(BM_ModelLoadOwnPerfsBesideLoadEntries)->Arg(kEntries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ModelLoadOwnPerfsBesideLoadEntries)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run<QApplication>(argc, argv, &g_dir); }
