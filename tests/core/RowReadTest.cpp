// Queries read both ways, straight from SQLite's statement and through QtSql, give the same.
#include "support/BothReads.h"
#include "support/ShowDb.h"

#include <limits>

using RowReadTest = ShowDbTest;
using BothReads::ExpectSame;

// A table of every kind of stored value, read by declared columns, by expressions of no declared
// type (their type taken from the first row, NULL in some), bound values and aggregates.
TEST_F(RowReadTest, EveryKindOfValueReadsAsQtSqlReadsIt)
{
    const QString blob = TestDb::OnServer() ? QStringLiteral("bytea") : QStringLiteral("blob");
    Sql(QStringLiteral("create table ReadKinds (Id integer, I integer, L bigint, R real, D double precision, "
                       "N numeric, T text, V varchar(20), B ") + blob + QStringLiteral(")"));
    const QVariant nullText(QMetaType(QMetaType::QString)), nullInt(QMetaType(QMetaType::Int)), nullDouble(QMetaType(QMetaType::Double));
    const QString longText = QString(40000, QLatin1Char('x')) + QStringLiteral("\u00e9");
    struct Row {
        QVariant i, l, r, d, n, t, v, b;
    };
    const std::vector<Row> rows = {
        {nullInt, nullInt, nullDouble, nullDouble, nullDouble, nullText, nullText, QVariant(QMetaType(QMetaType::QByteArray))},
        {0, qint64(0), 0.0, -0.0, 0, QString(""), QString(""), QByteArray("")},
        {-1, qint64(2147483648), 0.1, -12.345678901234567, 2.5, QStringLiteral("O'Brien \"Q\" ?"), QStringLiteral("abcdefg"),
         QByteArray("\x00\xff quote ' \"", 12)},
        {2147483647, std::numeric_limits<qint64>::max(), 1e30, 1e300, 123456789012.25, QStringLiteral("abcdefgh"),
         QStringLiteral("\u00e9t\u00e9"), QByteArray("x")},
        {-2147483647, std::numeric_limits<qint64>::min(), -1e-30, 5e-324, -7, QStringLiteral("\u540d\u524d \U0001F40E back\\slash"),
         QStringLiteral("NULL"), QByteArray(100, 'b')},
        {7, qint64(1) << 59, 8.25, qInf(), 0.001, longText, QStringLiteral(" "), QByteArray()},
        {8, -(qint64(1) << 59) - 1, -8.25, -qInf(), 1e-5, QStringLiteral("caf\u00e9"), QStringLiteral("12"), QByteArray("\x01", 1)},
    };
    for (size_t k = 0; k < rows.size(); ++k) {
        const Row& r = rows[k];
        Sql(QStringLiteral("insert into ReadKinds (Id, I, L, R, D, N, T, V, B) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {int(k) + 1, r.i, r.l, r.r, r.d, r.n, r.t, r.v, r.b});
    }
    // NaN on the file is stored as NULL; on the server it is a value of its own.
    Sql(QStringLiteral("insert into ReadKinds (Id, D) values (?, ?)"), {int(rows.size()) + 1, qQNaN()});

    const QString all = QStringLiteral("select Id, I, L, R, D, N, T, V, B from ReadKinds");
    ExpectSame(all + QStringLiteral(" order by Id"));
    ExpectSame(all + QStringLiteral(" order by Id desc")); // the NULL row last
    ExpectSame(all + QStringLiteral(" where Id = ?"), {3}); // one row: Qt's own first row only
    ExpectSame(all + QStringLiteral(" where Id > ?"), {100}); // none: the fields as declared
    ExpectSame(QStringLiteral("select I - 1 as E, T || 'x' as C, coalesce(T, V) as Either, "
                                      "case when Id > 2 then 1.5 else null end as M, "
                                      "case when Id > 2 then 'text' else null end as W, "
                                      "case when Id = 1 then null else I end as LaterInt, "
                                      "'lit''s' as Lit, ? as Bound, ? as BoundNull from ReadKinds order by Id"),
                       {QStringLiteral("b\u00e9"), nullText});
    ExpectSame(QStringLiteral("select count(*) as N, max(L) as Most, sum(R) as Total, min(T) as First from ReadKinds"));
    ExpectSame(QStringLiteral("select count(*) as N, T from ReadKinds group by T order by T"));
}

// A row that fails to compute part-way through the rows fails the read, in QtSql's words.
TEST_F(RowReadTest, AFailureWhileSteppingIsToldAsQtSqlTellsIt)
{
    ExpectSqlFailures();
    for (int d = 1; d <= 3; ++d)
        Sql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, EntryName) values (1, 1, ?, ?)"), {d, QStringLiteral("Team")});
    // No order: the rows come as they are scanned, the first one before the failing one.
    const QString sql = QStringLiteral("select EventDrawId, case when EventDrawId = 2 then abs(EventDrawId - 9223372036854775807 - 3) "
                                       "else EventDrawId end as Overflow from EventDraw where RaceId = 1");
    ExpectSame(sql);
    const BothReads::Read direct = BothReads::Run(sql, {}, true);
    EXPECT_FALSE(direct.outcome.ok);
    EXPECT_FALSE(direct.outcome.error.isEmpty());
    EXPECT_EQ(direct.rows.FieldName(0), SqlRunner::ExecSqlFallbackField);
}
