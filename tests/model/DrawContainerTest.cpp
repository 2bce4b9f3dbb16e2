/*
 * Draws a rotation and a perf of one small event and checks the outcome both in the loaded entry
 * objects and in the EventDraw rows. A rotation draw writes SectionDraw and a perf draw writes
 * PerfDraw; both set DrawLocked on their own row, and unassigning clears that flag while the
 * numbers stay. The containers number the list they hold, so SetUp writes the rows first and loads
 * the lists last.
 */
#include "ModelDb.h"
#include "model/clsEvent.h"
#include "platform/RandomSource.h"
#include "platform/Values.h"

#include <set>

namespace {

// An event with one rotation and one perf, each holding the same entries A, B, C, D.
class DrawContainerTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        event.ShowId = AddShow();
        event.EventId = AddEvent(event.ShowId);
        event.SectionCreate();
        event.PerfEventId = event.EventId;
        event.PerfCreate(QStringLiteral("Friday"));
        for (int id = 1; id <= 4; ++id) {
            AddEntryRow(event.ShowId, event.EventId, id,
                        {{"SectionId", 1}, {"PerfEventId", event.EventId}, {"PerfId", 1}, {"DisplayOrder", id},
                         {"DrawNumber", id == 2 ? 9999 : id}, {"SectionDraw", 0}, {"PerfDraw", 0}});
            AddContestantRow(event.ShowId, event.EventId, id, 1, 0);
        }
        event.GetEvent();
        event.LoadEntries(2);
        event.LoadSections(2); // as entered: A, B, C, D
        event.LoadPerfs(1);
    }
    // The column name is joined into the statement because a placeholder can bind only values; the
    // id is bound.
    int Column(const QString& column, int id)
    {
        return Values::ToInt(Scalar(QStringLiteral("select ") + column + QStringLiteral(" from EventDraw where EventDrawId = ?"), {id}));
    }
    bool SectionLocked() { return Values::ToBool(Scalar(QStringLiteral("select DrawLocked from EventSections"))); }
    bool PerfLocked() { return Values::ToBool(Scalar(QStringLiteral("select DrawLocked from EventPerfs"))); }

    clsEvent event;
};

} // namespace

TEST_F(DrawContainerTest, RotationDrawsNumberTheListAndLockTheRotation)
{
    const auto rotation = event.Section(0);
    // EntryCnt is the highest index, not a count: four entries give 3, so the loops run up to and
    // including it, and an empty list has -1.
    ASSERT_EQ(rotation->EntryCnt, 3);
    ASSERT_TRUE(rotation->DrawAsEntered());
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(rotation->Entry(i)->SectionDraw, i + 1);
        EXPECT_EQ(Column(QStringLiteral("SectionDraw"), rotation->Entry(i)->EventDrawId), i + 1);
    }
    EXPECT_TRUE(rotation->DrawLocked);
    EXPECT_TRUE(SectionLocked());

    // Reversing gives the entry at index i of four the number 4 - i: entry 1 gets 4, entry 2 gets
    // 3 and entry 4 gets 1.
    ASSERT_TRUE(rotation->DrawReverse());
    EXPECT_EQ(Column(QStringLiteral("SectionDraw"), 1), 4);
    EXPECT_EQ(Column(QStringLiteral("SectionDraw"), 4), 1);
    // SRDraw puts the held list in the order of those numbers, which brings entry 4 to the front.
    rotation->SRDraw();
    EXPECT_EQ(rotation->Entry(0)->EventDrawId, 4);
    EXPECT_EQ(rotation->Entry(3)->EventDrawId, 1);
    // The event's draw numbers stay, the parked carry-over took part like any other entry.
    EXPECT_EQ(Column(QStringLiteral("DrawNumber"), 2), 9999);
    EXPECT_EQ(Column(QStringLiteral("SectionDraw"), 2), 3);
    EXPECT_EQ(event.Entry(0)->SectionDraw, 0); // the event's own copies until reloaded

    ASSERT_TRUE(rotation->DrawUnassign());
    EXPECT_FALSE(rotation->DrawLocked);
    EXPECT_FALSE(SectionLocked());
    EXPECT_EQ(Column(QStringLiteral("SectionDraw"), 4), 1);
}

TEST_F(DrawContainerTest, PerfDrawsLockThePerfRow)
{
    const auto perf = event.Perf(0);
    ASSERT_EQ(perf->EntryCnt, 3);
    RandomSource::Seed(4);
    ASSERT_TRUE(perf->DrawRandom());
    std::set<int> numbers;
    for (int i = 0; i <= 3; ++i) {
        const auto e = perf->Entry(i);
        numbers.insert(e->PerfDraw);
        EXPECT_EQ(Column(QStringLiteral("PerfDraw"), e->EventDrawId), e->PerfDraw);
        EXPECT_EQ(Column(QStringLiteral("SectionDraw"), e->EventDrawId), 0);
    }
    // Four distinct values from 1 to 4 prove a permutation without tying the test to the order
    // this seed yields.
    EXPECT_EQ(numbers, std::set<int>({1, 2, 3, 4}));
    EXPECT_TRUE(PerfLocked());

    ASSERT_TRUE(perf->DrawReverse());
    EXPECT_EQ(perf->Entry(0)->PerfDraw, 4);
    event.LoadPerfsWOEntry(); // a freshly built perf reads the lock
    EXPECT_TRUE(event.Perf(0)->DrawLocked);
    // The call goes through the perf fetched before the reload, because that object still holds
    // its entries.
    ASSERT_TRUE(perf->DrawUnassign());
    event.LoadPerfsWOEntry();
    EXPECT_FALSE(event.Perf(0)->DrawLocked);
    EXPECT_EQ(Column(QStringLiteral("PerfDraw"), perf->Entry(0)->EventDrawId), 4);
}

TEST_F(DrawContainerTest, EmptyAndNeverLoadedContainers)
{
    // A rotation without entries is locked; one whose list was never loaded is not drawn.
    event.SectionCreate();
    event.LoadSections(2);
    ASSERT_EQ(event.Section(1)->EntryCnt, -1);
    ASSERT_TRUE(event.Section(1)->DrawRandom());
    EXPECT_EQ(Values::ToInt(Scalar(QStringLiteral("select count(*) from EventSections where SectionId = 2 and DrawLocked = 1"))), 1);

    // Rotations built this way have no list at all, so the draw must return false and set no lock,
    // unlike the loaded but empty list above.
    event.LoadSectionsWOEntry();
    EXPECT_FALSE(event.Section(0)->DrawAsEntered());
    EXPECT_FALSE(event.Section(0)->DrawLocked);
    EXPECT_FALSE(SectionLocked());
}
