#include "platform/grid/ColumnFit.h"

#include "platform/grid/SpreadSheet.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <cmath>

namespace Grid {

double FittedColPixels(const SpreadSheet& sheet, int col, const QStyle& style, const QWidget* view)
{
    const QTableView* table = qobject_cast<const QTableView*>(view);
    // The room the style leaves around a cell's text (and its grid line) and around a header's.
    const int cellMargin = 2 * (style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 1;
    const int headerMargin = 2 * style.pixelMetric(QStyle::PM_HeaderMargin, nullptr, table ? table->horizontalHeader() : nullptr) + 2;
    double wanted = 0;
    const double data = sheet.WidestTextPixels(col);
    if (data > 0) wanted = data + cellMargin;
    if (!sheet.RowHidden(0)) {
        const double header = sheet.HeaderTextPixels(col);
        if (header > 0) wanted = std::max(wanted, header + headerMargin);
    }
    return wanted;
}

int ShownColWidth(const SpreadSheet& sheet, int col, const QTableView& view)
{
    const double set = sheet.ColWidthPixels(col);
    if (set <= 0) return 0; // hidden, or a width of nothing that hides it
    const double wanted = FittedColPixels(sheet, col, *view.style(), &view);
    const double limit = kFitLimitChars * sheet.CharWidthPixels() + 4;
    return int(std::ceil(std::max(set, std::min(wanted, limit))));
}

} // namespace Grid
