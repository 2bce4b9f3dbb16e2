/*
 * Tests a progress bar widget by the numbers it computes, the signals and errors it gives and the
 * pixels it paints. No bar is shared between tests. Setters drive the bar, and the results are
 * read from getters, from QSignalSpy on its signals or from a grabbed image. The order of the
 * setters matters: a new caption shows only at the next drawing, and setting a picture changes
 * style and caption as well.
 */
#include "core/CoolPgBar.h"

#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(CoolPgBarTest, PercentOfMax)
{
    // Halves go to the even neighbour: 12.5 gives 12, 37.5 gives 38 and 62.5 gives 62. A max of
    // zero or less counts as full, which also avoids a division by zero. In the last case 30000000
    // times 100 is 3000000000, more than a signed 32-bit number holds.
    const struct {
        int value, max, percent;
    } cases[] = {
        {1, 3, 33}, {1, 8, 12}, {3, 8, 38}, {5, 8, 62}, {0, 0, 100}, {0, -4, 100}, {50, 100, 50},
        {30000000, 40000000, 75}, // the product passes 32 bits without harm
    };
    for (const auto& c : cases) EXPECT_EQ(CoolPgBar::Percent(c.value, c.max), c.percent) << c.value << "/" << c.max;
}

TEST(CoolPgBarTest, ValueAboveMaxClearsUntilBackInRange)
{
    CoolPgBar bar;
    bar.setMax(9);
    // A value above max clears the bar; it is not cut down to max. The value 9 equals max, so it
    // is in range and shows 100 percent.
    bar.setValue(11);
    EXPECT_TRUE(bar.IsCleared());
    bar.setValue(9);
    EXPECT_FALSE(bar.IsCleared());
    EXPECT_EQ(bar.ShownPercent(), 100);
}

TEST(CoolPgBarTest, CaptionStyles)
{
    CoolPgBar bar;
    QSignalSpy drawn(&bar, &CoolPgBar::Drawn);
    bar.setCaptionStyle(1);
    bar.setValue(0);
    bar.setValue(100);
    bar.setCaptionStyle(2);
    bar.setCaption(QStringLiteral("Loading"));
    EXPECT_EQ(drawn.count(), 2); // the caption alone draws nothing
    bar.setValue(40);
    bar.setCaptionStyle(0);
    bar.setCaption(QStringLiteral("gone at the next drawing"));
    bar.setValue(41);
    ASSERT_EQ(drawn.count(), 4);
    // Style 1 writes the percentage but leaves out the number at 0, so only the sign remains.
    // Style 2 writes the caption, and style 0 writes nothing and empties the stored caption when
    // it draws.
    EXPECT_EQ(drawn[0][0].toString(), QStringLiteral("%"));
    EXPECT_EQ(drawn[1][0].toString(), QStringLiteral("100%"));
    EXPECT_EQ(drawn[2][0].toString(), QStringLiteral("Loading"));
    EXPECT_EQ(drawn[3][0].toString(), QString());
    EXPECT_EQ(bar.Caption(), QString());
}

TEST(CoolPgBarTest, RefusedCodesKeepTheOldValue)
{
    CoolPgBar bar;
    const struct {
        std::function<void()> set;
        quint32 number;
        const char* text;
    } cases[] = {
        {[&] { bar.setStyle(2); }, CoolPgBar::ErrStyle, "Invalid Style value (0 or 1 only)"},
        {[&] { bar.setOrientation(2); }, CoolPgBar::ErrOrientation, "Invalid Style value (0 or 1 only)"},
        {[&] { bar.setCaptionStyle(3); }, CoolPgBar::ErrCaptionStyle, "Invalid Style value (0, 1, or 2 only)"},
    };
    // Two of the setters give the same text, so only the error number tells a refused style from a
    // refused orientation.
    for (const auto& c : cases) {
        try {
            c.set();
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const CoolPgBarError& e) {
            EXPECT_EQ(e.Number, c.number);
            EXPECT_EQ(e.Description.toStdString(), c.text);
        }
    }
    EXPECT_EQ(bar.Style(), 0);
    EXPECT_EQ(bar.Orientation(), 0);
    EXPECT_EQ(bar.CaptionStyle(), 0);
    bar.setOrientation(1);
    EXPECT_EQ(bar.Orientation(), 1);
}

TEST(CoolPgBarTest, DrawnBarFillsItsShare)
{
    CoolPgBar bar;
    bar.resize(200, 20);
    bar.setBorderStyle(0);
    bar.setDrawMode(13); // copy the pen
    bar.setForeColor(Qt::blue);
    bar.setBackColor(Qt::white);
    bar.setValue(50);
    // Half of 200 pixels ends near x = 100, so x = 10 lies well inside the filled part and x = 190
    // well outside.
    const QImage shown = bar.grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(10, 2)), QColor(Qt::blue));
    EXPECT_EQ(QColor(shown.pixel(190, 2)), QColor(Qt::white));
    bar.setOrientation(1);
    bar.setValue(25); // from the bottom up
    const QImage vertical = bar.grab().toImage();
    // A quarter of 20 rows is 5, counted from the bottom: row 18 is filled and row 2 is not.
    EXPECT_EQ(QColor(vertical.pixel(100, 18)), QColor(Qt::blue));
    EXPECT_EQ(QColor(vertical.pixel(100, 2)), QColor(Qt::white));
}

TEST(CoolPgBarTest, PicturesSwitchTheStyle)
{
    CoolPgBar bar;
    bar.setCaptionStyle(1);
    bar.setCaption(QStringLiteral("x"));
    QPixmap back(120, 30);
    back.fill(Qt::green);
    QPixmap cover(120, 30);
    cover.fill(Qt::gray);
    QSignalSpy changed(&bar, &CoolPgBar::PropertyChanged);
    bar.setBackPicture(back);
    EXPECT_EQ(bar.Style(), 1);
    EXPECT_EQ(bar.Caption(), QString());
    EXPECT_EQ(bar.CaptionStyle(), 0);
    EXPECT_EQ(bar.Picture1()->size(), bar.size());
    EXPECT_EQ(bar.Picture1()->contentsRect().size(), back.size());
    EXPECT_EQ(changed.first()[0].toString(), QStringLiteral("Picture"));
    bar.setCoverPicture(cover);

    // The back picture shows from the left edge to the percentage, not by steps.
    bar.setValue(30);
    bar.setValue(40);
    // 40 percent of the picture's 120 pixels is 48. The cover moves right by that much and keeps
    // its full width, which uncovers the back picture.
    EXPECT_EQ(bar.picCover()->x() - bar.Picture1()->contentsRect().left(), 48);
    EXPECT_EQ(bar.picCover()->width(), 120);

    bar.setBackPicture(QPixmap());
    EXPECT_EQ(bar.Style(), 0);
    EXPECT_TRUE(bar.CoverPicture().isNull());
    // The bar itself is never shown, so isVisible would be false in any case. isVisibleTo tells
    // whether the cover would show together with the bar.
    EXPECT_FALSE(bar.picCover()->isVisibleTo(&bar));
}

TEST(CoolPgBarTest, SavedPropertiesRoundTrip)
{
    CoolPgBar fresh;
    EXPECT_TRUE(fresh.WriteProperties().isEmpty()); // defaults are not stored

    CoolPgBar saved;
    saved.setMax(250);
    saved.setCaptionStyle(2);
    saved.setCaption(QStringLiteral("Loading"));
    saved.setDrawMode(7);
    const QVariantMap bag = saved.WriteProperties();
    EXPECT_EQ(bag.value(QStringLiteral("Max")).toInt(), 250);
    EXPECT_FALSE(bag.contains(QStringLiteral("Value")));

    CoolPgBar loaded;
    QVariantMap withPictures = bag;
    QPixmap pm(10, 10);
    pm.fill(Qt::red);
    withPictures.insert(QStringLiteral("BackPicture"), pm);
    // The bag holds no Style, so the default 0 applies and the picture is dropped. With Style 1
    // added below, the same bag keeps it.
    loaded.ReadProperties(withPictures);
    EXPECT_EQ(loaded.Max(), 250);
    EXPECT_EQ(loaded.Caption(), QStringLiteral("Loading"));
    EXPECT_EQ(loaded.CaptionStyle(), 2);
    EXPECT_EQ(loaded.DrawMode(), 7);
    EXPECT_TRUE(loaded.BackPicture().isNull()); // Style 0 removes saved pictures

    withPictures.insert(QStringLiteral("Style"), 1);
    loaded.ReadProperties(withPictures);
    EXPECT_FALSE(loaded.BackPicture().isNull());
}

} // namespace
