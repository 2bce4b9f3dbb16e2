/*
 * Fills one show through RowsAfter and a twin show through the two statements run separately, then
 * reads both back as text lists that must be equal. Both shows use the same entry and slot
 * generators, so only RaceId differs, and the dump leaves that column out. A failing combined
 * insert must leave no entry row behind. The last test needs no fixture: it looks only at the SQL
 * text and values that are built.
 */
#include "ModelDb.h"
#include "model/BulkInsert.h"
#include "platform/SqlLog.h"
#include "platform/WriteTransaction.h"

namespace {

// An entry row written first, then contestant rows: on the server both go as one statement. The
// rows stored must be those of the two statements run apart.
class BulkInsertAfter : public ModelDbTest {
protected:
    // Must match both the number of columns in names and the number of values Slot appends for a
    // row.
    static constexpr int kWidth = 5;
    const QString names = QStringLiteral("RaceId, EventId, EventDrawId, EntryOrder, Description");

    BulkInsert::Statement EntryRow(qint64 show) const
    {
        // The quote, backslash and double quotes would break a statement that pasted values into
        // its text, and the amount, given as text, is 2 to the power 40, too large for 32 bits.
        return {QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, EntryName, Earnings) values (?, ?, ?, ?, ?)"),
                {show, 1, 7, QStringLiteral("O'Neil \\ \"Jr\""), QStringLiteral("1099511627776")}};
    }

    static BulkInsert::RowValues Slot(qint64 show)
    {
        // Captures show by value because the callback runs after Slot has returned. EntryOrder is
        // i + 1; rows 0, 3, 6 and so on get a null description, while i = 1 gives "Heel'er 1".
        return [show](size_t i, QVariantList& values) {
            values << show << 1 << 7 << static_cast<int>(i) + 1
                   << (i % 3 == 0 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("Heel'er %1").arg(i)));
        };
    }

    QStringList Dump(qint64 show)
    {
        QStringList out;
        Recordset e = Sql(QStringLiteral("select EventDrawId, EntryName, Earnings from EventDraw where RaceId = ? order by rowid"), {show});
        for (; !e.Bof() && !e.Eof(); e.MoveNext()) out << QStringLiteral("entry %1 %2 %3").arg(e.Text(0), e.Text(1), e.Text(2));
        // The coalesce keeps a stored null apart from an empty text, which would otherwise look
        // alike in the list.
        Recordset c = Sql(QStringLiteral("select EventDrawId, EntryOrder, coalesce(Description, '<null>') from EventDrawContestants "
                                         "where RaceId = ? order by EntryOrder"),
                          {show});
        for (; !c.Bof() && !c.Eof(); c.MoveNext()) out << QStringLiteral("slot %1 %2 %3").arg(c.Text(0), c.Text(1), c.Text(2));
        return out;
    }
};

TEST_F(BulkInsertAfter, WritesWhatTheTwoStatementsApartWrite)
{
    // None, a few, and more than one statement holds.
    for (const size_t count : {size_t(0), size_t(3), BulkInsert::RowsPerInsert(kWidth) + 2}) {
        SCOPED_TRACE(count);
        const qint64 together = AddShow(), apart = AddShow();
        {
            // The commit comes before the dumps, so they compare rows that were really kept.
            WriteTransaction tx(Module1::Db());
            ASSERT_TRUE(BulkInsert::RowsAfter(EntryRow(together), QStringLiteral("EventDrawContestants"), names, kWidth, count, Slot(together)));
            const BulkInsert::Statement first = EntryRow(apart);
            ASSERT_TRUE(Module1::ExecOk(first.sql, first.values));
            ASSERT_TRUE(BulkInsert::Rows(QStringLiteral("EventDrawContestants"), names, kWidth, count, Slot(apart)));
            ASSERT_TRUE(tx.Commit());
        }
        const QStringList stored = Dump(together);
        // One entry line plus one line for each slot, so a count of 0 still expects 1. Without
        // this check two equally empty dumps would pass.
        EXPECT_EQ(stored.size(), static_cast<int>(count) + 1);
        EXPECT_EQ(stored, Dump(apart));
    }
}

TEST_F(BulkInsertAfter, ARowThatFailsLeavesTheFirstStatementUnwritten)
{
    const qint64 show = AddShow();
    {
        WriteTransaction tx(Module1::Db());
        // The entry row itself is valid; only the unknown column in the contestant part makes the
        // insert fail.
        EXPECT_FALSE(BulkInsert::RowsAfter(EntryRow(show), QStringLiteral("EventDrawContestants"),
                                           QStringLiteral("RaceId, EventId, EventDrawId, EntryOrder, NoSuchColumn"), kWidth, 2, Slot(show)));
    } // rolled back
    EXPECT_TRUE(Dump(show).isEmpty());
    EXPECT_EQ(SqlLog::Entries().size(), 1); // the failed statement, once
    SqlLog::Clear();
}

TEST(BulkInsertOne, OneStatementOnlyWhenTheRowsFitOne)
{
    const auto row = [](size_t, QVariantList& values) { values << 1 << 2; };
    const size_t most = BulkInsert::RowsPerInsert(2);
    EXPECT_FALSE(BulkInsert::OneStatement(QStringLiteral("T"), QStringLiteral("a, b"), 2, 0, row));
    // One row past the limit would need a second statement, so nothing is returned, just as for 0
    // rows.
    EXPECT_FALSE(BulkInsert::OneStatement(QStringLiteral("T"), QStringLiteral("a, b"), 2, most + 1, row));
    const auto one = BulkInsert::OneStatement(QStringLiteral("T"), QStringLiteral("a, b"), 2, 2, row);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->sql, QStringLiteral("insert into T (a, b) values (?, ?), (?, ?)"));
    // Two rows of two columns give four bound values, in the order of the marks.
    EXPECT_EQ(one->values.size(), 4);
}

} // namespace
