// The Show Entry screen's Update and Remove through the menu: a click on the entries grid loads
// the entry into the lines, "&Update" writes it back, "&Remove" removes it after the question.
#include "SetupPage.h"
#include "ShowEntryPage.h"

#include "core/Lookups.h"
#include "entry/frmShowEntry.h"
#include "platform/Ask.h"
#include "platform/Values.h"
#include "platform/grid/Spread.h"

#include <QPushButton>

namespace {

using ShowEntryUpdateTest = AppTest;

// One event of one contestant per entry with two entries.
void Fill()
{
    Module1::ExecSql(QStringLiteral("insert into Shows (RaceName) values ('Spring Show')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType, EventStockReq) values (1, 1, 0, 'Poles', 'Time', 1, 1, 'None', 'None')"));
    // One id serves as member, draw and display order, so Smith is entry 1 in row 1 and Jones is
    // entry 2 in row 2.
    for (int id : {1, 2}) {
        Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName) values (?, ?, 'Al')"),
                         {id, id == 1 ? QStringLiteral("Smith") : QStringLiteral("Jones")});
        Module1::ExecSql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DisplayOrder) values (1, 1, ?, ?)"), {id, id});
        // The fixed old date marks an entry as untouched: an update is recognised by the date no
        // longer being this one.
        Module1::ExecSql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId, EventFee, "
                                        "EntryDate) values (1, 1, ?, 1, ?, 20, '2020-01-01 08:00:00')"),
                         {id, id});
    }
    Module1::SetLastShow(1);
}

// Reads the stored date of one entry as text. The test takes an empty text to mean that the
// entry's row is gone, so the same helper checks both the update and the removal.
QString EntryDate(int id)
{
    return Values::Text(Module1::ExecSql(QStringLiteral("select EntryDate from EventDrawContestants where EventDrawId = ?"), {id}).Value(0));
}

} // namespace

TEST_F(ShowEntryUpdateTest, AClickedEntryIsUpdatedThenRemoved)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    frmShowEntry* page = OpenShowEntry(f);
    ASSERT_TRUE(page);
    const frmShowEntryControls& c = page->Controls();
    emit c.fpSpread9->Click(1, 1);

    // The emitted signal does not move the grid's current cell as a real click would, so the cell
    // is picked first. Row 2 is Jones.
    c.fpSpread10->SheetAt(1).PickCell(4, 2);
    emit c.fpSpread10->Click(4, 2);
    EXPECT_EQ(c.fpSpread8->Sheet().Text(3, 1), QStringLiteral("Jones, Al"));
    QTest::mouseClick(c.cmdUpdateEntry, Qt::LeftButton);
    EXPECT_NE(EntryDate(2), QStringLiteral("2020-01-01 08:00:00"));
    // The entry that was not clicked must keep its date.
    EXPECT_EQ(EntryDate(1), QStringLiteral("2020-01-01 08:00:00"));

    // The answer is queued before the click, because the question comes up while the click is
    // being handled.
    Ask::PushAnswer(Ask::Answer::Yes);
    QTest::mouseClick(c.cmdRemove, Qt::LeftButton);
    EXPECT_EQ(Ask::ShownMessages().last(), QStringLiteral("Are you sure you want to remove this entry?"));
    EXPECT_EQ(EntryDate(2), QString());
    // Of the two entries, Smith's row is left.
    EXPECT_EQ(c.fpSpread10->SheetAt(1).MaxRows(), 1);
}
