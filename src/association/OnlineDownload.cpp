/*
 * Fetches a show from the online service, turns the replies into table rows and, in a separate
 * step, writes those rows under a new show id. Fetch makes its calls in a fixed order: events,
 * perfs, the list of confirmations, then one call per confirmation. Convert keeps its first error
 * while the conversions go on, so a group of them is checked once at its end. Store makes no
 * service call and works only from the rows it is given.
 */
#include "association/OnlineDownload.h"

#include "association/ReplyRecords.h"
#include "core/Module1.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <limits>

namespace OnlineDownload {

double Convert::Number(const QString& text) { return Values::Val(text); }

// Gives 0 and sets the error when the value does not fit. Only the first error is kept, so the
// reason shown names the value that failed first; the caller has to look at error, since 0 is also
// a valid result.
int Convert::Whole(const QString& text, const QString& what)
{
    const double value = Values::Val(text);
    // The test is negated so that NaN, for which both comparisons are false, is refused as well.
    if (!(value >= std::numeric_limits<qint32>::min() - 0.5 && value <= std::numeric_limits<qint32>::max() + 0.5)) {
        if (error.isEmpty())
            error = QStringLiteral("%1 \"%2\" is out of range.").arg(what, text);
        return 0;
    }
    return Values::CInt(value);
}

// Refuses text that is not a number as a whole, such as "12a" or an empty text, before Whole
// converts it and checks its range.
int Convert::StrictWhole(const QString& text, const QString& what)
{
    bool isNumber = false;
    text.trimmed().toDouble(&isNumber);
    if (!isNumber) {
        if (error.isEmpty())
            error = QStringLiteral("%1 \"%2\" is not a number.").arg(what, text);
        return 0;
    }
    return Whole(text, what);
}

namespace {

void AddConfirmation(const ReplyRecords& reply, Convert& cv, Fetched& out, Confirmation& c)
{
    const std::vector<ReplyRecord> tables = reply.Named(QStringLiteral("Table"));
    // Only the first Table record counts; without one an empty record stands in for it.
    const ReplyRecord table = tables.empty() ? ReplyRecord{} : tables.front();
    const auto t = [&](const char* field) { return table.Named(QLatin1String(field)); };
    const QString confirm = t("DisplayConfirm");
    c.shown = {confirm, t("LastName"), t("FirstName"), QString::number(Convert::Number(t("PaymentAmt"))),
               QString::number(Convert::Number(t("OverrideAmount"))), t("DateEntered"), t("DateUpdated"), t("PaymentRRText"),
               t("PaymentNotes")};
    c.progressName = t("LastName") + QStringLiteral(", ") + t("FirstName");
    // Columns and values pair up by position, here and in the rows below. A column added to one
    // list needs its value at the same place in the other, because Store makes one mark per
    // column.
    out.rows.push_back({"EnConfirmation",
                        {"DisplayConfirm", "LastName", "FirstName", "PaymentAmt", "OverrideAmt", "DateEntered", "DateUpdated",
                         "PaymentRRText", "PaymentNotes"},
                        {confirm, t("LastName"), t("FirstName"), Convert::Number(t("PaymentAmt")), Convert::Number(t("OverrideAmount")),
                         t("DateEntered").left(30), t("DateUpdated").left(30), t("PaymentRRText"), t("PaymentNotes")}});

    for (const ReplyRecord& e : reply.Named(QStringLiteral("Table1"))) {
        const auto f = [&](const QString& field) { return e.Named(field); };
        QStringList columns{"DisplayConfirm", "EventId", "PerfId", "StockName", "Description"};
        QVariantList values{f("DisplayConfirm"), cv.Whole(f("EID"), QStringLiteral("The entry's event id")),
                            cv.Whole(f("PerfId"), QStringLiteral("The entry's perf id")), f("StockName"), f("Description")};
        // The reply's fields and the table's columns share the names CO1 to CO10.
        for (int k = 1; k <= 10; ++k) {
            columns << QStringLiteral("CO%1").arg(k);
            values << cv.Whole(f(QStringLiteral("CO%1").arg(k)), QStringLiteral("A carry-over event id"));
        }
        columns << "EntryAmount" << "COAmount" << "EntryId";
        values << Convert::Number(f("EntryAmount")) << Convert::Number(f("COAmount"))
               << cv.Whole(f("EntryId"), QStringLiteral("The entry id"));
        out.rows.push_back({"EnEntries", columns, values});
    }
    for (const ReplyRecord& m : reply.Named(QStringLiteral("Table2"))) {
        const auto f = [&](const char* field) { return m.Named(QLatin1String(field)); };
        out.rows.push_back({"EnMembers",
                            {"DisplayConfirm", "LastName", "FirstName", "DateOfBirth", "Address", "MailAddress", "City", "State", "Zip",
                             "HomePhone", "WorkPhone", "CellPhone", "Email", "TeamOrder", "PositionDesc", "Grade", "MemberNo", "EventId",
                             "EntryId", "Gender", "PositionRating"},
                            {f("DisplayConfirm"), f("LastName"), f("FirstName"), f("DateOfBirth"), f("Address"), f("MailAddress"), f("City"),
                             f("State"), f("Zip"), f("HomePhone"), f("WorkPhone"), f("CellPhone"), f("Email"),
                             cv.Whole(f("TeamOrder"), QStringLiteral("A team order")), f("PositionDesc"), f("Grade"), f("MemberShip"),
                             cv.StrictWhole(f("EventId"), QStringLiteral("A team member's event id")),
                             cv.Whole(f("EntryId"), QStringLiteral("A team member's entry id")), f("Gender"), f("PositionRating")}});
        c.progressName = f("LastName") + QStringLiteral(", ") + f("FirstName");
    }
    for (const ReplyRecord& fee : reply.Named(QStringLiteral("Table3"))) {
        const auto f = [&](const char* field) { return fee.Named(QLatin1String(field)); };
        const int qty = cv.Whole(f("FeeQty"), QStringLiteral("A fee quantity"));
        // A fee with a quantity of zero or less gets no row. A quantity that failed to convert is
        // 0 and gets none either, but its error still stops the download.
        if (qty > 0)
            out.rows.push_back({"EnFees",
                                {"DisplayConfirm", "FeeName", "FeeQty", "FeeCategory", "FeeAmt"},
                                {f("DisplayConfirm"), f("FeeName"), qty, f("FeeCategory"), Convert::Number(f("FeeAmt"))}});
    }
    for (const ReplyRecord& p : reply.Named(QStringLiteral("Table4"))) {
        const auto f = [&](const char* field) { return p.Named(QLatin1String(field)); };
        out.rows.push_back({"EnPayments",
                            {"DisplayConfirm", "PaymentType", "PaymentAmount", "PaymentNotes", "PaymentAuthorization", "PaymentDate",
                             "PaymentId", "PaymentRRText", "PaymentXactId", "PaymentNo"},
                            {f("DisplayConfirm"), f("PaymentType"), Convert::Number(f("PaymentAmount")), f("PaymentNotes"),
                             f("PaymentAuthorization"), f("PaymentDate"), f("PaymentId"), f("PaymentRRText"), f("PaymentXactId"),
                             cv.Whole(f("PaymentNo"), QStringLiteral("A payment number"))}});
    }
}

} // namespace

// On failure the rows gathered so far stay in the result, so a caller must test error before
// passing them to Store.
Fetched Fetch(clsOnline& online, const Request& rq, const std::function<void(int, int, const Confirmation&)>& progress)
{
    Fetched out;
    Convert cv;
    // Both ids are converted before the first call, so a bad one stops the download without any
    // request.
    const int assocId = cv.Whole(rq.enAssocId, QStringLiteral("The online association id"));
    const int showId = cv.Whole(rq.enShowId, QStringLiteral("The online show id"));
    if (!cv.error.isEmpty()) {
        out.error = cv.error;
        return out;
    }
    const auto events = ReadReply(online.txGetEvents(rq.login, rq.pwd, assocId, showId), &out.error);
    if (!events)
        return out;
    // The perfs are the whole show's: fetched once, stored under every event.
    const auto perfs = ReadReply(online.txGetPerfs(rq.login, rq.pwd, assocId, showId), &out.error);
    if (!perfs)
        return out;
    for (const ReplyRecord& e : events->records) {
        // Event fields are taken by position, and their order differs from that of the columns:
        // field 6 is the format, 5 the stock code, 3 the amount and 4 the number of contestants.
        const int eventId = cv.Whole(e.Field(1), QStringLiteral("An event id"));
        out.rows.push_back({"EnEvents",
                            {"EventId", "EventName", "EventFormat", "EventStockReq", "EventAmt", "EventNoOfContest"},
                            {eventId, e.Field(2), e.Field(6), QString::number(cv.Whole(e.Field(5), QStringLiteral("A stock code"))),
                             Convert::Number(e.Field(3)), cv.Whole(e.Field(4), QStringLiteral("A number of contestants"))}});
        // 3 events and 4 perfs give 12 rows in EnPerfs.
        for (const ReplyRecord& p : perfs->records)
            out.rows.push_back({"EnPerfs", {"EventId", "PerfId", "PerfName"},
                                {eventId, cv.Whole(p.Field(1), QStringLiteral("A perf id")), p.Field(2)}});
    }
    // One check for all events and perfs above: their loop goes on after a failed conversion, and
    // this return comes before any confirmation is asked for.
    if (!cv.error.isEmpty()) {
        out.error = cv.error;
        return out;
    }
    const auto keys = ReadReply(online.txGetEntries(rq.login, rq.pwd), &out.error);
    if (!keys)
        return out;
    const int count = int(keys->records.size());
    for (int u = 1; u <= count; ++u) {
        Confirmation c{keys->records[size_t(u - 1)].Field(1), {}, {}};
        const auto reply = ReadReply(online.txGetEntry(rq.login, rq.pwd, c.key), &out.error);
        if (reply)
            AddConfirmation(*reply, cv, out, c);
        // Covers both ways a confirmation can fail: a reply that could not be read, with its
        // reason in out.error, and a number that did not convert, with its reason in cv.error.
        if (!out.error.isEmpty() || !cv.error.isEmpty()) {
            if (out.error.isEmpty())
                out.error = cv.error;
            // The confirmation is named by the DisplayConfirm of its reply. Its key is used when
            // no reply was read, which leaves shown empty, or when that field is blank.
            out.failedConfirmation = c.shown.value(0, c.key);
            if (out.failedConfirmation.isEmpty())
                out.failedConfirmation = c.key;
            return out;
        }
        out.confirmations.push_back(c);
        if (progress)
            progress(u, count, c);
    }
    return out;
}

ActionResult Store(const QString& showName, const QString& enAssocId, const QString& enShowId, const QString& downloaded,
                   const std::vector<Row>& rows, qint64* showId)
{
    Convert cv;
    const int assocId = cv.Whole(enAssocId, QString());
    const int onlineShowId = cv.Whole(enShowId, QString());
    // The new id is read in the same transaction as the inserts that use it. A false from the body
    // stops the store at the first insert that fails.
    return WriteTransaction::Perform(Module1::Db(), [&] {
        *showId = Values::ToLong(Module1::ExecSql(QStringLiteral("select max(ShowId) from EnShows")).Value(0)) + 1;
        if (!Module1::ExecOk(QStringLiteral("insert into EnShows (ShowId, ShowName, DateDownloaded, EnAssocId, EnShowId) values (?, ?, ?, ?, ?)"),
                             {*showId, showName, downloaded.left(30), assocId, onlineShowId}))
            return false;
        for (const Row& r : rows) {
            QVariantList values{*showId};
            values << r.values;
            // For columns A and B the statement ends in (ShowId, A, B) values (?, ?, ?): the first
            // mark takes the show id, the others the row's values in order. Table and column names
            // stand in the text itself, since only values can be bound; Fetch builds them from
            // literals.
            const QString marks = QStringLiteral(", ?").repeated(r.columns.size());
            if (!Module1::ExecOk(QStringLiteral("insert into %1 (ShowId, %2) values (?%3)")
                                     .arg(QLatin1String(r.table), r.columns.join(QStringLiteral(", ")), marks),
                                 values))
                return false;
        }
        return true;
    });
}

} // namespace OnlineDownload
