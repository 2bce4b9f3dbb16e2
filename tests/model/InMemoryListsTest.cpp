// Keeping the entry lists of an event, a rotation and a perf in step in memory.
#include "model/clsEvent.h"
#include "model/clsPerf.h"
#include "model/clsSection.h"

#include <gtest/gtest.h>

namespace {

// A team entry as the entry panel holds it after writing it.
std::shared_ptr<clsEntry> Team(int id, std::vector<std::pair<int, int>> members, const QString& position = QString())
{
    auto e = std::make_shared<clsEntry>();
    e->ShowId = 1;
    e->EventId = 4;
    e->EventDrawId = id;
    e->DisplayOrder = id;
    e->EntryName = QStringLiteral("Team %1").arg(id);
    e->SectionDraw = 3;
    e->PerfDraw = 2;
    e->TeamRating = 9;
    e->PickDraw = 6;
    e->EventName = QStringLiteral("Roping");
    for (int i = 0; i < static_cast<int>(members.size()); ++i) {
        e->AddContestant(i);
        auto c = e->Contestants(i);
        c->StoreMemberId(members[static_cast<size_t>(i)].first);
        c->StockId = members[static_cast<size_t>(i)].second;
        c->Description = position;
        c->MemberRating = 4;
        c->BackNo = 88;
        c->StockName = QStringLiteral("Blue");
        c->Paid = true;
    }
    return e;
}

std::vector<int> RunStatuses(std::initializer_list<int> statuses)
{
    return std::vector<int>(statuses);
}

TEST(InMemoryLists, EventAddEntryItemCopiesIntoTheEventsSlots)
{
    clsEvent event;
    event.ShowId = 1;
    event.EventId = 5;
    event.EventNoOfContestants = 2;
    event.EntryCnt = -1;

    auto single = Team(10, {{12, 3}});
    event.AddEntryItem(*single);
    ASSERT_EQ(event.EntryCnt, 0);
    auto copy = event.Entry(0);
    EXPECT_NE(copy, single);
    EXPECT_EQ(copy->EventId, 5);
    EXPECT_EQ(copy->EventDrawId, 10);
    EXPECT_EQ(copy->ContCnt, 1);
    EXPECT_EQ(copy->MemberKey, QStringLiteral("000000000000000000None000012000003000000None"));
    EXPECT_EQ(copy->Contestants(1)->EventDrawId, 10); // the open slot
    EXPECT_EQ(copy->Contestants(1)->MemberId(), 0);
    EXPECT_EQ(copy->Contestants(0)->BackNo, 88); // the event's copy keeps back number and horse name
    EXPECT_EQ(copy->Contestants(0)->StockName, QStringLiteral("Blue"));
    EXPECT_TRUE(copy->Contestants(0)->Paid);
    EXPECT_DOUBLE_EQ(copy->TeamRating, 0.0);
    EXPECT_EQ(copy->SectionDraw, 0);
    EXPECT_EQ(copy->PickDraw, 0);

    single->EntryName = QStringLiteral("changed"); // independent copies
    single->Contestants(0)->StockId = 99;
    EXPECT_EQ(copy->EntryName, QStringLiteral("Team 10"));
    EXPECT_EQ(copy->Contestants(0)->StockId, 3);

    // The same team in swapped slots is the same team; a third slot is dropped.
    auto team = Team(11, {{12, 3}, {7, 15}}, QStringLiteral("Header"));
    auto swapped = Team(12, {{7, 15}, {12, 3}, {30, 1}}, QStringLiteral("Header"));
    event.AddEntryItem(*team);
    event.AddEntryItem(*swapped);
    ASSERT_EQ(event.EntryCnt, 2);
    EXPECT_EQ(event.Entry(1)->MemberKey, event.Entry(2)->MemberKey);
    EXPECT_EQ(event.Entry(2)->ContCnt, 1);
}

TEST(InMemoryLists, ResizeAndRunCount)
{
    clsEvent event;
    event.EventNoOfContestants = 1;
    event.EntryCnt = -1;
    for (int status : RunStatuses({0, 3, 5, 0})) {
        auto e = Team(1, {{1, 0}});
        e->RunStatus = status;
        event.AddEntryItem(*e);
    }
    EXPECT_EQ(event.RunCount(), 2);
    EXPECT_FALSE(event.ResizeEntry(-2));
    EXPECT_TRUE(event.ResizeEntry(3)); // the current upper index changes nothing
    EXPECT_EQ(event.RunCount(), 2);
    EXPECT_TRUE(event.ResizeEntry(1)); // drops the entries above
    EXPECT_EQ(event.EntryCnt, 3);      // the counter is the caller's
    EXPECT_EQ(event.RunCount(), 1);
    EXPECT_TRUE(event.ResizeEntry(-1));
    event.EntryCnt = -1;
    EXPECT_EQ(event.RunCount(), 0);
    event.Entry(0)->RunStatus = 5; // the one empty slot keeps what it is given
    EXPECT_EQ(event.Entry(0)->RunStatus, 5);
}

TEST(InMemoryLists, ContainerCopiesTakeTheirOwnRule)
{
    clsSection rotation;
    rotation.ShowId = 1;
    rotation.EventId = 6;
    rotation.EventNoOfContestants = 2;
    clsPerf perf;
    perf.ShowId = 1;
    perf.EventId = 6; // the event the perf last loaded
    perf.EventNoOfContestants = 2;

    auto entry = Team(10, {{12, 3}, {7, 0}});
    rotation.AddEntryItem(*entry); // never loaded: EntryCnt 0 and no storage
    perf.AddEntryItem(*entry);
    ASSERT_EQ(rotation.EntryCnt, 1);
    EXPECT_EQ(rotation.Entry(0)->EventDrawId, 0); // a blank entry before the copy
    auto inRotation = rotation.Entry(1);
    EXPECT_EQ(inRotation->EventId, 6);
    EXPECT_EQ(inRotation->Contestants(0)->BackNo, 0); // rotation and perf copies leave these blank
    EXPECT_EQ(inRotation->Contestants(0)->StockName, QString());
    EXPECT_EQ(inRotation->MemberKey, QStringLiteral("000007000000000000None000012000003000000None"));
    // The perf's copy keeps its entry's event, so a perf draw saves it to its own row.
    EXPECT_EQ(perf.Entry(1)->EventId, 4);
    EXPECT_EQ(perf.Entry(1)->Contestants(1)->EventId, 4);
    EXPECT_EQ(perf.Entry(1)->PerfDraw, 0);
}

TEST(InMemoryLists, ContainerRemoveSortAndCount)
{
    clsSection rotation;
    rotation.EntryCnt = -1;
    rotation.EventNoOfContestants = 1;
    const int draws[] = {3, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        auto e = Team(i + 1, {{i + 1, 0}});
        rotation.AddEntryItem(*e);
        rotation.Entry(i)->SectionDraw = draws[i];
        rotation.Entry(i)->RunStatus = i % 2 == 0 ? 0 : 5;
    }
    EXPECT_EQ(rotation.RunCount(), 2);
    rotation.SRDraw();
    std::vector<int> ids;
    for (int i = 0; i <= rotation.EntryCnt; ++i) ids.push_back(rotation.Entry(i)->EventDrawId);
    EXPECT_EQ(ids, (std::vector<int>{2, 4, 3, 1})); // equal numbers keep their order

    auto kept = rotation.Entry(2);
    for (int outside : {-1, 4, 9}) rotation.RemoveEntry(outside);
    EXPECT_EQ(rotation.EntryCnt, 3);
    rotation.RemoveEntry(1);
    EXPECT_EQ(rotation.EntryCnt, 2);
    EXPECT_EQ(rotation.Entry(1), kept); // erased, not copied down
    EXPECT_EQ(rotation.Entry(1)->SectionDraw, 2);
    EXPECT_EQ(rotation.Entry(3)->EventDrawId, 0);
    for (int i = 0; i < 3; ++i) rotation.RemoveEntry(0);
    EXPECT_EQ(rotation.EntryCnt, -1);
    EXPECT_EQ(rotation.Entry(0)->EventDrawId, 0);
    rotation.RemoveEntry(0); // nothing left to remove
    EXPECT_EQ(rotation.EntryCnt, -1);
}

TEST(InMemoryLists, NoSlotsMeansNoKey)
{
    clsPerf perf;
    perf.EntryCnt = -1;
    auto e = Team(3, {{5, 1}});
    perf.AddEntryItem(*e);
    EXPECT_EQ(perf.EntryCnt, 0);
    EXPECT_FALSE(perf.Entry(0)->HasContestantList());
    EXPECT_EQ(perf.Entry(0)->MemberKey, QString());
}

} // namespace
