// The user's pick against the program's current cell: a button that acts on a row asks the sheet
// whether the user chose it. Clicks, header presses and keys pick; code, loads and focus do not.
#include "GridWidget.h"

#include <QHeaderView>
#include <functional>

using namespace Grid;

namespace {

class Picking : public GridTest::GridWidget {
protected:
    void SetUp() override
    {
        GridWidget::SetUp();
        SpreadSheet& s = grid->Sheet();
        s.SetCellType(Block::All(), CellType::StaticText());
        // The texts run against the row order, row 1 holding "Row 6" and row 6 "Row 1", so the
        // rows do not already stand in ascending order when the sort case runs.
        for (int r = 1; r <= s.MaxRows(); ++r) s.SetText(1, r, QStringLiteral("Row %1").arg(7 - r));
        grid->View()->setFocus();
    }
    QTableView* Named(const char* name) { return grid->findChild<QTableView*>(QString::fromLatin1(name)); }
    // A left click on the cell in whichever view shows it (the frozen ones lie over the grid).
    void ClickIn(QTableView* view, int col, int row)
    {
        // Pending events go first, so that the cell's place is read after any layout they bring.
        // The rectangle is in the grid's coordinates and must be mapped into the viewport of the
        // view that is clicked.
        QCoreApplication::processEvents();
        const QPoint at = view->viewport()->mapFrom(grid, grid->CellRect(col, row).center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    void ClickRowHeader(int row)
    {
        QHeaderView* header = grid->View()->verticalHeader();
        // Header sections count from 0 and sheet rows from 1: row 5 is section 4. The press lands
        // in the middle of the section, away from its edges, where a drag would resize it.
        const QPoint at(header->width() / 2, header->sectionViewportPosition(row - 1) + header->sectionSize(row - 1) / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
};

// Each case starts with the pick in the opposite state to the one it expects, so an act that
// leaves the state alone fails.
TEST_F(Picking, WhatTheUserDoesPicksAndWhatTheProgramDoesDoesNot)
{
    SpreadSheet& s = grid->Sheet();
    struct Case {
        const char* what;
        std::function<void()> act;
        bool picked;
        int row; // the active row after it
    } cases[] = {
        {"a click on a cell", [&] { ClickIn(grid->View(), 3, 4); }, true, 4},
        {"a click on the program's current cell", [&] { ClickIn(grid->View(), 2, 2); }, true, 2},
        {"a row header click", [&] { ClickRowHeader(5); }, true, 5},
        {"an arrow key", [&] { QTest::keyClick(grid->View(), Qt::Key_Down); }, true, 3},
        {"tab", [&] { QTest::keyClick(grid->View(), Qt::Key_Tab); }, true, 2},
        {"SetActiveCell", [&] { grid->SetActiveCell(4, 3); }, false, 3},
        {"the sheet's SetActiveCell", [&] { s.SetActiveCell(4, 3); }, false, 3},
        {"SetSelection", [&] { s.SetSelection(Block::Rows(3, 4)); }, false, 2},
        {"SetMaxRows", [&] { s.SetMaxRows(7); }, false, 2},
        {"InsertRows", [&] { s.InsertRows(2, 1); }, false, 2},
        {"DeleteRows", [&] { s.DeleteRows(6, 1); }, false, 2},
        {"Sort", [&] { s.Sort(1, -1, {{1, true}}); }, false, 2},
    };
    for (const auto& c : cases) {
        // Cases share one sheet, and some change its rows, so each starts again from six rows with
        // cell (2, 2) current.
        s.SetMaxRows(6);
        grid->SetActiveCell(2, 2);
        if (!c.picked) ClickIn(grid->View(), 2, 2); // the program's act follows a user's pick
        // For a case that picks, this also shows that SetActiveCell has cleared the pick left by
        // the case before.
        ASSERT_EQ(s.Picked(), !c.picked) << c.what;
        c.act();
        QCoreApplication::processEvents();
        EXPECT_EQ(s.Picked(), c.picked) << c.what;
        EXPECT_EQ(s.ActiveRow(), c.row) << c.what;
    }
}

TEST_F(Picking, TheViewsOwnCurrentCellOnFocusIsNoPick)
{
    SpreadSheet& s = grid->Sheet();
    ClickIn(grid->View(), 3, 3);
    s.SetMaxRows(9); // a load: the view forgets its current cell
    QCoreApplication::processEvents();
    grid->View()->clearFocus();
    grid->View()->setFocus();
    QCoreApplication::processEvents();
    // A valid current cell shows that the view has one again after the focus returned; only then
    // does the missing pick below tell anything.
    EXPECT_TRUE(grid->View()->currentIndex().isValid());
    EXPECT_FALSE(s.Picked());
}

TEST_F(Picking, TheFrozenViewsPickToo)
{
    SpreadSheet& s = grid->Sheet();
    // With one column and one row frozen, the cases click a cell in the frozen column (1, 4), one
    // in the frozen row (3, 1) and the corner where they cross (1, 1).
    s.SetColsFrozen(1);
    s.SetRowsFrozen(1);
    struct Case {
        const char* view;
        int col, row;
    } cases[] = {
        {"SpreadFrozenView", 1, 4},
        {"SpreadFrozenRowsView", 3, 1},
        {"SpreadFrozenCornerView", 1, 1},
    };
    for (const auto& c : cases) {
        // Cell (2, 2) lies outside the frozen column and row, so each click must move the active
        // cell as well as pick it.
        grid->SetActiveCell(2, 2);
        ASSERT_FALSE(s.Picked()) << c.view;
        QTableView* view = Named(c.view);
        ASSERT_NE(view, nullptr) << c.view;
        ASSERT_FALSE(view->isHidden()) << c.view;
        ClickIn(view, c.col, c.row);
        EXPECT_TRUE(s.Picked()) << c.view;
        EXPECT_EQ(s.ActiveCol(), c.col) << c.view;
        EXPECT_EQ(s.ActiveRow(), c.row) << c.view;
    }
}

} // namespace
