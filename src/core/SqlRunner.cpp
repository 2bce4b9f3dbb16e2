#include "core/SqlRunner.h"

#include "platform/SqlLog.h"
#include "platform/Values.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>

namespace SqlRunner {

QVariant BindValue(const QVariant& v)
{
    if (!v.isValid()) return QVariant(QMetaType(QMetaType::QString));
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::QDate: return Values::IsoDate(v.toDate());
    case QMetaType::QDateTime: return Values::IsoDateTime(v.toDateTime());
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default: return v;
    }
}

Recordset Run(const QSqlDatabase& db, const QString& sql, const QVariantList& params,
              const QString& fallbackField, Outcome* outcome)
{
    Outcome local;
    Outcome& out = outcome ? *outcome : local;
    out = Outcome();
    if (!db.isValid() || !db.isOpen()) {
        out.error = QStringLiteral("No database is open.");
        SqlLog::Record(sql, out.error);
        return Recordset::Fallback(fallbackField);
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant& p : params) q.addBindValue(BindValue(p));
        ok = q.exec();
    }
    if (!ok) {
        out.error = q.lastError().text();
        out.nativeCode = q.lastError().nativeErrorCode().toInt();
        SqlLog::Record(sql, out.error);
        return Recordset::Fallback(fallbackField);
    }
    out.ok = true;
    out.insertId = q.lastInsertId().toLongLong();
    Recordset rs;
    if (!q.isSelect()) return rs; // a closed result: no fields, BOF and EOF
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    for (int i = 0; i < n; ++i)
        rs.AppendField(rec.fieldName(i), static_cast<QMetaType::Type>(rec.field(i).metaType().id()));
    std::vector<QVariant> row;
    while (q.next()) {
        row.resize(n);
        for (int i = 0; i < n; ++i) row[i] = q.value(i);
        rs.AppendRow(std::move(row));
        row = {};
    }
    if (q.lastError().isValid()) { // a failure while stepping through the rows
        out.ok = false;
        out.error = q.lastError().text();
        SqlLog::Record(sql, out.error);
        return Recordset::Fallback(fallbackField);
    }
    rs.MoveFirst();
    return rs;
}

} // namespace SqlRunner
