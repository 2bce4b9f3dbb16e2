/*
 * Turns a position in the zoom list into settings on a print preview. The texts, the two tables
 * and the index ranges follow one order kept by hand, so a choice added or moved must change in
 * all of them. The overload taking only an index gets its preview from the stored target function
 * and hands it to the other overload.
 */
#include "platform/grid/PreviewZoom.h"

#include "platform/grid/SpreadPreview.h"

namespace Module1 {

namespace {
// Built on first use, so a target can be set even while other statics are still being initialised.
std::function<Grid::SpreadPreview*()>& Target()
{
    static std::function<Grid::SpreadPreview*()> target;
    return target;
}
} // namespace

QStringList PreviewZoomChoices()
{
    return {QStringLiteral("200%"),       QStringLiteral("150%"),        QStringLiteral("100%"),
            QStringLiteral("75%"),        QStringLiteral("50%"),         QStringLiteral("25%"),
            QStringLiteral("10%"),        QStringLiteral("Page Width"),  QStringLiteral("Page Height"),
            QStringLiteral("Whole Page"), QStringLiteral("Two Pages"),   QStringLiteral("Three Pages"),
            QStringLiteral("Four Pages"), QStringLiteral("Six Pages")};
}

void SetPreviewZoom(Grid::SpreadPreview& preview, int index)
{
    using Grid::PageViewType;
    static const int percentages[] = {200, 150, 100, 75, 50, 25, 10};
    struct Multi {
        int across, down;
    };
    // Indexes 10 to 13 land here less 10: index 12 takes entry 2, two across and two down, for
    // "Four Pages".
    static const Multi multiples[] = {{2, 1}, {3, 1}, {2, 2}, {3, 2}};
    if (index >= 0 && index <= 6) {
        preview.SetPageViewType(PageViewType::Percentage);
        preview.SetPageViewPercentage(percentages[index]);
    } else if (index == 7) {
        preview.SetPageViewType(PageViewType::PageWidth);
    } else if (index == 8) {
        preview.SetPageViewType(PageViewType::PageHeight);
    } else if (index == 9) {
        preview.SetPageViewType(PageViewType::WholePage);
    } else if (index >= 10 && index <= 13) {
        preview.SetPageViewType(PageViewType::Multiple);
        preview.SetPageMultiCntH(multiples[index - 10].across);
        preview.SetPageMultiCntV(multiples[index - 10].down);
    }
}

void SetPreviewZoom(int index)
{
    // The index is checked before the target is called, since that call may create the window.
    if (index < 0 || index > 13 || !Target()) return;
    if (Grid::SpreadPreview* preview = Target()()) SetPreviewZoom(*preview, index);
}

void SetPreviewTarget(std::function<Grid::SpreadPreview*()> target) { Target() = std::move(target); }

} // namespace Module1
