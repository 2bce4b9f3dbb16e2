#include "platform/grid/TextLines.h"

#include <QGlyphRun>
#include <QTextOption>
#include <algorithm>

namespace Grid {

namespace {
// Past this many texts the kept lines go and are made again as they are painted: more than a
// screen of cells, few enough that a grid's memory stays small.
constexpr int kLimit = 4096;
// The kept pictures' pixels: a screenful of a large grid's cells, 4 MB in 32 bits.
constexpr qint64 kPixelLimit = qint64(1) << 20;
} // namespace

TextLines::Line& TextLines::Find(const QString& text, const QFont& font, int width, Qt::Alignment alignment, bool wrap)
{
    if (m_count >= kLimit || m_pixels >= kPixelLimit) {
        m_fonts.clear();
        m_count = 0;
        m_pixels = 0;
        m_pictures = 0;
    }
    auto fonts = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const FontLines& f) { return f.font == font; });
    if (fonts == m_fonts.end()) fonts = m_fonts.insert(m_fonts.end(), FontLines{font, {}});
    std::shared_ptr<Line>& kept = fonts->lines[Key{text, width, int(alignment), wrap}];
    if (kept) return *kept;
    ++m_count;
    kept = std::make_shared<Line>(text, font);
    Line& line = *kept;
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(alignment);
    line.layout.setTextOption(option);
    line.layout.setCacheEnabled(true); // the shaped glyphs stay for every later draw
    line.layout.beginLayout();
    QTextLine first = line.layout.createLine();
    bool one = first.isValid();
    if (one) {
        first.setLineWidth(width);
        first.setPosition(QPointF(0, 0));
        one = !line.layout.createLine().isValid();
    }
    line.layout.endLayout();
    line.whole = one && first.naturalTextWidth() <= width;
    line.size = line.layout.boundingRect().size().toSize();
    return line;
}

const QRectF& TextLines::Line::Ink()
{
    if (!m_ink) {
        m_ink = QRectF();
        for (const QGlyphRun& run : layout.glyphRuns()) *m_ink |= run.boundingRect();
    }
    return *m_ink;
}

const QImage* TextLines::Kept(const Line& line, const Look& look) const
{
    for (const auto& [kept, pixels] : line.pictures)
        if (kept == look) return &pixels;
    return nullptr;
}

void TextLines::Keep(Line& line, const Look& look, QImage pixels)
{
    if (pixels.isNull()) return;
    m_pixels += qint64(pixels.width()) * pixels.height();
    ++m_pictures;
    line.pictures.emplace_back(look, std::move(pixels));
}

} // namespace Grid
