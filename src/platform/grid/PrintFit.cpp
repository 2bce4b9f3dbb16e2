#include "platform/grid/PrintFit.h"

#include "platform/grid/ColumnFit.h"
#include "platform/grid/SpreadSheet.h"

#include <QApplication>

#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace Grid {

namespace {

constexpr double kTwipsPerPx = 15.0;
constexpr double kCheckBox = 200.0; // the printed box, as DrawCellContent draws it
// Measures are taken on the screen's font engine; glyphs on paper come out a little wider or
// narrower, so a fitted column keeps some room over its text.
constexpr double kMeasureRoom = 1.03;

// A column repeats few texts in few looks over its rows: each text is measured once per look.
class TextMeasure {
public:
    explicit TextMeasure(const SpreadSheet& sheet) : m_sheet(sheet) {}

    double Twips(int col, int row, const QString& text)
    {
        Look& look = LookOf(col, row);
        const auto known = look.widths.constFind(text);
        if (known != look.widths.constEnd()) return *known;
        return look.widths[text] = look.metrics.horizontalAdvance(text) * kMeasureRoom;
    }
    // Most texts are short for their column: no glyph of the font is wider than its widest.
    bool SurelyFits(int col, int row, const QString& text, double width)
    {
        return double(text.size()) * LookOf(col, row).widestGlyph * kMeasureRoom + 2 * kPrintPad <= width;
    }

private:
    struct Look {
        double points;
        bool bold;
        QFontMetricsF metrics;
        double widestGlyph;
        QHash<QString, double> widths;
    };
    Look& LookOf(int col, int row)
    {
        const double points = m_sheet.FontSize(col, row);
        const bool bold = m_sheet.FontBold(col, row);
        auto look = std::find_if(m_looks.begin(), m_looks.end(), [&](const Look& l) { return l.points == points && l.bold == bold; });
        if (look != m_looks.end()) return *look;
        const QFontMetricsF metrics(TwipsFont(m_sheet.FontOf(col, row), points));
        m_looks.push_back({points, bold, metrics, metrics.maxWidth(), {}});
        return m_looks.back();
    }
    const SpreadSheet& m_sheet;
    std::vector<Look> m_looks;
};

QStringList Pieces(const QString& text, bool atWords)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return atWords ? text.split(blanks, Qt::SkipEmptyParts) : text.split(QLatin1Char('\n'));
}

// The room a cell's content takes across, padding included; 0 for none, or when it surely fits in width.
double ContentTwips(const SpreadSheet& s, TextMeasure& measure, int col, int row, double width)
{
    const CellType& type = s.TypeOf(col, row);
    switch (type.kind) {
    case CellKind::Picture: return 0;
    case CellKind::CheckBox:
        return type.caption.isEmpty() ? 0 : kCheckBox + kPrintPad + measure.Twips(col, row, type.caption) + 2 * kPrintPad;
    case CellKind::Button: return type.caption.isEmpty() ? 0 : measure.Twips(col, row, type.caption) + 2 * kPrintPad;
    default: break;
    }
    const QString text = s.Text(col, row);
    if (text.isEmpty() || measure.SurelyFits(col, row, text, width)) return 0;
    double widest = 0;
    // A wrapped text breaks at words within its width: its widest word must fit.
    if (!type.wrap && !text.contains(QLatin1Char('\n'))) widest = measure.Twips(col, row, text);
    else
        for (const QString& piece : Pieces(text, type.wrap)) widest = std::max(widest, measure.Twips(col, row, piece));
    return widest > 0 ? widest + 2 * kPrintPad : 0;
}

} // namespace

QFont TwipsFont(QFont font, double points)
{
    font.setPixelSize(std::max(1, int(points * 20.0 + 0.5)));
    return font;
}

std::vector<double> PrintedColTwips(const SpreadSheet& s, const std::vector<int>& cols, const std::vector<int>& rows,
                                    bool headerRow, bool rowHeaders)
{
    std::vector<double> widths(std::size_t(s.MaxCols() + 1), 0.0);
    for (int c = 0; c <= s.MaxCols(); ++c) widths[std::size_t(c)] = s.ColWidthPixels(c) * kTwipsPerPx;
    const std::vector<double> set = widths;
    TextMeasure measure(s);
    const QStyle* style = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    // What the other columns of a span leave its text short: the first column makes it up.
    auto spanShort = [&](const Span* span, double needed) {
        if (!span) return needed;
        for (int c = span->col + 1; c < span->col + span->cols; ++c) needed -= set[std::size_t(c)];
        return needed;
    };
    std::vector<int> fitted = cols;
    if (rowHeaders) fitted.insert(fitted.begin(), 0);
    for (int c : fitted) {
        double& width = widths[std::size_t(c)];
        if (width <= 0) continue; // hidden, or set to nothing
        // Never narrower than the view shows the column (whole pixels there).
        width = std::ceil(width / kTwipsPerPx) * kTwipsPerPx;
        if (c > 0 && style) width = std::max(width, std::ceil(FittedColPixels(s, c, *style)) * kTwipsPerPx);
        if (headerRow) {
            // A header row of one line keeps each text on it; a taller one wraps it at words.
            const QString header = s.Text(c, 0);
            for (const QString& piece : Pieces(header, s.HeaderWraps()))
                if (!piece.isEmpty()) width = std::max(width, measure.Twips(c, 0, piece) + 2 * kPrintPad);
        }
        for (int r : rows) {
            const Span* span = s.SpanAt(c, r);
            if (span && (span->col != c || span->row != r)) continue; // drawn from its first cell
            const double room = width - spanShort(span, 0); // with the other columns a span covers
            const double needed = ContentTwips(s, measure, c, r, room);
            if (needed > 0) width = std::max(width, spanShort(span, needed));
        }
    }
    return widths;
}

std::vector<char> PageMayBreakAbove(const SpreadSheet& s, int keepRows)
{
    std::vector<char> may(std::size_t(s.MaxRows() + 2), 1);
    if (keepRows > 1)
        for (int r = 1; r <= s.MaxRows(); ++r) may[std::size_t(r)] = (r - 1) % keepRows == 0;
    for (const Span& span : s.Spans())
        for (int r = span.row + 1; r < span.row + span.rows && r <= s.MaxRows(); ++r) may[std::size_t(r)] = 0;
    return may;
}

} // namespace Grid
