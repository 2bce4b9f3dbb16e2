// The member page on a large show, beside its floor in the same run: opening the page with 50,000
// members (the in-memory member list built at start-up, outside the timing), and showing a member
// with 500 runs, horses, ratings and fees. The floor walks the SQL reads each action needs with
// QSqlQuery: the page's lists and the names of its name list (which the page takes from the member
// list start-up read), then the member's row, runs, horses, ratings, fees and the stock table, one
// statement each. Targets: under 150 ms each, the "ratio" counter (page / floor) within 3.
#include "BenchMain.h"
#include "core/MemberList.h"
#include "members/frmContestantLogic.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
constexpr int kMembers = 50000;
constexpr int kBusy = 1;      // the member with the long history; first by name
constexpr int kEvents = 250;  // per show, two shows: one run of the busy member in each
constexpr int kPerEvent = 10; // entries per event

using BenchDb::Exec;

void OpenMembers()
{
    if (Module1::DbConnection) return;
    if (!BenchDb::Create(g_dir->path(), QStringLiteral("Members.db"))) qFatal("could not create the show database");
    WriteTransaction tx(Module1::Db());
    const QString states[] = {QStringLiteral("FL"), QStringLiteral("TX"), QStringLiteral("OK"), QStringLiteral("MT")};
    for (int i = 1; i <= kMembers; ++i)
        Exec(QStringLiteral("insert into Members (MemberId, LastName, FirstName, City, State, Region, Notes, Deactivated, TeamId) "
                            "values (?, ?, ?, 'Ocala', ?, ?, 'Rides well', 0, ?)"),
             {i, i == kBusy ? QStringLiteral("Aaron") : QStringLiteral("Member%1").arg((i * 7919) % kMembers, 5, 10, QChar('0')),
              QStringLiteral("First%1").arg(i % 97), states[i % 4], QString::number(i % 20), i % 5});
    for (int a = 1; a <= 3; ++a)
        Exec(QStringLiteral("insert into MemberAssoc (AssocId, AssocDesc) values (?, ?)"), {a, QStringLiteral("Assoc %1").arg(a)});
    for (int t = 1; t <= 4; ++t)
        Exec(QStringLiteral("insert into Teams (TeamId, TeamName) values (?, ?)"), {t, QStringLiteral("Team %1").arg(t)});
    for (int h = 1; h <= 5; ++h)
        Exec(QStringLiteral("insert into Horses (HorseId, MemberId, HorseName, Deactivated) values (?, ?, ?, 0)"),
             {h, kBusy, QStringLiteral("Horse %1").arg(h)});
    for (int s = 1; s <= 200; ++s)
        Exec(QStringLiteral("insert into Stock (StockId, StockName, StockType) values (?, ?, ?)"),
             {s, QStringLiteral("Stock %1").arg(s), s % 2 ? QStringLiteral("Broncs") : QStringLiteral("Steers")});
    for (int a = -1; a <= 3; ++a)
        Exec(QStringLiteral("insert into MemberRating (MemberId, AssocId, AssocMemberNumber, RatingNumber, RatingDesc) "
                            "values (?, ?, ?, 4, 'Header')"),
             {kBusy, a, QStringLiteral("N%1").arg(a)});
    for (int f = 1; f <= 3; ++f)
        Exec(QStringLiteral("insert into MemberFees (MemberId, FeeDesc, FeeAmt, FeeDueDate, FeePaid) values (?, ?, 25, ?, 0)"),
             {kBusy, QStringLiteral("Fee %1").arg(f), QStringLiteral("2025-0%1-01").arg(f)});
    for (int show = 1; show <= 2; ++show) {
        const qint64 raceId = Module1::ExecInsert(QStringLiteral("insert into Shows (RaceName, RaceDate) values (?, '1/2/2025')"),
                                                  {QStringLiteral("Show %1").arg(show)});
        for (int e = 1; e <= kEvents; ++e) {
            const QDate date = QDate(2023, 1, 1).addDays((show - 1) * kEvents + e);
            Exec(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                "EventNoOfContestants, EventType, EventDate, EventAssocId, EventStockReq) "
                                "values (?, ?, ?, ?, 'Time', ?, 1, 'None', ?, ?, ?)"),
                 {raceId, e, e % 5 == 0 ? e - 1 : 0, QStringLiteral("Class %1").arg(e), e, Values::IsoDate(date), e % 4,
                  e % 7 == 0 ? QStringLiteral("Broncs") : QString()});
            for (int d = 1; d <= kPerEvent; ++d) {
                const int member = d == 1 ? kBusy : 1 + (e * kPerEvent + d) % kMembers;
                Exec(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DrawNumber, DisplayOrder, FinalTime) "
                                    "values (?, ?, ?, ?, ?, 15.5)"),
                     {raceId, e, d, d, d});
                Exec(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId, StockId, "
                                    "StockTypeId, Earnings, Points, EventFee) values (?, ?, ?, 1, ?, ?, ?, 12.34, 1.5, 20)"),
                     {raceId, e, d, member, d == 1 ? 1 + e % 5 : 1 + e % 200, e % 3 == 0 ? 1 : 0});
            }
        }
    }
    if (!tx.Commit()) qFatal("bench data not committed");
    BenchDb::Settle();
    Module1::MemberList = MemberListOps::Create();
    MemberListOps::Load(*Module1::MemberList, nullptr);
}

using BenchMain::WalkMs;

// What showing a member reads: the row, the runs with their shows, events and entries, the
// horses, the ratings and the fees.
double MemberFloorMs(qint64 member)
{
    double ms = WalkMs(QStringLiteral("select * from Members where MemberId = ?"), {member});
    ms += WalkMs(QStringLiteral("select r.RaceName, e.EventName, e.EventDate, d.FinalTime, d.NoPenned, c.StockId, e.EventStockReq, "
                                "c.Earnings, c.Points, d.DrawNumber, c.StockTypeId, e.EventAssocId, e.EventGoId, e.EventAverage, "
                                "c.EventFee from EventDrawContestants c join Shows r on r.RaceId = c.RaceId "
                                "join ShowEvents e on e.RaceId = c.RaceId and e.EventId = c.EventId "
                                "join EventDraw d on d.RaceId = c.RaceId and d.EventId = c.EventId and d.EventDrawId = c.EventDrawId "
                                "where c.MemberId = ? order by e.EventDate, r.RaceId, e.EventId"),
                 {member});
    for (const char* table : {"Horses", "MemberRating", "MemberFees"})
        ms += WalkMs(QStringLiteral("select * from %1 where MemberId = ?").arg(QLatin1String(table)), {member});
    // The animals' names: the stock table once.
    ms += WalkMs(QStringLiteral("select StockId, StockType, StockName from Stock"));
    return ms;
}

// The name list's rows, which the page takes from the in-memory member list that start-up read.
double NamesFloorMs()
{
    return WalkMs(QStringLiteral("select LastName, FirstName, MemberId from Members where Deactivated = 0"));
}

// The page's own lists, read once when it opens.
double ListsFloorMs()
{
    double ms = WalkMs(QStringLiteral("select distinct Region from Members"));
    ms += WalkMs(QStringLiteral("select distinct State from Members"));
    for (const char* table : {"MemberAssoc", "RatingDesc", "Teams"})
        ms += WalkMs(QStringLiteral("select * from ") + QLatin1String(table));
    return ms;
}

struct Page {
    Grid::SpreadSheet history, ratings, points, fees, horses, entries1, entries2;
    frmContestantLogic logic{{history, ratings, points, fees, horses, entries1, entries2}};
};

void Report(benchmark::State& state, double pageMs, double floorMs) { BenchMain::ReportRatio(state, "page", pageMs, floorMs); }

void BM_OpenPageWith50000Members(benchmark::State& state)
{
    OpenMembers();
    double pageMs = 0, floorMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        Page page;
        page.logic.Form_Load();
        benchmark::DoNotOptimize(page.history.MaxRows());
        pageMs += BenchMain::Lap(state, t);
        if (page.logic.ShownMember() != kBusy || page.history.MaxRows() != 2 * kEvents) qFatal("the page did not show the first member");
    }
    double namesMs = 0;
    for (int64_t i = 0; i < state.iterations(); ++i) {
        floorMs += ListsFloorMs() + MemberFloorMs(kBusy);
        namesMs += NamesFloorMs();
    }
    state.counters["members"] = kMembers;
    // "ratio" counts the names among the reads; "ratio_sql" only the statements the page runs itself.
    state.counters["ratio_sql"] = pageMs / floorMs;
    Report(state, pageMs, floorMs + namesMs);
}
BENCHMARK(BM_OpenPageWith50000Members)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ShowMemberWith500Runs(benchmark::State& state)
{
    OpenMembers();
    Page page;
    double pageMs = 0, floorMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        page.logic.ShowMember(kBusy);
        benchmark::DoNotOptimize(page.history.Text(7, 1));
        pageMs += BenchMain::Lap(state, t);
    }
    if (page.history.MaxRows() != 2 * kEvents) qFatal("the member's history is not all shown");
    for (int64_t i = 0; i < state.iterations(); ++i) floorMs += MemberFloorMs(kBusy);
    state.counters["runs"] = page.history.MaxRows();
    Report(state, pageMs, floorMs);
}
BENCHMARK(BM_ShowMemberWith500Runs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    const int rc = BenchMain::Run(argc, argv, &g_dir);
    Module1::MemberList.reset();
    return rc;
}
