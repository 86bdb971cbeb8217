#pragma once
// The pictures the album book's window paints its spreads with, made on worker threads at the size
// they are shown.
#include <QImage>
#include <QString>

#include <memory>

namespace confettia {

class AlbumThumbnails;

// The photos of one album as the book's window paints them. Safe to use from several threads.
class BookPictures
{
public:
    explicit BookPictures(const QString &albumName);
    ~BookPictures();

    // Card `position`'s photo, upright, `side` pixels on its long side unless the photo is smaller:
    // up to ThumbnailSide the contact sheet's kept thumbnail (made and kept when missing), reduced
    // to `side` when larger, so that a window showing many holds no more than it paints; above it
    // the stored photo decoded at exactly that size (a JPEG scaled by libjpeg while it decodes),
    // never whole. Null when the card has no photo or it is no picture.
    QImage pictureFor(int position, int side);

private:
    QString m_albumName;
    std::unique_ptr<AlbumThumbnails> m_thumbnails;
};

} // namespace confettia
