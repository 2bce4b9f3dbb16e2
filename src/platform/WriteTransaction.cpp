#include "platform/WriteTransaction.h"

#include "platform/ProgramState.h"

#include "platform/ServerBatch.h"
#include "platform/SqlLog.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <utility>

namespace {
struct State {
    int depth = 0;
    bool doomed = false; // an inner guard rolled back: the outer one must not commit
    // A batched transaction: whether its BEGIN went, the writes held back, and the first failure.
    bool batched = false;
    bool begun = false;
    std::vector<ServerBatch::Statement> held;
    bool failed = false;
    bool busy = false;
    QString error;
};
QHash<QString, State>& States()
{
    static QHash<QString, State> states;
    return states;
}
const ProgramState::Registrar reset{[] { States().clear(); }};

using ServerBatch::OnServer;
bool LockRefused(const QString& sqlState) { return sqlState == QLatin1String("55P03"); } // lock_not_available

// A text of several statements gives one result each; the driver reports only the first one's
// error from exec, so every later result is walked for its own.
bool Run(const QSqlDatabase& db, const QString& sql, QString* error, bool* busy = nullptr)
{
    QSqlQuery q(db);
    if (q.exec(sql)) {
        while (q.nextResult()) {
        }
        if (q.lastError().type() == QSqlError::NoError) return true;
    }
    *error = q.lastError().text();
    // SQLite's BUSY (5) and LOCKED (6), extended codes included; PostgreSQL's lock_not_available.
    const QString native = q.lastError().nativeErrorCode();
    const bool locked = OnServer(db) ? LockRefused(native) : ((native.toInt() & 0xff) == 5 || (native.toInt() & 0xff) == 6);
    if (busy && locked) *busy = true;
    SqlLog::Record(sql, *error);
    return false;
}
// Every workstation's writers lock one key: largest-plus-one ids are read and inserted by one writer
// at a time, as BEGIN IMMEDIATE gives on SQLite. Released with the transaction; the wait is the
// connection's lock_timeout, as SQLite's is its busy timeout.
// On the server both go in one round trip: one text whose statements run in turn, stopping at the
// first that fails (the lock's wait), which leaves the transaction to roll back.
bool Begin(const QSqlDatabase& db, QString* error, bool* busy)
{
    if (!OnServer(db)) return Run(db, QStringLiteral("BEGIN IMMEDIATE"), error, busy);
    static const QString begin = QStringLiteral("BEGIN; SELECT pg_advisory_xact_lock(%1)").arg(WriteTransaction::ServerLockKey);
    if (Run(db, begin, error, busy)) return true;
    QString ignored;
    if (db.isOpen()) Run(db, QStringLiteral("ROLLBACK"), &ignored);
    return false;
}

// What Begin sends, as statements of a batch.
std::vector<ServerBatch::Statement> BeginStatements()
{
    return {{QStringLiteral("BEGIN"), {}}, {QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(WriteTransaction::ServerLockKey), {}}};
}

// A batch of the transaction; its failure is kept for the commit, and the failed statement logged.
ServerBatch::Outcome Send(const QSqlDatabase& db, State& s, std::vector<ServerBatch::Statement> statements)
{
    if (!s.begun) {
        std::vector<ServerBatch::Statement> opening = BeginStatements();
        statements.insert(statements.begin(), opening.begin(), opening.end());
        s.begun = true;
    }
    ServerBatch::Outcome out = ServerBatch::Run(db, statements);
    if (!out.ok) {
        if (!s.failed) {
            s.error = out.error;
            s.busy = LockRefused(out.nativeCode);
        }
        s.failed = true;
        const bool known = out.failed >= 0 && out.failed < int(statements.size());
        SqlLog::Record(known ? statements[size_t(out.failed)].sql : QStringLiteral("batch"), out.error);
    }
    return out;
}
} // namespace

WriteTransaction::WriteTransaction(const QSqlDatabase& db, Sending sending) : m_db(db), m_key(db.connectionName())
{
    if (!m_db.isValid() || !m_db.isOpen()) {
        // A server connection is closed only when its session ended and could not be opened again.
        m_lost = m_db.isValid() && OnServer(m_db);
        m_error = m_lost ? QStringLiteral("The connection to the server was lost.") : QStringLiteral("No database is open.");
        return;
    }
    State& s = States()[m_key];
    if (s.depth == 0) {
        s = State{};
        s.batched = sending == Sending::Batched && OnServer(m_db) && ServerBatch::Available(m_db);
        if (!s.batched && !Begin(m_db, &m_error, &m_busy)) {
            m_lost = OnServer(m_db) && !m_db.isOpen();
            return;
        }
        m_outer = true;
    }
    ++s.depth;
    m_active = true;
}

WriteTransaction::~WriteTransaction()
{
    if (m_active && !m_done) Finish(false);
}

bool WriteTransaction::Commit()
{
    if (!m_active || m_done) return false;
    const bool doomed = States()[m_key].doomed;
    Finish(!doomed);
    return !doomed && m_error.isEmpty();
}

bool WriteTransaction::CanBatchWhole(const QSqlDatabase& db)
{
    return db.isValid() && db.isOpen() && OnServer(db) && !InProgress(db) && ServerBatch::Available(db);
}

bool WriteTransaction::CanCommitWith() const
{
    return m_active && !m_done && m_outer && Batching(m_db) && m_db.isOpen();
}

std::optional<Recordset> WriteTransaction::CommitWith(ServerBatch::Statement last)
{
    if (!CanCommitWith()) return std::nullopt;
    State& s = States()[m_key];
    if (s.doomed || s.failed) {
        Finish(true); // tells the failure, and rolls back
        return std::nullopt;
    }
    m_done = true;
    --s.depth;
    return FinishBatched(true, std::move(last));
}

void WriteTransaction::Rollback()
{
    if (m_active && !m_done) Finish(false);
}

bool WriteTransaction::Busy() const
{
    if (m_busy || !m_active || m_done) return m_busy;
    const auto it = States().constFind(m_key);
    return it != States().constEnd() && it->batched && it->busy;
}

bool WriteTransaction::Lost() const
{
    if (m_lost || !OnServer(m_db) || !m_active || m_done) return m_lost;
    m_lost = SessionLost(m_db);
    return m_lost;
}

// libpq may hand back the server's last words before it has seen the session end: asked once more,
// which a live session answers (or refuses, in a failed transaction) and a dead one cannot.
bool WriteTransaction::SessionLost(const QSqlDatabase& db)
{
    if (!db.isValid() || !OnServer(db)) return false;
    if (db.isOpen()) QSqlQuery(db).exec(QStringLiteral("SELECT 1"));
    return !db.isOpen();
}

bool WriteTransaction::InProgress(const QSqlDatabase& db)
{
    const auto it = States().constFind(db.connectionName());
    return it != States().constEnd() && it->depth > 0;
}

void WriteTransaction::Finish(bool commit)
{
    m_done = true;
    State& s = States()[m_key];
    --s.depth;
    if (!commit) s.doomed = true;
    if (!m_outer) {
        m_lost = OnServer(m_db) && !m_db.isOpen();
        return;
    }
    if (s.batched) {
        FinishBatched(commit && !s.doomed);
        return;
    }
    if (OnServer(m_db) && !m_db.isOpen()) {
        m_error = QStringLiteral("The connection to the server was lost."); // the server rolled it back
    } else if (commit && !s.doomed) {
        if (!Run(m_db, QStringLiteral("COMMIT"), &m_error, &m_busy)) Run(m_db, QStringLiteral("ROLLBACK"), &m_error);
    } else {
        QString ignored;
        Run(m_db, QStringLiteral("ROLLBACK"), &ignored);
    }
    // The server rolls back a transaction whose session ended.
    m_lost = OnServer(m_db) && !m_db.isOpen();
    States().remove(m_key);
}

std::optional<Recordset> WriteTransaction::FinishBatched(bool commit, std::optional<ServerBatch::Statement> last)
{
    State& s = States()[m_key];
    m_busy = m_busy || s.busy;
    QString ignored;
    std::optional<Recordset> rows;
    if (!m_db.isOpen()) {
        if (s.begun || !s.held.empty() || last) m_error = QStringLiteral("The connection to the server was lost."); // the server rolled it back
    } else if (commit && s.failed) {
        m_error = s.error;
        Run(m_db, QStringLiteral("ROLLBACK"), &ignored);
    } else if (commit && (s.begun || !s.held.empty() || last)) {
        std::vector<ServerBatch::Statement> batch = std::exchange(s.held, {});
        if (last) batch.push_back(std::move(*last));
        batch.push_back({QStringLiteral("COMMIT"), {}});
        ServerBatch::Outcome out = Send(m_db, s, std::move(batch));
        if (!out.ok) {
            m_error = s.error;
            m_busy = s.busy;
            if (m_db.isOpen()) Run(m_db, QStringLiteral("ROLLBACK"), &ignored);
        } else if (last && out.rows.size() >= 2) {
            rows = std::move(out.rows[out.rows.size() - 2]);
        }
    } else if (s.begun) {
        Run(m_db, QStringLiteral("ROLLBACK"), &ignored);
    }
    m_lost = !m_db.isOpen();
    States().remove(m_key);
    return rows;
}

bool WriteTransaction::Batching(const QSqlDatabase& db)
{
    const auto it = States().constFind(db.connectionName());
    return it != States().constEnd() && it->depth > 0 && it->batched;
}

void WriteTransaction::Hold(const QSqlDatabase& db, ServerBatch::Statement write) { States()[db.connectionName()].held.push_back(std::move(write)); }

ServerBatch::Outcome WriteTransaction::RunBatched(const QSqlDatabase& db, ServerBatch::Statement statement)
{
    State& s = States()[db.connectionName()];
    std::vector<ServerBatch::Statement> batch = std::exchange(s.held, {});
    batch.push_back(std::move(statement));
    ServerBatch::Outcome out = Send(db, s, std::move(batch));
    if (out.ok && !out.rows.empty()) out.rows.erase(out.rows.begin(), out.rows.end() - 1); // the statement's own
    return out;
}

bool WriteTransaction::SendHeld(const QSqlDatabase& db)
{
    if (!Batching(db)) return true;
    State& s = States()[db.connectionName()];
    if (s.held.empty()) return !s.failed;
    return Send(db, s, std::exchange(s.held, {})).ok;
}

ActionResult WriteTransaction::Perform(const QSqlDatabase& db, const std::function<bool()>& writes)
{
    WriteTransaction tx(db);
    if (!tx.Active() || !writes() || !tx.Commit()) return ActionResult::NotWritten(tx);
    return ActionResult::Done();
}
