/*
 * Checks how an event rewrites the team numbers of its entries: from the draw numbers, all to 0,
 * or one by index. SetUp puts three entries in the event and one in another event of the same
 * show, so an update reaching too far would show. Results are read back from the rows, since these
 * methods leave the loaded objects as they were.
 */
#include "HeldListFixture.h"

namespace {

class DrawTeamNumberTest : public HeldListTest {
protected:
    void SetUp() override
    {
        HeldListTest::SetUp();
        OpenEvent();
        // Draw numbers 3, 0 and a carry-over parked at 9999, each with a team number of its own.
        for (auto [draw, team, carried] : {std::tuple{3, "21", 0}, {0, "22", 0}, {9999, "23", 40}})
            entries.push_back(AddEntry([&](clsEntry& e) {
                e.DrawNumber = draw;
                e.EntryNumber = QString::fromLatin1(team);
                e.carryover = carried;
            }));
        // An entry of another event keeps its team number whatever happens here.
        ListedEvent other;
        other.ShowId = event.ShowId;
        other.EventId = AddEvent(event.ShowId, QStringLiteral("Poles"));
        outsider = AddEntry(other, [](clsEntry& e) { e.EntryNumber = QStringLiteral("99"); });
    }
    // Reads the rows in the order the entries were added, so position 2 is the parked carry-over.
    QStringList Teams(const char* column = "EntryNumber")
    {
        QStringList teams;
        for (const auto& e : entries) teams << Values::Text(RowValue(*e, QString::fromLatin1(column)));
        return teams;
    }
    void ExpectOutsiderUntouched() { EXPECT_EQ(Values::Text(RowValue(*outsider, QStringLiteral("EntryNumber"))), QStringLiteral("99")); }

    std::vector<std::shared_ptr<clsEntry>> entries;
    std::shared_ptr<clsEntry> outsider;
};

} // namespace

TEST_F(DrawTeamNumberTest, AssignTeamNoToDrawNoKeepsTheOldNumbers)
{
    ASSERT_TRUE(event.AssignTeamNoToDrawNo());
    // Draw number 3 becomes team number 3, while the undrawn 0 and the parked 9999 both give 0.
    EXPECT_EQ(Teams(), QStringList({"3", "0", "0"}));
    EXPECT_EQ(Teams("backupentrynumber"), QStringList({"21", "22", "23"}));
    EXPECT_EQ(entries[0]->EntryNumber, QStringLiteral("21")); // the database only
    ExpectOutsiderUntouched();
}

TEST_F(DrawTeamNumberTest, ResetTeamNoAndAssignTeamNo)
{
    ASSERT_TRUE(event.ResetTeamNo());
    EXPECT_EQ(Teams(), QStringList({"0", "0", "0"}));
    // The first argument is a zero-based index into the event's list: 2 is the last of three
    // entries, and 3 is already out of range.
    ASSERT_TRUE(event.AssignTeamNo(2, 7));
    EXPECT_EQ(Teams(), QStringList({"0", "0", "7"}));
    EXPECT_EQ(entries[2]->EntryNumber, QStringLiteral("23"));
    EXPECT_FALSE(event.AssignTeamNo(3, 8)); // no such entry: nothing written
    EXPECT_FALSE(event.AssignTeamNo(-1, 8));
    EXPECT_EQ(Teams(), QStringList({"0", "0", "7"}));
    ExpectOutsiderUntouched();
}

TEST_F(DrawTeamNumberTest, ATeamNumberChangeIsAllOrNothing)
{
    // Only the third row refuses its update, so the first two may already be written when the
    // failure comes; the old numbers in all three show that nothing partial is kept.
    RefuseWrites(QStringLiteral("EventDraw"), QStringLiteral("update"), QStringLiteral("old.EventDrawId = %1").arg(entries[2]->EventDrawId));
    ExpectSqlFailures();
    EXPECT_FALSE(event.ResetTeamNo());
    EXPECT_FALSE(event.AssignTeamNoToDrawNo());
    EXPECT_EQ(Teams(), QStringList({"21", "22", "23"}));
}
