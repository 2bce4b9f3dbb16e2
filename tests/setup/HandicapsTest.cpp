// The handicap table of the loaded event on the setup page's logic.
#include "SetupFixture.h"

namespace {

using Col = frmSetupLogic::HandicapCol;

// The order of the fields is the order of the columns read in Stored. Comparison is exact, which
// works because the bands here use whole and half numbers that a double holds without rounding.
struct Band {
    double beg, end, handicap;
    bool operator==(const Band&) const = default;
};

// Tests adding, listing, editing and removing handicap bands, and the box that turns handicaps on.
// Each test stores its bands through MakeShow, acts through the page's logic, and compares both
// the grid (Shown) and the table (Stored), since the two are ordered differently.
class HandicapsTest : public SetupTest {
protected:
    // One event per list of bands, the bands stored in the order given with ids 1, 2, ...
    void MakeShow(const std::vector<std::vector<Band>>& tables)
    {
        show = AddShow();
        for (const auto& bands : tables) {
            // The tests count on the events of a new show getting the ids 1, 2, ... and the same
            // grid rows, so the first list belongs to event 1. Open then loads that event.
            const int event = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("Roping"), 2);
            int id = 0;
            for (const Band& b : bands) AddBand(show, event, ++id, b.handicap, b.beg, b.end);
        }
        Module1::SetLastShow(show);
        Open();
    }
    // The stored bands of an event, by id.
    std::vector<Band> Stored(int event)
    {
        std::vector<Band> bands;
        // Ordered by id and not by begin, so the result keeps the order in which the bands were
        // added even where the grid sorts them.
        Recordset rs = Sql(QStringLiteral("select BegRating, EndRating, Handicap from EventHandicaps where RaceId = ? and EventId = ? "
                                          "order by HandicapId"),
                           {show, event});
        for (; !rs.Eof(); rs.MoveNext()) bands.push_back({Values::Val(rs.Value(0)), Values::Val(rs.Value(1)), Values::Val(rs.Value(2))});
        return bands;
    }
    Band Shown(int row)
    {
        return {handicaps.Number(Col::ColBegRating, row), handicaps.Number(Col::ColEndRating, row), handicaps.Number(Col::ColHandicap, row)};
    }
    // Types a value into a cell and ends the edit.
    ActionResult Edit(int col, int row, const QString& text)
    {
        handicaps.SetText(col, row, text);
        // Mode 0 with the changed flag set is the end of an edit that altered the cell; other
        // combinations are skipped, as the edit test shows.
        return logic->fpSpread2_EditMode(col, row, 0, true);
    }

    qint64 show = 0;
};

} // namespace

// The new band begins one above the highest end, and at 1 when there is no band: ends of 10 and 5
// give 11, an end of 4.5 gives 5.5. Its end and handicap start at 0.
TEST_F(HandicapsTest, AddBeginsAfterTheHighestEndOfAllBands)
{
    struct Case {
        std::vector<Band> bands;
        double begin;
    } cases[] = {
        {{}, 1},
        {{{1, 5, 0}, {6, 10, 0.5}}, 11},
        {{{1, 10, 0}, {1, 5, 0.5}}, 11}, // the highest end, not the last band's
        {{{1, 4.5, 0}}, 5.5},
    };
    std::vector<std::vector<Band>> tables;
    for (const Case& c : cases) tables.push_back(c.bands);
    MakeShow(tables);
    int event = 0;
    for (const Case& c : cases) {
        // The counter serves as both the event's id and its row in the events grid.
        ++event;
        logic->fpSpread1_Click(1, event);
        const int before = handicaps.MaxRows();
        ASSERT_TRUE(logic->cmdAddHandicap_Click().Ok) << event;
        ASSERT_EQ(handicaps.MaxRows(), before + 1);
        EXPECT_EQ(Shown(before + 1), (Band{c.begin, 0, 0})) << event;
        // The handicap cell carries the band's id as its tag. Ids here run from 1 without gaps, so
        // the new id equals the new row.
        EXPECT_EQ(handicaps.TagValue(Col::ColHandicap, before + 1), before + 1);
        std::vector<Band> expected = c.bands;
        expected.push_back({c.begin, 0, 0});
        EXPECT_EQ(Stored(event), expected) << event;
    }
}

TEST_F(HandicapsTest, TheGridListsTheBandsByBeginWithTheirIds)
{
    MakeShow({{{6, 10, 1.5}, {1, 5, 0}, {11, 15, 3}}});
    ASSERT_EQ(handicaps.MaxRows(), 3);
    const Band shown[] = {{1, 5, 0}, {6, 10, 1.5}, {11, 15, 3}};
    // The band from 1 to 5 was stored second and shows first, so row 1 carries id 2. Code that
    // took the row for the id would reach the wrong band.
    const int ids[] = {2, 1, 3};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(Shown(r), shown[r - 1]) << r;
        EXPECT_EQ(handicaps.TagValue(Col::ColHandicap, r), ids[r - 1]) << r;
    }
    EXPECT_EQ(handicaps.Text(Col::ColHandicap, 2), QStringLiteral("1.50"));
}

// The cases build on each other: each starts from the bands the one before it left. A band that
// overlaps or begins above its end is still stored, with a warning; text that is no number is
// dropped without a message.
TEST_F(HandicapsTest, AnEditWritesItsColumnAsANumberAndWarnsOfBadBands)
{
    MakeShow({{{1, 5, 0}, {6, 10, 1}}});
    struct Case {
        int col, row;
        const char* typed;
        std::vector<Band> stored;
        QStringList warnings;
    } cases[] = {
        {Col::ColHandicap, 2, "1.5", {{1, 5, 0}, {6, 10, 1.5}}, {}},
        {Col::ColEndRating, 2, "12", {{1, 5, 0}, {6, 12, 1.5}}, {}},
        {Col::ColEndRating, 1, "x", {{1, 5, 0}, {6, 12, 1.5}}, {}},    // not a number: nothing written
        {Col::ColBegRating, 1, "", {{1, 5, 0}, {6, 12, 1.5}}, {}},
        {Col::ColEndRating, 1, "7", {{1, 7, 0}, {6, 12, 1.5}},
         {"The band 1 to 7 overlaps the band 6 to 12: a team rating in both gets the handicap of the band added first."}},
        {Col::ColBegRating, 2, "13", {{1, 7, 0}, {13, 12, 1.5}}, {"The band 13 to 12 begins above its end: no team rating falls in it."}},
        {Col::ColBegRating, 2, "8", {{1, 7, 0}, {8, 12, 1.5}}, {}},
    };
    for (const Case& c : cases) {
        // Empties the list of messages, so each case sees its own warnings.
        Ask::ClearScript();
        Edit(c.col, c.row, QLatin1String(c.typed));
        EXPECT_EQ(Stored(1), c.stored) << c.typed;
        EXPECT_EQ(Ask::ShownMessages(), c.warnings) << c.typed;
    }
    // A refused text shows the stored value again.
    Edit(Col::ColEndRating, 1, QStringLiteral("x"));
    EXPECT_EQ(handicaps.Text(Col::ColEndRating, 1), QStringLiteral("7.00"));

    // Overlapping bands: the first stored band wins, whatever the grid's order.
    Edit(Col::ColBegRating, 2, QStringLiteral("6"));
    // The bands are now 1 to 7 with handicap 0 and 6 to 12 with 1.5. A rating of 6.5 lies in both
    // and gets 0; 12 lies in the second alone, which shows that a band includes its end.
    const auto table = logic->Event().HandiCap();
    EXPECT_EQ(table->FindHandiCapVal(6.5), 0.0);
    EXPECT_EQ(table->FindHandiCapVal(12), 1.5);
    // The edit has to end with a change.
    handicaps.SetText(Col::ColHandicap, 1, QStringLiteral("4"));
    // Mode 1 is the start of an edit; the next call ends one without a change. Both leave the
    // typed 4 out of the table.
    EXPECT_TRUE(logic->fpSpread2_EditMode(Col::ColHandicap, 1, 1, true).Skipped);
    EXPECT_TRUE(logic->fpSpread2_EditMode(Col::ColHandicap, 1, 0, false).Skipped);
    EXPECT_EQ(Stored(1)[0].handicap, 0.0);
}

TEST_F(HandicapsTest, RemoveAsksAndDeletesTheSelectedBand)
{
    MakeShow({{{6, 10, 1}, {1, 5, 0}}, {}});
    // The grid sorts by begin, so row 2 holds the band stored first. Deleting by row number would
    // remove the band from 1 to 5 instead.
    handicaps.SetActiveCell(1, 2); // 6 to 10, id 1
    Ask::PushAnswer(Ask::Answer::No);
    EXPECT_TRUE(logic->cmdRemoveHandicap_Click().Skipped);
    EXPECT_EQ(Stored(1).size(), 2u);
    Ask::PushAnswer(Ask::Answer::Yes);
    ASSERT_TRUE(logic->cmdRemoveHandicap_Click().Ok);
    EXPECT_EQ(Stored(1), (std::vector<Band>{{1, 5, 0}}));
    ASSERT_EQ(handicaps.MaxRows(), 1);
    EXPECT_EQ(Shown(1), (Band{1, 5, 0}));
    // No band covers 8 any more, so the loaded event's table has dropped the band too and the
    // lookup gives 0.
    EXPECT_EQ(logic->Event().HandiCap()->FindHandiCapVal(8), 0.0);
    const auto log = Ask::ShownLog();
    // One question for the refused removal and one for the confirmed one.
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[1].text, QStringLiteral("Are you sure?"));
    EXPECT_EQ(log[1].title, QStringLiteral("Remove Handicap"));

    // An empty grid: the question, then nothing.
    logic->fpSpread1_Click(1, 2);
    Ask::PushAnswer(Ask::Answer::Yes);
    EXPECT_TRUE(logic->cmdRemoveHandicap_Click().Skipped);
    // The third question shows that the page asks before it looks whether a band is selected.
    EXPECT_EQ(Ask::ShownMessages().size(), 3);
}

// The flag in ShowEvents and the bands are stored apart, so clearing the box turns handicaps off
// without losing the table of bands.
TEST_F(HandicapsTest, TheBoxWritesTheFlagAndKeepsTheBands)
{
    MakeShow({{{1, 5, 0}}});
    auto flag = [&] {
        return Values::ToInt(Scalar(QStringLiteral("select EventHandicaps from ShowEvents where RaceId = ? and EventId = 1"), {show}));
    };
    // The handler reads the box's new state from the page's fields, so the field is set before the
    // click is reported.
    F().chkHandicaps = true;
    ASSERT_TRUE(logic->chkHandicaps_Click().Ok);
    EXPECT_EQ(flag(), 1);
    EXPECT_TRUE(logic->Event().EventHandicaps);
    F().chkHandicaps = false;
    ASSERT_TRUE(logic->chkHandicaps_Click().Ok);
    EXPECT_EQ(flag(), 0);
    EXPECT_EQ(Stored(1).size(), 1u);

    // No event loaded: the prompt, nothing written, the box as stored.
    const qint64 empty = AddShow(QStringLiteral("Empty Show"));
    // Opened again so that the new show can be chosen.
    Open();
    Choose(empty);
    F().chkHandicaps = true;
    EXPECT_TRUE(logic->chkHandicaps_Click().Skipped);
    EXPECT_FALSE(F().chkHandicaps);
    EXPECT_TRUE(logic->cmdAddHandicap_Click().Skipped);
    EXPECT_EQ(Ask::ShownMessages(), (QStringList{"You must create a new event first.  Press the Create New Event Button.",
                                                 "You must create a new event first.  Press the Create New Event Button."}));
    // The box was ticked while the empty show was chosen, and the event loaded before must not
    // receive that tick.
    EXPECT_EQ(flag(), 0);
    EXPECT_EQ(Count(QStringLiteral("EventHandicaps"), QStringLiteral("RaceId = ?"), {empty}), 0);
}
