#pragma once
// Statements sent to the server in one exchange: libpq's pipeline on QPSQL's own session. Each
// statement is prepared once a session and its values go as parameters, not as text of the
// statement. The server runs them in turn and skips the rest once one fails.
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

// A server session that can take a batch now: open, and no other statement's result pending.
bool Available(const QSqlDatabase& db);

Outcome Run(const QSqlDatabase& db, const std::vector<Statement>& statements);

// The statements prepared in a session that is closing.
void ForgetConnection(const QString& connectionName);

} // namespace ServerBatch
