// The draw pot dialog's logic: loading a group, the question before a fill-in is dropped, what
// Accept does without a pairing, and the round-robin table read from the entered contestants.
#include "DrawPotFixture.h"

#include "platform/grid/SpreadSheet.h"
#include "model/clsRoundRobin.h"
#include "roping/frmReviewLogic.h"
#include "roping/frmRoundRobinLogic.h"

#include <QHash>

namespace {

// Drives the dialog without a window: a test presses its buttons by calling the click methods,
// sets its choices through D(), and checks the grid, the queued messages or the stored rows. The
// dialog is declared last so that it is destroyed before the grid and the hand-off it was built
// on.
class DrawPotDialogTest : public DrawPotTest {
protected:
    // A second call within a test loads the event again and replaces the dialog, so choices made
    // in the old one are gone.
    void Open()
    {
        handOff.m_oEv = &Load();
        handOff.DrawPotPositions = {{QStringLiteral("Header")}, {QStringLiteral("Heeler")}};
        handOff.lblNoPositions = 1;
        handOff.lstSection.Add(QStringLiteral("All"), -1);
        dialog = std::make_unique<frmReviewLogic>(handOff, grid);
        dialog->Form_Activate();
    }
    // Fetch the fields afresh after each Open(); a reference kept from before it would point into
    // the destroyed dialog.
    ReviewFields& D() { return dialog->fields; }

    frmReviewLogic::HandOff handOff;
    Grid::SpreadSheet grid;
    std::unique_ptr<frmReviewLogic> dialog;
};

} // namespace

TEST_F(DrawPotDialogTest, OpeningShowsEveryEntryOnePerSlotShadedByPlace)
{
    Open();
    EXPECT_EQ(D().lblGenerated, "Original");
    EXPECT_EQ(D().lblSectionName, "All");
    // Four singles with two slots each give 8 rows; entry n starts at row 2n - 1, so entry 2
    // starts at row 3.
    ASSERT_EQ(grid.MaxRows(), 8);
    EXPECT_EQ(grid.Text(1, 1), "1");
    EXPECT_EQ(grid.Text(2, 1), "Adams, Al");
    EXPECT_EQ(grid.Text(5, 1), "Header");
    // Row 2 is the open second slot of entry 1, shown as dashes instead of a name.
    EXPECT_EQ(grid.Text(2, 2), "-----");
    EXPECT_EQ(grid.Text(1, 3), "2");
    EXPECT_EQ(grid.BackColor(2, 2), 0xC0FFFF);
    EXPECT_NE(grid.BackColor(2, 3), 0xC0FFFF);
}

TEST_F(DrawPotDialogTest, AFillInPendingIsKeptUnlessTheUserAgreesToDropIt)
{
    Open();
    D().option = DrawPot::Arrangement::ByPosition;
    dialog->cmdFillSingles_Click();
    ASSERT_TRUE(dialog->FillInPending());
    // Accept after only a fill-in says a pairing is needed and stays open.
    EXPECT_FALSE(dialog->cmdAccept_Click());
    EXPECT_EQ(Ask::ShownMessages().size(), 1);
    // The answer must be queued before the click, because the question is asked and answered
    // inside cmdGenerate_Click.
    Ask::PushAnswer(Ask::Answer::No);
    dialog->cmdGenerate_Click();
    EXPECT_TRUE(dialog->FillInPending());
    EXPECT_EQ(D().lblGenerated, "Original");
    EXPECT_EQ(Ask::ShownMessages().last(),
              "Your Fill In has not been saved.  This will reset any 'Fill in' of singles.  Are your sure?");
    Ask::PushAnswer(Ask::Answer::Yes);
    dialog->cmdGenerate_Click();
    EXPECT_FALSE(dialog->FillInPending());
    EXPECT_EQ(D().lblGenerated, "By Position");
    EXPECT_TRUE(dialog->Generated());
    // Load starts over: Accept then writes nothing and closes.
    dialog->cmdLoad_Click();
    EXPECT_EQ(D().lblGenerated, "Original");
    EXPECT_TRUE(dialog->cmdAccept_Click());
    EXPECT_EQ(dialog->Status(), 0);
    EXPECT_EQ(EventNamed(QStringLiteral("Team Roping DrawPot Backup")), 0);
}

TEST_F(DrawPotDialogTest, ARoundRobinWithoutPairsSaysSoAndStaysOriginal)
{
    Open();
    // With a single position there is nobody to pair with. The hand-off is changed after Open(),
    // so this relies on the dialog reading the positions from it when Generate is clicked.
    handOff.DrawPotPositions = {{QStringLiteral("Header")}};
    D().option = DrawPot::Arrangement::RoundRobin;
    dialog->cmdGenerate_Click();
    EXPECT_EQ(D().lblGenerated, "Original");
    EXPECT_FALSE(dialog->Generated());
    EXPECT_EQ(Ask::ShownMessages().size(), 1);
    EXPECT_EQ(dialog->WorkEntries().size(), 4u);

    handOff.DrawPotPositions = {{QStringLiteral("Header")}, {QStringLiteral("Heeler")}};
    dialog->cmdGenerate_Click();
    EXPECT_EQ(D().lblGenerated, "Round Robin");
    // Two headers times two heelers also makes four, the same count as the untouched singles, so
    // the label above is what tells the two states apart.
    EXPECT_EQ(dialog->WorkEntries().size(), 4u); // Adams and Cole each with Baker and Dunn
}

TEST_F(DrawPotDialogTest, TheRoundRobinTableRotatesTheHeelersUnderTheHeaders)
{
    // Headers A, C and a third, E; heelers B, D.
    const int e = AddMember(QStringLiteral("Ed"), QStringLiteral("Evans"));
    AddEntryRow(show, event, 5, {{"DisplayOrder", 5}});
    // The capitals are deliberate: E must still be counted as a header, as the pairs EB and ED
    // below show.
    AddContestantRow(show, event, 5, 1, e, {{"Description", QStringLiteral("HEADER")}});
    AddContestantRow(show, event, 5, 2, a, {{"Description", QStringLiteral("Header")}}); // listed once
    const clsRoundRobin::Result rr = clsRoundRobin::CalcRR(show, event);
    ASSERT_EQ(rr.outcome, clsRoundRobin::Outcome::Built);
    Grid::SpreadSheet pairs, audit;
    frmRoundRobinLogic::Design(pairs, audit);
    frmRoundRobinLogic::Fill(rr.table, pairs, audit);
    QStringList rows;
    // Names are stored last name first, so the first letters identify the pair. Three headers
    // times two heelers give 6 rows: the first round sets B, D, B under A, C, E, and the second
    // shifts by one to D, B, D.
    for (int r = 1; r <= 6; ++r) rows << pairs.Text(1, r).left(1) + pairs.Text(2, r).left(1);
    EXPECT_EQ(rows, (QStringList{"AB", "CD", "EB", "AD", "CB", "ED"}));
    EXPECT_EQ(pairs.Text(1, 7), "");
    EXPECT_EQ(audit.Text(2, 1), "Adams, Al");
    EXPECT_EQ(audit.Text(1, 3), "Heelers");
    EXPECT_EQ(audit.Text(4, 4), "Dunn, Di");
    EXPECT_EQ(audit.Text(1, 2), "");

    // One header against two heelers builds nothing and says so.
    Sql("delete from EventDrawContestants where Description = 'Header' and MemberId <> ?", {a});
    // Both grids still hold the table filled above, so the blank cells below show that a
    // calculation without a result clears them.
    frmRoundRobinLogic::cmdCalc_Click(show, event, pairs, audit);
    EXPECT_EQ(pairs.Text(1, 1), "");
    EXPECT_EQ(audit.Text(2, 1), "");
    EXPECT_EQ(Ask::ShownMessages().size(), 1);
}

TEST_F(DrawPotDialogTest, APairedContestantKeepsHisTeamIdInPlaceAndInANewEvent)
{
    // Each single's team id: 10 times his entry; the open second slots hold none.
    for (int i = 1; i <= 4; ++i)
        Sql("update EventDrawContestants set TeamId = ? where RaceId = ? and EventId = ? and EventDrawId = ? and EntryOrder = 1",
            {10 * i, show, event, i});
    const QHash<int, int> teamOf{{a, 10}, {b, 20}, {c, 30}, {d, 40}};
    // The new event comes first because it leaves the source event's four singles alone; the
    // in-place pass rewrites them, and a pass after it would load teams already paired.
    for (const bool newEvent : {true, false}) {
        Open();
        D().option = DrawPot::Arrangement::ByPosition;
        dialog->cmdGenerate_Click();
        D().chkNewEvent = newEvent;
        D().txtEventName = QStringLiteral("Pot Night");
        ASSERT_TRUE(dialog->cmdAccept_Click());
        const int written = newEvent ? EventNamed(QStringLiteral("Pot Night")) : event;
        ASSERT_EQ(Teams(written).size(), 2) << newEvent; // two headers, each with a heeler
        Recordset rows = Sql("select MemberId, TeamId from EventDrawContestants where RaceId = ? and EventId = ?", {show, written});
        // The id has to travel with the member, not stay with the slot: B, for example, leaves the
        // first slot of entry 2 for a second slot that held no id, and must still show 20. A
        // member missing from the hash yields 0, which is what a row without a contestant is
        // expected to hold.
        for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
            EXPECT_EQ(Values::ToInt(rows.Value(1)), teamOf.value(Values::ToInt(rows.Value(0))))
                << "member " << Values::ToInt(rows.Value(0)) << (newEvent ? " in the new event" : " in place");
    }
}
