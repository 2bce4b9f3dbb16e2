// Copying an event of 5,000 two-contestant entries with "Keep Contestants" on the setup page (the
// press of "Make Event Copy", the event list rebuilt with the copy loaded), beside its floor in the
// same run: the same 15,000 row inserts (5,000 entries, 10,000 contestants) in one transaction,
// each a prepared QSqlQuery, rolled back. Targets: under 1 s, the "ratio" counter (copy / floor) within 5.
#include "BenchMain.h"
#include "core/Lookups.h"
#include "platform/WriteTransaction.h"
#include "setup/frmSetupLogic.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Null until main passes its address to BenchMain::Run, which must point it at a live directory
// before a benchmark body dereferences it.
QTemporaryDir* g_dir = nullptr;
constexpr int kEntries = 5000;

// Builds the source show: one event with two roles, 5,000 entries of two slots each and one
// section. An open connection is taken as the sign that this is done, so running the benchmark
// again reuses the database.
void OpenShow()
{
    if (Module1::DbConnection) return;
    if (!BenchDb::Create(g_dir->path(), QStringLiteral("CopyEvent.db"))) qFatal("could not create the show database");
    // One transaction holds all the inserts; otherwise each statement would commit by itself and
    // the setup would take far longer.
    WriteTransaction tx(Module1::Db());
    Module1::ExecInsert(QStringLiteral("insert into Shows (RaceName, RaceDate) values ('County Fair', '1/2/2027')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType) values (1, 1, 0, 'Team Roping', 'Roping', 1, 2, 'Roping')"));
    for (const char* p : {"Header", "Heeler"})
        Module1::ExecSql(QStringLiteral("insert into EventRoles (RaceId, EventId, Description, Amount) values (1, 1, ?, 0)"), {QLatin1String(p)});
    for (int i = 1; i <= kEntries; ++i) {
        Module1::ExecSql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DrawNumber, DisplayOrder, EntryNumber, "
                                        "DateEntered) values (1, 1, ?, ?, ?, ?, '2027-01-02 08:00:00')"),
                         {i, i, i, QString::number(i)});
        // Member ids never repeat: entry 1 gets 3 and 4, entry 5000 gets 10001 and 10002. Both
        // slots of every seventh entry are marked paid, so the event mixes paid and unpaid
        // contestants.
        for (int slot = 1; slot <= 2; ++slot)
            Module1::ExecSql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId, "
                                            "Description, EventFee, Paid) values (1, 1, ?, ?, ?, ?, 25, ?)"),
                             {i, slot, 2 * i + slot, slot == 1 ? QStringLiteral("Header") : QStringLiteral("Heeler"), i % 7 == 0 ? 1 : 0});
    }
    Module1::ExecSql(QStringLiteral("insert into EventSections (ShowId, EventId, SectionId, SectionName, SectionCount, SectionOrder) "
                                    "values (1, 1, 1, 'Unassigned', 0, 1)"));
    tx.Commit();
    BenchDb::Settle();
}

// Stops the process on a failed insert, since a floor that skipped rows would be too short and
// make the ratio too high.
void Exec(QSqlQuery& q)
{
    if (!q.exec()) qFatal("floor statement failed: %s", qPrintable(q.lastError().text()));
}

// The same rows inserted plainly, in one transaction that is then rolled back.
double FloorMs()
{
    QSqlDatabase db = Module1::Db();
    QElapsedTimer t;
    // The span runs from before the begin to after the rollback, so preparing both statements
    // counts as part of the floor.
    t.start();
    QSqlQuery begin(db);
    if (!begin.exec(BenchDb::BeginWrite())) qFatal("floor begin failed");
    QSqlQuery entry(db), slot(db);
    entry.prepare(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DrawNumber, DisplayOrder, EntryNumber, DateEntered) "
                                 "values (?, ?, ?, ?, ?, ?, ?)"));
    slot.prepare(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId, Description, "
                                "EventFee, Paid) values (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 1; i <= kEntries; ++i) {
        // Event 999 and ids 1,000,001 to 1,005,000 stay clear of the source event's 1 to 5,000, so
        // these rows can share the tables with it.
        const int id = 1000000 + i;
        // addBindValue fills the placeholders by position, so the values must follow the column
        // list above. After exec the position starts over, which lets one prepared statement serve
        // all the rows.
        for (const QVariant& v : {QVariant(1), QVariant(999), QVariant(id), QVariant(0), QVariant(i), QVariant(QStringLiteral("0")),
                                  QVariant(QStringLiteral("2027-01-02 08:00:00"))})
            entry.addBindValue(v);
        Exec(entry);
        for (int s = 1; s <= 2; ++s) {
            for (const QVariant& v : {QVariant(1), QVariant(999), QVariant(id), QVariant(s), QVariant(2 * i + s),
                                      QVariant(QStringLiteral("Header")), QVariant(25.0), QVariant(0)})
                slot.addBindValue(v);
            Exec(slot);
        }
    }
    // Leaves the tables as they were, so the next call can insert the same ids again.
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// The logic is built from the grids, so they must be declared before it: members are initialised
// in this order and destroyed in reverse.
struct Page {
    Grid::SpreadSheet events{{}, 4, 0}, fees{{}, 2, 0}, payouts{{}, 3, 0}, positions{{}, 2, 0}, sections{{}, 2, 0}, perfs{{}, 2, 0},
        handicaps{{}, 3, 0}, gos{{}, 2, 0};
    frmSetupLogic logic{{events, fees, payouts, positions, sections, perfs, handicaps, gos}};
};

void BM_CopyEventOf5000Entries(benchmark::State& state)
{
    OpenShow();
    Module1::SetLastShow(1);
    double copyMs = 0, floorMs = 0;
    for (auto _ : state) {
        Page page; // on the source event, as the user left it
        // The page is loaded before the timer starts, and the copy option is set after the load so
        // that loading cannot reset it.
        page.logic.Form_Load();
        page.logic.fields.chkCopy = true;
        QElapsedTimer t;
        t.start();
        if (!page.logic.cmdCopy_Click()) qFatal("the copy failed");
        copyMs += BenchMain::Lap(state, t);
        if (page.logic.fields.lblWorkingGo != QStringLiteral("Complete. ")) qFatal("the copy did not complete");
    }
    // One floor per copy, run after all the copies. Both sums cover the same number of rounds, so
    // their quotient equals the ratio of the averages: 2,000 ms over 500 ms in five rounds gives
    // 400, 100 and a ratio of 4.
    for (int64_t i = 0; i < state.iterations(); ++i) floorMs += FloorMs();
    const double n = static_cast<double>(state.iterations());
    state.counters["copy_ms"] = copyMs / n;
    state.counters["floor_ms"] = floorMs / n;
    state.counters["ratio"] = copyMs / floorMs;
}
// With manual time the library reports just the times handed to it, which leaves building and
// loading the page out.
BENCHMARK(BM_CopyEventOf5000Entries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run(argc, argv, &g_dir); }
