/*
 * Checks how an event turns its held entries into an order and places, and that the places reach
 * the database. A table of cases drives one parameterised test: each case opens an event with a
 * format, stores its division splits, adds its runs, ranks them, and compares the list, the
 * objects and the rows. Separate tests cover numbering without sorting or saving, ranking the same
 * list a second time, and a save that fails partway. Throughout, EntryCnt is the last index and
 * not a count, so an empty list has -1.
 */
#include "HeldListFixture.h"

#include <QStringList>
#include <vector>

namespace {

// The defaults describe a valid run, so a case spells out only what sets its entry apart. Fields
// are given by position: to set rank1, those before it must be written too.
struct Result {
    const char* name;
    double time;
    int status = 5;         // RunStatus
    const char* ok = "OK";  // TimeStatus
    int penned = 0;
    int on = 0;
    int rank1 = 0;          // held before the ranking
};

// order and ranks run in parallel, one element per run, unplaced runs included. In division
// formats Rank1 is the division and Rank2 the place within it; otherwise Rank1 is the place and
// Rank2 stays 0.
struct RankCase {
    const char* title;
    const char* format;
    bool useOn;
    std::vector<Result> runs;   // in list order
    std::vector<double> splits; // EventDivisions rows 1, 2, ...
    QStringList order;          // names after the ranking
    std::vector<std::pair<int, int>> ranks; // (Rank1, Rank2) in that order
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RankCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const RankCase& c, std::ostream* os) { *os << c.title; }

// Its time of 0 is lower than any real one, so sorting by time alone would put it first.
const Result NotRun{"unrun", 0.0, 0, ""};
// Differs from NotRun in having a status and a text, but it too must end up behind the valid runs
// and without a place.
const Result NoTime{"nt", 0.0, 3, "N/T"};

const std::vector<RankCase> kCases = {
    {"time ties share and skip", "TIME", false, {{"a", 12.5}, {"b", 10.0}, {"c", 10.0}}, {},
     {"b", "c", "a"}, {{1, 0}, {1, 0}, {3, 0}}},
    {"lower-case format and status", "time", false, {{"a", 12.0, 5, "ok"}, {"b", 11.0}}, {},
     {"b", "a"}, {{1, 0}, {2, 0}}},
    {"roping ranks as time; an OK run of 0 gets no place", "Roping", false, {{"zero", 0.0}, {"a", 9.0}}, {},
     {"zero", "a"}, {{0, 0}, {1, 0}}},
    {"score: the higher first", "Score", false, {{"a", 70}, {"b", 72}, {"c", 72}}, {},
     {"b", "c", "a"}, {{1, 0}, {1, 0}, {3, 0}}},
    {"pen: head penned, then time, dense places", "PEN", false,
     {{"two", 40, 5, "OK", 2}, {"slow", 52, 5, "OK", 3}, {"x", 50, 5, "OK", 3}, {"y", 50, 5, "OK", 3}, {"none", 0, 5, "OK", 1}}, {},
     {"x", "y", "slow", "two", "none"}, {{1, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
    {"UseOn: more runs counted stand first", "TIME", true, {{"one", 10.0, 5, "OK", 0, 1}, {"two", 11.0, 5, "OK", 0, 2}}, {},
     {"two", "one"}, {{1, 0}, {2, 0}}},
    {"without UseOn, different OnNum neighbours stay", "TIME", false, {{"one", 12.0, 5, "OK", 0, 1}, {"two", 10.0, 5, "OK", 0, 2}}, {},
     {"one", "two"}, {{1, 0}, {2, 0}}},
    {"lower-case d is no division format: numbers kept", "3d", false, {{"a", 12.0, 5, "OK", 0, 0, 7}, {"b", 10.0}}, {0.5, 9999},
     {"a", "b"}, {{7, 0}, {0, 0}}},
    {"empty format", "", false, {{"a", 12.0}, {"b", 10.0}}, {}, {"a", "b"}, {{0, 0}, {0, 0}}},
    {"empty list", "TIME", false, {}, {}, {}, {}},
    {"3D splits", "3D", false, {{"d", 11.7}, {"c", 10.5}, {"a", 10.0}, {"b", 10.2}}, {0.5, 1.0, 9999},
     {"a", "b", "c", "d"}, {{1, 1}, {1, 2}, {2, 1}, {3, 1}}},
    {"behind rounds to three places", "2D", false, {{"near", 10.4996}, {"fast", 10.0}}, {0.5, 9999},
     {"fast", "near"}, {{1, 1}, {2, 1}}},
    {"equal times take places; 9999 behind gets none", "3D", true,
     {{"far", 10010.0, 5, "OK", 0, 2}, {"a", 10.0, 5, "OK", 0, 2}, {"b", 10.0, 5, "OK", 0, 2}}, {0.5, 1.0, 9999},
     {"a", "b", "far"}, {{1, 1}, {1, 2}, {0, 0}}},
    {"fewer division rows than divisions", "3D", false, {{"a", 10.0}, {"b", 10.3}, {"c", 10.7}}, {0.5},
     {"a", "b", "c"}, {{1, 1}, {1, 2}, {0, 0}}},
    {"sixteen division rows still place", "3D", false, {{"b", 10.6}, {"a", 10.0}},
     {0.5, 1.0, 9999, 9999, 9999, 9999, 9999, 9999, 9999, 9999, 9999, 9999, 9999, 9999, 9999, 9999},
     {"a", "b"}, {{1, 1}, {2, 1}}},
    {"time: N/T and unrun after every valid run", "TIME", false, {NotRun, {"slow", 12.0}, NoTime, {"fast", 10.0}}, {},
     {"fast", "slow", "unrun", "nt"}, {{1, 0}, {2, 0}, {0, 0}, {0, 0}}},
    {"time: an unrun entry does not rise between runs", "TIME", false, {{"a", 10.0}, {"b", 12.0}, NotRun}, {},
     {"a", "b", "unrun"}, {{1, 0}, {2, 0}, {0, 0}}},
    {"score: N/T after every valid run", "SCORE", false, {NoTime, {"a", 65}, {"b", 71}}, {},
     {"b", "a", "nt"}, {{1, 0}, {2, 0}, {0, 0}}},
    {"pen: N/T after every valid run", "PEN", true, {NoTime, {"a", 55, 5, "OK", 2}, NotRun, {"b", 61, 5, "OK", 3}}, {},
     {"b", "a", "nt", "unrun"}, {{1, 0}, {2, 0}, {0, 0}, {0, 0}}},
    {"divisions: unrun never counts as fastest", "2D", false, {NotRun, {"b", 10.8}, {"a", 10.0}}, {0.5, 9999},
     {"a", "b", "unrun"}, {{1, 1}, {2, 1}, {0, 0}}},
    // A place compares with the previous placed run, never with an unplaced one between them.
    {"time: a tie with a vetted-out run is no tie", "TIME", false, {{"a", 10.0}, {"b", 11.0, 5, "Vet"}, {"c", 11.0}}, {},
     {"a", "b", "c"}, {{1, 0}, {0, 0}, {2, 0}}},
    {"pen: a tie with a vetted-out run is no tie", "PEN", false,
     {{"a", 50, 5, "OK", 3}, {"b", 55, 5, "Vet", 3}, {"c", 55, 5, "OK", 3}}, {},
     {"a", "b", "c"}, {{1, 0}, {0, 0}, {2, 0}}},
    {"pen: an OK entry that never ran gets no place", "PEN", false, {{"unrun", 0, 0, "OK"}, {"a", 50, 5, "OK", 3}}, {},
     {"a", "unrun"}, {{1, 0}, {0, 0}}},
    {"divisions: a vetted-out run takes neither place nor the fastest time", "3D", false,
     {{"vet", 10.0, 5, "Vet"}, {"a", 10.4}, {"b", 10.7}}, {0.5, 1.0, 9999},
     {"vet", "a", "b"}, {{0, 0}, {1, 1}, {1, 2}}},
    {"divisions: a run behind every split loses its earlier place", "2D", false,
     {{"a", 10.0}, {"far", 20.0, 5, "OK", 0, 0, 2}}, {0.5, 1.0},
     {"a", "far"}, {{1, 1}, {0, 0}}},
};

// HeldListTest is also used by the plain tests below, so the parameter comes in through the
// interface class; TestWithParam would add a second Test base.
class RankingTest : public HeldListTest, public ::testing::WithParamInterface<RankCase> {};

} // namespace

TEST_P(RankingTest, OrdersPlacesAndSavesEveryEntry)
{
    const RankCase& c = GetParam();
    OpenEvent(QString::fromLatin1(c.format));
    // Division rows count from 1 while the vector counts from 0. They must be stored before the
    // ranking that uses them.
    for (size_t k = 0; k < c.splits.size(); ++k) AddDivisionRow(event.ShowId, event.EventId, static_cast<int>(k) + 1, c.splits[k]);
    for (const Result& r : c.runs)
        AddEntry([&](clsEntry& e) {
            e.EntryName = QString::fromLatin1(r.name);
            e.FinalTime = r.time;
            e.RunStatus = r.status;
            e.TimeStatus = QString::fromLatin1(r.ok);
            e.NoPenned = r.penned;
            e.OnNum = r.on;
            // An earlier place matters in two cases: the unknown format "3d" must leave the 7
            // alone, while a run behind every split must lose its 2.
            e.Rank1 = r.rank1;
        });
    // The row holds a stale place from an earlier ranking; the object's numbers are what count.
    Sql(QStringLiteral("update EventDraw set Rank1 = 99, Rank2 = 99"));

    ASSERT_TRUE(event.CalcRanking(c.useOn));

    // Stops the test on a wrong count, because the loop indexes order and ranks by list position.
    // For the empty list this compares -1 + 1 with 0.
    ASSERT_EQ(event.EntryCnt + 1, static_cast<int>(c.order.size()));
    for (int i = 0; i <= event.EntryCnt; ++i) {
        const auto e = event.Entry(i);
        SCOPED_TRACE(e->EntryName.toStdString());
        EXPECT_EQ(e->EntryName, c.order[i]);
        EXPECT_EQ(std::make_pair(e->Rank1, e->Rank2), c.ranks[static_cast<size_t>(i)]);
        // The rows were set to 99, so this also shows that formats which assign no places still
        // save: with an empty format the row must go from 99 to the object's 0.
        EXPECT_EQ(Values::ToInt(RowValue(*e, QStringLiteral("Rank1"))), e->Rank1);
        EXPECT_EQ(Values::ToInt(RowValue(*e, QStringLiteral("Rank2"))), e->Rank2);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, RankingTest, ::testing::ValuesIn(kCases));

TEST_F(HeldListTest, ResPenNumbersTheListAsItStandsAndSavesNothing)
{
    OpenEvent(QStringLiteral("PEN"));
    // Only the first element names std::tuple; it fixes the element type, and the bare braces
    // after it convert to that.
    for (auto [time, penned, run, status] : {std::tuple{50.0, 3, 5, "OK"}, {50.0, 3, 3, "N/T"}, {50.0, 3, 5, "ok"},
                                             {50.0, 3, 0, "OK"}, {40.0, 2, 5, "OK"}})
        AddEntry([&](clsEntry& e) {
            e.FinalTime = time;
            e.NoPenned = penned;
            e.RunStatus = run;
            e.TimeStatus = QString::fromLatin1(status);
            e.Rank1 = 9; // from an earlier numbering
        });
    event.ResPen();
    // Only valid "OK" runs are numbered, each against the numbered run before it.
    const int expected[] = {1, 0, 1, 0, 2};
    // The third run equals the first in head penned and time, so it shares place 1 across the N/T
    // run between them. The last has one head fewer and gets 2, not 3, as pen places are dense.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(event.Entry(i)->Rank1, expected[i]) << i;
    // The rows were stored with 9, so a single row with another value would mean that ResPen had
    // written.
    EXPECT_EQ(Values::ToInt(Scalar(QStringLiteral("select count(*) from EventDraw where Rank1 <> 9"))), 0);
}

TEST_F(HeldListTest, RankingAgainDropsThePlaceOfAnEntryThatNoLongerQualifies)
{
    for (const char* format : {"TIME", "PEN", "3D"}) {
        SCOPED_TRACE(format);
        // A new list and show for each format keep entries of the previous round out of this
        // ranking.
        ListedEvent list;
        list.ShowId = AddShow();
        list.EventFormat = QString::fromLatin1(format);
        list.EventId = AddEvent(list.ShowId, QStringLiteral("Barrels"), list.EventFormat);
        list.EntryCnt = -1;
        // Only the 3D round needs divisions. 10.2 is 0.2 behind 10.0, inside the 0.5 split, so
        // both runs start in division 1.
        AddDivisionRow(list.ShowId, list.EventId, 1, 0.5);
        AddDivisionRow(list.ShowId, list.EventId, 2, 9999);
        // Ranking reorders the event's list, so the entries are kept here by pointer: entries[0]
        // remains the 10.0 run wherever it moves.
        std::vector<std::shared_ptr<clsEntry>> entries;
        for (double t : {10.0, 10.2})
            entries.push_back(AddEntry(list, [&](clsEntry& e) {
                e.FinalTime = t;
                e.NoPenned = 3;
                e.RunStatus = 5;
                e.TimeStatus = QStringLiteral("OK");
            }));
        ASSERT_TRUE(list.CalcRanking(false));
        // Makes sure there is a place to lose; otherwise the zeros checked below would prove
        // nothing.
        ASSERT_EQ(entries[0]->Rank1, 1);
        // Only the status changes, and only in memory. The time stays at 10.0, still the fastest,
        // so the entry can lose its place only through its status.
        entries[0]->RunStatus = 3;
        entries[0]->TimeStatus = QStringLiteral("N/T");
        ASSERT_TRUE(list.CalcRanking(false));
        EXPECT_EQ(std::make_pair(entries[0]->Rank1, entries[0]->Rank2), std::make_pair(0, 0));
        EXPECT_EQ(Values::ToInt(RowValue(*entries[0], QStringLiteral("Rank1"))), 0);
        EXPECT_EQ(Values::ToInt(RowValue(*entries[0], QStringLiteral("Rank2"))), 0);
        EXPECT_EQ(entries[1]->Rank1, 1);
    }
}

TEST_F(HeldListTest, RankingSavesEveryEntryOrNone)
{
    OpenEvent();
    std::vector<std::shared_ptr<clsEntry>> entries;
    // No Rank1 is set, so the rows start at 0 and any other value found at the end must come from
    // the failed ranking.
    for (double t : {11.0, 10.0, 12.0})
        entries.push_back(AddEntry([&](clsEntry& e) {
            e.FinalTime = t;
            e.TimeStatus = QStringLiteral("OK");
            e.RunStatus = 5;
        }));
    // The database refuses the last entry's row: no entry's place is saved.
    RefuseWrites(QStringLiteral("EventDraw"), QStringLiteral("update"), QStringLiteral("old.EventDrawId = %1").arg(entries[2]->EventDrawId));
    ExpectSqlFailures();
    EXPECT_FALSE(event.CalcRanking(false));
    // Updates that went through before the refused one must be undone as well, or their places
    // would be counted here.
    EXPECT_EQ(Values::ToInt(Scalar(QStringLiteral("select count(*) from EventDraw where Rank1 <> 0"))), 0);
}
