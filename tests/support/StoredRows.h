#pragma once
// The rows of a table as stored, one text a row, for comparing what two ways of writing them store:
// every column but the row id as "name=value", NULLs as NULL, doubles in full (NaN as nan); a
// column holding 0 or an empty text is left out, so a row reads as what it holds.
#include "core/Module1.h"
#include "platform/Recordset.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <cmath>

// The lines of a text of captured rows, blank ones left out.
inline QStringList CapturedRows(const char* text) { return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

inline QStringList StoredRows(const QString& table, const QString& where, const QVariantList& params, const QString& order)
{
    QStringList out;
    Recordset rs = Module1::ExecSql(
        QStringLiteral("select * from ") + table + QStringLiteral(" where ") + where + QStringLiteral(" order by ") + order, params);
    for (; !rs.Bof() && !rs.Eof(); rs.MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const QString name = rs.FieldName(i).toLower();
            if (name == QLatin1String("rowid")) continue;
            const QVariant v = rs.Value(i);
            QString text;
            if (v.isNull()) {
                text = QStringLiteral("NULL");
            } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
                const double d = v.toDouble();
                if (d == 0) continue;
                text = std::isnan(d) ? QStringLiteral("nan") : QString::number(d, 'g', 17);
            } else {
                text = v.toString();
                if (text.isEmpty() || text == QLatin1String("0")) continue;
            }
            cells << name + QLatin1Char('=') + text;
        }
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

// Row by row, each shown as text when it differs.
inline void ExpectRows(const QStringList& stored, const QStringList& expected)
{
    EXPECT_EQ(stored.size(), expected.size());
    for (qsizetype i = 0; i < std::min(stored.size(), expected.size()); ++i)
        EXPECT_EQ(stored[i].toStdString(), expected[i].toStdString()) << "row " << i;
}
