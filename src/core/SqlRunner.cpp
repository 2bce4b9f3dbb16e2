#include "core/SqlRunner.h"

#include "platform/ProgramState.h"

#include "platform/ServerBatch.h"
#include "platform/SqlLog.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"

#include <memory>

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>

#include <libpq-fe.h>
#include <sqlite3.h>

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
    int utf8 = -1; // whether the file stores its texts as UTF-8; -1 until asked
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
    q->setForwardOnly(!ServerBatch::OnServer(db));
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
    if (!params.isEmpty() || !ServerBatch::OnServer(db)) return false;
    static const QRegularExpression dml(QStringLiteral("^\\s*(select|insert|update|delete|with|values)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return !dml.match(sql).hasMatch();
}

// A failure while stepping, in QSQLITE's words.
QString FetchError(sqlite3* handle)
{
    const QString engine = QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(handle)));
    const QString driver = QCoreApplication::translate("QSQLiteResult", "Unable to fetch row");
    return engine.isEmpty() ? driver : engine + QLatin1Char(' ') + driver;
}

sqlite3_stmt* SqliteStatement(const QSqlDatabase& db, const QSqlQuery& q)
{
    if (db.driverName() != QLatin1String("QSQLITE")) return nullptr;
    const QVariant stmtHandle = q.result() ? q.result()->handle() : QVariant();
    if (!stmtHandle.isValid() || qstrcmp(stmtHandle.typeName(), "sqlite3_stmt*") != 0) return nullptr;
    return *static_cast<sqlite3_stmt* const*>(stmtHandle.constData());
}

// Qt's binding of each value builds a placeholder name and looks it up: for a row change that
// returns no rows, SQLite's statement (Qt's own, prepared above) is bound and stepped directly.
// Anything it does not take as Qt would, and any failure, goes the way Qt goes, so the outcome and
// its error text are Qt's. A failed row change leaves nothing behind, so running it again is safe.
enum class Direct { Done, Failed, NotTaken };
Direct RunDirect(const QSqlDatabase& db, QSqlQuery& q, const QVariantList& params, Outcome* out)
{
    if (params.isEmpty()) return Direct::NotTaken;
    sqlite3_stmt* stmt = SqliteStatement(db, q);
    if (!stmt || sqlite3_column_count(stmt) != 0 || sqlite3_bind_parameter_count(stmt) != params.size())
        return Direct::NotTaken;
    std::vector<QVariant> values;
    values.reserve(params.size());
    for (const QVariant& p : params) {
        values.push_back(BindValue(p));
        switch (values.back().typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::Double:
        case QMetaType::QString: case QMetaType::QByteArray: break;
        default: return Direct::NotTaken;
        }
    }
    sqlite3_reset(stmt);
    int rc = SQLITE_OK;
    for (int i = 0; i < int(values.size()) && rc == SQLITE_OK; ++i) {
        const QVariant& v = values[size_t(i)];
        if (v.isNull()) { // a typed NULL, as read from a NULL column: Qt binds it as NULL, not 0
            rc = sqlite3_bind_null(stmt, i + 1);
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Int: rc = sqlite3_bind_int(stmt, i + 1, v.toInt()); break;
        case QMetaType::UInt:
        case QMetaType::LongLong: rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong()); break;
        case QMetaType::Double: rc = sqlite3_bind_double(stmt, i + 1, v.toDouble()); break;
        case QMetaType::QString: {
            const QString* s = static_cast<const QString*>(v.constData());
            rc = s->isNull() ? sqlite3_bind_null(stmt, i + 1)
                             : sqlite3_bind_text16(stmt, i + 1, s->unicode(), int(s->size() * sizeof(QChar)), SQLITE_STATIC);
            break;
        }
        default: {
            const QByteArray* b = static_cast<const QByteArray*>(v.constData());
            rc = b->isNull() ? sqlite3_bind_null(stmt, i + 1)
                             : sqlite3_bind_blob(stmt, i + 1, b->constData(), int(b->size()), SQLITE_STATIC);
            break;
        }
        }
    }
    sqlite3* handle = sqlite3_db_handle(stmt);
    const bool inTransaction = !sqlite3_get_autocommit(handle);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    // A lock still held by another writer after the busy wait is reported as Qt reports it, without
    // waiting a second time. A failure that ended the open transaction (a full disk, say) is reported
    // too: run again it would write outside the transaction.
    const bool locked = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED
                        || (rc != SQLITE_DONE && inTransaction && sqlite3_get_autocommit(handle));
    if (locked) {
        out->error = FetchError(handle);
        out->nativeCode = rc;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt); // the bound texts are not kept past this call
    if (locked) return Direct::Failed;
    if (rc != SQLITE_DONE) return Direct::NotTaken;
    out->insertId = sqlite3_last_insert_rowid(handle);
    out->ok = true;
    return Direct::Done;
}

bool g_readDirectly = true;

bool StoredAsUtf8(const QSqlDatabase& db, sqlite3* handle)
{
    int& known = Caches()[db.connectionName()].utf8;
    if (known < 0) {
        sqlite3_stmt* pragma = nullptr;
        if (sqlite3_prepare_v2(handle, "pragma encoding", -1, &pragma, nullptr) == SQLITE_OK && sqlite3_step(pragma) == SQLITE_ROW)
            known = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(pragma, 0)), "UTF-8") == 0 ? 1 : 0;
        sqlite3_finalize(pragma);
    }
    return known == 1;
}

bool Ascii(const unsigned char* text, int size)
{
    unsigned char any = 0;
    for (int i = 0; i < size; ++i) any |= text[i];
    return any < 0x80;
}

// The rows after the first (which QSQLITE's exec has stepped, and Qt has given) read from SQLite's
// statement into the recordset, each value as QSQLITE's fetch makes it, and a failure reported in
// its words. A text of ASCII characters is copied from the stored UTF-8 without a QString; any
// other text is read as UTF-16, as QSQLITE reads it.
enum class Rows { Read, Failed, NotTaken };
Rows ReadRest(const QSqlDatabase& db, const QSqlQuery& q, Recordset& rs, QString* error)
{
    sqlite3_stmt* stmt = g_readDirectly && q.isForwardOnly() ? SqliteStatement(db, q) : nullptr;
    const QSql::NumericalPrecisionPolicy policy = q.numericalPrecisionPolicy();
    const int n = rs.FieldCount();
    if (!stmt || (policy != QSql::LowPrecisionDouble && policy != QSql::HighPrecision) || sqlite3_column_count(stmt) != n)
        return Rows::NotTaken;
    sqlite3* handle = sqlite3_db_handle(stmt);
    const bool utf8 = StoredAsUtf8(db, handle);
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) return Rows::Read;
        if (rc != SQLITE_ROW) {
            // QSQLITE takes the message of a generic error after the reset that sets it.
            const bool resetFirst = rc == SQLITE_ERROR || rc == SQLITE_CONSTRAINT;
            if (resetFirst) sqlite3_reset(stmt);
            *error = FetchError(handle);
            if (!resetFirst) sqlite3_reset(stmt);
            return Rows::Failed;
        }
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER: rs.AppendLongLong(sqlite3_column_int64(stmt, i)); break;
            case SQLITE_FLOAT: rs.AppendReal(sqlite3_column_double(stmt, i)); break;
            case SQLITE_NULL: rs.AppendNull(QMetaType::QString); break;
            case SQLITE_BLOB:
                rs.AppendValue(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i)));
                break;
            default: {
                const unsigned char* text = utf8 ? sqlite3_column_text(stmt, i) : nullptr;
                const int size = text ? sqlite3_column_bytes(stmt, i) : 0;
                if (text && Ascii(text, size)) {
                    rs.AppendLatin1(reinterpret_cast<const char*>(text), size);
                } else {
                    rs.AppendValue(QString(static_cast<const QChar*>(sqlite3_column_text16(stmt, i)),
                                           sqlite3_column_bytes16(stmt, i) / qsizetype(sizeof(QChar))));
                }
                break;
            }
            }
        }
    }
}

// QPSQL's reading of a whole result, value by value as its data() makes them, from its own libpq
// result; a text of ASCII characters without a QString. Only results of numbers, yes/no and texts
// are taken, and only while the session speaks UTF-8.
Rows ReadServerRows(const QSqlDatabase& db, const QSqlQuery& q, Recordset& rs)
{
    if (!g_readDirectly || !ServerBatch::OnServer(db) || q.isForwardOnly()
        || q.numericalPrecisionPolicy() != QSql::LowPrecisionDouble || !q.result())
        return Rows::NotTaken;
    const QVariant resultHandle = q.result()->handle();
    const QVariant sessionHandle = db.driver()->handle();
    if (!resultHandle.isValid() || qstrcmp(resultHandle.typeName(), "pg_result*") != 0 || !sessionHandle.isValid()
        || qstrcmp(sessionHandle.typeName(), "pg_conn*") != 0)
        return Rows::NotTaken;
    const PGresult* r = *static_cast<PGresult* const*>(resultHandle.constData());
    PGconn* conn = *static_cast<PGconn* const*>(sessionHandle.constData());
    const int n = rs.FieldCount();
    if (!r || !conn || PQresultStatus(r) != PGRES_TUPLES_OK || PQnfields(r) != n
        || qstrcmp(pg_encoding_to_char(PQclientEncoding(conn)), "UTF8") != 0)
        return Rows::NotTaken;
    std::vector<QMetaType::Type> types(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) {
        types[size_t(c)] = rs.FieldAt(c).type;
        switch (types[size_t(c)]) {
        case QMetaType::Bool: case QMetaType::LongLong: case QMetaType::Int: case QMetaType::Double: case QMetaType::QString: break;
        default: return Rows::NotTaken;
        }
    }
    for (int row = 0, rows = PQntuples(r); row < rows; ++row) {
        for (int c = 0; c < n; ++c) {
            const QMetaType::Type type = types[size_t(c)];
            if (PQgetisnull(r, row, c)) {
                rs.AppendNull(type);
                continue;
            }
            const char* val = PQgetvalue(r, row, c);
            switch (type) {
            case QMetaType::Bool: rs.AppendValue(QVariant(val[0] == 't')); break;
            case QMetaType::Int: rs.AppendValue(QVariant(atoi(val))); break;
            case QMetaType::LongLong: {
                const QByteArray raw = QByteArray::fromRawData(val, qstrlen(val));
                rs.AppendValue(val[0] == '-' ? QVariant(raw.toLongLong()) : QVariant(raw.toULongLong()));
                break;
            }
            case QMetaType::Double: {
                bool ok = false;
                double d = QByteArray::fromRawData(val, qstrlen(val)).toDouble(&ok);
                if (!ok) {
                    if (qstricmp(val, "NaN") == 0) d = qQNaN();
                    else if (qstricmp(val, "Infinity") == 0) d = qInf();
                    else if (qstricmp(val, "-Infinity") == 0) d = -qInf();
                }
                if (ok || qIsNaN(d) || qIsInf(d)) rs.AppendReal(d);
                else rs.AppendValue(QVariant()); // what QPSQL gives for a number it cannot read
                break;
            }
            default: {
                const int size = int(qstrlen(val));
                if (Ascii(reinterpret_cast<const unsigned char*>(val), size)) rs.AppendLatin1(val, size);
                else rs.AppendValue(QString::fromUtf8(val));
                break;
            }
            }
        }
    }
    return Rows::Read;
}

} // namespace

void ReadRowsDirectly(bool on) { g_readDirectly = on; }

void ForgetConnection(const QString& connectionName)
{
    Caches().remove(connectionName);
    ServerBatch::ForgetConnection(connectionName);
}

namespace {
// A statement of a batched transaction: held back when its result goes unread, otherwise sent with
// what is held. WriteTransaction logs a failure.
Recordset RunBatched(const QSqlDatabase& db, const QString& sql, const QVariantList& params, const QString& fallbackField,
                     Outcome& out, Result result)
{
    ServerBatch::Statement statement{sql, {}};
    statement.values.reserve(params.size());
    for (const QVariant& p : params) statement.values << BindValue(p);
    if (result == Result::Unread) {
        WriteTransaction::Hold(db, std::move(statement));
        out.ok = true;
        return Recordset();
    }
    ServerBatch::Outcome sent = WriteTransaction::RunBatched(db, std::move(statement));
    if (!sent.ok) {
        out.error = sent.error;
        out.nativeCode = sent.nativeCode.toInt();
        return Recordset::Fallback(fallbackField);
    }
    out.ok = true;
    return sent.rows.empty() ? Recordset() : std::move(sent.rows.back());
}
} // namespace

Recordset Run(const QSqlDatabase& db, const QString& sql, const QVariantList& params,
              const QString& fallbackField, Outcome* outcome, Result result)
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
    if (WriteTransaction::Batching(db)) return RunBatched(db, sql, params, fallbackField, out, result);
    bool ok = false;
    const std::shared_ptr<QSqlQuery> statement = ServerDdl(db, sql, params) ? std::make_shared<QSqlQuery>(db) : Prepared(db, sql, &ok);
    QSqlQuery& q = *statement;
    struct Reset { // a kept statement holds no lock between uses
        QSqlQuery& q;
        ~Reset() { q.finish(); }
    } reset{q};
    if (ok) {
        switch (RunDirect(db, q, params, &out)) {
        case Direct::Done: return Recordset(); // a closed result, as below
        case Direct::Failed: SqlLog::Record(sql, out.error); return Recordset::Fallback(fallbackField);
        case Direct::NotTaken: break;
        }
    }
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
    if (!ServerBatch::OnServer(db)) out.insertId = q.lastInsertId().toLongLong();
    Recordset rs;
    if (!q.isSelect()) return rs; // a closed result: no fields, BOF and EOF
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    for (int i = 0; i < n; ++i)
        rs.AppendField(rec.fieldName(i), static_cast<QMetaType::Type>(rec.field(i).metaType().id()));
    std::vector<QVariant> row;
    const auto next = [&] {
        if (!q.next()) return false;
        row.resize(n);
        for (int i = 0; i < n; ++i) row[i] = q.value(i);
        rs.AppendRow(row); // the recordset copies the values; the row is reused
        return true;
    };
    QString stepError;
    bool stepFailed = false;
    if (ReadServerRows(db, q, rs) == Rows::Read) {
        rs.MoveFirst();
        return rs;
    }
    if (next()) {
        const Rows rest = ReadRest(db, q, rs, &stepError);
        stepFailed = rest == Rows::Failed;
        if (rest == Rows::NotTaken)
            while (next()) {
            }
    }
    if (q.lastError().isValid()) {
        stepFailed = true;
        stepError = q.lastError().text();
    }
    if (stepFailed) { // a failure while stepping through the rows
        out.ok = false;
        out.error = stepError;
        SqlLog::Record(sql, out.error);
        return Recordset::Fallback(fallbackField);
    }
    rs.MoveFirst();
    return rs;
}

} // namespace SqlRunner
