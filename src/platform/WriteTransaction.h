#pragma once
// One write transaction per action (BEGIN IMMEDIATE; on PostgreSQL BEGIN and one advisory lock that
// every workstation's writers take): rolled back unless committed.
// Guards nested on the same connection join the outermost one.
#include "platform/ActionResult.h"
#include "platform/ServerBatch.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

class WriteTransaction {
public:
    // Batched: on the server the outermost guard sends its BEGIN with the first statement that reads,
    // holds back its writes until the next read or the commit, and commits with them, so that the
    // whole transaction takes a round trip for each read and one more. For writers that only pass a
    // failure on: a held write's failure is told by the next read, or by Commit.
    enum class Sending { EachStatement, Batched };
    explicit WriteTransaction(const QSqlDatabase& db, Sending sending = Sending::EachStatement);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    bool Active() const { return m_active; }   // the transaction could be begun (or joined)
    bool Commit();                             // the outermost guard commits; false when it could not
    // Whether a batched guard opened now would be the outermost on the server, able to end with
    // CommitWith (a guard left uncommitted dooms the one it joins: ask before opening it).
    static bool CanBatchWhole(const QSqlDatabase& db);
    // This guard can end with CommitWith.
    bool CanCommitWith() const;
    // Sends what is held, then `last` and the commit, in one round trip: `last`'s rows when all of
    // it was written and committed, otherwise nothing stays (the reason as Commit gives it).
    std::optional<Recordset> CommitWith(ServerBatch::Statement last);
    void Rollback();
    QString Error() const { return m_error; }
    // Another workstation held the write lock beyond the busy wait (in a batched transaction, as
    // the first read found).
    bool Busy() const;

    // The server session ended under the guard (on PostgreSQL): nothing of it was written.
    bool Lost() const;
    // After a failed statement, in a guard or not: whether the server session of the connection is
    // gone (ended under it, or not opened again). False on a file.
    static bool SessionLost(const QSqlDatabase& db);
    // Whether a guard is open on the connection.
    static bool InProgress(const QSqlDatabase& db);
    // One action's writes in one transaction: done when every write was taken and committed,
    // otherwise nothing of them stays and the reason is given.
    static ActionResult Perform(const QSqlDatabase& db, const std::function<bool()>& writes);

    // The advisory lock the guard takes on PostgreSQL.
    static constexpr qint64 ServerLockKey = 7305521;

    // For the statement runner: whether a batched transaction is open on the connection; a write
    // held back in it; a statement run after what is held (and the BEGIN, when not yet sent), whose
    // result is the outcome's last rows.
    static bool Batching(const QSqlDatabase& db);
    static void Hold(const QSqlDatabase& db, ServerBatch::Statement write);
    static ServerBatch::Outcome RunBatched(const QSqlDatabase& db, ServerBatch::Statement statement);
    // Sends the writes a batched transaction holds, so that their failure is told where they were
    // made: true when none failed. Elsewhere nothing is held, and it is true.
    static bool SendHeld(const QSqlDatabase& db);

private:
    void Finish(bool commit);
    // Ends a batched transaction; `last`, when given, goes just before the commit, and its rows come
    // back when all was written and committed.
    std::optional<Recordset> FinishBatched(bool commit, std::optional<ServerBatch::Statement> last = std::nullopt);
    QSqlDatabase m_db;
    QString m_key;
    bool m_active = false;
    bool m_done = false;
    bool m_outer = false;
    QString m_error;
    bool m_busy = false;
    mutable bool m_lost = false;
};
