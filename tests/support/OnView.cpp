/*
 * Checks what a user can see and reach on a shown page or grid, and clicks grid cells as a mouse
 * does. CoveredControls asks the application which widget lies at a screen point of each named
 * control; CutColumns measures text in the sheet's fonts against the view's column widths. Both
 * return readable lines, with an empty list when nothing was found. The sheet counts columns and
 * rows from 1, with row 0 as its header, while the view's model counts from 0, hence the "- 1"
 * wherever the view is asked.
 */
#include "support/OnView.h"

#include "platform/grid/Spread.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QScreen>
#include <QWidget>

namespace OnView {

namespace {
// widgetAt gives the innermost widget, so a hit on a child of the control counts as the control
// itself. Null, when no widget of this program is at the point, counts as not reachable.
bool Reachable(const QWidget* control, const QWidget* hit)
{
    return hit && (hit == control || control->isAncestorOf(hit));
}

// A control inside a control (a combo's line edit, a grid's viewport) is checked through its owner.
bool InsideNamed(const QWidget* w, const QWidget* page)
{
    // Named parents of other kinds, such as a group box, do not end the walk; it goes on up to the
    // page.
    for (const QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))) {
            if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
            if (p->inherits("QComboBox") || p->inherits("QAbstractSpinBox") || p->inherits("Grid::Spread")) return true;
        }
    return false;
}
} // namespace

QStringList CoveredControls(QWidget* page)
{
    QStringList covered;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !w->isVisible() || w->isWindow()) continue;
        // A child of the page may sit inside a separate window, such as a dialog the page owns; it
        // is not part of this page's view.
        if (w->window() != page->window() || InsideNamed(w, page)) continue;
        const QRegion seen = w->visibleRegion();
        if (seen.isEmpty()) continue; // scrolled out of sight, or a size of nothing
        const QPoint centre = w->rect().center();
        if (w->screen() && !w->screen()->geometry().contains(w->mapToGlobal(centre))) continue; // off the screen: not on view
        // For example, a field 100 wide and 20 high with only its left 30 pixels in sight has its
        // centre at (49, 9), out of view; the point tried is then (14, 9).
        if (!seen.contains(centre)) {
            // Part of it is on view but not its centre: the part in sight must be reachable.
            const QPoint inSight = seen.boundingRect().center();
            QWidget* hit = QApplication::widgetAt(w->mapToGlobal(inSight));
            if (!Reachable(w, hit)) covered << name + QStringLiteral(" (covered by ") + (hit ? hit->objectName() + QLatin1Char(' ') + hit->metaObject()->className() : QStringLiteral("nothing")) + QLatin1Char(')');
            continue;
        }
        QWidget* hit = QApplication::widgetAt(w->mapToGlobal(centre));
        if (!Reachable(w, hit))
            covered << name + QStringLiteral(" (covered by ")
                    + (hit ? hit->objectName() + QLatin1Char(' ') + hit->metaObject()->className() : QStringLiteral("nothing"))
                    + QLatin1Char(')');
    }
    return covered;
}

// A column can give two entries, one for its header and one for its first cell that is too wide.
QStringList CutColumns(Grid::Spread& grid, int maxRows)
{
    QStringList cut;
    QTableView* view = grid.View();
    const Grid::SpreadSheet& sheet = grid.SheetAt(grid.ActiveSheet());
    const QStyle* style = view->style();
    // The room the style takes from a section for its label, and from a cell for its text and grid line.
    const int headerMargin = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view->horizontalHeader());
    // A frame margin of 2 gives 2 * (2 + 1) = 6, and 7 with the grid line: a column 60 wide then
    // holds text up to 53.
    const int cellMargin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + (view->showGrid() ? 1 : 0);
    for (int c = 1; c <= sheet.MaxCols(); ++c) {
        if (view->isColumnHidden(c - 1) || sheet.ColHidden(c)) continue;
        const int width = view->columnWidth(c - 1);
        if (width <= 0) continue;
        const QString header = sheet.Text(c, 0);
        const QFontMetricsF headerFont(sheet.FontOf(c, 0));
        // A header row of two lines or more may wrap its text at its words.
        const QStringList parts = sheet.HeaderWraps() ? header.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts) : QStringList{header};
        for (const QString& part : parts)
            if (view->horizontalHeader()->isVisible() && headerFont.horizontalAdvance(part) + headerMargin > width) {
                cut << sheet.Name() + QStringLiteral(": column %1 header '%2'").arg(c).arg(header);
                break;
            }
        for (int r = 1; r <= std::min(sheet.MaxRows(), maxRows); ++r) {
            // A cell in a span is not bound to the width of this one column.
            if (sheet.RowHidden(r) || sheet.SpanAt(c, r)) continue;
            const Grid::CellKind kind = sheet.TypeOf(c, r).kind;
            if (kind == Grid::CellKind::CheckBox || kind == Grid::CellKind::Button || kind == Grid::CellKind::Picture) continue;
            const QString text = sheet.Text(c, r);
            if (text.isEmpty()) continue;
            if (QFontMetricsF(sheet.FontOf(c, r)).horizontalAdvance(text) + cellMargin > width) {
                cut << sheet.Name() + QStringLiteral(": column %1 row %2 '%3'").arg(c).arg(r).arg(text);
                break;
            }
        }
    }
    return cut;
}

void ClickCell(Grid::Spread& grid, int col, int row)
{
    QTableView* view = grid.View();
    // Pending changes to the sheet and its layout are handled first, so that the index and the
    // rectangle below fit what is drawn.
    QApplication::processEvents();
    const QModelIndex index = view->model()->index(row - 1, col - 1);
    // Scrolling must come before visualRect, which gives the cell's place in the viewport as it is
    // scrolled at that moment.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QApplication::processEvents();
}

} // namespace OnView
