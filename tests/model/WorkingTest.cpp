// The grouping key, the working table's group and lookups, and the cut.
#include "core/Module1.h"
#include "model/ModelDb.h"
#include "model/GoPopulation.h"
#include "model/Working.h"

#include <QSqlDatabase>

namespace {

// Each part is written with a comma after it, the last one too, so five parts give five commas
// even when the texts are empty.
QString KeyOf(qint64 member, int stock, int type, const QString& position, const QString& team)
{
    QString key;
    Working::AddNumber(key, member);
    Working::AddNumber(key, stock);
    Working::AddNumber(key, type);
    Working::AddText(key, position);
    Working::AddText(key, team);
    return key;
}

// A comma inside a text becomes a dash, since it would otherwise read as the end of a part. Outer
// spaces are dropped and inner ones, as in "T 4", are kept.
TEST(GroupingKey, PartsSplitBackAsWritten)
{
    struct Case {
        QString position, team, key, splitPosition;
    } cases[] = {
        {"", "", "12,7,0,,,", ""},
        {"A,B", "", "12,7,0,A-B,,", "A-B"},
        {"  Header ", "T 4", "12,7,0,Header,T 4,", "Header"},
        {"O'Neil", "", "12,7,0,O'Neil,,", "O'Neil"},
    };
    for (const Case& c : cases) {
        const QString key = KeyOf(12, 7, 0, c.position, c.team);
        EXPECT_EQ(key, c.key);
        // Two keys joined make ten parts, which split by five into two groups. No separator is
        // needed between them because each key ends with a comma.
        const auto twice = Working::Split(key + KeyOf(13, 8, 1, c.position, c.team), 5);
        ASSERT_EQ(twice.size(), 2u) << key.toStdString();
        EXPECT_EQ(twice[0][3], c.splitPosition);
        EXPECT_EQ(twice[1][0], "13");
    }
}

TEST(Cut, TeamsKeptByTheRule)
{
    // Num is a count under TopN and a percentage under TopPer. A count of 10 from 6 teams keeps 6;
    // with both flags set the percentage wins, so 50 of 4 teams keeps 2. All, or no flag, keeps
    // everyone.
    struct Case {
        Working::CutRule rule;
        int teams, kept;
    } cases[] = {
        {{true, false, false, 10}, 6, 6},  {{true, false, false, 0}, 6, 0},   {{false, true, false, 50}, 5, 3},
        {{false, true, false, 50}, 7, 3},  {{false, true, false, 50}, 6, 3},  {{false, true, false, 75}, 6, 5},
        {{false, true, false, 10}, 4, 0},  {{false, false, false, 3}, 6, 6},  {{true, false, true, 2}, 6, 6},
        {{true, true, false, 50}, 4, 2},   {{false, true, false, 50}, 0, 0},
    };
    // The rounding belongs to the function passed in: 50 percent of 5 teams is 2.5 and keeps 3,
    // yet of 7 teams it is 3.5 and also keeps 3.
    for (const Case& c : cases)
        EXPECT_EQ(Working::Kept(c.teams, c.rule, NextGoPercentCount), c.kept)
            << c.rule.TopN << c.rule.TopPer << c.rule.All << " " << c.rule.Num << " of " << c.teams;
}

class WorkingTableTest : public ModelDbTest {};

Working::Row RunRow(int entry, int event, const QString& key, double time, int penned, int draw)
{
    Working::Row r;
    r.RaceId = 1;
    r.EventId = event;
    r.EventDrawId = entry;
    r.MemberKey = key;
    r.FinalTime = time;
    r.NoPenned = penned;
    r.GoEventDrawId = entry;
    r.DrawNumber = draw;
    return r;
}

TEST_F(WorkingTableTest, GroupsOrderedByFormatWithTheLastRowPerKey)
{
    Working::Table w(Module1::Db());
    ASSERT_TRUE(w.Begin());
    // Key a totals 10 + 11 = 21 with 6 penned, b totals 18 with 4, and c has a single run of 30
    // with 9. Row 4 spells a in lower case and must still join its group.
    const QString a = "1,1,0,O'Neil,,", b = "2,1,0,,,", c = "3,1,0,,,";
    for (const Working::Row& r : {RunRow(1, 1, a, 10, 3, 1), RunRow(2, 1, b, 9, 2, 2), RunRow(3, 1, c, 30, 9, 3),
                                  RunRow(4, 2, "1,1,0,o'neil,,", 11, 3, 7), RunRow(5, 2, b, 9, 2, 8)})
        ASSERT_TRUE(w.Insert(r));

    struct Case {
        QString format;
        // With 2, teams that have fewer runs are left out, which drops c; with 0 they stay and
        // come last.
        int runsEach;
        QStringList order;
    } cases[] = {
        {"Time", 0, {b, a, c}}, // two runs before one, then the lower total
        {"Score", 0, {a, b, c}},
        {"Pen", 0, {a, b, c}},  // more head penned first
        {"Roping", 2, {b, a}},
    };
    for (const Case& k : cases) {
        QStringList got;
        // Lower case on both sides, so the result does not depend on which spelling of O'Neil the
        // group returns.
        for (const Working::Team& t : w.Group(k.format, k.runsEach)) got << t.MemberKey.toLower();
        QStringList want;
        for (const QString& key : k.order) want << key.toLower();
        EXPECT_EQ(got, want) << k.format.toStdString();
    }
    const auto rows = w.ByKey();
    ASSERT_EQ(rows.size(), 3);
    const Working::KeyRows& oneil = rows[Working::Table::Fold(a)];
    // Draw 7 is from the row in event 2; the first row of this key had draw 1.
    EXPECT_EQ(oneil.Last.DrawNumber, 7);
    EXPECT_EQ(oneil.EventIds, (std::vector<int>{1, 2}));

    // A new use starts empty.
    ASSERT_TRUE(w.Begin());
    EXPECT_TRUE(w.Group("Time", 0).empty());
}

TEST_F(WorkingTableTest, EachConnectionHasItsOwnRows)
{
    QSqlDatabase second = QSqlDatabase::cloneDatabase(Module1::Db(), QStringLiteral("second workstation"));
    ASSERT_TRUE(second.open());
    {
        // Both tables end with this block, before the second connection they use is closed.
        Working::Table mine(Module1::Db()), theirs(second);
        ASSERT_TRUE(mine.Begin());
        ASSERT_TRUE(theirs.Begin());
        ASSERT_TRUE(mine.Insert(RunRow(1, 1, "1,1,0,,,", 10, 0, 1)));
        ASSERT_TRUE(theirs.Insert(RunRow(2, 1, "2,1,0,,,", 10, 0, 1)));
        ASSERT_TRUE(theirs.Insert(RunRow(3, 1, "3,1,0,,,", 10, 0, 1)));
        ASSERT_TRUE(theirs.Begin()); // emptying theirs leaves mine
        EXPECT_EQ(mine.Group("Time", 0).size(), 1u);
        EXPECT_TRUE(theirs.Group("Time", 0).empty());
    }
    second.close();
    // Lets go of the last handle on the connection, which Qt expects before removeDatabase.
    second = {};
    QSqlDatabase::removeDatabase(QStringLiteral("second workstation"));
}

} // namespace
