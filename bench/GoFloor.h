#pragma once
// The floor of the benchmarks that make a go from earlier ones: one read of the source events'
// two-contestant entries with their contestants, then newEntries entries' rows (an EventDraw row
// and two contestant rows each, every column the entry model inserts) as prepared inserts in one
// transaction.
#include "BenchMain.h"
#include "LargeShow.h"
#include "core/SqlRunner.h"
#include "model/EntryColumns.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <vector>

namespace GoFloor {

inline void Exec(QSqlQuery& q)
{
    if (!q.exec()) qFatal("floor statement failed: %s", qPrintable(q.lastError().text()));
}

using BenchMain::Ms;

// The source go these benchmarks make a go from: one event of `entries` two-contestant entries in
// one rotation, with a member for every slot.
inline LargeShow::Shape SourceShape(int entries)
{
    return {.members = 2 * entries + 10, .events = 1, .entriesPerEvent = entries, .rotations = 1};
}

inline double FloorMs(const std::vector<int>& sourceEvents, int sourceEntries, int newEntries)
{
    QSqlDatabase db = Module1::Db();
    QElapsedTimer t;
    t.start();
    QSqlQuery read(db);
    read.setForwardOnly(true);
    read.prepare(QStringLiteral("select b.EventDrawId, b.FinalTime, b.NoPenned, b.EntryNumber, b.GoRaceId, b.GoEventId, b.GoEventDrawId, "
                                "b.Handicap, b.DrawNumber, a.MemberId, a.StockId, a.StockTypeId, a.Description, a.MemberRating, a.TeamId "
                                "from EventDraw b join EventDrawContestants a on a.RaceId = b.RaceId and a.EventId = b.EventId and "
                                "a.EventDrawId = b.EventDrawId where b.RaceId = 1 and b.EventId in (") +
                 QStringList(static_cast<qsizetype>(sourceEvents.size()), QStringLiteral("?")).join(QStringLiteral(", ")) +
                 QStringLiteral(") order by b.EventDrawId, a.EntryOrder"));
    for (int event : sourceEvents) read.addBindValue(event);
    Exec(read);
    int rows = 0;
    while (read.next()) {
        for (int f = 0; f < 15; ++f) benchmark::DoNotOptimize(read.value(f));
        ++rows;
    }
    if (rows != 2 * sourceEntries) qFatal("the floor read %d rows", rows);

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
    for (int i = 1; i <= newEntries; ++i) {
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

inline double FloorMs(int baseEvent, int baseEntries, int newEntries) { return FloorMs(std::vector<int>{baseEvent}, baseEntries, newEntries); }

} // namespace GoFloor
