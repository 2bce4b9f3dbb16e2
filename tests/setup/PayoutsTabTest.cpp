// Points and payouts by place and division on the setup page's logic.
#include "SetupFixture.h"

namespace {

class PayoutsTabTest : public SetupTest {
protected:
    // "Heading 3D" (three divisions, loaded first) and "Poles", each with a few stored places.
    void MakeShow()
    {
        show = AddShow();
        div = AddEvent(show, QStringLiteral("Heading 3D"), QStringLiteral("3D"));
        other = AddEvent(show, QStringLiteral("Poles"));
        for (int d = 1; d <= 3; ++d) AddDivisionRow(show, div, d, d == 3 ? 9999 : d * 0.5);
        AddPlace(div, 2, 1, 7, 300);
        AddPlace(div, 3, 1, 5, 100);
        AddPlace(div, 3, 2, 3, 50);
        AddPlace(other, 1, 1, 9, 900);
        Module1::SetLastShow(show);
        Open();
    }
    void AddPlace(int event, int division, int rank, double points, double payout)
    {
        Insert(QStringLiteral("EventPnP"),
               {{"RaceId", show}, {"EventId", event}, {"Division", division}, {"Rank", rank}, {"Points", points}, {"Payouts", payout}});
    }
    // Rank, points and payout of the stored places of one division, in place order.
    std::vector<std::tuple<int, double, double>> Stored(int event, int division)
    {
        std::vector<std::tuple<int, double, double>> rows;
        Recordset rs = Sql(QStringLiteral("select Rank, Points, Payouts from EventPnP where RaceId = ? and EventId = ? and Division = ? "
                                          "order by Rank"),
                           {show, event, division});
        for (; !rs.Eof(); rs.MoveNext())
            rows.emplace_back(Values::ToInt(rs.Value(0)), Values::Val(rs.Value(1)), Values::Val(rs.Value(2)));
        return rows;
    }
    QStringList Places()
    {
        QStringList places;
        for (int r = 1; r <= payouts.MaxRows(); ++r) places << payouts.Text(frmSetupLogic::ColPlace, r);
        return places;
    }

    qint64 show = 0;
    int div = 0, other = 0;
};

using Rows = std::vector<std::tuple<int, double, double>>;

} // namespace

TEST_F(PayoutsTabTest, AddRowAppendsThePlacesAndDelRowRemovesTheLastOnly)
{
    MakeShow();
    ASSERT_EQ(payouts.MaxRows(), 0); // division 1 is empty
    ASSERT_TRUE(logic->cmdAddRow_Click().Ok);
    ASSERT_TRUE(logic->cmdAddRow_Click().Ok);
    EXPECT_EQ(Places(), (QStringList{"1", "2"}));
    EXPECT_EQ(payouts.Text(frmSetupLogic::ColPoints, 2), QStringLiteral("0.00"));
    EXPECT_EQ(payouts.Text(frmSetupLogic::ColEarnings, 2), QStringLiteral("$0.00"));
    EXPECT_EQ(Stored(div, 1), (Rows{{1, 0, 0}, {2, 0, 0}}));

    // The first row selected: still the last place goes.
    payouts.SetActiveCell(frmSetupLogic::ColPoints, 1);
    ASSERT_TRUE(logic->cmdDelRow_Click().Ok);
    EXPECT_EQ(Places(), QStringList{"1"});
    EXPECT_EQ(Stored(div, 1), (Rows{{1, 0, 0}}));

    // The same place again, with nothing of the removed one.
    payouts.SetNumber(frmSetupLogic::ColPoints, 1, 12);
    ASSERT_TRUE(logic->fpSpread3_EditMode(frmSetupLogic::ColPoints, 1, 0, true).Ok);
    ASSERT_TRUE(logic->cmdAddRow_Click().Ok);
    ASSERT_TRUE(logic->cmdDelRow_Click().Ok);
    ASSERT_TRUE(logic->cmdAddRow_Click().Ok);
    EXPECT_EQ(Stored(div, 1), (Rows{{1, 12, 0}, {2, 0, 0}}));

    // Other divisions and other events keep their places.
    EXPECT_EQ(Stored(div, 2), (Rows{{1, 7, 300}}));
    EXPECT_EQ(Stored(div, 3), (Rows{{1, 5, 100}, {2, 3, 50}}));
    EXPECT_EQ(Stored(other, 1), (Rows{{1, 9, 900}}));

    // Division 3's last place goes from division 3 only.
    logic->UpDown1_DownClick();
    logic->UpDown1_DownClick();
    ASSERT_TRUE(logic->cmdDelRow_Click().Ok);
    EXPECT_EQ(Stored(div, 3), (Rows{{1, 5, 100}}));
    EXPECT_EQ(Stored(div, 1).size(), 2u);
    ASSERT_TRUE(logic->cmdDelRow_Click().Ok);
    EXPECT_TRUE(logic->cmdDelRow_Click().Skipped); // an empty grid: nothing to do
    EXPECT_TRUE(Ask::ShownMessages().isEmpty());
}

TEST_F(PayoutsTabTest, TheArrowsStepThroughTheDivisionsWithinTheirRange)
{
    MakeShow();
    EXPECT_EQ(F().lblMaxDiv, QStringLiteral("3"));
    struct Step {
        bool down;
        const char* division;
        QStringList places;
    } steps[] = {
        {false, "1", {}},          // up at division 1: nothing
        {true, "2", {"1"}},        // down: the next division
        {true, "3", {"1", "2"}},
        {true, "3", {"1", "2"}},   // down at the last: nothing
        {false, "2", {"1"}},       // up: the previous one
    };
    for (const Step& s : steps) {
        if (s.down) logic->UpDown1_DownClick();
        else logic->UpDown1_UpClick();
        EXPECT_EQ(F().txtNoOfDivisions, QLatin1String(s.division));
        EXPECT_EQ(Places(), s.places) << s.division;
    }
    EXPECT_EQ(payouts.Text(frmSetupLogic::ColEarnings, 1), QStringLiteral("$300.00"));
    ASSERT_TRUE(logic->cmdAddRow_Click().Ok);
    EXPECT_EQ(Stored(div, 2), (Rows{{1, 7, 300}, {2, 0, 0}}));

    // Loading an event shows its division 1 again; an event without divisions has only that one.
    logic->fpSpread1_Click(1, 2);
    EXPECT_EQ(F().txtNoOfDivisions, QStringLiteral("1"));
    EXPECT_EQ(F().lblMaxDiv, QStringLiteral("1"));
    logic->UpDown1_DownClick();
    EXPECT_EQ(F().txtNoOfDivisions, QStringLiteral("1"));
    EXPECT_EQ(Places(), QStringList{"1"});
    ASSERT_TRUE(logic->cmdAddRow_Click().Ok);
    EXPECT_EQ(Stored(other, 1).size(), 2u);
}

// A table that cannot be read says so and shows no place: an empty one would read as places that pay
// nothing, and Add Row would write a place the division has. On the server the session is ended
// from outside, as a restart ends it; on a file the table is renamed away.
TEST_F(PayoutsTabTest, ATableThatCannotBeReadSaysSoShowsNoPlaceAndAddsNone)
{
    MakeShow();
    logic->UpDown1_DownClick();
    ASSERT_EQ(Places(), QStringList{"1"});
    const QString unread = QStringLiteral("The event's points and payouts could not be read from the show database.");
    LoseTable("EventPnP");
    const ActionResult shown = logic->UpDown1_DownClick();
    EXPECT_FALSE(shown.Ok);
    EXPECT_EQ(shown.Message, unread);
    EXPECT_EQ(payouts.MaxRows(), 0);
    RestoreTable("EventPnP");
    Ask::ClearScript();
    EXPECT_FALSE(logic->cmdAddRow_Click().Ok);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{unread});
    EXPECT_EQ(Stored(div, 3), (Rows{{1, 5, 100}, {2, 3, 50}}));
    // Read again, the table shows and takes the next place.
    ASSERT_TRUE(logic->UpDown1_UpClick().Ok);
    ASSERT_TRUE(logic->UpDown1_DownClick().Ok);
    EXPECT_EQ(Places(), (QStringList{"1", "2"}));
    ASSERT_TRUE(logic->cmdAddRow_Click().Ok);
    EXPECT_EQ(Stored(div, 3).size(), 3u);
}

TEST_F(PayoutsTabTest, AnEditWritesItsColumnAsANumberOrNothing)
{
    MakeShow();
    logic->UpDown1_DownClick(); // division 2: place 1 with 7 points and $300
    struct Case {
        int col, mode;
        bool changed;
        const char* typed;
        Rows stored;
        const char* shown;
    } cases[] = {
        {frmSetupLogic::ColPoints, 0, true, "8.5", {{1, 8.5, 300}}, "8.50"},
        {frmSetupLogic::ColEarnings, 0, true, "$1,250.50", {{1, 8.5, 1250.5}}, "$1,250.50"},
        {frmSetupLogic::ColEarnings, 0, true, "-40", {{1, 8.5, -40}}, "($40.00)"},
        {frmSetupLogic::ColPoints, 0, true, "", {{1, 8.5, -40}}, "8.50"},       // emptied: the stored value again
        {frmSetupLogic::ColEarnings, 0, true, "ten", {{1, 8.5, -40}}, "($40.00)"},
        {frmSetupLogic::ColPoints, 1, true, "99", {{1, 8.5, -40}}, "99.00"},     // editing starts: nothing yet
        {frmSetupLogic::ColPoints, 0, false, "98", {{1, 8.5, -40}}, "98.00"},    // unchanged
    };
    for (const Case& c : cases) {
        payouts.SetText(c.col, 1, QLatin1String(c.typed));
        logic->fpSpread3_EditMode(c.col, 1, c.mode, c.changed);
        EXPECT_EQ(Stored(div, 2), c.stored) << c.typed;
        EXPECT_EQ(payouts.Text(c.col, 1), QLatin1String(c.shown)) << c.typed;
    }
    // The place is the row's own; an edit there writes nothing.
    payouts.SetText(frmSetupLogic::ColPlace, 1, QStringLiteral("5"));
    EXPECT_TRUE(logic->fpSpread3_EditMode(frmSetupLogic::ColPlace, 1, 0, true).Skipped);
    EXPECT_FALSE(payouts.IsEditable(frmSetupLogic::ColPlace, 1));
    EXPECT_EQ(Stored(div, 2), (Rows{{1, 8.5, -40}}));
}

TEST_F(PayoutsTabTest, WithoutALoadedEventNothingIsWritten)
{
    show = AddShow();
    Module1::SetLastShow(show);
    Open();
    EXPECT_TRUE(logic->cmdAddRow_Click().Skipped);
    EXPECT_EQ(Ask::ShownMessages(), QStringList{"You must create a new event first.  Press the Create New Event Button."});
    EXPECT_EQ(payouts.MaxRows(), 0);
    EXPECT_EQ(Count(QStringLiteral("EventPnP"), QStringLiteral("RaceId = ?"), {show}), 0);
}
