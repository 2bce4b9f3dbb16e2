/*
 * Shows the validation dialog on hand-made check results and compares what it displays: entry and
 * contestant rows, cell colours, title and status line. Record makes a passing result, a test
 * spoils the parts it is about, and Open runs the dialog and returns a snapshot that outlives it.
 * The last test starts from database rows instead, so the cap check and the cap's display are
 * tested on one result.
 */
#include "model/ModelDb.h"
#include "platform/Values.h"

#include "model/EntryValidation.h"
#include "entry/dlgValidateUpdate.h"
#include "model/clsEvent.h"
#include "platform/Ask.h"
#include "platform/grid/Spread.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using namespace ValidateGrid;

// Everything passes here, so a test that clears one flag knows where the failure comes from.
// Numbers not set by a test show as 0 in the grid.
EntryCheck Record(bool update, const char* event)
{
    EntryCheck r;
    r.IsUpdate = update;
    r.EventName = QString::fromLatin1(event);
    r.TeamCapOk = r.IndivCapOk = r.NoDuplicate = r.EntriesOk = r.MembersOk = true;
    return r;
}

// What the dialog showed: the grid's texts and colours, the status line, whether it was hidden.
struct Shown {
    QStringList rows;      // "col1|col2|...|col10"
    QList<QList<Grid::Bgr>> colours; // entry rows: Action, Status, Team Rating, # Entries, Indiv, Duplicate
    QString status;
    bool statusHidden = false;
    QString title;
    std::vector<Grid::Span> spans;
};

// The handler has to be queued before Run, because it presses OK while the dialog is up. It
// captures shown by reference and copies everything out before the click that closes the dialog.
Shown Open(const ValidationResults& results, const QString& caption)
{
    Shown shown;
    Ask::PushDialog([&](QDialog& d) {
        shown.title = d.windowTitle();
        Grid::SpreadSheet& g = d.findChild<Grid::Spread*>("fpSpread1")->Sheet();
        for (int row = 1; row <= g.MaxRows(); ++row) {
            QStringList cells;
            for (int col = 1; col <= Count; ++col) cells << g.Text(col, row);
            shown.rows << cells.join('|');
            // Contestant rows leave Action empty, so colours has one list per entry and its
            // indexes differ from those of rows: nine rows in the first test give five lists.
            if (!g.Text(Action, row).isEmpty())
                shown.colours << QList<Grid::Bgr>{g.BackColor(Action, row),     g.BackColor(Status, row),
                                                  g.BackColor(TeamRating, row), g.BackColor(EntriesCap, row),
                                                  g.BackColor(IndivCap, row),   g.BackColor(Duplicate, row)};
        }
        shown.spans = g.Spans();
        auto* status = d.findChild<QLabel*>("lblStatus");
        shown.status = status->text();
        shown.statusHidden = status->isHidden();
        QTest::mouseClick(d.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        return d.result();
    });
    dlgValidateUpdate::Run(nullptr, results, caption);
    return shown;
}

class ValidateDialogTest : public ModelDbTest {};

TEST_F(ValidateDialogTest, RowsAndColoursShowWhichCheckFailed)
{
    EntryCheck added = Record(false, "Team Roping");
    added.DisplayOrder = 4;
    added.DrawNumber = 2;
    // The rating 8.5 is over the cap of 8, yet Success and a white cell are expected: the dialog
    // goes by the result's flags and does not compare the numbers again.
    added.TeamRating = 8.5;
    added.EventCap = 8;
    added.MaxEntries = 2;
    added.IndivCap = 4.5;
    // The grid turns the two numbers round: Ann's 4 and 1 come out as 1 in column 8 and 4 in
    // column 9.
    added.Contestants = {{"Able, Ann", 4, 1}, {"Baker, Bob", 4.5, 0}};
    EntryCheck overCaps = Record(false, "Open Roping");
    overCaps.TeamCapOk = overCaps.EntriesOk = overCaps.IndivCapOk = false;
    EntryCheck openSlot = Record(false, "Novice Roping");
    openSlot.MembersOk = false;
    openSlot.Contestants = {{"Able, Ann", 4, 1}, {}};
    EntryCheck duplicate = Record(false, "Youth Roping");
    duplicate.NoDuplicate = false;
    // NoDuplicate stays false in the copy, so the last column still says Yes; the acceptance alone
    // turns the status to Success and keeps the cell white.
    EntryCheck accepted = duplicate;
    accepted.DuplicateAccepted = true;

    const Shown shown = Open({added, overCaps, openSlot, duplicate, accepted}, QStringLiteral("Add Entry"));
    EXPECT_EQ(shown.title, "Add Entry");
    const QStringList expected = {
        "Add|Success|Team Roping|4|2|8.5|8|2|4.5|No",
        "|||||Able, Ann||1|4|",
        "|||||Baker, Bob||0|4.5|",
        "Add|Failed|Open Roping|0|0|0|0|0|0|No",
        "Add|Failed|Novice Roping|0|0|0|0|0|0|No",
        "|||||Able, Ann||1|4|",
        "|||||||0|0|",
        "Add|Failed|Youth Roping|0|0|0|0|0|0|Yes",
        "Add|Success|Youth Roping|0|0|0|0|0|0|Yes",
    };
    EXPECT_EQ(shown.rows.join('\n').toStdString(), expected.join('\n').toStdString());
    const Grid::Bgr W = kWhite, R = kRed, G = kGreen;
    const QList<QList<Grid::Bgr>> colours = {
        {W, G, W, W, W, W}, // passed
        {W, R, R, R, R, W}, // every cap over
        {W, R, W, W, W, W}, // an open slot: failed, no red cell
        {W, R, W, W, W, R}, // a duplicate
        {W, G, W, W, W, W}, // a duplicate the user accepted
    };
    EXPECT_EQ(shown.colours, colours);
    // Each contestant's name spans "Team Rating" and "Team Rating Cap".
    ASSERT_EQ(shown.spans.size(), 4u);
    // Row 2 is Ann's, just below her entry. The four spans include the one for the nameless open
    // slot.
    EXPECT_EQ(shown.spans[0], (Grid::Span{TeamRating, 2, 2, 1}));
    EXPECT_TRUE(shown.statusHidden);
}

TEST_F(ValidateDialogTest, TheStatusLineWarnsOfAFailedUpdateAndNamesAFailedCheck)
{
    EntryCheck updated = Record(true, "Team Roping");
    EntryCheck failedUpdate = Record(true, "Team Roping");
    failedUpdate.TeamCapOk = false;

    Shown shown = Open({updated}, QStringLiteral("Update Entry"));
    EXPECT_EQ(shown.rows.value(0).section('|', 0, 1), "Update|Success");
    EXPECT_FALSE(shown.statusHidden);
    EXPECT_EQ(shown.status, "");

    shown = Open({failedUpdate}, QStringLiteral("Update Entry"));
    EXPECT_EQ(shown.status, "These changes are from an Update request.  These changes will NOT be applied.");

    // The same failed update under the other caption hides the line, so here the caption decides
    // and not IsUpdate. A Problem text, as in the next case, shows under this caption too.
    shown = Open({failedUpdate}, QStringLiteral("Add Entry"));
    EXPECT_TRUE(shown.statusHidden);

    EntryCheck uncounted = Record(false, "Team Roping");
    uncounted.EntriesOk = false;
    uncounted.Problem = QStringLiteral("The entries of Able, Ann in Team Roping could not be counted.");
    shown = Open({uncounted}, QStringLiteral("Add Entry"));
    EXPECT_EQ(shown.rows.value(0).section('|', 1, 1), "Failed");
    EXPECT_FALSE(shown.statusHidden);
    EXPECT_EQ(shown.status, "The entries of Able, Ann in Team Roping could not be counted.");
}

// A cap of 12.5 shows as 12 and 13.5 as 14, each going to the even neighbour, but the check uses
// the unrounded cap. So 12.5 passes under a shown 12, and 14 fails under a shown 14.
TEST_F(ValidateDialogTest, TheTeamCapShowsRoundedHalfToEvenButChecksAsSet)
{
    const qint64 show = AddShow();
    const int event = AddEvent(show, QStringLiteral("Team Roping"), QStringLiteral("ROPING"), 1);
    const int member = AddMember(QStringLiteral("Ann"), QStringLiteral("Able"));
    const struct {
        double cap, rating;
        const char* shown;
        bool ok;
    } cases[] = {{12.5, 12.5, "12", true}, {12.5, 12.6, "12", false}, {13.5, 13.5, "14", true}, {13.5, 14, "14", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cap);
        // The cap must be in the table before GetEvent reads the event.
        SetColumn(QStringLiteral("ShowEvents"), QStringLiteral("EventCap"), c.cap, show, event);
        clsEvent ev;
        ev.ShowId = show;
        ev.EventId = event;
        ev.GetEvent();
        ev.LoadEntries(0);
        clsEntry entry;
        entry.AddContestant(0);
        entry.Contestants(0)->setMemberId(member);
        entry.Contestants(0)->MemberRating = c.rating;
        EntryCheck check;
        EXPECT_EQ(Module1::ValidateEntry(entry, check, ev, false), c.ok);
        const Shown shown = Open({check}, QStringLiteral("Add Entry"));
        // TeamCap counts columns from 1, section counts fields from 0.
        EXPECT_EQ(shown.rows.value(0).section('|', TeamCap - 1, TeamCap - 1), c.shown);
        EXPECT_EQ(shown.colours.value(0).value(2), c.ok ? kWhite : kRed);
    }
}

} // namespace
