/*
 * Holds a photo either as the JPEG bytes it was read from or as a decoded picture; whether m_jpeg
 * is empty decides which of the two the later reads and saves use. Loading from a file goes
 * through fromDevice, which picks the form from the first bytes and makes the preview at once.
 * Larger sizes of a JPEG are decoded afresh from its bytes on each request, so they cost time but
 * hold no memory here.
 */
#include "core/editor/CardPhoto.h"

#include "core/photos/PhotoDecode.h"
#include "core/system/FileSync.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace confettia {

namespace {
// A frame that is not valid sets no limit. Scaling rounds down, so a very thin picture could lose
// a side: 8000 × 2 into 800 × 600 gives 800 × 0, which expandedTo raises to 800 × 1.
QSize fitWithin(const QSize &picture, const QSize &frame)
{
    if (!frame.isValid() || (picture.width() <= frame.width() && picture.height() <= frame.height()))
        return picture;
    return picture.scaled(frame, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The casts matter where char is signed: there a raw 0xFF byte would compare as -1 and never
// match.
bool looksLikeJpeg(const QByteArray &bytes)
{
    return bytes.size() >= 3 && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xD8 && quint8(bytes[2]) == 0xFF;
}
} // namespace

void CardPhoto::raiseDecodeLimit()
{
    // Megabytes; a 100-megapixel photo takes 400 MB decoded.
    if (QImageReader::allocationLimit() < 1024)
        QImageReader::setAllocationLimit(1024);
}

QImage CardPhoto::decode(const QSize &fitInto) const
{
    // QBuffer needs a non-const array, which m_jpeg is not in a const method; this copy shares its
    // data instead of duplicating it.
    QByteArray bytes = m_jpeg;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    return readUprightFitted(reader, fitInto);
}

Result<CardPhoto> CardPhoto::fromFile(const QString &path, const QSize &previewFrame)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<CardPhoto>::failure(file.errorString());
    return fromDevice(file, previewFrame);
}

Result<CardPhoto> CardPhoto::fromDevice(QIODevice &device, const QSize &previewFrame)
{
    raiseDecodeLimit();
    CardPhoto photo;
    // Peeking leaves the three bytes in the device, so readAll or the image reader below still
    // starts at the beginning of the picture.
    if (looksLikeJpeg(device.peek(3))) {
        const QByteArray bytes = device.readAll();
        photo.m_jpeg = bytes;
        QBuffer buffer(&photo.m_jpeg);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        photo.m_fullSize = uprightSize(reader);
        // Making the preview is also the test that the bytes really hold a picture, since the
        // first three prove little.
        photo.m_preview = photo.decode(previewFrame);
        if (photo.m_preview.isNull())
            return Result<CardPhoto>::failure(QStringLiteral("il file non è un'immagine leggibile"));
        return photo;
    }
    // Any other picture is decoded from the device itself; the reader tells a picture from its
    // first bytes and reads no further when it is not one.
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return Result<CardPhoto>::failure(reader.errorString());
    QImage image = reader.read();
    if (image.isNull())
        return Result<CardPhoto>::failure(reader.errorString());
    return fromImage(image, previewFrame);
}

CardPhoto CardPhoto::fromImage(const QImage &image, const QSize &previewFrame)
{
    CardPhoto photo;
    photo.m_image = image;
    photo.m_fullSize = image.size();
    const QSize target = fitWithin(image.size(), previewFrame);
    photo.m_preview = target == image.size() ? image : image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return photo;
}

CardPhoto CardPhoto::standInForUnreadable(const QImage &picture, const QSize &previewFrame)
{
    CardPhoto photo = fromImage(picture, previewFrame);
    // Neither jpegBytes nor saveTo looks at this flag, so a caller has to ask
    // standsInForUnreadable before storing the photo.
    photo.m_standIn = true;
    return photo;
}

QImage CardPhoto::fitted(const QSize &frame) const
{
    if (isJpegCopy())
        return decode(frame);
    const QSize target = fitWithin(m_image.size(), frame);
    return target == m_image.size() ? m_image : m_image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage CardPhoto::full() const
{
    // The default QSize is not valid, which asks for the picture without any reduction.
    return isJpegCopy() ? decode(QSize()) : m_image;
}

Result<QByteArray> CardPhoto::jpegBytes() const
{
    if (isJpegCopy())
        return m_jpeg;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(JpegQuality);
    if (!writer.write(full()))
        return Result<QByteArray>::failure(writer.errorString());
    return bytes;
}

Status CardPhoto::saveTo(const QString &path, bool byExtension) const
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    // With byExtension, "foto.PNG" is encoded as png, while "foto.jpg" or a name without an
    // extension takes the JPEG path.
    const bool asJpeg = !byExtension || suffix.isEmpty() || suffix == "jpg" || suffix == "jpeg";
    if (asJpeg) {
        // The bytes are complete before the file is touched, so a failed encoding leaves what is
        // at the path as it was.
        const Result<QByteArray> bytes = jpegBytes();
        if (!bytes)
            return Status::failure(bytes.error());
        return writeFileReplacing(path, *bytes);
    }
    return writeFileReplacing(path, [&](QIODevice &file) -> Status {
        QImageWriter writer(&file, suffix);
        if (!writer.write(full()))
            return Status::failure(writer.errorString());
        return {};
    });
}

} // namespace confettia
