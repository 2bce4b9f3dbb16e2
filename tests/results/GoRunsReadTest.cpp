// A go's runs read once for the go builders: the next-go population and the Create Go's teams get
// the same runs, each with its contestants in entry order; a go link left 0 is the run's own entry
// for the population and stays 0 for the teams.
#include "model/GoFixture.h"

#include "model/GoRuns.h"
#include "model/ModelSql.h"
#include "results/PenGoTeams.h"

#include <gtest/gtest.h>

namespace {

struct Link {
    qint64 show;
    int event, entry;
    bool operator==(const Link&) const = default;
    friend void PrintTo(const Link& l, std::ostream* os) { *os << l.show << "/" << l.event << "/" << l.entry; }
};

class GoRunsReadTest : public GoTest {};

TEST_F(GoRunsReadTest, ThePopulationAndTheTeamsReadTheSameRunsWithTheirOwnUnsetLinks)
{
    baseGo = Go("Go 1");
    const int next = Go("Go 2");
    Feed(next, baseGo);
    BringBack(next, 100);
    const struct Case {
        const char* what;
        int id;
        QVariantList stored; // GoRaceId, GoEventId, GoEventDrawId as the row holds them
        Link asStored, ownWhenUnset;
    } cases[] = {
        {"a link", 1, {show, baseGo, 1}, {show, baseGo, 1}, {show, baseGo, 1}},
        {"no link", 2, {0, 0, 0}, {0, 0, 0}, {show, baseGo, 2}},
        {"the entry's id alone, as an update of an entry made without a link leaves it", 3, {0, 0, 3}, {0, 0, 3}, {show, baseGo, 3}},
    };
    for (const Case& c : cases) {
        AddTeam(baseGo, {c.id, 10.0 + c.id});
        Sql("update EventDraw set GoRaceId = ?, GoEventId = ?, GoEventDrawId = ? where RaceId = ? and EventId = ? and EventDrawId = ?",
            c.stored + QVariantList{show, baseGo, c.id});
    }
    AddEntryRow(show, baseGo, 9, {{"RunStatus", 5}}); // no contestant rows: no run

    auto read = [](const QString& sql, const QVariantList& params) { return ModelSql::Query(sql, params); };
    for (const auto unset : {GoRuns::UnsetLink::AsStored, GoRuns::UnsetLink::OwnEntry}) {
        const std::vector<GoRun> runs = GoRuns::Read(show, {baseGo}, {true, false, unset}, read);
        ASSERT_EQ(runs.size(), std::size(cases));
        for (size_t k = 0; k < runs.size(); ++k) {
            const Case& c = cases[k];
            SCOPED_TRACE(c.what);
            EXPECT_EQ((Link{runs[k].GoRaceId, runs[k].GoEventId, runs[k].GoEventDrawId}),
                      unset == GoRuns::UnsetLink::AsStored ? c.asStored : c.ownWhenUnset);
            ASSERT_EQ(runs[k].Contestants.size(), 2u);
            EXPECT_EQ(runs[k].Contestants[1].MemberId, 1001 + 2 * c.id);
            EXPECT_EQ(runs[k].Contestants[1].TeamId, 10 + c.id);
            EXPECT_EQ(runs[k].EntryNumber, QStringLiteral("T%1").arg(c.id));
        }
    }

    // The Create Go's teams, best first: the links as stored.
    bool ok = false;
    const std::vector<PenGoTeam> teams = PenGoTeams::Load(show, {baseGo}, PenGoFilters{}, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(teams.size(), std::size(cases));
    for (size_t k = 0; k < teams.size(); ++k) {
        SCOPED_TRACE(cases[k].what);
        EXPECT_EQ((Link{teams[k].GoRaceId, teams[k].GoEventId, teams[k].GoEventDrawId}), cases[k].asStored);
        EXPECT_EQ(teams[k].Contestants.front().MemberId, 1000 + 2 * cases[k].id);
    }

    // The population: each new entry descends from its run's first-go entry.
    On(baseGo).PopulateNextGo(next, true);
    Recordset rs = Sql("select GoRaceId, GoEventId, GoEventDrawId from EventDraw where RaceId = ? and EventId = ? order by DrawNumber",
                       {show, next});
    std::vector<Link> made;
    for (; !rs.Eof(); rs.MoveNext()) made.push_back({rs.LongValue(0), rs.IntValue(1), rs.IntValue(2)});
    std::vector<Link> expected;
    for (const Case& c : cases) expected.push_back(c.ownWhenUnset);
    EXPECT_EQ(made, expected);
}

} // namespace
