// The timer's lines out of the chunks the serial port delivers, however the chunks fall.
#include "run/TimerLineAssembler.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using Piece = TimerLineAssembler::Piece;
Piece Time(const char* text) { return {Piece::Kind::Time, QString::fromLatin1(text)}; }
// The cases give only the line itself, with any control character already written as \xNN, and the
// notice's fixed opening is added here.
Piece NotRead(const QString& line) { return {Piece::Kind::NotRead, QStringLiteral("Timer line not read: ") + line}; }
Piece OutOfRange(const QString& line)
{
    return {Piece::Kind::NotRead, QStringLiteral("Timer line not read: ") + line + ". A time must be a number from 0 to 99999.999."};
}

// A time starts after the first three characters: "AB -5" gives -5, and "ABCD1" gives "D1", which
// is no number. Each case gets a new assembler, so no half line passes from one case to the next.
TEST(TimerLineAssemblerTest, ChunksGiveTheTimesOfTheirLinesAndNoticesForLinesThatHoldNone)
{
    // Longer than the 256 characters a notice keeps. The 44 nines past the cut, up to the CR, must
    // give neither a second notice nor a time.
    const QString nines(300, QLatin1Char('9'));
    struct Case {
        const char* name;
        // A chunk with a NUL gives its length, 9 with the CR, since a plain C string would end at
        // the NUL.
        QStringList chunks;
        std::vector<Piece> pieces;
    } cases[] = {
        {"one chunk", {"ABC12.345\r"}, {Time("12.345")}},
        {"a line in four chunks, the CR alone", {"AB", "C12.3", "45", "\r"}, {Time("12.345")}},
        {"four characters or fewer", {"AB1\r", "\r", "ABCD\r"}, {}},
        {"two lines in one chunk", {"ABC12.345\rABC13.5\r"}, {Time("12.345"), Time("13.5")}},
        {"CR LF lines back to back", {"ABC1.100\r\nABC2.200\r\nABC3.300\r\n"}, {Time("1.100"), Time("2.200"), Time("3.300")}},
        {"CR LF split between chunks", {"ABC12.345\r", "\nABC13.000\r", "\n"}, {Time("12.345"), Time("13.000")}},
        {"LF only", {"ABC12.345\nABC13.5\n"}, {Time("12.345"), Time("13.5")}},
        {"blank lines between", {"\r\n\r\nABC 9.87 \r\n\n"}, {Time("9.87")}},
        {"no leading number", {"ABCD1\r"}, {NotRead("ABCD1")}},
        {"a NUL byte", {QString::fromLatin1("ABC12\0.3\r", 9)}, {NotRead("ABC12\\x00.3")}},
        {"a control character", {QString::fromLatin1("ABC\x1b" "12.3\r")}, {NotRead("ABC\\x1B12.3")}},
        {"300 characters without an end, then a line", {nines, "\r", "ABC5.5\r"}, {NotRead(nines.left(256)), Time("5.5")}},
        {"a negative time", {"AB -5\r", "ABC-0.5\r"}, {OutOfRange("AB -5"), OutOfRange("ABC-0.5")}},
        {"past the range of times", {"ABC100000\r", "ABC1e400\r", "ABC99999.999\r"},
         {OutOfRange("ABC100000"), OutOfRange("ABC1e400"), Time("99999.999")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimerLineAssembler lines;
        std::vector<Piece> got;
        for (const QString& chunk : c.chunks)
            for (const Piece& p : lines.Feed(chunk)) got.push_back(p);
        // Stops the case on a mismatch, since the loop below indexes both lists by the same i.
        ASSERT_EQ(got.size(), c.pieces.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, c.pieces[i].kind) << i;
            EXPECT_EQ(got[i].text, c.pieces[i].text) << i;
        }
        // Every case ends its last chunk with CR or LF, so no text may be left waiting.
        EXPECT_EQ(lines.Pending(), QString());
    }
}

TEST(TimerLineAssemblerTest, AnEndlessLineNeverHoldsMoreThanTheLimit)
{
    TimerLineAssembler lines;
    int notices = 0;
    for (int i = 0; i < 100; ++i) {
        notices += static_cast<int>(lines.Feed(QString(100, QLatin1Char('7'))).size());
        EXPECT_LT(lines.Pending().size(), TimerLineAssembler::kMaxLine);
    }
    EXPECT_EQ(notices, 1); // one notice for the line, however long it goes on
    // The CR only ends the overlong line, and the line after it is read as usual.
    EXPECT_EQ(lines.Feed(QStringLiteral("\rABC1.5\r")), std::vector<Piece>{Time("1.5")});
}

} // namespace
