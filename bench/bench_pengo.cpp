// Making a go by hand on a large show: "Load Contestants" over a go of 5,000 two-contestant entries,
// then a go of all its teams. The floor, in the same run: one read of those entries with their
// contestants, plus the 5,000 new entries' rows (an EventDraw row and two contestant rows each,
// every column the entry model inserts) as prepared inserts in one transaction. Targets: the
// "ratio" counter (load and create / floor) within 3, as a guide under 1 s.
#include "BenchMain.h"
#include "LargeShow.h"
#include "core/SqlRunner.h"
#include "model/EntryColumns.h"
#include "results/PenGoCreate.h"
#include "results/PenGoTeams.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
constexpr int kEntries = 5000, kBase = 1;
const QString kOriginal = QStringLiteral("PenGo.db"), kCopy = QStringLiteral("PenGoRun.db");

void MakeShow()
{
    if (BenchDb::Exists(g_dir->path(), kOriginal)) return;
    LargeShow::Shape shape;
    shape.members = 2 * kEntries + 10;
    shape.events = 1;
    shape.entriesPerEvent = kEntries;
    shape.rotations = 1;
    if (!LargeShow::Make(g_dir->path(), shape, kOriginal)) qFatal("could not create the show database");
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
    for (int i = 1; i <= kEntries; ++i) {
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

void BM_CreateGoOf5000Teams(benchmark::State& state)
{
    MakeShow();
    double actionMs = 0, floorMs = 0;
    for (auto _ : state) {
        if (!BenchDb::OpenCopy(g_dir->path(), kOriginal, kCopy)) qFatal("could not copy the show database");
        QElapsedTimer t;
        t.start();
        bool ok = false;
        const std::vector<PenGoTeam> teams = PenGoTeams::Load(1, {kBase}, {}, &ok);
        if (!ok || teams.size() != size_t(kEntries)) qFatal("loaded %d teams", int(teams.size()));
        PenGoRequest request;
        request.ShowId = 1;
        request.BaseEventId = kBase;
        request.GoName = QStringLiteral("Short Go");
        request.GoDate = QDate(2027, 1, 2);
        request.Sources = {kBase};
        request.Chain = {kBase};
        const PenGoCreated made = PenGoCreate::CreateGo(request, teams);
        const double ms = Ms(t);
        if (!made.Result.Ok || made.Written != kEntries) qFatal("the go holds %d entries", made.Written);
        state.SetIterationTime(ms / 1000);
        actionMs += ms;
        floorMs += FloorMs();
    }
    BenchMain::ReportRatio(state, "create", actionMs, floorMs);
}
BENCHMARK(BM_CreateGoOf5000Teams)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run(argc, argv, &g_dir); }
