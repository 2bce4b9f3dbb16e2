// The setup page's payout, rotation, perf and handicap grids on screen: a typed cell is written.
#include "SetupPage.h"

#include "app/frmMenu.h"
#include "core/Lookups.h"
#include "platform/Values.h"
#include "platform/grid/Spread.h"
#include "setup/frmSetup.h"
#include "support/ActiveWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

using SetupGridsTabTest = AppTest;

// One show with event "Heading": a place, a rotation, a perf and a handicap band.
void Fill()
{
    Module1::ExecInsert(QStringLiteral("insert into Shows (RaceName, RaceDate) values ('Spring Show', '9/1/2026')"), {});
    // Each of these tables gets a single row, so Stored can read it back without a where clause.
    const char* rows[] = {
        "insert into ShowEvents (RaceId, EventId, EventGoId, EventName, EventFormat, EventOrder, EventType) "
        "values (1, 1, 0, 'Heading', 'Time', 1, 'None')",
        "insert into EventPnP (RaceId, EventId, Division, Rank, Points, Payouts) values (1, 1, 1, 1, 10, 100)",
        "insert into EventSections (ShowId, EventId, SectionId, SectionName, SectionCount, SectionOrder) values (1, 1, 1, 'Slack', 0, 1)",
        "insert into EventPerfs (ShowId, PerfEventId, PerfId, PerfName, PerfCount, PerfOrder) values (1, 1, 1, 'Friday', 0, 1)",
        "insert into EventHandicaps (RaceId, EventId, HandicapId, BegRating, EndRating, Handicap) values (1, 1, 1, 1, 5, 0)",
    };
    for (const char* sql : rows) Module1::ExecSql(QLatin1String(sql));
}

// Reads the first value of the first row without checking for an empty result, so the query has to
// find a row.
QVariant Stored(const char* sql) { return Module1::ExecSql(QLatin1String(sql)).Value(0); }

// Double-clicks the cell, types over its text and ends the edit with Return.
void TypeInto(Grid::Spread* grid, int col, int row, const QString& text)
{
    QWidget* viewport = grid->View()->viewport();
    // The cell's centre is mapped from the grid to its viewport, which is what receives the mouse.
    const QPoint at = viewport->mapFrom(grid, grid->CellRect(col, row).center());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QLineEdit* editor = nullptr;
    // Looks up editors by object name and takes the visible one, as a grid may keep a hidden one.
    for (auto* e : grid->findChildren<QLineEdit*>(QStringLiteral("SpreadCellEditor")))
        if (e->isVisible()) editor = e;
    // A failed ASSERT leaves just this helper, and the caller goes on to its own checks; the
    // grid's name says which case failed.
    ASSERT_NE(editor, nullptr) << grid->objectName().toStdString();
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Runs events still pending from the closed editor before the caller queries the table.
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(SetupGridsTabTest, AnEditInEachGridWritesItsColumn)
{
    UseDatabase(Fill);
    frmFrame& f = Start();
    ASSERT_TRUE(ActiveWindow::Show(f)); // an editor closes when its window has no focus
    auto* page = OpenSetupPage(f);
    ASSERT_TRUE(page);
    auto* race = page->findChild<QComboBox*>(QStringLiteral("cbxRace"));
    auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("vaTabPro1"));
    ASSERT_TRUE(race && tabs);
    race->setCurrentIndex(0);
    // Fill sets no last show, so the show is picked here; setCurrentIndex alone does not emit
    // activated.
    emit race->activated(0);

    // One edit in row 1 of a grid: the tab to show, the column, the text typed, the query that
    // reads it back and the value it should give.
    struct Case {
        const char* grid;
        QString tab;
        int col;
        const char* typed;
        const char* stored;
        QVariant expected;
    } cases[] = {
        {"fpSpread3", "P && P", 2, "12.5", "select Points from EventPnP", 12.5},
        {"fpSections", "Rot && Perf", 2, "25", "select SectionCount from EventSections", 25},
        {"fpPerfs", "Rot && Perf", 1, "Saturday", "select PerfName from EventPerfs", "Saturday"},
        {"fpSpread2", "General", 3, "2.5", "select Handicap from EventHandicaps", 2.5},
    };
    for (const Case& c : cases) {
        // Finds the tab by its caption, in which a doubled ampersand stands for a single one on
        // screen. The grid must be on view before it can open a visible editor.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == c.tab) tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        auto* grid = page->findChild<Grid::Spread*>(QLatin1String(c.grid));
        ASSERT_TRUE(grid) << c.grid;
        TypeInto(grid, c.col, 1, QLatin1String(c.typed));
        const QVariant stored = Stored(c.stored);
        // The type of the expected value picks the comparison: Saturday as text; 12.5, 25 and 2.5
        // as numbers.
        if (c.expected.typeId() == QMetaType::QString) EXPECT_EQ(Values::Text(stored), c.expected.toString()) << c.grid;
        else EXPECT_EQ(Values::Val(stored), c.expected.toDouble()) << c.grid;
    }

    // The buttons and the box are wired to their writers.
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("cmdAddHandicap")), Qt::LeftButton);
    // The seeded band ends at 5, so the added one begins at 6.
    EXPECT_EQ(Values::Val(Stored("select max(BegRating) from EventHandicaps")), 6.0);
    auto* box = page->findChild<QCheckBox*>(QStringLiteral("chkHandicaps"));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); // on its indicator
    EXPECT_EQ(Values::ToInt(Stored("select EventHandicaps from ShowEvents")), 1);
    tabs->setCurrentIndex(tabs->count() - 3); // "P && P"
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("cmdAddRow")), Qt::LeftButton);
    // The seeded place has rank 1, so the added row takes rank 2.
    EXPECT_EQ(Values::ToInt(Stored("select max(Rank) from EventPnP")), 2);
}
