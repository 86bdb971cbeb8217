#include "core/output/WorkbookThumbnails.h"

#include "core/editor/CardPhoto.h"
#include "core/photos/AlbumThumbnails.h"
#include "core/store/StorePaths.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <memory>

namespace confettia {

namespace {
constexpr int ThumbnailQuality = 85;
// 96 dpi in dots per metre: the workbook shows a picture at its pixel size only at that density.
constexpr int DotsPerMetre = 3780;

// A picture as the workbook holds it: JPEG bytes that the workbook shows at their pixel size.
QByteArray workbookPicture(QImage thumbnail)
{
    if (thumbnail.isNull())
        return {};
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

} // namespace

QByteArray photoThumbnail(const QString &photoPath, int height)
{
    if (!QFileInfo(photoPath).isFile())
        return {};
    // Read as the editor reads a photo: a JPEG is decoded at the size asked, not in full.
    const Result<CardPhoto> photo = CardPhoto::fromFile(photoPath, QSize(4 * height, height));
    if (!photo)
        return {};
    return workbookPicture(photo->preview());
}

ThumbnailSource storedPhotoThumbnails(const QString &albumName, int height)
{
    // The contact sheet's thumbnails, from the album's cache when the photo did not change since
    // (made and kept otherwise), reduced to the workbook's height.
    auto thumbnails = std::make_shared<AlbumThumbnails>(albumName);
    return [thumbnails, height](int position) {
        const QImage thumbnail = thumbnails->thumbnailFor(position);
        if (thumbnail.isNull())
            return QByteArray();
        const QSize size = thumbnail.size().scaled(QSize(4 * height, height), Qt::KeepAspectRatio);
        // Never enlarged: a small camera thumbnail stays as it is.
        return workbookPicture(size.height() < thumbnail.height()
                                   ? thumbnail.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   : thumbnail);
    };
}

} // namespace confettia
