#include "ModelDb.h"
#include "model/clsPerf.h"

namespace {

// A perf group (perf event 1) spanning three gos of a two-contestant event; perf 1 holds entries
// of all three, perf 2 one entry of go 2.
class Perfs : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        show = AddShow();
        for (int go = 1; go <= 3; ++go)
            gos.push_back(AddEvent(show, QStringLiteral("Breakaway Go %1").arg(go), QStringLiteral("TIME"), 2));
        const int a = AddMember(QStringLiteral("Ann"), QStringLiteral("Able"));
        const int b = AddMember(QStringLiteral("Bob"), QStringLiteral("Baker"));
        // id, go, perf, perf draw, draw number, display order
        const int rows[][6] = {{1, 0, 1, 2, 1, 1}, {2, 0, 1, 0, 2, 2}, {3, 1, 1, 1, 1, 1}, {4, 1, 1, 0, 1, 2},
                               {5, 2, 1, 3, 4, 1}, {6, 1, 2, 1, 3, 3}};
        for (const auto& r : rows) {
            AddEntryRow(show, gos[static_cast<size_t>(r[1])], r[0],
                        {{"PerfEventId", gos[0]}, {"PerfId", r[2]}, {"PerfDraw", r[3]}, {"DrawNumber", r[4]},
                         {"DisplayOrder", r[5]}, {"SectionId", 4}, {"Handicap", 2.5}, {"RunStatus", 5}});
            AddContestantRow(show, gos[static_cast<size_t>(r[1])], r[0], 1, a, {{"MemberRating", 2.0}});
        }
        AddContestantRow(show, gos[1], 3, 2, b, {{"MemberRating", 3.5}, {"Description", QStringLiteral("Heeler")}});
        AddContestantRow(show, gos[2], 5, 2, 777); // a member without a row keeps its slot, unnamed
        Insert(QStringLiteral("EventPerfs"), {{"ShowId", show}, {"PerfEventId", gos[0]}, {"PerfId", 1},
                                              {"PerfName", QStringLiteral("Friday")}, {"PerfCount", 40},
                                              {"PerfOrder", 1}, {"DrawLocked", 1}});
    }

    void Key(clsPerf& perf, int perfId)
    {
        perf.ShowId = show;
        perf.PerfEventId = gos[0];
        perf.PerfId = perfId;
        perf.EventNoOfContestants = 2;
    }

    qint64 show = 0;
    std::vector<int> gos;
};

TEST_F(Perfs, AllGosOfTheGroupInPerfOrder)
{
    clsPerf perf;
    Key(perf, 1);
    perf.GetPerf();
    EXPECT_EQ(perf.PerfName, QStringLiteral("Friday"));
    EXPECT_EQ(perf.PerfCount, 40);
    EXPECT_TRUE(perf.DrawLocked);

    perf.LoadEntries(1);
    ASSERT_EQ(perf.EntryCnt, 4);
    std::vector<int> ids, events;
    for (int i = 0; i <= perf.EntryCnt; ++i) {
        ids.push_back(perf.Entry(i)->EventDrawId);
        events.push_back(perf.Entry(i)->EventId);
    }
    // Undrawn first (by event draw number, then display order), then by perf draw across the gos.
    EXPECT_EQ(ids, (std::vector<int>{4, 2, 3, 1, 5}));
    EXPECT_EQ(events, (std::vector<int>{gos[1], gos[0], gos[1], gos[0], gos[2]}));
    EXPECT_EQ(perf.EventId, gos[2]); // the last row's event

    auto team = perf.Entry(2); // entry 3: two stored contestants
    EXPECT_EQ(team->EventName, QStringLiteral("Breakaway Go 2"));
    EXPECT_EQ(team->PerfDraw, 1);
    EXPECT_EQ(team->PerfEventId, gos[0]);
    EXPECT_EQ(team->SectionId, 0); // not a perf field
    EXPECT_EQ(team->Rank, 0);
    EXPECT_DOUBLE_EQ(team->HandiCap, 2.0); // whole numbers, halves to even
    EXPECT_DOUBLE_EQ(team->TeamRating, 5.5);
    EXPECT_EQ(team->Contestants(1)->LastName, QStringLiteral("Baker"));

    auto single = perf.Entry(0); // entry 4: padded with an open slot of its own event
    EXPECT_EQ(single->ContCnt, 1);
    EXPECT_EQ(single->Contestants(1)->EventId, gos[1]);
    EXPECT_EQ(single->Contestants(1)->EventDrawId, 4);
    EXPECT_EQ(single->Contestants(1)->EntryOrder, 1);
    EXPECT_EQ(perf.Entry(4)->Contestants(1)->MemberId(), 777);
    EXPECT_EQ(perf.Entry(4)->Contestants(1)->LastName, QString());

    perf.LoadEntries(2); // the sort code changes nothing; a second load does not double the list
    EXPECT_EQ(perf.EntryCnt, 4);
    EXPECT_EQ(perf.Entry(0)->EventDrawId, 4);
}

TEST_F(Perfs, AnEmptyPerfKeepsItsEvent)
{
    clsPerf perf;
    Key(perf, 3);
    perf.EventId = 42;
    perf.LoadEntries(1);
    EXPECT_EQ(perf.EntryCnt, -1);
    EXPECT_EQ(perf.EventId, 42);
    perf.PerfId = 1; // a wrong key leaves the header alone
    perf.PerfEventId = 99;
    perf.GetPerf();
    EXPECT_EQ(perf.PerfName, QString());
}

} // namespace
