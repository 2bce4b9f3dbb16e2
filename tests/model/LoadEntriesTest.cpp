#include "TeamRopingShow.h"
#include "model/clsSection.h"

namespace {

using LoadEntries = TeamRopingShow;

const QString kOpen = QStringLiteral("000000000000000000None");

TEST_F(LoadEntries, EntriesArePaddedKeyedRatedAndFlagged)
{
    clsEvent event;
    Load(event, roping, 2);
    ASSERT_EQ(event.EntryCnt, 6); // the entry without contestant rows hides nothing after it
    EXPECT_EQ(Ids(event), (std::vector<int>{1, 2, 3, 4, 5, 7, 6}));

    auto team = event.Entry(0);
    EXPECT_EQ(team->ContCnt, 1);
    EXPECT_EQ(team->MemberKey, QStringLiteral("000007000000000000None000012000003000000Header"));
    EXPECT_DOUBLE_EQ(team->TeamRating, 7.5);
    EXPECT_DOUBLE_EQ(team->HandiCapVal, 2.0);
    EXPECT_TRUE(team->HasCarryOvers);
    EXPECT_EQ(team->Earnings, QStringLiteral("25"));
    EXPECT_EQ(team->SectionDraw, 7);
    auto header = team->Contestants(0);
    EXPECT_EQ(header->MemberId(), 12);
    EXPECT_EQ(header->LastName, QStringLiteral("Header"));
    EXPECT_EQ(header->Bio, QStringLiteral("Bio of Hank"));
    EXPECT_EQ(header->StockName, QStringLiteral("Blue"));
    EXPECT_TRUE(header->Paid);
    EXPECT_EQ(header->BackNo, 101);
    EXPECT_EQ(header->EntryOrder, 1);
    EXPECT_EQ(team->Contestants(1)->MemberId(), 7);
    EXPECT_EQ(team->Contestants(1)->StockName, QString());

    auto single = event.Entry(1); // one contestant in a two-contestant event
    EXPECT_EQ(single->ContCnt, 1);
    EXPECT_EQ(single->MemberKey, kOpen + QStringLiteral("000012000003000000None"));
    EXPECT_DOUBLE_EQ(single->HandiCapVal, 1.0);
    auto open = single->Contestants(1);
    EXPECT_EQ(open->MemberId(), 0);
    EXPECT_EQ(open->EntryOrder, 1);
    EXPECT_EQ(open->EventDrawId, 2);
    EXPECT_EQ(open->EventId, roping);

    auto bare = event.Entry(2); // no contestant rows: an empty slot from the row, then an open one
    EXPECT_EQ(bare->ContCnt, 1);
    EXPECT_EQ(bare->MemberKey, kOpen + kOpen);
    EXPECT_FALSE(bare->Contestants(0)->Paid);
    EXPECT_EQ(bare->Contestants(0)->EntryOrder, 0);
    EXPECT_DOUBLE_EQ(bare->HandiCapVal, 0.0);

    EXPECT_FALSE(event.Entry(3)->HasCarryOvers); // a copy, not a source
    EXPECT_EQ(event.Entry(3)->carryover, 9);

    Recordset& rows = event.EntryRecordset();
    EXPECT_EQ(rows.RecordCount(), 8);
    EXPECT_TRUE(rows.Eof());
}

TEST_F(LoadEntries, RegeneratedKeyOfATeamWithAnOpenSlotMatchesTheLoadedKey)
{
    clsEvent event;
    Load(event, roping, 2);
    const auto loaded = event.Entry(1); // one contestant in a two-contestant event
    ASSERT_EQ(loaded->Contestants(0)->MemberId(), 12);

    // The same team typed in: only its one contestant in memory.
    clsEntry typed;
    typed.AddContestant(0);
    typed.Contestants(0)->StoreMemberId(12);
    typed.Contestants(0)->StockId = loaded->Contestants(0)->StockId;
    typed.RegenerateMemberKey(event.EventNoOfContestants);
    EXPECT_EQ(typed.MemberKey, loaded->MemberKey);

    // Read back by itself, the entry builds the key the list holds.
    clsEntry read;
    read.ShowId = show;
    read.EventId = roping;
    read.EventDrawId = loaded->EventDrawId;
    read.GetEntry();
    EXPECT_EQ(read.MemberKey, loaded->MemberKey);
}

TEST_F(LoadEntries, EachSortCodeGivesItsOrder)
{
    const struct {
        int code;
        std::vector<int> ids;
    } cases[] = {
        {1, {4, 3, 1, 2, 5, 6, 7}}, // draw number, then entry id
        {2, {1, 2, 3, 4, 5, 7, 6}}, // as entered
        {3, {2, 3, 1, 5, 4, 6, 7}}, // run first, then time
        {4, {3, 1, 2, 5, 7, 6, 4}}, // own entries, draw, then as entered; the copy last
        {5, {6, 7, 5, 2, 1, 3, 4}}, // draw number descending
        {6, {3, 1, 2, 5, 6, 7, 4}}, // own entries, draw, then entry id; the copy last
        {7, {3, 1, 2, 5, 4, 6, 7}}, // time plus the all-go handicap
        {0, {1, 2, 3, 4, 5, 6, 7}}, // as stored
        {9, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : cases) {
        clsEvent event;
        Load(event, roping, c.code);
        EXPECT_EQ(Ids(event), c.ids) << "sort code " << c.code;
    }
}

TEST_F(LoadEntries, RankCountsEqualNeighboursOnce)
{
    clsEvent event;
    Load(event, roping, 3);
    std::vector<int> ranks;
    for (int i = 0; i <= event.EntryCnt; ++i) ranks.push_back(event.Entry(i)->Rank);
    // 55.2, 55.2, 56.0, then the runs without a time (0, none penned) share the next number.
    EXPECT_EQ(ranks, (std::vector<int>{1, 1, 2, 3, 3, 3, 3}));

    Load(event, roping, 2); // the same count in any order: entry 1 (56.0) first
    EXPECT_EQ(event.Entry(0)->Rank, 1);
    EXPECT_EQ(event.Entry(1)->Rank, 2);
    EXPECT_EQ(event.Entry(2)->Rank, 2);
    EXPECT_EQ(event.Entry(3)->Rank, 3);
}

TEST_F(LoadEntries, CarryOverFlagOnTheSourceNotTheCopy)
{
    clsEvent event;
    Load(event, other, 2);
    ASSERT_EQ(event.EntryCnt, 1);
    EXPECT_FALSE(event.Entry(0)->HasCarryOvers); // entry 8, a copy of entry 1
    EXPECT_TRUE(event.Entry(1)->HasCarryOvers);  // entry 9, copied as entry 4
    EXPECT_DOUBLE_EQ(event.Entry(0)->HandiCapVal, 0.0); // no handicaps in this event
}

TEST_F(LoadEntries, EntriesWithoutDisplayOrderStaySeparate)
{
    const int barrels = AddEvent(show, QStringLiteral("Barrels"), QStringLiteral("TIME"), 1);
    AddEntryRow(show, barrels, 20, {{"DisplayOrder", QVariant()}});
    AddEntryRow(show, barrels, 21, {{"DisplayOrder", QVariant()}});
    AddEntryRow(show, barrels, 22, {{"DisplayOrder", 5}});
    AddEntryRow(show, barrels, 23, {{"DisplayOrder", 5}}); // a shared order still reads as one entry
    AddContestantRow(show, barrels, 20, 1, 20);
    AddContestantRow(show, barrels, 21, 1, 21);
    AddContestantRow(show, barrels, 22, 1, 22);
    AddContestantRow(show, barrels, 23, 1, 23);
    clsEvent event;
    Load(event, barrels, 0);
    ASSERT_EQ(event.EntryCnt, 2);
    EXPECT_EQ(Ids(event), (std::vector<int>{20, 21, 22}));
    EXPECT_EQ(event.Entry(2)->ContCnt, 1);
    EXPECT_EQ(event.Entry(2)->Contestants(1)->EventDrawId, 23);
}

TEST_F(LoadEntries, AnEventWithoutEntriesOrAFailedQueryLoadsNothing)
{
    clsEvent empty;
    Load(empty, AddEvent(show), 1);
    EXPECT_EQ(empty.EntryCnt, -1);

    clsEvent event;
    Load(event, roping, 1);
    ASSERT_EQ(event.EntryCnt, 6);
    ExpectSqlFailures();
    Sql(QStringLiteral("drop table Horses"));
    event.LoadEntries(1);
    EXPECT_EQ(event.EntryCnt, -1);
    EXPECT_EQ(event.Entry(0)->EventDrawId, 0); // not an entry of zeros
    Recordset& rows = event.EntryRecordset();
    rows.SetFilter(QString());
    EXPECT_EQ(rows.RecordCount(), 0);

    clsSection rotation;
    rotation.ShowId = show;
    rotation.EventId = roping;
    rotation.SectionId = 1;
    rotation.LoadEntries(1, rows);
    EXPECT_EQ(rotation.EntryCnt, -1);
}

} // namespace
