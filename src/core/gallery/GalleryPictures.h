#pragma once
// The two pictures the couple's gallery shows of each photo: a large one for the full-screen view
// and a small one for the grid. Both are made from the stored photo read at the size they need
// (never decoded whole), turned upright by its orientation tag, in sRGB, and written as new JPEG
// files that carry nothing of the photo's metadata but its shooting time: no GPS position, no
// camera serial number, no maker notes, no thumbnail, no colour profile, no comment. The couple
// may put the gallery on the web.
#include "core/system/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QSize>
#include <QString>

namespace confettia {

inline constexpr int GalleryLargeSide = 2048; // the large picture's long side, at most
inline constexpr int GallerySmallSide = 480;  // the small picture's long side, at most
inline constexpr int GalleryJpegQuality = 80;

struct GalleryPicture
{
    QByteArray jpeg;
    QSize size;
};

struct GalleryPictures
{
    GalleryPicture large;
    GalleryPicture small;
    QDateTime shotAt; // the photo's EXIF DateTimeOriginal; invalid when it has none
};

// Both pictures of the photo at `photoPath`: the large one GalleryLargeSide on its long side and
// the small one GallerySmallSide, each never enlarged. Fails with the reader's text when the photo
// cannot be read, and with the system's text when a picture cannot be made.
Result<GalleryPictures> makeGalleryPictures(const QString &photoPath);

// A JPEG as Qt's writer writes it (no EXIF block) with an EXIF block holding DateTimeOriginal only,
// put after its JFIF segment; the JPEG unchanged when `shotAt` is invalid.
QByteArray withShootingTime(const QByteArray &jpeg, const QDateTime &shotAt);

} // namespace confettia
