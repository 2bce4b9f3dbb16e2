/*
 * Builds the list of earnings to pay from a few whole-show reads that are matched in memory.
 * Section names and the latest cheques go into lookup tables first; then each contestant row is
 * split by kind of money and completed from those tables and the credits. The rows are sorted
 * last, and that order is what lets the final step find repeats.
 */
#include "accounts/EarningsDetail.h"

#include "core/Module1.h"
#include "model/EarningsCredits.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <tuple>

namespace EarningsDetail {

namespace {

using ChequeKey = std::tuple<qint64, int, qint64, QString>; // member, event, entry, type

} // namespace

std::optional<std::vector<Row>> Read(qint64 showId)
{
    // Both kinds of money in one pass over the show's contestant rows; a row gives an event row, a
    // rotation row or both.
    auto earnings = Module1::ReadRows(QStringLiteral("select m.LastName, m.FirstName, c.Earnings, e.EventName, c.MemberId, c.EventId, c.EventDrawId, "
                                            "d.Rank, m.SSN, c.REarnings, d.SectionId "
                                            "from EventDrawContestants c join Members m on m.MemberId = c.MemberId "
                                            "join ShowEvents e on e.RaceId = c.RaceId and e.EventId = c.EventId "
                                            "join EventDraw d on d.RaceId = c.RaceId and d.EventId = c.EventId and d.EventDrawId = c.EventDrawId "
                                            "where c.RaceId = ? and (c.Earnings > 0 or c.REarnings > 0)"),
                             {showId});
    auto sections = Module1::ReadRows(QStringLiteral("select EventId, SectionId, SectionName from EventSections where ShowId = ? order by rowid"), {showId});
    // The log only grows: the last row written for a key is its latest cheque, whatever its time text says.
    auto cheques = Module1::ReadRows(QStringLiteral("select MemberId, EventId, EventDrawId, EarningsType, CheckPrintDate, CheckNumber, CheckNote, "
                                           "WorkstationId from CheckAudit where ShowId = ? order by rowid"),
                            {showId});
    const std::optional<EarningsCredits::Credited> credited = EarningsCredits::ReadCredited(showId);
    // No partial list is given: without the log a paid row would look unpaid, and without the
    // credits a row could be paid twice unasked.
    if (!earnings || !sections || !cheques || !credited) return std::nullopt;

    QHash<QPair<int, int>, QString> rotationSuffix;
    ModelSql::ForEachRow(*sections, [&](Recordset& r) {
        // Appends, so several names under one event and section line up in rowid order: "A" and
        // "B" give " - A - B".
        rotationSuffix[qMakePair(Values::ToInt(r.Value(0)), Values::ToInt(r.Value(1)))] += QStringLiteral(" - ") + Values::Text(r.Value(2));
    });
    std::map<ChequeKey, Cheque> latest;
    ModelSql::ForEachRow(*cheques, [&](Recordset& r) {
        Cheque c;
        c.printDate = Values::Text(r.Value(4));
        c.number = Values::ToLong(r.Value(5));
        c.note = Values::Text(r.Value(6));
        c.workstation = Values::Text(r.Value(7));
        // Assignment overwrites the earlier cheque of the same key, so the reading order by rowid
        // decides which one stays.
        latest[{Values::ToLong(r.Value(0)), Values::ToInt(r.Value(1)), Values::ToLong(r.Value(2)), Values::Text(r.Value(3))}] = c;
    });

    std::vector<Row> rows;
    // Only a starting size, since a contestant row can give two list rows.
    rows.reserve(size_t(earnings->RecordCount()));
    ModelSql::ForEachRow(*earnings, [&](Recordset& r) {
        Row row;
        row.lastName = Values::Text(r.Value(0));
        row.firstName = Values::Text(r.Value(1));
        row.eventName = Values::Text(r.Value(3));
        row.memberId = Values::ToLong(r.Value(4));
        row.eventId = Values::ToInt(r.Value(5));
        row.eventDrawId = Values::ToLong(r.Value(6));
        row.rank = Values::Text(r.Value(7));
        row.ssn = Values::Text(r.Value(8));
        row.sectionId = Values::ToInt(r.Value(10));
        // Earnings of 200 with REarnings of 50 give an "S" row of 200 and an "R" row of 50; with
        // Earnings of 0 only the "R" row is listed.
        const std::pair<double, const char*> kinds[] = {{Values::Val(r.Value(2)), "S"}, {Values::Val(r.Value(9)), "R"}};
        for (const auto& [amount, type] : kinds) {
            if (!(amount > 0)) continue;
            Row kind = row;
            kind.amount = amount;
            kind.type = QLatin1String(type);
            // A section without a name in the table adds nothing, so the memo is then the event
            // name alone.
            kind.memo = kind.type == QLatin1String("S") ? row.eventName + QStringLiteral(" Rank: ") + row.rank
                                                         : row.eventName + rotationSuffix.value(qMakePair(row.eventId, row.sectionId));
            const auto cheque = latest.find({kind.memberId, kind.eventId, kind.eventDrawId, kind.type});
            // Without a logged cheque the default stays, for which Logged() is false.
            if (cheque != latest.end()) kind.latest = cheque->second;
            // Credits are matched by member and event name, not event id, and rotation money is
            // never marked.
            kind.credited = kind.type == QLatin1String("S") && credited->Covers(kind.memberId, kind.eventName);
            rows.push_back(std::move(kind));
        }
    });
    // By last name and first name as the database compares texts (without regard to case), then
    // member id; a member's rows by event, entry, event money before rotation money. Rows read from
    // rows equal in every column are listed once.
    auto key = [](const Row& r) { return std::tie(r.memberId, r.eventId, r.eventDrawId); };
    // Names differing only in case count as equal here, so the member id decides next and keeps
    // two members of the same name apart.
    std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        if (const int c = a.lastName.compare(b.lastName, Qt::CaseInsensitive)) return c < 0;
        if (const int c = a.firstName.compare(b.firstName, Qt::CaseInsensitive)) return c < 0;
        if (key(a) != key(b)) return key(a) < key(b);
        // Descending on purpose: "S" is greater than "R", which puts event money first.
        if (a.type != b.type) return a.type > b.type;
        // The remaining columns break every tie, names now with their case. Rows equal in all of
        // them thus end up side by side, which std::unique needs because it compares neighbours
        // only. A column added to SameSource belongs here too.
        return std::tie(a.amount, a.eventName, a.rank, a.ssn, a.sectionId, a.lastName, a.firstName)
             < std::tie(b.amount, b.eventName, b.rank, b.ssn, b.sectionId, b.lastName, b.firstName);
    });
    // The cheque and the credited mark need no comparing, as both follow from columns that are
    // compared.
    rows.erase(std::unique(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.SameSource(b); }), rows.end());
    return rows;
}

} // namespace EarningsDetail
