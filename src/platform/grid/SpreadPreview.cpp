/*
 * Draws the pages of a grid's active sheet in a scrolling viewport, with the Paginate and
 * RenderPage code that printing uses. The setters store a page, view type or zoom and then call
 * Changed, which works out the scroll ranges from Scale and asks for a repaint. Nothing of the
 * layout is cached: PageCount, PageRects and paintEvent paginate the sheet again when called, so
 * they follow the sheet and its print settings as they are at that moment. Changed and PageRects
 * must agree on page size, gaps and pages shown, or the scroll bars would not reach the drawn
 * pages.
 */
#include "platform/grid/SpreadPreview.h"

#include "platform/grid/Spread.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace Grid {

namespace {
constexpr double kGap = 12; // pixels around and between pages
}

SpreadPreview::SpreadPreview(QWidget* parent) : QAbstractScrollArea(parent)
{
    // paintEvent fills the whole viewport itself.
    viewport()->setAutoFillBackground(false);
}

void SpreadPreview::SetSpread(Spread* grid)
{
    m_source = grid;
    // The page goes back to 1 without a PageChange; SetPageCurrent and Refresh are what emit it.
    m_page = 1;
    Changed();
}

void SpreadPreview::SetPageViewType(PageViewType type)
{
    m_viewType = type;
    m_zoomedIn = false;
    Changed();
}

void SpreadPreview::SetPageViewPercentage(int percent)
{
    m_percentage = std::clamp(percent, 1, 1000);
    Changed();
}

void SpreadPreview::SetPageMultiCntH(int pages)
{
    m_across = std::max(1, pages);
    Changed();
}

void SpreadPreview::SetPageMultiCntV(int pages)
{
    m_down = std::max(1, pages);
    Changed();
}

void SpreadPreview::SetPageCurrent(int page)
{
    // The inner max keeps the clamp's upper bound at 1 or more when there are no pages.
    const int clamped = std::clamp(page, 1, std::max(1, PageCount()));
    // Told before the early return, so the grid's print page is set even when the preview's own
    // page stays.
    if (m_source) m_source->SetPrintCurrentPage(clamped);
    if (clamped == m_page) return;
    m_page = clamped;
    Changed();
    emit PageChange(m_page);
}

void SpreadPreview::Refresh()
{
    const int clamped = std::clamp(m_page, 1, std::max(1, PageCount()));
    const bool moved = clamped != m_page;
    m_page = clamped;
    if (m_source) m_source->SetPrintCurrentPage(m_page);
    Changed();
    if (moved) emit PageChange(m_page);
}

void SpreadPreview::SetZoomState(int state)
{
    if (state == 1) m_zoomedIn = true;
    else if (state == 2) m_zoomedIn = false;
    else if (state == 3) m_zoomedIn = !m_zoomedIn;
    Changed();
}

QSizeF SpreadPreview::PageTwips() const
{
    // Without a source the page is portrait, so Scale still has a size to divide by.
    return LetterPageTwips(m_source ? m_source->Print().orientation : 1);
}

PageLayout SpreadPreview::Layout() const
{
    if (!m_source) return {};
    // The preview pages through the whole sheet; a print range narrows only what is printed.
    PrintSettings all = m_source->Print();
    all.range = PrintRange::All;
    const SpreadSheet& sheet = m_source->SheetAt(m_source->ActiveSheet());
    return Paginate(sheet, all, PageTwips());
}

int SpreadPreview::PageCount() const { return m_source ? Layout().PageCount() : 0; }

double SpreadPreview::Scale() const
{
    const QSizeF page = PageTwips();
    const double dpi = logicalDpiX();
    const double w = std::max(1.0, viewport()->width() - 2 * kGap);
    const double h = std::max(1.0, viewport()->height() - 2 * kGap);
    // True size: at 96 pixels to the inch a letter page of 12240 twips is 816 pixels wide.
    double scale = dpi / 1440.0;
    switch (m_viewType) {
    case PageViewType::WholePage: scale = std::min(w / page.width(), h / page.height()); break;
    case PageViewType::Normal: break;
    case PageViewType::Percentage: scale *= m_percentage / 100.0; break;
    case PageViewType::PageWidth: scale = w / page.width(); break;
    case PageViewType::PageHeight: scale = h / page.height(); break;
    case PageViewType::Multiple:
        // The gaps between pages come off first: three across leave w - 24 pixels for the three
        // widths.
        scale = std::min((w - (m_across - 1) * kGap) / (m_across * page.width()),
                         (h - (m_down - 1) * kGap) / (m_down * page.height()));
        break;
    }
    // Twice the view's size, but at least true size: 0.02 would double to 0.04, so at 96 dpi it
    // becomes 0.0667.
    if (m_zoomedIn) scale = std::max(scale * 2, dpi / 1440.0);
    // In a tiny viewport the gaps can exceed the room and turn the Multiple scale negative; the
    // floor keeps it positive.
    return std::max(scale, 1e-4);
}

std::vector<QRectF> SpreadPreview::PageRects() const
{
    std::vector<QRectF> rects;
    const int count = PageCount();
    if (count == 0) return rects;
    const double scale = Scale();
    const QSizeF size = PageTwips() * scale;
    const int across = m_viewType == PageViewType::Multiple && !m_zoomedIn ? m_across : 1;
    const int down = m_viewType == PageViewType::Multiple && !m_zoomedIn ? m_down : 1;
    const double contentW = across * size.width() + (across - 1) * kGap;
    // Centred while the content fits; once wider than the viewport it starts one gap in and
    // scrolls.
    const double x0 = std::max(kGap, (viewport()->width() - contentW) / 2) - horizontalScrollBar()->value();
    const double y0 = kGap - verticalScrollBar()->value();
    for (int j = 0; j < down; ++j)
        for (int i = 0; i < across; ++i) {
            // Left to right, then down: from page 2, a two by two view holds pages 2 and 3 above 4
            // and 5.
            const int page = m_page + j * across + i;
            if (page > count) return rects;
            rects.emplace_back(x0 + i * (size.width() + kGap), y0 + j * (size.height() + kGap), size.width(), size.height());
        }
    return rects;
}

void SpreadPreview::Changed()
{
    const double scale = Scale();
    const QSizeF size = PageTwips() * scale;
    const int across = m_viewType == PageViewType::Multiple && !m_zoomedIn ? m_across : 1;
    const int down = m_viewType == PageViewType::Multiple && !m_zoomedIn ? m_down : 1;
    // One gap more than there are pages, for the outer margins on both sides.
    const int contentW = int(across * size.width() + (across + 1) * kGap);
    const int contentH = int(down * size.height() + (down + 1) * kGap);
    horizontalScrollBar()->setRange(0, std::max(0, contentW - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, contentH - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    viewport()->update();
}

void SpreadPreview::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    Changed();
}

void SpreadPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    if (!m_source) return;
    const PageLayout layout = Layout();
    const SpreadSheet& sheet = m_source->SheetAt(m_source->ActiveSheet());
    const double scale = Scale();
    const auto rects = PageRects();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const QRectF& r = rects[i];
        painter.fillRect(r.translated(3, 3), QColor(0x40, 0x40, 0x40));
        painter.fillRect(r, Qt::white);
        painter.save();
        painter.setClipRect(r);
        // Moved in pixels before scaling to twips; the other way round the offset would be scaled
        // too.
        painter.translate(r.topLeft());
        painter.scale(scale, scale);
        // RenderPage takes an index from 0, and rects[i] belongs to page m_page + i.
        RenderPage(painter, sheet, m_source->Print(), layout, m_page - 1 + int(i));
        painter.restore();
    }
}

} // namespace Grid
