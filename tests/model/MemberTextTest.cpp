/*
 * Checks that the mask counts digits and ignores separators: five or more show the last four,
 * fewer show none, and blank text stays blank.
 */
#include "model/MemberText.h"

#include <gtest/gtest.h>

TEST(MemberTextTest, MaskedSsnShowsOnlyTheLastFourDigits)
{
    // 12-345 has five digits, so 2345 is shown and one digit stays hidden.
    const struct {
        const char* ssn;
        const char* shown;
    } cases[] = {
        {"123-45-6789", "***-**-6789"},
        {"123456789", "***-**-6789"},
        {" 987 65 4321 ", "***-**-4321"},
        {"12-345", "***-**-2345"},
        {"1234", "***-**-****"}, // four digits would show the whole number
        {"12", "***-**-****"},
        {"unknown", "***-**-****"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MemberText::MaskedSsn(QString::fromUtf8(c.ssn)), QString::fromUtf8(c.shown)) << c.ssn;
}
