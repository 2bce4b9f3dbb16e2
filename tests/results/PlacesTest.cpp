// The same runs (a tie, a penalty, an N/T) through every placing: the numberings themselves, the
// event ranking, the results page, the run page's standing and the go report.
#include "GoReportFixture.h"

#include "model/Codes.h"
#include "model/GoStanding.h"
#include "model/Places.h"
#include "model/Ranking.h"
#include "results/Placing.h"

namespace {

// One made-up run, which the helpers below turn into an entry, a page result or a go report run.
// The ids run from 1 without gaps, because Ranked uses id minus 1 as the index into kRuns.
struct Made {
    int id;
    double final; // timer time plus penalty
    int status;
    const char* timeStatus;
    int penned;
};

// In the order a time ranking leaves them. Run 3 is 10.0 with a 0.5 penalty.
const std::vector<Made> kRuns = {
    {1, 10.0, RunStatus::ValidRun, "OK", 3}, {2, 10.0, RunStatus::ValidRun, "OK", 3}, {3, 10.5, RunStatus::ValidRun, "OK", 2},
    {4, 11.2, RunStatus::ValidRun, "OK", 2}, {5, 0.0, RunStatus::NoTime, "N/T", 0},
};
// Upper bounds, in seconds behind the fastest run, of three divisions. A gap equal to a bound
// falls into the next one: run 3 is 0.5 behind and lands in division 2, run 4 is 1.2 behind and
// lands in division 3.
const std::vector<double> kSplits = {0.5, 1.0, 9999};

// Both vectors follow the order of kRuns, whatever order the placing itself works in, so that the
// cases can be compared element by element.
struct Placings {
    const char* name;
    std::vector<int> places;    // per run of kRuns, 0 for none
    std::vector<int> divisions; // per run, for the division placings
};

// Both ids get the same value, so a run can be found again by either one.
void Fill(clsEntry& e, const Made& r)
{
    e.EventDrawId = e.GoEventDrawId = r.id;
    e.FinalTime = r.final;
    e.RunStatus = r.status;
    e.TimeStatus = QString::fromLatin1(r.timeStatus);
    e.NoPenned = r.penned;
}

std::vector<std::shared_ptr<clsEntry>> Entries()
{
    std::vector<std::shared_ptr<clsEntry>> list;
    for (const Made& r : kRuns) {
        auto e = std::make_shared<clsEntry>();
        Fill(*e, r);
        list.push_back(e);
    }
    return list;
}

std::vector<ResultEntry> Results()
{
    std::vector<ResultEntry> results;
    for (const Made& r : kRuns) {
        ResultEntry e;
        e.FinalTime = r.final;
        e.TimeStatus = QString::fromLatin1(r.timeStatus);
        e.NoPenned = r.penned;
        results.push_back(e);
    }
    return results;
}

// Rank1 and Rank2 of the list, by run id.
Placings Ranked(const char* name, const char* format)
{
    // The list goes to Rank as a whole and may come back in another order, so the results are
    // filed by run id and not by position.
    auto list = Entries();
    Ranking::Rank(list, QString::fromLatin1(format), false, kSplits);
    Placings p{name, std::vector<int>(kRuns.size()), std::vector<int>(kRuns.size())};
    for (const auto& e : list) {
        const size_t k = static_cast<size_t>(e->EventDrawId - 1);
        // A division format keeps the division in Rank1 and the place within it in Rank2; the
        // other formats keep the place in Rank1.
        const bool divisions = EventFormat::IsDivisions(QString::fromLatin1(format));
        p.places[k] = divisions ? e->Rank2 : e->Rank1;
        p.divisions[k] = divisions ? e->Rank1 : 0;
    }
    return p;
}

Placings OnThePage(const char* name, bool pen)
{
    auto results = Results();
    // The places are written into the results themselves, which stay in kRuns order, so they can
    // be read off in sequence.
    Placing::PlaceRuns(results, pen);
    Placings p{name, {}, std::vector<int>(kRuns.size())};
    for (const auto& e : results) p.places.push_back(e.Place);
    return p;
}

Placings OnTheDivisionPage()
{
    ResultsState s;
    s.m_Results = Results();
    s.m_iDivisions = 3;
    // Splits are stored from index 1, so division k has its bound in m_Splits[k].
    for (size_t k = 0; k < kSplits.size(); ++k) s.m_Splits[k + 1] = kSplits[k];
    s.m_bNeedFastest = true;
    Placing::PlaceDivisions(s);
    Placings p{"results page, 3D", {}, {}};
    for (const auto& e : s.m_Results) {
        p.places.push_back(e.Place);
        p.divisions.push_back(e.Division);
    }
    return p;
}

// The this-go rank of the run page's standing over a single go.
Placings Standing(const char* name, const char* format)
{
    auto ev = std::make_shared<clsEvent>();
    ev->EventFormat = QString::fromLatin1(format);
    // ResizeEntry and EntryCnt both take the last index and not the number of entries: five runs
    // give 4, and the loops run up to and including it.
    ev->ResizeEntry(static_cast<int>(kRuns.size()) - 1);
    ev->EntryCnt = static_cast<int>(kRuns.size()) - 1;
    for (int i = 0; i <= ev->EntryCnt; ++i) Fill(*ev->Entry(i), kRuns[static_cast<size_t>(i)]);
    GoStanding s;
    s.Build({ev});
    Placings p{name, {}, std::vector<int>(kRuns.size())};
    for (int i = 0; i <= ev->EntryCnt; ++i) p.places.push_back(ev->Entry(i)->Rank);
    return p;
}

// Next must see the keys in ranked order, since it numbers them as they come. The N/T is not
// passed to it and so uses up no place. Keys 10.0, 10.0, 10.5, 11.2 give 1, 1, 3, 4 by
// competition.
template <typename Numbering, typename Key> Placings Numbered(const char* name, Numbering places, Key key)
{
    Placings p{name, {}, std::vector<int>(kRuns.size())};
    for (const Made& r : kRuns) p.places.push_back(r.status == RunStatus::ValidRun ? places.Next(key(r)) : 0);
    return p;
}

Placings Banded()
{
    const auto split = [](int k) { return kSplits[static_cast<size_t>(k) - 1]; };
    Placings p{"division bands", {}, {}};
    // One counter per band, so that each division starts again at place 1.
    std::vector<int> next(3, 1);
    for (const Made& r : kRuns) {
        // Bands count from 0 and -1 means none, while divisions count from 1 and 0 means none,
        // hence the +1 below. The first run of kRuns is the fastest and serves as the reference.
        const int band = r.status == RunStatus::ValidRun ? Places::DivisionBand(Places::Behind(r.final, kRuns.front().final), 3, split) : -1;
        p.divisions.push_back(band + 1);
        p.places.push_back(band < 0 ? 0 : next[static_cast<size_t>(band)]++);
    }
    return p;
}

// Competition (1, 1, 3), dense (1, 1, 2) and division bands, with where each numbering serves.
const std::vector<int> kCompetition = {1, 1, 3, 4, 0}, kDense = {1, 1, 2, 3, 0}, kNone(5, 0);
// Within a band a tie is not shared: runs 1 and 2, both at 10.0, take places 1 and 2.
const std::vector<int> kBandPlaces = {1, 2, 1, 1, 0}, kBands = {1, 1, 2, 3, 0};
// The standings rank every row, the N/T after the valid runs.
const std::vector<int> kStandingRanks = {1, 1, 3, 4, 5};

TEST_F(GoReportTest, TheSameRunsThroughEveryPlacing)
{
    using TimeKey = double;
    using PenKey = std::pair<double, int>;
    // SCORE ranks the highest value first, so 11.2 takes place 1, 10.5 place 2 and the two runs at
    // 10.0 share place 3. Runs 1 and 2 also have the same penned count, so the tie holds under PEN
    // as well.
    const struct {
        Placings got;
        std::vector<int> places, divisions;
    } cases[] = {
        {Numbered("competition", Places::Competition<TimeKey>(), [](const Made& r) { return r.final; }), kCompetition, kNone},
        {Numbered("dense", Places::Dense<PenKey>(), [](const Made& r) { return PenKey(r.final, r.penned); }), kDense, kNone},
        {Banded(), kBandPlaces, kBands},
        {Ranked("ranking, TIME", "TIME"), kCompetition, kNone},
        {Ranked("ranking, SCORE", "SCORE"), {3, 3, 2, 1, 0}, kNone},
        {Ranked("ranking, PEN: dense", "PEN"), kDense, kNone},
        {Ranked("ranking, 3D", "3D"), kBandPlaces, kBands},
        {OnThePage("results page, time", false), kCompetition, kNone},
        {OnThePage("results page, PEN: competition", true), kCompetition, kNone},
        {OnTheDivisionPage(), kBandPlaces, kBands},
        {Standing("run page standing, TIME", "TIME"), kStandingRanks, kNone},
        {Standing("run page standing, PEN", "PEN"), kStandingRanks, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.got.name);
        EXPECT_EQ(c.got.places, c.places);
        EXPECT_EQ(c.got.divisions, c.divisions);
    }

    // The go report reads the same runs from the database.
    for (const char* format : {"TIME", "PEN"}) {
        SCOPED_TRACE(format);
        std::vector<TeamRun> runs;
        for (const Made& r : kRuns) runs.push_back({r.id, r.final, r.status, r.penned, 0.0, QString::fromLatin1(r.timeStatus)});
        // Each format gets a go of its own, and the N/T is expected at rank 5 there, as in the
        // standing.
        const int go = AddGo(QStringLiteral("Go %1").arg(QLatin1String(format)), QString::fromLatin1(format), 0, runs);
        ReportOn(go);
        std::vector<int> ranks;
        for (const Made& r : kRuns) ranks.push_back(RankOf(r.id));
        EXPECT_EQ(ranks, kStandingRanks);
    }
}

} // namespace
