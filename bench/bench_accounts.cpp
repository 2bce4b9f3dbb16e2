// The balance page on a large show, beside its floor in the same run: picking a contestant who holds
// 40 of the 5,000 two-contestant entries of a show, with fees and payments, fills the events grid
// with his lines and his partners', the other fees and the payments, and totals them. The floor is
// reading the rows the page shows, plainly: his slots with their entries, every slot of those
// entries, his fee rows and his payments. Targets:
// under 50 ms, the "ratio" counter (pick / floor) within 3.
#include "BenchMain.h"
#include "LargeShow.h"
#include "entry/frmShowEntryAccountsLogic.h"
#include "platform/WriteTransaction.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
constexpr int kMember = 1;
constexpr int kEntries = 40;

void OpenShow()
{
    if (Module1::DbConnection) return;
    LargeShow::Shape shape;
    shape.members = 10000;
    shape.events = 1;
    if (!LargeShow::Make(g_dir->path(), shape, QStringLiteral("Accounts.db"))) qFatal("could not create the show database");
    WriteTransaction tx(Module1::Db());
    Module1::ExecSql(QStringLiteral("update ShowEvents set EventReceipt = 1, EventStockReq = 'Contestant Horse' where RaceId = 1"));
    Module1::ExecSql(QStringLiteral("update EventDrawContestants set MemberId = 0 where RaceId = 1 and MemberId = ?"), {kMember});
    Module1::ExecSql(QStringLiteral("update EventDrawContestants set MemberId = ?, StockId = ? where RaceId = 1 and EntryOrder = 1 "
                                    "and EventDrawId <= ?"),
                     {kMember, kMember, kEntries});
    for (int f = 1; f <= 5; ++f) {
        Module1::ExecSql(QStringLiteral("insert into ShowFees (RaceId, FeeId, FeeDesc, FeeAmt) values (1, ?, ?, ?)"),
                         {f, QStringLiteral("Fee %1").arg(f), 5.0 * f});
        Module1::ExecSql(QStringLiteral("insert into ContestantShowFees (RaceId, MemberId, FeeId, FeeQty, FeeAmount) values (1, ?, ?, 2, 0)"),
                         {kMember, f});
    }
    for (int p = 1; p <= 10; ++p)
        Module1::ExecSql(QStringLiteral("insert into ShowPayments (RaceId, MemberId, Amount, TransactionDate, Type, Notes, EventId, "
                                        "EventDrawId, EntryOrder) values (1, ?, 25, '2026-05-01 00:00:00', 'Check', 'n', 0, 0, 0)"),
                         {kMember});
    if (!tx.Commit()) qFatal("could not give the contestant his fees and payments");
    BenchDb::Settle();
}

double Ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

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
        Recordset rs = Module1::ExecSql(QString::fromLatin1(sql), {kMember});
        rows += rs.RecordCount();
    }
    benchmark::DoNotOptimize(rows);
    return Ms(t);
}

void BM_PickContestantWith40Entries(benchmark::State& state)
{
    OpenShow();
    Choice cbxRace;
    cbxRace.Add(QStringLiteral("Large Show"), 1);
    cbxRace.index = 0;
    Grid::SpreadSheet fpSpread2, fpOther, fpSpread4, fpSpread5;
    frmShowEntryAccountsLogic logic({fpSpread2, fpOther, fpSpread4, fpSpread5}, cbxRace);
    Choice members;
    members.Add(QStringLiteral("Last1, First1"), kMember);
    logic.LoadMembers(members);
    logic.LoadShowFees();
    double pickMs = 0, floorMs = 0;
    for (auto _ : state) {
        logic.fields.cbxName1.index = 0;
        QElapsedTimer t;
        t.start();
        logic.cbxName1_Click();
        const double ms = Ms(t);
        if (fpSpread2.MaxRows() != 2 * kEntries || fpSpread4.MaxRows() != 10) qFatal("the page does not hold the contestant");
        state.SetIterationTime(ms / 1000);
        pickMs += ms;
        state.PauseTiming();
        floorMs += FloorMs();
        state.ResumeTiming();
    }
    BenchMain::ReportRatio(state, "pick", pickMs, floorMs);
}
BENCHMARK(BM_PickContestantWith40Entries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run<QGuiApplication>(argc, argv, &g_dir); }
