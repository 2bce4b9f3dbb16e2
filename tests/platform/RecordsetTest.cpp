#include "platform/Recordset.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {
// id, name, score: rows given in this order.
Recordset People()
{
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
    EXPECT_EQ(rs.Text(QStringLiteral("NAME")), QStringLiteral("cole"));
    rs.MoveLast();
    EXPECT_EQ(rs.Value(QStringLiteral("id")).toInt(), 5);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(rs.Value(0).isNull());
    rs.MoveNext(); // past the end stays at the end
    EXPECT_TRUE(rs.Eof());
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Value(QStringLiteral("nosuch")).isNull());

    Recordset empty;
    empty.AppendField(QStringLiteral("x"));
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.Eof());
}

TEST(Recordset, StableSortByKeysWithoutRegardToCase)
{
    Recordset rs = People();
    rs.SetSort(QStringLiteral(" Score desc, name asc "));
    EXPECT_EQ(Ids(rs), (QList<int>{2, 5, 3, 1, 4})); // Avery and avery keep their order
    rs.SetSort(QStringLiteral("score asc"));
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
    rs.SetFilter(QStringLiteral("nosuch = 1"));
    EXPECT_EQ(rs.RecordCount(), 0);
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
    rs.SetValue(0, 3);
    rs.SetSort(QStringLiteral("MemberId ASC"));
    EXPECT_EQ(Ids(rs), (QList<int>{3, 7}));
    rs.MoveFirst();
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
    for (const QVariant* keys : {stored, asTexts}) {
        std::vector<int> order = {0, 1, 2, 3, 4};
        do {
            Recordset rs;
            rs.AppendField(QStringLiteral("Key"), QMetaType::QVariant);
            rs.AppendField(QStringLiteral("Id"), QMetaType::Int);
            for (int i : order) rs.AppendRow({keys[i], i});
            rs.SetSort(QStringLiteral("Key"));
            QList<int> ids;
            for (; !rs.Eof(); rs.MoveNext()) ids << rs.Value(1).toInt();
            EXPECT_EQ(ids, (QList<int>{1, 0, 2, 4, 3})) << "from " << testing::PrintToString(order);
            rs.SetSort(QStringLiteral("Key desc"));
            EXPECT_EQ(rs.Value(1).toInt(), 3);
        } while (std::next_permutation(order.begin(), order.end()));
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
