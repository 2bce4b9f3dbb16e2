#pragma once
// The runner reads a query's rows on the file straight from SQLite's statement; it must give what
// the read through QtSql gives. These run a query both ways and compare the fields and field types,
// every value with its type, and the outcome (a failure told in the same words).
#include "core/Module1.h"
#include "core/SqlRunner.h"
#include "platform/Recordset.h"

#include <cstring>
#include <gtest/gtest.h>

namespace BothReads {

struct Read {
    Recordset rows;
    SqlRunner::Outcome outcome;
};

inline Read Run(const QString& sql, const QVariantList& params, bool directly)
{
    SqlRunner::ReadRowsDirectly(directly);
    Read r;
    r.rows = SqlRunner::Run(Module1::Db(), sql, params, SqlRunner::ExecSqlFallbackField, &r.outcome);
    SqlRunner::ReadRowsDirectly(true);
    return r;
}

inline void ExpectSame(const QString& sql, const QVariantList& params = {})
{
    SCOPED_TRACE(sql.toStdString());
    Read viaQt = Run(sql, params, false);
    Read direct = Run(sql, params, true);
    EXPECT_EQ(direct.outcome.ok, viaQt.outcome.ok);
    EXPECT_EQ(direct.outcome.error, viaQt.outcome.error);
    EXPECT_EQ(direct.outcome.nativeCode, viaQt.outcome.nativeCode);
    const Recordset& a = viaQt.rows;
    const Recordset& b = direct.rows;
    ASSERT_EQ(b.FieldCount(), a.FieldCount());
    for (int f = 0; f < a.FieldCount(); ++f) {
        EXPECT_EQ(b.FieldAt(f).name, a.FieldAt(f).name);
        EXPECT_EQ(b.FieldAt(f).type, a.FieldAt(f).type) << a.FieldAt(f).name.toStdString();
        EXPECT_EQ(b.FieldAt(f).definedSize, a.FieldAt(f).definedSize);
    }
    ASSERT_EQ(b.RecordCount(), a.RecordCount());
    EXPECT_EQ(b.Bof(), a.Bof());
    EXPECT_EQ(b.Eof(), a.Eof());
    Recordset x = a, y = b;
    for (int row = 0; row < a.RecordCount(); ++row, x.MoveNext(), y.MoveNext()) {
        for (int f = 0; f < a.FieldCount(); ++f) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", " << a.FieldName(f).toStdString());
            const QVariant u = x.Value(f), v = y.Value(f);
            EXPECT_EQ(v.typeId(), u.typeId());
            EXPECT_EQ(v.isNull(), u.isNull());
            if (u.typeId() == QMetaType::Double && !u.isNull()) {
                const double p = u.toDouble(), q = v.toDouble();
                EXPECT_EQ(std::memcmp(&p, &q, sizeof p), 0) << p << " " << q; // NaN and -0.0 alike
            } else {
                EXPECT_EQ(v, u);
            }
            if (u.typeId() == QMetaType::QString) {
                EXPECT_EQ(v.toString().isNull(), u.toString().isNull());
            }
            EXPECT_EQ(y.Text(f), x.Text(f));
        }
    }
}

} // namespace BothReads
