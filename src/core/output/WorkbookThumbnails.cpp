#include "core/output/WorkbookThumbnails.h"

#include "core/editor/CardPhoto.h"
#include "core/store/StorePaths.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

namespace confettia {

namespace {
constexpr int ThumbnailQuality = 85;
// 96 dpi in dots per metre: the workbook shows a picture at its pixel size only at that density.
constexpr int DotsPerMetre = 3780;
} // namespace

QByteArray photoThumbnail(const QString &photoPath, int height)
{
    if (!QFileInfo(photoPath).isFile())
        return {};
    // Read as the editor reads a photo: a JPEG is decoded at the size asked, not in full.
    const Result<CardPhoto> photo = CardPhoto::fromFile(photoPath, QSize(4 * height, height));
    if (!photo)
        return {};
    QImage thumbnail = photo->preview();
    // The photo's own density (300 dpi from a camera) would make the workbook show it smaller.
    thumbnail.setDotsPerMeterX(DotsPerMetre);
    thumbnail.setDotsPerMeterY(DotsPerMetre);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(ThumbnailQuality);
    if (!writer.write(thumbnail))
        return {};
    return bytes;
}

ThumbnailSource storedPhotoThumbnails(const QString &albumName)
{
    return [albumName](int position) { return photoThumbnail(PhotoPath(albumName, position)); };
}

} // namespace confettia
