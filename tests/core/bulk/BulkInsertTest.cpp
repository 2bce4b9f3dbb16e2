#include "model/ModelDb.h"
#include "core/bulk/BulkInsert.h"
#include "platform/Recordset.h"

#include <QDateTime>
#include <limits>
#include "platform/SqlLog.h"
#include "platform/WriteTransaction.h"
#include "support/StoredRows.h"

#include <cmath>

namespace {

// An entry row written first, then contestant rows: on the server both go as one statement. The
// rows stored must be those of the two statements run apart.
class BulkInsertAfter : public ModelDbTest {
protected:
    static constexpr int kWidth = 5;
    const QString names = QStringLiteral("RaceId, EventId, EventDrawId, EntryOrder, Description");

    BulkInsert::Statement EntryRow(qint64 show) const
    {
        return {QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, EntryName, Earnings) values (?, ?, ?, ?, ?)"),
                {show, 1, 7, QStringLiteral("O'Neil \\ \"Jr\""), QStringLiteral("1099511627776")}};
    }

    static BulkInsert::RowValues Slot(qint64 show)
    {
        return [show](size_t i, QVariantList& values) {
            values << show << 1 << 7 << static_cast<int>(i) + 1
                   << (i % 3 == 0 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("Heel'er %1").arg(i)));
        };
    }

    // The same rows stored twice: under `many` in one call, under `few` seven rows a call, so each of
    // those statements holds few enough to go as values.
    static void StoreManyAndFew(const QString& table, const QString& columns, size_t width, size_t count,
                                const std::function<BulkInsert::RowValues(qint64)>& rows, qint64 many, qint64 few)
    {
        WriteTransaction tx(Module1::Db());
        ASSERT_TRUE(BulkInsert::Rows(table, columns, width, count, rows(many)));
        const BulkInsert::RowValues row = rows(few);
        for (size_t at = 0; at < count; at += 7)
            ASSERT_TRUE(BulkInsert::Rows(table, columns, width, std::min<size_t>(7, count - at),
                                         [&](size_t i, QVariantList& values) { row(at + i, values); }));
        ASSERT_TRUE(tx.Commit());
    }

    // The show's rows of the table by entry id, without the show's own id, so two shows compare.
    static QStringList StoredOfShow(const QString& table, qint64 show)
    {
        QStringList out = StoredRows(table, QStringLiteral("RaceId = ?"), {show}, QStringLiteral("EventDrawId"));
        out.replaceInStrings(QStringLiteral("raceid=%1 ").arg(show), QString());
        return out;
    }

    QStringList Dump(qint64 show)
    {
        QStringList out;
        Recordset e = Sql(QStringLiteral("select EventDrawId, EntryName, Earnings from EventDraw where RaceId = ? order by rowid"), {show});
        for (; !e.Bof() && !e.Eof(); e.MoveNext()) out << QStringLiteral("entry %1 %2 %3").arg(e.Text(0), e.Text(1), e.Text(2));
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
            WriteTransaction tx(Module1::Db());
            ASSERT_TRUE(BulkInsert::RowsAfter(EntryRow(together), QStringLiteral("EventDrawContestants"), names, kWidth, count, Slot(together)));
            const BulkInsert::Statement first = EntryRow(apart);
            ASSERT_TRUE(Module1::ExecOk(first.sql, first.values));
            ASSERT_TRUE(BulkInsert::Rows(QStringLiteral("EventDrawContestants"), names, kWidth, count, Slot(apart)));
            ASSERT_TRUE(tx.Commit());
        }
        const QStringList stored = Dump(together);
        EXPECT_EQ(stored.size(), static_cast<int>(count) + 1);
        EXPECT_EQ(stored, Dump(apart));
    }
}

TEST_F(BulkInsertAfter, ARowThatFailsLeavesTheFirstStatementUnwritten)
{
    const qint64 show = AddShow();
    {
        WriteTransaction tx(Module1::Db());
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
    EXPECT_FALSE(BulkInsert::OneStatement(QStringLiteral("T"), QStringLiteral("a, b"), 2, most + 1, row));
    const auto one = BulkInsert::OneStatement(QStringLiteral("T"), QStringLiteral("a, b"), 2, 2, row);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->sql, QStringLiteral("insert into T (a, b) values (?, ?), (?, ?)"));
    EXPECT_EQ(one->values.size(), 4);
}


// Rows that take more than one statement go to the server as arrays, one a column. They must store
// what the same rows store when each statement holds few enough to go as values: texts that an
// array's text form must quote, NULLs, a text "NULL", doubles, dates and the largest ids.
TEST_F(BulkInsertAfter, ManyRowsStoreWhatFewRowsAtATimeStore)
{
    const QString table = QStringLiteral("EventDrawContestants");
    const QString columns = QStringLiteral("RaceId, EventId, EventDrawId, EntryOrder, MemberId, Description, MemberRating, EntryDate");
    const QVariant texts[] = {QStringLiteral("O'Neil \"Jr\""), QStringLiteral("back\\slash, {brace}"), QStringLiteral("NULL"),
                              QString(""), QVariant(QMetaType(QMetaType::QString)), QStringLiteral(" Zoë 🐎 ")};
    const QVariant numbers[] = {0.1, -2.5e-7, 12345678.875, QVariant(QMetaType(QMetaType::Double))};
    const size_t width = 8, count = BulkInsert::RowsPerInsert(width) * 2 + 5;
    const auto rows = [&](qint64 show) {
        return [&, show](size_t i, QVariantList& values) {
            values << show << 1 << int(i / 3) + 1 << int(i % 3) + 1 << (i % 7 == 0 ? std::numeric_limits<int>::max() : int(i))
                   << texts[i % std::size(texts)] << numbers[i % std::size(numbers)]
                   << (i % 2 ? QVariant(QDate(2026, 12, 17)) : QVariant(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))));
        };
    };
    const qint64 many = AddShow(), few = AddShow();
    ASSERT_NO_FATAL_FAILURE(StoreManyAndFew(table, columns, width, count, rows, many, few));
    const auto dump = [&](qint64 show) {
        QStringList out;
        Recordset r = Sql(QStringLiteral("select EventDrawId, EntryOrder, MemberId, coalesce(Description, '<null>'), MemberRating, "
                                         "EntryDate from EventDrawContestants where RaceId = ? order by EventDrawId, EntryOrder"),
                          {show});
        for (; !r.Bof() && !r.Eof(); r.MoveNext())
            out << QStringList{r.Text(0), r.Text(1), r.Text(2), r.Text(3), r.Value(4).isNull() ? QStringLiteral("<null>") : r.Text(4),
                               r.Text(5)}
                       .join(QLatin1Char('|'));
        return out;
    };
    const QStringList stored = dump(many);
    ASSERT_EQ(stored.size(), static_cast<int>(count));
    const QStringList apart = dump(few);
    for (qsizetype i = 0; i < std::min(stored.size(), apart.size()); ++i)
        EXPECT_EQ(stored[i].toStdString(), apart[i].toStdString()) << "row " << i;
    // The texts as given: a text "NULL" is no NULL, and the NULLs stay NULL.
    const auto count_of = [&](const char* where) {
        return Scalar(QStringLiteral("select count(*) from EventDrawContestants where RaceId = ? and ") + QLatin1String(where), {many}).toInt();
    };
    EXPECT_EQ(count_of("Description = 'NULL'"), static_cast<int>((count + 3) / 6));
    EXPECT_EQ(count_of("Description is null"), static_cast<int>((count + 1) / 6));
    EXPECT_EQ(Scalar(QStringLiteral("select Description from EventDrawContestants where RaceId = ? and EventDrawId = 1 and EntryOrder = 2"),
                     {many}).toString(),
              texts[1].toString());
}

// A column that holds one value in every row goes to the server once, not as an array: NULLs, a
// quoted text, NaN and a date the same in every row, beside columns that vary, store as a few
// rows at a time store them.
TEST_F(BulkInsertAfter, ColumnsOfOneValueStoreWhatFewRowsAtATimeStore)
{
    const QString table = QStringLiteral("EventDrawContestants");
    const QString columns =
        QStringLiteral("RaceId, EventId, EventDrawId, EntryOrder, MemberId, Description, MemberRating, EntryDate, EventFeeDesc, EventFee");
    const size_t width = 10, count = BulkInsert::RowsPerInsert(width) + 3;
    struct Case {
        const char* name;
        QVariant description, rating, fee;
    };
    const Case cases[] = {
        {"NULLs", QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::Double)), QVariant(QMetaType(QMetaType::Double))},
        {"quotes and NaN", QStringLiteral("O'Neil \"Jr\" {a,b} \\ NULL"), std::nan(""), -0.5},
        {"empty text and a double", QString(""), 1e300, 12345678.875},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = [&](qint64 show) {
            return [&, show](size_t i, QVariantList& values) {
                values << show << 1 << int(i) + 1 << 1 << int(i) << c.description << c.rating << QVariant(QDate(2026, 12, 17))
                       << QStringLiteral("Fee, \"A\"") << c.fee;
            };
        };
        const qint64 many = AddShow(), few = AddShow();
        ASSERT_NO_FATAL_FAILURE(StoreManyAndFew(table, columns, width, count, rows, many, few));
        const auto stored = [&](qint64 show) { return StoredOfShow(table, show); };
        ASSERT_EQ(stored(many).size(), static_cast<int>(count));
        ExpectRows(stored(many), stored(few));
    }
}

// The arrays keep a column's first value alone until a row differs, and compare values as they
// are held: a column that changes only at its first or last row, values of one kind and another
// that bind the same, a NULL text beside an empty one, and doubles and texts the server spells
// or the runner mends, store as a few rows at a time store them.
TEST_F(BulkInsertAfter, ValuesThatDifferLateOrOnlyInKindStoreWhatFewRowsAtATimeStore)
{
    const QString table = QStringLiteral("EventDrawContestants");
    const QString columns = QStringLiteral("RaceId, EventId, EventDrawId, EntryOrder, MemberRating, Description, BackNo");
    const size_t width = 7, count = BulkInsert::RowsPerInsert(width) + 3, last = count - 1;
    const QVariant nullText(QMetaType(QMetaType::QString));
    const QVariant doubles[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 5e-324, 1e16,
                                0.1 + 0.2, 1e17, -0.0, std::numeric_limits<double>::max(), 123.0, std::nan(""), -2.5e-7};
    const QVariant texts[] = {QString::fromUtf16(u"a\0b", 3), QString(QChar(0xd800)) + QStringLiteral("x"), QStringLiteral("🐎 \"\\"),
                              nullText, QString(""), QStringLiteral("NULL")};
    struct Case {
        const char* name;
        std::function<QVariant(size_t)> rating, description, backNo;
    };
    const Case cases[] = {
        {"the last row differs", [&](size_t i) { return QVariant(i == last ? 2.5 : 1.0); },
         [&](size_t i) { return QVariant(i == last ? QStringLiteral("B") : QStringLiteral("A")); },
         [&](size_t i) { return QVariant(i == last ? 7 : 3); }},
        {"the first row differs", [](size_t i) { return i == 0 ? QVariant(std::nan("")) : QVariant(-0.0); },
         [&](size_t i) { return i == 0 ? nullText : QVariant(QString("")); },
         [](size_t i) { return i == 0 ? QVariant(qlonglong(5)) : QVariant(5); }},
        {"one value of two kinds", [&](size_t i) { return i == last ? QVariant(3) : QVariant(3.0); },
         [](size_t) { return QVariant(QStringLiteral("O'Neil \"Jr\"")); },
         [&](size_t i) { return i == last ? QVariant(1) : QVariant(true); }},
        {"empty and NULL texts", [](size_t) { return QVariant(0.0); }, [](size_t i) { return i % 2 ? QVariant(QString()) : QVariant(QString("")); },
         [&](size_t i) { return i < last ? QVariant(4.0) : QVariant(4); }},
        {"doubles and texts of every kind", [&](size_t i) { return doubles[i % std::size(doubles)]; },
         [&](size_t i) { return texts[i % std::size(texts)]; }, [](size_t i) { return QVariant(qlonglong(i) * 1000003); }},
        {"a text the runner mends in every row", [](size_t) { return QVariant(-0.0); }, [&](size_t) { return texts[0]; },
         [](size_t) { return QVariant(QMetaType(QMetaType::Int)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = [&](qint64 show) {
            return [&, show](size_t i, QVariantList& values) {
                values << show << 1 << int(i) + 1 << 1 << c.rating(i) << c.description(i) << c.backNo(i);
            };
        };
        const qint64 many = AddShow(), few = AddShow();
        ASSERT_NO_FATAL_FAILURE(StoreManyAndFew(table, columns, width, count, rows, many, few));
        const auto stored = [&](qint64 show) { return StoredOfShow(table, show); };
        ASSERT_EQ(stored(many).size(), static_cast<int>(count));
        ExpectRows(stored(many), stored(few));
        // NULL stays told from the empty text.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EventDrawContestants where RaceId = ? and Description is null"), {many}),
                  Scalar(QStringLiteral("select count(*) from EventDrawContestants where RaceId = ? and Description is null"), {few}));
    }
}

} // namespace
