#pragma once
// The electronic timer's lines, assembled from the chunks the serial port delivers. A line ends at
// CR, LF or CR LF; its first 3 characters are the timer's prefix and the rest is the time text.
// A line that is no time (a control character in it, no leading number, a negative number or one past
// the range of times, too long) comes back as a notice instead, so the timer field keeps its value
// and the user learns why.
#include <QString>
#include <vector>

class TimerLineAssembler {
public:
    struct Piece {
        enum class Kind { Time, NotRead };
        Kind kind = Kind::Time;
        QString text; // the time text, or the notice
        bool operator==(const Piece&) const = default;
    };
    // A line that reaches this length without an end is dropped: a device that never ends its lines
    // cannot grow the buffer.
    static constexpr int kMaxLine = 256;

    // The chunk just read, as Latin-1 text; what its completed lines give, in order.
    std::vector<Piece> Feed(const QString& chunk);
    QString Pending() const { return m_line; }
    // "Timer line not read: <line>", with \xNN for bytes that cannot be shown.
    static QString NotReadNotice(const QString& line);

private:
    void EndLine(std::vector<Piece>& out);

    QString m_line;
    bool m_afterCr = false;  // the last character was a CR: an LF right after it ends nothing
    bool m_skipping = false; // an overlong line was dropped; the rest of it goes too
};
