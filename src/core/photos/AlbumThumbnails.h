#pragma once
#include "core/photos/ThumbnailCache.h"

#include <QImage>
#include <QString>

#include <memory>

namespace confettia {

// The thumbnails of one album's photos: the one kept in the album's cache while its photo is
// unchanged, otherwise made from the photo and kept. Safe to use from several threads at once.
class AlbumThumbnails
{
public:
    // When the thumbnails made go to the cache's file: each at once (a view that shows them as they
    // come), or together when this ends (a pass over the whole album, see ThumbnailCache).
    enum class Keeping { EachAtOnce, Together };

    explicit AlbumThumbnails(const QString &albumName, Keeping keeping = Keeping::EachAtOnce);
    ~AlbumThumbnails();
    AlbumThumbnails(const AlbumThumbnails &) = delete;
    AlbumThumbnails &operator=(const AlbumThumbnails &) = delete;

    // The thumbnail of card `position` for cells of `side` pixels (0: any), upright; null when the
    // card has no photo or its file is no picture. A kept thumbnail smaller than the cell (a
    // camera's, made for smaller cells) gives way to one decoded from the photo, kept in its place.
    QImage thumbnailFor(int position, int side = 0);

private:
    QString m_albumName;
    std::shared_ptr<ThumbnailCache> m_cache;
    Keeping m_keeping;
};

} // namespace confettia
