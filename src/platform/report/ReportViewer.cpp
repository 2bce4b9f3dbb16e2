/*
 * Shows a laid-out document one page at a time, with buttons to move between pages, a zoom list
 * and printing. The widget holds the document, the current page and the job name; SetReport,
 * ShowPage and a zoom change end in Refresh, which sets the buttons, the page label and the sheet
 * from that state. The sheet then repaints through the same Paint the printer uses, so neither a
 * page change nor a zoom needs a new layout.
 */
#include "platform/report/ReportViewer.h"

#include "platform/Ask.h"
#include "platform/NamedWidgets.h"
#include "platform/report/Paint.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Report {

namespace {
// The paper of the shown page, painted at the viewer's zoom.
class Sheet : public QWidget {
public:
    using QWidget::QWidget;
    const Document* doc = nullptr;
    int page = 0;
    double pixelsPerTwip = 1.0 / 15;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Paint leaves the paper unfilled, so the white goes down first, in widget pixels before
        // the scale is set.
        p.fillRect(rect(), Qt::white);
        if (!doc) return;
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(pixelsPerTwip, pixelsPerTwip);
        Paint(p, *doc, page);
    }
};
} // namespace

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent)
{
    using NamedWidgets::Button;
    m_first = Button(this, "cmdFirst", "|<");
    m_previous = Button(this, "cmdPrevious", "<");
    m_next = Button(this, "cmdNext", ">");
    m_last = Button(this, "cmdLast", ">|");
    m_pageOf = NamedWidgets::Named(new QLabel(this), QStringLiteral("lblPageOf"));
    m_zoom = NamedWidgets::Named(new QComboBox(this), QStringLiteral("cbxZoom"));
    // Each entry carries its percentage as item data, which Zoom reads back; index 2 is 100%.
    for (int percent : {50, 75, 100, 125, 150, 200}) m_zoom->addItem(QStringLiteral("%1%").arg(percent), percent);
    m_zoom->setCurrentIndex(2);
    m_print = Button(this, "cmdPrint", "Print");
    m_first->setToolTip(QStringLiteral("First page"));
    m_previous->setToolTip(QStringLiteral("Previous page"));
    m_next->setToolTip(QStringLiteral("Next page"));
    m_last->setToolTip(QStringLiteral("Last page"));

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{m_first, m_previous, m_pageOf, m_next, m_last, m_zoom, m_print})
        bar->addWidget(w);
    bar->addStretch();

    auto* sheet = new Sheet;
    m_sheet = sheet;
    m_sheet->setObjectName(QStringLiteral("ReportPage"));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ReportScroll"));
    m_scroll->setWidget(m_sheet);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bar);
    column->addWidget(m_scroll, 1);

    connect(m_first, &QPushButton::clicked, this, [this] { ShowPage(0); });
    connect(m_previous, &QPushButton::clicked, this, [this] { ShowPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { ShowPage(m_page + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { ShowPage(m_doc ? m_doc->Pages() - 1 : 0); });
    // Connected after the list is filled and the sheet made: adding the first entry changes the
    // index, and Refresh would then reach for a sheet not yet there.
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    connect(m_print, &QPushButton::clicked, this, [this] {
        const ActionResult printed = Print();
        // A result that is no success but has no message is passed over without a box.
        if (!printed && !printed.Message.isEmpty()) Ask::MsgBox(printed.Message, Ask::Buttons::OK, QStringLiteral("Print"), Ask::Icon::Warning);
    });
    Refresh();
}

// The shared pointer keeps the pages alive even after the report that made them is gone. Null
// empties the viewer, which is how Clear works.
void ReportViewer::SetReport(std::shared_ptr<const Document> pages, const QString& jobName)
{
    m_doc = std::move(pages);
    m_job = jobName;
    m_page = 0;
    Refresh();
}

void ReportViewer::Clear() { SetReport(nullptr); }

// Clamps the page asked for, so the buttons can pass one less or one more unchecked. Without pages
// the upper bound is held at 0, because std::clamp needs a low bound no higher than the high one.
void ReportViewer::ShowPage(int page)
{
    const int pages = m_doc ? m_doc->Pages() : 0;
    m_page = std::clamp(page, 0, std::max(0, pages - 1));
    Refresh();
}

double ReportViewer::Zoom() const { return m_zoom->currentData().toInt() / 100.0; }

void ReportViewer::Refresh()
{
    const int pages = m_doc ? m_doc->Pages() : 0;
    m_pageOf->setText(pages ? QStringLiteral("%1 of %2").arg(m_page + 1).arg(pages) : QString());
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < pages);
    m_last->setEnabled(m_page + 1 < pages);
    m_print->setEnabled(pages > 0);
    auto* sheet = static_cast<Sheet*>(m_sheet);
    sheet->doc = pages ? m_doc.get() : nullptr;
    sheet->page = m_page;
    // 96 pixels to the inch at 100%.
    sheet->pixelsPerTwip = Zoom() * 96 / TwipsPerInch;
    const QSize paper = m_doc ? m_doc->paper : QSize(12240, 15840);
    // At 100% a pixel covers 15 twips, so letter paper becomes 816 by 1056 pixels. The fixed size
    // gives the scroll area its range.
    sheet->setFixedSize(qRound(paper.width() * sheet->pixelsPerTwip), qRound(paper.height() * sheet->pixelsPerTwip));
    sheet->setVisible(pages > 0);
    sheet->update();
}

ActionResult ReportViewer::Print()
{
    if (!m_doc || m_doc->pages.empty()) return ActionResult::Declined();
    return Report::Print(*m_doc, m_folder, m_job);
}

} // namespace Report
