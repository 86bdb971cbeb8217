#include "core/gallery/GalleryPictures.h"

#include "core/editor/CardPhoto.h"
#include "core/photos/PhotoDecode.h"
#include "core/photos/PhotoFacts.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace confettia {

namespace {

// The picture as a JPEG of the gallery's quality. The writer is given the bare pixels: what the
// reader kept of the photo beside them (its comments as texts, its colour profile) would be
// written again.
Result<QByteArray> encoded(const QImage &picture)
{
    const QImage bare(picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(), picture.format());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(GalleryJpegQuality);
    // Huffman tables made for the picture: a few per cent smaller for little time. Not progressive,
    // which takes twice as long to write: the page shows the small picture until the large arrives.
    writer.setOptimizedWrite(true);
    if (!writer.write(bare))
        return Result<QByteArray>::failure(writer.errorString());
    return bytes;
}

// `whole` reduced to `side` pixels on its long side, rounded, never enlarged.
QSize fitted(const QSize &whole, int side)
{
    const int longSide = std::max(whole.width(), whole.height());
    if (longSide <= side)
        return whole;
    const auto scaled = [&](int length) { return std::max(1, int(std::lround(double(length) * side / longSide))); };
    return QSize(scaled(whole.width()), scaled(whole.height()));
}

void putBigEndian(QByteArray &bytes, quint32 value, int size)
{
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
}

} // namespace

QByteArray withShootingTime(const QByteArray &jpeg, const QDateTime &shotAt)
{
    if (!shotAt.isValid() || jpeg.size() < 4)
        return jpeg;
    // A TIFF structure of two directories of one entry each: IFD0 pointing to the EXIF IFD, and
    // the EXIF IFD holding DateTimeOriginal (tag 9003, ASCII, 20 bytes with its NUL) after it.
    const QByteArray time = shotAt.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toLatin1() + '\0';
    constexpr quint32 ExifIfdAt = 8 + 2 + 12 + 4;
    constexpr quint32 TimeAt = ExifIfdAt + 2 + 12 + 4;
    QByteArray tiff("MM\0\x2A", 4);
    putBigEndian(tiff, 8, 4);
    putBigEndian(tiff, 1, 2);
    putBigEndian(tiff, 0x8769, 2); // ExifIFDPointer, LONG
    putBigEndian(tiff, 4, 2);
    putBigEndian(tiff, 1, 4);
    putBigEndian(tiff, ExifIfdAt, 4);
    putBigEndian(tiff, 0, 4); // no further IFD: no thumbnail
    putBigEndian(tiff, 1, 2);
    putBigEndian(tiff, 0x9003, 2); // DateTimeOriginal, ASCII
    putBigEndian(tiff, 2, 2);
    putBigEndian(tiff, quint32(time.size()), 4);
    putBigEndian(tiff, TimeAt, 4);
    putBigEndian(tiff, 0, 4);
    tiff += time;

    QByteArray segment("\xFF\xE1", 2);
    putBigEndian(segment, quint32(2 + 6 + tiff.size()), 2);
    segment += QByteArray("Exif\0\0", 6);
    segment += tiff;

    // After the start of image and the JFIF segment, which must come first.
    qsizetype at = 2;
    if (quint8(jpeg[2]) == 0xFF && quint8(jpeg[3]) == 0xE0 && jpeg.size() >= 6)
        at = 4 + ((quint8(jpeg[4]) << 8) | quint8(jpeg[5]));
    if (at > jpeg.size())
        return jpeg;
    return jpeg.left(at) + segment + jpeg.mid(at);
}

Result<GalleryPictures> makeGalleryPictures(const QString &photoPath)
{
    using Made = Result<GalleryPictures>;
    CardPhoto::raiseDecodeLimit();
    QFile file(photoPath);
    if (!file.open(QIODevice::ReadOnly))
        return Made::failure(file.errorString());
    GalleryPictures pictures;
    const QByteArray start = file.peek(2);
    if (start.size() == 2 && quint8(start[0]) == 0xFF && quint8(start[1]) == 0xD8) {
        // The head alone, where EXIF lives; a broken head leaves the photo without a shooting time
        // for the decoder to say whether it can be read at all.
        if (const Result<QByteArray> head = readJpegHead(file))
            pictures.shotAt = exifFacts(*head).shotAt;
        file.seek(0);
    }
    QImageReader reader(&file);
    const QSize whole = uprightSize(reader);
    QImage large = readUprightFitted(reader, QSize(GalleryLargeSide, GalleryLargeSide));
    if (large.isNull())
        return Made::failure(reader.errorString());
    if (large.colorSpace().isValid() && large.colorSpace() != QColorSpace(QColorSpace::SRgb))
        large.convertToColorSpace(QColorSpace::SRgb);
    if (large.isNull())
        return Made::failure(qt_error_string(ENOMEM));
    // The small picture's sides from the photo's own, so that it has the photo's shape to the pixel.
    const QSize smallSize = fitted(whole.isValid() ? whole : large.size(), GallerySmallSide);
    QImage small = large;
    if (smallSize != large.size())
        small = large.scaled(smallSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (small.isNull())
        return Made::failure(qt_error_string(ENOMEM));

    for (auto [picture, out] : {std::pair{&large, &pictures.large}, std::pair{&small, &pictures.small}}) {
        const Result<QByteArray> jpeg = encoded(*picture);
        if (!jpeg)
            return Made::failure(jpeg.error());
        out->jpeg = withShootingTime(*jpeg, pictures.shotAt);
        out->size = picture->size();
    }
    return pictures;
}

} // namespace confettia
