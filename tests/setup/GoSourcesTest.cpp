/*
 * Tests the grid of source gos on the setup page: which gos it offers for the shown go, and what a
 * tick writes. SetUp stores the show before the page opens, Show loads a go through the events
 * grid, and Click plays a tick in the sources grid. LinkRows then counts rows in the database
 * itself, because one link is spread over three tables that can disagree. Open has to come before
 * Show and Click, which work on the grids it fills.
 */
#include "SetupFixture.h"

namespace {

// First go "Barrels" with gos 2, 3 and 4 (Go 4 ordered before Go 3) and an average.
class GoSourcesTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        show = AddShow();
        first = AddEvent(show, QStringLiteral("Barrels"));
        // The number after the name is the go's place in the order: 5, 7 and 6 put Go 4 between Go
        // 2 and Go 3.
        go2 = AddGo(show, first, QStringLiteral("Barrels Go 2"), 5);
        go3 = AddGo(show, first, QStringLiteral("Barrels Go 3"), 7);
        go4 = AddGo(show, first, QStringLiteral("Barrels Go 4"), 6);
        avg = AddGo(show, first, QStringLiteral("Barrels Avg "), 8, true);
        Module1::SetLastShow(show);
    }
    void Show(int eventId)
    {
        const int row = events.FindRowByTag(frmSetupLogic::ColName, eventId);
        ASSERT_GT(row, 0);
        logic->fpSpread1_Click(frmSetupLogic::ColName, row);
    }
    // The rows of one link, per table: `fed` fed by `source`.
    std::vector<int> LinkRows(int fed, int source)
    {
        // The source's id has another column name in each table. The counts keep this order, so
        // {1, 2, 2} means one selected row and two rows in each of the other tables.
        return {Count("GoEventsSelected", "RaceId = ? and EventId = ? and EventGoId = ?", {show, fed, source}),
                Count("ShowEventsGo", "RaceId = ? and EventId = ? and GoEventId = ?", {show, fed, source}),
                Count("GoEvents", "RaceId = ? and EventId = ? and SrcRaceId = ? and SrcEventId = ?", {show, fed, show, source})};
    }
    // Ticks or clears the row of `source` as the grid does, then reports the click.
    ActionResult Click(int source, bool tick)
    {
        const int row = gos.FindRowByTag(frmSetupLogic::ColGoName, source);
        // A fatal ASSERT would not compile here, because the method returns a value.
        EXPECT_GT(row, 0);
        gos.SetText(frmSetupLogic::ColGoTick, row, tick ? QStringLiteral("1") : QStringLiteral("0"));
        return logic->fpGos_ButtonClicked(frmSetupLogic::ColGoTick, row, tick ? 1 : 0);
    }

    qint64 show = 0;
    int first = 0, go2 = 0, go3 = 0, go4 = 0, avg = 0;
};

} // namespace

TEST_F(GoSourcesTest, ListsTheFirstGoThenItsOtherGosButNeverTheShownGoOrAverages)
{
    Open();
    for (int shown : {go2, avg}) {
        Show(shown);
        std::vector<std::pair<QString, qint64>> rows;
        for (int r = 1; r <= gos.MaxRows(); ++r) rows.emplace_back(gos.Text(2, r), gos.TagValue(2, r));
        std::vector<std::pair<QString, qint64>> expected{{"Barrels", first}, {"    Barrels Go 4", go4}, {"    Barrels Go 3", go3}};
        // Go 2 is a possible source once the average is the shown go; its order of 5 puts it ahead
        // of Go 4 with 6.
        if (shown == avg) expected.insert(expected.begin() + 1, {"    Barrels Go 2", go2});
        EXPECT_EQ(rows, expected) << shown;
        EXPECT_EQ(F().lblFirstGo, QStringLiteral("Barrels"));
        EXPECT_EQ(F().lblSrcEventId, QString::number(first));
        EXPECT_TRUE(F().goRulesEnabled);
    }
    EXPECT_EQ(F().lblGoEvent, QStringLiteral("Barrels Avg "));

    // A first go has no sources.
    SetEvent(show, first, "EventName", "Ropes & Ties");
    // Opened again so that the page reads the changed name.
    Open();
    Show(first);
    EXPECT_EQ(gos.MaxRows(), 0);
    EXPECT_EQ(F().lblGoEvent, QStringLiteral("None"));
    EXPECT_EQ(F().lblFirstGo, QStringLiteral("Ropes & Ties"));
    EXPECT_EQ(F().lblSrcEventId, QString::number(first));
    EXPECT_FALSE(F().goRulesEnabled);
}

TEST_F(GoSourcesTest, TickAddsOnlyMissingRowsAndUntickRemovesEveryCopy)
{
    // The go builder linked Go 3 into Go 2 twice, without a ticked source.
    for (int i = 0; i < 2; ++i) {
        Insert("ShowEventsGo", {{"RaceId", show}, {"EventId", go2}, {"GoEventId", go3}});
        Insert("GoEvents", {{"RaceId", show}, {"EventId", go2}, {"SrcRaceId", show}, {"SrcEventId", go3}});
    }
    Open();
    Show(go2);
    const int row3 = gos.FindRowByTag(2, go3);
    EXPECT_FALSE(gos.IsChecked(1, row3)); // builder links show unticked

    ASSERT_TRUE(Click(first, true));
    EXPECT_EQ(LinkRows(go2, first), (std::vector<int>{1, 1, 1}));
    ASSERT_TRUE(Click(go3, true));
    // Go 3 had {0, 2, 2} from the builder, so the tick adds just the selected row.
    EXPECT_EQ(LinkRows(go2, go3), (std::vector<int>{1, 2, 2}));

    ASSERT_TRUE(Click(go3, false));
    EXPECT_EQ(LinkRows(go2, go3), (std::vector<int>{0, 0, 0}));
    ASSERT_TRUE(Click(first, false));
    EXPECT_EQ(LinkRows(go2, first), (std::vector<int>{0, 0, 0}));
}

TEST_F(GoSourcesTest, LoadingTicksStoredSourcesAndWritesNothing)
{
    Insert("GoEventsSelected", {{"Raceid", show}, {"EventId", go2}, {"EventGoId", go4}});
    Insert("GoEventsSelected", {{"Raceid", show}, {"EventId", go2}, {"EventGoId", 999}}); // not listed: not shown
    Open();
    // Another go is loaded first, so the ticks checked below have to come from loading Go 2.
    Show(go3);
    Show(go2);
    std::vector<bool> ticks;
    for (int r = 1; r <= gos.MaxRows(); ++r) ticks.push_back(gos.IsChecked(1, r));
    EXPECT_EQ(ticks, (std::vector<bool>{false, true, false})); // Barrels, Go 4, Go 3
    // A load that completed the link would give {1, 1, 1} here.
    EXPECT_EQ(LinkRows(go2, go4), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(Count("GoEventsSelected", "RaceId = ?", {show}), 2);
}

TEST_F(GoSourcesTest, ARefusedInsertLeavesNoPartOfTheLink)
{
    Open();
    Show(go2);
    ExpectSqlFailures();
    // One of the link's three tables refuses its row, so the zero counts below show that the other
    // two kept nothing either.
    RefuseWrites("GoEvents", "insert");
    Ask::ClearScript();
    EXPECT_FALSE(Click(go3, true));
    EXPECT_EQ(LinkRows(go2, go3), (std::vector<int>{0, 0, 0}));
    // Click had put "1" in the cell, so the failed click has to clear it again.
    EXPECT_FALSE(gos.IsChecked(1, gos.FindRowByTag(2, go3))); // shows what is stored
    EXPECT_EQ(Ask::ShownMessages().size(), 1);
}
