// Text to code page 1252 bytes: Latin-1 as it stands, the code page's own characters at 0x80 to 0x9F,
// and one "?" for each character it lacks.
#include "platform/CodePage1252.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage1252, EachCharacterBecomesItsByteOrAQuestionMark)
{
    const std::pair<const char*, QByteArray> cases[] = {
        {"O'Neil & Sons", QByteArray("O'Neil & Sons")},
        {"Zo\u00eb", QByteArray("Zo\xeb")},
        {"\u20ac5 \u2014 \u201cok\u201d", QByteArray("\x80" "5 \x97 \x93ok\x94")},
        {"\u0178\u017e", QByteArray("\x9f\x9e")},
        {"\u65e5\U0001F600", QByteArray("??")}, // outside the code page; one mark for a surrogate pair
        {"\u0081", QByteArray("?")},             // a control the code page does not keep
    };
    for (const auto& [text, bytes] : cases) EXPECT_EQ(CodePage1252::Encode(QString::fromUtf8(text)), bytes) << text;
}

} // namespace
