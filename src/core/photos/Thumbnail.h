#pragma once
#include "core/system/Result.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

class QIODevice;

namespace confettia {

// The largest cell of the contact sheet, in pixels: a photo decoded for its thumbnail is reduced
// to this on its long side.
inline constexpr int ThumbnailSide = 320;

// A thumbnail as it is kept: JPEG bytes and how to show them. A camera's EXIF thumbnail is kept
// exactly as the camera wrote it, with the photo's orientation and, when the camera added black
// bars to fit its 160x120 frame, the part without them; a decoded photo is kept upright and whole.
struct StoredThumbnail
{
    QByteArray jpeg;
    int orientation = 1; // EXIF orientation 1..8 that makes the picture upright
    QRect crop;          // the part of the picture to show, in its stored pixels; empty for all of it

    // The picture cropped and upright; null when the bytes are no picture.
    QImage image() const;
    // The long side of the picture as kept, before the crop: the largest cell it serves unenlarged.
    int longSide() const;
};

// A thumbnail made from a photo: what is kept, and the picture shown.
struct MadeThumbnail
{
    StoredThumbnail stored;
    QImage image;
};

// The thumbnail of a photo for cells of `side` pixels (0: any). A JPEG's EXIF thumbnail is taken
// from its head alone, nothing else of the file read and the photo not decoded; it is refused when
// it is not this photo's (its shape differs from the photo's beyond black bars, as after a crop in
// an editor that left the old one), and passed over when its long side is under `side`, so that a
// large cell does not show it enlarged. Otherwise the photo is decoded reduced to at most
// ThumbnailSide on its long side (a JPEG decodes at 1/2, 1/4 or 1/8 of its size directly) and
// encoded as JPEG. Upright by the photo's orientation tag. Fails, with the reader's text, for a
// device that holds no picture.
Result<MadeThumbnail> makeThumbnail(QIODevice &device, int side = 0);
// The same for a photo file; fails too when it cannot be opened.
Result<MadeThumbnail> makeThumbnail(const QString &path, int side = 0);

// The picture turned and mirrored as the EXIF orientation (1..8) says, so that it is upright.
QImage turnedUpright(const QImage &image, int orientation);

} // namespace confettia
