// The season standings on a large season, beside their floor in the same run: "Calculate" on 50,000
// members and 40 shows of 200,000 contestant rows, the report laid out, against the one grouped
// read of the same sums; top-n of one class against its one ordered read. Targets: the "ratio"
// counter (action / floor) within 2; the standings under 1.5 s as a guide.
#include "BenchMain.h"
#include "core/Module1.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadSheet.h"
#include "reports/PointsGrids.h"
#include "reports/StandingsReport.h"
#include "reports/TopN.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// main passes its address to BenchMain::Run, which has to point it at a directory before
// OpenSeason reads the path.
QTemporaryDir* g_dir = nullptr;
constexpr int kMembers = 50000;
constexpr int kShows = 40;
constexpr int kEvents = 5;     // per show
// 40 shows of 5 events of 1,000 make the 200,000 contestant rows.
constexpr int kPerEvent = 1000; // contestant rows per event

using BenchDb::Exec;

// Builds the season once for all the benchmarks here; each calls it, directly or through
// IndividualShow, before its clock starts.
void OpenSeason()
{
    // An open connection is taken to be the season already built, so nothing else in this process
    // may open a database first.
    if (Module1::DbConnection) return;
    if (!BenchDb::Create(g_dir->path(), QStringLiteral("Standings.db"))) qFatal("could not create the show database");
    // One transaction around all the inserts spares a commit for each of several hundred thousand
    // rows.
    WriteTransaction tx(Module1::Db());
    const QString states[] = {QStringLiteral("FL"), QStringLiteral("TX"), QStringLiteral("OK"), QStringLiteral("MT")};
    for (int i = 1; i <= kMembers; ++i) {
        // 7919 shares no factor with 50,000, so every member gets a different last name, and the
        // names do not follow the ids: member 1 is "Member07919", member 7 "Member05433".
        Exec(QStringLiteral("insert into Members (MemberId, LastName, FirstName, City, State, Region) values (?, ?, ?, 'Ocala', ?, ?)"),
             {i, QStringLiteral("Member%1").arg((i * 7919) % kMembers, 5, 10, QChar('0')), QStringLiteral("First%1").arg(i % 97),
              states[i % 4], QString::number(i % 20)});
        Exec(QStringLiteral("insert into MemberRating (MemberId, AssocId, AssocMemberNumber, RatingDivision, RatingNumber, RatingDesc) "
                            "values (?, 0, ?, 'Open', ?, 'Header')"),
             {i, QStringLiteral("N%1").arg(i), i % 7});
    }
    // Runs on across events and shows while d restarts at 1, so the members and amounts drawn from
    // it do not repeat from one event to the next.
    int row = 0;
    for (int show = 1; show <= kShows; ++show) {
        const qint64 raceId = Module1::ExecInsert(QStringLiteral("insert into Shows (RaceName, RaceDate) values (?, '1/2/2025')"),
                                                  {QStringLiteral("Show %1").arg(show)});
        for (int e = 1; e <= kEvents; ++e) {
            // Show 1's first event falls on 2024-01-09 and show 40's last on 2024-10-12, so every
            // event lies inside Window and all the rows count.
            const QDate date = QDate(2024, 1, 1).addDays(show * 7 + e);
            // Events 1, 3 and 5 of a show are "Class 1", events 2 and 4 "Class 0". The association
            // is 0, the value the floor's query asks for.
            Exec(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                "EventNoOfContestants, EventType, EventDate, EventAssocId, EventCategory) "
                                "values (?, ?, 0, ?, 'Time', ?, 1, 'None', ?, 0, ?)"),
                 {raceId, e, QStringLiteral("Event %1").arg(e), e, Values::IsoDateTime(QDateTime(date, QTime(9, 0))),
                  QStringLiteral("Class %1").arg(e % 2)});
            for (int d = 1; d <= kPerEvent; ++d, ++row) {
                Exec(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DrawNumber) values (?, ?, ?, ?)"),
                     {raceId, e, d, d});
                // 31 shares no factor with 50,000 either, so the 200,000 rows give each member
                // exactly four. Row 1613, for example, goes to member 4, since 50,003 leaves 3.
                Exec(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId, "
                                    "Description, Earnings, Points, AllPoints) values (?, ?, ?, 1, ?, 'Header', ?, ?, ?)"),
                     {raceId, e, d, 1 + (row * 31) % kMembers, 10.0 + row % 50, double(row % 10), double(row % 3)});
            }
        }
    }
    // The rows must be committed before Settle runs and before anything is timed.
    if (!tx.Commit()) qFatal("bench data not committed");
    BenchDb::Settle();
}

using BenchMain::WalkMs;

// First day inclusive, last day exclusive: the stored dates carry a time of 9:00, and an end of
// "up to December 31" would drop that day's events.
const QVariantList Window{QStringLiteral("2024-01-01"), QStringLiteral("2025-01-01")};

// Times one grouped read of the sums per member, the least the standings have to fetch. The values
// follow the order of the placeholders: the two dates, then the association.
double SumsFloorMs()
{
    // The draw and its contestants are joined on all three keys, because EventDrawId restarts in
    // each event and EventId in each show; with one key fewer, rows of other events would match
    // and swell the sums.
    return WalkMs(QStringLiteral("select m.LastName, m.FirstName, m.MemberId, m.City, m.State, m.Region, sum(c.Earnings), "
                                 "sum(c.Points), sum(c.AllPoints) from EventDraw d "
                                 "join EventDrawContestants c on c.EventDrawId = d.EventDrawId and c.EventId = d.EventId and c.RaceId = d.RaceId "
                                 "join ShowEvents e on e.EventId = d.EventId and e.RaceId = d.RaceId "
                                 "join Members m on m.MemberId = c.MemberId "
                                 "where e.EventDate >= ? and e.EventDate < ? and e.EventAssocId = ? "
                                 "group by m.LastName, m.FirstName, m.MemberId, m.City, m.State, m.Region"),
                  Window + QVariantList{0});
}

void BM_StandingsOf200000Rows(benchmark::State& state)
{
    OpenSeason();
    Standings::Inputs in;
    in.cbxStandYear = QStringLiteral("2024");
    in.assocChosen = true;
    in.cbxStandCategory = Standings::Aggregate;
    in.lstDisplay = QStringList{QStringLiteral("Name"), QStringLiteral("Member #"), QStringLiteral("City"), QStringLiteral("Points"),
                                QStringLiteral("Earnings"), QStringLiteral("AllPoints")};
    // The season starts on January 1, the lower bound of Window, so the action and the floor cover
    // the same events.
    in.startMonth = in.startDay = 1;
    double actionMs = 0, floorMs = 0;
    int rows = 0, pages = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        Standings::Result r = Standings::Calculate(in);
        if (!r.status) qFatal("standings failed: %s", qPrintable(r.status.Message));
        // Read before the next line moves r.data into the report's recordset; afterwards the count
        // could no longer be relied on.
        rows = r.data.RecordCount();
        auto report = StandingsReport::Make(std::make_shared<Recordset>(std::move(r.data)), r.flags, r.subTitle);
        pages = report->Run().Pages();
        // The lap takes in the calculation, the making of the report and its layout, while the
        // floor is the read alone.
        actionMs += BenchMain::Lap(state, t);
    }
    // The floor runs once for each timed iteration, after the loop, so the two totals can be
    // compared and the floor stays out of the reported time.
    for (int64_t i = 0; i < state.iterations(); ++i) floorMs += SumsFloorMs();
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    BenchMain::ReportRatio(state, "standings", actionMs, floorMs);
}
BENCHMARK(BM_StandingsOf200000Rows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TopNOfOneClass(benchmark::State& state)
{
    OpenSeason();
    double actionMs = 0, floorMs = 0;
    std::size_t members = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // "Class 1" holds three events in each show, so 120,000 of the season's rows come into
        // question.
        const TopN::Totals totals = TopN::Fill(QStringLiteral("Class 1"), 2024, true, 3, 1, 1);
        if (!totals.status) qFatal("top-n failed");
        members = totals.rows.size();
        actionMs += BenchMain::Lap(state, t);
    }
    // The read is ordered by member and then by points, highest first, so each member's best runs
    // come first in that member's rows. With no sums in it, the grouping only folds identical rows
    // together.
    for (int64_t i = 0; i < state.iterations(); ++i)
        floorMs += WalkMs(QStringLiteral("select c.MemberId, s.RaceName, e.EventName, d.DrawNumber, c.Points from EventDrawContestants c "
                                         "join EventDraw d on d.RaceId = c.RaceId and d.EventId = c.EventId and d.EventDrawId = c.EventDrawId "
                                         "join ShowEvents e on e.RaceId = c.RaceId and e.EventId = c.EventId "
                                         "join Shows s on s.RaceId = c.RaceId "
                                         "where e.EventCategory = ? and e.EventDate >= ? and e.EventDate < ? "
                                         "group by c.MemberId, s.RaceName, e.EventName, d.DrawNumber, c.Points "
                                         "order by c.MemberId, c.Points desc"),
                          QVariantList{QStringLiteral("Class 1")} + Window);
    state.counters["members"] = double(members);
    BenchMain::ReportRatio(state, "topn", actionMs, floorMs);
}
BENCHMARK(BM_TopNOfOneClass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One more show in the season's database: 5 events of 1,000 entries, one of them averaged, 1,500
// members with several runs each, one run in nine not "OK".
qint64 IndividualShow()
{
    // Kept for the life of the process, so a repeated call returns the same show instead of adding
    // another.
    static qint64 raceId = 0;
    if (raceId) return raceId;
    OpenSeason();
    WriteTransaction tx(Module1::Db());
    raceId = Module1::ExecInsert(QStringLiteral("insert into Shows (RaceName, RaceDate) values ('Indiv Show', '1/2/2025')"), {});
    // Counts on through all five events, from 0 to 4999, so times, statuses and members differ
    // from event to event.
    int n = 0;
    for (int e = 1; e <= 5; ++e) {
        // Only event 5 is averaged. The floor's queries ask for EventAverage = 0, so they read the
        // 4,000 entries of the other four.
        Exec(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                            "EventNoOfContestants, EventType, EventAverage) values (?, ?, 0, ?, 'Time', ?, 1, 'None', ?)"),
             {raceId, e, QStringLiteral("Event %1").arg(e), e, e == 5 ? 1 : 0});
        for (int d = 1; d <= 1000; ++d, ++n) {
            // Times run from 14.00 to 18.99; n = 14 gives 518 % 500 = 18, so 14.18. Every ninth
            // entry, from n = 0 on, is "N/T" but still has a time, so a sum must filter on the
            // status.
            Exec(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DrawNumber, EntryNumber, FinalTime, TimeStatus)"
                                " values (?, ?, ?, ?, ?, ?, ?)"),
                 {raceId, e, d, d, d, 14.0 + (n * 37 % 500) / 100.0, n % 9 == 0 ? QStringLiteral("N/T") : QStringLiteral("OK")});
            // The members repeat after 1,500 entries, so each has three or four runs in the show
            // and none enters the same event twice.
            Exec(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId, Points)"
                                " values (?, ?, ?, 1, ?, 1)"),
                 {raceId, e, d, 1 + (n * 7) % 1500});
        }
    }
    if (!tx.Commit()) qFatal("bench data not committed");
    BenchDb::Settle();
    return raceId;
}

void BM_IndividualCalcOf5000Entries(benchmark::State& state)
{
    const qint64 raceId = IndividualShow();
    double actionMs = 0, floorMs = 0;
    int rows = 0;
    for (auto _ : state) {
        // A new sheet for each iteration, made before the clock starts, so no pass gains from
        // cells filled by the one before.
        Grid::SpreadSheet sheet;
        QElapsedTimer t;
        t.start();
        if (!PointsGrids::FillIndividuals(raceId, false, sheet)) qFatal("individual calc failed");
        actionMs += BenchMain::Lap(state, t);
        rows = sheet.MaxRows();
    }
    // The floor is two reads added together: the totals of the "OK" runs by member, most runs
    // first and then the lowest time, and the single runs whatever their status. MemberId settles
    // ties in the first.
    for (int64_t i = 0; i < state.iterations(); ++i) {
        floorMs += WalkMs(QStringLiteral("select c.MemberId, m.LastName, m.FirstName, sum(d.FinalTime), count(*)"
                                         " from EventDrawContestants c, EventDraw d, ShowEvents e, Members m"
                                         " where c.RaceId = ? and d.RaceId = c.RaceId and d.EventId = c.EventId"
                                         " and d.EventDrawId = c.EventDrawId and d.TimeStatus = 'OK'"
                                         " and e.RaceId = c.RaceId and e.EventId = c.EventId and e.EventAverage = 0"
                                         " and m.MemberId = c.MemberId group by c.MemberId, m.LastName, m.FirstName"
                                         " order by count(*) desc, sum(d.FinalTime), c.MemberId"),
                          {raceId});
        floorMs += WalkMs(QStringLiteral("select c.MemberId, e.EventName, d.FinalTime, d.DrawNumber, d.EntryNumber, d.TimeStatus"
                                         " from EventDrawContestants c, EventDraw d, ShowEvents e"
                                         " where c.RaceId = ? and d.RaceId = c.RaceId and d.EventId = c.EventId"
                                         " and d.EventDrawId = c.EventDrawId and e.RaceId = c.RaceId and e.EventId = c.EventId"
                                         " and e.EventAverage = 0 order by c.MemberId, e.EventName"),
                          {raceId});
    }
    state.counters["rows"] = rows;
    BenchMain::ReportRatio(state, "calc", actionMs, floorMs);
}
BENCHMARK(BM_IndividualCalcOf5000Entries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run<QGuiApplication>(argc, argv, &g_dir); }
