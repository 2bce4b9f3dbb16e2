#pragma once
// The laid-out line of a cell text that stays on one line within its width, made once and kept. Qt's
// item painting lays a cell's text out five times on every paint; a grid's repaint draws a kept
// line as it is. A text that breaks into lines or is too wide is kept as such, for Qt's own
// painting, which wraps and elides it.
// A line painted again in a cell of the same size and colours is copied from the pixels it left.
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <optional>
#include <vector>

namespace Grid {

class TextLines {
public:
    // What decides a cell's pixels beside its line: the cell's size, where the line lies in it, the
    // colours, and the picture the pixels go to.
    struct Look {
        QSize cell;
        QPoint at;
        QRgb back = 0, fore = 0;
        QImage::Format format = QImage::Format_Invalid;
        QPainter::RenderHints hints;
        bool operator==(const Look&) const = default;
    };
    struct Line {
        Line(const QString& text, const QFont& font) : layout(text, font) {}
        QTextLayout layout; // laid out at the width, its line at (0, 0)
        QSize size;         // of its bounding box, as Qt aligns it in the cell
        bool whole = false; // one line within the width
        // What its glyphs cover, in the layout's place; for a whole line only, measured when first asked.
        const QRectF& Ink();
        std::vector<std::pair<Look, QImage>> pictures; // the cells it was painted in

    private:
        std::optional<QRectF> m_ink;
    };

    // The line of text in font at width, laid out as the item painting lays out its text (word wrap
    // or none, the alignment given).
    Line& Find(const QString& text, const QFont& font, int width, Qt::Alignment alignment, bool wrap);
    // The pixels of a cell of that look as the line was painted in it; null when none are kept.
    const QImage* Kept(const Line& line, const Look& look) const;
    void Keep(Line& line, const Look& look, QImage pixels);
    int PictureCount() const { return m_pictures; }

private:
    struct Key {
        QString text;
        int width;
        int alignment;
        bool wrap;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& k, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, k.text, k.width, k.alignment, k.wrap);
        }
    };
    struct FontLines {
        QFont font;
        QHash<Key, std::shared_ptr<Line>> lines;
    };
    // A grid shows a few fonts; a cell's font is found among them by comparison, without a key text.
    std::vector<FontLines> m_fonts;
    int m_count = 0;
    qint64 m_pixels = 0; // in the kept pictures
    int m_pictures = 0;
};

} // namespace Grid
