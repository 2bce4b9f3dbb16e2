/*
 * Checks the encoding of text to single bytes, with "?" for each character that the page cannot
 * hold.
 */
#include "platform/CodePage1252.h"

#include <QString>
#include <gtest/gtest.h>

TEST(CodePage1252, EncodesWhatThePageHoldsAndMarksTheRest)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    // Some byte literals are split in two because a hex escape takes in every hex digit after it:
    // "\x80" followed directly by 5 would be read as one escape, \x805.
    const Case cases[] = {
        {QStringLiteral("Smith, Jones"), QByteArray("Smith, Jones")},
        {QStringLiteral("Zo\u00EB"), QByteArray("Zo\xEB")},
        {QStringLiteral("\u00A0\u00FF"), QByteArray("\xA0\xFF")},
        {QStringLiteral("\u20AC5 \u2013 \u201Cok\u201D \u0178"), QByteArray("\x80" "5 \x96 \x93ok\x94 \x9F")},
        {QStringLiteral("\u0141\u00F3d\u017A"), QByteArray("?\xF3" "d?")},   // letters the page lacks
        {QStringLiteral("a\u0081b"), QByteArray("a?b")},                       // a byte the page leaves undefined
        {QStringLiteral("x\U0001F40Ey"), QByteArray("x?y")},                   // one "?" for a pair
        {QStringLiteral("\r\n"), QByteArray("\r\n")},
        {QString(), QByteArray()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodePage1252::Encode(c.text), c.bytes) << c.text.toStdString();
}
