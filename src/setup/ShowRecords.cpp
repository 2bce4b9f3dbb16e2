/*
 * Reads, creates, copies, edits and deletes shows and their fees in the database. Queries run
 * directly through ModelSql, while each change runs as a function inside
 * WriteTransaction::Perform, where returning false marks the whole action as failed. New shows and
 * fees are built in a local variable and reach the caller's out parameter only when the
 * transaction has succeeded. Creating and duplicating share one insert, and deleting a show walks
 * a fixed table of table and column names.
 */
#include "setup/ShowRecords.h"

#include "core/Module1.h"
#include "model/ModelSql.h"
#include "model/clsEvent.h"
#include "platform/Clock.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <array>

namespace ShowRecords {

namespace {

// Every table whose rows belong to one show, with its show column. Kept: the printed-cheque log,
// the stall assignments and the online-entry tables (their ShowId is a download, not a show).
// Show ids are never issued twice, so what is kept cannot be inherited.
struct ShowTable {
    // Both names are pasted into the SQL text by Delete, because a statement can bind values but
    // not table or column names. They must stay fixed literals.
    const char* table;
    const char* column;
};
// Delete runs through this list from first to last. A new table with rows per show needs an entry
// here, or its rows outlive the show. The column is not the same everywhere: EventPerfs and
// EventSections use ShowId.
constexpr std::array kShowTables = {
    ShowTable{"EventDivisions", "RaceId"}, ShowTable{"EventDraw", "RaceId"},     ShowTable{"EventDrawContestants", "RaceId"},
    ShowTable{"ShowEvents", "RaceId"},     ShowTable{"Shows", "RaceId"},         ShowTable{"showpayments", "RaceId"},
    ShowTable{"EventDrawJudge", "RaceId"}, ShowTable{"ContestantShowFees", "RaceId"}, ShowTable{"ShowFees", "RaceId"},
    ShowTable{"EventHandicaps", "RaceId"}, ShowTable{"ShowEventsGo", "RaceId"},  ShowTable{"EventPnP", "RaceId"},
    ShowTable{"GoEvents", "RaceId"},       ShowTable{"Payoff", "RaceId"},        ShowTable{"PayoffDetail", "RaceId"},
    ShowTable{"EventPerfs", "ShowId"},     ShowTable{"EventSections", "ShowId"}, ShowTable{"EventRoles", "RaceId"},
    ShowTable{"GoEventsSelected", "RaceId"}, ShowTable{"showeventcarryover", "raceid"}, ShowTable{"working", "RaceId"},
};

// The result goes into the text of an update statement, so it comes from these literals alone. The
// return after the switch covers a value outside the enum.
const char* ColumnOf(Field field)
{
    switch (field) {
    case Field::Name: return "RaceName";
    case Field::Location: return "RaceLocation";
    case Field::Date: return "RaceDate";
    case Field::StartBackNo: return "StartBackNo";
    }
    return "RaceName";
}

// Runs inside the caller's transaction, so in Duplicate a later failure concerns the new show row
// as well. Location and start back number are not in the insert and get the table's defaults. An
// id of 0 or less counts as failure.
bool Insert(Show& created)
{
    // One reading of the clock serves both the show date and the creation stamp, so the two cannot
    // disagree around midnight.
    const QDateTime now = Clock::Now();
    created.name = NewShowName;
    created.date = Values::ShortDate(now.date());
    created.location.clear();
    created.created = Values::GeneralDate(now);
    created.id = Module1::ExecInsert(QStringLiteral("insert into Shows (RaceName, RaceDate, CreateDate) values (?, ?, ?)"),
                                     {created.name, created.date, created.created});
    return created.id > 0;
}

} // namespace

std::vector<Show> ReadAll()
{
    Recordset rs = ModelSql::Query(QStringLiteral("select RaceId, RaceName, RaceDate, RaceLocation, CreateDate from Shows order by RaceId"));
    std::vector<Show> shows;
    shows.reserve(static_cast<size_t>(rs.RecordCount()));
    // The value indexes follow the column order of the select, from 0 for RaceId to 4 for
    // CreateDate; change both together.
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        shows.push_back({Values::ToLong(r.Value(0)), Values::Text(r.Value(1)), Values::Text(r.Value(2)), Values::Text(r.Value(3)),
                         Values::Text(r.Value(4))});
    });
    return shows;
}

qint64 StartBackNo(qint64 showId)
{
    Recordset rs = ModelSql::Query(QStringLiteral("select StartBackNo from Shows where RaceId = ?"), {showId});
    // A show id without a row gives 0.
    return rs.Eof() ? 0 : Values::ToLong(rs.Value(0));
}

ActionResult Create(Show& created)
{
    // Cleared first, so after a failure the caller holds id 0 and not a show left from an earlier
    // call.
    created = Show{};
    Show made;
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] { return Insert(made); });
    if (result) created = made;
    return result;
}

// The new show's own record comes from Insert, so it is named "New Show" and dated today whatever
// the source is called. Only the events are read from the source.
ActionResult Duplicate(qint64 sourceId, Show& created)
{
    created = Show{};
    Show made;
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        if (!Insert(made)) return false;
        // The two zero conditions leave out later gos and averages. The rowid settles the order of
        // events that share an EventOrder.
        Recordset rs = ModelSql::Query(QStringLiteral("select EventId from ShowEvents where RaceId = ? and EventGoId = 0 "
                                                      "and EventAverage = 0 order by EventOrder, rowid"),
                                       {sourceId});
        for (; !rs.Eof(); rs.MoveNext()) {
            clsEvent event;
            event.ShowId = sourceId;
            event.EventId = Values::ToInt(rs.Value(0));
            event.GetEvent();
            // The show id changes only after GetEvent has loaded the event. Set earlier, the
            // lookup would search the new, still empty show.
            event.ShowId = made.id;
            // The copy starts unlocked even if the source event is locked.
            event.EventLocked = false;
            if (!event.CreateEvent() || event.SectionCreate() == 0) return false;
        }
        return true;
    });
    if (result) created = made;
    return result;
}

ActionResult Delete(qint64 showId)
{
    return WriteTransaction::Perform(Module1::Db(), [&] {
        // The first delete that fails ends the loop and fails the action.
        for (const ShowTable& t : kShowTables)
            if (!ModelSql::Write(QStringLiteral("delete from %1 where %2 = ?").arg(QLatin1String(t.table), QLatin1String(t.column)), {showId}))
                return false;
        return true;
    });
}

ActionResult Write(qint64 showId, Field field, const QVariant& value)
{
    return WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::Write(QStringLiteral("update Shows set %1 = ? where RaceId = ?").arg(QLatin1String(ColumnOf(field))),
                               {value, showId});
    });
}

std::vector<Fee> Fees(qint64 showId)
{
    Recordset rs = ModelSql::Query(QStringLiteral("select FeeId, FeeDesc, FeeAmt from ShowFees where RaceId = ? order by FeeId, rowid"),
                                   {showId});
    std::vector<Fee> fees;
    ModelSql::ForEachRow(rs, [&](Recordset& r) {
        fees.push_back({Values::ToInt(r.Value(0)), Values::Text(r.Value(1)), Values::Val(r.Value(2))});
    });
    return fees;
}

ActionResult AddFee(qint64 showId, Fee& added)
{
    Fee fee{0, NewFeeName, 0.0};
    const ActionResult result = WriteTransaction::Perform(Module1::Db(), [&] {
        // The next id is the highest of this show plus one: fees 1, 2 and 5 give 6, and no fees
        // give 1. Removing the highest fee frees its number for the next one.
        Recordset rs = ModelSql::Query(QStringLiteral("select coalesce(max(FeeId), 0) + 1 from ShowFees where RaceId = ?"), {showId});
        // An aggregate without grouping yields one row even for a show without fees, so an empty
        // result means the read did not work.
        if (rs.Eof()) return false;
        fee.id = Values::ToInt(rs.Value(0));
        return ModelSql::Write(QStringLiteral("insert into ShowFees (RaceId, FeeId, FeeDesc, FeeAmt) values (?, ?, ?, 0)"),
                               {showId, fee.id, fee.name});
    });
    if (result) added = fee;
    return result;
}

ActionResult RemoveFee(qint64 showId, int feeId)
{
    return WriteTransaction::Perform(Module1::Db(), [&] {
        // Fee ids are counted per show, so the show id is needed to hit one fee and not the same
        // number in other shows.
        return ModelSql::Write(QStringLiteral("delete from ShowFees where RaceId = ? and FeeId = ?"), {showId, feeId});
    });
}

ActionResult WriteFeeName(qint64 showId, int feeId, const QString& name)
{
    return WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::Write(QStringLiteral("update ShowFees set FeeDesc = ? where RaceId = ? and FeeId = ?"), {name, showId, feeId});
    });
}

ActionResult WriteFeeAmount(qint64 showId, int feeId, double amount)
{
    return WriteTransaction::Perform(Module1::Db(), [&] {
        return ModelSql::Write(QStringLiteral("update ShowFees set FeeAmt = ? where RaceId = ? and FeeId = ?"), {amount, showId, feeId});
    });
}

} // namespace ShowRecords
