#include "TeamRopingShow.h"
#include "model/EntryLoader.h"
#include "model/clsSection.h"
#include "platform/Values.h"

namespace {

// Rotation 1 holds entries 1 to 4, rotation 2 entries 5 to 7; each entry's rotation draw is 8 - id.
class Rotations : public TeamRopingShow {
protected:
    std::shared_ptr<clsSection> Rotation(clsEvent& event, int sectionId, int iSort)
    {
        auto rotation = std::make_shared<clsSection>();
        rotation->ShowId = show;
        rotation->EventId = roping;
        rotation->SectionId = sectionId;
        rotation->EventNoOfContestants = event.EventNoOfContestants;
        rotation->GetSection();
        rotation->LoadEntries(iSort, event.EntryRecordset());
        return rotation;
    }
    static std::vector<int> Ids(clsSection& rotation)
    {
        std::vector<int> ids;
        for (int i = 0; i <= rotation.EntryCnt; ++i) ids.push_back(rotation.Entry(i)->EventDrawId);
        return ids;
    }
};

TEST_F(Rotations, EachSortCodeOrdersTheRotationsRows)
{
    const struct {
        int code;
        std::vector<int> first, second;
    } cases[] = {
        {1, {4, 3, 2, 1}, {7, 6, 5}}, // rotation running order
        {6, {4, 3, 2, 1}, {7, 6, 5}},
        {2, {1, 2, 3, 4}, {5, 7, 6}}, // as entered
        {3, {2, 3, 1, 4}, {5, 6, 7}}, // results
        {4, {3, 1, 2, 4}, {5, 7, 6}}, // own entries by event draw, the copy last
        {5, {2, 1, 3, 4}, {6, 7, 5}}, // event draw descending
        {0, {1, 2, 3, 4}, {5, 6, 7}}, // the rows' order as the event loaded them (as stored)
        {7, {1, 2, 3, 4}, {5, 6, 7}},
    };
    for (const auto& c : cases) {
        clsEvent event;
        Load(event, roping, 0);
        EXPECT_EQ(Ids(*Rotation(event, 1, c.code)), c.first) << "sort code " << c.code;
        EXPECT_EQ(Ids(*Rotation(event, 2, c.code)), c.second) << "sort code " << c.code;
    }
}

TEST_F(Rotations, EntriesCarryTheRotationsFieldsAndSlots)
{
    clsEvent event;
    Load(event, roping, 6);
    auto rotation = Rotation(event, 1, 3);
    ASSERT_EQ(rotation->EntryCnt, 3);
    for (int i = 0; i <= rotation->EntryCnt; ++i) {
        EXPECT_EQ(rotation->Entry(i)->SectionId, 1);
        EXPECT_EQ(rotation->Entry(i)->ContCnt, 1);
    }
    auto single = rotation->Entry(0); // entry 2, 55.2
    EXPECT_EQ(single->Rank, 1);
    EXPECT_EQ(single->SectionDraw, 6);
    EXPECT_EQ(single->MemberKey, QStringLiteral("000000000000000000None000012000003000000None"));
    EXPECT_EQ(single->Contestants(1)->EntryOrder, 1);
    EXPECT_EQ(single->Contestants(1)->EventDrawId, 2);
    EXPECT_EQ(rotation->Entry(1)->Rank, 1); // entry 3, 55.2, no contestant rows
    EXPECT_EQ(rotation->Entry(1)->MemberKey, QStringLiteral("000000000000000000None000000000000000000None"));
    auto team = rotation->Entry(2); // entry 1, 56.0
    EXPECT_EQ(team->Rank, 2);
    EXPECT_DOUBLE_EQ(team->TeamRating, 7.5);
    EXPECT_DOUBLE_EQ(team->HandiCapVal, 0.0); // the event sets it after the rotation loads
    EXPECT_EQ(team->Contestants(0)->StockName, QStringLiteral("Blue"));
    EXPECT_FALSE(team->Contestants(0)->Paid); // not a rotation field
    EXPECT_EQ(team->Contestants(0)->BackNo, 0);
    EXPECT_EQ(team->PerfEventId, 0);
    EXPECT_FALSE(team->HasCarryOvers);

    Recordset& rows = event.EntryRecordset(); // left showing the rotation's rows in its order
    EXPECT_TRUE(rows.Eof());
    EXPECT_EQ(rows.RecordCount(), 5);
    rows.MoveFirst();
    EXPECT_EQ(Values::ToInt(rows.Value(QStringLiteral("EventDrawId"))), 2);

    EXPECT_EQ(Rotation(event, 9, 1)->EntryCnt, -1);
    EXPECT_EQ(Ids(*Rotation(event, 2, 1)), (std::vector<int>{7, 6, 5})); // the same rows serve the next one
}

TEST_F(Rotations, GetSectionReadsItsRowOnly)
{
    Insert(QStringLiteral("EventSections"), {{"ShowId", show}, {"EventId", roping}, {"SectionId", 2},
                                             {"SectionName", QStringLiteral("Slack")}, {"SectionCount", 30},
                                             {"SectionOrder", 1}, {"DrawLocked", 1}});
    clsSection rotation;
    rotation.ShowId = show;
    rotation.EventId = roping;
    rotation.SectionId = 2;
    rotation.GetSection();
    EXPECT_EQ(rotation.SectionName, QStringLiteral("Slack"));
    EXPECT_EQ(rotation.SectionCount, 30);
    EXPECT_TRUE(rotation.DrawLocked);
    rotation.SectionId = 3; // no such row: the fields stay
    rotation.GetSection();
    EXPECT_EQ(rotation.SectionName, QStringLiteral("Slack"));
    EXPECT_TRUE(rotation.DrawLocked);
}

TEST_F(Rotations, OneRotationReadForTheEventsOwnList)
{
    // Entries with contestant rows only, in results order, with the event loader's fields.
    EntryLoader::Result r = EntryLoader::LoadEventRotation(show, roping, 1, 2, 3);
    ASSERT_EQ(r.Last(), 2);
    EXPECT_EQ(r.Entries[0]->EventDrawId, 2);
    EXPECT_EQ(r.Entries[1]->EventDrawId, 1);
    EXPECT_EQ(r.Entries[2]->EventDrawId, 4);
    EXPECT_EQ(r.Entries[0]->Rank, 1);
    EXPECT_EQ(r.Entries[1]->Rank, 2);
    EXPECT_TRUE(r.Entries[1]->HasCarryOvers);
    EXPECT_TRUE(r.Entries[1]->Contestants(0)->Paid);
    EXPECT_EQ(r.Entries[0]->MemberKey, QStringLiteral("000000000000000000None000012000003000000None"));
    EXPECT_EQ(EntryLoader::LoadEventRotation(show, roping, 5, 2, 1).Last(), -1);
}

} // namespace
