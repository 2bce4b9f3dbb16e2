/*
 * Checks how an event creates, renames, reorders, removes and loads its rotations. The helpers
 * keep two views apart: Rows reads the rotations from the database, Listed reads the list the
 * event holds in memory, and the two can differ until the list is loaded again. Enter plants an
 * entry with one rated contestant in a rotation, which the removal and loading tests then look
 * for. Where handicaps are tested, the event's own row is read first, since their switch is set
 * only in the database.
 */
#include "ModelDb.h"
#include "model/clsEvent.h"
#include "platform/Values.h"

namespace {

class RotationTest : public ModelDbTest {
protected:
    void SetUp() override
    {
        ModelDbTest::SetUp();
        event.ShowId = AddShow();
        event.EventId = AddEvent(event.ShowId);
        event.EventNoOfContestants = 1;
    }
    // Id, name, size and order of every rotation of the event, in id order.
    QStringList Rows()
    {
        QStringList rows;
        Recordset rs = Sql(QStringLiteral("select SectionId, SectionName, SectionCount, SectionOrder from EventSections "
                                          "where ShowId = ? and EventId = ? order by SectionId"),
                           {event.ShowId, event.EventId});
        for (; !rs.Eof(); rs.MoveNext())
            rows << QStringLiteral("%1 %2 %3 %4").arg(Values::Text(rs.Value(0)), Values::Text(rs.Value(1)), Values::Text(rs.Value(2)),
                                                    Values::Text(rs.Value(3)));
        return rows;
    }
    QStringList Listed()
    {
        QStringList ids;
        // The event's SectionCount is the last index, -1 when the list is empty; a rotation's own
        // SectionCount is a stored size such as 30.
        for (int i = 0; i <= event.SectionCount; ++i) ids << QString::number(event.Section(i)->SectionId);
        return ids;
    }
    // An entry of the event in that rotation, with one contestant of that rating.
    int Enter(int section, double rating, int sectionDraw = 0)
    {
        const int id = ++lastEntry;
        AddEntryRow(event.ShowId, event.EventId, id, {{"SectionId", section}, {"SectionDraw", sectionDraw}, {"DisplayOrder", id}});
        AddContestantRow(event.ShowId, event.EventId, id, 1, 0, {{"MemberRating", rating}});
        return id;
    }

    clsEvent event;
    int lastEntry = 0;
};

} // namespace

TEST_F(RotationTest, NewRotationsTakeTheLargestIdAndOrderPlusOne)
{
    EXPECT_EQ(event.SectionCreate(), 1);
    EXPECT_EQ(event.SectionCreate(), 2);
    EXPECT_EQ(Rows(), QStringList({"1 Unassigned 0 1", "2 Unassigned 0 2"}));
    event.SectionCreate();
    event.SectionRemove(2);
    // The largest id left is 3, so the new one is 4; the gap at 2 is not filled.
    EXPECT_EQ(event.SectionCreate(), 4);
    EXPECT_EQ(Rows(), QStringList({"1 Unassigned 0 1", "3 Unassigned 0 3", "4 Unassigned 0 4"}));

    // An imported rotation keeps its id and name; an id in use is not taken twice.
    EXPECT_TRUE(event.SectionCreateA(QStringLiteral("O'Neil's Group"), 7));
    EXPECT_TRUE(event.SectionCreateA(QStringLiteral("Again"), 7)); // the rotation is there: nothing to write
    EXPECT_TRUE(event.SectionCreateA(QStringLiteral("Again"), 3));
    // The order is the largest one plus one, 4 + 1 = 5, and does not follow the given id 7.
    EXPECT_EQ(Rows().last(), QStringLiteral("7 O'Neil's Group 0 5"));
    EXPECT_EQ(Rows().size(), 4);
}

TEST_F(RotationTest, UpdateReorderAndTheIndexedGetter)
{
    event.SectionCreate();
    event.SectionCreate();
    // SectionUpdate goes by the loaded list, so this has to come before it.
    event.GetSections();
    ASSERT_EQ(event.SectionCount, 1);

    EXPECT_FALSE(event.SectionUpdate(9, QStringLiteral("Nobody"), 5)); // not in the list: nothing written
    EXPECT_TRUE(event.SectionUpdate(2, QStringLiteral("Pro's"), 30));
    EXPECT_EQ(Rows(), QStringList({"1 Unassigned 0 1", "2 Pro's 30 2"}));
    EXPECT_EQ(event.Section(1)->SectionName, QStringLiteral("Pro's"));
    EXPECT_EQ(event.Section(1)->SectionCount, 30);

    event.SectionReorder(1, 2);
    EXPECT_EQ(Rows(), QStringList({"1 Unassigned 0 2", "2 Pro's 30 1"}));
    EXPECT_EQ(Listed(), QStringList({"2", "1"}));
    EXPECT_EQ(event.Section(0)->EntryCnt, 0); // reloaded without entries
    // Equal arguments leave the order as it is.
    event.SectionReorder(2, 2);
    EXPECT_EQ(Listed(), QStringList({"2", "1"}));

    // Outside the list: a blank rotation the list does not keep.
    event.Section(-1)->SectionName = QStringLiteral("x");
    // Indexes -1 and 2 lie just outside 0 to 1; the name set here is gone at the next call, as the
    // checks below show.
    event.Section(2)->SectionName = QStringLiteral("x");
    EXPECT_EQ(event.Section(2)->SectionId, 0);
    EXPECT_EQ(event.Section(2)->SectionName, QString());
    EXPECT_EQ(event.SectionCount, 1);
}

TEST_F(RotationTest, RemovingARotationLeavesItsEntriesUnassigned)
{
    event.SectionCreate();
    event.SectionCreate();
    const int moved = Enter(2, 0, 3);
    const int stays = Enter(1, 0, 1);
    event.GetSections();
    event.SectionRemove(2);
    // Both the rotation and the draw within it go back to 0, while the entry of rotation 1 keeps
    // its draw.
    EXPECT_EQ(Values::ToInt(Scalar(QStringLiteral("select count(*) from EventDraw where EventDrawId = ? and SectionId = 0 and SectionDraw = 0"),
                                   {moved})),
              1);
    EXPECT_EQ(Values::ToInt(Scalar(QStringLiteral("select SectionDraw from EventDraw where EventDrawId = ?"), {stays})), 1);
    EXPECT_EQ(event.Section(1)->SectionId, 2); // until the list is reloaded
    // A new rotation that takes the id starts empty.
    EXPECT_EQ(event.SectionCreate(), 2);
    // Id 2 was free again because the largest one left was 1. An entry still marked with 2 would
    // have turned up in the new rotation.
    EXPECT_EQ(Values::ToInt(Scalar(QStringLiteral("select count(*) from EventDraw where SectionId = 2"))), 0);
}

TEST_F(RotationTest, LoadSectionsFillsEachRotationWithItsEntriesAndHandicaps)
{
    event.LoadSections(6);
    EXPECT_EQ(event.SectionCount, -1);

    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventHandicaps"), 1, event.ShowId, event.EventId);
    AddBand(event.ShowId, event.EventId, 1, 2, 0, 10);
    event.SectionCreate();
    event.SectionCreate();
    // Rating 10 sits on the band's upper edge and still gets the handicap of 2; 10.5 is past it
    // and gets 0. The draws run against the order of entry, so the two orders can be told apart.
    const int ten = Enter(1, 10, 2);
    const int over = Enter(1, 10.5, 1);
    const int other = Enter(2, 4, 1);
    event.GetEvent();
    event.LoadEntries(6);
    event.LoadSections(6);
    ASSERT_EQ(event.SectionCount, 1);
    const auto first = event.Section(0);
    EXPECT_EQ(first->SectionName, QStringLiteral("Unassigned"));
    // 1 is the last index, so the rotation holds two entries.
    ASSERT_EQ(first->EntryCnt, 1);
    EXPECT_EQ(first->Entry(0)->EventDrawId, over); // rotation draw order
    EXPECT_EQ(first->Entry(0)->HandiCapVal, 0.0);
    EXPECT_EQ(first->Entry(1)->EventDrawId, ten);
    EXPECT_EQ(first->Entry(1)->HandiCapVal, 2.0);
    ASSERT_EQ(event.Section(1)->EntryCnt, 0);
    EXPECT_EQ(event.Section(1)->Entry(0)->EventDrawId, other);
}

TEST_F(RotationTest, LoadSectionEntriesHoldsOneRotation)
{
    SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventHandicaps"), 1, event.ShowId, event.EventId);
    AddBand(event.ShowId, event.EventId, 1, 2, 0, 10);
    const int a = Enter(1, 10);
    const int b = Enter(2, 3);
    AddEntryRow(event.ShowId, event.EventId, 50, {{"SectionId", 2}}); // no contestant row: not listed
    event.GetEvent();
    // Comes after GetEvent, so that reading the stored row cannot replace it.
    event.EventNoOfContestants = 2;

    event.LoadSectionEntries(1, 2);
    ASSERT_EQ(event.EntryCnt, 0);
    EXPECT_EQ(event.Entry(0)->EventDrawId, a);
    EXPECT_EQ(event.Entry(0)->HandiCapVal, 2.0);
    EXPECT_EQ(event.Entry(0)->ContCnt, 1); // padded with an open slot

    event.LoadSectionEntries(2, 3);
    // Rotation 2 has two entries, but 50 has no contestant row, which leaves b alone in the list;
    // the entry of rotation 1 is gone from it.
    ASSERT_EQ(event.EntryCnt, 0);
    EXPECT_EQ(event.Entry(0)->EventDrawId, b);
    // A rotation without entries empties the list instead of leaving the previous one.
    event.LoadSectionEntries(9, 2);
    EXPECT_EQ(event.EntryCnt, -1);
}
