#include "core/photos/AlbumThumbnails.h"

#include "core/store/StorePaths.h"

#include <algorithm>

namespace confettia {

AlbumThumbnails::AlbumThumbnails(const QString &albumName, Keeping keeping)
    : m_albumName(albumName), m_cache(ThumbnailCache::shared(ThumbnailCache::pathFor(albumName))), m_keeping(keeping)
{
    if (m_keeping == Keeping::Together)
        m_cache->holdWrites();
}

AlbumThumbnails::~AlbumThumbnails()
{
    if (m_keeping == Keeping::Together)
        m_cache->releaseWrites();
}

QImage AlbumThumbnails::thumbnailFor(int position, int side)
{
    // A decoded thumbnail is ThumbnailSide long unless its photo is smaller: it serves every cell.
    const int wanted = std::min(side, ThumbnailSide);
    const QString photo = PhotoPath(m_albumName, position);
    // Taken before the photo is read, so that a photo replaced while it is read is never kept
    // under the new photo's stamp.
    const FileStamp stamp = FileStamp::of(photo);
    if (!stamp.isFile)
        return {};
    if (const std::optional<StoredThumbnail> kept = m_cache->find(position, stamp); kept && kept->longSide() >= wanted) {
        const QImage image = kept->image();
        if (!image.isNull())
            return image;
    }
    const Result<MadeThumbnail> made = makeThumbnail(photo, wanted);
    if (!made)
        return {};
    m_cache->store(position, stamp, made->stored);
    return made->image;
}

} // namespace confettia
