// Team numbers, the run-status buttons and Remove on the draw screen.
#include "DrawFixture.h"

#include <gtest/gtest.h>

namespace {

using Col = frmDrawLogic::AllCol;

// Two-contestant event, locked, rotations A and B, perf Friday; entries 1..4 drawn 1..4 (entry 4
// undrawn, 0), entry 5 a carry-over copy of entry 20 of "Poles", which has a copy (entry 21) of entry 2.
class TeamsAndStatusTest : public DrawTest {
protected:
    // Rows are written first, then the lock, and Load comes last so that the sheets are filled
    // from the finished rows. SectionId is 1 + id % 2, which puts entries 2 and 4 in rotation A
    // and entries 1 and 3 in B.
    void SetUp() override
    {
        DrawTest::SetUp();
        show = AddShow();
        event = AddEvent(show, "Team Roping", "ROPING", 2);
        poles = AddEvent(show, "Poles", "Time", 2);
        AddRotation(show, event, 1, "A", 1, 0, true);
        AddRotation(show, event, 2, "B", 2);
        AddPerf(show, event, 1, "Friday", 1);
        const int draws[] = {1, 2, 3, 0};
        for (int id = 1; id <= 4; ++id)
            AddEntry(show, event, id, {{"DrawNumber", draws[id - 1]}, {"EntryNumber", "0"}, {"SectionId", 1 + id % 2},
                                       {"SectionDraw", id}, {"PerfId", 1}, {"PerfEventId", event}, {"PerfDraw", id}},
                     2);
        AddEntry(show, poles, 20, {}, 2);
        // Entry 5 starts with team 3 and draw number 9999, so a reset that skipped it, or copied
        // its draw number, would show.
        AddEntry(show, event, 5, {{"DrawNumber", 9999}, {"EntryNumber", "3"}, {"CarryOver", 20}, {"CarryOverEvent", poles}, {"SectionId", 2}}, 2);
        AddEntry(show, poles, 21, {{"CarryOver", 2}, {"CarryOverEvent", event}}, 2);
        Set(show, event, "EventLocked", 1);
        Load(show, event);
    }
    QString Team(int id) { return Column("EntryNumber", show, id); }
    QString Status(int id) { return Column("TimeStatus", show, id); }
    // Reads the status of every entry in the table, other events included, in a fixed order. Two
    // lists taken before and after a click can therefore be compared by position.
    QStringList Statuses()
    {
        QStringList out;
        Recordset rs = Sql("select TimeStatus from EventDraw order by RaceId, EventDrawId");
        for (; !rs.Eof(); rs.MoveNext()) out << rs.Text(0);
        return out;
    }
    QString TeamCell(int id) { return All().Text(Col::AllTeam, RowOf(All(), id)); }

    qint64 show = 0;
    int event = 0, poles = 0;
};

TEST_F(TeamsAndStatusTest, ATeamNumberGoesToTheFirstEntryOfThatDrawNumber)
{
    F().txtEntryId = "2";
    F().txtTeamNo = "14";
    // Answers are queued before the click, because the question is asked and answered inside it.
    Ask::PushAnswer(Ask::Answer::Yes);
    ASSERT_TRUE(logic->cmdAssignTeamNo_Click().Ok);
    EXPECT_EQ(Ask::ShownMessages().last(), "Are you sure? This will assign the entry of Rider2, No1 & Rider2, No2 (Draw # 2) to team # 14.");
    EXPECT_EQ(Team(2), "14");
    // The count covers the whole table, so it also shows that no other entry was given the number.
    EXPECT_EQ(Values::ToInt(Scalar("select count(*) from EventDraw where EntryNumber = '14'")), 1);
    EXPECT_EQ(TeamCell(2), "14");
    // An entry fills two rows on the All sheet, and the number has to appear in both.
    EXPECT_EQ(All().Text(Col::AllTeam, RowOf(All(), 2) + 1), "14");
    EXPECT_EQ(TeamCell(1), "0");
}

TEST_F(TeamsAndStatusTest, ATeamNumberThatCannotBeUsedIsRefusedBeforeTheQuestion)
{
    // Refused values get their message and no question; the question, answered No, writes nothing.
    const struct {
        QString draw, team, message;
    } cases[] = {
        {"2", "x", "The Team # must be a whole number."},
        {"2", "", "The Team # must be a whole number."},
        {"x", "9", "The Draw # must be a whole number."},
        {"42", "9", "No entry of this event has draw # 42."},
        {"2", "9", "Are you sure? This will assign the entry of Rider2, No1 & Rider2, No2 (Draw # 2) to team # 9."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        F().txtEntryId = c.draw;
        F().txtTeamNo = c.team;
        // Remembering how many messages were shown before lets mid() pick out just those of this
        // case. No answer is queued either, so the question in the last case counts as No.
        const int shown = Ask::ShownMessages().size();
        EXPECT_TRUE(logic->cmdAssignTeamNo_Click().Skipped);
        EXPECT_EQ(Ask::ShownMessages().mid(shown), QStringList{c.message});
        EXPECT_EQ(Team(2), "0");
        EXPECT_EQ(TeamCell(2), "0");
    }
}

TEST_F(TeamsAndStatusTest, TheResetsShowWhatTheRowsNowHold)
{
    Ask::PushAnswer(Ask::Answer::Yes);
    ASSERT_TRUE(logic->cmdResetTeamToDraw_Click().Ok);
    EXPECT_EQ(Ask::ShownMessages().last(), "Are you sure? This will assign team #'s to their draw #'s for Team Roping.");
    // Drawn entries take their draw number. The undrawn entry 4 stays at 0, and the carry-over
    // entry 5 goes from 3 to 0 and does not take its 9999.
    const std::pair<int, QString> wanted[] = {{1, "1"}, {2, "2"}, {3, "3"}, {4, "0"}, {5, "0"}};
    for (const auto& [id, team] : wanted) {
        EXPECT_EQ(Team(id), team) << id;
        EXPECT_EQ(TeamCell(id), team) << id;
    }
    Set(show, event, "EventLocked", 0); // the sheet shows "UA", the rows the numbers
    Load(show, event);
    Ask::PushAnswer(Ask::Answer::Yes);
    ASSERT_TRUE(logic->cmdResetTeamToDraw_Click().Ok);
    EXPECT_EQ(TeamCell(3), "3");

    // The reset runs with the Perfs sheet in front, yet the team cells checked below are on the
    // All sheet, which must be updated whichever sheet is showing.
    ShowSheet("Perfs");
    Ask::PushAnswer(Ask::Answer::Yes);
    ASSERT_TRUE(logic->cmdResetTeamNo_Click().Ok);
    EXPECT_EQ(Ask::ShownMessages().last(), "Are you sure? This will reset team #'s to zero for Team Roping.");
    for (int id = 1; id <= 5; ++id) {
        EXPECT_EQ(Team(id), "0");
        EXPECT_EQ(TeamCell(id), "0");
    }
    EXPECT_EQ(Sheet("Perfs").Text(4, RowOf(Sheet("Perfs"), 3)), "3"); // the Perfs sheet is not written
}

TEST_F(TeamsAndStatusTest, StatusButtonsWriteOneEntryFromAnySheet)
{
    // The cases build on each other: the last one sets entry 3 from "Vet" back to "OK", which
    // counts as a change only because the first case ran before it. The status sits in column 10
    // on All and Rotations but in column 12 on Perfs.
    struct Case {
        QString sheet;
        int id;
        ActionResult (frmDrawLogic::*button)();
        QString status;
        int statusCol;
    } cases[] = {{"All", 3, &frmDrawLogic::cmdVet_Click, "Vet", 10},
                 {"Rotations", 2, &frmDrawLogic::cmdScratch_Click, "T/O", 10},
                 {"Perfs", 4, &frmDrawLogic::cmdOK_Click, "OK", 12},
                 {"All", 3, &frmDrawLogic::cmdOK_Click, "OK", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet.toStdString());
        ShowSheet(c.sheet);
        Grid::SpreadSheet& sheet = Sheet(c.sheet);
        Select(sheet, RowOf(sheet, c.id) + 1); // the entry's second row
        const QStringList before = Statuses();
        ASSERT_TRUE((logic.get()->*c.button)().Ok);
        EXPECT_EQ(Status(c.id), c.status);
        EXPECT_EQ(sheet.Text(c.statusCol, RowOf(sheet, c.id)), c.status);
        const QStringList after = Statuses();
        int changed = 0;
        // Each comparison adds 0 or 1, so a total of 1 means that the click wrote to a single
        // entry.
        for (int i = 0; i < after.size(); ++i) changed += before[i] != after[i];
        EXPECT_EQ(changed, 1);
    }
    EXPECT_EQ(Status(1), "");
    // A header row acts on nothing.
    ShowSheet("Rotations");
    Select(Sheet("Rotations"), 1);
    EXPECT_TRUE(logic->cmdVet_Click().Skipped);
    // Zero is right only because the last case above replaced the one "Vet" that had been written.
    EXPECT_EQ(Values::ToInt(Scalar("select count(*) from EventDraw where TimeStatus = 'Vet'")), 0);
}

TEST_F(TeamsAndStatusTest, RemoveTakesTheEntryOffEverySheetAndLaterRowsStillReachTheirOwn)
{
    ShowSheet("Rotations");
    EXPECT_TRUE(logic->cmdRemove_Click().Skipped);
    EXPECT_EQ(Ask::ShownMessages().last(), "You must be on the 'All' sheet to remove an entry");

    ShowSheet("All");
    Select(All(), RowOf(All(), 2) + 1);
    // Removing entry 2 asks twice, because entry 21 carries over from it. Yes to the first
    // question and No to the second must still leave the entry in place.
    Ask::PushAnswer(Ask::Answer::Yes);
    Ask::PushAnswer(Ask::Answer::No);
    EXPECT_TRUE(logic->cmdRemove_Click().Skipped);
    EXPECT_EQ(Ask::ShownMessages().last(), "There are 1 entries that have a carry over from this entry.  Are you sure you want to delete?");
    EXPECT_GT(RowOf(All(), 2), 0);

    const int allRows = All().MaxRows(), rotRows = Sheet("Rotations").MaxRows(), perfRows = Sheet("Perfs").MaxRows();
    Select(All(), RowOf(All(), 2));
    Ask::PushAnswer(Ask::Answer::Yes);
    Ask::PushAnswer(Ask::Answer::Yes);
    ASSERT_TRUE(logic->cmdRemove_Click().Ok);
    EXPECT_EQ(Values::ToInt(Scalar("select count(*) from EventDraw where RaceId = ? and EventDrawId = 2", {show})), 0);
    EXPECT_EQ(Values::ToInt(Scalar("select count(*) from EventDrawContestants where RaceId = ? and EventDrawId = 2", {show})), 0);
    EXPECT_EQ(Column("CarryOver", show, 21), "0");
    // Each sheet loses the two rows of the entry, and RowOf gives -1 for an entry that is no
    // longer there.
    for (auto [sheet, before] : {std::pair{&All(), allRows}, {&Sheet("Rotations"), rotRows}, {&Sheet("Perfs"), perfRows}}) {
        EXPECT_EQ(sheet->MaxRows(), before - 2);
        EXPECT_EQ(RowOf(*sheet, 2), -1);
    }
    EXPECT_EQ(Sheet("Perfs").Text(6, 1), "Entries Filled: 3  Max Entries: Unlimited");
    EXPECT_EQ(Sheet("Rotations").Text(5, 1), "Entries Filled: 1  Max Entries: Unlimited"); // A keeps entry 4 of 2 and 4

    // Every later row reaches its own entry, on every sheet.
    const std::pair<QString, int> later[] = {{"All", 3}, {"All", 5}, {"Rotations", 4}, {"Perfs", 3}};
    for (const auto& [name, id] : later) {
        SCOPED_TRACE(name.toStdString());
        ShowSheet(name);
        Grid::SpreadSheet& sheet = Sheet(name);
        Select(sheet, RowOf(sheet, id) + 1);
        ASSERT_TRUE(logic->cmdVet_Click().Ok);
        EXPECT_EQ(Status(id), "Vet");
        // Statuses are cleared after each round because entry 3 comes up on two sheets, and an old
        // "Vet" would hide a click that wrote nothing.
        Sql("update EventDraw set TimeStatus = ''");
        // The tag in column 3 of an entry's second row holds the number of its first row. Deleting
        // two rows above moves an entry from row r to r - 2, and a tag left at r would lead to the
        // wrong entry.
        EXPECT_EQ(sheet.TagValue(3, RowOf(sheet, id) + 1), RowOf(sheet, id));
    }
    ShowSheet("All");
    Select(All(), RowOf(All(), 4));
    // Draw number 0 finds entry 4, the only undrawn entry of this event.
    F().txtEntryId = "0";
    F().txtTeamNo = "8";
    Ask::PushAnswer(Ask::Answer::Yes);
    ASSERT_TRUE(logic->cmdAssignTeamNo_Click().Ok);
    EXPECT_EQ(Team(4), "8");
    EXPECT_EQ(TeamCell(4), "8");
}

TEST_F(TeamsAndStatusTest, ARemoveThatCannotBeWrittenLeavesEverything)
{
    ExpectSqlFailures();
    // Removing entry 2 also has to clear the link in its copy, entry 21. Refusing that one update
    // makes the removal fail partway, so the checks below show that the rows, the sheet and the
    // loaded event all keep the entry.
    RefuseWrites("EventDraw", "update", "new.EventDrawId = 21");
    Select(All(), RowOf(All(), 2));
    Ask::PushAnswer(Ask::Answer::Yes);
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_FALSE(logic->cmdRemove_Click().Ok);
    EXPECT_EQ(Values::ToInt(Scalar("select count(*) from EventDraw where RaceId = ? and EventDrawId = 2", {show})), 1);
    EXPECT_EQ(Column("CarryOver", show, 21), "2");
    EXPECT_GT(RowOf(All(), 2), 0);
    EXPECT_EQ(logic->Event().SearchEventDrawIdEntry(2), 2);
}

} // namespace
