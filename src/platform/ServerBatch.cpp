#include "platform/ServerBatch.h"

#include "platform/ProgramState.h"
#include "platform/Values.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDriver>
#include <QtMath>

#include <charconv>

#include <libpq-fe.h>
#include <poll.h>

namespace ServerBatch {

namespace {

// Statements prepared in each session, by text. Texts past the bound run unprepared rather than
// leave statements behind on the server.
constexpr int kPreparedStatements = 128;
struct Prepared {
    QByteArray name;
    int marks = 0;
};
struct Session {
    PGconn* conn = nullptr;
    QHash<QString, Prepared> statements;
};
// Names are never given twice in the process: a session whose list was dropped keeps its statements.
quint64 g_lastName = 0;
QHash<QString, Session>& Sessions()
{
    static QHash<QString, Session> sessions;
    return sessions;
}
const ProgramState::Registrar forgetSessions{[] { Sessions().clear(); }};

PGconn* Connection(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.isOpen() || !OnServer(db)) return nullptr;
    const QVariant handle = db.driver()->handle();
    // QPSQL hands its session out as libpq's PGconn, a pointer to struct pg_conn.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "pg_conn*") != 0) return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

// `?` marks numbered as the server's $1, $2, ...; a mark inside quotes is text.
QByteArray Numbered(const QString& sql, int* count)
{
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    int n = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            out += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
        } else {
            out += c;
        }
    }
    *count = n;
    return out.toUtf8();
}

// An integer's decimal digits (QByteArray::number takes several times as long).
template <class Integer> QByteArray Decimal(Integer n)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return QByteArray(digits, static_cast<qsizetype>(end - digits));
}

// A text's UTF-8 bytes; an empty text is empty, not NULL.
QByteArray Utf8NotNull(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.isNull()) bytes = QByteArray("");
    return bytes;
}

// A value as the server reads a parameter's text; a null array is NULL.
QByteArray Text(const QVariant& v)
{
    if (Values::BindsNull(v)) return QByteArray();
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (qIsNaN(d)) return QByteArrayLiteral("NaN");
        if (qIsInf(d)) return d < 0 ? QByteArrayLiteral("-Infinity") : QByteArrayLiteral("Infinity");
        return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::QByteArray: return QByteArrayLiteral("\\x") + v.toByteArray().toHex();
    // Numbers and texts straight to the bytes, as toString() would spell them.
    case QMetaType::Int: return Decimal(v.toInt());
    case QMetaType::LongLong: return Decimal(v.toLongLong());
    case QMetaType::UInt: return Decimal(v.toUInt());
    case QMetaType::ULongLong: return Decimal(v.toULongLong());
    case QMetaType::QString: return Utf8NotNull(*static_cast<const QString*>(v.constData()));
    default: return Utf8NotNull(v.toString());
    }
}

// The server's types, as QPSQL reads them.
QMetaType::Type TypeOf(Oid oid)
{
    switch (oid) {
    case 16: return QMetaType::Bool;
    case 20: return QMetaType::LongLong;
    case 21: case 23: return QMetaType::Int;
    case 26: return QMetaType::UInt;
    case 700: case 701: case 1700: return QMetaType::Double;
    case 1082: return QMetaType::QDate;
    case 1083: return QMetaType::QTime;
    case 1114: case 1184: return QMetaType::QDateTime;
    case 17: return QMetaType::QByteArray;
    default: return QMetaType::QString;
    }
}

// The server writes NaN and the infinities as words, which the number reading takes for garbage.
double Double(const QByteArray& raw)
{
    if (raw == "NaN") return qQNaN();
    if (raw == "Infinity") return qInf();
    if (raw == "-Infinity") return -qInf();
    return raw.toDouble();
}

QVariant ValueOf(const PGresult* r, int row, int col, QMetaType::Type type)
{
    if (PQgetisnull(r, row, col)) return QVariant(QMetaType(type));
    const char* text = PQgetvalue(r, row, col);
    const QByteArray raw = QByteArray::fromRawData(text, PQgetlength(r, row, col));
    switch (type) {
    case QMetaType::Bool: return raw == "t";
    case QMetaType::LongLong: return raw.toLongLong();
    case QMetaType::Int: return raw.toInt();
    case QMetaType::UInt: return raw.toUInt();
    case QMetaType::Double: return Double(raw);
    case QMetaType::QDate: return QDate::fromString(QString::fromLatin1(raw), Qt::ISODate);
    case QMetaType::QTime: return QTime::fromString(QString::fromLatin1(raw), Qt::ISODateWithMs);
    case QMetaType::QDateTime: return QDateTime::fromString(QString::fromLatin1(raw), Qt::ISODateWithMs);
    case QMetaType::QByteArray: {
        size_t n = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &n);
        const QByteArray out(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(n));
        PQfreemem(bytes);
        return out;
    }
    default: return QString::fromUtf8(raw);
    }
}

Recordset RowsOf(const PGresult* r)
{
    Recordset rs;
    if (PQresultStatus(r) != PGRES_TUPLES_OK) return rs;
    const int n = PQnfields(r);
    std::vector<QMetaType::Type> types;
    for (int c = 0; c < n; ++c) {
        types.push_back(TypeOf(PQftype(r, c)));
        rs.AppendField(QString::fromUtf8(PQfname(r, c)), types.back());
    }
    std::vector<QVariant> row(static_cast<size_t>(n));
    for (int i = 0, rows = PQntuples(r); i < rows; ++i) {
        for (int c = 0; c < n; ++c) row[size_t(c)] = ValueOf(r, i, c, types[size_t(c)]);
        rs.AppendRow(row);
    }
    rs.MoveFirst();
    return rs;
}

QString ErrorOf(PGconn* conn, const PGresult* r)
{
    const char* message = r ? PQresultErrorMessage(r) : PQerrorMessage(conn);
    return QString::fromUtf8(message).trimmed();
}

// One command sent: a statement's prepare, or its run.
struct SentCommand {
    int statement;
    bool prepare;
};

} // namespace

bool OnServer(const QSqlDatabase& db) { return db.driverName() == QLatin1String("QPSQL"); }

bool Available(const QSqlDatabase& db)
{
    PGconn* conn = Connection(db);
    return conn && PQstatus(conn) == CONNECTION_OK && PQpipelineStatus(conn) == PQ_PIPELINE_OFF && !PQisBusy(conn)
           && PQtransactionStatus(conn) != PQTRANS_ACTIVE;
}

Outcome Run(const QSqlDatabase& db, const std::vector<Statement>& statements)
{
    Outcome out;
    PGconn* conn = Connection(db);
    if (!Available(db) || PQenterPipelineMode(conn) != 1) {
        out.error = QStringLiteral("The server's session cannot take statements now.");
        return out;
    }
    Session& session = Sessions()[db.connectionName()];
    if (session.conn != conn) session = Session{conn, {}};

    std::vector<SentCommand> sent;
    QHash<QString, Prepared> preparing; // the texts prepared in this batch
    bool sendFailed = false;
    for (int i = 0; i < int(statements.size()) && !sendFailed; ++i) {
        const Statement& s = statements[size_t(i)];
        Prepared prepared = session.statements.value(s.sql, preparing.value(s.sql));
        QByteArray sql; // the server's text, made only for a text not yet prepared
        if (prepared.name.isEmpty()) sql = Numbered(s.sql, &prepared.marks);
        if (prepared.marks != s.values.size()) {
            out.error = QStringLiteral("The statement has %1 values for %2 marks.").arg(s.values.size()).arg(prepared.marks);
            out.failed = i;
            sendFailed = true;
            break;
        }
        std::vector<QByteArray> texts;
        std::vector<const char*> values;
        texts.reserve(size_t(s.values.size()));
        values.reserve(size_t(s.values.size()));
        for (const QVariant& v : s.values) texts.push_back(Text(v));
        for (const QByteArray& t : texts) values.push_back(t.isNull() ? nullptr : t.constData());
        if (prepared.name.isEmpty() && session.statements.size() + preparing.size() < kPreparedStatements) {
            prepared.name = "cv_batch_" + QByteArray::number(++g_lastName);
            if (PQsendPrepare(conn, prepared.name.constData(), sql.constData(), prepared.marks, nullptr) != 1) sendFailed = true;
            sent.push_back({i, true});
            preparing.insert(s.sql, prepared);
        }
        const int ok = prepared.name.isEmpty()
                           ? PQsendQueryParams(conn, sql.constData(), prepared.marks, nullptr, values.data(), nullptr, nullptr, 0)
                           : PQsendQueryPrepared(conn, prepared.name.constData(), prepared.marks, values.data(), nullptr, nullptr, 0);
        if (ok != 1) sendFailed = true;
        sent.push_back({i, false});
    }
    if (PQpipelineSync(conn) != 1) sendFailed = true;

    // Every command's results end with a null; the batch ends with its sync point.
    bool lost = false;
    for (const SentCommand& command : sent) {
        bool any = false;
        while (PGresult* r = PQgetResult(conn)) {
            any = true;
            const ExecStatusType status = PQresultStatus(r);
            if ((status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE) && out.failed < 0) {
                out.failed = command.statement;
                out.error = ErrorOf(conn, r);
                if (const char* code = PQresultErrorField(r, PG_DIAG_SQLSTATE)) out.nativeCode = QString::fromLatin1(code);
            } else if (status == PGRES_PIPELINE_ABORTED && out.failed < 0) {
                out.failed = command.statement;
                out.error = QStringLiteral("The statement was not run: one before it failed.");
            } else if (!command.prepare && out.failed < 0) {
                out.rows.push_back(RowsOf(r));
            } else if (command.prepare && status == PGRES_COMMAND_OK) {
                const QString& text = statements[size_t(command.statement)].sql;
                session.statements.insert(text, preparing.value(text));
            }
            PQclear(r);
        }
        if (!any && PQstatus(conn) != CONNECTION_OK) {
            lost = true;
            break;
        }
    }
    if (!lost) {
        while (PGresult* r = PQgetResult(conn)) { // the sync point
            const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (sync) break;
        }
    }
    // A session that ended midway may keep results it can never hand over, and stays in pipeline
    // mode, where it takes no other statement: it is closed, and the next action connects again.
    const bool stuck = PQexitPipelineMode(conn) != 1;
    if (stuck || PQstatus(conn) != CONNECTION_OK) {
        lost = true;
        session = Session{};
    }
    if (out.failed < 0 && (sendFailed || lost)) {
        out.failed = static_cast<int>(out.rows.size());
        out.error = ErrorOf(conn, nullptr);
    }
    if (stuck) QSqlDatabase(db).close();
    out.ok = out.failed < 0;
    return out;
}

bool SessionEnded(const QSqlDatabase& db)
{
    PGconn* conn = Connection(db);
    if (!conn) return false;
    if (PQstatus(conn) != CONNECTION_OK) return true;
    if (PQisBusy(conn) || PQpipelineStatus(conn) != PQ_PIPELINE_OFF || PQtransactionStatus(conn) != PQTRANS_IDLE) return false;
    // The server's last words and the end of the stream come one read each; a live session has
    // nothing to read, and costs one poll.
    pollfd socket{PQsocket(conn), POLLIN, 0};
    for (int reads = 0; reads < 8 && PQstatus(conn) == CONNECTION_OK; ++reads) {
        if (poll(&socket, 1, 0) != 1 || PQconsumeInput(conn) != 1) break;
    }
    return PQstatus(conn) != CONNECTION_OK;
}

void ForgetConnection(const QString& connectionName) { Sessions().remove(connectionName); }

} // namespace ServerBatch
