#pragma once
// Drawing a document straight onto its pages as a program draws on the printer: a current position in
// inches from the top left of the printable area, a current font and pen, and texts that end their line.
//
//     Report::Document doc;           // letter, portrait, 0.25 in printable-area margins
//     Report::PageWriter out(doc);
//     out.SetFont({Report::Face::Serif, 12});
//     out.SetX((out.PrintableWidth() - out.TextWidth(title)) / 2);
//     out.Print(title);               // y moves down one line height, x back to 0
//     out.Rule(0, out.Y(), out.PrintableWidth(), out.Y());
//     out.NewPage();
//
// The first page is begun by the first thing drawn; a document with nothing drawn has no pages.
#include "platform/report/Page.h"

namespace Report {

class PageWriter {
public:
    explicit PageWriter(Document& document);

    double X() const { return m_x; }
    double Y() const { return m_y; }
    void SetX(double inches) { m_x = inches; }
    void SetY(double inches) { m_y = inches; }
    double PrintableWidth() const;  // inches

    void SetFont(const Font& font) { m_font = font; }
    void SetPen(int twips) { m_pen = twips; }

    double TextWidth(const QString& text) const; // inches, in the current font
    double LineHeight() const;                   // inches, of the current font

    // The text at the current position; then y is one line lower and x back at the left edge.
    void Print(const QString& text = QString());
    void Rule(double x1, double y1, double x2, double y2); // a line in the current pen
    void NewPage();
    int PageNumber() const { return static_cast<int>(m_doc.pages.size()); } // from 1; 0 before anything

private:
    Page& Current();

    Document& m_doc;
    double m_x = 0, m_y = 0;
    Font m_font;
    int m_pen = 15;
    bool m_pageOpen = false;
};

} // namespace Report
