/*
 * Checks what removing an entry does to the database and to the event's list in memory. SetUp
 * gives entries A, B and C one row each in four tables, plus a copy of B in a second event that
 * points back at it. The tests then remove by index through the event, which also closes up its
 * list, or call the entry's own RemoveEntry, which leaves that list alone. Row counts, the
 * member's balance and the copy's link tell afterwards what went and what stayed.
 */
#include "HeldListFixture.h"

namespace {

class RemoveEntryTest : public HeldListTest {
protected:
    void SetUp() override
    {
        HeldListTest::SetUp();
        OpenEvent();
        member = AddMember(QStringLiteral("Ann"), QStringLiteral("Rider"));
        for (const char* name : {"A", "B", "C"}) {
            entries.push_back(AddEntry([&](clsEntry& e) { e.EntryName = QString::fromLatin1(name); }));
            const auto& e = entries.back();
            AddContestantRow(e->ShowId, e->EventId, e->EventDrawId, 1, member);
            Insert(QStringLiteral("EventDrawJudge"), {{"RaceId", e->ShowId}, {"EventId", e->EventId}, {"EventDrawId", e->EventDrawId},
                                                       {"JudgeNo", 1}, {"JudgeScore", "71"}});
            // Three payments of 25.0 make the member's balance 75.0, the sum that has to survive
            // the removals.
            Insert(QStringLiteral("ShowPayments"), {{"RaceId", e->ShowId}, {"MemberId", member}, {"Amount", 25.0}, {"Type", "Cash"},
                                                     {"EventId", e->EventId}, {"EventDrawId", e->EventDrawId}, {"EntryOrder", 1}});
        }
        // A copy of B in another event of the show.
        ListedEvent other;
        other.ShowId = event.ShowId;
        other.EventId = AddEvent(event.ShowId, QStringLiteral("Barrels 2D"));
        copy = AddEntry(other, [&](clsEntry& e) {
            e.carryover = entries[1]->EventDrawId;
            e.EntryName = QStringLiteral("B copy");
        });
        // The copy's link has two parts, the entry id in CarryOver and the event id in
        // CarryOverEvent; removing B zeroes only the first.
        Sql(QStringLiteral("update EventDraw set CarryOverEvent = ? where EventDrawId = ?"), {event.EventId, copy->EventDrawId});
    }
    int Count(const QString& table, const clsEntry& e)
    {
        return Values::ToInt(Scalar(QStringLiteral("select count(*) from ") + table
                                        + QStringLiteral(" where RaceId = ? and EventId = ? and EventDrawId = ?"),
                                    {e.ShowId, e.EventId, e.EventDrawId}));
    }
    // One row in each of four tables gives 4 for a complete entry and 0 for a removed one.
    int RowsOf(const clsEntry& e)
    {
        return Count(QStringLiteral("EventDraw"), e) + Count(QStringLiteral("EventDrawContestants"), e)
               + Count(QStringLiteral("EventDrawJudge"), e) + Count(QStringLiteral("ShowPayments"), e);
    }
    // Sums by show and member only, so a payment still counts once its entry link is gone.
    double Balance()
    {
        return Values::Val(Scalar(QStringLiteral("select sum(Amount) from ShowPayments where RaceId = ? and MemberId = ?"),
                                  {event.ShowId, member}));
    }

    int member = 0;
    std::vector<std::shared_ptr<clsEntry>> entries;
    std::shared_ptr<clsEntry> copy;
};

} // namespace

TEST_F(RemoveEntryTest, RemovesTheEntryAndEverythingKeyedByIt)
{
    ASSERT_TRUE(event.RemoveEntry(1));

    EXPECT_EQ(RowsOf(*entries[1]), 0);
    EXPECT_EQ(RowsOf(*entries[0]), 4);
    EXPECT_EQ(RowsOf(*entries[2]), 4);
    EXPECT_EQ(Balance(), 75.0); // the payment stays with the member, unlinked from the entry
    EXPECT_EQ(Values::ToInt(RowValue(*copy, QStringLiteral("CarryOver"))), 0);
    EXPECT_EQ(Values::ToInt(RowValue(*copy, QStringLiteral("CarryOverEvent"))), event.EventId);

    // The list closes up: the same objects, one fewer.
    EXPECT_EQ(event.EntryCnt, 1);
    EXPECT_EQ(event.Entry(0), entries[0]);
    EXPECT_EQ(event.Entry(1), entries[2]);
    EXPECT_EQ(event.StorageSize(), 2);
}

TEST_F(RemoveEntryTest, TheLastEntryLeavesOneEmptySlotAndIndexesOutsideChangeNothing)
{
    EXPECT_FALSE(event.RemoveEntry(3));
    EXPECT_FALSE(event.RemoveEntry(-1));
    EXPECT_EQ(event.EntryCnt, 2);
    for (const auto& e : entries) EXPECT_EQ(RowsOf(*e), 4);

    // Goes from the back because the list closes up: once index 0 is removed the last index is 1,
    // and a later call with 2 would fail.
    for (int i = 2; i >= 0; --i) ASSERT_TRUE(event.RemoveEntry(i));
    // EntryCnt is the last index, not a count: 2 stands for three entries and -1 for none, while
    // the storage keeps one blank slot.
    EXPECT_EQ(event.EntryCnt, -1);
    EXPECT_EQ(event.StorageSize(), 1);
    EXPECT_EQ(event.Entry(0)->EventDrawId, 0);
    EXPECT_EQ(Balance(), 75.0);
}

TEST_F(RemoveEntryTest, ARemovalTheDatabaseRefusesLeavesEverything)
{
    // Just one of the tables refuses, so four remaining rows show that deletes in the others do
    // not stick either.
    RefuseWrites(QStringLiteral("EventDrawJudge"), QStringLiteral("delete"));
    ExpectSqlFailures();
    EXPECT_FALSE(event.RemoveEntry(1));
    EXPECT_EQ(RowsOf(*entries[1]), 4);
    EXPECT_EQ(Values::ToInt(RowValue(*copy, QStringLiteral("CarryOver"))), entries[1]->EventDrawId);
    EXPECT_EQ(event.EntryCnt, 2);
    EXPECT_EQ(event.Entry(1), entries[1]);
}

TEST_F(RemoveEntryTest, AnEntryRemovesItselfAndKeepsItsSlots)
{
    clsEntry& b = *entries[1];
    b.GetEntry();
    // Takes the keys along before the removal, since a successful one zeroes them in b and
    // RowsOf(b) would then look for entry 0.
    clsEntry keys;
    keys.ShowId = b.ShowId;
    keys.EventId = b.EventId;
    keys.EventDrawId = b.EventDrawId;
    ASSERT_EQ(b.Contestants(0)->MemberId(), member);

    ASSERT_TRUE(b.RemoveEntry());
    EXPECT_EQ(RowsOf(keys), 0);
    EXPECT_EQ(RowsOf(*entries[0]), 4);
    EXPECT_EQ(Balance(), 75.0);
    EXPECT_EQ(Values::ToInt(RowValue(*copy, QStringLiteral("CarryOver"))), 0);
    EXPECT_EQ(std::tuple(b.ShowId, b.EventId, b.EventDrawId, b.EntryName), std::tuple(qint64{0}, 0, 0, QString()));
    EXPECT_EQ(b.Contestants(0)->MemberId(), member); // the slots are the caller's to clear

    EXPECT_FALSE(b.RemoveEntry()); // no keys left: nothing to delete
    EXPECT_EQ(event.EntryCnt, 2);  // the event's list is the event's own business
}
