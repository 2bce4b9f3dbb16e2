/*
 * Paints the cells touched by a region straight through their delegates. It first decides whether
 * this walk applies, then works out the visible block of cells and a flag for each of them. Each
 * rectangle of the region is cut to the area that has cells and walked row by row in visual order.
 * One style option is reused throughout, with its rectangle and state set anew for each cell.
 */
#include "platform/grid/CellLoop.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>
#include <vector>

namespace Grid {

bool PaintCells(QTableView& view, const QStyleOptionViewItem& base, const QRegion& region)
{
    QAbstractItemModel* model = view.model();
    QAbstractItemDelegate* delegate = view.itemDelegate();
    QStyle* style = view.style();
    if (!model || !delegate || view.alternatingRowColors() || view.isRightToLeft()
        || qstrcmp(style->metaObject()->className(), "QFusionStyle") != 0)
        return false;
    const QHeaderView* across = view.horizontalHeader();
    const QHeaderView* down = view.verticalHeader();
    // Still ahead of the painter, so the caller can fall back to Qt's walk with nothing drawn.
    if (across->count() == 0 || down->count() == 0) return false;
    const int gridSize = view.showGrid() ? 1 : 0;
    // Last pixel covered by sections, in viewport coordinates: a header 500 long scrolled by 100
    // ends at 399.
    const int lastX = across->length() - across->offset() - 1, lastY = down->length() - down->offset() - 1;
    // The cells on view, each painted once even where the region's rectangles meet in it.
    const int firstRow = std::max(down->visualIndexAt(0), 0);
    int lastRow = down->visualIndexAt(down->height());
    // No section lies at the viewport's far edge when the rows end before it, so the last row is
    // taken.
    if (lastRow == -1) lastRow = model->rowCount(view.rootIndex()) - 1;
    int firstCol = across->visualIndexAt(0), lastCol = across->visualIndexAt(across->width());
    if (firstCol == -1) firstCol = 0;
    if (lastCol == -1) lastCol = across->count() - 1;
    const int cols = lastCol - firstCol + 1;
    std::vector<bool> drawn(std::size_t(std::max(0, (lastRow - firstRow + 1) * cols)));

    QStyleOptionViewItem option = base;
    const QStyle::State state = base.state;
    const QModelIndex current = view.currentIndex();
    const bool focus = (view.hasFocus() || view.viewport()->hasFocus()) && current.isValid();
    const QItemSelectionModel* selection = view.selectionModel();
    QPainter painter(view.viewport());
    for (QRect dirty : region) {
        dirty.setBottom(std::min(dirty.bottom(), lastY));
        dirty.setRight(std::min(dirty.right(), lastX));
        // The rectangle lay wholly beyond the last row or column.
        if (!dirty.isValid()) continue;
        int left = across->visualIndexAt(dirty.left()), right = across->visualIndexAt(dirty.right());
        if (left == -1) left = 0;
        if (right == -1) right = across->count() - 1;
        int bottom = down->visualIndexAt(dirty.bottom());
        if (bottom == -1) bottom = down->count() - 1;
        const int top = down->visualIndexAt(dirty.top());
        if (top == -1 || top > bottom) continue;
        for (int v = top; v <= bottom; ++v) {
            // The loops run over visual positions, while the model wants logical ones; they differ
            // once sections have been moved.
            const int row = down->logicalIndex(v);
            if (down->isSectionHidden(row)) continue;
            const int rowY = view.rowViewportPosition(row), rowHeight = view.rowHeight(row) - gridSize;
            for (int h = left; h <= right; ++h) {
                // Row by row from the first visible cell: with firstRow 10, firstCol 2 and 5
                // columns, the cell at v 11, h 4 has bit 7. Positions outside the visible block
                // are skipped.
                const int bit = (v - firstRow) * cols + h - firstCol;
                if (bit < 0 || bit >= int(drawn.size()) || drawn[std::size_t(bit)]) continue;
                drawn[std::size_t(bit)] = true;
                const int col = across->logicalIndex(h);
                if (across->isSectionHidden(col)) continue;
                const QModelIndex index = model->index(row, col, view.rootIndex());
                if (!index.isValid()) continue;
                // With the grid shown, one pixel at the right and bottom is left free for its
                // lines, which are not drawn here.
                option.rect = QRect(view.columnViewportPosition(col), rowY, view.columnWidth(col) - gridSize, rowHeight);
                // Starts again from the base state, or the selection and focus flags of the
                // previous cell would carry over.
                option.state = state;
                const bool selected = selection && selection->isSelected(index);
                if (selected) option.state |= QStyle::State_Selected;
                if (state & QStyle::State_Enabled) {
                    const bool enabled = model->flags(index) & Qt::ItemIsEnabled;
                    if (!enabled) option.state &= ~QStyle::State_Enabled;
                    option.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
                }
                if (focus && index == current) option.state |= QStyle::State_HasFocus;
                // Fusion leaves the row panel to the common style, which fills it only under a selection.
                if (selected) style->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, &view);
                // Asked for by index, so a delegate set for a single row or column is used.
                view.itemDelegateForIndex(index)->paint(&painter, option, index);
            }
        }
    }
    return true;
}

} // namespace Grid
