#pragma once
#include "core/system/Result.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

namespace confettia {

// The photo of the card on screen. It keeps what is needed to store the photo without loss:
// the bytes of the JPEG file it was read from (stored again by copying them), or the full picture
// when it came from another format or is the placeholder. What the editor shows is a preview
// decoded at the size of its frame; the full picture is decoded only when something needs it.
class CardPhoto
{
public:
    CardPhoto() = default;

    // Reads a picture file: a JPEG keeps its bytes, anything else is decoded in full. Upright as
    // the file's orientation tag says. Fails for a missing file or one that is not a picture.
    static Result<CardPhoto> fromFile(const QString &path, const QSize &previewFrame);
    // The same from an open device. What is not a picture is refused from its first bytes, without
    // reading the rest, however large it is.
    static Result<CardPhoto> fromDevice(QIODevice &device, const QSize &previewFrame);
    static CardPhoto fromImage(const QImage &image, const QSize &previewFrame);
    // A picture shown in place of a stored photo that exists but could not be read (a passing
    // error on a shared folder, a format the program cannot decode, a file still being copied).
    // Storing it would replace that photo, so it is never stored over it.
    static CardPhoto standInForUnreadable(const QImage &picture, const QSize &previewFrame);
    bool standsInForUnreadable() const { return m_standIn; }

    bool isNull() const { return m_preview.isNull(); }
    bool isJpegCopy() const { return !m_jpeg.isEmpty(); }
    // Upright size of the full picture.
    QSize fullSize() const { return m_fullSize; }
    // The picture reduced to fit the preview frame (never enlarged).
    const QImage &preview() const { return m_preview; }
    // The picture reduced to fit `frame` (never enlarged), decoded at that size when possible.
    QImage fitted(const QSize &frame) const;
    // Every pixel, upright.
    QImage full() const;

    // Writes the photo to `path` through a temporary file renamed over the old one. JPEG bytes are
    // copied as they are; another picture is encoded as JPEG, or in the format `path`'s extension
    // names when `byExtension` is set.
    Status saveTo(const QString &path, bool byExtension = false) const;
    // The bytes a photo-store file gets: the JPEG's own bytes, or the picture encoded as JPEG.
    Result<QByteArray> jpegBytes() const;

    static constexpr int JpegQuality = 90;
    // Lets Qt decode photos up to well beyond 100 megapixels (its default stops near 33).
    static void raiseDecodeLimit();

private:
    QImage decode(const QSize &fitInto) const;

    QByteArray m_jpeg;
    QImage m_image;
    QImage m_preview;
    QSize m_fullSize;
    bool m_standIn = false;
};

} // namespace confettia
