#pragma once
// The photos an album offers its book, found in one pass over the album.
#include "core/book/Book.h"
#include "core/system/Result.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace confettia {

struct AlbumPhotos
{
    // The marked cards ("Sì" in "Seleziona foto") with a stored photo, in album order, with their
    // photo's upright size and shooting time: the photos of a new book.
    QList<BookPhoto> marked;
    // The codes of the marked cards without a stored photo (or with one that is no picture), in
    // album order, for the window's warning.
    QStringList markedWithoutPhoto;
    // The other cards with a stored photo, in album order; their sizes are not read (see
    // withPhotoSizes).
    QList<BookPhoto> others;
};

// One pass over the album `albumPath`, whose photos are stored under `albumName`. The photos' sizes
// and shooting times are read from their files' heads, nothing decoded. Fails with the system's text when the album
// cannot be read.
Result<AlbumPhotos> readAlbumPhotos(const QString &albumPath, const QString &albumName);

// The upright pixel size of a stored photo, read from its head (the EXIF orientation turns it by a
// quarter for orientations 5 to 8). Fails for a missing file or one that is no picture.
Result<QSize> uprightPhotoSize(const QString &path);

// The size and the shooting time of `photo`'s stored photo in album `albumName`'s store, read into
// it from the file's head (nothing decoded). False, leaving it as it was, when the photo cannot be
// read as a picture; a photo that says nothing of its shooting time gets an invalid one.
bool readStoredPhoto(const QString &albumName, BookPhoto &photo);

// What "Aggiungi foto..." offers: the album's cards with a stored photo (marked or not) that are
// not in the book, in album order.
QList<BookPhoto> photosNotInBook(const Book &book, const AlbumPhotos &album);

// The photos with their sizes and shooting times read from the album's photo store; those whose
// photo cannot be read are left out and their codes added to `unreadable` when given.
QList<BookPhoto> withPhotoSizes(const QString &albumName, const QList<BookPhoto> &photos,
                                QStringList *unreadable = nullptr);

} // namespace confettia
