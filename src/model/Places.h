#pragma once
// How results down an ordered list take places: competition (1, 1, 3), dense (1, 1, 2) and the
// division bands of a division format. Each screen names the numbering it gives; what makes two
// results equal (the Key) is the screen's own.
#include <QtGlobal>

#include <optional>
#include <utility>

namespace Places {

// Competition places (1, 1, 3): a result equal to the last placed one shares its place, and every
// placed result counts, so the next different one takes its position among them.
template <typename Key> class Competition {
public:
    Competition() = default;
    // The walk starts after a virtual result equal to `start` whose place is 0: the go standings'
    // start of zeros, so leading results equal to it take 0.
    static Competition AfterStart(Key start)
    {
        Competition c;
        c.m_last = std::move(start);
        return c;
    }
    int Next(const Key& key)
    {
        ++m_count;
        if (!m_last || !(*m_last == key)) {
            m_place = m_count;
            m_last = key;
        }
        return m_place;
    }

private:
    std::optional<Key> m_last;
    int m_place = 0;
    int m_count = 0;
};

// Dense places (1, 1, 2): a result equal to the last placed one shares its place; the next
// different one takes the next number.
template <typename Key> class Dense {
public:
    int Next(const Key& key)
    {
        if (!m_last || !(*m_last == key)) {
            ++m_place;
            m_last = key;
        }
        return m_place;
    }

private:
    std::optional<Key> m_last;
    int m_place = 0;
};

// A time to whole thousandths, half away from zero (as a time is shown, "##0.000").
qint64 Thousandths(double value);

// How far a time lies behind the fastest, in whole thousandths: the difference is rounded, not
// each time, so 10.4996 lies 500 behind 10.0.
inline qint64 Behind(double time, double fastest) { return Thousandths(time - fastest); }

// The division band (0-based) of a result `behind` thousandths behind the fastest: the first j of
// 0..divisions-1 with split(j) <= behind < split(j + 1), split(0) being 0 and split(k) the k-th
// division's split as stored; -1 when none fits (past the last split, or below 0).
template <typename Split> int DivisionBand(qint64 behind, int divisions, Split split)
{
    const double b = static_cast<double>(behind) / 1000.0;
    for (int j = 0; j < divisions; ++j)
        if ((j == 0 ? 0.0 : split(j)) <= b && b < split(j + 1)) return j;
    return -1;
}

} // namespace Places
