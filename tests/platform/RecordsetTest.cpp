/*
 * Checks the in-memory table behind query results: moving through rows, sorting, filtering,
 * finding, editing, and reading values back with their type and nullness. Rows have a stored
 * order, and sort and filter lay a view over it that can be taken away again. Most tests compare
 * ids in view order, while StoredText reads by stored position whatever the sort. The larger tests
 * set the table against a simpler reference: plain vectors, the SortOrder comparison or the Values
 * conversions.
 */
#include "platform/Recordset.h"
#include "platform/SortOrder.h"
#include "platform/Values.h"

#include <QDate>
#include <algorithm>

#include <gtest/gtest.h>

namespace {
// id, name, score: rows given in this order.
Recordset People()
{
    // The rows are chosen for their ties: 2 and 5 have equal scores and names that differ only in
    // case, while 1 and 3 share a score but not a name.
    Recordset rs;
    rs.AppendField(QStringLiteral("Id"), QMetaType::Int);
    rs.AppendField(QStringLiteral("Name"));
    rs.AppendField(QStringLiteral("Score"), QMetaType::Double);
    const struct { int id; const char* name; double score; } rows[] = {
        {1, "cole", 10}, {2, "Avery", 12}, {3, "blake", 10}, {4, "Dana", 9}, {5, "avery", 12},
    };
    for (const auto& r : rows) rs.AppendRow({r.id, QString::fromLatin1(r.name), r.score});
    rs.MoveFirst();
    return rs;
}

// Takes a copy on purpose, so that walking it leaves the caller's current row where it was. The
// ids come in view order, with sort and filter applied.
QList<int> Ids(Recordset rs)
{
    QList<int> out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out << rs.Value(0).toInt();
    return out;
}
} // namespace

TEST(Recordset, WalksForwardAndBack)
{
    Recordset rs = People();
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.RecordCount(), 5);
    // Field names are found without regard to case: the field was added as "Name".
    EXPECT_EQ(rs.Text(QStringLiteral("NAME")), QStringLiteral("cole"));
    rs.MoveLast();
    EXPECT_EQ(rs.Value(QStringLiteral("id")).toInt(), 5);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(rs.Value(0).isNull());
    rs.MoveNext(); // past the end stays at the end
    EXPECT_TRUE(rs.Eof());
    rs.MoveFirst();
    // Stepping back from the first row goes to a position before it, just as stepping on from the
    // last goes past the end.
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Value(QStringLiteral("nosuch")).isNull());

    Recordset empty;
    empty.AppendField(QStringLiteral("x"));
    // Without rows both ends are reported at once, so a loop on either condition stops
    // immediately.
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.Eof());
}

TEST(Recordset, StableSortByKeysWithoutRegardToCase)
{
    Recordset rs = People();
    // Score decides first: 12 for ids 2 and 5, 10 for 3 and 1, 9 for 4. Within 10, blake comes
    // before cole. Blanks around the keys are ignored.
    rs.SetSort(QStringLiteral(" Score desc, name asc "));
    EXPECT_EQ(Ids(rs), (QList<int>{2, 5, 3, 1, 4})); // Avery and avery keep their order
    rs.SetSort(QStringLiteral("score asc"));
    // Ids 1 and 3 tie on 10 and come in stored order, although the sort before had 3 ahead of 1.
    // Each sort starts from the stored rows, not from the previous view.
    EXPECT_EQ(Ids(rs), (QList<int>{4, 1, 3, 2, 5}));
    rs.SetSort(QString());
    EXPECT_EQ(Ids(rs), (QList<int>{1, 2, 3, 4, 5}));
}

TEST(Recordset, FilterThenSortThenFind)
{
    Recordset rs = People();
    rs.SetFilter(QStringLiteral(" score = 10"));
    EXPECT_EQ(Ids(rs), (QList<int>{1, 3}));
    rs.SetSort(QStringLiteral("name"));
    EXPECT_EQ(Ids(rs), (QList<int>{3, 1}));
    rs.SetFilter(QStringLiteral("name = 'AVERY' and score = 12"));
    EXPECT_EQ(Ids(rs), (QList<int>{2, 5}));
    // An unknown field is no error: the condition simply matches no row.
    rs.SetFilter(QStringLiteral("nosuch = 1"));
    EXPECT_EQ(rs.RecordCount(), 0);
    // Find looks through the view, so the filter and sort are cleared first. A search without a
    // match ends past the last row, and callers can test for that with Eof().
    rs.SetFilter(QString());
    rs.SetSort(QString());
    EXPECT_TRUE(rs.Find(QStringLiteral("Name = 'blake'")));
    EXPECT_EQ(rs.Value(0).toInt(), 3);
    EXPECT_FALSE(rs.Find(QStringLiteral("Name = 'zed'")));
    EXPECT_TRUE(rs.Eof());
}

TEST(Recordset, InMemoryTableWithAppendedFields)
{
    Recordset rs;
    rs.AppendField(QStringLiteral("MemberId"), QMetaType::Int);
    rs.AppendField(QStringLiteral("Position"));
    rs.AddNew();
    rs.SetValue(QStringLiteral("MemberId"), 7);
    rs.SetValue(QStringLiteral("position"), QStringLiteral("Heeler"));
    rs.Update();
    rs.AddNew();
    // This row gets no Update(), yet the sort below already includes it.
    rs.SetValue(0, 3);
    rs.SetSort(QStringLiteral("MemberId ASC"));
    EXPECT_EQ(Ids(rs), (QList<int>{3, 7}));
    rs.MoveFirst();
    // The current row is the first one in sorted order, id 3, not the first one added.
    rs.Delete();
    EXPECT_EQ(Ids(rs), (QList<int>{7}));
    rs.MoveFirst();
    EXPECT_EQ(rs.Text(1), QStringLiteral("Heeler"));
}

TEST(Recordset, FallbackShape)
{
    Recordset rs = Recordset::Fallback(QStringLiteral("NewField"));
    EXPECT_EQ(rs.FieldName(0), QStringLiteral("NewField"));
    EXPECT_EQ(rs.FieldAt(1).definedSize, 5);
    // The fallback starts past its single row: a loop that runs until Eof() does nothing, although
    // the count is 1. Only MoveFirst() reaches the row with "Err".
    EXPECT_TRUE(rs.Eof());
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.RecordCount(), 1);
    rs.MoveFirst();
    EXPECT_EQ(rs.Text(1), QStringLiteral("Err"));
    EXPECT_TRUE(rs.Value(0).isNull());
}

TEST(Recordset, MixedKeysSortInOneOrderWhateverTheRowsOrder)
{
    // Numbers by value before texts, texts without regard to case; "nan" and "Inf" are texts.
    const QVariant stored[] = {10, 9.0, QStringLiteral("1a"), QStringLiteral("nan"), QStringLiteral("Inf")};
    const QVariant asTexts[] = {QStringLiteral("10"), QStringLiteral(" 9"), QStringLiteral("1a"), QStringLiteral("nan"),
                                QStringLiteral("Inf")};
    // Both sets must give the same order, so a text such as " 9" counts as the number 9, its
    // leading blank ignored, and comes before "10".
    for (const QVariant* keys : {stored, asTexts}) {
        // next_permutation stops after the last arrangement in ascending order, so starting from
        // the sorted one is what makes the loop cover all 120.
        std::vector<int> order = {0, 1, 2, 3, 4};
        do {
            Recordset rs;
            rs.AppendField(QStringLiteral("Key"), QMetaType::QVariant);
            rs.AppendField(QStringLiteral("Id"), QMetaType::Int);
            for (int i : order) rs.AppendRow({keys[i], i});
            rs.SetSort(QStringLiteral("Key"));
            QList<int> ids;
            // There is no MoveFirst() here: SetSort itself leaves the table on the first row of
            // the new order.
            for (; !rs.Eof(); rs.MoveNext()) ids << rs.Value(1).toInt();
            // The ids are positions in the key list: 9 is id 1, 10 is id 0, then the texts "1a",
            // "Inf" and "nan" as 2, 4 and 3.
            EXPECT_EQ(ids, (QList<int>{1, 0, 2, 4, 3})) << "from " << testing::PrintToString(order);
            rs.SetSort(QStringLiteral("Key desc"));
            EXPECT_EQ(rs.Value(1).toInt(), 3);
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

TEST(Recordset, SortAndNullReadsAgreeWithTheStoredValues)
{
    // Every kind of cell: the sort orders them as SortOrder orders their values, and IsNull(field)
    // says what the value says, however the value was appended.
    const QVariant values[] = {QVariant(QMetaType(QMetaType::Int)), QVariant(QMetaType(QMetaType::QString)), QString(), QStringLiteral(""),
                               QVariant(true), QVariant(false), -3, 0, 7, qint64(1) << 62, -(qint64(1) << 60), 2.5, -0.0,
                               qQNaN(), qInf(), -qInf(), QStringLiteral("12"), QStringLiteral(" 9"), QStringLiteral("1a"),
                               QStringLiteral("Zed"), QStringLiteral("zed longer than seven"), QStringLiteral("caf\u00e9")};
    const int n = static_cast<int>(std::size(values));
    for (int way = 0; way < 2; ++way) {
        Recordset rs;
        rs.AppendField(QStringLiteral("Key"), QMetaType::QVariant);
        rs.AppendField(QStringLiteral("Id"), QMetaType::Int);
        // Rows are added with falling ids, so equal keys must come out in stored order and a tie
        // broken by id would be noticed.
        for (int i = n - 1; i >= 0; --i) {
            if (way == 0) {
                rs.AppendRow({values[i], i});
                continue;
            }
            // Each kind goes through its own append method. Nulls are left out of the text and int
            // branches so that they reach AppendNull with their type.
            const QVariant& v = values[i];
            if (v.typeId() == QMetaType::QString && !v.isNull()) rs.AppendText(v.toString());
            else if (v.typeId() == QMetaType::Int && !v.isNull()) rs.AppendInt(v.toInt());
            else if (v.typeId() == QMetaType::Double) rs.AppendReal(v.toDouble());
            else if (v.typeId() == QMetaType::LongLong) rs.AppendLongLong(v.toLongLong());
            else if (v.isNull()) rs.AppendNull(QMetaType::Type(v.typeId()));
            else rs.AppendValue(v);
            // Cells are filled in field order, so this second value completes the row and the next
            // append starts a new one.
            rs.AppendInt(i);
        }
        // The expected keys are collected in stored order before any sort is set. The stable sort
        // below relies on that to leave equal keys as the table should.
        std::vector<std::pair<SortOrder::Key, int>> expected;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            EXPECT_EQ(rs.IsNull(0), rs.Value(0).isNull()) << rs.Value(1).toInt();
            expected.emplace_back(SortOrder::FromValue(rs.Value(0)), rs.Value(1).toInt());
        }
        EXPECT_TRUE(rs.IsNull(5)); // no such field
        for (bool desc : {false, true}) {
            auto sorted = expected;
            std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
                const int c = SortOrder::Compare(a.first, b.first);
                // Descending turns the comparison round and not the finished list, so equal keys
                // keep their stored order in both directions.
                return desc ? c > 0 : c < 0;
            });
            QList<int> want, got;
            for (const auto& [key, id] : sorted) want << id;
            rs.SetSort(desc ? QStringLiteral("Key desc") : QStringLiteral("Key"));
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) got << rs.Value(1).toInt();
            EXPECT_EQ(got, want) << "appended " << (way == 0 ? "as rows" : "value by value") << (desc ? ", descending" : "");
        }
    }
}

TEST(Recordset, FilterSplitsConditionsOnlyOutsideQuotes)
{
    Recordset rs;
    rs.AppendField(QStringLiteral("Id"), QMetaType::Int);
    rs.AppendField(QStringLiteral("Name"));
    rs.AppendRow({1, QStringLiteral("Smith and Sons")});
    rs.AppendRow({2, QStringLiteral("Smith")});
    rs.AppendRow({3, QStringLiteral("O'Brien AND Co")});
    // The word "and" separates conditions only outside quotes, in either case, and a doubled quote
    // inside a text stands for one: 'O''Brien and co' is a single value that matches O'Brien AND
    // Co.
    const struct { const char* filter; QList<int> ids; } cases[] = {
        {"Name = 'Smith and Sons'", {1}},
        {"Name = 'smith and sons' AND Id = 1", {1}},
        {"Name = 'Smith and Sons' and Id = 2", {}},
        {"Name = 'O''Brien and co' and Id = 3", {3}},
        {"Name = 'Smith'", {2}},
    };
    for (const auto& c : cases) {
        rs.SetFilter(QString::fromLatin1(c.filter));
        EXPECT_EQ(Ids(rs), c.ids) << c.filter;
    }
}

namespace {
// Values of every kind the store keeps apart: numbers, in the cell and not, texts of one and two
// bytes a character, short ones in the cell and long ones, empty and null texts, typed and untyped
// nulls, and types kept whole.
QList<QVariant> KindsOfValues()
{
    // The whole numbers go up to the edges of a signed 60-bit range: 2^59 - 1 and -2^59 are the
    // last ones inside it and 2^59 is the first outside. The byte array is given its length
    // because it begins with a zero byte.
    return {
        42,
        -7,
        qlonglong(-5),
        (qlonglong(1) << 59) - 1,
        -(qlonglong(1) << 59),
        qlonglong(1) << 59,
        qlonglong(1) << 62,
        -0.25,
        QStringLiteral("FL"),
        QStringLiteral("Ocal\u00e9 1"),
        QStringLiteral("12345678"),
        QString::fromUtf16(u"\u4e2d"),
        QStringLiteral("Zo\u00eb Smith"),
        QString::fromUtf16(u"\u540d\u524d \U0001f40e"),
        QString(40000, QLatin1Char('x')),
        QString(20000, QChar(0x263a)),
        QString(QLatin1String("")),
        QString(),
        QVariant(QMetaType(QMetaType::QString)),
        QVariant(QMetaType(QMetaType::LongLong)),
        QVariant(),
        true,
        QByteArray("\x00\x01", 2),
        QDate(2024, 5, 1),
    };
}

// The same value, type and nullness, a text's nullness included.
void ExpectSame(const QVariant& got, const QVariant& want, int row)
{
    // The type is compared separately because QVariant may convert between number types before it
    // compares values, so an int and a long long could pass as equal.
    EXPECT_EQ(got.typeId(), want.typeId()) << "row " << row;
    EXPECT_EQ(got.isNull(), want.isNull()) << "row " << row;
    EXPECT_EQ(got, want) << "row " << row;
    // Qt treats a null and an empty QString as equal, so the difference has to be asked for
    // explicitly.
    if (want.typeId() == QMetaType::QString && !want.isNull()) {
        EXPECT_EQ(got.toString().isNull(), want.toString().isNull()) << "row " << row;
    }
}
} // namespace

TEST(Recordset, EveryValueReadsBackAsStored)
{
    const QList<QVariant> values = KindsOfValues();
    Recordset rs;
    rs.AppendField(QStringLiteral("Value"), QMetaType::QVariant);
    for (const QVariant& v : values) rs.AppendRow({v});
    int i = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++i) ExpectSame(rs.Value(0), values[i], i);
    EXPECT_EQ(i, values.size());

    // Written over, each kind by every other, in one cell.
    rs.MoveFirst();
    // Runs through each ordered pair of kinds, a kind with itself included, so that nothing of the
    // first value, such as its type or a long text, shows through the second. Row -1 marks these
    // failures in the output.
    for (const QVariant& first : values)
        for (const QVariant& second : values) {
            rs.SetValue(0, first);
            rs.SetValue(0, second);
            ExpectSame(rs.Value(0), second, -1);
        }
}

TEST(Recordset, TypedReadsGiveWhatTheValueReadsAs)
{
    QList<QVariant> values = KindsOfValues();
    for (const char* text : {"12abc", " -3.5e1x", "True", "no", "2.5", "1e400", "\u00e9 9"}) values.append(QString::fromUtf8(text));
    // The last number is 2^53 + 1, which a double cannot hold: it would round to 9007199254740992.
    for (const QVariant& v : {QVariant(2.5), QVariant(-3.5), QVariant(1e300), QVariant(123456.75), QVariant(qlonglong(9007199254740993))})
        values.append(v);
    Recordset rs;
    rs.AppendField(QStringLiteral("Value"), QMetaType::QVariant);
    for (const QVariant& v : values) rs.AppendRow({v});
    int i = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++i) {
        // The typed reads are held against the conversion of the same cell's QVariant, so both
        // ways of reading a field must agree, odd texts such as "12abc" included.
        const QVariant v = rs.Value(0);
        EXPECT_EQ(rs.Text(0), Values::Text(v)) << i;
        EXPECT_EQ(rs.Text(0).isNull(), Values::Text(v).isNull()) << i;
        EXPECT_EQ(rs.Number(0), Values::Val(v)) << i;
        EXPECT_EQ(rs.IntValue(0), Values::ToInt(v)) << i;
        EXPECT_EQ(rs.LongValue(0), Values::ToLong(v)) << i;
        EXPECT_EQ(rs.BoolValue(0), Values::ToBool(v)) << i;
    }
    // Outside the rows and fields every read is empty.
    EXPECT_TRUE(rs.Text(0).isNull());
    rs.MoveFirst();
    EXPECT_EQ(rs.IntValue(1), 0);
    EXPECT_FALSE(rs.BoolValue(-1));
}

// Many rows through appends, edits, deletes, an appended field and a copy, checked against the
// same edits on a plain table.
TEST(Recordset, LargeTableKeepsEveryValueThroughEdits)
{
    const QList<QVariant> kinds = KindsOfValues();
    Recordset rs;
    rs.AppendField(QStringLiteral("Id"), QMetaType::Int);
    rs.AppendField(QStringLiteral("Name"));
    rs.AppendField(QStringLiteral("Other"), QMetaType::QVariant);
    std::vector<std::vector<QVariant>> model;
    for (int i = 0; i < 6000; ++i) {
        // Every seventh name is repeated zero times and is therefore empty, so empty texts are
        // mixed in among the longer ones.
        model.push_back({i, QStringLiteral("name %1 ").arg(i).repeated(i % 7), kinds[i % kinds.size()]});
        rs.AppendRow(model.back());
    }
    for (int round = 0; round < 3; ++round) // renames that leave old texts behind, then deletes
        for (int i = 0; i < 6000; i += 3) {
            rs.Move(i);
            model[i][1] = QStringLiteral("renamed %1 in round %2").arg(i).arg(round);
            rs.SetValue(1, model[i][1]);
        }
    // Deleting from the end leaves the lower positions unchanged, so i means the same row in the
    // table and in the model. Rows 5999, 5995 and so on down to 3 go: 1500 of them, leaving 4500.
    for (int i = 5999; i >= 0; i -= 4) {
        rs.Move(i);
        rs.Delete();
        model.erase(model.begin() + i);
    }
    rs.AppendField(QStringLiteral("Added"));
    Recordset copy = rs;
    rs.MoveFirst();
    // The edit comes after the copy was made, so the copy must still show the earlier name in its
    // first row.
    rs.SetValue(1, QStringLiteral("only in the original"));

    ASSERT_EQ(copy.RecordCount(), static_cast<int>(model.size()));
    int r = 0;
    for (copy.MoveFirst(); !copy.Eof(); copy.MoveNext(), ++r) {
        for (int f = 0; f < 3; ++f) ExpectSame(copy.Value(f), model[r][f], r);
        // A field added to a table that already has rows reads as an invalid value in each of
        // them.
        EXPECT_FALSE(copy.Value(3).isValid());
    }
    copy.SetSort(QStringLiteral("Id desc"));
    // Ids only rise in the model, so its last row is the first one in descending order.
    EXPECT_EQ(copy.Value(0), model.back()[0]);
    EXPECT_EQ(copy.Value(1), model.back()[1]);
}

// A freed result's blocks are kept for the next ones, and past 16 MB their memory goes back to the
// system: two results built side by side from those blocks each read their own values.
TEST(Recordset, ResultsBuiltFromAFreedLargeResultsBlocksKeepTheirOwnValues)
{
    constexpr int Rows = 400000; // over 16 MB of cells and texts
    const auto fill = [](Recordset& rs, int row, QStringView tag) {
        rs.AppendInt(row);
        rs.AppendText(QStringLiteral("%1 %2").arg(tag).arg(row));
    };
    const auto table = [] {
        Recordset rs;
        rs.AppendField(QStringLiteral("Id"), QMetaType::Int);
        rs.AppendField(QStringLiteral("Name"));
        return rs;
    };
    {
        // The block ends this table's life before the next two are built, so that its memory is
        // available to them.
        Recordset first = table();
        for (int i = 0; i < Rows; ++i) fill(first, i, u"first");
    }
    Recordset a = table(), b = table();
    for (int i = 0; i < Rows; ++i) {
        // Filling the two tables in turn makes their requests for memory alternate. The ids in b
        // run downwards, so a row of one table read from the other would be wrong in most places.
        fill(a, i, u"a");
        fill(b, Rows - i, u"b");
    }
    // Mistakes are counted and checked once, which spares the test a separate assertion for each
    // of the many rows.
    int wrong = 0;
    a.MoveFirst();
    b.MoveFirst();
    for (int i = 0; i < Rows; ++i, a.MoveNext(), b.MoveNext()) {
        wrong += a.IntValue(0) != i || a.Text(1) != QStringLiteral("a %1").arg(i);
        wrong += b.IntValue(0) != Rows - i || b.Text(1) != QStringLiteral("b %1").arg(Rows - i);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(Recordset, OrderLastRowsPlacesOnlyTheAppendedRows)
{
    Recordset rs = People(); // ids 1..5
    rs.AppendRow({6, QStringLiteral("fay"), 1.0});
    rs.AppendRow({7, QStringLiteral("gil"), 2.0});
    rs.AppendRow({8, QStringLiteral("hal"), 3.0});
    // Each number picks one of the last three rows, counted from 0, for the next place: 2, 0, 1
    // turns 6, 7, 8 into 8, 6, 7. The five rows before them stay put.
    rs.OrderLastRows({2, 0, 1});
    EXPECT_EQ(Ids(rs), (QList<int>{1, 2, 3, 4, 5, 8, 6, 7}));
    rs.MoveLast();
    EXPECT_EQ(rs.Text(1), QStringLiteral("gil"));
    rs.OrderLastRows({0, 0, 1}); // not an order of the rows: nothing moves
    // Nine positions for eight rows are refused as a whole as well.
    rs.OrderLastRows({0, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(Ids(rs), (QList<int>{1, 2, 3, 4, 5, 8, 6, 7}));

    rs.SetSort(QStringLiteral("Score desc"));
    rs.AppendRow({9, QStringLiteral("ivy"), 0.0});
    rs.OrderLastRows({0});
    EXPECT_EQ(Ids(rs), (QList<int>{2, 5, 1, 3, 4, 8, 7, 6, 9})); // the sort applies again
    rs.SetSort(QString());
    EXPECT_EQ(Ids(rs), (QList<int>{1, 2, 3, 4, 5, 8, 6, 7, 9}));
    // The sort is off here, and stored position 5, counted from 0, is the sixth row in the list
    // above, id 8.
    EXPECT_EQ(rs.StoredText(5, 1).toString(), QStringLiteral("hal")); // counted in stored order

    // Ordered again, then rows deleted and added: the stored order holds through each.
    rs.OrderLastRows({3, 2, 1, 0}); // 8 6 7 9 -> 9 7 6 8
    EXPECT_EQ(Ids(rs), (QList<int>{1, 2, 3, 4, 5, 9, 7, 6, 8}));
    ASSERT_TRUE(rs.Find(QStringLiteral("Id = 2")));
    rs.Delete();
    ASSERT_TRUE(rs.Find(QStringLiteral("Name = 'gil'"), false));
    rs.Delete();
    rs.AppendRow({10, QStringLiteral("jo"), 4.0});
    EXPECT_EQ(Ids(rs), (QList<int>{1, 3, 4, 5, 9, 6, 8, 10}));
    // Two deletions ahead of it moved id 6 from stored position 7 to 5, so stored positions close
    // up after a delete.
    EXPECT_EQ(rs.StoredText(5, 1).toString(), QStringLiteral("fay"));
    rs.SetSort(QStringLiteral("Score desc, Id"));
    EXPECT_EQ(Ids(rs), (QList<int>{5, 1, 3, 4, 10, 8, 6, 9}));
    rs.SetFilter(QStringLiteral("Score = 10"));
    EXPECT_EQ(Ids(rs), (QList<int>{1, 3}));
}

TEST(RecordsetTest, TextsAppendedValueByValueReadBackAsTheyWereGiven)
{
    Recordset rs;
    rs.AppendField(QStringLiteral("Name"));
    rs.AppendField(QStringLiteral("Id"), QMetaType::Int);
    // The second long text adds one character outside Latin-1, so the same long content is stored
    // once in each character width.
    const QString big(40000, QChar(0x00e9)); // over one block, Latin-1
    const QString texts[] = {QString(), QStringLiteral(""), QStringLiteral("O'Brien"), QStringLiteral("Zo\u00eb \u4e2d \U0001F40E"), big,
                             big + QChar(0x4e2d)};
    int id = 0;
    for (const QString& t : texts) {
        // A null string is passed as a null view, so that the table can tell it from the empty
        // text that follows it.
        rs.AppendText(t.isNull() ? QStringView() : QStringView(t));
        rs.AppendInt(++id);
    }
    ASSERT_EQ(rs.RecordCount(), 6);
    ASSERT_EQ(rs.StoredRowCount(), 6);
    rs.MoveFirst();
    for (int row = 0; row < 6; ++row, rs.MoveNext()) {
        const QString& want = texts[row];
        EXPECT_EQ(rs.IsNull(QStringLiteral("Name")), want.isNull()) << row;
        EXPECT_EQ(rs.Text(0), want) << row;
        EXPECT_EQ(rs.Value(1).toInt(), row + 1);
        // No sort or filter is set, so stored positions and the walk through the rows run side by
        // side and can be compared directly.
        EXPECT_EQ(rs.StoredText(row, 0).toString(), want) << row;
        EXPECT_EQ(rs.StoredText(row, 0).isNull(), want.isNull()) << row;
    }
}
