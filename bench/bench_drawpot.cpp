// The draw pot of a roping event of 500 header and 500 heeler singles: By Position with Accept in
// place, and the Round Robin of the same (250,000 teams) with its Accept, each beside its floor in
// the same run: one read of the event's rows plus the rows the action writes (the backup, the
// rewritten or created entries), as prepared statements in one transaction, rolled back.
// Guides: 1 s for the pairing, 30 s for the round robin; the "ratio" counters within 3.
#include "BenchMain.h"
#include "core/Lookups.h"
#include "model/clsEvent.h"
#include "platform/RandomSource.h"
#include "platform/WriteTransaction.h"
#include "platform/grid/SpreadSheet.h"
#include "roping/frmReviewLogic.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Null until main passes its address to BenchMain::Run. MakeShow and Run both dereference it, so
// neither may be called before it is set.
QTemporaryDir* g_dir = nullptr;
// Must stay even for equal halves. The round robin's 250,000 is written as a literal, 500 x 500,
// so it has to change together with this value.
constexpr int kSingles = 1000; // half headers, half heelers
const QString kFile = QStringLiteral("DrawPot.db");

void MakeShow()
{
    if (!BenchDb::Create(g_dir->path(), kFile)) qFatal("could not create the show database");
    // One transaction spans the whole fill: each of the 1,000 singles adds four rows (member,
    // entry, two slots), and committing them one by one would dominate the setup.
    WriteTransaction tx(Module1::Db());
    Module1::ExecInsert(QStringLiteral("insert into Shows (RaceName, RaceDate) values ('County Fair', '1/2/2027')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType, EventStockReq) "
                                    "values (1, 1, 0, 'Team Roping', 'ROPING', 1, 2, 'Roping', 'None')"));
    for (const char* p : {"Header", "Heeler"})
        Module1::ExecSql(QStringLiteral("insert into EventRoles (RaceId, EventId, Description, Amount) values (1, 1, ?, 0)"), {QLatin1String(p)});
    // Each statement is prepared once and rebound on every pass. Values bind by position, so the
    // addBindValue calls must follow the order of the question marks.
    QSqlQuery member(Module1::Db()), entry(Module1::Db()), slot(Module1::Db());
    member.prepare(QStringLiteral("insert into Members (MemberId, LastName, FirstName, Deactivated) values (?, ?, 'Pat', 0)"));
    entry.prepare(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DisplayOrder, PickDraw, DateEntered) "
                                 "values (1, 1, ?, ?, 2, '2027-01-02 08:00:00')"));
    slot.prepare(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId, Description, "
                                "EventFee, MemberRating) values (1, 1, ?, ?, ?, ?, 40, ?)"));
    for (int i = 1; i <= kSingles; ++i) {
        member.addBindValue(i);
        member.addBindValue(QStringLiteral("Roper%1").arg(i));
        entry.addBindValue(i);
        entry.addBindValue(i);
        if (!member.exec() || !entry.exec()) qFatal("fill failed");
        for (int s = 1; s <= 2; ++s) {
            slot.addBindValue(i);
            slot.addBindValue(s);
            slot.addBindValue(s == 1 ? i : 0);
            // Odd ids become headers and even ids heelers, so member 1 is a Header and member 2 a
            // Heeler. Slot 2 of each entry gets member 0, no description and rating 0, which
            // leaves it open for a partner.
            slot.addBindValue(s == 1 ? (i % 2 ? QStringLiteral("Header") : QStringLiteral("Heeler")) : QString());
            slot.addBindValue(s == 1 ? 3.0 : 0.0);
            if (!slot.exec()) qFatal("fill failed: %s", qPrintable(slot.lastError().text()));
        }
    }
    tx.Commit();
    BenchDb::Settle();
}


void Exec(QSqlQuery& q)
{
    // Stops the whole run on a failure, so a floor that wrote fewer rows can't enter the ratio.
    if (!q.exec()) qFatal("floor statement failed: %s", qPrintable(q.lastError().text()));
}

// One read of the event's rows, then `entries` entries of two contestants inserted (the backup and
// what the action makes) and `updates` entries rewritten in place, rolled back.
double FloorMs(int entries, int updates)
{
    QSqlDatabase db = Module1::Db();
    QElapsedTimer t;
    // Started before the transaction begins and read after the rollback, so both ends of the
    // transaction count towards the floor.
    t.start();
    QSqlQuery begin(db);
    if (!begin.exec(BenchDb::BeginWrite())) qFatal("floor begin failed");
    QSqlQuery read(db);
    read.setForwardOnly(true);
    // The left join keeps the open slots: their MemberId is 0, while the members are numbered from
    // 1, so an inner join would drop them.
    if (!read.exec(QStringLiteral("select d.*, c.*, m.LastName, m.FirstName from EventDraw d join EventDrawContestants c "
                                  "on c.RaceId = d.RaceId and c.EventId = d.EventId and c.EventDrawId = d.EventDrawId "
                                  "left join Members m on m.MemberId = c.MemberId where d.RaceId = 1 and d.EventId = 1")))
        qFatal("floor read failed");
    while (read.next()) (void)read.value(0);
    QSqlQuery entry(db), slot(db), update(db), order(db);
    // The inserted rows go under event 9 with ids from 100001, which keeps them apart from the
    // rows of event 1 that the updates below address.
    entry.prepare(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DisplayOrder, DateEntered) values (1, 9, ?, ?, ?)"));
    slot.prepare(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId, Description, "
                                "EventFee) values (1, 9, ?, ?, ?, ?, 40)"));
    update.prepare(QStringLiteral("update EventDrawContestants set MemberId = ?, Description = ?, EntryDate = ? "
                                  "where RaceId = 1 and EventId = 1 and EventDrawId = ? and EntryOrder = ?"));
    order.prepare(QStringLiteral("update EventDraw set DisplayOrder = ? where RaceId = 1 and EventId = 1 and EventDrawId = ?"));
    for (int i = 1; i <= entries; ++i) {
        entry.addBindValue(100000 + i);
        entry.addBindValue(i);
        entry.addBindValue(QStringLiteral("2027-01-02 08:00:00"));
        Exec(entry);
        for (int s = 1; s <= 2; ++s) {
            slot.addBindValue(100000 + i);
            slot.addBindValue(s);
            slot.addBindValue(i);
            slot.addBindValue(QStringLiteral("Header"));
            Exec(slot);
        }
    }
    for (int i = 1; i <= updates; ++i) {
        for (int s = 1; s <= 2; ++s) {
            update.addBindValue(i);
            update.addBindValue(QStringLiteral("Heeler"));
            update.addBindValue(QStringLiteral("2027-01-02 08:00:00"));
            // The same number serves as the new MemberId above and as the EventDrawId here,
            // because the fill gave entry i to member i.
            update.addBindValue(i);
            update.addBindValue(s);
            Exec(update);
        }
        // The first value is the new DisplayOrder, the second the EventDrawId that selects the
        // row.
        order.addBindValue(i);
        order.addBindValue(i);
        Exec(order);
    }
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return BenchMain::Ms(t);
}

// The dialog on the event as the Show Entry screen loads it.
struct Dialog {
    Dialog()
    {
        ev.ShowId = 1;
        ev.EventId = 1;
        ev.GetEvent();
        ev.LoadEntries(1);
        // A pointer into this same object, so a copied or moved Dialog would still point at the
        // old event.
        handOff.m_oEv = &ev;
        // The same texts as the Description values written by MakeShow.
        handOff.DrawPotPositions = {{QStringLiteral("Header")}, {QStringLiteral("Heeler")}};
        handOff.lblNoPositions = 1;
        handOff.lstSection.Add(QStringLiteral("All"), -1);
        logic.Form_Activate();
    }
    clsEvent ev;
    frmReviewLogic::HandOff handOff;
    Grid::SpreadSheet grid;
    // Declared last because its initializer uses handOff and grid. The hand-off is still unfilled
    // at that moment; the constructor body fills it before calling Form_Activate.
    frmReviewLogic logic{handOff, grid};
};

void Run(benchmark::State& state, DrawPot::Arrangement mode, int made, int updated)
{
    // The filled show is built once and shared by both benchmarks.
    if (!BenchDb::Exists(g_dir->path(), kFile)) MakeShow();
    double actionMs = 0, floorMs = 0;
    for (auto _ : state) {
        // A fresh copy for each iteration, since Accept changes the event and the next iteration
        // must start from the unpaired singles.
        if (!BenchDb::OpenCopy(g_dir->path(), kFile, QStringLiteral("DrawPotRun.db"))) qFatal("could not copy the show");
        // Reseeded each time so that every iteration starts from the same random state.
        RandomSource::Seed(11);
        // Loaded before the timer starts, so only Generate and Accept are timed.
        Dialog d;
        QElapsedTimer t;
        t.start();
        d.logic.fields.option = mode;
        d.logic.cmdGenerate_Click();
        if (!d.logic.Generated()) qFatal("nothing was calculated");
        if (!d.logic.cmdAccept_Click() || d.logic.Status() != 2) qFatal("the accept failed: %s", qPrintable(Ask::ShownMessages().join(' ')));
        const double ms = BenchMain::Ms(t);
        // The benchmark library expects seconds: 250 ms is reported as 0.25. Copying, loading and
        // the floor stay outside the reported time.
        state.SetIterationTime(ms / 1000);
        actionMs += ms;
        // Runs on the same working copy after the action's time is taken, and rolls its own writes
        // back.
        floorMs += FloorMs(made, updated);
    }
    BenchMain::ReportRatio(state, "drawpot", actionMs, floorMs);
}

// The backup (1,000 entries) and 500 kept entries rewritten.
void BM_ByPositionAndAcceptInPlace(benchmark::State& state) { Run(state, DrawPot::Arrangement::ByPosition, kSingles, kSingles / 2); }
// The floor makes 1,000 entry and 2,000 slot inserts, then three updates for each of the 500 kept
// entries.
BENCHMARK(BM_ByPositionAndAcceptInPlace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The backup and 250,000 teams created.
void BM_RoundRobinAndAccept(benchmark::State& state) { Run(state, DrawPot::Arrangement::RoundRobin, kSingles + 250000, 0); }
// 251,000 entries with two slots each come to 753,000 floor inserts, hence a single iteration.
BENCHMARK(BM_RoundRobinAndAccept)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run<QGuiApplication>(argc, argv, &g_dir); }
