#pragma once
#include <QSize>

namespace confettia {

// How much the whole interface is scaled so that the largest window fits on a small screen.
namespace InterfaceScale {

// The card editor and the album windows: their fixed content, the largest of the program.
inline constexpr QSize LargestContent{996, 692};
// What a window's frame adds to its content: borders, and a title bar on top.
inline constexpr QSize FrameAllowance{16, 32};
// Below this the texts of the windows grow too small to read.
inline constexpr double Smallest = 0.75;

// The factor, 1 or less, for a screen whose free area (less task bars and panels) is `available`
// logical pixels: 1 where the largest window and its frame fit; else the largest factor in
// hundredths at which they fit, never below Smallest.
double factorFor(QSize available);

} // namespace InterfaceScale
} // namespace confettia
