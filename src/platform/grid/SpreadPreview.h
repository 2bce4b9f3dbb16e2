#pragma once
// The print preview control of a grid: shows the pages that the grid's print would give, one page or
// several at a time, by the view type and zoom the preview window sets.
#include "platform/grid/Spread.h"
#include "platform/grid/SpreadPrint.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <vector>

namespace Grid {

enum class PageViewType { WholePage = 0, Normal = 1, Percentage = 2, PageWidth = 3, PageHeight = 4, Multiple = 5 };

class SpreadPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit SpreadPreview(QWidget* parent = nullptr);

    void SetSpread(Spread* grid); // the grid whose pages are shown; it must outlive the preview's use

    PageViewType ViewType() const { return m_viewType; }
    void SetPageViewType(PageViewType type);
    int PageViewPercentage() const { return m_percentage; }
    void SetPageViewPercentage(int percent);
    int PageMultiCntH() const { return m_across; } // pages across in the several-pages view
    void SetPageMultiCntH(int pages);
    int PageMultiCntV() const { return m_down; }   // pages down in the several-pages view
    void SetPageMultiCntV(int pages);

    int PageCurrent() const { return m_page; }
    void SetPageCurrent(int page);                 // held to 1..PageCount
    // After the source's print settings changed: the current page held to the new count, the view redrawn.
    void Refresh();
    int PageCount() const;
    int PagesPerScreen() const { return m_viewType == PageViewType::Multiple ? m_across * m_down : 1; }
    // 1 zooms in, 2 back to the view type's size, 3 switches between the two.
    void SetZoomState(int state);

    // Where the shown pages stand in the viewport, in its pixels (for drawing and for tests).
    std::vector<QRectF> PageRects() const;
    double Scale() const; // viewport pixels per twip

signals:
    void PageChange(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSizeF PageTwips() const;
    PageLayout Layout() const;
    void Changed();

    QPointer<Spread> m_source;
    PageViewType m_viewType = PageViewType::Percentage;
    int m_percentage = 100;
    int m_across = 1, m_down = 1;
    int m_page = 1;
    bool m_zoomedIn = false;
};

} // namespace Grid
