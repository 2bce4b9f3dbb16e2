#pragma once
// The laid-out line of a cell text that stays on one line within its width, made once and kept. Qt's
// item painting lays a cell's text out five times on every paint; a grid's repaint draws a kept
// line as it is. A text that breaks into lines or is too wide is kept as such, for Qt's own
// painting, which wraps and elides it.
#include <QFont>
#include <QHash>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <vector>

namespace Grid {

class TextLines {
public:
    struct Line {
        Line(const QString& text, const QFont& font) : layout(text, font) {}
        QTextLayout layout; // laid out at the width, its line at (0, 0)
        QSize size;         // of its bounding box, as Qt aligns it in the cell
        bool whole = false; // one line within the width
        QRectF ink;         // what its glyphs cover, in the layout's place; for a whole line only
    };

    // The line of text in font at width, laid out as the item painting lays out its text (word wrap
    // or none, the alignment given).
    const Line& Find(const QString& text, const QFont& font, int width, Qt::Alignment alignment, bool wrap);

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
};

} // namespace Grid
