/*
 * Appends texts and lines to the last page of a Document, turning a cursor kept in inches into
 * twips as each item is stored. Print and Rule reach the page through Current, which adds the
 * first one on demand. Nothing here wraps text or breaks pages, so the caller watches Y and calls
 * NewPage.
 */
#include "platform/report/PageWriter.h"

#include <cmath>

namespace Report {

// A document that already has pages is carried on: drawing goes to its last page, with the cursor
// at the top left.
PageWriter::PageWriter(Document& document) : m_doc(document) { m_pageOpen = !m_doc.pages.empty(); }

double PageWriter::PrintableWidth() const { return double(m_doc.PrintableWidth()) / TwipsPerInch; }

double PageWriter::TextWidth(const QString& text) const { return Report::TextWidth(m_font, text) / TwipsPerInch; }
double PageWriter::LineHeight() const { return Report::LineHeight(m_font) / TwipsPerInch; }

Page& PageWriter::Current()
{
    if (!m_pageOpen) {
        m_doc.pages.emplace_back();
        m_pageOpen = true;
    }
    return m_doc.pages.back();
}

void PageWriter::Print(const QString& text)
{
    Page& page = Current();
    if (!text.isEmpty()) {
        Text t;
        t.box = QRect(Twips(m_x), Twips(m_y), static_cast<int>(std::ceil(Report::TextWidth(m_font, text))),
                      static_cast<int>(std::ceil(Report::LineHeight(m_font))));
        t.text = text;
        t.font = m_font;
        t.clip = false;
        page.texts.push_back(std::move(t));
    }
    // Runs for an empty text too, which is how Print() leaves a blank line.
    m_y += LineHeight();
    m_x = 0;
}

void PageWriter::Rule(double x1, double y1, double x2, double y2)
{
    Current().lines.push_back({QPoint(Twips(x1), Twips(y1)), QPoint(Twips(x2), Twips(y2)), m_pen});
}

void PageWriter::NewPage()
{
    if (!m_pageOpen) Current(); // a new page before anything drawn still ends a first, empty page
    m_doc.pages.emplace_back();
    m_x = m_y = 0;
}

} // namespace Report
