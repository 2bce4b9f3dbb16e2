// Filling a next go on a large show: a go of 5,000 two-contestant entries, all run, feeding a
// locked next go that brings back the top 50 %. The floor, in the same run: one read of those
// entries with their contestants, plus the 2,500 new entries' rows (an EventDraw row and two
// contestant rows each, every column the entry model inserts) as prepared inserts in one
// transaction. Targets: under 500 ms, the "ratio"
// counter (population / floor) within 3.
#include "BenchMain.h"
#include "LargeShow.h"
#include "core/SqlRunner.h"
#include "model/EntryColumns.h"
#include "model/clsEvent.h"
#include "results/GoPopulation.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
constexpr int kEntries = 5000, kBase = 1, kNext = 2;
const QString kOriginal = QStringLiteral("Gos.db"), kCopy = QStringLiteral("GosRun.db");

void MakeShow()
{
    if (BenchDb::Exists(g_dir->path(), kOriginal)) return;
    LargeShow::Shape shape;
    shape.members = 2 * kEntries + 10;
    shape.events = 1;
    shape.entriesPerEvent = kEntries;
    shape.rotations = 1;
    if (!LargeShow::Make(g_dir->path(), shape, kOriginal)) qFatal("could not create the show database");
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType, EventLocked, EventNextAutoAdv, EventNextTopPer, EventNextNum, "
                                    "EventNextDrawOrder) values (1, ?, ?, 'Go 2', 'ROPING', 1, 2, 'Roping', 1, 1, 1, 50, 4)"),
                     {kNext, kBase});
    Module1::ExecSql(QStringLiteral("insert into EventSections (ShowId, EventId, SectionId, SectionName, SectionCount, SectionOrder, "
                                    "DrawLocked) values (1, ?, 1, 'Unassigned', 0, 1, 0)"),
                     {kNext});
    Module1::ExecSql(QStringLiteral("insert into ShowEventsGo (RaceId, EventId, GoEventId) values (1, ?, ?)"), {kNext, kBase});
    Module1::ExecSql(QStringLiteral("insert into GoEventsSelected (raceid, eventid, eventgoid) values (1, ?, ?)"), {kNext, kBase});
    BenchDb::Settle();
}

void Exec(QSqlQuery& q)
{
    if (!q.exec()) qFatal("floor statement failed: %s", qPrintable(q.lastError().text()));
}

double Ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

double FloorMs()
{
    QSqlDatabase db = Module1::Db();
    QElapsedTimer t;
    t.start();
    QSqlQuery read(db);
    read.setForwardOnly(true);
    read.prepare(QStringLiteral("select b.EventDrawId, b.FinalTime, b.NoPenned, b.EntryNumber, b.GoRaceId, b.GoEventId, b.GoEventDrawId, "
                                "b.Handicap, b.DrawNumber, a.MemberId, a.StockId, a.StockTypeId, a.Description, a.MemberRating, a.TeamId "
                                "from EventDraw b join EventDrawContestants a on a.RaceId = b.RaceId and a.EventId = b.EventId and "
                                "a.EventDrawId = b.EventDrawId where b.RaceId = 1 and b.EventId = ? order by b.EventDrawId, a.EntryOrder"));
    read.addBindValue(kBase);
    Exec(read);
    int rows = 0;
    while (read.next()) {
        for (int f = 0; f < 15; ++f) benchmark::DoNotOptimize(read.value(f));
        ++rows;
    }
    if (rows != 2 * kEntries) qFatal("the floor read %d rows", rows);

    // The rows as the entry model writes them: every inserted column of an entry and of its slots.
    const auto entryCols = ColumnTable::Except(EntryColumns::EventDraw(), EntryColumns::kNotInserted);
    const auto slotCols = ColumnTable::Except(EntryColumns::Contestants(), EntryColumns::kSlotNotInserted);
    QSqlQuery begin(db);
    if (!begin.exec(BenchDb::BeginWrite())) qFatal("floor begin failed");
    QSqlQuery entry(db), slot(db);
    entry.prepare(QStringLiteral("insert into EventDraw (") + ColumnTable::NameList(entryCols) + QStringLiteral(") values (") +
                  ColumnTable::Marks(entryCols.size()) + ')');
    slot.prepare(QStringLiteral("insert into EventDrawContestants (") + ColumnTable::NameList(slotCols) + QStringLiteral(") values (") +
                 ColumnTable::Marks(slotCols.size()) + ')');
    clsEntry e;
    e.ShowId = 1;
    e.EventId = 999;
    e.DateEntered = QStringLiteral("2027-01-02 08:00:00");
    e.Earnings = QStringLiteral("0");
    clsContestant c;
    c.ShowId = 1;
    c.EventId = 999;
    c.Description = QStringLiteral("Header");
    for (int i = 1; i <= kEntries / 2; ++i) {
        e.EventDrawId = e.GoEventDrawId = 1000000 + i;
        e.DrawNumber = e.DisplayOrder = i;
        e.EntryNumber = QString::number(i);
        for (const QVariant& v : ColumnTable::BindValues(entryCols, e)) entry.addBindValue(SqlRunner::BindValue(v));
        Exec(entry);
        for (int s = 1; s <= 2; ++s) {
            c.EventDrawId = e.EventDrawId;
            c.EntryOrder = s;
            c.StoreMemberId(2 * i + s);
            for (const QVariant& v : ColumnTable::BindValues(slotCols, c)) slot.addBindValue(SqlRunner::BindValue(v));
            Exec(slot);
        }
    }
    QSqlQuery commit(db);
    if (!commit.exec(QStringLiteral("COMMIT"))) qFatal("floor commit failed");
    return Ms(t);
}

void BM_PopulateNextGoOf5000Entries(benchmark::State& state)
{
    MakeShow();
    double populateMs = 0, floorMs = 0;
    for (auto _ : state) {
        if (!BenchDb::OpenCopy(g_dir->path(), kOriginal, kCopy)) qFatal("could not copy the show database");
        clsEvent go;
        go.ShowId = 1;
        go.EventId = kBase;
        go.GetEvent();
        GoPopulation population(go);
        QElapsedTimer t;
        t.start();
        population.PopulateNextGo(kNext, false);
        const double ms = Ms(t);
        state.SetIterationTime(ms / 1000);
        populateMs += ms;
        const int made = Module1::ExecSql(QStringLiteral("select count(*) from EventDraw where RaceId = 1 and EventId = ?"), {kNext})
                             .IntValue(0);
        if (made != kEntries / 2) qFatal("the next go holds %d entries", made);
        floorMs += FloorMs();
    }
    BenchMain::ReportRatio(state, "populate", populateMs, floorMs);
}
BENCHMARK(BM_PopulateNextGoOf5000Entries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run(argc, argv, &g_dir); }
