#pragma once
// Sizes kept in the settings store and in layouts are twips: 15 to one logical pixel.
#include <cmath>

namespace Twips {
inline constexpr int PerPixel = 15;
inline int ToPixels(int twips) { return static_cast<int>(std::lround(twips / static_cast<double>(PerPixel))); }
inline int FromPixels(int pixels) { return pixels * PerPixel; }
} // namespace Twips
