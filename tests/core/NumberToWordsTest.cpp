#include "core/NumberToWords.h"

#include <gtest/gtest.h>

namespace {

struct WordsCase {
    QVariant value;
    bool cheque;
    bool ok;
    const char* words;
};

// Names the case by its amount in test listings.
void PrintTo(const WordsCase& c, std::ostream* os)
{
    *os << '"' << c.value.toString().toStdString() << (c.cheque ? "\" cheque" : "\"");
}

const WordsCase Cases[] = {
    // not numbers, too big
    {QString(), false, false, "Invalid Number"},
    {QStringLiteral("abc"), true, false, "Invalid Number"},
    {QStringLiteral("12abc"), true, false, "Invalid Number"},
    {QStringLiteral("999999999999999"), false, false, "Number too big"},
    {QStringLiteral("-999999999999999"), false, false, "Number too big"},
    {QStringLiteral("$1,000,000,000,000,000.00"), true, false, "Number too big"},
    // spelled in full just below the limit, with integer arithmetic
    {QStringLiteral("999999999999998"), false, true,
     "nine hundred ninety nine trillion nine hundred ninety nine billion nine hundred ninety nine million "
     "nine hundred ninety nine thousand nine hundred ninety eight"},
    // eighteen, tens without hyphens, hundreds without "and"
    {18, false, true, "eighteen"},
    {118, false, true, "one hundred eighteen"},
    {45, false, true, "forty five"},
    {112, false, true, "one hundred twelve"},
    {0, false, true, "zero"},
    // the group words
    {1000, false, true, "one thousand"},
    {1000000, false, true, "one million"},
    {1000000000LL, false, true, "one billion"},
    {1000000000000LL, false, true, "one trillion"},
    {1001001, false, true, "one million one thousand one"},
    // cheque form
    {QStringLiteral("1234.50"), true, true, "one thousand two hundred thirty four dollars and fifty cents"},
    {0, true, true, "zero dollars and zero cents"},
    {1, true, true, "one dollars and zero cents"},
    {QStringLiteral("7.5"), true, true, "seven dollars and fifty cents"},
    {QStringLiteral(".125"), true, true, "zero dollars and twelve cents"},
    {QStringLiteral(".135"), true, true, "zero dollars and fourteen cents"},
    {QStringLiteral(".165"), true, true, "zero dollars and sixteen cents"},
    {QStringLiteral(".1251"), true, true, "zero dollars and thirteen cents"},
    // cents that round to a whole dollar carry into the dollars
    {QStringLiteral(".999"), true, true, "one dollars and zero cents"},
    {QStringLiteral("19.995"), true, true, "twenty dollars and zero cents"},
    {12.5, true, true, "twelve dollars and fifty cents"},
    // a negative amount as the grid shows it
    {QStringLiteral("($1,234.50)"), true, true, "negative one thousand two hundred thirty four dollars and fifty cents"},
    {QStringLiteral("-2500"), false, true, "negative two thousand five hundred"},
    {QStringLiteral("-0.50"), true, true, "negative zero dollars and fifty cents"},
    {QStringLiteral("-0.00"), true, true, "zero dollars and zero cents"},
    // outside cheque form the fraction is read digit by digit
    {QStringLiteral("12.05"), false, true, "twelve point zero five"},
    {QStringLiteral("12."), false, true, "twelve point zero"},
    {QStringLiteral(" $ 3,005 "), false, true, "three thousand five"},
};

class NumberToWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(NumberToWordsTest, Spells)
{
    const WordsCase& c = GetParam();
    const Module2::SpelledNumber r = Module2::NumberToWords(c.value, c.cheque);
    EXPECT_EQ(r.ok, c.ok) << c.value.toString().toStdString();
    EXPECT_EQ(r.Text.toStdString(), c.words) << c.value.toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberToWordsTest, ::testing::ValuesIn(Cases));

} // namespace
