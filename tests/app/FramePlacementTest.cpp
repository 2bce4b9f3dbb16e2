#include "app/FramePlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePlacementTest, StoredTextsToPlacement)
{
    const struct {
        const char *l, *t, *w, *h;
        int left, top, width, height;
    } cases[] = {
        {"", "", "", "", 0, 0, 15360, 10935},               // nothing stored
        {"120", "45", "9999", "7999", 120, 45, 15360, 10935},
        {"120", "45", "10000", "8000", 120, 45, 10000, 8000},
        {"-60", "30.5", "12000abc", "9000", -60, 30, 12000, 9000}, // the leading number, halves to even
        {"x", "31.5", "wide", "tall", 0, 32, 15360, 10935},
    };
    for (const auto& c : cases) {
        const auto p = FramePlacement::FromTexts(QLatin1String(c.l), QLatin1String(c.t), QLatin1String(c.w), QLatin1String(c.h));
        EXPECT_EQ(p.left, c.left) << c.l;
        EXPECT_EQ(p.top, c.top) << c.t;
        EXPECT_EQ(p.width, c.width) << c.w;
        EXPECT_EQ(p.height, c.height) << c.h;
    }
}

} // namespace
