#include "platform/WriteTransaction.h"

#include "platform/ProgramState.h"

#include "platform/SqlLog.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {
struct State {
    int depth = 0;
    bool doomed = false; // an inner guard rolled back: the outer one must not commit
};
QHash<QString, State>& States()
{
    static QHash<QString, State> states;
    return states;
}
const ProgramState::Registrar reset{[] { States().clear(); }};

bool OnServer(const QSqlDatabase& db) { return db.driverName() == QLatin1String("QPSQL"); }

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
    const bool locked = OnServer(db) ? native == QLatin1String("55P03") : ((native.toInt() & 0xff) == 5 || (native.toInt() & 0xff) == 6);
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
} // namespace

WriteTransaction::WriteTransaction(const QSqlDatabase& db) : m_db(db), m_key(db.connectionName())
{
    if (!m_db.isValid() || !m_db.isOpen()) { m_error = QStringLiteral("No database is open."); return; }
    State& s = States()[m_key];
    if (s.depth == 0) {
        if (!Begin(m_db, &m_error, &m_busy)) {
            m_lost = OnServer(m_db) && !m_db.isOpen();
            return;
        }
        s.doomed = false;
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

void WriteTransaction::Rollback()
{
    if (m_active && !m_done) Finish(false);
}

// libpq may hand back the server's last words before it has seen the session end: a failed guard
// asks once more, which a live session in a failed transaction refuses and a dead one cannot answer.
bool WriteTransaction::Lost() const
{
    if (m_lost || !OnServer(m_db) || !m_active || m_done) return m_lost;
    if (m_db.isOpen()) QSqlQuery(m_db).exec(QStringLiteral("SELECT 1"));
    m_lost = !m_db.isOpen();
    return m_lost;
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

ActionResult WriteTransaction::Perform(const QSqlDatabase& db, const std::function<bool()>& writes)
{
    WriteTransaction tx(db);
    if (!tx.Active() || !writes() || !tx.Commit()) return ActionResult::NotWritten(tx);
    return ActionResult::Done();
}
