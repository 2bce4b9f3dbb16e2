// The loaders' wide reads come unordered and are put in order by their own values: the rows must
// be the ones the statement's ORDER BY gives, on either engine, or the order is left to the engine.
#include "ModelDb.h"
#include "model/Codes.h"
#include "model/EngineOrder.h"
#include "model/EntryLoader.h"
#include "model/ModelSql.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

QStringList RowTexts(Recordset& rows)
{
    QStringList out;
    for (rows.MoveFirst(); !rows.Bof() && !rows.Eof(); rows.MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rows.FieldCount(); ++i) {
            const QVariant v = rows.Value(i);
            if (v.isNull()) cells << QStringLiteral("NULL");
            else if (v.typeId() == QMetaType::Double) cells << QString::number(v.toDouble(), 'g', 17) + (std::signbit(v.toDouble()) ? "-" : "");
            else cells << v.toString();
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// One event followed by itself: keys Null, equal, negative, -0.0 beside 0.0, NaN, huge; slots
// stored out of order, an open slot, a member row gone, an entry without slots, a named horse.
class EngineOrderTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        show = AddShow();
        event = AddEvent(show, QStringLiteral("Team \"Roping\""), QStringLiteral("ROPING"), 2);
        a = AddMember(QStringLiteral("Ann"), QStringLiteral("O'Neil"));
        b = AddMember(QStringLiteral("Bob"), QStringLiteral("Baker"));
        const QVariant none(QMetaType(QMetaType::Int)), noTime(QMetaType(QMetaType::Double));
        const QVariant nan = std::numeric_limits<double>::quiet_NaN();
        // id, draw, display, status, penned, time, carry-over, late
        Entry(7, 3, 1, 5, 0, 8.5, 0, 0, {{2, a}, {1, b}});
        Entry(3, 3, 2, 5, 0, 8.5, 0, 1, {{1, a}, {2, 0}});
        Entry(5, none, 3, 5, 1, -0.0, none, 0, {{1, 555}, {2, b}}); // member 555 has no row
        Entry(4, 1, none, none, none, noTime, 4, 1, {});
        Entry(9, -2, 5, 0, 0, 0.0, 3, 0, {{1, b}});
        Entry(2, 1, 6, 5, none, nan, 0, 0, {{1, a}, {2, b}});
        Entry(8, 2, 6, 1, 2, 1e300, 3, 1, {{2, b}});
        Entry(6, 0, 7, 5, 0, -4.25, 0, 0, {{1, a}});
        Sql(QStringLiteral("insert into Horses (MemberId, HorseId, HorseName) values (?, ?, ?)"), {a, 11, QStringLiteral("Doc's \"Bar\"")});
        Sql(QStringLiteral("update EventDrawContestants set StockId = 11 where RaceId = ? and MemberId = ?"), {show, a});
    }

    void Entry(int id, const QVariant& draw, const QVariant& display, const QVariant& status, const QVariant& penned,
               const QVariant& time, const QVariant& carryOver, int late, std::vector<std::pair<int, int>> contestants)
    {
        AddEntryRow(show, event, id, {{"GoEventDrawId", id}, {"DrawNumber", draw}, {"DisplayOrder", display}, {"RunStatus", status},
                                      {"NoPenned", penned}, {"FinalTime", time}, {"CarryOver", carryOver}, {"LateEntry", late}});
        for (const auto& [order, member] : contestants) AddContestantRow(show, event, id, order, member);
    }

    // Each loader's statement for each sort code: placed here when `vouched`, and as the engine orders it.
    void ExpectEngineOrder(const std::function<bool(const char* loader, int iSort)>& vouched)
    {
        const struct {
            const char* loader;
            std::function<EntryLoader::Statement(int)> statement;
            QVariantList values;
        } loaders[] = {{"event", EntryLoader::EventStatement, EntryLoader::EventSqlValues(show, event)},
                       {"go", EntryLoader::GoStatement, EntryLoader::GoSqlValues(show, event, event)}};
        for (const auto& l : loaders)
            for (int iSort = 0; iSort <= 7; ++iSort) {
                SCOPED_TRACE(std::string(l.loader) + " " + std::to_string(iSort));
                const EntryLoader::Statement st = l.statement(iSort);
                Recordset engine = ModelSql::Query(st.sql + (st.order.empty() ? QString() : EngineOrder::OrderBy(st.order)), l.values);
                const QStringList expected = RowTexts(engine);
                ASSERT_GE(expected.size(), 10);
                bool failed = false;
                Recordset read = EngineOrder::Query(st.sql, l.values, st.order, failed);
                EXPECT_FALSE(failed);
                EXPECT_EQ(RowTexts(read).join('\n').toStdString(), expected.join('\n').toStdString());
                if (st.order.empty()) continue; // ordered by the statement itself
                Recordset rows = ModelSql::Query(st.sql, l.values);
                const auto order = EngineOrder::FromRows(rows, st.order, TestDb::OnServer());
                EXPECT_EQ(order.has_value(), vouched(l.loader, iSort));
                if (!order) continue;
                rows.OrderLastRows(*order);
                EXPECT_EQ(RowTexts(rows).join('\n').toStdString(), expected.join('\n').toStdString());
            }
    }

    qint64 show = 0;
    int event = 0, a = 0, b = 0;
};

TEST_F(EngineOrderTest, TheLoadersRowsComeAsTheirOrderByGivesThem)
{
    ExpectEngineOrder([](const char*, int) { return true; });
    // The event's sort codes 0 and 7 are ordered by the statement (the row id, a sum).
    EXPECT_TRUE(EntryLoader::EventStatement(0).order.empty());
    EXPECT_TRUE(EntryLoader::EventStatement(SortAveragedResults).order.empty());
}

TEST_F(EngineOrderTest, RowsEqualOnEveryKeyAreLeftToTheEngine)
{
    // A second row of a horse repeats its slot in the event's rows only; one of a member, in both.
    Sql(QStringLiteral("insert into Horses (MemberId, HorseId, HorseName) values (?, ?, ?)"), {a, 11, QStringLiteral("Twice")});
    ExpectEngineOrder([](const char* loader, int) { return std::string(loader) == "go"; });
    Sql(QStringLiteral("insert into Members (MemberId, FirstName, LastName) values (?, ?, ?)"), {b, QStringLiteral("Bob"), QStringLiteral("Again")});
    ExpectEngineOrder([](const char*, int) { return false; });
}

TEST_F(EngineOrderTest, ATextInANumberColumnIsLeftToTheFile)
{
    SKIP_ON_SERVER("a number column of the server holds no text");
    Sql(QStringLiteral("update EventDraw set DrawNumber = 'late' where RaceId = ? and EventDrawId = 4"), {show});
    ExpectEngineOrder([](const char* loader, int iSort) {
        if (std::string(loader) == "go") return iSort != SortDraw;
        return iSort != SortDraw && iSort != SortDrawDescending && iSort != SortOwnThenCarryOver && iSort != SortOwnThenCarryOverId;
    });
}

} // namespace
