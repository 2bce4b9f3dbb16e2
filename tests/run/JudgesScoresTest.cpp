// The judges' scores dialog: its boxes by the number of judges, each score stored in its judge's
// row as its box is left, the total by format and discard, and "Judges Scores" on the run page
// handing the total to the Score field.
#include "RunFixture.h"

#include "run/frmEventJudgeLogic.h"

#include <gtest/gtest.h>

namespace {

using L = frmRunRaceLogic;
using J = frmEventJudgeLogic;

class JudgesScoresTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        show = AddShow("Spring Show");
        event = AddEvent(show, "Reining", "Score", 1);
        Set(show, event, "EventNoOfJudge", 3);
        Set(show, event, "EventJudgeFormat", 0);
        Set(show, event, "EventLocked", 1);
        AddRotation(show, event, 1, "A", 1, 0, true);
        AddRotation(show, event, 2, "B", 2, 0, true);
        for (int id = 1; id <= 3; ++id)
            AddEntry(show, event, id,
                     {{"DrawNumber", id}, {"SectionId", id < 3 ? 1 : 2}, {"SectionDraw", id}, {"EntryNumber", QString::number(id)}});
    }
    void AddScore(int entry, int judge, const QString& score)
    {
        Insert("EventDrawJudge", {{"RaceId", show}, {"EventId", event}, {"EventDrawId", entry}, {"JudgeNo", judge}, {"JudgeScore", score}});
    }
    // The stored rows of the entry as "judge:score".
    QStringList Stored(int entry)
    {
        QStringList rows;
        // Ordered by score as well, so that a judge stored twice would show as two items in a
        // fixed order.
        Recordset r = Sql("select JudgeNo, JudgeScore from EventDrawJudge where RaceId = ? and EventId = ? and EventDrawId = ? "
                          "order by JudgeNo, JudgeScore",
                          {show, event, entry});
        for (; !r.Eof(); r.MoveNext()) rows << Values::Text(r.Value(0)) + ":" + r.Text(1);
        return rows;
    }
    J Dialog(int entry, int format = J::Average, int discard = 0, int judges = 3)
    {
        J dialog(show, event, entry, format, discard, judges);
        // No window raises the activation here, so it is called by hand; the tests expect the
        // stored scores in the boxes after it.
        dialog.Form_Activate();
        return dialog;
    }

    qint64 show = 0;
    int event = 0;
};

// The total counts all three judges: 8.5 + 0 + 9 is 17.5, and divided by 3 that gives 5.83. Rows
// of a judge without a box or of another entry must not reach it.
TEST_F(JudgesScoresTest, EachStoredScoreFillsItsJudgesBoxAndOnlyTheJudgesBoxesShow)
{
    AddScore(1, 1, "8.5");
    AddScore(1, 3, "9abc"); // its leading number
    AddScore(1, 11, "7");   // no such box
    AddScore(2, 2, "6");    // another entry's
    J d = Dialog(1);
    EXPECT_EQ(d.fields.shownBoxes, 3);
    EXPECT_EQ(d.fields.txtD[0], "8.5");
    EXPECT_EQ(d.fields.txtD[1], "");
    EXPECT_EQ(d.fields.txtD[2], "9");
    EXPECT_EQ(d.fields.lblAverage, " 5.83333333333333"); // the empty box counts 0
    EXPECT_EQ(d.fields.lblJudgeDiscard, "0");
    // With more judges than boxes, the number shown stops at the number of boxes.
    EXPECT_EQ(Dialog(1, J::Average, 0, 12).fields.shownBoxes, J::kBoxes);
}

// The steps build on each other in one dialog. After the fourth the boxes hold 8, 0 and 9.5,
// together 17.5; the last one replaces 9.5 with -1, which makes 7.
TEST_F(JudgesScoresTest, LeavingABoxStoresItsNumberOnceForThatJudge)
{
    J d = Dialog(1, J::Cumulative);
    struct Step {
        int box;
        const char* typed;
        const char* shown;
        const char* total;
    } steps[] = {
        {0, "", "0", " 0"},      // tabbed through empty
        {1, "abc", "0", " 0"},   // letters
        {2, "9.5", "9.5", " 9.5"},
        {0, "8", "8", " 17.5"},
        {0, "8", "8", " 17.5"},  // left again unchanged
        {2, "-1", "-1", " 7"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        d.fields.txtD[s.box] = QLatin1String(s.typed);
        EXPECT_TRUE(d.txtD_LostFocus(s.box));
        EXPECT_EQ(d.fields.txtD[s.box], s.shown);
        EXPECT_EQ(d.fields.lblAverage, s.total);
    }
    // Box k belongs to judge k + 1. One row for each judge shows that leaving a box again replaces
    // its score; text without a number is stored as 0.
    EXPECT_EQ(Stored(1), (QStringList{"1:8", "2:0", "3:-1"}));
    // Opened again: the stored scores in their boxes.
    const J again = Dialog(1, J::Cumulative);
    EXPECT_EQ(again.fields.txtD[2], "-1");
    EXPECT_EQ(again.fields.lblAverage, " 7");
}

// The total follows only what was stored: the typed 9 is refused, so it stays at 0 and the caller
// gets false.
TEST_F(JudgesScoresTest, AScoreThatCannotBeStoredSaysSoAndLeavesTheTotal)
{
    J d = Dialog(1);
    ExpectSqlFailures();
    // An insert is what must fail here, as the judge has no row yet.
    RefuseWrites("EventDrawJudge", "insert");
    d.fields.txtD[0] = "9";
    EXPECT_FALSE(d.txtD_LostFocus(0));
    EXPECT_EQ(Stored(1), QStringList());
    EXPECT_EQ(d.fields.lblAverage, " 0");
    ASSERT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_TRUE(Ask::ShownMessages()[0].startsWith("The score of judge #1 was not stored.")) << Ask::ShownMessages()[0].toStdString();
}

// The discard is taken from each end, so d removes 2d scores. For 7, 10, 8, 6, 9 and a discard of
// 1, the remaining 7, 8 and 9 average 8. When nothing is left, or there were no scores, the total
// is 0 and no division by zero happens; an unknown format gives no total at all.
TEST(JudgesTotalTest, TheDiscardDropsTheHighestAndLowestAndTheAverageDividesByWhatIsLeft)
{
    struct Case {
        std::vector<double> scores;
        int format, discard;
        std::optional<double> total;
    } cases[] = {
        {{8, 8.5, 9}, J::Cumulative, 0, 25.5},
        {{8, 8.5, 9}, J::Average, 0, 8.5},
        {{7, 10, 8, 6, 9}, J::Average, 1, 8},      // 10 and 6 dropped
        {{7, 10, 8, 6, 9}, J::Cumulative, 2, 8},
        {{7, 10, 8, 6}, J::Average, 2, 0},         // 2d reaches n
        {{7, 10, 8, 6, 9}, J::Average, 3, 0},
        {{}, J::Average, 0, 0},
        {{8, 9}, 2, 0, std::nullopt},               // no such format
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.scores.size() << " scores, format " << c.format << ", discard " << c.discard);
        EXPECT_EQ(J::Total(c.scores, c.format, c.discard), c.total);
    }
    // A total that is not negative gets a leading space where the minus sign would stand.
    // Fractions are cut to 15 significant digits.
    EXPECT_EQ(J::TotalText(8.5), " 8.5");
    EXPECT_EQ(J::TotalText(0), " 0");
    EXPECT_EQ(J::TotalText(-2.25), "-2.25");
    EXPECT_EQ(J::TotalText(1.0 / 3), " 0.333333333333333");
}

// Follows the button from no picked row, through a heading row, to a real entry, and checks what
// is handed to the dialog and what its answer does to the panel.
TEST_F(JudgesScoresTest, JudgesScoresOpensForThePickedEntrysRowAndItsTotalBecomesTheScore)
{
    Set(show, event, "EventJudgeDiscard", 1);
    std::vector<L::JudgesFor> opened;
    std::optional<QString> answer = QStringLiteral(" 8.5");
    frmRunRaceLogic::Host host;
    host.OpenJudges = [&](const L::JudgesFor& j) {
        opened.push_back(j);
        return answer;
    };
    logic = std::make_unique<frmRunRaceLogic>(frmRunRaceLogic::Sheets{grid, rank, ranking}, host);
    Open(show);
    Click(event);
    F().activeSheet = grid.SheetByName("Rotations");
    ASSERT_GT(F().activeSheet, 0);
    Grid::SpreadSheet& rotations = Sheet("Rotations");

    EXPECT_FALSE(logic->cmdJudge_Click()); // no row picked
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"Click the row of the entry the judges scored."});

    // Kind 1 marks an entry's row, so the loop stops at the first row of another kind, a heading.
    int header = 1;
    while (rotations.TagValue(L::TagKind, header) == 1) ++header;
    rotations.PickCell(3, header);
    logic->cmdJudge_Click();
    EXPECT_TRUE(opened.empty()); // a header row is no entry's

    const int row = rotations.FindRowByTag(L::TagId, 2);
    rotations.PickCell(3, row);
    logic->fpSpread10_Click(3, row);
    // Typed after the click, because clicking an entry resets the penalty box. The final score
    // then is 8.5 + 1 = 9.500.
    F().txtPenaltyTime = "1";
    EXPECT_TRUE(logic->cmdJudge_Click());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].raceId, show);
    EXPECT_EQ(opened[0].eventId, event);
    EXPECT_EQ(opened[0].eventDrawId, 2);
    // The event's judge format 0 arrives as Average.
    EXPECT_EQ(opened[0].format, J::Average);
    EXPECT_EQ(opened[0].discard, 1);
    EXPECT_EQ(opened[0].judges, 3);
    EXPECT_EQ(F().txtTimerTime, " 8.5");
    EXPECT_EQ(F().lblFinalTime, "9.500");
    EXPECT_EQ(F().focus, "cmdNextUp");

    // Closed without OK: the Score field stays.
    answer.reset();
    // An empty answer must not be taken for a score, so the typed 3 has to remain.
    F().txtTimerTime = "3";
    logic->cmdJudge_Click();
    EXPECT_EQ(F().txtTimerTime, "3");
}

} // namespace
