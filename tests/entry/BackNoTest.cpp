// Back numbers: one per member within a show, on every contestant row of the member in that show.
#include "EntryFixture.h"

#include "entry/dlgBackNo.h"
#include "support/OutputFiles.h"
#include "platform/Printer.h"
#include "platform/grid/Spread.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Each test opens dlgBackNoLogic on the fixture's sheet, acts through its handlers, then checks
// two views of the result: the grid through Rows() and the database through Stored(). The second
// show shares Baker with the first, so a write that forgets to filter by show turns up as a change
// to his 77.
class BackNoTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        show = AddShow();
        other = AddShow(QStringLiteral("Fall Show"));
        cole = AddMember(QStringLiteral("Cy"), QStringLiteral("Cole"));
        adams = AddMember(QStringLiteral("Al"), QStringLiteral("Adams"));
        baker = AddMember(QStringLiteral("Bo"), QStringLiteral("Baker"));
        const int e1 = AddEvent(show, QStringLiteral("Barrels"));
        const int e2 = AddEvent(show, QStringLiteral("Poles"));
        const int e3 = AddEvent(show, QStringLiteral("Ribbon"));
        // Baker in all three events; his numbers disagree, the last row read counts.
        Slot(show, e1, 1, baker, 3);
        // Baker's rows hold 3, 3 and 4 in event order, so the grid shows 4 for him while Stored()
        // still reports all three.
        Slot(show, e2, 2, baker, 3);
        Slot(show, e3, 3, baker, 4);
        Slot(show, e1, 4, adams, 9);
        // The null is shown as 0 in the grid, which puts Cole first when sorting by back number.
        Slot(show, e2, 5, cole, QVariant()); // an empty back number
        const int e4 = AddEvent(other, QStringLiteral("Barrels"));
        Slot(other, e4, 1, baker, 77);
    }
    // An entry with one contestant slot. The draw ids differ within a show because every call adds
    // a new entry row.
    void Slot(qint64 race, int event, int drawId, int member, const QVariant& backNo)
    {
        AddEntryRow(race, event, drawId);
        AddContestantRow(race, event, drawId, 1, member, {{"BackNo", backNo}});
    }
    // Each call makes new logic but reuses the same sheet, so the grid helpers read the list of
    // whichever logic filled it last.
    std::unique_ptr<dlgBackNoLogic> Open(qint64 race)
    {
        auto logic = std::make_unique<dlgBackNoLogic>(race, sheet);
        logic->Form_Activate();
        return logic;
    }
    // The list as "Back # name member", top to bottom.
    QStringList Rows() const
    {
        QStringList rows;
        // Row 0 holds the column headings, so the members start at row 1. The member id is the tag
        // of the name cell, not text on screen.
        for (int r = 1; r <= sheet.MaxRows(); ++r)
            rows << sheet.Text(1, r) + ' ' + sheet.Text(2, r) + ' ' + sheet.Tag(2, r);
        return rows;
    }
    // Each member's back numbers in the show as stored, "name=numbers" by name.
    QString Stored(qint64 race)
    {
        QStringList out;
        // Ordering by last name keeps a member's rows next to each other, which the grouping below
        // depends on. Two members with the same last name would merge into one item, so the
        // fixture's names must differ.
        Recordset rs = Sql("select m.LastName, c.BackNo from EventDrawContestants c join Members m on m.MemberId = c.MemberId "
                           "where c.RaceId = ? order by m.LastName, c.EventId",
                           {race});
        QString last;
        for (; !rs.Eof(); rs.MoveNext()) {
            // Null is spelled out so that an untouched empty number can be told from a stored 0.
            const QString number = rs.Value(1).isNull() ? QStringLiteral("null") : rs.Text(1);
            if (rs.Text(0) == last) out.last() += ',' + number;
            else out << rs.Text(0) + '=' + number;
            last = rs.Text(0);
        }
        return out.join(' ');
    }
    // Rows move when the sort changes, so tests look a member up by tag instead of keeping a row
    // number.
    int RowOf(int member) const { return sheet.FindRowByTag(2, member); }

    qint64 show = 0, other = 0;
    int adams = 0, baker = 0, cole = 0;
    Grid::SpreadSheet sheet;
};

TEST_F(BackNoTest, OpeningListsEachMemberOnceWithTheShowsStartingNumber)
{
    const struct {
        const char* what;
        QVariant start;
        const char* txtStart;
    } cases[] = {{"0 opens with 1", 0, "1"}, {"none stored", QVariant(), "1"}, {"a stored start", 40000, "40000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The start must be stored before Open(), since the box is filled on activation. A stored
        // 0 and a null both give "1".
        Sql("update Shows set StartBackNo = ? where RaceId = ?", {c.start, show});
        auto logic = Open(show);
        EXPECT_EQ(logic->fields.txtStart, c.txtStart);
        EXPECT_EQ(logic->fields.txtInc, "1");
        EXPECT_TRUE(logic->fields.optByName);
        EXPECT_EQ(Rows(), (QStringList{"9 Adams, Al " + QString::number(adams), "4 Baker, Bo " + QString::number(baker),
                                       "0 Cole, Cy " + QString::number(cole)}));
    }
    EXPECT_EQ(sheet.Text(1, 0), "Back #");
    EXPECT_EQ(sheet.Text(2, 0), "Contestants");
    // A show that is gone, or has no entries: "1" and an empty list; the automatic actions write nothing.
    auto logic = Open(9999);
    EXPECT_EQ(logic->fields.txtStart, "1");
    EXPECT_EQ(sheet.MaxRows(), 0);
    // With a Yes waiting, a declined question cannot be the reason the action fails on the empty
    // list.
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_FALSE(logic->cmdAutoAssign_Click().Ok);
    EXPECT_FALSE(logic->cmdAssignFromMembers_Click().Ok);
    EXPECT_EQ(Stored(show), "Adams=9 Baker=3,3,4 Cole=null");
}

TEST_F(BackNoTest, AnEditWritesEveryRowOfTheMemberInThatShowOnly)
{
    auto logic = Open(show);
    const int row = RowOf(baker);
    sheet.SetText(1, row, "40001");
    // The last two arguments say that the edit has ended (0) and that the text changed (true);
    // only this combination saves.
    EXPECT_TRUE(logic->fpSpread1_EditMode(1, row, 0, true).Ok);
    EXPECT_EQ(Stored(show), "Adams=9 Baker=40001,40001,40001 Cole=null");
    EXPECT_EQ(Stored(other), "Baker=77");

    // Nothing that is a whole number from 0 writes anything, and the stored number comes back.
    for (const char* typed : {"", "abc", "-3", "2147483648", " "}) {
        SCOPED_TRACE(typed);
        sheet.SetText(1, row, typed);
        EXPECT_FALSE(logic->fpSpread1_EditMode(1, row, 0, true).Ok);
        EXPECT_EQ(sheet.Text(1, row), "40001");
    }
    // An edit that ends without a change, or starts, writes nothing.
    sheet.SetText(1, row, "5");
    EXPECT_FALSE(logic->fpSpread1_EditMode(1, row, 0, false).Ok);
    EXPECT_FALSE(logic->fpSpread1_EditMode(1, row, 1, false).Ok);
    EXPECT_EQ(Stored(show), "Adams=9 Baker=40001,40001,40001 Cole=null");
    EXPECT_EQ(Ask::ShownMessages(), QStringList());
}

TEST_F(BackNoTest, AutoAssignNumbersTheRowsInTheirShownOrder)
{
    // Each member's number is the start plus the increment times his place in the list, counted
    // from 0. From 40000 by 1000, Baker in second place gets 41000.
    const struct {
        const char* what;
        const char* start;
        const char* inc;
        bool byBackNo;
        const char* stored;
    } cases[] = {
        {"by name", "1", "1", false, "Adams=1 Baker=2,2,2 Cole=3"},
        {"increment 0", "7", "0", false, "Adams=7 Baker=7,7,7 Cole=7"},
        {"past 16 bits", "40000", "1000", false, "Adams=40000 Baker=41000,41000,41000 Cole=42000"},
        {"by the old numbers: Cole 0, Baker 4, Adams 9", "10", "5", true, "Adams=20 Baker=15,15,15 Cole=10"},
        {"up to the largest", "2147483645", "1", false, "Adams=2147483645 Baker=2147483646,2147483646,2147483646 Cole=2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case overwrites the numbers, so they are set again here. The sort by back number
        // needs 9, 4 and 0 to give the order Cole, Baker, Adams.
        Sql("update EventDrawContestants set BackNo = 9 where RaceId = ? and MemberId = ?", {show, adams});
        Sql("update EventDrawContestants set BackNo = 4 where RaceId = ? and MemberId = ?", {show, baker});
        Sql("update EventDrawContestants set BackNo = 0 where RaceId = ? and MemberId = ?", {show, cole});
        auto logic = Open(show);
        // The sort has to come before the assignment, because the numbers follow the rows as
        // shown.
        if (c.byBackNo) logic->optByBackNo_Click();
        logic->fields.txtStart = c.start;
        logic->fields.txtInc = c.inc;
        Ask::PushAnswer(Ask::Answer::Yes);
        EXPECT_TRUE(logic->cmdAutoAssign_Click().Ok);
        EXPECT_EQ(Stored(show), c.stored);
        EXPECT_EQ(Stored(other), "Baker=77");
        EXPECT_EQ(Ask::ShownMessages().last(), "This will reset any Back No's already set.  Are you sure?");
        // The grid shows what was written.
        EXPECT_EQ(sheet.Text(1, RowOf(cole)), QString::fromLatin1(c.stored).section('=', -1));
    }
}

TEST_F(BackNoTest, AutoAssignThatCannotFinishWritesNothing)
{
    const QString before = "Adams=9 Baker=3,3,4 Cole=null";
    auto logic = Open(show);
    // No to the question.
    EXPECT_FALSE(logic->cmdAutoAssign_Click().Ok);
    // Boxes that hold no number in range: put back, nothing written.
    for (auto [start, inc] : {std::pair{"x", "1"}, {"1", "1001"}, {"-1", "1"}, {"2147483648", "1"}}) {
        SCOPED_TRACE(start);
        logic->fields.txtStart = start;
        logic->fields.txtInc = inc;
        Ask::PushAnswer(Ask::Answer::Yes);
        EXPECT_FALSE(logic->cmdAutoAssign_Click().Ok);
        // Both boxes go back to 1, even when just one of them was wrong.
        EXPECT_EQ(logic->fields.txtStart, "1");
        EXPECT_EQ(logic->fields.txtInc, "1");
    }
    // The last number would not fit in 32 bits.
    logic->fields.txtStart = "2147483646";
    // Three members from 2147483646 by 1 would need 2147483648 for Cole, so the whole run is
    // refused, including the two numbers that fit.
    Ask::PushAnswer(Ask::Answer::Yes);
    const ActionResult tooLarge = logic->cmdAutoAssign_Click();
    EXPECT_FALSE(tooLarge.Ok);
    EXPECT_FALSE(tooLarge.Message.isEmpty());
    EXPECT_EQ(Stored(show), before);

    // A row the database refuses: no member keeps a new number, and the grid shows the stored ones.
    ExpectSqlFailures();
    // Cole is last by name, so Adams and Baker are due 100 and 101 ahead of the refused row.
    // Neither number may remain.
    RefuseWrites("EventDrawContestants", "update", "new.MemberId = " + QString::number(cole));
    logic->fields.txtStart = "100";
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_FALSE(logic->cmdAutoAssign_Click().Ok);
    EXPECT_EQ(Stored(show), before);
    EXPECT_EQ(sheet.Text(1, RowOf(adams)), "9");
    EXPECT_EQ(sheet.Text(1, RowOf(baker)), "4");
}

TEST_F(BackNoTest, FromTheMembersTableEachMemberTakesHisOwnNumber)
{
    Sql("update Members set BackNo = ? where MemberId = ?", {512, adams});
    Sql("update Members set BackNo = ? where MemberId = ?", {40000, cole});
    Sql("update Members set BackNo = ? where MemberId = ?", {QVariant(), baker}); // an empty one reads 0
    auto logic = Open(show);
    // Sorting by number first shows that the action itself returns the list to name order;
    // otherwise Baker with 0 would be on top.
    logic->optByBackNo_Click();
    EXPECT_TRUE(logic->cmdAssignFromMembers_Click().Ok);
    EXPECT_EQ(Stored(show), "Adams=512 Baker=0,0,0 Cole=40000");
    EXPECT_EQ(Stored(other), "Baker=77");
    EXPECT_TRUE(logic->fields.optByName);
    EXPECT_EQ(Rows(), (QStringList{"512 Adams, Al " + QString::number(adams), "0 Baker, Bo " + QString::number(baker),
                                   "40000 Cole, Cy " + QString::number(cole)}));
    EXPECT_EQ(Ask::ShownMessages(), QStringList()); // no question
}

TEST_F(BackNoTest, TheDialogSortsAssignsAndPrintsThroughItsControls)
{
    Ask::PushAnswer(Ask::Answer::Yes);
    // The handler is queued before Run() and plays the user while the dialog is open.
    Ask::PushDialog([this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Assign Back #'s");
        auto* grid = d.findChild<Grid::Spread*>("fpSpread1");
        EXPECT_TRUE(d.findChild<QRadioButton*>("optByName")->isChecked());
        d.findChild<QRadioButton*>("optByBackNo")->click();
        EXPECT_EQ(grid->Sheet().Text(2, 1), "Cole, Cy"); // back number 0 first
        auto* start = d.findChild<QLineEdit*>("txtStart");
        start->setText("40000");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdAutoAssign"), Qt::LeftButton);
        // Sorted by old number, Cole gets 40000, Baker 40001 and Adams, in row 3, 40002.
        EXPECT_EQ(grid->Sheet().Text(1, 3), "40002");
        Printer::ClearWritten();
        QTest::mouseClick(d.findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
        EXPECT_EQ(Printer::Written().size(), 1);
        // A failed EXPECT does not stop the test, so this guards the index below when nothing was
        // printed.
        if (!Printer::Written().isEmpty()) {
            const QString text = OutputFiles::PdfText(Printer::Written()[0]);
            EXPECT_TRUE(text.contains("Contestant Back #'s")) << text.toStdString();
            EXPECT_TRUE(text.contains("Page #1"));
            EXPECT_TRUE(text.contains("Adams, Al"));
            EXPECT_TRUE(text.contains("40002"));
        }
        QTest::mouseClick(d.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        return d.result();
    });
    dlgBackNo::Run(nullptr, show);
    EXPECT_EQ(Stored(show), "Adams=40002 Baker=40001,40001,40001 Cole=40000");
}

} // namespace
