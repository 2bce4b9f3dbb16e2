// The setup page on a large show, beside its floor in the same run: opening the page on a show of
// 200 events, and choosing a show whose one event has 5,000 entries. The floor walks the SQL reads
// the page needs with QSqlQuery: its lists, the event list with its entry counts and one read of
// each table the loaded event's tabs show. Targets: under 100 ms each, the "ratio" counter (page / floor) within 3.
#include "BenchMain.h"
#include "core/Lookups.h"
#include "platform/WriteTransaction.h"
#include "setup/frmSetupLogic.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
constexpr qint64 kManyEvents = 1, kManyEntries = 2;

void OpenShows()
{
    if (Module1::DbConnection) return;
    if (!BenchDb::Create(g_dir->path(), QStringLiteral("Setup.db"))) qFatal("could not create the show database");
    WriteTransaction tx(Module1::Db());
    for (const char* name : {"County Fair", "Winter Futurity"})
        Module1::ExecInsert(QStringLiteral("insert into Shows (RaceName, RaceDate) values (?, '1/2/2027')"), {QLatin1String(name)});
    const QString event = QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                         "EventNoOfContestants, EventType) values (?, ?, ?, ?, 'Time', ?, 1, 'None')");
    for (int i = 1; i <= 200; ++i)
        Module1::ExecSql(event, {kManyEvents, i, i % 4 == 0 ? i - 1 : 0, QStringLiteral("Class %1").arg(i), i});
    Module1::ExecSql(event, {kManyEntries, 1, 0, QStringLiteral("Open 4D"), 1});
    for (int i = 1; i <= 5000; ++i) {
        Module1::ExecSql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DrawNumber, DisplayOrder) values (?, 1, ?, ?, ?)"),
                         {kManyEntries, i, i, i});
        Module1::ExecSql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId) "
                                        "values (?, 1, ?, 1, ?)"),
                         {kManyEntries, i, i});
    }
    Module1::ExecSql(QStringLiteral("insert into EventSections (ShowId, EventId, SectionId, SectionName, SectionCount, SectionOrder) "
                                    "values (?, 1, 1, 'Unassigned', 0, 1)"),
                     {kManyEntries});
    tx.Commit();
    BenchDb::Settle();
}

using BenchMain::WalkMs;

// What showing a show needs to read: its event list with the entry counts, then its first event
// with everything its tabs show, one statement per table.
double ShowFloorMs(qint64 show)
{
    double ms = WalkMs(QStringLiteral("select e.EventId, e.EventGoId, e.EventName, e.EventDate, e.EventOrder, count(d.EventDrawId) "
                                      "from ShowEvents e left join EventDraw d on d.RaceId = e.RaceId and d.EventId = e.EventId "
                                      "where e.RaceId = ? group by e.EventId, e.EventGoId, e.EventName, e.EventDate, e.EventOrder"),
                       {show});
    const QString eventTables[] = {QStringLiteral("ShowEvents"), QStringLiteral("EventRoles"), QStringLiteral("EventDivisions"),
                                   QStringLiteral("EventHandicaps"), QStringLiteral("EventPnP")};
    for (const QString& table : eventTables)
        ms += WalkMs(QStringLiteral("select * from ") + table + QStringLiteral(" where RaceId = ? and EventId = 1"), {show});
    ms += WalkMs(QStringLiteral("select * from EventSections where ShowId = ? and EventId = 1"), {show});
    ms += WalkMs(QStringLiteral("select * from EventPerfs where ShowId = ? and PerfEventId = 1"), {show});
    ms += WalkMs(QStringLiteral("select * from showeventcarryover where raceid = ? and eventid = 1"), {show});
    return ms;
}

// The page's own lists, read once when it opens.
double ListsFloorMs()
{
    double ms = 0;
    for (const char* table : {"Shows", "ShowCategory", "Fees", "Events", "MemberAssoc", "ShowFees"})
        ms += WalkMs(QStringLiteral("select * from ") + QLatin1String(table), {});
    return ms;
}

// The page's grids as the page sets them up: their columns, no rows yet.
struct Page {
    Grid::SpreadSheet events{{}, 4, 0}, fees{{}, 2, 0}, payouts{{}, 3, 0}, positions{{}, 2, 0}, sections{{}, 2, 0}, perfs{{}, 2, 0},
        handicaps{{}, 3, 0}, gos{{}, 2, 0};
    frmSetupLogic logic{{events, fees, payouts, positions, sections, perfs, handicaps, gos}};
};

void Report(benchmark::State& state, double pageMs, double floorMs) { BenchMain::ReportRatio(state, "page", pageMs, floorMs); }

void BM_OpenPageOn200Events(benchmark::State& state)
{
    OpenShows();
    Module1::SetLastShow(kManyEvents);
    double pageMs = 0, floorMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        Page page;
        page.logic.Form_Load();
        benchmark::DoNotOptimize(page.events.MaxRows());
        pageMs += BenchMain::Lap(state, t);
    }
    for (int64_t i = 0; i < state.iterations(); ++i)
        floorMs += ListsFloorMs() + ShowFloorMs(kManyEvents);
    Report(state, pageMs, floorMs);
}
BENCHMARK(BM_OpenPageOn200Events)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_ChooseShowWith5000Entries(benchmark::State& state)
{
    OpenShows();
    Module1::SetLastShow(kManyEvents);
    Page page;
    page.logic.Form_Load();
    const int index = page.logic.fields.cbxRace.FindData(kManyEntries);
    double pageMs = 0, floorMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        page.logic.cbxRace_Click(index);
        benchmark::DoNotOptimize(page.events.Text(3, 1));
        pageMs += BenchMain::Lap(state, t);
    }
    for (int64_t i = 0; i < state.iterations(); ++i) floorMs += ShowFloorMs(kManyEntries);
    Report(state, pageMs, floorMs);
}
BENCHMARK(BM_ChooseShowWith5000Entries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run(argc, argv, &g_dir); }
