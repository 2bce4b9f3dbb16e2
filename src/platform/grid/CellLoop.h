#pragma once
// The view's walk over the cells of a painted region, as Qt's table view walks them, for a grid as the
// screens show it. Qt's walk copies the item option and asks the style for a row panel for every cell;
// in the Fusion style that panel is drawn only under a selected cell.
class QRegion;
class QStyleOptionViewItem;
class QTableView;

namespace Grid {

// Paints the cells of the region with the view's delegates, in Qt's order and with the states Qt gives
// them (selected, current with the focus, enabled); false, painting nothing, where only Qt's own walk
// serves: alternating rows, right to left, a style other than Fusion. The caller leaves views with
// spans to Qt's walk, which draws and clips them first, and a drag under way, which draws its marker.
bool PaintCells(QTableView& view, const QStyleOptionViewItem& base, const QRegion& region);

} // namespace Grid
