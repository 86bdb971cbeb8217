#pragma once
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

namespace confettia::test {

// A picture whose left half is `left` and right half `right`, so that a turn shows in the pixels.
QImage halves(const QSize &size, const QColor &left, const QColor &right);
QByteArray jpegBytes(const QImage &image, int quality = 90);
// The same JPEG with an EXIF orientation tag (1..8) inserted after its start marker.
QByteArray withOrientation(const QByteArray &jpeg, int orientation);

// Whether a pixel is close to a colour (JPEG changes colours a little).
bool near(QRgb pixel, const QColor &colour, int tolerance = 40);

} // namespace confettia::test
