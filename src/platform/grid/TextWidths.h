#pragma once
// Measured widths of texts in the sheet's font at a size and weight: a column's widest texts are
// measured again after every refill of the column, most often the same texts as before. Bounded: when
// full it starts over.
#include <QHash>
#include <QString>

namespace Grid {

class TextWidths {
public:
    static constexpr qsizetype kMax = 4096;

    template <typename Measure> double Get(double size, bool bold, const QString& text, Measure measure)
    {
        const Key key{size, bold, text};
        if (const auto found = m_widths.constFind(key); found != m_widths.cend()) return *found;
        if (m_widths.size() >= kMax) m_widths.clear();
        const double width = measure();
        m_widths.insert(key, width);
        return width;
    }
    void Clear() { m_widths.clear(); } // the sheet's font changed

private:
    struct Key {
        double size;
        bool bold;
        QString text;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) { return qHashMulti(seed, key.size, key.bold, key.text); }

    QHash<Key, double> m_widths;
};

} // namespace Grid
