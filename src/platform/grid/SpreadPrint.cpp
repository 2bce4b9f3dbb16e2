/*
 * Splits a sheet into printed pages and draws them, measuring in twips so that one drawing routine
 * serves both printer and screen. Paginate picks the columns and rows, finds a scale and deals
 * them out to pages; RenderPage draws one page of that layout, and PrintSheet runs through them on
 * a printer. RenderPage works out the header, footer and heading sizes again from the settings
 * instead of reading them from the layout, so both must be given the same sheet and the same
 * margins, headers and heading switches. The caller scales the painter from twips to device units
 * beforehand.
 */
#include "platform/grid/SpreadPrint.h"

#include "platform/Printer.h"
#include "platform/grid/CellEdges.h"
#include "platform/grid/PrintFit.h"
#include "platform/grid/SpreadSheet.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace Grid {

namespace {
constexpr double kTwipsPerPixel = 15.0;
constexpr double kPad = kPrintPad;   // text inset inside a cell, twips
constexpr double kHeaderGap = 120.0; // between the page header (or footer) and the grid
constexpr Bgr kGridLine = 0xC0C0C0;
constexpr Bgr kShadow = 0xE0E0E0;

// The tallest of the three parts sets the height. An empty part still counts, at its own or the
// default size, so a line without text keeps its height, and small text alone does not make a line
// lower than the default font.
double HeaderLineHeight(const QFont& base, const HeaderLine& line)
{
    // A font sized in pixels reports a point size of -1, so 9 points stand in.
    const double defaultPts = base.pointSizeF() > 0 ? base.pointSizeF() : 9.0;
    double h = 0;
    for (const HeaderPart* part : {&line.left, &line.center, &line.right}) {
        const double pts = part->points > 0 ? part->points : defaultPts;
        h = std::max(h, QFontMetricsF(TwipsFont(base, pts)).height());
    }
    return h;
}

double LinesHeight(const QFont& base, const std::vector<HeaderLine>& lines)
{
    double h = 0;
    for (const auto& line : lines) h += HeaderLineHeight(base, line);
    return h;
}

// Blank headers and footers take no room, not even the gap to the grid; Paginate and RenderPage
// both rely on this test.
bool IsBlank(const std::vector<HeaderLine>& lines)
{
    for (const auto& l : lines)
        if (!l.left.text.isEmpty() || !l.center.text.isEmpty() || !l.right.text.isEmpty()) return false;
    return true;
}

void DrawLines(QPainter& p, const QFont& base, const std::vector<HeaderLine>& lines, double left, double right, double top)
{
    const double defaultPts = base.pointSizeF() > 0 ? base.pointSizeF() : 9.0;
    double y = top;
    p.setPen(Qt::black);
    for (const auto& line : lines) {
        const double h = HeaderLineHeight(base, line);
        const std::pair<const HeaderPart*, int> parts[] = {
            {&line.left, Qt::AlignLeft}, {&line.center, Qt::AlignHCenter}, {&line.right, Qt::AlignRight}};
        for (const auto& [part, align] : parts) {
            if (part->text.isEmpty()) continue;
            p.setFont(TwipsFont(base, part->points > 0 ? part->points : defaultPts));
            // The three parts share the full width and are told apart by alignment, so long ones
            // can overlap. Bottom alignment sets parts of different sizes on the same lower edge.
            p.drawText(QRectF(left, y, right - left, h), align | Qt::AlignBottom | Qt::TextDontClip, part->text);
        }
        y += h;
    }
}

double RowTwips(const SpreadSheet& s, int row) { return s.RowHeightPixels(row) * kTwipsPerPixel; }

int AlignFlags(const SpreadSheet& s, int col, int row)
{
    int flags = 0;
    switch (s.HAlignOf(col, row)) {
    case HAlign::Left: flags |= Qt::AlignLeft; break;
    case HAlign::Center: flags |= Qt::AlignHCenter; break;
    case HAlign::Right: flags |= Qt::AlignRight; break;
    // Without a set alignment, numeric cell types go right and the others left, whatever the text
    // holds.
    case HAlign::Default: flags |= s.TypeOf(col, row).IsNumeric() ? Qt::AlignRight : Qt::AlignLeft; break;
    }
    switch (s.VAlignOf(col, row)) {
    case VAlign::Top: flags |= Qt::AlignTop; break;
    case VAlign::Bottom: flags |= Qt::AlignBottom; break;
    default: flags |= Qt::AlignVCenter; break;
    }
    return flags;
}

// Draws the content alone: the background and grid line must be there already, since neither is
// painted here. It leaves its font and pen set on the painter.
void DrawCellContent(QPainter& p, const SpreadSheet& s, const PrintSettings& ps, int col, int row, const QRectF& rect)
{
    const CellType& type = s.TypeOf(col, row);
    const QRectF inner = rect.adjusted(kPad, 0, -kPad, 0);
    p.setFont(TwipsFont(s.FontOf(col, row), s.FontSize(col, row)));
    p.setPen(ps.color ? ToQColor(s.ForeColor(col, row)) : QColor(Qt::black));
    switch (type.kind) {
    case CellKind::CheckBox: {
        const double box = std::min(rect.height() - 2 * kPad, 200.0);
        // Centring applies to a box without a caption; with one, the box stays at the left so that
        // the caption can follow it.
        const double x = type.caption.isEmpty() && s.HAlignOf(col, row) == HAlign::Center
            ? rect.center().x() - box / 2 : inner.left();
        const QRectF boxRect(x, rect.center().y() - box / 2, box, box);
        p.save();
        p.setPen(QPen(Qt::black, 15));
        p.setBrush(Qt::NoBrush);
        p.drawRect(boxRect);
        if (s.IsChecked(col, row)) {
            // The tick is two strokes that meet at 45% across and 80% down the box.
            p.drawLine(boxRect.topLeft() + QPointF(box * 0.2, box * 0.5), boxRect.topLeft() + QPointF(box * 0.45, box * 0.8));
            p.drawLine(boxRect.topLeft() + QPointF(box * 0.45, box * 0.8), boxRect.topLeft() + QPointF(box * 0.85, box * 0.2));
        }
        // Brings back the cell's text colour for the caption, after the black pen of the box.
        p.restore();
        if (!type.caption.isEmpty())
            p.drawText(inner.adjusted(box + kPad, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, type.caption);
        return;
    }
    case CellKind::Button:
        p.save();
        p.setPen(QPen(Qt::gray, 15));
        p.setBrush(QColor(0xE0, 0xE0, 0xE0));
        p.drawRect(rect.adjusted(15, 15, -15, -15));
        p.restore();
        p.drawText(inner, Qt::AlignCenter, type.caption);
        return;
    case CellKind::Picture:
        if (!type.picture.isNull()) {
            QSizeF size = QSizeF(type.picture.size()) * kTwipsPerPixel;
            // Shrinks to fit, never enlarges: a 100 by 50 pixel picture is 1500 by 750 twips, and
            // in a cell 600 twips square it becomes 600 by 300. Bounding the cell by the picture's
            // own size is what stops it growing.
            size.scale(rect.size().boundedTo(size), Qt::KeepAspectRatio);
            const QRectF target(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
            p.drawPixmap(target, type.picture, QRectF(type.picture.rect()));
        }
        return;
    default:
        break;
    }
    const QString text = s.Text(col, row);
    if (!text.isEmpty()) p.drawText(inner, AlignFlags(s, col, row) | Qt::TextWordWrap, text);
}

} // namespace

// Reads text with codes led by a slash, whose letters may be in either case; text before a
// position code goes to the left part. On page 2 of 5, "/lReport/cPage /p of /pc" gives "Report"
// at the left and "Page 2 of 5" in the centre. The result has at least one line, even for empty
// input.
std::vector<HeaderLine> ParseHeaderCodes(const QString& codes, int page, int pageCount)
{
    std::vector<HeaderLine> lines(1);
    HeaderPart* target = &lines.back().left;
    double size = 0;
    auto append = [&](const QString& text) {
        target->text += text;
        // A part has a single size, so the size in force at its last added text applies to the
        // whole part. The size also carries over to later parts and lines until another code
        // changes it.
        if (size > 0) target->points = size;
    };
    for (int i = 0; i < codes.size(); ++i) {
        const QChar ch = codes[i];
        // A slash at the very end has no code after it and is plain text.
        if (ch != QLatin1Char('/') || i + 1 >= codes.size()) {
            append(QString(ch));
            continue;
        }
        const QChar code = codes[i + 1].toLower();
        if (code == QLatin1Char('n')) {
            lines.emplace_back();
            target = &lines.back().left;
            ++i;
        } else if (code == QLatin1Char('l')) {
            target = &lines.back().left;
            ++i;
        } else if (code == QLatin1Char('c')) {
            target = &lines.back().center;
            ++i;
        } else if (code == QLatin1Char('r')) {
            target = &lines.back().right;
            ++i;
        } else if (code == QLatin1Char('p')) {
            // A "c" straight after "/p" makes it the page count, so a page number cannot be
            // followed directly by that letter.
            const bool count = i + 2 < codes.size() && codes[i + 2].toLower() == QLatin1Char('c');
            append(QString::number(count ? pageCount : page));
            i += count ? 2 : 1;
        } else if (code == QLatin1Char('f') && i + 2 < codes.size() && codes[i + 2].toLower() == QLatin1Char('z')
                   && i + 3 < codes.size() && codes[i + 3] == QLatin1Char('"')) {
            // In /fz"12" the slash is at 0 and the number starts at 4, with the closing quote at
            // 6, so two characters are read.
            const int close = codes.indexOf(QLatin1Char('"'), i + 4);
            if (close < 0) {
                // Without a closing quote the slash becomes text, and the characters after it are
                // read on as usual.
                append(QString(ch));
                continue;
            }
            bool ok = false;
            const double pts = codes.mid(i + 4, close - i - 4).toDouble(&ok);
            // A size that is not a positive number is dropped from the text but leaves the current
            // size alone.
            if (ok && pts > 0) size = pts;
            i = close;
        } else {
            // Only the slash is added; the next character gets its own turn. So in "//n" the first
            // slash is text and "/n" still starts a new line.
            append(QString(ch));
        }
    }
    // A closing "/n" ends the last line rather than adding an empty one.
    if (lines.size() > 1) {
        const HeaderLine& last = lines.back();
        if (last.left.text.isEmpty() && last.center.text.isEmpty() && last.right.text.isEmpty()) lines.pop_back();
    }
    return lines;
}

QSizeF LetterPageTwips(int orientation)
{
    // 2 gives landscape, 15840 by 12240 twips; other values give portrait.
    return orientation == 2 ? QSizeF(11 * 1440, 8.5 * 1440) : QSizeF(8.5 * 1440, 11 * 1440);
}

// The scale has to be settled before the split, since it decides how many twips of columns and
// rows a page holds. Columns are then cut into bands and rows into chunks, and each pairing of the
// two is a page.
PageLayout Paginate(const SpreadSheet& sheet, const PrintSettings& ps, QSizeF pageTwips, int currentPage)
{
    PageLayout layout;
    layout.page = pageTwips;

    int c1 = 1, r1 = 1;
    int c2 = ps.useDataMax ? sheet.DataColCnt() : sheet.MaxCols();
    int r2 = ps.useDataMax ? sheet.DataRowCnt() : sheet.MaxRows();
    if (ps.range == PrintRange::CellRange) {
        const Block& b = ps.block;
        // A cell range replaces the data limits. A start column below 1 means the whole width, a
        // start row below 1 the whole height. An end before the start gives just the start:
        // columns 3 to 1 print column 3.
        c1 = b.col < 1 ? 1 : b.col;
        c2 = b.col < 1 ? sheet.MaxCols() : std::min(std::max(b.col, b.col2), sheet.MaxCols());
        r1 = b.row < 1 ? 1 : b.row;
        r2 = b.row < 1 ? sheet.MaxRows() : std::min(std::max(b.row, b.row2), sheet.MaxRows());
    }
    // Holds sheet numbers, not positions; hidden and zero-sized columns and rows are left out, so
    // neighbours here need not be neighbours in the sheet.
    std::vector<int> cols, rows;
    for (int c = c1; c <= c2; ++c)
        if (!sheet.ColHidden(c) && sheet.ColWidthPixels(c) > 0) cols.push_back(c);
    for (int r = r1; r <= r2; ++r)
        if (!sheet.RowHidden(r) && RowTwips(sheet, r) > 0) rows.push_back(r);

    // Column 0 and row 0 are the headings; hiding one in the sheet drops it from print as well.
    const bool rowHeaders = ps.rowHeaders && !sheet.ColHidden(0);
    const bool colHeaders = ps.colHeaders && !sheet.RowHidden(0);
    layout.colTwips = PrintedColTwips(sheet, cols, rows, colHeaders, rowHeaders);
    const auto colTwips = [&](int c) { return layout.colTwips[std::size_t(c)]; };

    const QFont base = sheet.DefaultFont();
    // The real page numbers are not known yet; 1 will do, because the height depends on the lines
    // and font sizes and not on the digits.
    const auto header = ParseHeaderCodes(ps.header, 1, 1);
    const auto footer = ParseHeaderCodes(ps.footer, 1, 1);
    const double headerH = IsBlank(header) ? 0 : LinesHeight(base, header) + kHeaderGap;
    const double footerH = IsBlank(footer) ? 0 : LinesHeight(base, footer) + kHeaderGap;
    const double rowHeaderW = rowHeaders ? colTwips(0) : 0;
    const double colHeaderH = colHeaders ? RowTwips(sheet, 0) : 0;
    const double pageW = pageTwips.width() - ps.marginLeft - ps.marginRight;
    const double pageH = pageTwips.height() - ps.marginTop - ps.marginBottom - headerH - footerH;

    // Units of rows a page keeps together: a cell spread over rows, a block of keepRows.
    const std::vector<char> mayBreak = PageMayBreakAbove(sheet, ps.keepRows);
    std::vector<std::vector<int>> units;
    std::vector<double> unitH;
    for (int r : rows) {
        // The first printed row opens a unit even if a break above it is not allowed, as when a
        // range starts inside a span.
        if (units.empty() || mayBreak[std::size_t(r)]) {
            units.emplace_back();
            unitH.push_back(0);
        }
        units.back().push_back(r);
        unitH.back() += RowTwips(sheet, r);
    }

    // Smaller when the widest thing that cannot be split across (a column, or a whole block) is wider
    // than the page, or a block is taller than it.
    double across = 0;
    // With keepRows the columns are summed, so that they fit side by side on one page; otherwise
    // the widest single column counts.
    for (int c : cols) across = ps.keepRows > 0 ? across + colTwips(c) : std::max(across, colTwips(c));
    // With 9360 twips of room, a row heading of 480 and columns of 12000, the scale is 9360 /
    // 12480 = 0.75.
    if (across > 0 && rowHeaderW + across > pageW) layout.scale = pageW / (rowHeaderW + across);
    if (ps.keepRows > 0)
        for (double h : unitH)
            if (colHeaderH + h > 0 && (colHeaderH + h) * layout.scale > pageH) layout.scale = pageH / (colHeaderH + h);
    // The room for data in the sheet's own twips, before scaling: 9360 / 0.75 - 480 gives back the
    // 12000 of the example above.
    const double width = pageW / layout.scale - rowHeaderW;
    const double height = pageH / layout.scale - colHeaderH;

    std::vector<std::vector<int>> bands;
    for (std::size_t i = 0; i < cols.size();) {
        std::vector<int> band;
        double used = 0;
        // A band takes its first column whatever its width, otherwise the outer loop would not
        // move on. The half twip allows for rounding in the scaled room.
        while (i < cols.size() && (band.empty() || used + colTwips(cols[i]) <= width + 0.5)) {
            used += colTwips(cols[i]);
            band.push_back(cols[i++]);
        }
        bands.push_back(std::move(band));
    }
    // Without columns there is still one band, and below one chunk without rows, so an empty
    // selection gives a page that can carry header and footer.
    if (bands.empty()) bands.emplace_back();
    std::vector<std::vector<int>> chunks;
    double used = 0;
    for (std::size_t u = 0; u < units.size(); ++u) {
        // A unit goes to the next page whole when it does not fit the rest of this one: at 14000
        // high with 13000 used, a unit of 1500 moves on.
        if (chunks.empty() || used + unitH[u] > height + 0.5) {
            if (chunks.empty() || !chunks.back().empty()) chunks.emplace_back();
            used = 0;
        }
        if (unitH[u] <= height + 0.5) {
            chunks.back().insert(chunks.back().end(), units[u].begin(), units[u].end());
            used += unitH[u];
            continue;
        }
        // Taller than a page: its rows go on as they fit.
        for (int r : units[u]) {
            // Splits between rows; a row that is itself taller than the page gets placed on an
            // empty chunk. The height used carries on, so the next unit can follow on the last of
            // these pages.
            if (!chunks.back().empty() && used + RowTwips(sheet, r) > height + 0.5) {
                chunks.emplace_back();
                used = 0;
            }
            chunks.back().push_back(r);
            used += RowTwips(sheet, r);
        }
    }
    if (chunks.empty()) chunks.emplace_back();

    int number = 0;
    // Down first, then across: with two bands and three chunks, pages 1 to 3 show the first
    // columns and 4 to 6 the rest.
    for (const auto& band : bands)
        for (const auto& chunk : chunks) layout.pages.push_back({chunk, band, ++number});
    // Counted before the page range is applied, so a printed page keeps its number and the count
    // of the full run.
    layout.total = number;

    if (ps.range == PrintRange::PageRange || ps.range == PrintRange::CurrentPage) {
        // A start below 1 counts as 1. A range that matches no page leaves the layout without
        // pages.
        const int first = ps.range == PrintRange::PageRange ? std::max(1, ps.pageStart) : currentPage;
        const int last = ps.range == PrintRange::PageRange ? ps.pageEnd : currentPage;
        std::vector<PrintPage> kept;
        for (auto& page : layout.pages)
            if (page.number >= first && page.number <= last) kept.push_back(std::move(page));
        layout.pages = std::move(kept);
    }
    return layout;
}

// The index is a place in layout.pages, not a page number: when only pages 3 to 5 were kept, index
// 0 is page 3. An index outside the layout draws nothing.
void RenderPage(QPainter& p, const SpreadSheet& s, const PrintSettings& ps, const PageLayout& layout, int index)
{
    if (index < 0 || index >= layout.PageCount()) return;
    const PrintPage& page = layout.pages[index];
    const int pageCount = layout.total;
    const QFont base = s.DefaultFont();
    const double left = ps.marginLeft, right = layout.page.width() - ps.marginRight;

    const auto header = ParseHeaderCodes(ps.header, page.number, pageCount);
    const auto footer = ParseHeaderCodes(ps.footer, page.number, pageCount);
    double top = ps.marginTop;
    if (!IsBlank(header)) {
        DrawLines(p, base, header, left, right, top);
        // The same height and gap that Paginate took off the page; a difference would push the
        // grid into the footer.
        top += LinesHeight(base, header) + kHeaderGap;
    }
    if (!IsBlank(footer)) {
        const double h = LinesHeight(base, footer);
        DrawLines(p, base, footer, left, right, layout.page.height() - ps.marginBottom - h);
    }

    // The grid from the top left of its place, at the layout's size.
    p.save();
    // Moving comes before scaling, so the margins and the page header keep their size while the
    // grid alone shrinks.
    p.translate(left, top);
    p.scale(layout.scale, layout.scale);
    const auto colTwips = [&](int c) {
        // Widths come from the layout, as the bands were cut with them; the sheet's own width is
        // for columns beyond its list.
        return c >= 0 && c < int(layout.colTwips.size()) ? layout.colTwips[std::size_t(c)] : s.ColWidthPixels(c) * kTwipsPerPixel;
    };
    // Column and row edges of the page's grid.
    const bool rowHeaders = ps.rowHeaders && !s.ColHidden(0);
    const bool colHeaders = ps.colHeaders && !s.RowHidden(0);
    const bool headerWraps = s.HeaderWraps();
    const double x0 = 0, y0 = 0;
    const double dataX = x0 + (rowHeaders ? colTwips(0) : 0);
    const double dataY = y0 + (colHeaders ? RowTwips(s, 0) : 0);
    // Edges, one more than there are columns or rows: cell i lies between xs[i] and xs[i + 1].
    std::vector<double> xs{dataX}, ys{dataY};
    for (int c : page.cols) xs.push_back(xs.back() + colTwips(c));
    for (int r : page.rows) ys.push_back(ys.back() + RowTwips(s, r));
    const QPen gridPen(ToQColor(kGridLine), 10);

    auto fill = [&](const QRectF& rect, Bgr back) {
        // White is taken as the paper itself and is not painted.
        if (back != kWhite) p.fillRect(rect, ToQColor(back));
    };
    auto line = [&](const QRectF& rect) {
        if (!ps.gridLines) return;
        p.save();
        p.setPen(gridPen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect);
        p.restore();
    };
    auto headerCell = [&](int col, int row, const QRectF& rect) {
        // In colour the headings keep their own back colour, in black and white they get a fixed
        // grey, and without shadows they stay unfilled.
        fill(rect, ps.shadows ? (ps.color ? s.BackColor(col, row) : kShadow) : kWhite);
        line(rect);
        p.setFont(TwipsFont(s.FontOf(col, row), s.FontSize(col, row)));
        p.setPen(Qt::black);
        p.drawText(rect.adjusted(kPad, 0, -kPad, 0), AlignFlags(s, col, row) | (row == 0 && headerWraps ? Qt::TextWordWrap : 0),
                   s.Text(col, row));
    };

    // Headings are drawn for every page, next to the columns and rows which that page holds.
    if (colHeaders) {
        for (std::size_t i = 0; i < page.cols.size(); ++i)
            headerCell(page.cols[i], 0, QRectF(xs[i], y0, xs[i + 1] - xs[i], dataY - y0));
        if (rowHeaders) headerCell(0, 0, QRectF(x0, y0, dataX - x0, dataY - y0));
    }
    if (rowHeaders)
        for (std::size_t j = 0; j < page.rows.size(); ++j)
            headerCell(0, page.rows[j], QRectF(x0, ys[j], dataX - x0, ys[j + 1] - ys[j]));

    // Cells; a span is drawn once, by its first cell on this page, over its part on this page.
    const auto colIndex = [&](int c) { return int(std::find(page.cols.begin(), page.cols.end(), c) - page.cols.begin()); };
    const auto rowIndex = [&](int r) { return int(std::find(page.rows.begin(), page.rows.end(), r) - page.rows.begin()); };
    for (std::size_t j = 0; j < page.rows.size(); ++j)
        for (std::size_t i = 0; i < page.cols.size(); ++i) {
            const int c = page.cols[i], r = page.rows[j];
            QRectF rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
            int ac = c, ar = r;
            if (const Span* span = s.SpanAt(c, r)) {
                // Finds the part of the span on this page. If it covers columns 2 to 4 and the
                // page holds 3, 4 and 5, firstI is 0 and lastI is 1, so the box runs from xs[0] to
                // xs[2].
                int firstI = -1, firstJ = -1, lastI = -1, lastJ = -1;
                for (int cc = span->col; cc < span->col + span->cols; ++cc) {
                    const int k = colIndex(cc);
                    if (k < int(page.cols.size())) {
                        if (firstI < 0) firstI = k;
                        lastI = k;
                    }
                }
                for (int rr = span->row; rr < span->row + span->rows; ++rr) {
                    const int k = rowIndex(rr);
                    if (k < int(page.rows.size())) {
                        if (firstJ < 0) firstJ = k;
                        lastJ = k;
                    }
                }
                if (firstI != int(i) || firstJ != int(j)) continue;
                rect = QRectF(QPointF(xs[firstI], ys[firstJ]), QPointF(xs[lastI + 1], ys[lastJ + 1]));
                // Content and looks come from the span's first cell even when that cell is on
                // another page, so a span cut by a page break shows its text on each page it
                // reaches.
                ac = span->col;
                ar = span->row;
            }
            fill(rect, ps.color ? s.BackColor(ac, ar) : kWhite);
            line(rect);
            DrawCellContent(p, s, ps, ac, ar, rect);
            // Last, so that the cell's own borders lie over the fill, the grid line and the
            // content.
            DrawCellEdges(p, rect, s.BorderOf(ac, ar), 15); // one pixel at 96 to the inch
        }

    if (ps.border) {
        p.save();
        p.setPen(QPen(Qt::black, 15));
        p.setBrush(Qt::NoBrush);
        // Frames the headings and the cells of this page, and ends with the last row rather than
        // at the margin.
        p.drawRect(QRectF(QPointF(x0, y0), QPointF(xs.back(), ys.back())));
        p.restore();
    }
    p.restore();
}

// Returns the number of pages drawn, or 0 if the painter cannot start on the printer.
int PrintSheet(const SpreadSheet& sheet, const PrintSettings& ps, QPrinter& printer, int currentPage)
{
    printer.setPageOrientation(ps.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Puts the origin at the corner of the paper, since RenderPage adds the margins from the
    // settings itself.
    printer.setFullPage(true);
    if (!ps.jobName.isEmpty()) printer.setDocName(ps.jobName);
    const int copies = std::max(1, ps.copies);
    int passes = copies;
    // A printer that makes copies gets the pages once; otherwise the whole run is repeated. Three
    // copies of four pages thus return 4 in the first case and 12 in the second.
    if (printer.supportsMultipleCopies()) {
        printer.setCopyCount(copies);
        passes = 1;
    }
    // Read after the orientation is set, so width and height are already turned. A point is 20
    // twips: 612 by 792 becomes 12240 by 15840.
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Point).size() * 20.0;
    const PageLayout layout = Paginate(sheet, ps, page, currentPage);
    QPainter painter;
    if (!painter.begin(&printer)) return 0;
    const double scale = printer.resolution() / 1440.0;
    int printed = 0;
    for (int pass = 0; pass < passes; ++pass)
        for (int i = 0; i < layout.PageCount(); ++i) {
            // Called before every page but the first, across copies too, so no empty sheet comes
            // at the start or the end.
            if (printed > 0) printer.newPage();
            painter.save();
            // From twips to the printer's dots: at 600 to the inch, 1440 twips become 600 dots.
            painter.scale(scale, scale);
            RenderPage(painter, sheet, ps, layout, i);
            painter.restore();
            ++printed;
        }
    painter.end();
    return printed;
}

int PrintSheet(const SpreadSheet& sheet, const PrintSettings& ps, const QString& outputFolder, const QString& fileStem,
               int currentPage)
{
    // A given file stem goes before the job name. The job provides the printer, so it must last
    // until the drawing is done; Finish comes after PrintSheet has ended its painter.
    Printer::Job job(outputFolder, fileStem.isEmpty() ? ps.jobName : fileStem);
    const int printed = PrintSheet(sheet, ps, job.Device(), currentPage);
    job.Finish();
    return printed;
}

} // namespace Grid
