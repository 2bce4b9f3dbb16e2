/*
 * Draws the items of a laid-out page with QPainter and sends whole documents to the printer. Print
 * sets a scale from twips to the printer's dots and calls Paint once per page. Paint shifts to the
 * printable area and draws layer by layer, so the order of its loops decides what covers what. It
 * restores the painter's state at the end, ready for the next page.
 */
#include "platform/report/Paint.h"

#include "platform/Printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace Report {

namespace {
int Flags(const Text& t)
{
    int flags = Qt::AlignTop;
    switch (t.align) {
    case Align::Left: flags |= Qt::AlignLeft; break;
    case Align::Center: flags |= Qt::AlignHCenter; break;
    case Align::Right: flags |= Qt::AlignRight; break;
    }
    if (t.wrap) flags |= Qt::TextWordWrap;
    if (!t.clip) flags |= Qt::TextDontClip;
    return flags;
}
} // namespace

void Paint(QPainter& painter, const Document& document, int index)
{
    if (index < 0 || index >= document.Pages()) return;
    const Page& page = document.pages[static_cast<std::size_t>(index)];
    painter.save();
    painter.translate(document.left, document.top);
    painter.setPen(Qt::NoPen);
    for (const Fill& f : page.fills) painter.fillRect(f.rect, f.color);
    for (const Picture& p : page.pictures) painter.drawImage(QRectF(p.rect), p.image);
    // Frames are outlines only; a brush would cover the fills and pictures already drawn.
    painter.setBrush(Qt::NoBrush);
    for (const Box& b : page.boxes) {
        painter.setPen(QPen(Qt::black, b.pen));
        painter.drawRect(b.rect);
    }
    painter.setPen(Qt::black);
    Font current{};
    painter.setFont(QtFont(current));
    for (const Text& t : page.texts) {
        if (!(t.font == current)) {
            current = t.font;
            painter.setFont(QtFont(current));
        }
        painter.drawText(t.box, Flags(t), t.text);
    }
    for (const Line& l : page.lines) {
        // Flat caps end a line exactly at its points; Qt's default square cap would run on by half
        // the pen width.
        painter.setPen(QPen(Qt::black, l.pen, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(l.from, l.to);
    }
    painter.restore();
}

ActionResult Print(const Document& document, const QString& outputFolder, const QString& jobName)
{
    if (document.pages.empty()) return ActionResult::Done();
    Printer::Job job(outputFolder, jobName); // titled with its name
    QPrinter& printer = job.Device();
    printer.setFullPage(true); // places count from the paper's edge, the same on every printer
    printer.setPageOrientation(document.Landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer)) return ActionResult::Failed(QStringLiteral("The printer could not be started."));
    // At 1200 dots per inch this is 0.833, so 1440 twips cover 1200 dots.
    const double scale = printer.resolution() / double(TwipsPerInch);
    painter.scale(scale, scale);
    for (int i = 0; i < document.Pages(); ++i) {
        // The painter begins on a first page, so only the later ones have to be asked for.
        if (i > 0) printer.newPage();
        Paint(painter, document, i);
    }
    painter.end();
    job.Finish();
    return ActionResult::Done();
}

} // namespace Report
