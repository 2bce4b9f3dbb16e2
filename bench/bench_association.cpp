// The show export file on a large show (5,000 entries, 10,000 contestants, 3,000 members): the
// export beside a floor of one read of each exported table's rows plus writing the file's bytes,
// measured in the same run. The figures to reach: a ratio of at most 3; under 500 ms as a guide.
//
// Loading a downloaded show of 1,000 confirmations with 3,000 entries and 5,000 team members (a
// fifth of them new members) beside a floor of creating the same entries with clsEntry::CreateEntry
// in one transaction, measured in the same run. The figures to reach: a ratio of at most 3; under
// 2 s as a guide.
#include "BenchMain.h"
#include "LargeShow.h"
#include "association/ExportFile.h"
#include "association/OnlineLoad.h"
#include "association/ShowExport.h"
#include "model/clsEntry.h"

#include <QFile>
#include <QTemporaryDir>
#include <chrono>

namespace {

QTemporaryDir* g_dir = nullptr;
QString g_open; // the database the connection holds

void OpenLargeShow()
{
    if (g_open == QLatin1String("Large.db")) return;
    g_open = QStringLiteral("Large.db");
    LargeShow::Shape shape;
    shape.members = 3000;
    shape.events = 2;
    shape.entriesPerEvent = 2500;
    shape.contestants = 2;
    if (!LargeShow::Make(g_dir->path(), shape)) qFatal("could not create the show database");
    Module1::ExecSql(QStringLiteral("update ShowEvents set EventAssocId = 0"));
}

void BM_ExportFileBesideReads(benchmark::State& state)
{
    OpenLargeShow();
    const QString path = ExportFile::PathIn(g_dir->path());
    const QString floorPath = g_dir->path() + QStringLiteral("/floor.txt");
    using Clock = std::chrono::steady_clock;
    double exportMs = 0, floorMs = 0;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!ExportFile::Write(path, ShowExport::Lines(1, {1, 2})).Ok) state.SkipWithError("export failed");
        const auto t1 = Clock::now();
        qsizetype read = 0;
        for (const char* table : {"ShowEvents", "EventDraw", "EventDrawContestants"})
            read += Module1::ExecSql(QStringLiteral("select * from %1 where RaceId = 1").arg(QLatin1String(table))).RecordCount();
        read += Module1::ExecSql(QStringLiteral("select * from Members")).RecordCount();
        read += Module1::ExecSql(QStringLiteral("select * from MemberRating")).RecordCount();
        QFile file(path);
        const QByteArray all = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        QFile floor(floorPath);
        if (floor.open(QIODevice::WriteOnly)) floor.write(all);
        floor.close();
        const auto t2 = Clock::now();
        bytes = all.size();
        benchmark::DoNotOptimize(read);
        exportMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        floorMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    state.counters["bytes"] = double(bytes);
    BenchMain::ReportRatio(state, "export", exportMs, floorMs);
}
BENCHMARK(BM_ExportFileBesideReads)->Unit(benchmark::kMillisecond)->Iterations(5);

constexpr int kKnownMembers = 5000;

// The downloaded show 1: three events (two of two contestants), 1,000 confirmations of three
// entries each: two team rows in the two-contestant events, one in the other; every fifth team
// member is new to the database. One fee and one payment per confirmation.
void OpenDownloadedShow()
{
    if (g_open == QLatin1String("Online.db")) return;
    g_open = QStringLiteral("Online.db");
    LargeShow::Shape shape;
    shape.members = kKnownMembers;
    shape.events = 0;
    if (!LargeShow::Make(g_dir->path(), shape, QStringLiteral("Online.db"))) qFatal("could not create the show database");
    WriteTransaction tx(Module1::Db());
    Module1::ExecSql(QStringLiteral("update Members set City = 'Cody', State = 'WY', Deactivated = 0"));
    // The generated show's own row names its id; the loads take theirs from the database's counter.
    Module1::ExecSql(QStringLiteral("delete from Shows"));
    Module1::ExecSql(QStringLiteral("insert into EnShows (ShowId, ShowName) values (1, 'Online Show')"));
    const int contestants[] = {2, 2, 1};
    for (int e = 1; e <= 3; ++e) {
        Module1::ExecSql(QStringLiteral("insert into EnEvents (ShowId, EventId, EventName, EventFormat, EventStockReq, EventAmt, "
                                        "EventNoOfContest) values (1, ?, ?, 'Roping', '1', 100, ?)"),
                         {e, QStringLiteral("Event %1").arg(e), contestants[e - 1]});
        Module1::ExecSql(QStringLiteral("insert into EnPerfs (ShowId, EventId, PerfId, PerfName) values (1, ?, 1, 'Friday')"), {e});
    }
    int entry = 0, member = 0;
    for (int c = 1; c <= 1000; ++c) {
        const QString confirm = QStringLiteral("C%1").arg(c, 5, 10, QLatin1Char('0'));
        Module1::ExecSql(QStringLiteral("insert into EnConfirmation (ShowId, DisplayConfirm) values (1, ?)"), {confirm});
        for (int e = 1; e <= 3; ++e) {
            ++entry;
            Module1::ExecSql(QStringLiteral("insert into EnEntries (ShowId, DisplayConfirm, EventId, PerfId, StockName, EntryAmount, "
                                            "COAmount, EntryId, CO1, CO2, CO3, CO4, CO5, CO6, CO7, CO8, CO9, CO10) "
                                            "values (1, ?, ?, 1, ?, 100, 0, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
                             {confirm, e, QStringLiteral("Horse%1").arg(member % kKnownMembers + 1), entry});
            for (int t = 1; t <= contestants[e - 1]; ++t) {
                ++member;
                const int m = member % kKnownMembers + 1;
                const bool known = member % 5 != 0;
                Module1::ExecSql(QStringLiteral("insert into EnMembers (ShowId, DisplayConfirm, EventId, EntryId, TeamOrder, LastName, "
                                                "FirstName, City, State, PositionDesc) values (1, ?, ?, ?, ?, ?, ?, 'Cody', 'WY', ?)"),
                                 {confirm, e, entry, t, known ? QStringLiteral("Last%1").arg(m) : QStringLiteral("New%1").arg(member),
                                  QStringLiteral("First%1").arg(m % 97), t == 1 ? QStringLiteral("Header") : QStringLiteral("Heeler")});
            }
        }
        Module1::ExecSql(QStringLiteral("insert into EnFees (ShowId, DisplayConfirm, FeeName, FeeQty, FeeAmt) values (1, ?, 'Stall', 1, 25)"),
                         {confirm});
        Module1::ExecSql(QStringLiteral("insert into EnPayments (ShowId, DisplayConfirm, PaymentType, PaymentAmount, PaymentId) "
                                        "values (1, ?, 'Credit', 300, 'P')"),
                         {confirm});
    }
    if (!tx.Commit()) qFatal("could not write the downloaded show");
    BenchDb::Settle();
}

// The floor: the same 3,000 entries with their team members' ids, through CreateEntry in one transaction.
bool CreateSameEntries(qint64 showId)
{
    Recordset rows = Module1::ExecSql(QStringLiteral(
        "select e.EventId, e.EntryId, m.LastName, m.FirstName from EnEntries e join EnMembers m on m.ShowId = e.ShowId and "
        "m.EntryId = e.EntryId where e.ShowId = 1 order by e.DisplayConfirm, e.EventId, e.EntryId, m.TeamOrder"));
    WriteTransaction tx(Module1::Db());
    std::unique_ptr<clsEntry> entry;
    int entryId = -1, slot = 0;
    const auto flush = [&] { return !entry || entry->CreateEntry(false, false, false); };
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
        if (rows.IntValue(1) != entryId) {
            if (!flush()) return false;
            entry = std::make_unique<clsEntry>();
            entry->ShowId = showId;
            entry->EventId = rows.IntValue(0);
            entry->SectionId = 1;
            entryId = rows.IntValue(1);
            slot = 0;
        }
        entry->AddContestant(slot);
        const auto c = entry->Contestants(slot++);
        c->StoreMemberId(rows.Text(2).startsWith(QLatin1String("Last")) ? rows.Text(2).mid(4).toInt() : 0);
        c->EventFee = 50;
    }
    return flush() && tx.Commit();
}

void BM_LoadOnlineShowBesideCreateEntry(benchmark::State& state)
{
    OpenDownloadedShow();
    using Clock = std::chrono::steady_clock;
    double loadMs = 0, floorMs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const OnlineLoad::Outcome loaded = OnlineLoad::Load(1, QStringLiteral("Online Show"), {});
        const auto t1 = Clock::now();
        if (!loaded.result.Ok || !CreateSameEntries(loaded.showId)) {
            state.SkipWithError("the load or the entries failed");
            break;
        }
        const auto t2 = Clock::now();
        loadMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        floorMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        state.counters["new_members"] = double(loaded.created.size());
        // The next load finds the same members to add.
        state.PauseTiming();
        Module1::ExecSql(QStringLiteral("delete from Horses where MemberId > ? or HorseId <> MemberId"), {kKnownMembers});
        Module1::ExecSql(QStringLiteral("delete from Members where MemberId > ?"), {kKnownMembers});
        state.ResumeTiming();
    }
    BenchMain::ReportRatio(state, "load", loadMs, floorMs);
}
BENCHMARK(BM_LoadOnlineShowBesideCreateEntry)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return BenchMain::Run(argc, argv, &g_dir); }
