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

bool Run(const QSqlDatabase& db, const QString& sql, QString* error, bool* busy = nullptr)
{
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    *error = q.lastError().text();
    // SQLite's BUSY (5) and LOCKED (6), extended codes included.
    const int code = q.lastError().nativeErrorCode().toInt() & 0xff;
    if (busy && (code == 5 || code == 6)) *busy = true;
    SqlLog::Record(sql, *error);
    return false;
}
} // namespace

WriteTransaction::WriteTransaction(const QSqlDatabase& db) : m_db(db), m_key(db.connectionName())
{
    if (!m_db.isValid() || !m_db.isOpen()) { m_error = QStringLiteral("No database is open."); return; }
    State& s = States()[m_key];
    if (s.depth == 0) {
        if (!Run(m_db, QStringLiteral("BEGIN IMMEDIATE"), &m_error, &m_busy)) return;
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

void WriteTransaction::Finish(bool commit)
{
    m_done = true;
    State& s = States()[m_key];
    --s.depth;
    if (!commit) s.doomed = true;
    if (!m_outer) return;
    if (commit && !s.doomed) {
        if (!Run(m_db, QStringLiteral("COMMIT"), &m_error, &m_busy)) Run(m_db, QStringLiteral("ROLLBACK"), &m_error);
    } else {
        QString ignored;
        Run(m_db, QStringLiteral("ROLLBACK"), &ignored);
    }
    States().remove(m_key);
}
