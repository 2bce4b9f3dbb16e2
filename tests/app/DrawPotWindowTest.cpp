// The draw pot and round-robin windows opened from the Show Entry screen of the running program.
#include "SetupPage.h"
#include "ShowEntryPage.h"

#include "core/Lookups.h"

#include "platform/Ask.h"
#include "platform/RandomSource.h"
#include "platform/grid/Spread.h"

#include <QDialog>
#include <QLabel>
#include <QRadioButton>

namespace {

using DrawPotWindowTest = AppTest;

// Four singles of "Team Roping": headers Adams and Cole, heelers Baker and Dunn.
void Fill()
{
    // The rows below refer to this show as 1, the number the first show in a fresh database gets.
    Module1::ExecSql(QStringLiteral("insert into Shows (RaceName) values ('Spring Show')"));
    Module1::ExecSql(QStringLiteral("insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, "
                                    "EventNoOfContestants, EventType, EventStockReq, EventAssocId) "
                                    "values (1, 1, 0, 'Team Roping', 'ROPING', 1, 2, 'Roping', 'None', 0)"));
    Module1::ExecSql(QStringLiteral("insert into EventRoles (RaceId, EventId, Description, Amount) values (1, 1, 'Header', 40), "
                                    "(1, 1, 'Heeler', 45)"));
    Module1::ExecSql(QStringLiteral("insert into Members (MemberId, LastName, FirstName, Deactivated) values (1, 'Adams', 'Amy', 0), "
                                    "(2, 'Baker', 'Bo', 0), (3, 'Cole', 'Cy', 0), (4, 'Dunn', 'Di', 0)"));
    const char* positions[] = {"Header", "Heeler", "Header", "Heeler"};
    // The loop number serves as entry, display order and member at once: entry 1 is Adams, 2
    // Baker, 3 Cole and 4 Dunn.
    for (int i = 1; i <= 4; ++i) {
        Module1::ExecSql(QStringLiteral("insert into EventDraw (RaceId, EventId, EventDrawId, DisplayOrder, PickDraw) values (1, 1, %1, %1, 2)")
                             .arg(i));
        // Each entry gets its member in the first place and an empty second place with member 0.
        // Those four zero rows are what the tests count to see whether the singles have been
        // paired.
        Module1::ExecSql(QStringLiteral("insert into EventDrawContestants (RaceId, EventId, EventDrawId, EntryOrder, MemberId, Description) "
                                        "values (1, 1, %1, 1, %1, '%2'), (1, 1, %1, 2, 0, '')")
                             .arg(i)
                             .arg(QLatin1String(positions[i - 1])));
    }
    // Makes this the last show used, so the program starts on it.
    Module1::SetLastShow(1);
}

int Count(const QString& sql) { return Module1::ExecSql(sql).Value(0).toInt(); }

// Gives null when the dialog has no such control of that type; the callers use the result
// unchecked.
template <typename W> W* In(QDialog& d, const char* name) { return d.findChild<W*>(QLatin1String(name)); }

} // namespace

// Runs the draw twice on the same data, first cancelled and then accepted. The first run must
// leave the database as it was, because the second starts from the same four singles.
TEST_F(DrawPotWindowTest, ByPositionCalculateAndAcceptPairTheSinglesOnTheEntryScreen)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    frmShowEntry* page = OpenShowEntry(f);
    ASSERT_TRUE(page);
    // The signal is emitted directly, in place of a mouse click on the first row of the sheet.
    emit page->Controls().fpSpread9->Click(1, 1);
    // A fixed seed makes the draw repeat from run to run. The checks below do not depend on which
    // header meets which heeler.
    RandomSource::Seed(7);

    // Cancel after a calculation writes nothing.
    Ask::PushDialog([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Draw Pot & Round Robin");
        EXPECT_EQ(In<QLabel>(d, "lblGenerated")->text(), "Original");
        // Four entries of two places each, the empty partner places included.
        EXPECT_EQ(In<Grid::Spread>(d, "fpSpread1")->Sheet().MaxRows(), 8);
        In<QRadioButton>(d, "optByPosition")->setChecked(true);
        In<QPushButton>(d, "cmdGenerate")->click();
        In<QPushButton>(d, "cmdCancel")->click();
        return d.result();
    });
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("cmdDrawPot")), Qt::LeftButton);
    // A second event would be the backup that accepting makes. The four empty places counted next
    // show that the calculated teams stayed in the window.
    EXPECT_EQ(Count("select count(*) from ShowEvents"), 1);
    EXPECT_EQ(Count("select count(*) from EventDrawContestants where EventId = 1 and MemberId = 0"), 4);

    // The checks inside the callback run only if the dialog opens. Without this flag a button that
    // did nothing would leave them silently skipped.
    bool shown = false;
    Ask::PushDialog([&shown](QDialog& d) {
        shown = true;
        In<QRadioButton>(d, "optByPosition")->setChecked(true);
        In<QPushButton>(d, "cmdGenerate")->click();
        EXPECT_EQ(In<QLabel>(d, "lblGenerated")->text(), "By Position");
        const Grid::SpreadSheet& grid = In<Grid::Spread>(d, "fpSpread1")->Sheet();
        EXPECT_EQ(grid.MaxRows(), 4); // two teams, the emptied entries hidden
        // By position, a team has its header first and its heeler second, whoever was drawn.
        EXPECT_EQ(grid.Text(5, 1), "Header");
        EXPECT_EQ(grid.Text(5, 2), "Heeler");
        In<QPushButton>(d, "cmdAccept")->click();
        return d.result();
    });
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("cmdDrawPot")), Qt::LeftButton);
    ASSERT_TRUE(shown);
    // Accepting keeps the singles as they were under a second event before the pairs take their
    // place.
    EXPECT_EQ(Count("select count(*) from ShowEvents where EventName = 'Team Roping DrawPot Backup'"), 1);
    // Four singles became two teams, and with both places filled no row with member 0 is left.
    EXPECT_EQ(Count("select count(*) from EventDraw where EventId = 1"), 2);
    EXPECT_EQ(Count("select count(*) from EventDrawContestants where EventId = 1 and MemberId = 0"), 0);
    // The screen reloaded its event: the All sheet shows the two teams.
    EXPECT_EQ(page->Logic().Event().EntryCnt, 1);
}

// Two headers and two heelers give two rotations of two teams, so the pairs fill rows 1 to 4:
// Adams with Baker, Cole with Dunn, Adams with Dunn, Cole with Baker.
TEST_F(DrawPotWindowTest, CalcRoundRobinFillsTheTable)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    frmShowEntry* page = OpenShowEntry(f);
    ASSERT_TRUE(page);
    emit page->Controls().fpSpread9->Click(1, 1);
    bool shown = false;
    Ask::PushDialog([&shown](QDialog& d) {
        shown = true;
        EXPECT_EQ(d.windowTitle(), "Round Robin");
        In<QPushButton>(d, "cmdCalc")->click();
        auto* grid = In<Grid::Spread>(d, "fpSpread1");
        // The pairs are on the grid's second sheet, as sheets are counted from 0; row 0 is the
        // heading row.
        const Grid::SpreadSheet& pairs = grid->SheetAt(1);
        EXPECT_EQ(pairs.Name(), "Round Robin");
        EXPECT_EQ(pairs.Text(1, 0), "Header");
        EXPECT_EQ(pairs.Text(1, 1), "Adams, Amy");
        EXPECT_EQ(pairs.Text(2, 1), "Baker, Bo");
        EXPECT_EQ(pairs.Text(2, 4), "Baker, Bo"); // rotation 2: Adams with Dunn, Cole with Baker
        EXPECT_EQ(grid->SheetAt(2).Text(1, 3), "Heelers");
        // 0 is QDialog::Rejected, so the window ends as if it had been closed without accepting.
        return 0;
    });
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("cmdRR")), Qt::LeftButton);
    EXPECT_TRUE(shown);
}
