#include "platform/grid/ColumnFit.h"

#include "platform/grid/SpreadSheet.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <cmath>

namespace Grid {

namespace {
// The room the style leaves around a cell's text (and its grid line) and around a header's.
struct FitMargins {
    int cell = 0, header = 0;
};

FitMargins FitMarginsOf(const QStyle& style, const QWidget* view)
{
    const QTableView* table = qobject_cast<const QTableView*>(view);
    return {2 * (style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 1,
            2 * style.pixelMetric(QStyle::PM_HeaderMargin, nullptr, table ? table->horizontalHeader() : nullptr) + 2};
}

double FittedWith(const SpreadSheet& sheet, int col, FitMargins margins)
{
    double wanted = 0;
    const double data = sheet.WidestTextPixels(col);
    if (data > 0) wanted = data + margins.cell;
    if (!sheet.RowHidden(0)) {
        const double header = sheet.HeaderTextPixels(col);
        if (header > 0) wanted = std::max(wanted, header + margins.header);
    }
    return wanted;
}

int ShownWith(const SpreadSheet& sheet, int col, FitMargins margins, double limit)
{
    const double set = sheet.ColWidthPixels(col);
    if (set <= 0) return 0; // hidden, or a width of nothing that hides it
    return int(std::ceil(std::max(set, std::min(FittedWith(sheet, col, margins), limit))));
}
} // namespace

double FittedColPixels(const SpreadSheet& sheet, int col, const QStyle& style, const QWidget* view)
{
    return FittedWith(sheet, col, FitMarginsOf(style, view));
}

std::vector<int> ShownColWidths(const SpreadSheet& sheet, const QTableView& view)
{
    // The style's margins once for every column: a map has hundreds.
    const FitMargins margins = FitMarginsOf(*view.style(), &view);
    const double limit = kFitLimitChars * sheet.CharWidthPixels() + 4;
    std::vector<int> widths(std::size_t(sheet.MaxCols()) + 1, 0);
    for (int c = 1; c <= sheet.MaxCols(); ++c) widths[std::size_t(c)] = ShownWith(sheet, c, margins, limit);
    return widths;
}

} // namespace Grid
