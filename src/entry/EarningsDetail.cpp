/*
 * Lists a show's earnings, each row with a memo text and the latest cheque written for it. Read
 * runs three queries first and gives up if one of them fails. It then turns the sections and the
 * cheque log into lookup tables, and a last pass over the earnings fills the rows from both,
 * keeping the order the query set.
 */
#include "entry/EarningsDetail.h"

#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "model/ModelSql.h"
#include "platform/Values.h"

#include <QHash>
#include <map>
#include <tuple>

namespace EarningsDetail {

namespace {

std::optional<Recordset> ReadRows(const QString& sql, const QVariantList& params)
{
    SqlRunner::Outcome out;
    Recordset rs = SqlRunner::Run(Module1::Db(), sql, params, SqlRunner::ExecSqlFallbackField, &out);
    // An empty optional means the query failed; a query that merely found nothing returns an empty
    // recordset.
    if (!out.ok) return std::nullopt;
    return rs;
}

// Both kinds of earnings as one selection each; the union drops rows equal in every column.
QString Selection(const char* money, const char* type)
{
    // The money column and the type are spliced into the SQL text, so pass only fixed literals
    // here. Each selection has one placeholder for the show, which is why the union binds showId
    // twice.
    return QStringLiteral("select m.LastName, m.FirstName, c.%1 as Amount, e.EventName, c.MemberId, c.EventId, c.EventDrawId, d.Rank, "
                          "m.SSN, '%2' as EarningsType, d.SectionId "
                          "from EventDrawContestants c join Members m on m.MemberId = c.MemberId "
                          "join ShowEvents e on e.RaceId = c.RaceId and e.EventId = c.EventId "
                          "join EventDraw d on d.RaceId = c.RaceId and d.EventId = c.EventId and d.EventDrawId = c.EventDrawId "
                          "where c.RaceId = ? and c.%1 > 0")
        .arg(QLatin1String(money), QLatin1String(type));
}

using ChequeKey = std::tuple<qint64, int, qint64, QString>; // member, event, entry, type

} // namespace

std::optional<std::vector<Row>> Read(qint64 showId)
{
    // The order goes by column position: last name, first name, member, event, entry, then type
    // descending, which puts "S" before "R". Adding or moving a column in Selection shifts these
    // numbers and the r.Value indexes below.
    auto earnings = ReadRows(Selection("Earnings", "S") + QStringLiteral(" union ") + Selection("REarnings", "R")
                                 + QStringLiteral(" order by 1, 2, 5, 6, 7, 10 desc"),
                             {showId, showId});
    auto sections = ReadRows(QStringLiteral("select EventId, SectionId, SectionName from EventSections where ShowId = ? order by rowid"), {showId});
    // The log only grows: the last row written for a key is its latest cheque, whatever its time text says.
    auto cheques = ReadRows(QStringLiteral("select MemberId, EventId, EventDrawId, EarningsType, CheckPrintDate, CheckNumber, CheckNote, "
                                           "WorkstationId from CheckAudit where ShowId = ? order by rowid"),
                            {showId});
    if (!earnings || !sections || !cheques) return std::nullopt;

    QHash<QPair<int, int>, QString> rotationSuffix;
    ModelSql::ForEachRow(*sections, [&](Recordset& r) {
        // Appends rather than assigns, so two names stored for the same event and section are
        // joined in rowid order, as " - A - B".
        rotationSuffix[qMakePair(Values::ToInt(r.Value(0)), Values::ToInt(r.Value(1)))] += QStringLiteral(" - ") + Values::Text(r.Value(2));
    });
    std::map<ChequeKey, Cheque> latest;
    ModelSql::ForEachRow(*cheques, [&](Recordset& r) {
        Cheque c;
        c.printDate = Values::Text(r.Value(4));
        c.number = Values::ToLong(r.Value(5));
        c.note = Values::Text(r.Value(6));
        c.workstation = Values::Text(r.Value(7));
        // Each assignment replaces the one before, so the query's rowid order decides which cheque
        // stays. The type is part of the key, so the "S" and "R" cheques of one entry are kept
        // apart.
        latest[{Values::ToLong(r.Value(0)), Values::ToInt(r.Value(1)), Values::ToLong(r.Value(2)), Values::Text(r.Value(3))}] = c;
    });

    std::vector<Row> rows;
    ModelSql::ForEachRow(*earnings, [&](Recordset& r) {
        Row row;
        row.lastName = Values::Text(r.Value(0));
        row.firstName = Values::Text(r.Value(1));
        row.amount = Values::Val(r.Value(2));
        const QString eventName = Values::Text(r.Value(3));
        row.memberId = Values::ToLong(r.Value(4));
        row.eventId = Values::ToInt(r.Value(5));
        row.eventDrawId = Values::ToLong(r.Value(6));
        row.ssn = Values::Text(r.Value(8));
        row.type = Values::Text(r.Value(9));
        if (row.type == QLatin1String("S")) row.memo = eventName + QStringLiteral(" Rank: ") + Values::Text(r.Value(7));
        else row.memo = eventName + rotationSuffix.value(qMakePair(row.eventId, Values::ToInt(r.Value(10))));
        const auto cheque = latest.find({row.memberId, row.eventId, row.eventDrawId, row.type});
        if (cheque != latest.end()) row.latest = cheque->second;
        rows.push_back(std::move(row));
    });
    return rows;
}

} // namespace EarningsDetail
