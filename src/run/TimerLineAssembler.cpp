/*
 * Cuts a stream of characters into lines and turns a finished line into a time text or a notice.
 * Feed does the cutting and calls EndLine at each line end. The unfinished line and two flags stay
 * in the object between calls, so a line, or a CR LF pair, may be split over two chunks.
 */
#include "run/TimerLineAssembler.h"

#include "platform/Values.h"
#include "run/FinalTime.h"

#include <QRegularExpression>

namespace {
constexpr int kPrefix = 3;  // the timer's own characters before the time
constexpr int kShortest = 5; // a line of 4 characters or fewer carries no time

bool Unprintable(QChar c) { return c.unicode() < 32 || c.unicode() == 127 || (c.unicode() >= 0x80 && c.unicode() < 0xA0); }

bool IsTimeText(const QString& text)
{
    // Anchored at the start only: "12.45 s" and ".5" pass, while "-" or "." alone does not.
    static const QRegularExpression leadingNumber(QStringLiteral("^[+-]?(\\d|\\.\\d)"));
    for (QChar c : text)
        if (Unprintable(c)) return false;
    return leadingNumber.match(text).hasMatch();
}
} // namespace

QString TimerLineAssembler::NotReadNotice(const QString& line)
{
    QString shown;
    for (QChar c : line)
        shown += Unprintable(c) ? QStringLiteral("\\x") + QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper()
                                : QString(c);
    return QStringLiteral("Timer line not read: ") + shown;
}

void TimerLineAssembler::EndLine(std::vector<Piece>& out)
{
    const QString line = m_line;
    // Emptied before the line is judged, so each return below leaves the buffer ready for the next
    // line.
    m_line.clear();
    if (m_skipping) {
        m_skipping = false;
        return;
    }
    if (line.size() < kShortest) return;
    // For "T0112.45" the first three characters go and "12.45" is left as the time.
    const QString time = line.mid(kPrefix).trimmed();
    if (!IsTimeText(time)) out.push_back({Piece::Kind::NotRead, NotReadNotice(line)});
    // A negative time or one past the range is no run's: the field keeps its value.
    else if (!FinalTime::InRange(Values::Val(time)))
        out.push_back({Piece::Kind::NotRead, NotReadNotice(line) + QStringLiteral(". ") + FinalTime::Needed(QStringLiteral("A time"))});
    else out.push_back({Piece::Kind::Time, time});
}

std::vector<TimerLineAssembler::Piece> TimerLineAssembler::Feed(const QString& chunk)
{
    std::vector<Piece> out;
    for (QChar c : chunk) {
        const bool cr = c == QLatin1Char('\r'), lf = c == QLatin1Char('\n');
        if (lf && m_afterCr) {
            m_afterCr = false;
            continue;
        }
        m_afterCr = cr;
        if (cr || lf) {
            EndLine(out);
            continue;
        }
        if (m_skipping) continue;
        m_line += c;
        if (m_line.size() >= kMaxLine) {
            out.push_back({Piece::Kind::NotRead, NotReadNotice(m_line)});
            m_line.clear();
            // EndLine clears this at the next line end without a piece of its own, so an overlong
            // line gives one notice.
            m_skipping = true;
        }
    }
    return out;
}
