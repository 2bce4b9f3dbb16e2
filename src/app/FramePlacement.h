#pragma once
// Where the main window opens and what it writes back, in twips, in section "FormSize".
#include <QRect>
#include <QString>

class FramePlacement {
public:
    static constexpr int DefaultWidth = 15360;
    static constexpr int DefaultHeight = 10935;

    struct Placement {
        int left = 0, top = 0, width = DefaultWidth, height = DefaultHeight; // twips
    };

    // From the stored texts: left and top as read; a width of 9999 or less and a height of
    // 7999 or less give the defaults.
    static Placement FromTexts(const QString& left, const QString& top, const QString& width, const QString& height);
    Placement Read(); // reads "FrameL", "FrameT", "FrameW", "FrameH"

    // The window in pixels brought onto the screen's free area: no larger than it, and moved in
    // where it lies off it (a size or place stored on a larger or a second screen).
    static QRect OntoScreen(const QRect& window, const QRect& screen);

    // Resizes write the size, the close writes the position.
    void WriteSize(int widthPixels, int heightPixels);
    void WritePosition(int leftPixels, int topPixels);

    // Twips for a size in pixels: the applied twips while the window keeps the size they gave,
    // so a stored 10000 is not written back as 9990 and then refused at the next start.
    int WidthTwips(int pixels) const;
    int HeightTwips(int pixels) const;

private:
    Placement m_applied;
};
