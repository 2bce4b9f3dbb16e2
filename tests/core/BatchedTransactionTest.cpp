// A batched write transaction: on the server its BEGIN goes with its first read, and its writes
// with the next read or the COMMIT. It stores and reads what the same statements give one at a
// time, and a failure anywhere in it leaves nothing.
#include "core/Module1.h"
#include "platform/ActionResult.h"
#include "platform/ServerBatch.h"
#include "platform/Values.h"
#include "platform/WriteTransaction.h"
#include "support/Said.h"
#include "support/ShowDb.h"
#include "support/WriteLockHolder.h"

#include <functional>
#include <limits>
#include <optional>

namespace {

// Insert adds one draw row to race 1, event 1, and Count tells whether a row with that id exists.
// On the server a true result from Insert may mean only that the write was taken and is held, so a
// test must go on to a read or the commit before it knows the outcome.
class BatchedTransactionTest : public ShowDbTest {
protected:
    static bool Insert(int id, const QVariant& name = QStringLiteral("Team"))
    {
        return Module1::ExecOk(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, EntryName) values (1, 1, ?, ?)"),
                               {id, name});
    }
    int Count(int id) { return Scalar(QStringLiteral("select count(*) from EventDraw where EventDrawId = ?"), {id}).toInt(); }
};

} // namespace

// The same query runs inside the transaction, while the inserts are uncommitted, and again after
// the commit. Both results must agree in column names, types, nulls and values, and the second
// must also match what was bound.
TEST_F(BatchedTransactionTest, ReadsSeeTheHeldWritesWithTheirValuesAndTypes)
{
    struct Row {
        QVariant name, time, rank, number;
    };
    // These nulls carry a type but no value, so the null case is tested for a text column and a
    // number column.
    const QVariant nullText(QMetaType(QMetaType::QString)), nullDouble(QMetaType(QMetaType::Double));
    // The texts hold what could go wrong if values were set into the statement by hand: quotes, a
    // question mark, a backslash, braces, "$1", characters outside ASCII and the word NULL as
    // plain text. A null name and an empty name stand in separate rows because they must stay
    // different.
    const std::vector<Row> rows = {
        {QStringLiteral("O'Brien \"Q\" ?"), 0.1, 1, QStringLiteral("1")},
        {nullText, nullDouble, -2147483647, QString()},
        {QString(""), 1e300, 0, QStringLiteral("NULL")},
        {QStringLiteral("back\\slash, {brace} \u00e9 \U0001F40E $1"), -12.345678901234567, 7, QStringLiteral("?")},
    };
    // The question mark inside 'what?' is text and not a place for a value, so the single bound 1
    // belongs to the last mark. The coalesce keeps the row with the null name, since comparing
    // null with <> would drop it.
    const QString read = QStringLiteral("select EventDrawId, EntryName, FinalTime, Rank1, EntryNumber from EventDraw "
                                        "where coalesce(EntryName, '') <> 'what?' and EventDrawId >= ? order by EventDrawId");
    // Declared outside the block so that the rows read in the transaction can still be walked
    // after it has ended.
    std::optional<Recordset> inside;
    {
        WriteTransaction tx(Module1::Db(), WriteTransaction::Sending::Batched);
        ASSERT_TRUE(tx.Active());
        for (size_t i = 0; i < rows.size(); ++i)
            ASSERT_TRUE(Module1::ExecOk(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, EntryName, FinalTime, Rank1, "
                                                       "EntryNumber) values (1, 1, ?, ?, ?, ?, ?)"),
                                        {int(i) + 1, rows[i].name, rows[i].time, rows[i].rank, rows[i].number}));
        // This read comes before the commit, so it must find all four inserts that went before it
        // in the same transaction.
        inside = Module1::ReadRows(read, {1});
        ASSERT_TRUE(inside);
        ASSERT_TRUE(tx.Commit());
    }
    Recordset outside = Sql(read, {1});
    ASSERT_EQ(inside->RecordCount(), int(rows.size()));
    ASSERT_EQ(outside.RecordCount(), int(rows.size()));
    ASSERT_EQ(inside->FieldCount(), outside.FieldCount());
    for (int f = 0; f < outside.FieldCount(); ++f) EXPECT_EQ(inside->FieldName(f), outside.FieldName(f));
    for (size_t i = 0; i < rows.size(); ++i, inside->MoveNext(), outside.MoveNext()) {
        SCOPED_TRACE(i);
        for (int f = 0; f < outside.FieldCount(); ++f) {
            SCOPED_TRACE(outside.FieldName(f).toStdString());
            // The type is compared on its own because QVariant counts numbers of different types
            // as equal, such as an int 1 and a 64-bit 1.
            EXPECT_EQ(inside->Value(f).typeId(), outside.Value(f).typeId());
            EXPECT_EQ(inside->Value(f).isNull(), outside.Value(f).isNull());
            EXPECT_EQ(inside->Value(f), outside.Value(f));
        }
        // The string is asked and not the variant: in Qt 6 a QVariant holding a null QString is
        // not itself null. An empty name must come back as not null.
        EXPECT_EQ(outside.Value(1).isNull(), rows[i].name.toString().isNull());
        EXPECT_EQ(Values::Text(outside.Value(1)), rows[i].name.toString());
        EXPECT_EQ(outside.Value(2).isNull(), rows[i].time.isNull());
        if (!rows[i].time.isNull()) {
            // The comparison is exact, with no tolerance. 0.1 and the 17 digits of
            // -12.345678901234567 must survive the way in and out to the last bit.
            EXPECT_EQ(outside.Value(2).toDouble(), rows[i].time.toDouble());
        }
        EXPECT_EQ(outside.Value(3).toInt(), rows[i].rank.toInt());
        EXPECT_EQ(Values::Text(outside.Value(4)), rows[i].number.toString());
    }
}

// A caller that passes every failure on ends with nothing written, whether the failing write was
// told at once (the file), by the next read or by the commit (the server).
TEST_F(BatchedTransactionTest, AFailingWriteLeavesNothingOfTheTransaction)
{
    // Only the row with id 2 is refused, so the insert of row 1 before it succeeds and there is
    // something to roll back.
    RefuseWrites(QStringLiteral("EventDraw"), QStringLiteral("insert"), QStringLiteral("new.EventDrawId = 2"));
    ExpectSqlFailures();
    // The first pass lets the failure reach the commit at the latest; the second puts a read
    // between the writes and the commit, which may be told of it first.
    for (const bool readAfter : {false, true}) {
        SCOPED_TRACE(readAfter);
        {
            WriteTransaction tx(Module1::Db(), WriteTransaction::Sending::Batched);
            // The chain stops at the first false, so nothing more is sent after a failure. The
            // transaction then leaves its block without a successful commit, which must undo row 1
            // too.
            bool ok = tx.Active() && Insert(1) && Insert(2);
            if (readAfter) ok = ok && Module1::ReadRows(QStringLiteral("select count(*) from EventDraw")).has_value();
            EXPECT_FALSE(ok && tx.Commit());
        }
        EXPECT_EQ(Count(1), 0);
    }
    // Rows 1 and 3 are not refused, so the same connection must now write both, giving 1 + 1 = 2.
    WriteTransaction tx(Module1::Db(), WriteTransaction::Sending::Batched);
    ASSERT_TRUE(Insert(1) && Insert(3) && tx.Commit());
    EXPECT_EQ(Count(1) + Count(3), 2);
}

// The lock may be met at the start, at a write, at the read or at the commit. The first block ends
// with a read and the second with the commit, and in both the transaction must report itself busy,
// whichever step failed.
TEST_F(BatchedTransactionTest, AnotherWorkstationsLockIsToldAsBusyAndNothingIsWritten)
{
    WriteLockHolder other;
    other.Hold(DbFile());
    ExpectSqlFailures();
    {
        WriteTransaction tx(Module1::Db(), WriteTransaction::Sending::Batched);
        const bool ok = tx.Active() && Insert(1) && Module1::ReadRows(QStringLiteral("select count(*) from EventDraw")).has_value();
        EXPECT_FALSE(ok);
        EXPECT_TRUE(tx.Busy());
        // The message for the user is made from the state of the transaction, so it must be asked
        // for while the transaction still exists.
        EXPECT_EQ(ActionResult::NotWritten(tx).Message, Said::Busy);
    }
    {
        WriteTransaction tx(Module1::Db(), WriteTransaction::Sending::Batched);
        EXPECT_FALSE(tx.Active() && Insert(1) && tx.Commit());
        EXPECT_TRUE(tx.Busy());
    }
    // Once the lock is gone the same insert must go through, which shows that the two busy
    // attempts left neither a row nor an open transaction behind.
    other.Release();
    EXPECT_EQ(Count(1), 0);
    WriteTransaction tx(Module1::Db(), WriteTransaction::Sending::Batched);
    EXPECT_TRUE(Insert(1) && tx.Commit());
    EXPECT_EQ(Count(1), 1);
}

// NaN and the infinities, written and read inside a batched transaction and out of it, read the same.
TEST_F(BatchedTransactionTest, NotANumberAndTheInfinitiesReadAsThePlainPathReadsThem)
{
    // The ordinary numbers stand beside NaN and the infinities so that special handling of those
    // cannot spoil the values around them.
    const std::vector<double> values = {qQNaN(), qInf(), -qInf(), 0.0, 8.25, -12.345678901234567, 1e300};
    const QString read = QStringLiteral("select FinalTime from EventDraw order by EventDrawId");
    std::optional<Recordset> inside;
    {
        WriteTransaction tx(Module1::Db(), WriteTransaction::Sending::Batched);
        ASSERT_TRUE(tx.Active());
        for (size_t i = 0; i < values.size(); ++i)
            ASSERT_TRUE(Module1::ExecOk(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, FinalTime) values (1, 1, ?, ?)"),
                                        {int(i) + 1, values[i]}));
        inside = Module1::ReadRows(read);
        ASSERT_TRUE(inside && tx.Commit());
    }
    Recordset outside = Sql(read);
    ASSERT_EQ(inside->RecordCount(), int(values.size()));
    ASSERT_EQ(outside.RecordCount(), int(values.size()));
    const auto same = [](const QVariant& a, const QVariant& b) {
        if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
        const double x = a.toDouble(), y = b.toDouble();
        return (qIsNaN(x) && qIsNaN(y)) || x == y;
    };
    for (size_t i = 0; i < values.size(); ++i, inside->MoveNext(), outside.MoveNext()) {
        SCOPED_TRACE(values[i]);
        EXPECT_TRUE(same(inside->Value(0), outside.Value(0))) << inside->Value(0).toDouble() << " inside, " << outside.Value(0).toDouble() << " outside";
        // The file keeps no NaN: it stores NULL.
        if (TestDb::OnServer() || !qIsNaN(values[i])) {
            EXPECT_TRUE(same(outside.Value(0), values[i]));
        }
    }
}

// Integers of every width bound in a batch reach the database as the plain path binds them.
TEST_F(BatchedTransactionTest, IntegersOfEveryWidthBindAsThePlainPathBindsThem)
{
    // The list holds the limits of int and of the signed 64-bit type, and values between them.
    // 9007199254740993 is 2 to the power 53 plus 1, which a double would round to ...992.
    // 4000000000 does not fit a signed int, and the last value is the largest that an unsigned
    // number can have and still fit bigint.
    const QVariantList values = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                 qint64(-9007199254740993LL), std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
                                 4000000000U, quint64(9223372036854775807ULL)};
    QStringList casts;
    // One cast for each value gives a single row with nine columns. The cast names the type, as a
    // bare mark in a select list has no column to take one from.
    for (qsizetype i = 0; i < values.size(); ++i) casts << QStringLiteral("cast(? as bigint)");
    const QString read = QStringLiteral("select ") + casts.join(QStringLiteral(", "));
    std::optional<Recordset> inside;
    {
        WriteTransaction tx(Module1::Db(), WriteTransaction::Sending::Batched);
        ASSERT_TRUE(tx.Active());
        inside = Module1::ReadRows(read, values);
        ASSERT_TRUE(inside && tx.Commit());
    }
    Recordset outside = Sql(read, values);
    ASSERT_EQ(inside->RecordCount(), 1);
    ASSERT_EQ(outside.RecordCount(), 1);
    for (int i = 0; i < int(values.size()); ++i) {
        SCOPED_TRACE(values[i].toString().toStdString());
        // Values are compared as 64-bit integers, since the bound variants have different types
        // while each column is a bigint.
        EXPECT_EQ(inside->Value(i).toLongLong(), outside.Value(i).toLongLong());
        EXPECT_EQ(outside.Value(i).toLongLong(), values[i].toLongLong());
    }
}

// However a batch fails (a refused row told by a read or by the commit, a statement the database
// cannot run, values that do not match their marks), the session takes the next statements, the
// plain ones and the next batch alike.
TEST_F(BatchedTransactionTest, AFailedBatchLeavesTheSessionUsable)
{
    RefuseWrites(QStringLiteral("EventDraw"), QStringLiteral("insert"), QStringLiteral("new.EventDrawId = 2"));
    ExpectSqlFailures();
    const auto read = [] { return Module1::ReadRows(QStringLiteral("select count(*) from EventDraw")).has_value(); };
    // Each case holds a function and not a result, because its statements must run inside the
    // transaction opened in the loop. The last case has two marks and one value. The second has no
    // read, so its failure can wait until the commit.
    const struct {
        const char* name;
        std::function<bool()> writes;
    } cases[] = {
        {"a refused row, then a read", [&] { return Insert(2) && read(); }},
        {"a refused row at the commit", [&] { return Insert(1) && Insert(2); }},
        {"a read the database cannot run", [] { return Module1::ReadRows(QStringLiteral("select NoSuchColumn from EventDraw")).has_value(); }},
        {"a write of the wrong number of values",
         [&] { return Module1::ExecOk(QStringLiteral("update EventDraw set EntryName = ? where EventDrawId = ?"), {1}) && read(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            WriteTransaction tx(Module1::Db(), WriteTransaction::Sending::Batched);
            EXPECT_FALSE(tx.Active() && c.writes() && tx.Commit());
        }
        if (TestDb::OnServer()) {
            // A failed batch must not make the connection fall back to sending statements one by
            // one.
            EXPECT_TRUE(ServerBatch::Available(Module1::Db()));
        }
        EXPECT_EQ(Count(1), 0); // a plain statement, which fails the test on any SQL error
        {
            WriteTransaction tx(Module1::Db(), WriteTransaction::Sending::Batched);
            // The next batch holds a write, a read and a commit, so each way of sending is tried
            // once more after the failure.
            EXPECT_TRUE(tx.Active() && Insert(3) && read() && tx.Commit());
        }
        EXPECT_EQ(Count(3), 1);
        // Row 3 is removed so that the next case can insert it again and find exactly one.
        Sql(QStringLiteral("delete from EventDraw"));
    }
}
