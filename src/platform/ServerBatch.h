#pragma once
// Statements sent to the server in one exchange: libpq's pipeline on QPSQL's own session. Each
// statement is prepared once a session and its values go as parameters, not as text of the
// statement. The server runs them in turn and skips the rest once one fails.
// Serves a whole write transaction, whatever its statements (WriteTransaction::Sending::Batched,
// an entry's add): the bulk writes of core/bulk make fewer statements, this makes fewer round
// trips. It stays here, below core/bulk, because WriteTransaction sends through it.
#include "platform/Recordset.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <vector>

namespace ServerBatch {

// Values as the runner binds them: numbers, texts, byte arrays, NULLs.
struct Statement {
    QString sql; // `?` marks the values
    QVariantList values;
};

struct Outcome {
    bool ok = false;
    int failed = -1;        // the statement that failed, or -1
    QString error;          // its error, or why nothing was sent
    QString nativeCode;     // its SQLSTATE
    std::vector<Recordset> rows; // the result of each statement that ran
};

// Whether the session is the server's rather than the SQLite file's: the one test of the engine.
bool OnServer(const QSqlDatabase& db);

// A server session that can take a batch now: open, and no other statement's result pending.
bool Available(const QSqlDatabase& db);

// A batch that meets the end of the session leaves it closed, never in pipeline mode, so that the
// next action connects again.
Outcome Run(const QSqlDatabase& db, const std::vector<Statement>& statements);

// Whether an open session between transactions has ended from the server's side (the server
// restarted, the session was ended): found without waiting, from what the server has sent. A
// session in which a statement or transaction is open is not looked at.
bool SessionEnded(const QSqlDatabase& db);

// The statements prepared in a session that is closing.
void ForgetConnection(const QString& connectionName);

} // namespace ServerBatch
