#include "ModelDb.h"
#include "EntryTexts.h"
#include "model/Codes.h"
#include "model/EntryColumns.h"
#include "model/EntryLoader.h"
#include "model/clsEvent.h"

#include <limits>

namespace {

// Event 1 is followed by two gos. Its entries carry the go links 1, 2 and 3; go 2 holds runs of
// links 1 and 2 and one run of its own (99); go 3 a run of link 3 and one of its own (50).
class GoEntries : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        show = AddShow();
        first = AddEvent(show, QStringLiteral("Ribbon Roping"), QStringLiteral("ROPING"), 2);
        second = AddEvent(show, QStringLiteral("Ribbon Roping Go 2"), QStringLiteral("ROPING"), 2);
        third = AddEvent(show, QStringLiteral("Ribbon Roping Go 3"), QStringLiteral("ROPING"), 2);
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventGoId"), first, show, second);
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventGoId"), first, show, third);
        a = AddMember(QStringLiteral("Ann"), QStringLiteral("Able"));
        b = AddMember(QStringLiteral("Bob"), QStringLiteral("Baker"));
        c = AddMember(QStringLiteral("Cal"), QStringLiteral("Cole"));

        Run(first, 1, 1, 1, a, 5, 9.5);
        Run(first, 2, 2, 2, b, 5, 8.0);
        Run(first, 3, 3, 3, c, 3, 0);
        Run(second, 4, 1, 1, a, 5, 7.5);
        Run(second, 5, 2, 2, b, 5, 7.0);
        AddContestantRow(show, second, 5, 2, 555); // a member without a Members row: not returned
        Run(second, 6, 99, 3, c, 5, 6.0);
        Run(third, 7, 3, 1, c, 5, 10.0);
        Run(third, 8, 50, 2, a, 5, 11.0);
    }

    void Run(int event, int id, int goLink, int draw, int member, int runStatus, double time)
    {
        AddEntryRow(show, event, id, {{"GoEventDrawId", goLink}, {"DrawNumber", draw}, {"DisplayOrder", draw},
                                      {"RunStatus", runStatus}, {"FinalTime", time}, {"AllHandicap", 1.5},
                                      {"EntryNumber", QString::number(id * 10)}});
        AddContestantRow(show, event, id, 1, member, {{"MemberRating", 4.0}, {"BackNo", 40 + id}});
    }

    void LoadGo(clsEvent& go, int eventId, int iSort)
    {
        go.ShowId = show;
        go.EventId = eventId;
        go.GetEvent();
        go.LoadGoEntries(first, iSort);
    }

    qint64 show = 0;
    int first = 0, second = 0, third = 0;
    int a = 0, b = 0, c = 0;
};

TEST_F(GoEntries, OnlyRunsLinkedToTheFollowedEventLoad)
{
    clsEvent go;
    LoadGo(go, second, 0);
    ASSERT_EQ(go.EntryCnt, 1);
    // Result order: both ran, the lower time first.
    EXPECT_EQ(go.Entry(0)->EventDrawId, 5);
    EXPECT_EQ(go.Entry(1)->EventDrawId, 4);
    EXPECT_EQ(go.SearchGoEventDrawIdEntry(1), 1);
    EXPECT_EQ(go.SearchGoEventDrawIdEntry(2), 0);
    EXPECT_EQ(go.SearchGoEventDrawIdEntry(3), -1);
    EXPECT_EQ(go.SearchGoEventDrawIdEntry(99), -1);

    auto run = go.Entry(0);
    EXPECT_EQ(run->ContCnt, 0); // not padded; the slot without a member row is left out
    EXPECT_EQ(run->EntryNumber, QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(run->AllHandicap, 1.5);
    EXPECT_EQ(run->Rank, 1);
    EXPECT_EQ(run->MemberKey, QString());
    EXPECT_DOUBLE_EQ(run->TeamRating, 0.0);
    EXPECT_EQ(run->Contestants(0)->BackNo, 45);
    EXPECT_EQ(run->Contestants(0)->LastName, QStringLiteral("Baker"));

    clsEvent last;
    LoadGo(last, third, 0);
    ASSERT_EQ(last.EntryCnt, 0);
    EXPECT_EQ(last.SearchGoEventDrawIdEntry(3), 0);
    EXPECT_EQ(last.SearchGoEventDrawIdEntry(50), -1);

    clsEvent followed; // the followed event against itself: all its linked runs
    LoadGo(followed, first, 1);
    EXPECT_EQ(followed.EntryCnt, 2);
    EXPECT_EQ(followed.Entry(0)->EventDrawId, 1); // draw order
    EXPECT_EQ(followed.Entry(2)->EventDrawId, 3);
}

// The result order of a pen go: valid runs first, then the more head penned, then the lower time;
// the event's own results read the same way.
TEST_F(GoEntries, ResultsPutTheMoreHeadPennedBeforeTheLowerTime)
{
    for (const auto& [id, penned] : {std::pair{4, 3}, {5, 2}, {6, 1}})
        Sql(QStringLiteral("update EventDraw set NoPenned = ? where RaceId = ? and EventDrawId = ?"), {penned, show, id});
    clsEvent go;
    LoadGo(go, second, 0);
    ASSERT_EQ(go.EntryCnt, 1);
    EXPECT_EQ(go.Entry(0)->EventDrawId, 4); // 3 head at 7.5 before 2 head at 7.0
    EXPECT_EQ(go.Entry(1)->EventDrawId, 5);

    clsEvent own;
    own.ShowId = show;
    own.EventId = second;
    own.GetEvent();
    ASSERT_TRUE(own.LoadEntries(SortResults));
    ASSERT_EQ(own.EntryCnt, 2);
    EXPECT_EQ(own.Entry(0)->EventDrawId, 4);
    EXPECT_EQ(own.Entry(1)->EventDrawId, 5);
    EXPECT_EQ(own.Entry(2)->EventDrawId, 6); // one head: last, for all its lowest time
}

// A go's runs read without contestants are the go's entries, field for field, in its order and
// with its ranks: over Null, NaN and equal times, a shared display order, quotes, a slot whose
// member row is gone, open slots, no slots, a go link twice and one the followed event lacks.
TEST_F(GoEntries, ItsRunsAloneAreItsEntriesWithoutTheirContestants)
{
    const int quoted = AddMember(QStringLiteral("O'Neil"), QStringLiteral("D'Arcy \"Doc\""));
    AddEntryRow(show, second, 20, {{"GoEventDrawId", 2}, {"DrawNumber", 7}, {"DisplayOrder", 7}, {"RunStatus", 5}, {"FinalTime", 7.0}});
    AddContestantRow(show, second, 20, 1, quoted);
    AddContestantRow(show, second, 20, 2, 555);
    AddEntryRow(show, second, 21, {{"GoEventDrawId", 3}, {"DrawNumber", 7}, {"DisplayOrder", 7}, {"RunStatus", 5}, {"FinalTime", 7.0},
                                   {"EntryNumber", QStringLiteral("it's")}});
    AddContestantRow(show, second, 21, 2, b);
    AddContestantRow(show, second, 21, 1, a);
    AddEntryRow(show, second, 22, {{"GoEventDrawId", 1}, {"DrawNumber", 8}, {"DisplayOrder", 8}, {"RunStatus", 3}});
    AddEntryRow(show, second, 23, {{"GoEventDrawId", 3}, {"DisplayOrder", 9}, {"RunStatus", 5},
                                   {"FinalTime", std::numeric_limits<double>::quiet_NaN()}});
    AddContestantRow(show, second, 23, 1, c);
    AddEntryRow(show, second, 24, {{"GoEventDrawId", 2}, {"DisplayOrder", 0}});
    AddContestantRow(show, second, 24, 1, 0);
    Sql(QStringLiteral("update EventDraw set FinalTime = null, RunStatus = null, NoPenned = null, DrawNumber = null "
                       "where RaceId = ? and EventId = ? and EventDrawId = ?"),
        {show, second, 24});
    Sql(QStringLiteral("update EventDraw set NoPenned = ? where RaceId = ? and EventDrawId in (4, 20)"), {2, show});
    for (const int event : {second, third, first})
        for (const int iSort : {0, int(SortDraw)}) {
            SCOPED_TRACE(::testing::Message() << "event " << event << ", sort " << iSort);
            clsEvent whole, runs;
            LoadGo(whole, event, iSort);
            runs.ShowId = show;
            runs.EventId = event;
            runs.GetEvent();
            ASSERT_TRUE(runs.LoadGoRuns(first, iSort));
            EXPECT_EQ(RunTexts(runs), RunTexts(whole));
            EXPECT_GT(runs.EntryCnt, -1);
            for (int j = 0; j <= runs.EntryCnt; ++j)
                EXPECT_EQ(runs.SearchGoEventDrawIdEntry(runs.Entry(j)->GoEventDrawId), whole.SearchGoEventDrawIdEntry(whole.Entry(j)->GoEventDrawId));
        }
}

TEST_F(GoEntries, AnEntryWithoutANamedContestantLoadsWithOneBlankContestant)
{
    // Go 2 runs link 2 as a team of open slots (member 0), link 3 without contestant rows.
    Sql(QStringLiteral("delete from EventDrawContestants where RaceId = ? and EventId = ? and EventDrawId = 5"), {show, second});
    AddContestantRow(show, second, 5, 1, 0);
    AddContestantRow(show, second, 5, 2, 0);
    AddEntryRow(show, second, 9, {{"GoEventDrawId", 3}, {"DrawNumber", 4}, {"DisplayOrder", 4}, {"RunStatus", 5}, {"FinalTime", 6.5}});
    clsEvent go;
    LoadGo(go, second, 0);
    ASSERT_EQ(go.EntryCnt, 2);
    const struct {
        int link, id;
        const char* last;
    } runs[] = {{3, 9, ""}, {2, 5, ""}, {1, 4, "Able"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(runs[i].id);
        const auto run = go.Entry(i);
        EXPECT_EQ(run->EventDrawId, runs[i].id);
        EXPECT_EQ(go.SearchGoEventDrawIdEntry(runs[i].link), i);
        EXPECT_EQ(run->ContCnt, 0);
        EXPECT_EQ(run->Contestants(0)->LastName, QString::fromLatin1(runs[i].last));
    }
}


TEST_F(GoEntries, TheFollowedEventFromItsKeptRowsIsTheGoRead)
{
    // Beside the three runs: a run without a go link, Null times and statuses, quotes, a team whose
    // slots were stored out of order, a slot whose member row is gone, open slots, no slots at all.
    const int quoted = AddMember(QStringLiteral("O'Neil"), QStringLiteral("D'Arcy \"Doc\""));
    AddEntryRow(show, first, 10, {{"DrawNumber", 4}, {"DisplayOrder", 4}, {"RunStatus", 5}, {"FinalTime", 7.0}});
    AddContestantRow(show, first, 10, 1, a);
    AddEntryRow(show, first, 11, {{"GoEventDrawId", 11}, {"DrawNumber", 5}, {"DisplayOrder", 5}, {"EntryNumber", QStringLiteral("it's")}});
    AddContestantRow(show, first, 11, 2, b, {{"BackNo", 7}});
    AddContestantRow(show, first, 11, 1, quoted, {{"Description", QStringLiteral("'Header'")}});
    AddEntryRow(show, first, 12, {{"GoEventDrawId", 12}, {"DrawNumber", 6}, {"DisplayOrder", 6}, {"RunStatus", 5}, {"FinalTime", 9.5}});
    AddContestantRow(show, first, 12, 1, 555);
    AddContestantRow(show, first, 12, 2, c);
    AddEntryRow(show, first, 13, {{"GoEventDrawId", 13}, {"DrawNumber", 7}, {"DisplayOrder", 7}, {"RunStatus", 5}, {"FinalTime", 9.5}});
    AddContestantRow(show, first, 13, 1, 0);
    AddContestantRow(show, first, 13, 2, 555);
    AddEntryRow(show, first, 14, {{"GoEventDrawId", 14}, {"DrawNumber", 0}, {"DisplayOrder", 0}, {"RunStatus", 3}});
    AddEntryRow(show, first, 15, {{"GoEventDrawId", 15}, {"DisplayOrder", 0}});
    AddContestantRow(show, first, 15, 1, c);
    Sql(QStringLiteral("update EventDraw set FinalTime = null, RunStatus = null, NoPenned = null, DrawNumber = null "
                       "where RaceId = ? and EventId = ? and EventDrawId in (11, 15)"),
        {show, first});
    for (const int iSort : {0, 1}) {
        SCOPED_TRACE(iSort);
        clsEvent loaded;
        loaded.ShowId = show;
        loaded.EventId = first;
        loaded.GetEvent();
        loaded.LoadEntries(1);
        clsEvent read, kept;
        LoadGo(read, first, iSort);
        kept.ShowId = show;
        kept.EventId = first;
        kept.GetEvent();
        ASSERT_TRUE(EntryLoader::LoadOwnGoFromRows(loaded.EntryRecordset(), show, first, iSort)) << "not read again";
        kept.LoadOwnGoEntries(loaded, iSort);
        ASSERT_EQ(read.EntryCnt, 7);
        EXPECT_EQ(EntryTexts(kept), EntryTexts(read));
        EXPECT_EQ(loaded.EntryRecordset().RecordCount(), 12); // the kept rows are all still there
    }
}

TEST_F(GoEntries, TheFollowedEventWithTwoSlotsOfOneOrderIsReadWhole)
{
    AddContestantRow(show, first, 2, 1, c); // entry 2 holds two slots of order 1: either could be read first
    clsEvent loaded;
    loaded.ShowId = show;
    loaded.EventId = first;
    loaded.GetEvent();
    loaded.LoadEntries(1);
    EXPECT_FALSE(EntryLoader::LoadOwnGoFromRows(loaded.EntryRecordset(), show, first, 0));
    clsEvent read, kept;
    LoadGo(read, first, 0);
    kept.ShowId = show;
    kept.EventId = first;
    kept.GetEvent();
    kept.LoadOwnGoEntries(loaded, 0);
    ASSERT_EQ(kept.EntryCnt, 2);
    EXPECT_EQ(EntryTexts(kept), EntryTexts(read));
}

TEST_F(GoEntries, AGoWithoutLinkedRunsLoadsNothing)
{
    const int lone = AddEvent(show, QStringLiteral("Barrels"));
    Run(lone, 9, 77, 1, a, 5, 15.0);
    clsEvent go;
    go.ShowId = show;
    go.EventId = lone;
    go.LoadGoEntries(first, 0);
    EXPECT_EQ(go.EntryCnt, -1);
    EXPECT_EQ(go.SearchGoEventDrawIdEntry(77), -1);
}

} // namespace
