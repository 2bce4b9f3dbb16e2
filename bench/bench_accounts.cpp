// The balance page on a large show, beside its floor in the same run: picking a contestant who holds
// 40 of the 5,000 two-contestant entries of a show, with fees and payments, fills the events grid
// with his lines and his partners', the other fees and the payments, and totals them. The floor is
// reading the rows the page shows, plainly: his slots with their entries, every slot of those
// entries, his fee rows and his payments. Targets:
// under 50 ms, the "ratio" counter (pick / floor) within 3.
//
// Earnings, on two more shows of the same database. "Apply Earnings to All" on show 2 (5,000
// members with earnings in each of 20 events: 100,000 credits) beside inserting the same credit
// rows in one transaction; Calc of the earnings detail on show 3 (10,000 earnings rows) beside one
// plain read of the rows it shows (the contestant rows with their member, event and entry).
// Targets: both ratios within 3.
#include "BenchMain.h"
#include "LargeShow.h"
#include "accounts/frmShowEntryAccountsLogic.h"
#include "accounts/frmShowEntryEarningsLogic.h"
#include "platform/WriteTransaction.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// BenchMain::Run points this at its own local QTemporaryDir before the benchmarks start. It is not
// owned here and must not be used once Run has returned.
QTemporaryDir* g_dir = nullptr;
constexpr int kMember = 1;
constexpr int kEntries = 40;

// MakeOnce returns false once a connection is open, so the rows below are added only by the first
// call in the process, whichever benchmark makes it. The shape keeps the defaults of 5,000 entries
// and two slots each.
void OpenShow()
{
    if (!LargeShow::MakeOnce(g_dir->path(), {.members = 10000, .events = 1}, QStringLiteral("Accounts.db"))) return;
    WriteTransaction tx(Module1::Db());
    Module1::ExecSql(QStringLiteral("update ShowEvents set EventReceipt = 1, EventStockReq = 'Contestant Horse' where RaceId = 1"));
    // The generator puts member (2 * id + slot) % 10000 + 1 in a slot, so member 1 already sits in
    // slot 2 of entry 4999. Without this step he would hold 41 entries, not kEntries. It must run
    // before the next update, or it would clear the slots that one gives him.
    Module1::ExecSql(QStringLiteral("update EventDrawContestants set MemberId = 0 where RaceId = 1 and MemberId = ?"), {kMember});
    // He takes the first slot of entries 1 to 40, on horse 1, which the generator made his. The
    // second slots keep their generated members as his partners: entry 1 keeps member 5.
    Module1::ExecSql(QStringLiteral("update EventDrawContestants set MemberId = ?, StockId = ? where RaceId = 1 and EntryOrder = 1 "
                                    "and EventDrawId <= ?"),
                     {kMember, kMember, kEntries});
    // Fees 1 to 5 cost 5, 10, 15, 20 and 25, and he orders two of each.
    for (int f = 1; f <= 5; ++f) {
        LargeShow::AddShowFee(f);
        LargeShow::AddContestantFee(kMember, f);
    }
    for (int p = 1; p <= 10; ++p) LargeShow::AddPayment(kMember, 25, QStringLiteral("Check"));
    if (!tx.Commit()) qFatal("could not give the contestant his fees and payments");
    // The statistics that Make gathered predate these changes, so the server gathers them again
    // after the commit.
    BenchDb::Settle();
}

constexpr int kCreditShow = 2, kCreditMembers = 5000, kCreditEvents = 20;
// 5 events of 2,000 entries give ids 1 to 10,000, which also serve as member ids. OpenShow makes
// exactly 10,000 members, so raising either count needs more members there.
constexpr int kDetailShow = 3, kDetailEvents = 5, kDetailEntries = 2000;

// Both earnings benchmarks start here. The function keeps its own flag because the balance
// benchmark may already have opened the show, and an open connection does not tell whether shows 2
// and 3 exist.
void AddEarningsShows()
{
    OpenShow();
    static bool made = false;
    if (made) return;
    made = true;
    WriteTransaction tx(Module1::Db());
    for (int show : {kCreditShow, kDetailShow})
        Module1::ExecSql(QStringLiteral("insert into Shows (RaceId, RaceName) values (?, ?)"), {show, QStringLiteral("Show %1").arg(show)});
    for (int ev = 1; ev <= kCreditEvents; ++ev) {
        Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventName, EventFormat, EventNoOfContestants) "
                                        "values (?, ?, ?, 'Time', 1)"),
                         {kCreditShow, ev, QStringLiteral("Event %1").arg(ev)});
        // Entry ids restart at 1 in each event here, and no EventDraw rows go with them. Earnings
        // run from 10 to 14, so each slot has some to credit: member 7 gets 12 in each event.
        for (int m = 1; m <= kCreditMembers; ++m)
            Module1::ExecSql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId, Earnings) "
                                            "values (?, ?, ?, 1, ?, ?)"),
                             {kCreditShow, ev, m, m, 10.0 + m % 5});
    }
    for (int ev = 1; ev <= kDetailEvents; ++ev) {
        Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventName, EventFormat, EventNoOfContestants) "
                                        "values (?, ?, ?, 'Time', 1)"),
                         {kDetailShow, ev, QStringLiteral("Event %1").arg(ev)});
        for (int n = 1; n <= kDetailEntries; ++n) {
            // Ids run on across the events: entry 1 of event 2 is 2001. As the id is also the
            // member, each member has a single earnings row.
            const int id = (ev - 1) * kDetailEntries + n;
            Module1::ExecSql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DrawNumber, DisplayOrder, Rank) "
                                            "values (?, ?, ?, ?, ?, ?)"),
                             {kDetailShow, ev, id, n, n, QString::number(n)});
            Module1::ExecSql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId, Earnings) "
                                            "values (?, ?, ?, 1, ?, ?)"),
                             {kDetailShow, ev, id, id, 25.0 + n % 9});
        }
    }
    if (!tx.Commit()) qFatal("could not add the earnings shows");
    BenchDb::Settle();
}

using BenchMain::Ms;

// Four reads for the member in show 1: his 40 slots with their entries, the 80 slots of those
// entries through a self join, his 5 fees and his 10 payments, 135 rows in all. Each statement
// takes the member as its one parameter.
double FloorMs()
{
    QElapsedTimer t;
    t.start();
    int rows = 0;
    for (const char* sql : {"select a.EventId, a.EventDrawId, a.EntryOrder, a.EventFee, a.Paid, c.DisplayOrder, c.SectionId "
                            "from EventDrawContestants a join EventDraw c on c.RaceId = a.RaceId and c.EventId = a.EventId "
                            "and c.EventDrawId = a.EventDrawId where a.RaceId = 1 and a.MemberId = ?",
                            "select s.EntryOrder, s.MemberId, s.EventFee, s.Paid from EventDrawContestants a join EventDrawContestants s "
                            "on s.RaceId = a.RaceId and s.EventId = a.EventId and s.EventDrawId = a.EventDrawId "
                            "where a.RaceId = 1 and a.MemberId = ?",
                            "select FeeId, FeeQty, FeeAmount from ContestantShowFees where RaceId = 1 and MemberId = ?",
                            "select Amount, Type, Notes from ShowPayments where RaceId = 1 and MemberId = ?"}) {
        // The rows come through the program's ExecSql into a Recordset, so the floor includes that
        // cost, unlike the bare query of WalkMs.
        Recordset rs = Module1::ExecSql(QString::fromLatin1(sql), {kMember});
        rows += rs.RecordCount();
    }
    benchmark::DoNotOptimize(rows);
    return Ms(t);
}

void BM_PickContestantWith40Entries(benchmark::State& state)
{
    OpenShow();
    const Choice cbxRace = LargeShow::ChosenShow();
    Grid::SpreadSheet fpSpread2, fpOther, fpSpread4, fpSpread5;
    frmShowEntryAccountsLogic logic({fpSpread2, fpOther, fpSpread4, fpSpread5}, cbxRace);
    Choice members;
    members.Add(QStringLiteral("Last1, First1"), kMember);
    logic.LoadMembers(members);
    logic.LoadShowFees();
    double pickMs = 0, floorMs = 0;
    for (auto _ : state) {
        // The choice is set before the timer starts, so only the click's work is timed.
        logic.fields.cbxName1.index = 0;
        QElapsedTimer t;
        t.start();
        logic.cbxName1_Click();
        pickMs += BenchMain::Lap(state, t);
        // 40 entries of two slots make 80 rows, and there are 10 payments. As the same grids serve
        // every iteration, this also fails if a pick adds to the earlier rows instead of replacing
        // them.
        if (fpSpread2.MaxRows() != 2 * kEntries || fpSpread4.MaxRows() != 10) qFatal("the page does not hold the contestant");
        // The manual time from Lap already excludes the floor; pausing keeps it out of the
        // reported CPU time too.
        state.PauseTiming();
        floorMs += FloorMs();
        state.ResumeTiming();
    }
    BenchMain::ReportRatio(state, "pick", pickMs, floorMs);
}
BENCHMARK(BM_PickContestantWith40Entries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The credits as the floor writes them: every member's earnings per event, known beforehand.
double InsertCreditsMs()
{
    // The rows are built before the timer starts, so the floor pays for writing them and not for
    // working out the amounts.
    std::vector<QVariantList> rows;
    rows.reserve(kCreditMembers * kCreditEvents);
    for (int m = 1; m <= kCreditMembers; ++m)
        for (int ev = 1; ev <= kCreditEvents; ++ev)
            rows.push_back({kCreditShow, m, 10.0 + m % 5, QStringLiteral("2026-05-02 00:00:00"), QStringLiteral("Credit - Earnings"),
                            QStringLiteral("Event %1").arg(ev)});
    QElapsedTimer t;
    t.start();
    WriteTransaction tx(Module1::Db());
    // Clears the credits of this type before inserting, within the timed transaction, so the show
    // again holds one set of 100,000 when the next iteration applies.
    Module1::ExecSql(QStringLiteral("delete from ShowPayments where RaceId = ? and Type = 'Credit - Earnings'"), {kCreditShow});
    for (const QVariantList& row : rows)
        Module1::ExecSql(QStringLiteral("insert into ShowPayments (RaceId, MemberId, Amount, TransactionDate, Type, Notes) values (?, ?, ?, ?, ?, ?)"),
                         row);
    if (!tx.Commit()) qFatal("the floor's credits were not written");
    return Ms(t);
}

void BM_ApplyEarningsToAll(benchmark::State& state)
{
    AddEarningsShows();
    const Choice cbxRace = LargeShow::ChosenShow(QStringLiteral("Show 2"), kCreditShow);
    Grid::SpreadSheet fpSpread2, fpOther, fpSpread4, fpSpread5;
    frmShowEntryAccountsLogic logic({fpSpread2, fpOther, fpSpread4, fpSpread5}, cbxRace);
    double applyMs = 0, floorMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!logic.cmdApplyEarn_Click()) qFatal("the earnings were not applied");
        applyMs += BenchMain::Lap(state, t);
        state.PauseTiming();
        // Counts the show's payments of every type. From the second iteration on, the floor's rows
        // are there when Apply starts, so an Apply that added without replacing would give 200,000
        // here.
        const int credits = Module1::ExecSql(QStringLiteral("select count(*) from ShowPayments where RaceId = ?"), {kCreditShow}).IntValue(0);
        if (credits != kCreditMembers * kCreditEvents) qFatal("the credits are not one per member and event");
        floorMs += InsertCreditsMs();
        state.ResumeTiming();
    }
    BenchMain::ReportRatio(state, "apply", applyMs, floorMs);
}
// Each iteration writes the 100,000 credits twice, once by Apply and once by the floor, hence the
// small fixed count.
BENCHMARK(BM_ApplyEarningsToAll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

double ReadEarningsMs()
{
    QElapsedTimer t;
    t.start();
    // Each slot of show 3 earns 25 to 33, so Earnings alone meets the filter and all 10,000 rows
    // are read, each joined to one member, event and entry.
    Recordset rs = Module1::ExecSql(QStringLiteral("select m.LastName, m.FirstName, m.SSN, c.MemberId, c.EventId, c.EventDrawId, c.Earnings, "
                                                   "c.REarnings, e.EventName, d.Rank, d.SectionId "
                                                   "from EventDrawContestants c join Members m on m.MemberId = c.MemberId "
                                                   "join ShowEvents e on e.RaceId = c.RaceId and e.EventId = c.EventId "
                                                   "join EventDraw d on d.RaceId = c.RaceId and d.EventId = c.EventId and d.EventDrawId = c.EventDrawId "
                                                   "where c.RaceId = ? and (c.Earnings > 0 or c.REarnings > 0)"),
                                    {kDetailShow});
    benchmark::DoNotOptimize(rs.RecordCount());
    return Ms(t);
}

// Calc refills one grid in every iteration. With 10,000 members of one earnings row each, it must
// end at 30,001 rows each time, so leftovers of the previous run would stop the benchmark.
void BM_EarningsDetailCalc(benchmark::State& state)
{
    AddEarningsShows();
    const Choice cbxRace = LargeShow::ChosenShow(QStringLiteral("Show 3"), kDetailShow);
    Grid::SpreadSheet fpSpread7;
    frmShowEntryEarningsLogic logic(fpSpread7, cbxRace);
    double calcMs = 0, floorMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!logic.cmdEarningsDetail_Click()) qFatal("Calc failed");
        calcMs += BenchMain::Lap(state, t);
        // Every member is his own group: his row, the subtotal and an empty row; then the total.
        if (fpSpread7.MaxRows() != 3 * kDetailEvents * kDetailEntries + 1) qFatal("the grid does not hold the earnings");
        state.PauseTiming();
        floorMs += ReadEarningsMs();
        state.ResumeTiming();
    }
    BenchMain::ReportRatio(state, "calc", calcMs, floorMs);
}
BENCHMARK(BM_EarningsDetailCalc)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

// Run needs the address of g_dir to fill it in. A QGuiApplication is used because the sheets
// measure text with a font.
int main(int argc, char** argv) { return BenchMain::Run<QGuiApplication>(argc, argv, &g_dir); }
