#include "core/SqlRunner.h"

#include "platform/ProgramState.h"

#include "platform/SqlLog.h"
#include "platform/Values.h"

#include <memory>

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>

namespace SqlRunner {

namespace {
// The engine's UTF-16 reading swallows the character after a lone surrogate: such a text is bound
// with each lone surrogate replaced by U+FFFD. NUL characters are taken out: PostgreSQL refuses a
// text holding one, and SQLite would store a text that the screens show cut short.
QString WellFormed(QString text)
{
    if (text.contains(QChar::Null)) text.remove(QChar::Null);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) ++i;
        else if (c.isSurrogate()) text[i] = QChar::ReplacementCharacter;
    }
    return text;
}
} // namespace

QVariant BindValue(const QVariant& v)
{
    if (!v.isValid()) return QVariant(QMetaType(QMetaType::QString));
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::QDate: return Values::IsoDate(v.toDate());
    case QMetaType::QDateTime: return Values::IsoDateTime(v.toDateTime());
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QString: return WellFormed(v.toString());
    default: return v;
    }
}

namespace {

// Prepared statements kept per connection: the same one-row update run thousands of times in one
// action is prepared once. Bounded, and dropped with the connection.
constexpr int kCachedStatements = 128;
struct StatementCache {
    QHash<QString, std::shared_ptr<QSqlQuery>> byText;
};
QHash<QString, StatementCache>& Caches()
{
    static QHash<QString, StatementCache> caches;
    return caches;
}
const ProgramState::Registrar reset{[] { Caches().clear(); }};

std::shared_ptr<QSqlQuery> Prepared(const QSqlDatabase& db, const QString& sql, bool* ok)
{
    StatementCache& cache = Caches()[db.connectionName()];
    if (auto hit = cache.byText.value(sql)) {
        *ok = true;
        return hit;
    }
    auto q = std::make_shared<QSqlQuery>(db);
    // QPSQL reads a forward-only result one row per libpq result: a whole result at once is far cheaper.
    q->setForwardOnly(db.driverName() != QLatin1String("QPSQL"));
    *ok = q->prepare(sql);
    if (*ok) {
        if (cache.byText.size() >= kCachedStatements) cache.byText.clear();
        cache.byText.insert(sql, q);
    }
    return q;
}

// PostgreSQL prepares only queries and row changes: a statement such as DROP TABLE runs as it is.
bool ServerDdl(const QSqlDatabase& db, const QString& sql, const QVariantList& params)
{
    if (!params.isEmpty() || db.driverName() != QLatin1String("QPSQL")) return false;
    static const QRegularExpression dml(QStringLiteral("^\\s*(select|insert|update|delete|with|values)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return !dml.match(sql).hasMatch();
}

} // namespace

void ForgetConnection(const QString& connectionName) { Caches().remove(connectionName); }

Recordset Run(const QSqlDatabase& db, const QString& sql, const QVariantList& params,
              const QString& fallbackField, Outcome* outcome)
{
    Outcome local;
    Outcome& out = outcome ? *outcome : local;
    out = Outcome();
    SqlLog::Ran();
    if (!db.isValid() || !db.isOpen()) {
        out.error = QStringLiteral("No database is open.");
        SqlLog::Record(sql, out.error);
        return Recordset::Fallback(fallbackField);
    }
    bool ok = false;
    const std::shared_ptr<QSqlQuery> statement = ServerDdl(db, sql, params) ? std::make_shared<QSqlQuery>(db) : Prepared(db, sql, &ok);
    QSqlQuery& q = *statement;
    struct Reset { // a kept statement holds no lock between uses
        QSqlQuery& q;
        ~Reset() { q.finish(); }
    } reset{q};
    if (ok) {
        for (int i = 0; i < params.size(); ++i) q.bindValue(i, BindValue(params[i]));
        ok = q.exec();
    } else if (ServerDdl(db, sql, params)) {
        ok = q.exec(sql);
    }
    if (!ok) {
        out.error = q.lastError().text();
        out.nativeCode = q.lastError().nativeErrorCode().toInt();
        SqlLog::Record(sql, out.error);
        return Recordset::Fallback(fallbackField);
    }
    out.ok = true;
    // QPSQL's lastInsertId asks the server for lastval(), a failed statement that aborts the transaction.
    if (db.driverName() != QLatin1String("QPSQL")) out.insertId = q.lastInsertId().toLongLong();
    Recordset rs;
    if (!q.isSelect()) return rs; // a closed result: no fields, BOF and EOF
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    for (int i = 0; i < n; ++i)
        rs.AppendField(rec.fieldName(i), static_cast<QMetaType::Type>(rec.field(i).metaType().id()));
    std::vector<QVariant> row;
    while (q.next()) {
        row.resize(n);
        for (int i = 0; i < n; ++i) row[i] = q.value(i);
        rs.AppendRow(row); // the recordset copies the values; the row is reused
    }
    if (q.lastError().isValid()) { // a failure while stepping through the rows
        out.ok = false;
        out.error = q.lastError().text();
        SqlLog::Record(sql, out.error);
        return Recordset::Fallback(fallbackField);
    }
    rs.MoveFirst();
    return rs;
}

} // namespace SqlRunner
