#include "core/photos/Thumbnail.h"

#include "core/photos/PhotoDecode.h"
#include "core/photos/PhotoFacts.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>

namespace confettia {

namespace {

// Thumbnails made by decoding: small files, no visible loss at the size of a cell.
constexpr int ThumbnailQuality = 85;
// A photo whose shape differs from its EXIF thumbnail's by at most this much fills it whole.
constexpr double SameShape = 0.03;
// The mean grey (0..255) below which the parts of an EXIF thumbnail around the photo are the black
// bars a camera adds, rather than a picture of another photo.
constexpr int DarkBars = 32;

bool looksLikeJpeg(const QByteArray &bytes)
{
    return bytes.size() >= 3 && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xD8 && quint8(bytes[2]) == 0xFF;
}

// The stored size of a JPEG, read from the frame header in its head.
QSize storedJpegSize(const QByteArray &head)
{
    QBuffer buffer;
    buffer.setData(head);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    return reader.size();
}

double meanGrey(const QImage &image, const QRect &area)
{
    qint64 sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += qGray(image.pixel(x, y));
    return area.isEmpty() ? 0 : double(sum) / (qint64(area.width()) * area.height());
}

// The part of an EXIF thumbnail that shows a photo of stored size `photo`: all of it (an empty
// rectangle) when both have the same shape, the middle when the camera fitted a photo of another
// shape into its frame with black bars, nothing when the thumbnail is of another picture.
std::optional<QRect> photoPart(const QImage &thumbnail, const QSize &photo)
{
    const QRect whole = thumbnail.rect();
    const double thumbnailShape = double(whole.width()) / whole.height();
    const double photoShape = double(photo.width()) / photo.height();
    if (std::abs(thumbnailShape / photoShape - 1) <= SameShape)
        return QRect();
    QRect part;
    QRect bar; // the first of the two bars
    if (photoShape > thumbnailShape) {
        const int height = int(std::lround(whole.width() / photoShape));
        const int top = (whole.height() - height) / 2;
        // One row less on each side: JPEG blurs the edge of the bars into the picture.
        part = QRect(0, top + 1, whole.width(), height - 2);
        bar = QRect(0, 0, whole.width(), top);
    } else {
        const int width = int(std::lround(whole.height() * photoShape));
        const int left = (whole.width() - width) / 2;
        part = QRect(left + 1, 0, width - 2, whole.height());
        bar = QRect(0, 0, left, whole.height());
    }
    if (part.width() < 1 || part.height() < 1 || bar.isEmpty())
        return std::nullopt;
    const QRect otherBar = photoShape > thumbnailShape
                               ? QRect(0, part.bottom() + 2, whole.width(), whole.height() - part.bottom() - 2)
                               : QRect(part.right() + 2, 0, whole.width() - part.right() - 2, whole.height());
    if (meanGrey(thumbnail, bar) > DarkBars || meanGrey(thumbnail, otherBar) > DarkBars)
        return std::nullopt;
    return part;
}

// The camera's own thumbnail of a JPEG whose head is `head`, when it shows this photo and is at
// least `side` pixels on its long side.
std::optional<MadeThumbnail> fromExif(const QByteArray &head, int side)
{
    const ExifPreview preview = exifPreview(head);
    if (preview.jpeg.isEmpty())
        return std::nullopt;
    const QImage picture = QImage::fromData(preview.jpeg, "JPEG");
    const QSize photo = storedJpegSize(head);
    if (picture.isNull() || !photo.isValid() || std::max(picture.width(), picture.height()) < side)
        return std::nullopt;
    const std::optional<QRect> part = photoPart(picture, photo);
    if (!part)
        return std::nullopt;
    MadeThumbnail made;
    made.stored = {preview.jpeg, preview.orientation, *part};
    made.image = turnedUpright(part->isEmpty() ? picture : picture.copy(*part), preview.orientation);
    return made;
}

Result<MadeThumbnail> decodeReduced(QIODevice &device)
{
    QImageReader reader(&device);
    MadeThumbnail made;
    made.image = readUprightFitted(reader, QSize(ThumbnailSide, ThumbnailSide));
    if (made.image.isNull())
        return Result<MadeThumbnail>::failure(reader.errorString());
    QBuffer buffer(&made.stored.jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(ThumbnailQuality);
    if (!writer.write(made.image))
        return Result<MadeThumbnail>::failure(writer.errorString());
    return made;
}

} // namespace

QImage StoredThumbnail::image() const
{
    QImage picture = QImage::fromData(jpeg, "JPEG");
    if (picture.isNull())
        return {};
    if (!crop.isEmpty())
        picture = picture.copy(crop & picture.rect());
    return turnedUpright(picture, orientation);
}

int StoredThumbnail::longSide() const
{
    const QSize stored = storedJpegSize(jpeg);
    return stored.isValid() ? std::max(stored.width(), stored.height()) : 0;
}

Result<MadeThumbnail> makeThumbnail(QIODevice &device, int side)
{
    if (looksLikeJpeg(device.peek(3))) {
        const qint64 start = device.pos();
        if (const Result<QByteArray> head = readJpegHead(device)) {
            if (std::optional<MadeThumbnail> made = fromExif(*head, std::min(side, ThumbnailSide)))
                return *made;
        }
        if (!device.seek(start))
            return Result<MadeThumbnail>::failure(device.errorString());
    }
    return decodeReduced(device);
}

Result<MadeThumbnail> makeThumbnail(const QString &path, int side)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<MadeThumbnail>::failure(file.errorString());
    return makeThumbnail(file, side);
}

QImage turnedUpright(const QImage &image, int orientation)
{
    // Mirrors first, then a quarter turn clockwise, as the reader turns a photo by its tag.
    const QTransform quarterTurn = QTransform().rotate(90);
    switch (orientation) {
    case 2: return image.mirrored(true, false);
    case 3: return image.mirrored(true, true);
    case 4: return image.mirrored(false, true);
    case 5: return image.mirrored(false, true).transformed(quarterTurn);
    case 6: return image.transformed(quarterTurn);
    case 7: return image.mirrored(true, false).transformed(quarterTurn);
    case 8: return image.transformed(QTransform().rotate(270));
    default: return image;
    }
}

} // namespace confettia
