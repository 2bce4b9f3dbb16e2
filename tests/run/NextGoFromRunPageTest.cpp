// The run page fills the next go: its save of the last run, and "Populate Nxt Go".
#include "RunFixture.h"

#include <gtest/gtest.h>

namespace {

using L = frmRunRaceLogic;

// A base go of three two-contestant teams, two of them run; Go 2 takes them all.
class NextGoFromRunPageTest : public RunTest {
protected:
    // Each later step reads ids made by earlier ones, so the show comes first, then the event, its
    // entries and Go 2. Open and Click come last because the page must load rows that already
    // exist.
    void SetUp() override
    {
        RunTest::SetUp();
        Ask::SetScripted(true);
        Ask::ClearScript();
        show = AddShow();
        event = AddEvent(show, "Team Roping", "Time", 2);
        Set(show, event, "EventLocked", 1);
        for (int id = 1; id <= 3; ++id) {
            Columns c{{"DrawNumber", id}, {"EntryNumber", QString::number(id)}, {"GoRaceId", show}, {"GoEventId", event}, {"GoEventDrawId", id}};
            // Entries 1 and 2 get finished runs of 10.5 and 11.5, and entry 3 gets none. One more
            // saved run therefore completes the base go.
            if (id <= 2) c.insert(c.end(), {{"RunStatus", 5}, {"TimeStatus", "OK"}, {"FinalTime", 9.5 + id}, {"TimerTime", 9.5 + id}});
            AddEntry(show, event, id, c, 2);
        }
        go2 = AddGo(show, event, "Go 2");
        Set(show, go2, "EventAverage", 0);
        Set(show, go2, "EventNextAutoAdv", 1);
        Set(show, go2, "EventNextAll", 1);
        Set(show, go2, "EventNextDrawOrder", 4);
        Insert("ShowEventsGo", {{"RaceId", show}, {"EventId", go2}, {"GoEventId", event}});
        Insert("GoEventsSelected", {{"raceid", show}, {"eventid", go2}, {"eventgoid", event}});
        Open(show);
        Click(event);
    }
    int Entries() { return Scalar("select count(*) from EventDraw where RaceId = ? and EventId = ?", {show, go2}).toInt(); }

    qint64 show = 0;
    int event = 0, go2 = 0;
};

TEST_F(NextGoFromRunPageTest, SavingTheLastRunFillsTheNextGo)
{
    int painted = 0;
    QStringList shown;
    // The label is noted only while the spread is hidden, so the first and last texts collected
    // are those that open and close the load.
    logic->WindowHost().Paint = [&] {
        ++painted;
        if (!F().fpSpread10Visible) shown << F().lblWorking;
    };
    // The row is looked up by the entry id in its tag, as a row number is not an entry number.
    const int row = grid.SheetAt(1).FindRowByTag(L::TagId, 3);
    grid.SheetAt(1).PickCell(3, row);
    logic->fpSpread10_Click(3, row);
    F().txtTimerTime = "12";
    logic->txtTimerTime_Change();
    ASSERT_TRUE(logic->cmdRunOk_Click());
    EXPECT_EQ(Entries(), 3);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"3 entries loaded.  Go 2 load complete."});
    EXPECT_EQ(shown.first(), "Loading next go...");
    EXPECT_EQ(shown.last(), "Complete.");
    EXPECT_TRUE(F().fpSpread10Visible);
    EXPECT_TRUE(F().lblWorking.isEmpty());
}

// The first push has no scripted answer and loads nothing, so only a Yes goes ahead. The script is
// not cleared between the pushes, which is why the question stands twice in the messages.
TEST_F(NextGoFromRunPageTest, ThePushAsksFirst)
{
    logic->cmdManualPush_Click();
    EXPECT_EQ(Entries(), 0);
    Ask::PushAnswer(Ask::Answer::Yes);
    logic->cmdManualPush_Click();
    EXPECT_EQ(Entries(), 3);
    EXPECT_EQ(Ask::ShownMessages(), (QStringList{"This will manually populate the next go with entries.  Are you sure?",
                                                  "This will manually populate the next go with entries.  Are you sure?",
                                                  "3 entries loaded.  Go 2 load complete."}));
}

} // namespace
