// The entry lines and their pickers through the screen logic: the line record, the rating rule, the
// team-rating marks, the line editor's walk and the dialogs a line opens.
#include "EntryFixture.h"

#include "members/dlgAddMember.h"
#include "members/dlgAddMemberRatings.h"
#include "members/dlgAddRating.h"
#include "platform/grid/Spread.h"
#include "support/LastFirstCases.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using L = frmShowEntryLogic;
// Green marks a value within its limit, red one above it or a missing rating, and yellow an entry
// count that has just reached its maximum.
constexpr Grid::Bgr kRed = Grid::RGB(255, 0, 0), kGreen = Grid::RGB(0, 255, 0), kYellow = Grid::RGB(255, 255, 0);

// Drives the screen logic as a user would, by setting picker fields and calling the click and
// lost-focus handlers, then reads the result from the lines sheet and Editor(). Setting a field
// runs no handler by itself, so each test must make the matching call.
class EntryLinesTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        // The base set-up makes its logic without dialog handlers, so it is replaced by one that
        // can open Add Member and Add Rating. The sheets belong to the fixture and are shared by
        // both, and the line columns are laid out only after the exchange.
        logic = MakeLogic(Dialogs());
        logic->SetupLineGrid();
    }
    static frmShowEntryLogic::Host Dialogs()
    {
        frmShowEntryLogic::Host host;
        host.AddMember = [](const AddMemberRequest& r) { return dlgAddMember::Run(nullptr, r); };
        host.AddRating = [](const AddRatingRequest& r) { return dlgAddRating::Run(nullptr, r); };
        return host;
    }
    // A show whose one event has two lines, loaded as the user would load it.
    void Load(const QString& stockReq = QStringLiteral("None"), double cap = 0, double indivCap = 0)
    {
        show = AddShow();
        event = AddEvent(show, QStringLiteral("Team Sorting"), QStringLiteral("Time"), 2);
        SetColumn("ShowEvents", "EventStockReq", stockReq, show, event);
        SetColumn("ShowEvents", "EventCap", cap, show, event);
        SetColumn("ShowEvents", "EventIndivCap", indivCap, show, event);
        // Ratings are kept per association. Tests that expect a rating to be found must add it
        // under 3.
        SetColumn("ShowEvents", "EventAssocId", 3, show, event);
        // The last show must be set before Form_Load, and the click on the first event row then
        // brings in the event's lines. The column values above have to be stored before either
        // step.
        Module1::SetLastShow(show);
        logic->Form_Load();
        logic->fpSpread9_Click(1, 1);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(lines.MaxRows(), 2);
    }
    // A member has to be in the database, in the shared member list and in the pickers. Without
    // LoadMembers, FindData in Pick would not find the new id.
    qint64 Member(const QString& last, const QString& first)
    {
        const int id = AddMember(first, last);
        MemberListOps::Append(*Module1::MemberList, last, first, id);
        logic->LoadMembers();
        return id;
    }
    // The member picker as the user leaves it: the typed text and the item it picked, if any.
    void Pick(const QString& typed, qint64 memberId = -1)
    {
        F().cbxNameText = typed;
        // Index -1 means that the typed text matched no item, which is the state that leads to the
        // Add Member dialog.
        F().cbxName.index = memberId < 0 ? -1 : F().cbxName.FindData(memberId);
    }
    QString Where() const
    {
        // The names are indexed by the value of LineStop, so their order must follow the enum. A
        // new stop needs its name at the same place.
        static const char* names[] = {"-", "Name", "Horse", "Position", "Team", "Add"};
        const LineEditor& e = logic->Editor();
        QString at = QString::fromLatin1(names[static_cast<int>(e.open)]);
        return e.open == LineStop::None || e.open == LineStop::AddEntry ? at : at + QString::number(e.row);
    }
    // Calls the lost-focus handler of whichever picker is open; true says that it was left with
    // Tab. With no picker open, or at Add Entry, nothing happens, so a loop around it needs its
    // own end.
    void TabOut()
    {
        switch (logic->Editor().open) {
        case LineStop::Name: logic->cbxName_LostFocus(true); break;
        case LineStop::Horse: logic->cbxHorse_LostFocus(true); break;
        case LineStop::Position: logic->cbxPosition_LostFocus(true); break;
        case LineStop::Team: logic->cbxTeam_LostFocus(true); break;
        default: break;
        }
    }

    qint64 show = 0;
    int event = 0;
};

// The fields get values other than zero or empty, because a field lost between SetEntryLine and
// GetEntryLine would go unnoticed if it held its default.
EntryLine FullLine()
{
    EntryLine l;
    l.rating = 4.5;
    l.individualCap = 6;
    l.memberName = QStringLiteral("Adams, Amy");
    l.memberId = 12;
    l.stockName = QStringLiteral("Blue");
    l.stockId = 3;
    l.stockType = 1;
    l.fee = 33.25;
    l.position = QStringLiteral("Header");
    l.teamName = QStringLiteral("Reds");
    l.teamId = 2;
    l.entryCount = 1;
    l.maxEntry = 7;
    l.drawEntries = 4;
    l.paid = true;
    return l;
}

TEST_F(EntryLinesTest, ALineIsWrittenAndReadBackWithItsTagsAndLineZeroIsTheActiveRow)
{
    ASSERT_EQ(lines.MaxCols(), 12);
    EXPECT_EQ(lines.Text(L::ColLineContestant, 0), "Contestant");
    EXPECT_EQ(lines.Text(L::ColLineDrawEntries, 0), "# Draw Entries");
    EXPECT_EQ(lines.Text(L::ColLinePaid, 0), "Paid");
    lines.SetMaxRows(2);
    // Set before the line is written, so that an overwrite by SetEntryLine would show.
    lines.SetNumber(L::ColLineMaxEntries, 2, 5);

    int line = 2;
    logic->SetEntryLine(line, FullLine());
    EXPECT_EQ(logic->GetEntryLine(2), FullLine());
    EXPECT_EQ(lines.TagValue(L::ColLineContestant, 2), 12);
    EXPECT_EQ(lines.TagValue(L::ColLineAmount, 2), 1) << "the stock type rides on the Amount cell";
    EXPECT_EQ(lines.Number(L::ColLineMaxEntries, 2), 5) << "Max Entries is not part of the line";

    lines.SetActiveCell(L::ColLineContestant, 1);
    // The line number goes in as a variable because SetEntryLine writes the row it used back into
    // it: 0 becomes 1 here, the active row.
    line = 0;
    logic->SetEntryLine(line, FullLine());
    EXPECT_EQ(line, 1);
    EXPECT_EQ(logic->GetEntryLine(0).memberName, "Adams, Amy");

    // Tags are trimmed, numbers read by their leading number.
    lines.SetTag(L::ColLineContestant, 1, QStringLiteral(" 41 "));
    // Reading stops at the first character that is not part of the number: "9x" gives 9 and "3
    // entries" gives 3, while "no rating" has no leading number and gives 0.
    lines.SetTag(L::ColLineTeam, 1, QStringLiteral("9x"));
    lines.SetValue(L::ColLineEntries, 1, QStringLiteral("3 entries"));
    lines.SetValue(L::ColLineIR, 1, QStringLiteral("no rating"));
    const EntryLine read = logic->GetEntryLine(1);
    EXPECT_EQ(read.memberId, 41);
    EXPECT_EQ(read.teamId, 9);
    EXPECT_EQ(read.entryCount, 3);
    EXPECT_EQ(read.rating, 0);
}

TEST_F(EntryLinesTest, TheLineRatingTakesNoneInAnyCaseOrEmptyAsTheRatingWithoutPosition)
{
    Load();
    const qint64 amy = Member("Adams", "Amy");
    AddRating(amy, 3, QStringLiteral("Unassigned"), 2);
    AddRating(amy, 3, QStringLiteral("Header"), 5);
    // The same position under another association must not be picked up: Header has to give 5, not
    // 9. Heeler gives 0, so a named position without a rating does not fall back to the 2 of
    // Unassigned.
    AddRating(amy, 1, QStringLiteral("Header"), 9);
    for (const auto& [position, rating] : {std::pair{"None", 2.0}, {"NONE", 2.0}, {"", 2.0}, {"none", 2.0}, {"Header", 5.0},
                                           {"Heeler", 0.0}})
        EXPECT_EQ(logic->LineRating(amy, QString::fromLatin1(position)), rating) << position;
}

TEST_F(EntryLinesTest, TeamRatingAndCountsAreMarkedAgainstTheCaps)
{
    lines.SetMaxRows(3);
    struct Case {
        double cap, r1, r2;
        Grid::Bgr team;
        QString sum;
    };
    // Reaching the cap is allowed and only passing it is red: 4 + 4 = 8 stays green under a cap of
    // 8, 4 + 4.5 = 8.5 does not. A cap of 0 means no cap.
    for (const Case& c : {Case{0, 4, 4, kGreen, "8"}, Case{8, 4, 4, kGreen, "8"}, Case{8, 4, 4.5, kRed, "8.5"}}) {
        F().lblCap = Values::NumberText(c.cap);
        // The colours of the pass before would otherwise remain, and the pass without a cap could
        // not show that it leaves the cells alone.
        lines.SetBackColor(Grid::Block::Col(L::ColLineIR), Grid::kWhite);
        for (int row = 1; row <= 3; ++row) {
            EntryLine l;
            l.rating = row == 1 ? c.r1 : row == 2 ? c.r2 : 0;
            // Lies between the two ratings used, so 4 is within the individual cap and 4.5 above
            // it. Row 3 has rating 0, which counts as missing and turns red although it is below
            // the cap.
            l.individualCap = 4.25;
            logic->SetEntryLine(row, l);
        }
        logic->ShowTeamRating();
        EXPECT_EQ(F().lblTeamRating, c.sum);
        EXPECT_EQ(F().lblTeamRatingBackColor, c.team) << c.cap << " " << c.r2;
        if (c.cap == 0) {
            EXPECT_EQ(lines.BackColor(L::ColLineIR, 1), Grid::kWhite) << "no team cap: IR cells keep their colour";
        } else {
            EXPECT_EQ(lines.BackColor(L::ColLineIR, 1), kGreen);
            EXPECT_EQ(lines.BackColor(L::ColLineIR, 2), c.r2 > 4.25 ? kRed : kGreen) << "above the individual cap";
            EXPECT_EQ(lines.BackColor(L::ColLineIR, 3), kRed) << "no rating";
        }
    }

    // With a maximum of 2, the counts 1, 2 and 3 give below, reached and exceeded. A maximum of 0
    // sets no limit, so all three stay green.
    for (const auto& [most, expected] : {std::pair{2, std::vector{kGreen, kYellow, kRed}}, {0, std::vector{kGreen, kGreen, kGreen}}}) {
        for (int row = 1; row <= 3; ++row) {
            EntryLine l = logic->GetEntryLine(row);
            l.entryCount = row;
            logic->SetEntryLine(row, l);
            // The maximum is written to its own cell, since SetEntryLine does not touch it.
            lines.SetNumber(L::ColLineMaxEntries, row, most);
        }
        logic->ShowTeamRating();
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(lines.BackColor(L::ColLineEntries, row), expected[static_cast<size_t>(row - 1)]) << most << " count " << row;
    }
}

TEST_F(EntryLinesTest, TheFirstPositionAndTeamPickAfterLoadingIsTaken)
{
    Insert("Teams", {{"TeamId", 4}, {"TeamName", "Reds"}});
    show = AddShow();
    event = AddEvent(show, QStringLiteral("Team Sorting"), QStringLiteral("Time"), 2);
    // The role row needs the event's id and must exist before the event is loaded, so this test
    // goes through the steps itself instead of calling Load, which creates and loads in one go.
    Insert("EventRoles", {{"RaceId", show}, {"EventId", event}, {"Description", "Header"}, {"Amount", 25}});
    Module1::SetLastShow(show);
    logic->Form_Load();
    logic->fpSpread9_Click(1, 1);

    logic->fpSpread8_Click(L::ColLinePosition, 1);
    F().cbxPosition.index = F().cbxPosition.FindText("Header");
    logic->cbxPosition_Click();
    EXPECT_EQ(logic->GetEntryLine(1).position, "Header");
    // The fee comes from the Amount of the chosen role, so picking a position also prices the
    // line.
    EXPECT_EQ(logic->GetEntryLine(1).fee, 25);

    logic->fpSpread8_Click(L::ColLineTeam, 1);
    F().cbxTeam.index = F().cbxTeam.FindData(4);
    logic->cbxTeam_Click();
    EXPECT_EQ(logic->GetEntryLine(1).teamName, "Reds");
    EXPECT_EQ(logic->GetEntryLine(1).teamId, 4);
}

TEST_F(EntryLinesTest, TabWalksTheShownColumnsOfEveryLineThenAddEntry)
{
    struct Case {
        QString stockReq;
        bool hidePosition;
        QString walk;
    };
    const Case cases[] = {
        {"Contestant Horse", false, "Name1 Horse1 Position1 Team1 Name2 Horse2 Position2 Team2 Add"},
        {"None", false, "Name1 Position1 Team1 Name2 Position2 Team2 Add"},
        {"Contestant Horse", true, "Name1 Horse1 Team1 Name2 Horse2 Team2 Add"},
    };
    for (const Case& c : cases) {
        logic = MakeLogic(Dialogs());
        logic->SetupLineGrid();
        Load(c.stockReq);
        const qint64 amy = Member("Adams", "Amy");
        // Set in both directions, because the sheet outlives the logic object and would keep a
        // column hidden by an earlier case.
        lines.SetColHidden(L::ColLinePosition, c.hidePosition);
        logic->fpSpread8_Click(L::ColLineContestant, 1);
        QStringList walk{Where()};
        // The longest walk takes 8 steps, so 12 leaves room for a wrong extra stop to appear in
        // the text and still ends the loop if the walk gets stuck.
        for (int step = 0; step < 12 && logic->Editor().open != LineStop::AddEntry; ++step) {
            // A name stop must be left with a member picked, since a name that is no member would
            // open a dialog instead of moving on.
            if (logic->Editor().open == LineStop::Name) Pick("Adams, Amy", amy);
            TabOut();
            walk << Where();
        }
        EXPECT_EQ(walk.join(' '), c.walk) << c.stockReq.toStdString();
        EXPECT_EQ(logic->GetEntryLine(2).memberId, amy);
        EXPECT_TRUE(Ask::ShownLog().isEmpty()) << "no caps: nothing asked";
    }

    // Leaving without Tab closes the picker and goes nowhere; the header row opens nothing.
    logic->fpSpread8_Click(L::ColLineTeam, 2);
    logic->cbxTeam_LostFocus(false);
    EXPECT_EQ(Where(), "-");
    logic->fpSpread8_Click(L::ColLineContestant, 0);
    EXPECT_EQ(Where(), "-");
}

TEST_F(EntryLinesTest, ANameThatIsNoMemberOpensTheAddDialogAndTheNewMemberLandsOnTheLine)
{
    Load();
    struct Case {
        QString typed, last, first;
        bool create;
    };
    for (const Case& c : {Case{"Smith, John", "Smith", "John", true}, Case{"Jones", "Jones", "", false}}) {
        logic->fpSpread8_Click(L::ColLineContestant, 1);
        Pick(c.typed);
        // The answer captures the case by reference, which works because the dialog runs inside
        // the cbxName_LostFocus call of the same pass.
        Ask::PushDialog([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Add Member");
            EXPECT_EQ(d.findChild<QLineEdit*>("txtLastName")->text(), c.last);
            EXPECT_EQ(d.findChild<QLineEdit*>("txtFirstName")->text(), c.first);
            QTest::mouseClick(d.findChild<QPushButton*>(c.create ? "OKButton" : "CancelButton"), Qt::LeftButton);
            return d.result();
        });
        logic->cbxName_LostFocus(true);
        const EntryLine l = logic->GetEntryLine(1);
        if (c.create) {
            EXPECT_EQ(l.memberName, "Smith, John");
            // The database starts without members, so the first one created gets id 1.
            EXPECT_EQ(l.memberId, 1);
            EXPECT_GE(F().cbxName.FindData(1), 1) << "the pickers list the new member";
        } else {
            EXPECT_EQ(l.memberName, "");
            EXPECT_EQ(l.memberId, 0);
        }
        EXPECT_EQ(Where(), "-") << "the focus does not move on";
    }
    EXPECT_EQ(Ask::ShownLog().size(), 2);

    // Leaving with the mouse opens nothing.
    logic->fpSpread8_Click(L::ColLineContestant, 2);
    Pick("Brown, Bob");
    logic->cbxName_LostFocus(false);
    EXPECT_EQ(Ask::ShownLog().size(), 2);
}

TEST_F(EntryLinesTest, ATypedNameSplitsAsTheRideInsAndTheRopingHalvesDo)
{
    Load();
    for (const LastFirst::Case& c : LastFirst::kCases) {
        SCOPED_TRACE(c.typed);
        logic->fpSpread8_Click(L::ColLineContestant, 1);
        Pick(QString::fromUtf8(c.typed));
        QString last, first;
        // Prepares the cancelling answer and must come before the lost focus that opens the
        // dialog. The two strings are filled while that dialog is open, so they are compared only
        // afterwards.
        LastFirst::CancelAddMember(last, first);
        logic->cbxName_LostFocus(true);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(logic->GetEntryLine(1).memberId, 0);
    }
}

TEST_F(EntryLinesTest, AMemberWithoutRatingUnderACapOpensAddRating)
{
    // Either cap alone is enough to ask for a rating; with both at 0 a missing rating does not
    // matter.
    for (const auto& [cap, indivCap, asks] : {std::tuple{8.0, 0.0, true}, {0.0, 5.0, true}, {0.0, 0.0, false}}) {
        logic = MakeLogic(Dialogs());
        logic->SetupLineGrid();
        // The count of shown dialogs is checked in each pass, so the log must not carry over from
        // the one before.
        Ask::ClearScript();
        Load(QStringLiteral("None"), cap, indivCap);
        const qint64 amy = Member("Adams", "Amy");
        logic->fpSpread8_Click(L::ColLineContestant, 1);
        Pick("Adams, Amy", amy);
        logic->cbxName_Click();
        // Picking a member sets the position to NONE, so the rating looked for is the one without
        // position.
        EXPECT_EQ(logic->GetEntryLine(1).position, "NONE");
        // Queued in the pass without caps as well, so that the count of 0 comes from the logic not
        // asking, not from a missing answer.
        Ask::PushDialog([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Add Rating");
            d.findChild<Grid::Spread*>("grdRating")->Sheet().SetText(QuickRatings::ColRating, 1, "3");
            QTest::mouseClick(d.findChild<QPushButton*>("cmdAddRating"), Qt::LeftButton);
            return d.result();
        });
        logic->cbxName_LostFocus(true);
        EXPECT_EQ(Ask::ShownLog().size(), asks ? 1 : 0) << cap << " " << indivCap;
        if (asks) {
            EXPECT_GT(logic->GetEntryLine(1).rating, 0) << "the new rating is read back into the line";
        }
        // Unlike after Add Member, the walk goes on, whether or not a rating was asked for. Horse
        // is skipped because the event requires no stock.
        EXPECT_EQ(Where(), "Position1");
    }
}

} // namespace
