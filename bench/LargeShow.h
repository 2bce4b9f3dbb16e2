#pragma once
// A generated large show for the benchmarks: members with horses, and events whose entries have a
// given number of contestants. Written in one transaction through the real runner.
#include "BenchDb.h"
#include "core/Module1.h"
#include "platform/Choice.h"
#include "platform/WriteTransaction.h"

#include <QString>
#include <QtGlobal>

namespace LargeShow {

struct Shape {
    int members = 20000;
    int events = 4;             // every event gets the same number of entries
    int entriesPerEvent = 5000;
    int contestants = 2;        // slots per entry; every slot holds a member
    int rotations = 4;          // entries spread over rotations 1..n of their event
};

// Creates and opens a show database in folder (or on the bench server); the show is RaceId 1, its events 1..events.
inline bool Make(const QString& folder, const Shape& shape, const QString& name = QStringLiteral("Large.db"))
{
    if (!BenchDb::Create(folder, name)) return false;
    WriteTransaction tx(Module1::Db());
    Module1::ExecSql(QStringLiteral("insert into Shows (RaceId, RaceName) values (1, 'Large Show')"));
    for (int m = 1; m <= shape.members; ++m) {
        Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName, Bio) values (?, ?, ?, ?)"),
                         {m, QStringLiteral("Last%1").arg(m), QStringLiteral("First%1").arg(m % 97), QStringLiteral("bio")});
        Module1::ExecSql(QStringLiteral("insert into Horses (HorseId, MemberId, HorseName) values (?, ?, ?)"),
                         {m, m, QStringLiteral("Horse%1").arg(m)});
    }
    int id = 0;
    for (int ev = 1; ev <= shape.events; ++ev) {
        Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, "
                                        "EventOrder, EventNoOfContestants, EventType) values (1, ?, 0, ?, 'ROPING', ?, ?, 'Roping')"),
                         {ev, QStringLiteral("Event %1").arg(ev), ev, shape.contestants});
        for (int r = 1; r <= shape.rotations; ++r)
            Module1::ExecSql(QStringLiteral("insert into EventSections (ShowId, EventId, SectionId, SectionName, SectionCount, "
                                            "SectionOrder, DrawLocked) values (1, ?, ?, ?, 0, ?, 0)"),
                             {ev, r, QStringLiteral("Rotation %1").arg(r), r});
        for (int n = 1; n <= shape.entriesPerEvent; ++n) {
            ++id;
            Module1::ExecSql(QStringLiteral("insert into EventDraw (EventDrawId, RaceId, EventId, DrawNumber, DisplayOrder, "
                                            "FinalTime, RunStatus, TimeStatus, EntryName, EntryNumber, GoEventDrawId, SectionId, "
                                            "SectionDraw, Earnings) values (?, 1, ?, ?, ?, ?, 5, 'OK', ?, ?, ?, ?, ?, '0')"),
                             {id, ev, n, n, 5.0 + (n * 37 % 1000) / 100.0, QStringLiteral("Team %1").arg(n),
                              QString::number(n), id, n % shape.rotations + 1, n / shape.rotations + 1});
            for (int c = 1; c <= shape.contestants; ++c) {
                const int member = (id * shape.contestants + c) % shape.members + 1;
                Module1::ExecSql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, MemberId, StockId, "
                                                "Description, MemberRating, EntryOrder, StockTypeId, Paid) "
                                                "values (1, ?, ?, ?, ?, ?, ?, ?, 0, 1)"),
                                 {ev, id, member, member, c == 1 ? QStringLiteral("Header") : QStringLiteral("Heeler"),
                                  (member % 10) / 2.0, c});
            }
        }
    }
    if (!tx.Commit()) return false;
    // As the server's autovacuum leaves the rows of an event entered days before: marked committed
    // and visible, so the first read of every copy does not rewrite each page it reads.
    if (BenchDb::OnServer()) BenchDb::Exec(QStringLiteral("VACUUM"));
    BenchDb::Settle();
    return true;
}

// The show a benchmark program works on, made at the first benchmark's start and left open for the
// rest; true when made now, so the caller adds its own rows once.
inline bool MakeOnce(const QString& folder, const Shape& shape, const QString& name)
{
    if (Module1::DbConnection) return false;
    if (!Make(folder, shape, name)) qFatal("could not create the show database");
    return true;
}

// The same for a show whose iterations each work on a fresh copy (BenchDb::OpenCopy): the original
// is made once, and true tells the caller to add its own rows to it before the first copy.
inline bool MakeOriginal(const QString& folder, const Shape& shape, const QString& name)
{
    if (BenchDb::Exists(folder, name)) return false;
    if (!Make(folder, shape, name)) qFatal("could not create the show database");
    return true;
}

// A show box with one show in it, chosen, as the pages that take the box are given it.
inline Choice ChosenShow(const QString& name = QStringLiteral("Large Show"), int raceId = 1)
{
    Choice box;
    box.Add(name, raceId);
    box.index = 0;
    return box;
}

// The money rows of show 1 that the balance and accounts pages read: a show fee (fee n costs 5 n),
// a contestant's order of two of a fee, and a payment.
inline void AddShowFee(int fee)
{
    Module1::ExecSql(QStringLiteral("insert into ShowFees (RaceId, FeeId, FeeDesc, FeeAmt) values (1, ?, ?, ?)"),
                     {fee, QStringLiteral("Fee %1").arg(fee), 5.0 * fee});
}

inline void AddContestantFee(int member, int fee)
{
    Module1::ExecSql(QStringLiteral("insert into ContestantShowFees (RaceId, MemberId, FeeId, FeeQty, FeeAmount) values (1, ?, ?, 2, 0)"),
                     {member, fee});
}

inline void AddPayment(int member, double amount, const QString& type)
{
    Module1::ExecSql(QStringLiteral("insert into ShowPayments (RaceId, MemberId, Amount, TransactionDate, Type, Notes, EventId, "
                                    "EventDrawId, EntryOrder) values (1, ?, ?, '2026-05-01 00:00:00', ?, 'n', 0, 0, 0)"),
                     {member, amount, type});
}

} // namespace LargeShow
