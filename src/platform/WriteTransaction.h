#pragma once
// One write transaction per action (BEGIN IMMEDIATE; on PostgreSQL BEGIN and one advisory lock that
// every workstation's writers take): rolled back unless committed.
// Guards nested on the same connection join the outermost one.
#include "platform/ActionResult.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

class WriteTransaction {
public:
    explicit WriteTransaction(const QSqlDatabase& db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    bool Active() const { return m_active; }   // the transaction could be begun (or joined)
    bool Commit();                             // the outermost guard commits; false when it could not
    void Rollback();
    QString Error() const { return m_error; }
    // Another workstation held the write lock beyond the busy wait.
    bool Busy() const { return m_busy; }

    // The server session ended under the guard (on PostgreSQL): nothing of it was written.
    bool Lost() const;
    // Whether a guard is open on the connection.
    static bool InProgress(const QSqlDatabase& db);
    // One action's writes in one transaction: done when every write was taken and committed,
    // otherwise nothing of them stays and the reason is given.
    static ActionResult Perform(const QSqlDatabase& db, const std::function<bool()>& writes);

    // The advisory lock the guard takes on PostgreSQL.
    static constexpr qint64 ServerLockKey = 7305521;

private:
    void Finish(bool commit);
    QSqlDatabase m_db;
    QString m_key;
    bool m_active = false;
    bool m_done = false;
    bool m_outer = false;
    QString m_error;
    bool m_busy = false;
    mutable bool m_lost = false;
};
