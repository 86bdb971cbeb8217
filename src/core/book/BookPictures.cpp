/*
 * Serves small pictures from the album's thumbnails and larger ones by decoding the stored photo,
 * with ThumbnailSide as the border.
 */
#include "core/book/BookPictures.h"

#include "core/photos/AlbumThumbnails.h"
#include "core/photos/PhotoDecode.h"
#include "core/photos/Thumbnail.h"
#include "core/store/StorePaths.h"

#include <QImageReader>

#include <algorithm>

namespace confettia {

BookPictures::BookPictures(const QString &albumName)
    : m_albumName(albumName), m_thumbnails(std::make_unique<AlbumThumbnails>(albumName))
{
}

BookPictures::~BookPictures() = default;

QImage BookPictures::pictureFor(int position, int side)
{
    if (side <= ThumbnailSide) {
        const QImage thumbnail = m_thumbnails->thumbnailFor(position, side);
        // Returned as it is when small enough, when null (its sides count as 0) or when `side` is
        // not positive. Otherwise 300 by 200 asked at 150 becomes 150 by 100.
        if (side <= 0 || std::max(thumbnail.width(), thumbnail.height()) <= side)
            return thumbnail;
        return thumbnail.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QImageReader reader(PhotoPath(m_albumName, position));
    return readUprightFitted(reader, QSize(side, side));
}

} // namespace confettia
