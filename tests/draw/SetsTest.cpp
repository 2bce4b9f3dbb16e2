// Sets on the draw screen: the set size per event, the conflict list, and Resolve with the reload.
#include "DrawFixture.h"

#include "draw/frmDraw.h"
#include "platform/grid/Spread.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SetsTest : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        show = AddShow();
        // "Barrels", one slot: Ann runs at draws 3 and 5; Bob at 2, 4, 7, 9 and once undrawn (0);
        // every other run is its own member's.
        barrels = AddEvent(show, "Barrels");
        ann = AddMember("Ann", "Avery");
        bob = AddMember("Bob", "Brandt");
        int id = 0;
        for (int draw : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
            ++id;
            const int member = draw == 3 || draw == 5 ? ann : draw == 0 || draw == 2 || draw == 4 || draw == 7 || draw == 9 ? bob
                                                                                                                        : AddMember("No", QString::number(id));
            AddEntryRow(show, barrels, id, {{"DrawNumber", draw}, {"EntryNumber", QString::number(draw)}});
            AddContestantRow(show, barrels, id, 1, member);
        }
        Set(show, barrels, "EventLocked", 1);
        // "Poles": six runs at draws 1..6, the first two of one member.
        poles = AddEvent(show, "Poles");
        const int cy = AddMember("Cy", "Cole");
        for (int draw = 1; draw <= 6; ++draw) {
            AddEntryRow(show, poles, 100 + draw, {{"DrawNumber", draw}, {"EntryNumber", QString::number(draw)}});
            AddContestantRow(show, poles, 100 + draw, 1, draw <= 2 ? cy : AddMember("No", QString::number(100 + draw)));
        }
        Set(show, poles, "EventLocked", 1);
    }
    QStringList List()
    {
        QStringList out;
        for (int row = 1; row <= conflicts.MaxRows(); ++row) out << conflicts.Text(1, row) + "|" + conflicts.Text(2, row);
        return out;
    }
    void Check(const QString& size)
    {
        F().txtSetSize = size;
        logic->cmdCheckSetConflicts_Click();
    }

    qint64 show = 0;
    int barrels = 0, poles = 0, ann = 0, bob = 0;
};

TEST_F(SetsTest, TheSetSizeIsStoredPerEvent)
{
    const QString stored = "select EventSetSize from ShowEvents where RaceId = ? and EventId = ?";
    Load(show, barrels);
    F().txtSetSize = "5";
    ASSERT_TRUE(logic->txtSetSize_LostFocus().Ok);
    EXPECT_EQ(logic->GetSetSize(show, barrels), 5);
    // The box keeps its text when another event is loaded; leaving it stores it for that one.
    Load(show, poles);
    EXPECT_EQ(F().txtSetSize, "5");
    ASSERT_TRUE(logic->txtSetSize_LostFocus().Ok);
    F().txtSetSize = " 4 ";
    ASSERT_TRUE(logic->txtSetSize_LostFocus().Ok);
    EXPECT_EQ(logic->GetSetSize(show, poles), 4);
    EXPECT_EQ(Values::ToInt(Scalar(stored, {show, barrels})), 5);
    // The same size again writes nothing; a text with no number shows the stored size again.
    EXPECT_TRUE(logic->txtSetSize_LostFocus().Skipped);
    F().txtSetSize = "abc";
    EXPECT_TRUE(logic->txtSetSize_LostFocus().Skipped);
    EXPECT_EQ(F().txtSetSize, "4");
    F().txtSetSize = "0";
    ASSERT_TRUE(logic->txtSetSize_LostFocus().Ok);
    EXPECT_EQ(logic->GetSetSize(show, poles), 0);
}

TEST_F(SetsTest, CheckListsEveryDrawOfEachMemberInConflict)
{
    Load(show, barrels);
    Check("5");
    EXPECT_TRUE(F().Frame1Visible);
    // Bob's draws in set 1 (2, 4) and in set 2 (7, 9): listed once for each, his undrawn run with them.
    const QStringList bobRows{"Brandt, Bob|", "|UA", "Set 1|2", "Set 1|4", "Set 2|7", "Set 2|9"};
    EXPECT_EQ(List(), QStringList({"Avery, Ann|", "Set 1|3", "Set 1|5"}) + bobRows + bobRows);

    F().Frame1Visible = false;
    Check("1");
    EXPECT_EQ(List(), QStringList{"No set conflicts|"});
    EXPECT_TRUE(F().Frame1Visible);
    // A size of 0 does nothing.
    F().Frame1Visible = false;
    Check("");
    EXPECT_FALSE(F().Frame1Visible);
    EXPECT_EQ(List(), QStringList{"No set conflicts|"});
}

TEST_F(SetsTest, ResolveTradesTheConflictsRunAndReloads)
{
    Load(show, poles);
    F().txtSetSize = "2";
    const QString question = "This may change ALL draw positions.  Are you sure?";
    EXPECT_TRUE(logic->cmdResolve_Click().Skipped); // no answer: Cancel
    EXPECT_EQ(Ask::ShownMessages().last(), question);
    EXPECT_EQ(DrawOf(show, poles, 101), 1);

    // Three sets of two: the partner search starts at set 3, whose first run shares nothing.
    Ask::PushAnswer(Ask::Answer::OK);
    ASSERT_TRUE(logic->cmdResolve_Click().Ok);
    EXPECT_EQ(DrawOf(show, poles, 101), 5);
    EXPECT_EQ(DrawOf(show, poles, 105), 1);
    for (int id : {102, 103, 104, 106}) EXPECT_EQ(DrawOf(show, poles, id), id - 100) << id;
    EXPECT_EQ(Column("EntryNumber", show, 101), "1"); // team numbers stay with their entries
    // The event is loaded again in its new order.
    EXPECT_EQ(All().TagValue(1, 1), 105);
    EXPECT_EQ(All().TagValue(1, 5), 101);
    Check("2");
    EXPECT_EQ(List(), QStringList{"No set conflicts|"});
}

TEST_F(SetsTest, AResolveThatCannotBeWrittenChangesNothing)
{
    Load(show, poles);
    ExpectSqlFailures();
    RefuseWrites("EventDraw", "update");
    F().txtSetSize = "2";
    Ask::PushAnswer(Ask::Answer::OK);
    const ActionResult result = logic->cmdResolve_Click();
    EXPECT_FALSE(result.Ok || result.Skipped);
    for (int id = 101; id <= 106; ++id) EXPECT_EQ(DrawOf(show, poles, id), id - 100) << id;
    EXPECT_EQ(All().TagValue(1, 1), 101);
}

TEST_F(SetsTest, TheWindowWiresTheSetsTab)
{
    Module1::SetLastShow(show);
    frmDraw page;
    auto* events = page.findChild<Grid::Spread*>("fpSpread9");
    emit events->Click(1, events->Sheet().FindRowByTag(1, barrels));
    auto* size = page.findChild<QLineEdit*>("txtSetSize");
    size->setText("5");
    emit size->editingFinished();
    EXPECT_EQ(logic->GetSetSize(show, barrels), 5);
    auto* check = page.findChild<QPushButton*>("cmdCheckSetConflicts");
    EXPECT_EQ(check->text(), "Check Set Conflicts");
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_FALSE(page.findChild<QGroupBox*>("Frame1")->isHidden());
    EXPECT_EQ(page.findChild<Grid::Spread*>("fpSpread2")->Sheet().Text(1, 1), "Avery, Ann");
    auto* resolve = page.findChild<QPushButton*>("cmdResolve");
    EXPECT_EQ(resolve->text(), "Resolve Set Conflicts");
    QTest::mouseClick(resolve, Qt::LeftButton); // no answer: Cancel
    EXPECT_EQ(Ask::ShownMessages().last(), "This may change ALL draw positions.  Are you sure?");
}

} // namespace
