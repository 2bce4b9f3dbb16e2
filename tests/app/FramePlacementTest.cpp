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

TEST(FramePlacementTest, WindowIsBroughtOntoTheScreen)
{
    const QRect screen(0, 0, 1280, 800);
    const QRect second(1280, 0, 1920, 1080);
    const struct {
        QRect stored, screen, placed;
    } cases[] = {
        {{20, 10, 1024, 729}, screen, {20, 10, 1024, 729}},     // on the screen: as stored
        {{20, 10, 3000, 729}, screen, {0, 10, 1280, 729}},      // wider than the screen
        {{900, 500, 1024, 729}, screen, {256, 71, 1024, 729}},  // partly off the right and bottom
        {{-400, -50, 1024, 729}, screen, {0, 0, 1024, 729}},    // off the left and top
        {{5000, 3000, 800, 600}, screen, {480, 200, 800, 600}}, // on a screen that is gone
        {{1300, 20, 1024, 729}, second, {1300, 20, 1024, 729}}, // on the second screen
        {{1000, 20, 1024, 729}, second, {1280, 20, 1024, 729}},
    };
    for (const auto& c : cases) EXPECT_EQ(FramePlacement::OntoScreen(c.stored, c.screen), c.placed) << c.stored.x();
}

} // namespace
