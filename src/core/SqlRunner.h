#pragma once
// Runs one statement with bound values and returns its rows as a detached Recordset.
#include "platform/Recordset.h"

#include <QSqlDatabase>
#include <QVariantList>

namespace SqlRunner {

// The one field of the result a failed statement gives back: Module1::ExecSql's and clsData's.
inline const QString ExecSqlFallbackField = QStringLiteral("Foobar");
inline const QString ClsDataFallbackField = QStringLiteral("NewField");

struct Outcome {
    bool ok = false;
    QString error;
    int nativeCode = 0;
    qint64 insertId = 0; // the row id an INSERT gave its row
};

// Whether the caller reads the statement's result. In a batched write transaction on the server,
// a statement whose result goes unread is held back and sent with the next (WriteTransaction).
enum class Result { Read, Unread };

// On failure returns the fallback recordset named by fallbackField and records the failure.
// Values: bool binds as 1/0, dates and times as ISO text.
Recordset Run(const QSqlDatabase& db, const QString& sql, const QVariantList& params,
              const QString& fallbackField, Outcome* outcome = nullptr, Result result = Result::Read);

QVariant BindValue(const QVariant& v);

// Whether a query's rows on the file are read straight from SQLite's statement (the default) or
// through QtSql; both give the same fields, values and types. For tests that compare the two.
void ReadRowsDirectly(bool on);

// Drops the statements kept for a connection that is closing.
void ForgetConnection(const QString& connectionName);

} // namespace SqlRunner
