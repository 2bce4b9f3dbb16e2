/*
 * Turns a laid-out document into one HTML file or a one-sheet workbook, both behind the same check
 * of document and folder. The HTML export walks the pages once and places each item by its own
 * coordinates. The workbook export first gathers the texts that go out and the detail fields'
 * edges over all pages, numbers the columns from them, and only then writes rows, because a
 * column's number depends on the whole document. Both end with a Close whose failure is returned
 * to the caller, and the last page is reported after it.
 */
#include "platform/report/Export.h"

#include "platform/Html.h"
#include "platform/HtmlPage.h"
#include "platform/XlsxBook.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <map>

namespace Report {

namespace {

// Runs before either export opens its output. The document is tested first, so with both a missing
// report and a bad folder the caller hears about the report.
ActionResult CanWrite(const Document* document, const QString& folder)
{
    if (!document || document->pages.empty()) return ActionResult::Failed(QStringLiteral("There is no report to export yet."));
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return ActionResult::Failed(QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder)));
    if (!info.isWritable())
        return ActionResult::Failed(QStringLiteral("The folder %1 cannot be written to.").arg(QDir::toNativeSeparators(folder)));
    return ActionResult::Done();
}

// A twip is a twentieth of a point, so two decimals hold every value exactly: 1 twip is 0.05pt,
// 250 twips are 12.50pt.
QString Pt(int twips) { return QString::number(twips / double(TwipsPerPoint), 'f', 2) + QStringLiteral("pt"); }

// The offsets move the position only, never the size. WritePage passes the document's left and
// top, which turns positions inside the printed area into positions from the paper's corner.
QString Place(const QRect& r, int dx, int dy)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4")
        .arg(Pt(r.left() + dx), Pt(r.top() + dy), Pt(r.width()), Pt(r.height()));
}

QString Css(const Font& f)
{
    // Indexed by the face's enum value, so the order here must follow the enum's. The names take
    // single quotes because the style attribute around them uses double ones.
    static const char* families[] = {"'Liberation Sans',Arial,sans-serif", "'Liberation Serif','Times New Roman',serif",
                                     "'Liberation Mono','Courier New',monospace"};
    // CSS wants this order in the font shorthand: style and weight, then size, then family.
    QString css = QStringLiteral("font:%1%2%3pt %4")
                      .arg(f.italic ? QStringLiteral("italic ") : QString(), f.bold ? QStringLiteral("bold ") : QString())
                      .arg(f.points)
                      .arg(QLatin1String(families[static_cast<int>(f.face)]));
    if (f.underline) css += QStringLiteral(";text-decoration:underline");
    return css;
}

// The picture travels inside the page as base64 text, so the HTML needs no image files beside it.
QString PngData(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// The order of the loops is the stacking order: absolutely placed elements cover those written
// before them, so fills lie under pictures, boxes, texts and lines.
void WritePage(HtmlPage& out, const Document& doc, const Page& page)
{
    const int dx = doc.left, dy = doc.top;
    out.Line(QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">").arg(Pt(doc.paper.width()), Pt(doc.paper.height())));
    for (const Fill& f : page.fills)
        out.Line(QStringLiteral("<div style=\"%1;background:%2\"></div>").arg(Place(f.rect, dx, dy), f.color.name()));
    for (const Picture& p : page.pictures)
        out.Line(QStringLiteral("<img alt=\"\" style=\"%1\" src=\"%2\">").arg(Place(p.rect, dx, dy), PngData(p.image)));
    // With border-box the border is drawn inside the given width and height, so a thick pen does
    // not make the box larger.
    for (const Box& b : page.boxes)
        out.Line(QStringLiteral("<div style=\"%1;border:%2 solid #000;box-sizing:border-box\"></div>").arg(Place(b.rect, dx, dy), Pt(b.pen)));
    for (const Text& t : page.texts) {
        static const char* aligns[] = {"left", "center", "right"};
        // All values go in through a single arg call, so a "%1" inside the report's own text is
        // not taken for a place marker.
        out.Line(QStringLiteral("<div style=\"%1;%2;text-align:%3;white-space:%4\">%5</div>")
                     .arg(Place(t.box, dx, dy), Css(t.font), QLatin1String(aligns[static_cast<int>(t.align)]),
                          t.wrap ? QStringLiteral("pre-wrap") : QStringLiteral("pre"), Html::Escaped(t.text)));
    }
    // Level and upright lines become one border of an empty div, moved back by half the pen so
    // that the stroke is centred: a pen of 20 at y 100 covers 90 to 110. A slanted line needs an
    // svg, with its end points counted from the span's corner; its inline overflow overrides the
    // style sheet's hidden, which would cut the stroke at the edges.
    for (const Line& l : page.lines) {
        const QRect span = QRect(l.from, l.to).normalized();
        if (l.from.y() == l.to.y())
            out.Line(QStringLiteral("<div style=\"%1;border-top:%2 solid #000\"></div>")
                         .arg(Place(QRect(span.left(), span.top() - l.pen / 2, span.width(), 0), dx, dy), Pt(l.pen)));
        else if (l.from.x() == l.to.x())
            out.Line(QStringLiteral("<div style=\"%1;border-left:%2 solid #000\"></div>")
                         .arg(Place(QRect(span.left() - l.pen / 2, span.top(), 0, span.height()), dx, dy), Pt(l.pen)));
        else
            out.Line(QStringLiteral("<svg style=\"%1;overflow:visible\"><line x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\" "
                                    "stroke=\"#000\" stroke-width=\"%6\"/></svg>")
                         .arg(Place(span, dx, dy), Pt(l.from.x() - span.left()), Pt(l.from.y() - span.top()),
                              Pt(l.to.x() - span.left()), Pt(l.to.y() - span.top()), Pt(l.pen)));
    }
    out.Line(QStringLiteral("</div>"));
}

// The texts of one band in rows: a text joins the row its vertical middle falls in (or whose middle
// falls in it), so captions of one and two lines share a row and a title above them does not.
std::vector<std::vector<const Text*>> Rows(std::vector<const Text*> texts)
{
    // Top first, then left: this order decides which text opens a row, and it stays the order of
    // the texts within the row.
    std::sort(texts.begin(), texts.end(), [](const Text* a, const Text* b) {
        return a->box.top() != b->box.top() ? a->box.top() < b->box.top() : a->box.left() < b->box.left();
    });
    struct Row {
        int top, bottom;
        std::vector<const Text*> texts;
    };
    std::vector<Row> rows;
    for (const Text* t : texts) {
        // A two-line caption at top 0, height 480, opens a row from 0 to 480; a one-line caption
        // at top 240, height 240, has its middle at 360 and joins it.
        const int top = t->box.top(), bottom = top + t->box.height(), middle = top + t->box.height() / 2;
        auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) {
            const int rowMiddle = (r.top + r.bottom) / 2;
            return (middle >= r.top && middle < r.bottom) || (rowMiddle >= top && rowMiddle < bottom);
        });
        // A row keeps the bounds of the text that opened it. Later texts do not stretch it, so a
        // chain of overlapping texts cannot grow into one tall row.
        if (row == rows.end()) rows.push_back({top, bottom, {t}});
        else row->texts.push_back(t);
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.top < b.top; });
    std::vector<std::vector<const Text*>> out;
    for (Row& r : rows) out.push_back(std::move(r.texts));
    return out;
}

// The column a text goes into, keyed by a left edge. The detail band's texts are the fields, each at
// its own left edge; a caption or heading that lies over one field alone takes that field's edge, so a
// caption set a little off its field shares its column. A text over several fields or none keeps its own.
class ColumnEdges {
public:
    void AddField(const QRect& box)
    {
        // A new edge starts at 0 and takes the field's right side; the same edge met again, as on
        // every further page, keeps the widest.
        int& right = m_fields[box.left()];
        right = std::max(right, box.left() + box.width());
    }
    int EdgeOf(const QRect& box) const
    {
        // The right side is left plus width, one past QRect::right(), so widths and overlaps are
        // plain differences.
        const int left = box.left(), right = left + box.width();
        int edge = left, over = 0;
        for (const auto& [fieldLeft, fieldRight] : m_fields) {
            // Over a field: more than half of the narrower of the two lies over the other.
            const int shared = std::min(right, fieldRight) - std::max(left, fieldLeft);
            // A caption from 990 to 1990 shares 990 with a field from 1000 to 2200; twice that
            // exceeds the narrower width of 1000, so it counts. Exactly half does not.
            if (shared <= 0 || 2 * shared <= std::min(right - left, fieldRight - fieldLeft)) continue;
            edge = fieldLeft;
            ++over;
        }
        return over == 1 ? edge : left;
    }

private:
    std::map<int, int> m_fields; // left edge -> rightmost right edge
};

} // namespace

ActionResult ExportHtml(const Document* document, const QString& folder, const QString& prefix, const Progress& progress)
{
    if (const ActionResult can = CanWrite(document, folder); !can) return can;
    HtmlPage out(folder, prefix + QStringLiteral(".html"));
    out.Line(QStringLiteral("<!DOCTYPE html>"));
    out.Line(QStringLiteral("<html><head><meta charset=\"us-ascii\"><title>%1</title>").arg(Html::Escaped(prefix)));
    // The page is the positioned parent, so each item's left and top count from its corner; in
    // print each page ends with a break.
    out.Line(QStringLiteral("<style>body{background:#eee;margin:0}"
                            ".page{position:relative;overflow:hidden;background:#fff;margin:12pt auto;page-break-after:always}"
                            ".page div,.page img,.page svg{position:absolute;overflow:hidden;margin:0}</style>"));
    out.Line(QStringLiteral("</head><body>"));
    const int pages = document->Pages();
    for (int i = 0; i < pages; ++i) {
        WritePage(out, *document, document->pages[static_cast<std::size_t>(i)]);
        // With three pages the loop reports 1 and 2; the 3 waits for Close and does not come if
        // that fails.
        if (progress && i + 1 < pages) progress(i + 1, pages);
    }
    out.Line(QStringLiteral("</body></html>"));
    if (const ActionResult closed = out.Close(); !closed) return closed;
    if (progress) progress(pages, pages);
    return ActionResult::Done();
}

ActionResult ExportXlsx(const Document* document, const QString& folder, const QString& prefix, const Progress& progress)
{
    if (const ActionResult can = CanWrite(document, folder); !can) return can;
    // The bands that go out, page by page, and the columns their texts' edges make.
    std::vector<std::vector<std::vector<const Text*>>> bandsOfPage(document->pages.size());
    ColumnEdges edges;
    std::vector<const Text*> captions; // the texts outside the detail band
    for (std::size_t p = 0; p < document->pages.size(); ++p) {
        const Page& page = document->pages[p];
        std::vector<std::vector<const Text*>> bands(page.bands.size());
        for (const Text& t : page.texts) {
            // A negative band marks a text that belongs to no band; any other value is used as an
            // index into the page's bands.
            if (t.band < 0) continue;
            const BandKind kind = page.bands[static_cast<std::size_t>(t.band)].kind;
            if ((kind == BandKind::PageHeader && p == 0) || kind == BandKind::GroupHeader || kind == BandKind::Detail) {
                bands[static_cast<std::size_t>(t.band)].push_back(&t);
                if (kind == BandKind::Detail) edges.AddField(t.box);
                else captions.push_back(&t);
            }
        }
        // Bands left empty, such as skipped footers, are dropped here and make no rows.
        for (auto& band : bands)
            if (!band.empty()) bandsOfPage[p].push_back(std::move(band));
    }
    // A caption's edge where it differs from its own; then the columns, the distinct edges in order.
    QHash<const Text*, int> movedTo;
    // Asked only after every page's fields are in: a field added later could change which edge a
    // caption takes.
    for (const Text* t : captions)
        if (const int edge = edges.EdgeOf(t->box); edge != t->box.left()) movedTo.insert(t, edge);
    const auto edgeOf = [&movedTo](const Text* t) { return movedTo.value(t, t->box.left()); };
    std::map<int, int> columns;
    for (const auto& page : bandsOfPage)
        for (const auto& band : page)
            for (const Text* t : band) columns[edgeOf(t)] = 0;
    int next = 1;
    // The map runs in order of left edge, so edges 100, 1500 and 3000 become columns 1, 2 and 3.
    for (auto& [left, column] : columns) column = next++;

    const QString path = QDir(folder).filePath(prefix + QStringLiteral(".xlsx"));
    XlsxBook book(path);
    int row = 1;
    const int pages = document->Pages();
    for (int p = 0; p < pages; ++p) {
        for (const auto& band : bandsOfPage[static_cast<std::size_t>(p)])
            for (const auto& line : Rows(band)) {
                QHash<int, QString> joined; // two texts of one column share its cell
                for (const Text* t : line) {
                    // Every text here also went through the loop that filled the map, so the
                    // lookup finds its column and adds none.
                    const int col = columns[edgeOf(t)];
                    // A number that follows a text in the same cell is joined to it as text:
                    // "Total" and then 12.50 give "Total 12.50".
                    if (t->number && !joined.contains(col)) book.SetNumber(row, col, *t->number, t->format);
                    else {
                        QString& text = joined[col];
                        text = text.isEmpty() ? t->text.trimmed() : text + QLatin1Char(' ') + t->text.trimmed();
                        book.SetText(row, col, text);
                    }
                }
                // The row runs on across bands and pages, so a page break leaves no gap in the
                // sheet.
                ++row;
            }
        if (progress && p + 1 < pages) progress(p + 1, pages);
    }
    if (const ActionResult closed = book.Close(); !closed) return closed;
    if (progress) progress(pages, pages);
    return ActionResult::Done();
}

} // namespace Report
