/*
 * Serves small pictures from the album's thumbnails and larger ones from the stored photo, through
 * a reader made for each call.
 */
#include "core/book/BookPictures.h"

#include "core/photos/AlbumThumbnails.h"
#include "core/photos/PhotoDecode.h"
#include "core/photos/Thumbnail.h"
#include "core/store/StorePaths.h"

#include <QImageReader>

namespace confettia {

BookPictures::BookPictures(const QString &albumName)
    : m_albumName(albumName), m_thumbnails(std::make_unique<AlbumThumbnails>(albumName))
{
}

// Defined here, where AlbumThumbnails is a complete type, because the unique_ptr in the header
// cannot delete a forward-declared class.
BookPictures::~BookPictures() = default;

QImage BookPictures::pictureFor(int position, int side)
{
    if (side <= ThumbnailSide)
        return m_thumbnails->thumbnailFor(position, side);
    QImageReader reader(PhotoPath(m_albumName, position));
    return readUprightFitted(reader, QSize(side, side));
}

} // namespace confettia
