#pragma once
// Many rows of one table updated by key in a few statements: one round trip per chunk of rows
// instead of one per row, which is what a database server charges for.
// Serves rows already stored, changed by key (draw numbers, back numbers, teams); new rows go
// through BulkInsert.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace BulkUpdate {

// Sets `columns` of the rows of `table` found by `keys` (each key once per call). Each row holds the
// key values, then the column values; an invalid QVariant writes NULL. `fixed` are assignments that
// take no value, such as "backupentrynumber = EventDraw.EntryNumber" (old values, as in any UPDATE).
// Runs in the caller's write transaction; false as soon as a chunk fails, the failure recorded as
// any statement's is, so the caller rolls back.
bool Update(const QString& table, const QStringList& keys, const QStringList& columns, const std::vector<QVariantList>& rows,
            const QStringList& fixed = {});

// The statements Update runs for these rows, with their values: chunks of rows in VALUES on SQLite;
// on PostgreSQL one statement whose values come as one array a column, so the server joins the
// event's rows once, not once a chunk. False (error set) for an unknown column or a row of the wrong width.
struct Step {
    QString sql;
    QVariantList values;
};
bool Steps(const QString& table, const QStringList& keys, const QStringList& columns, const std::vector<QVariantList>& rows,
           const QStringList& fixed, std::vector<Step>* steps, QString* error);

// The SQLite statement for `count` rows (the server takes all rows in one statement of its own).
QString Statement(const QString& table, const QStringList& keys, const QStringList& columns, int count,
                  const QStringList& fixed = {}, QString* error = nullptr);

// Rows per statement for rows of that many values: under the smallest bound-value limit SQLite is built with.
int ChunkRows(int width);

} // namespace BulkUpdate
