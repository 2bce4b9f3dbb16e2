// The show's balance list on a large show, beside its floor in the same run: Calc on a show of 5,000
// contestants holding 20,000 entry slots, one other-fee row each and 10,000 payments fills the
// balance grid with every contestant's fees, payments, earnings credits and balance. The floor is
// one plain read of those rows: the slots' fees, the fee rows, the payments and the contestants'
// names. Targets: under 500 ms, the "ratio" counter (calc / floor) within 3.
#include "BenchMain.h"
#include "LargeShow.h"
#include "accounts/frmShowEntryBalanceLogic.h"
#include "platform/WriteTransaction.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
constexpr int kContestants = 5000;

void OpenShow()
{
    if (!LargeShow::MakeOnce(g_dir->path(), {.members = kContestants, .events = 2, .entriesPerEvent = 5000, .contestants = 2},
                             QStringLiteral("Balance.db")))
        return;
    WriteTransaction tx(Module1::Db());
    Module1::ExecSql(QStringLiteral("update EventDrawContestants set EventFee = 25 + EntryOrder where RaceId = 1"));
    for (int f = 1; f <= 3; ++f) LargeShow::AddShowFee(f);
    for (int m = 1; m <= kContestants; ++m) {
        LargeShow::AddContestantFee(m, m % 3 + 1);
        for (const char* type : {"Check", m % 4 == 0 ? "Credit - Earnings" : "Cash"})
            LargeShow::AddPayment(m, 20.0 + m % 50, QString::fromLatin1(type));
    }
    if (!tx.Commit()) qFatal("could not give the contestants their fees and payments");
    BenchDb::Settle();
}

using BenchMain::Ms;

double FloorMs()
{
    QElapsedTimer t;
    t.start();
    int rows = 0;
    for (const char* sql : {"select MemberId, EventFee from EventDrawContestants where RaceId = 1",
                            "select MemberId, FeeId, FeeQty, FeeAmount from ContestantShowFees where RaceId = 1",
                            "select MemberId, Amount, Type from ShowPayments where RaceId = 1",
                            "select MemberId, LastName, FirstName from Members"}) {
        Recordset rs = Module1::ExecSql(QString::fromLatin1(sql));
        rows += rs.RecordCount();
    }
    benchmark::DoNotOptimize(rows);
    return Ms(t);
}

void BM_BalanceCalc5000Contestants(benchmark::State& state)
{
    OpenShow();
    const Choice cbxRace = LargeShow::ChosenShow();
    Grid::SpreadSheet fpSpread3;
    frmShowEntryBalanceLogic logic(fpSpread3, cbxRace);
    double calcMs = 0, floorMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        logic.cmdCalcIt_Click();
        calcMs += BenchMain::Lap(state, t);
        if (fpSpread3.MaxRows() != kContestants) qFatal("the grid does not hold every contestant");
        state.PauseTiming();
        floorMs += FloorMs();
        state.ResumeTiming();
    }
    BenchMain::ReportRatio(state, "calc", calcMs, floorMs);
}
BENCHMARK(BM_BalanceCalc5000Contestants)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run<QGuiApplication>(argc, argv, &g_dir); }
