// The rotation and separation dialog's logic on the draw screen's loaded event: its grids, the
// buttons that build the new draw, Accept for the whole event and for a rotation, and the draw
// screen's reload after it closes.
#include "DrawFixture.h"

#include "draw/frmRotationLogic.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

// Event "Team Roping", two slots; members x, y, z, w, v ("X, Al" ...); rotations A, B and an empty C.
//   id  draw  rotation (draw)  members
//   1   0     A (2)            x y
//   2   0     A (1)            z, open slot
//   3   3     B (1)            x w
//   4   5     B (2)            y z
//   5   5     B (3)            w v
class RotationDialogTest : public DrawTest {
protected:
    // The event is loaded only after its rows are in the database, and the group list is filled by
    // hand in the form the draw screen passes it.
    void SetUp() override
    {
        DrawTest::SetUp();
        // Pins the time so that Accept's stamp can be compared exactly; the one-digit month, hour,
        // minute and second also check the zero padding.
        Clock::Set(QDateTime(QDate(2026, 6, 14), QTime(9, 5, 7)));
        show = AddShow("Spring Show");
        event = AddEvent(show, "Team Roping", "ROPING", 2);
        AddRotation(show, event, 1, "A", 1);
        AddRotation(show, event, 2, "B", 2);
        AddRotation(show, event, 3, "C", 3);
        for (const char* last : {"X", "Y", "Z", "W", "V"}) member[QString::fromLatin1(last)] = AddMember("Al", QString::fromLatin1(last));
        Entry(1, 0, 1, 2, "xy");
        Entry(2, 0, 1, 1, "z0");
        Entry(3, 3, 2, 1, "xw");
        Entry(4, 5, 2, 2, "yz");
        Entry(5, 5, 2, 3, "wv");
        Load(show, event);
        groups.Add("All", -1);
        // Each item carries the rotation's zero-based place, not its id: A is id 1, data 0 and
        // list index 1, because "All" with -1 stands ahead of it.
        for (int i = 0; i < 3; ++i) groups.Add(QString(QChar('A' + i)), i);
    }
    // The dialog goes first, as it was built on the event held by the draw screen's logic and on
    // this fixture's grids.
    void TearDown() override
    {
        dialog.reset();
        Clock::Set({});
        DrawTest::TearDown();
    }
    // Each character of members fills the next slot, from 1 up: "xy" puts X in slot 1 and Y in
    // slot 2, while '0' stores member id 0 for an open slot. The team number starts as null, which
    // the Accept tests rely on.
    void Entry(int id, int draw, int rotation, int rotationDraw, const char* members)
    {
        AddEntryRow(show, event, id, {{"DisplayOrder", id}, {"DrawNumber", draw}, {"SectionId", rotation}, {"SectionDraw", rotationDraw},
                                      {"EntryNumber", QVariant()}});
        for (int k = 0; members[k]; ++k)
            AddContestantRow(show, event, id, k + 1, members[k] == '0' ? 0 : member.value(QString(QChar(members[k]).toUpper())));
    }
    // Replaces any earlier dialog, so sizes and the new draw start over, while the two grids are
    // the fixture's own and are used again. Calls through D() need this to have run.
    frmRotationLogic& Open()
    {
        dialog = std::make_unique<frmRotationLogic>(logic->Event(), groups, left, right);
        dialog->Form_Load();
        dialog->Form_Activate();
        return *dialog;
    }
    RotationFields& D() { return dialog->fields; }
    // Joins the number and name cells of each row as "number|name". The header is row 0 and is
    // left out; a row with no number starts with the bar.
    static QStringList Rows(const Grid::SpreadSheet& sheet)
    {
        QStringList out;
        for (int row = 1; row <= sheet.MaxRows(); ++row) out << sheet.Text(1, row) + '|' + sheet.Text(2, row);
        return out;
    }
    static QList<int> Ids(const RotRecords& draw)
    {
        QList<int> out;
        for (const RotEntry& r : draw) out << r.EventDrawId;
        return out;
    }
    // Takes a position in the list (0 is All, 2 is B) and fires the click by hand, because setting
    // the index alone runs no handler.
    void ChooseGroup(int index)
    {
        D().lstSection.index = index;
        dialog->lstSection_Click();
    }
    int Int(int id, const QString& column) { return Values::ToInt(Column(column, show, id)); }

    qint64 show = 0;
    int event = 0;
    QHash<QString, int> member;
    Choice groups;
    Grid::SpreadSheet left, right;
    std::unique_ptr<frmRotationLogic> dialog;
};

using L = frmRotationLogic;

TEST_F(RotationDialogTest, OpensOnAllWithEqualNumbersMergedAndTheNewDrawAsACopy)
{
    Open();
    EXPECT_EQ(D().lblSectionName, "All");
    EXPECT_EQ(D().lblDrawSize, "5");
    EXPECT_EQ(D().txtSetSize, "5");
    EXPECT_EQ(D().txtSepSize, "1");
    EXPECT_EQ(D().cbxPosition.Text(), "None");
    EXPECT_TRUE(D().optAssignTeamSelect);
    EXPECT_TRUE(D().cmdOKEnabled);
    EXPECT_FALSE(D().lblWorkingVisible);
    EXPECT_EQ(left.Text(1, 0), "Draw #");
    EXPECT_EQ(left.Text(2, 0), "Name");

    // Undrawn entries lead without a number cell; draw 3 is one block, the two 5s another.
    EXPECT_EQ(Rows(left), (QStringList{"|X, Al", "|Y, Al", "|Z, Al", "|, ", "3|X, Al", "|W, Al", "5|Y, Al", "|Z, Al", "|W, Al", "|V, Al"}));
    // Draw number 0 means undrawn, so entries 1 and 2 are not merged into a block although their
    // numbers are equal.
    for (int row = 1; row <= 4; ++row) {
        EXPECT_NE(left.BackColor(1, row), L::kLightYellow) << row;
        EXPECT_EQ(left.SpanAt(1, row), nullptr) << row;
    }
    ASSERT_NE(left.SpanAt(1, 6), nullptr);
    EXPECT_EQ(*left.SpanAt(1, 6), (Grid::Span{1, 5, 1, 2}));
    ASSERT_NE(left.SpanAt(1, 10), nullptr);
    // Entries 4 and 5 both have draw 5 and two names each, so one span starts at row 7 and covers
    // four rows.
    EXPECT_EQ(*left.SpanAt(1, 10), (Grid::Span{1, 7, 1, 4}));
    EXPECT_EQ(left.BackColor(2, 5), L::kWhite);
    EXPECT_EQ(left.BackColor(2, 10), L::kLightYellow);
    EXPECT_EQ(left.VAlignOf(1, 5), Grid::VAlign::Center);

    // The new draw: running positions, each entry's rows alternately white and light yellow.
    EXPECT_EQ(Ids(dialog->RotNewDraw()), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Rows(right), (QStringList{"1|X, Al", "|Y, Al", "2|Z, Al", "|, ", "3|X, Al", "|W, Al", "4|Y, Al", "|Z, Al", "5|W, Al", "|V, Al"}));
    EXPECT_EQ(right.BackColor(2, 2), L::kWhite);
    EXPECT_EQ(right.BackColor(1, 3), L::kLightYellow);
    EXPECT_EQ(right.BackColor(2, 4), L::kLightYellow);
    EXPECT_EQ(right.HAlignOf(2, 4), Grid::HAlign::Center);
    ASSERT_NE(right.SpanAt(1, 4), nullptr);
    // Asking at row 4 gives the span that begins at row 3: entry 2's open slot still takes a row,
    // so its number covers two.
    EXPECT_EQ(right.SpanAt(1, 4)->row, 3);
}

// Entry 1 leads and pulls the later runs of its own contestants; then the next unplaced entry
// leads. A pulled entry does not pull in turn: entry 3 also has W, yet entry 5 stays last.
TEST_F(RotationDialogTest, SetRotationsGroupsEachContestantsRunsAndEndsEverySet)
{
    Open();
    D().txtSetSize = "2";
    dialog->cmdSetRotations_Click();
    // x pulls entry 3, y pulls entry 4; the open slot pulls nothing.
    EXPECT_EQ(Ids(dialog->RotNewDraw()), (QList<int>{1, 3, 4, 2, 5}));
    EXPECT_EQ(Ids(dialog->RotOriginalDraw()), (QList<int>{1, 2, 3, 4, 5}));
    // Set rows take no position number, so the count runs on from 2 to 3 across "Set 1". Entry 5
    // leaves the third set short and gets no set row.
    EXPECT_EQ(Rows(right), (QStringList{"1|X, Al", "|Y, Al", "2|X, Al", "|W, Al", "Set 1|", "3|Y, Al", "|Z, Al", "4|Z, Al", "|, ",
                                        "Set 2|", "5|W, Al", "|V, Al"}));
    EXPECT_EQ(right.BackColor(1, 5), L::kSetEnd);
    // The colours alternate by entry and skip the set row: entry 3 above it is light yellow, so
    // entry 4 below it is white.
    EXPECT_EQ(right.BackColor(2, 6), L::kWhite);
    EXPECT_EQ(right.BackColor(2, 8), L::kLightYellow);
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
}

TEST_F(RotationDialogTest, SeparateComparesTheSlotsOfThePositionChosen)
{
    struct Case {
        const char* position;
        QList<int> expected;
    };
    // Entries 1 and 3 share X in slot 1 and end at least three places apart in both results. With
    // "None", entry 4 may follow entry 1 although both have Y, since Y is in slot 2 of one and
    // slot 1 of the other.
    const Case cases[] = {{"None", {1, 4, 5, 2, 3}}, {"Header", {1, 2, 4, 3, 5}}};
    for (const Case& c : cases) {
        // A new dialog for each case, so the second does not start from the order the first one
        // separated.
        Open();
        dialog->cmdSetRotations_Click(); // 1 3 4 2 5: x twice at the start
        D().txtSepSize = "2";
        D().cbxPosition.index = D().cbxPosition.FindText(c.position);
        dialog->cmdSeparate_Click();
        EXPECT_EQ(Ids(dialog->RotNewDraw()), c.expected) << c.position;
        // Positions are numbered afresh after the entries move.
        EXPECT_EQ(right.Text(1, 1), "1");
    }
}

TEST_F(RotationDialogTest, SizesOutOfRangeSayWhyAndResetTheirBox)
{
    struct Case {
        const char* setSize;
        const char* sepSize;
        bool separate;
        QString message; // empty: the press runs
        const char* setAfter;
        const char* sepAfter;
    };
    // The set size is held against the draw of 5 and falls back to 5; the separation is held
    // against the set size of 3 and falls back to 1. An accepted value stays in its box as typed,
    // even 2.5.
    const Case cases[] = {
        {"0", "1", false, "Invalid Separation value.  It cannot be less than 1 or greater than the Draw size.", "5", "1"},
        {"6", "1", false, "Invalid Separation value.  It cannot be less than 1 or greater than the Draw size.", "5", "1"},
        {"2.5", "1", false, {}, "2.5", "1"}, // 2
        {"3", "0", true, "Invalid Separation value.  It cannot be less than 1 or greater than the Rotation size.", "3", "1"},
        {"3", "4", true, "Invalid Separation value.  It cannot be less than 1 or greater than the Rotation size.", "3", "1"},
        {"3", "3", true, {}, "3", "3"},
        {"99999999999", "1", false, {}, "99999999999", "1"}, // past a whole number: nothing happens
    };
    for (const Case& c : cases) {
        Open();
        // Drops the messages of the case before, since the whole list is compared.
        Ask::ClearScript();
        D().txtSetSize = c.setSize;
        D().txtSepSize = c.sepSize;
        if (c.separate) dialog->cmdSeparate_Click();
        else dialog->cmdSetRotations_Click();
        EXPECT_EQ(Ask::ShownMessages(), c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.setSize << "/" << c.sepSize;
        // A press that runs logs nothing, so there would be no last entry to read.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(Ask::ShownLog().last().title, "Info");
        }
        EXPECT_EQ(D().txtSetSize, c.setAfter);
        EXPECT_EQ(D().txtSepSize, c.sepAfter);
    }
    // The 2.5 press ran with rotation size 2 (halves to even): a set row after two entries.
    Open();
    D().txtSetSize = "2.5";
    dialog->cmdSetRotations_Click();
    // Two entries of two names fill rows 1 to 4, which puts the set row at 5. Rounded up to 3, the
    // set would end at row 7.
    EXPECT_EQ(right.Text(1, 5), "Set 1");
}

TEST_F(RotationDialogTest, AcceptAllNumbersTheNewDrawWithTeamNumbersStampAndLock)
{
    // Written after SetUp loaded the event, so the 9 is in the table but was not part of that
    // load. Accept must still keep it.
    Sql("update EventDraw set EntryNumber = '9' where RaceId = ? and EventDrawId = 4", {show});
    Open();
    dialog->cmdSetRotations_Click();
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_TRUE(dialog->cmdOK_Click());
    EXPECT_TRUE(dialog->Closing());
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"This will create a new Draw, Are you sure?"});
    // Pairs of entry id and new draw number, in the order 1 3 4 2 5 that the rotation button
    // builds.
    const int expected[][2] = {{1, 1}, {3, 2}, {4, 3}, {2, 4}, {5, 5}};
    for (const auto& [id, draw] : expected) {
        EXPECT_EQ(Int(id, "DrawNumber"), draw) << id;
        // Team numbers only where none was given.
        EXPECT_EQ(Column("EntryNumber", show, id), id == 4 ? "9" : QString::number(draw)) << id;
    }
    EXPECT_EQ(Values::ToInt(Scalar("select EventLocked from ShowEvents where RaceId = ? and EventId = ?", {show, event})), 1);
    EXPECT_EQ(Values::Text(Scalar("select EventDrawCreateDate from ShowEvents where RaceId = ? and EventId = ?", {show, event})),
              "2026-06-14 09:05:07");
}

TEST_F(RotationDialogTest, AcceptOfARotationWritesItsRotationDrawNumbersOnly)
{
    Open();
    ChooseGroup(2);
    dialog->cmdLoad_Click();
    EXPECT_EQ(D().lblSectionName, "B");
    EXPECT_EQ(D().lblDrawSize, "3");
    // Entry 3 shows 1, its place within B, and not its event draw number 3.
    EXPECT_EQ(Rows(left).first(), "1|X, Al"); // rotation draw numbers
    // X's other run, entry 1, belongs to rotation A and is not in this draw, so only W has a run
    // to pull.
    dialog->cmdSetRotations_Click();          // w pulls entry 5 after entry 3
    EXPECT_EQ(Ids(dialog->RotNewDraw()), (QList<int>{3, 5, 4}));
    // The options are plain flags here, so choosing one does not clear the other; both are set by
    // hand.
    D().optAssignTeamSelect = false;
    D().optAssignTeamAll = true;
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_TRUE(dialog->cmdOK_Click());
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"This will create a new Group Draw, Are you sure?"});
    // B is renumbered 1 to 3 in the new order, while its event draw numbers and both numbers of
    // rotation A stay. Team numbers stay empty too, even with the assign-all option on.
    const int expected[][3] = {{3, 1, 3}, {5, 2, 5}, {4, 3, 5}, {1, 2, 0}, {2, 1, 0}}; // id, SectionDraw, DrawNumber
    for (const auto& [id, sectionDraw, draw] : expected) {
        EXPECT_EQ(Int(id, "SectionDraw"), sectionDraw) << id;
        EXPECT_EQ(Int(id, "DrawNumber"), draw) << id;
        EXPECT_TRUE(Column("EntryNumber", show, id).isEmpty()) << id;
    }
    EXPECT_EQ(Values::ToInt(Scalar("select EventLocked from ShowEvents where RaceId = ? and EventId = ?", {show, event})), 0);

    // An empty rotation shows nothing and writes nothing.
    ChooseGroup(3);
    dialog->cmdLoad_Click();
    EXPECT_EQ(left.MaxRows(), 0);
    EXPECT_EQ(right.MaxRows(), 0);
    EXPECT_EQ(D().lblDrawSize, "0");
    Ask::PushAnswer(Ask::Answer::Yes);
    // Accept succeeds with no entries to write, and entry 3 keeps the number the accept of B gave
    // it.
    EXPECT_TRUE(dialog->cmdOK_Click());
    EXPECT_EQ(Int(3, "SectionDraw"), 1);
}

TEST_F(RotationDialogTest, AnotherGroupChosenWithoutLoadKeepsAcceptOff)
{
    Open();
    dialog->cmdSetRotations_Click();
    // The list now says B while the grids still hold the order built for All, so accepting would
    // write one group's order under another's name. Accept stays off until the group is loaded or
    // the shown one is chosen again.
    ChooseGroup(2);
    EXPECT_FALSE(D().cmdOKEnabled);
    // The Yes is there to show that the press stops before asking: nothing is written and no
    // message appears.
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_FALSE(dialog->cmdOK_Click());
    EXPECT_FALSE(dialog->Closing());
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
    EXPECT_EQ(Int(1, "SectionDraw"), 2);
    EXPECT_EQ(Int(3, "DrawNumber"), 3);
    ChooseGroup(0); // back on the group the grids show
    EXPECT_TRUE(D().cmdOKEnabled);
    ChooseGroup(1);
    dialog->cmdLoad_Click();
    EXPECT_TRUE(D().cmdOKEnabled);
    // Entry 2 has rotation draw 1 and entry 1 has 2, so loading A reverses their id order.
    EXPECT_EQ(Ids(dialog->RotNewDraw()), (QList<int>{2, 1})); // rotation A by its rotation draw numbers
}

TEST_F(RotationDialogTest, NoWritesNothingAndCloses)
{
    Open();
    dialog->cmdSetRotations_Click();
    Ask::PushAnswer(Ask::Answer::No);
    EXPECT_FALSE(dialog->cmdOK_Click());
    // False from Accept does not by itself mean the dialog stays: No closes it, while a failed
    // write, tested next, keeps it open.
    EXPECT_TRUE(dialog->Closing());
    // The order 1 3 4 2 5 would have given entry 3 number 2 and entry 1 number 1.
    EXPECT_EQ(Int(3, "DrawNumber"), 3);
    EXPECT_EQ(Int(1, "DrawNumber"), 0);
    EXPECT_TRUE(Column("EntryNumber", show, 1).isEmpty());
    EXPECT_EQ(Values::ToInt(Scalar("select EventLocked from ShowEvents where RaceId = ? and EventId = ?", {show, event})), 0);
}

TEST_F(RotationDialogTest, AFailedAcceptWritesNothingAndKeepsTheDialog)
{
    Open();
    ExpectSqlFailures();
    // Refuses the update that locks and stamps the event, so the entries' new numbers must not
    // remain without it.
    RefuseWrites("ShowEvents", "update");
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_FALSE(dialog->cmdOK_Click());
    EXPECT_FALSE(dialog->Closing());
    EXPECT_EQ(Int(3, "DrawNumber"), 3);
    // This is the telling check: the unchanged new draw would give entry 1 number 1, whereas entry
    // 3 would get 3 either way.
    EXPECT_EQ(Int(1, "DrawNumber"), 0);
}

TEST_F(RotationDialogTest, DoubleClickMarksTheNamesRunsInTheNewDraw)
{
    Open();
    dialog->fpSpread1_DblClick(2, 1); // "X, Al": entries 1 and 3
    EXPECT_EQ(right.BackColor(2, 1), L::kMarked);
    EXPECT_EQ(right.BackColor(2, 5), L::kMarked);
    // Only the name cell is marked; the number cell beside it keeps its entry's colour.
    EXPECT_EQ(right.BackColor(1, 1), L::kWhite);
    EXPECT_EQ(right.BackColor(2, 2), L::kWhite);
    dialog->fpSpread1_DblClick(2, 2); // "Y, Al": the earlier marks go
    EXPECT_EQ(right.BackColor(2, 1), L::kWhite);
    EXPECT_EQ(right.BackColor(2, 5), L::kWhite);
    EXPECT_EQ(right.BackColor(2, 2), L::kMarked);
    // Entry 4 starts at row 7 of the new draw, so this is Y's second run.
    EXPECT_EQ(right.BackColor(2, 7), L::kMarked);
}

TEST_F(RotationDialogTest, TheDrawScreenHandsOverItsEventAndReloadsAfterTheDialog)
{
    QStringList handed;
    const clsEvent* before = &logic->Event();
    // Stands in for the dialog window and runs inside cmdRotations_Click, so whatever it writes is
    // in the database before the draw screen reloads.
    logic->WindowHost().OpenRotation = [&](clsEvent& ev, const Choice& list) {
        // Compares addresses: the dialog must get the draw screen's own event and not a copy.
        EXPECT_EQ(&ev, before);
        for (const ListItem& item : list.items) handed << QStringLiteral("%1/%2").arg(item.text).arg(item.data);
        // Has to come before Open, which builds the dialog from this list.
        groups = list;
        Open();
        dialog->cmdSetRotations_Click();
        Ask::PushAnswer(Ask::Answer::Yes);
        EXPECT_TRUE(dialog->cmdOK_Click());
        // Dropped before the handler returns, so no dialog still refers to the event while the
        // screen reloads it.
        dialog.reset();
    };
    logic->cmdRotations_Click();
    EXPECT_EQ(handed, (QStringList{"All/-1", "A/0", "B/1", "C/2"}));
    // The sheets show what was written: entries 1 3 4 2 5 drawn 1 to 5.
    const int order[] = {1, 3, 4, 2, 5};
    for (int k = 0; k < 5; ++k) {
        const int row = RowOf(All(), order[k]);
        EXPECT_EQ(All().Text(frmDrawLogic::AllDraw, row), QString::number(k + 1)) << order[k];
        // The event itself is reloaded in draw order as well: place 0 holds entry 1 and place 1
        // holds entry 3.
        EXPECT_EQ(logic->Event().Entry(k)->EventDrawId, order[k]);
    }
}

} // namespace
