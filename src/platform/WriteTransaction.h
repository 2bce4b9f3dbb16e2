#pragma once
// One write transaction per action (BEGIN IMMEDIATE): rolled back unless committed.
// Guards nested on the same connection join the outermost one.
#include <QSqlDatabase>
#include <QString>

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

private:
    void Finish(bool commit);
    QSqlDatabase m_db;
    QString m_key;
    bool m_active = false;
    bool m_done = false;
    bool m_outer = false;
    QString m_error;
    bool m_busy = false;
};
