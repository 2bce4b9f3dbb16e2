/*
 * Puts the focus on each shown cell of a row in turn, presses X there and lists the cells that
 * reacted, by an open editor or a changed text.
 */
#include "support/GridTyping.h"

#include "platform/grid/Spread.h"
#include "support/ActiveWindow.h"

#include <QTableView>
#include <QTest>

namespace GridTyping {

bool FocusCell(Grid::Spread& grid, int col, int row)
{
    grid.SetActiveCell(col, row);
    grid.View()->setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([&grid] { return grid.View()->hasFocus(); }, 2000);
}

QStringList TypedInto(Grid::Spread& grid, int row)
{
    QStringList typed;
    Grid::SpreadSheet& sheet = grid.Sheet();
    for (int col = 1; col <= sheet.MaxCols(); ++col) {
        if (sheet.ColHidden(col)) continue;
        const QString before = sheet.Text(col, row);
        if (!FocusCell(grid, col, row)) {
            // Listed like a reaction, so a cell that was never typed on can't pass for one that
            // took nothing.
            typed << QString::number(col) + QStringLiteral(": no focus");
            continue;
        }
        ActiveWindow::PressKey(Qt::Key_X);
        bool editing = false;
        for (auto* editor : grid.findChildren<QWidget*>(QStringLiteral("SpreadCellEditor"))) editing = editing || editor->isVisible();
        if (editing) ActiveWindow::PressKey(Qt::Key_Escape);
        // An editor counts even though Escape has closed it by now and the text may be unchanged.
        if (editing || sheet.Text(col, row) != before) typed << QString::number(col) + QLatin1Char(':') + sheet.Text(col, row);
    }
    return typed;
}

} // namespace GridTyping
