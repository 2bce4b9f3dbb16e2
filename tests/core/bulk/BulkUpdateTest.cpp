/*
 * Checks that BulkUpdate::Update writes many rows by key, in chunks, and touches no other row. The
 * fixture stores the same entry ids in two events with known starting values, and the tests update
 * event 1 only, so a stray write shows up as a changed starting value. Each row passed in lists
 * its key values first, then the new values in the order of the columns named. Update runs inside
 * the caller's WriteTransaction, which must be committed for the rows to stay.
 */
#include "core/bulk/BulkUpdate.h"
#include "platform/WriteTransaction.h"
#include "support/ShowDb.h"

#include <QSqlQuery>

namespace {

const QString kTable = QStringLiteral("EventDraw");
const QStringList kKey{QStringLiteral("RaceId"), QStringLiteral("EventId"), QStringLiteral("EventDrawId")};

class BulkUpdateTest : public ShowDbTest {
protected:
    // Entries 1..count in events 1 and 2 of show 1; each starts with Rank1 = -1, EntryNumber "old".
    void AddRows(int count)
    {
        WriteTransaction tx(Module1::Db());
        for (int event = 1; event <= 2; ++event)
            for (int id = 1; id <= count; ++id)
                Sql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, Rank1, Rank2, EntryNumber, FinalTime) "
                                   "values (1, ?, ?, -1, -1, 'old', 1.5)"),
                    {event, id});
        ASSERT_TRUE(tx.Commit());
    }

    // Rank1 of each entry of an event, by id.
    std::vector<int> Ranks(int event)
    {
        // Ids run from 1 without gaps, so the rank of entry id sits at index id - 1.
        std::vector<int> out;
        Recordset rs = Sql(QStringLiteral("select Rank1 from EventDraw where RaceId = 1 and EventId = ? order by EventDrawId"), {event});
        for (; !rs.Eof(); rs.MoveNext()) out.push_back(rs.Value(0).toInt());
        return out;
    }
};

TEST_F(BulkUpdateTest, EveryRowByKeyAcrossChunksAndNoOther)
{
    // Five values a row: three for the key and two to set.
    const int chunk = BulkUpdate::ChunkRows(5);
    ASSERT_GT(chunk, 50);
    const int count = 3 * chunk + 7;
    AddRows(count);
    // No rows, one row, exactly one full chunk, one row over it, and three full chunks with 7 left
    // over. An empty list must succeed and change nothing.
    for (int rows : {0, 1, chunk, chunk + 1, count}) {
        SCOPED_TRACE(rows);
        std::vector<QVariantList> values;
        // Rows go in from the highest id down, so a match by position instead of by key would give
        // wrong ranks. Rank1 differs by entry and by pass: with rows = 1, entry 1 gets 11. Rank2
        // holds the pass's row count.
        for (int id = rows; id >= 1; --id) values.push_back({1, 1, id, id * 10 + rows, rows});
        WriteTransaction tx(Module1::Db());
        ASSERT_TRUE(BulkUpdate::Update(kTable, kKey, {QStringLiteral("Rank1"), QStringLiteral("Rank2")}, values));
        ASSERT_TRUE(tx.Commit());
        const std::vector<int> ranks = Ranks(1);
        ASSERT_EQ(static_cast<int>(ranks.size()), count);
        for (int id = 1; id <= rows; ++id) ASSERT_EQ(ranks[static_cast<size_t>(id - 1)], id * 10 + rows) << id;
        // Rank2 marks this pass alone, because each pass uses a different count and untouched rows
        // hold -1 or an earlier count. Finding exactly that many proves no row beyond them was
        // written.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EventDraw where EventId = 1 and Rank2 = ?"), {rows}).toInt(), rows);
    }
    EXPECT_EQ(Ranks(2), std::vector<int>(static_cast<size_t>(count), -1)); // the same ids in another event
}

TEST_F(BulkUpdateTest, ValuesKeepTheirTypesNullsAndQuotes)
{
    AddRows(4);
    struct Case {
        QVariant entryNumber;
        QVariant finalTime;
    } const cases[] = {
        {QStringLiteral("O'Brien \"Doc\"'); delete from EventDraw; --"), 12.345},
        {QVariant(), QVariant()},
        {QStringLiteral("\u00e9t\u00e9 \\ 42"), -0.001},
        {QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::Double))}, // typed NULLs, as the rows' readers give them
    };
    std::vector<QVariantList> rows;
    for (int i = 0; i < 4; ++i) rows.push_back({1, 1, i + 1, cases[i].entryNumber, cases[i].finalTime});
    WriteTransaction tx(Module1::Db());
    // The last argument is an assignment in SQL rather than a column filled from the rows. Its
    // right side reads the row as it was before the update, so the backup gets "old" even where
    // EntryNumber becomes NULL.
    ASSERT_TRUE(BulkUpdate::Update(kTable, kKey, {QStringLiteral("EntryNumber"), QStringLiteral("FinalTime")}, rows,
                                   {QStringLiteral("backupentrynumber = EventDraw.EntryNumber")}));
    ASSERT_TRUE(tx.Commit());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Recordset rs = Sql(QStringLiteral("select EntryNumber, FinalTime, backupentrynumber, EntryNumber is null, FinalTime is null "
                                          "from EventDraw where RaceId = 1 and EventId = 1 and EventDrawId = ?"),
                           {i + 1});
        ASSERT_FALSE(rs.Eof());
        // In each case both values are NULL or neither is, so one flag serves both columns. The
        // "is null" columns are needed because a NULL and an empty text both read as an empty
        // string.
        const bool null = cases[i].entryNumber.isNull();
        EXPECT_EQ(rs.Value(3).toInt(), null ? 1 : 0);
        EXPECT_EQ(rs.Value(4).toInt(), null ? 1 : 0);
        if (!null) {
            EXPECT_EQ(rs.Value(0).toString(), cases[i].entryNumber.toString());
            EXPECT_DOUBLE_EQ(rs.Value(1).toDouble(), cases[i].finalTime.toDouble());
        }
        EXPECT_EQ(rs.Value(2).toString(), QStringLiteral("old"));
    }
    // Four entries in each of two events: the delete inside the first text was stored as text and
    // not run.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EventDraw")).toInt(), 8);
}

// A value the same in every row (bound once on a server) writes as one that differs.
TEST_F(BulkUpdateTest, AValueSharedByEveryRowIsWrittenToEach)
{
    AddRows(4);
    std::vector<QVariantList> rows;
    for (int id = 1; id <= 3; ++id) rows.push_back({1, 1, id, QStringLiteral("O'Neil \"3\""), QVariant()});
    WriteTransaction tx(Module1::Db());
    ASSERT_TRUE(BulkUpdate::Update(kTable, kKey, {QStringLiteral("EntryNumber"), QStringLiteral("FinalTime")}, rows));
    ASSERT_TRUE(tx.Commit());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EventDraw where EventId = 1 and EntryNumber = ? and FinalTime is null"),
                     {QStringLiteral("O'Neil \"3\"")})
                  .toInt(),
              3);
    // Entry 4 of event 1, left out of the rows, and the four entries of event 2 keep both starting
    // values.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EventDraw where EntryNumber = 'old' and FinalTime = 1.5")).toInt(), 5);
}

TEST_F(BulkUpdateTest, AFailedChunkFailsAndTheTransactionRollsBack)
{
    const int chunk = BulkUpdate::ChunkRows(4);
    AddRows(2 * chunk);
    // The refused entry is the third of the second chunk, so a full chunk has been written before
    // the failure: with chunks of 100, it would be entry 103 of 200.
    RefuseWrites(kTable, QStringLiteral("update"), QStringLiteral("old.EventDrawId = %1").arg(chunk + 3));
    ExpectSqlFailures();
    std::vector<QVariantList> rows;
    for (int id = 1; id <= 2 * chunk; ++id) rows.push_back({1, 1, id, 7});
    {
        // There is no commit, so leaving this block rolls back the chunk that succeeded. The ranks
        // are read only after that.
        WriteTransaction tx(Module1::Db());
        EXPECT_FALSE(BulkUpdate::Update(kTable, kKey, {QStringLiteral("Rank1")}, rows));
    }
    EXPECT_EQ(Ranks(1), std::vector<int>(static_cast<size_t>(2 * chunk), -1)); // the first chunk went back too
    WriteTransaction tx(Module1::Db());
    // A statement the database rejects outright, here for an unknown column, is reported as false
    // just like a refused row.
    EXPECT_FALSE(BulkUpdate::Update(kTable, kKey, {QStringLiteral("NoSuchColumn")}, {{1, 1, 1, 7}}));
}

} // namespace
