#pragma once
// A cell's solid edges, drawn the same way by the grid's view and by its print.
#include "platform/grid/SpreadTypes.h"

#include <QRectF>

class QPainter;

namespace Grid {

// Fills each edge as a band of the given width (painter units) inside the cell's rectangle.
void DrawCellEdges(QPainter& painter, const QRectF& rect, const CellBorder& border, double width);

} // namespace Grid
