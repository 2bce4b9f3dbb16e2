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
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
constexpr int kEvent = 1;

void OpenShow()
{
    LargeShow::MakeOnce(g_dir->path(), {.members = 10000, .events = 2}, QStringLiteral("Entry.db"));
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

using BenchMain::Ms;

struct Screen {
    Grid::SpreadSheet events, lines, positionCount, carryOver;
    Grid::StandaloneBook grid;
    frmShowEntryLogic logic{{events, lines, grid, positionCount, carryOver}};
};

// The event clicked on the screen's events list.
void LoadIntoScreen(Screen& s, int event = kEvent)
{
    s.logic.fields.cbxRace = LargeShow::ChosenShow();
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
            screenMs += BenchMain::Lap(state, t);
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

// Adding one entry on the screen, beside its floor in the same run: the event of 5,000 entries
// loaded, one new team in the lines, "Add Entry" with its checks against the loaded entries, the
// entry and two carry-over copies (into an event of 5,000 entries and an empty one) written in one
// transaction, the sheets' appends. The floor is an empty write transaction on the same database
// plus the rows the add writes (three entry rows, six contestant rows). Targets: under 50 ms, the
// "ratio" counter (add / floor) within 3. On a copy of the show, so the load above keeps its event.
// 200 adds: on the server a statement's first few runs are planned for their own values, which the
// first two adds of a session pay (about a millisecond each); 20 adds read mostly that.
double FloorAddMs(int firstId)
{
    QSqlDatabase db = Module1::Db();
    QElapsedTimer t;
    t.start();
    QSqlQuery q(db);
    if (!q.exec(BenchDb::BeginWrite())) qFatal("floor: %s", qPrintable(q.lastError().text()));
    QSqlQuery entry(db), slot(db);
    entry.prepare(QStringLiteral("insert into EventDraw (EventDrawId, RaceId, EventId, DisplayOrder, PickDraw, CarryOver, CarryOverEvent) "
                                 "values (?, 1, ?, ?, 1, ?, ?)"));
    slot.prepare(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, MemberId, EntryOrder, MemberRating) "
                                "values (1, ?, ?, ?, ?, 0)"));
    for (int k = 0; k < 3; ++k) {
        const int id = firstId + k;
        entry.addBindValue(id);
        entry.addBindValue(k + 1);
        entry.addBindValue(9000 + k);
        entry.addBindValue(k == 0 ? 0 : firstId);
        entry.addBindValue(k == 0 ? 0 : 1);
        if (!entry.exec()) qFatal("floor: %s", qPrintable(entry.lastError().text()));
        for (int c = 1; c <= 2; ++c) {
            slot.addBindValue(k + 1);
            slot.addBindValue(id);
            slot.addBindValue(c);
            slot.addBindValue(c);
            if (!slot.exec()) qFatal("floor: %s", qPrintable(slot.lastError().text()));
        }
    }
    if (!q.exec(QStringLiteral("COMMIT"))) qFatal("floor: %s", qPrintable(q.lastError().text()));
    const double ms = Ms(t);
    Module1::ExecSql(QStringLiteral("delete from EventDraw where EventDrawId >= ?"), {firstId});
    Module1::ExecSql(QStringLiteral("delete from EventDrawContestants where EventDrawId >= ?"), {firstId});
    return ms;
}

void BM_AddOneEntryWithTwoCopies(benchmark::State& state)
{
    OpenShow();
    if (!BenchDb::OpenCopy(g_dir->path(), QStringLiteral("Entry.db"), QStringLiteral("EntryAdd.db"))) qFatal("could not copy the show");
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType) values (1, 3, 0, 'Event 3', 'ROPING', 3, 2, 'Roping')"));
    for (int target : {2, 3})
        Module1::ExecSql(QStringLiteral("insert into showeventcarryover (raceid, eventid, carryovereventid) values (1, ?, ?)"),
                         {target, kEvent});
    Screen s;
    LoadIntoScreen(s);
    s.logic.SetupLineGrid();
    double addMs = 0, floorMs = 0;
    int team = 0;
    for (auto _ : state) {
        // A team not yet entered: no duplicate question.
        ++team;
        for (int line = 1; line <= 2; ++line) {
            EntryLine l;
            l.memberId = 2 * team + line;
            l.memberName = QStringLiteral("Last%1, First").arg(l.memberId);
            l.position = line == 1 ? QStringLiteral("Header") : QStringLiteral("Heeler");
            int row = line;
            s.logic.SetEntryLine(row, l);
        }
        s.logic.fields.txtNoOfEntries = QStringLiteral("1");
        QElapsedTimer t;
        t.start();
        const ActionResult added = s.logic.cmdAdd_Click();
        addMs += BenchMain::Lap(state, t);
        if (!added || s.logic.Event().EntryCnt != 5000 + team - 1) qFatal("the entry was not added");
    }
    if (Module1::ExecSql(QStringLiteral("select count(*) from EventDraw where CarryOverEvent = ?"), {kEvent}).Value(0).toInt()
        != 2 * team)
        qFatal("the copies were not written");
    for (int64_t i = 0; i < state.iterations(); ++i) floorMs += FloorAddMs(100000);
    BenchMain::ReportRatio(state, "add", addMs, floorMs);
    // The other benchmarks work on the show as it was made.
    Module1::DbConnection.reset();
    BenchDb::Open(g_dir->path(), QStringLiteral("Entry.db"));
}
BENCHMARK(BM_AddOneEntryWithTwoCopies)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run<QGuiApplication>(argc, argv, &g_dir); }
