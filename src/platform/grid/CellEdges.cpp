/*
 * Draws borders as filled rectangles instead of pen strokes, so they stay inside the cell.
 */
#include "platform/grid/CellEdges.h"

#include <QPainter>
#include <algorithm>

namespace Grid {

void DrawCellEdges(QPainter& painter, const QRectF& rect, const CellBorder& border, double width)
{
    if (border.edges == 0) return;
    const QColor color = ToQColor(border.color);
    // Keeps a band from spilling out of a small cell: width 2 in a cell 10 wide and 1 high gives
    // 1.
    const double w = std::min({width, rect.width(), rect.height()});
    if (border.edges & Edge::Left) painter.fillRect(QRectF(rect.left(), rect.top(), w, rect.height()), color);
    if (border.edges & Edge::Right) painter.fillRect(QRectF(rect.right() - w, rect.top(), w, rect.height()), color);
    if (border.edges & Edge::Top) painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), w), color);
    if (border.edges & Edge::Bottom) painter.fillRect(QRectF(rect.left(), rect.bottom() - w, rect.width(), w), color);
}

} // namespace Grid
