/*
 * Turns the stored place and size of the main window into a placement in twips, fits a pixel
 * rectangle onto a screen, and stores place and size again. Read remembers what it returned in
 * m_applied, and the write methods compare against that, so Read belongs before them; otherwise
 * they compare with the defaults.
 */
#include "app/FramePlacement.h"

#include "core/Twips.h"
#include "platform/Settings.h"
#include "platform/Values.h"

#include <algorithm>

namespace {
const QString Section = QStringLiteral("FormSize");

// Gives back the applied twips while they still come to the same pixels, so a window nobody
// touched is stored unchanged and does not drift by rounding from one start to the next.
int Keep(int appliedTwips, int pixels)
{
    return Twips::ToPixels(appliedTwips) == pixels ? appliedTwips : Twips::FromPixels(pixels);
}
} // namespace

FramePlacement::Placement FramePlacement::FromTexts(const QString& left, const QString& top, const QString& width,
                                                    const QString& height)
{
    Placement p;
    p.left = Values::CInt(Values::Val(left));
    p.top = Values::CInt(Values::Val(top));
    const int w = Values::CInt(Values::Val(width));
    const int h = Values::CInt(Values::Val(height));
    p.width = w > 9999 ? w : DefaultWidth;
    p.height = h > 7999 ? h : DefaultHeight;
    return p;
}

FramePlacement::Placement FramePlacement::Read()
{
    m_applied = FromTexts(Settings::Get(Section, QStringLiteral("FrameL")), Settings::Get(Section, QStringLiteral("FrameT")),
                          Settings::Get(Section, QStringLiteral("FrameW")), Settings::Get(Section, QStringLiteral("FrameH")));
    return m_applied;
}

QRect FramePlacement::OntoScreen(const QRect& window, const QRect& screen)
{
    // The size is cut down first, because std::clamp needs an upper limit no lower than its lower
    // one. On a screen from 0 to 1920, a window 800 wide at 1800 may start at 1120 at most and is
    // moved there.
    const QSize size = window.size().boundedTo(screen.size());
    const int left = std::clamp(window.left(), screen.left(), screen.left() + screen.width() - size.width());
    const int top = std::clamp(window.top(), screen.top(), screen.top() + screen.height() - size.height());
    return {QPoint(left, top), size};
}

int FramePlacement::WidthTwips(int pixels) const { return Keep(m_applied.width, pixels); }
int FramePlacement::HeightTwips(int pixels) const { return Keep(m_applied.height, pixels); }

// m_applied stays as read, so a window resized and then brought back to its first size gets its
// first twips again.
void FramePlacement::WriteSize(int widthPixels, int heightPixels)
{
    Settings::Save(Section, QStringLiteral("FrameH"), QString::number(HeightTwips(heightPixels)));
    Settings::Save(Section, QStringLiteral("FrameW"), QString::number(WidthTwips(widthPixels)));
}

void FramePlacement::WritePosition(int leftPixels, int topPixels)
{
    Settings::Save(Section, QStringLiteral("FrameL"), QString::number(Keep(m_applied.left, leftPixels)));
    Settings::Save(Section, QStringLiteral("FrameT"), QString::number(Keep(m_applied.top, topPixels)));
}
