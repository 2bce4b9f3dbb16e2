#pragma once
// The few longest texts of a column by character count, kept as cells are written: the candidates for
// its widest text, so fitting a column measures a handful of texts instead of every cell.
#include <QString>
#include <array>

namespace Grid {

class LongestTexts {
public:
    static constexpr int kKept = 4;
    struct Kept {
        QString text;
        int row = 0;
    };

    // The common case, a text no longer than the shortest kept, costs one compare.
    void Note(const QString& text, int row)
    {
        if (text.size() <= m_floor) return;
        Add(text, row);
    }
    // A kept text being overwritten may leave a shorter one: the column is scanned again.
    bool MayHold(const QString& text) const { return !text.isEmpty() && text.size() >= m_floor; }
    void Clear()
    {
        m_kept = {};
        m_floor = 0;
        m_used = 0;
        dataPixels = -1;
    }
    template <typename Visit> void ForEach(Visit visit) const
    {
        for (int i = 0; i < m_used; ++i) visit(m_kept[std::size_t(i)]);
    }

    bool stale = false;       // a kept text went away: scan the column again before trusting the kept texts
    unsigned rows = 0;        // the sheet's count of row moves when last scanned
    double dataPixels = -1;   // the widest kept text as shown, measured; -1 until measured
    double headerPixels = -1; // the header text, measured; -1 until measured

private:
    void Add(const QString& text, int row)
    {
        for (int i = 0; i < m_used; ++i)
            if (m_kept[std::size_t(i)].text == text) return; // a repeated text is measured once
        int at = m_used;
        if (m_used == kKept) { // replace the shortest
            at = 0;
            for (int i = 1; i < kKept; ++i)
                if (m_kept[std::size_t(i)].text.size() < m_kept[std::size_t(at)].text.size()) at = i;
        } else {
            ++m_used;
        }
        m_kept[std::size_t(at)] = {text, row};
        dataPixels = -1;
        if (m_used == kKept) {
            m_floor = m_kept[0].text.size();
            for (const Kept& k : m_kept) m_floor = std::min(m_floor, k.text.size());
        }
    }

    std::array<Kept, kKept> m_kept;
    qsizetype m_floor = 0; // shortest kept length once every place is taken; 0 before
    int m_used = 0;
};

} // namespace Grid
