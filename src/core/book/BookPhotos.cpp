/*
 * Gathers an album's photos for the book by joining two sources: the cards in the album file and
 * the files in the photo store. readAlbumPhotos lists the store once, then walks the cards and
 * sorts them into marked, marked without a usable photo, and others. Size and shooting time are
 * read only for the marked ones; the others stay without a size until withPhotoSizes fills it in
 * through the same readStoredPhoto.
 */
#include "core/book/BookPhotos.h"

#include "core/photos/PhotoDecode.h"
#include "core/photos/PhotoFacts.h"
#include "core/store/AlbumFile.h"
#include "core/store/StorePaths.h"
#include "core/system/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSet>

#include <algorithm>

namespace confettia {

namespace {

// The positions of the cards of album `albumName` that have a file in the photo store, from one
// listing of the store rather than a look at the disk for every card.
QSet<int> positionsWithPhoto(const QString &albumName)
{
    QSet<int> positions;
    const QDir store(ProgramFolder::filePath(PhotoStoreFolder));
    // Every name is read anyway; an album name may hold the pattern's own signs ("[", "*").
    for (const QString &name : store.entryList(QDir::Files)) {
        // Position 0 means that the name is no photo of this album.
        if (const int position = photoPositionOf(albumName, name))
            positions.insert(position);
    }
    return positions;
}

} // namespace

Result<QSize> uprightPhotoSize(const QString &path)
{
    QFile file(path);
    // Opened apart from the reader so that a file that cannot be opened gives the system's text,
    // and one that is no picture gives the reader's.
    if (!file.open(QIODevice::ReadOnly))
        return Result<QSize>::failure(file.errorString());
    QImageReader reader(&file);
    const QSize size = uprightSize(reader);
    if (!size.isValid() || size.isEmpty())
        return Result<QSize>::failure(reader.errorString());
    return size;
}

// Expects the position to be set already. On false the photo is left as it came; size and time
// change only once the size is known.
bool readStoredPhoto(const QString &albumName, BookPhoto &photo)
{
    const QString path = PhotoPath(albumName, photo.position);
    const Result<QSize> size = uprightPhotoSize(path);
    if (!size)
        return false;
    photo.size = *size;
    // Only the camera's own time says when: the stored file's time is when it was copied.
    const Result<PhotoFacts> facts = readPhotoFacts(path);
    // Missing facts are no failure: the photo stays usable, and any earlier time is cleared rather
    // than kept.
    photo.shotAt = facts ? facts->shotAt : QDateTime();
    return true;
}

Result<AlbumPhotos> readAlbumPhotos(const QString &albumPath, const QString &albumName)
{
    auto opened = AlbumFile::OpenExisting(albumPath);
    if (!opened)
        return Result<AlbumPhotos>::failure(opened.error());
    const QSet<int> withPhoto = positionsWithPhoto(albumName);
    AlbumPhotos photos;
    const Status read = opened.value()->forEachCard([&](int position, const TScheda &card) {
        const bool marked = segnalaOf(card) == Segnala::Si;
        const bool hasPhoto = withPhoto.contains(position);
        // A card neither marked nor with a photo has nothing to give the book.
        if (!marked && !hasPhoto)
            return true;
        BookPhoto photo;
        photo.position = position;
        photo.code = FieldToText(card, CardField::Abiti);
        photo.title = FieldToText(card, CardField::Titolo);
        if (!marked) {
            photos.others.push_back(photo);
            return true;
        }
        // The listing only shows that a file exists; a file whose size cannot be read sends the
        // card to markedWithoutPhoto as well.
        if (hasPhoto && readStoredPhoto(albumName, photo)) {
            photos.marked.push_back(photo);
        } else {
            photos.markedWithoutPhoto.push_back(photo.code);
        }
        return true;
    });
    if (!read)
        return Result<AlbumPhotos>::failure(read.error());
    return photos;
}

QList<BookPhoto> photosNotInBook(const Book &book, const AlbumPhotos &album)
{
    QList<BookPhoto> offered;
    for (const QList<BookPhoto> *list : {&album.marked, &album.others}) {
        for (const BookPhoto &photo : *list) {
            if (!book.placeOf(photo))
                offered.push_back(photo);
        }
    }
    // The two lists were joined one after the other, so the order of the album has to be restored.
    return inAlbumOrder(offered);
}

QList<BookPhoto> withPhotoSizes(const QString &albumName, const QList<BookPhoto> &photos, QStringList *unreadable)
{
    QList<BookPhoto> sized;
    // Taken by value because readStoredPhoto writes into it; the caller's list stays unchanged.
    for (BookPhoto photo : photos) {
        if (readStoredPhoto(albumName, photo)) {
            sized.push_back(photo);
        } else if (unreadable) {
            // Unreadable photos are left out of the result in any case; their codes are noted only
            // when the caller passed a list.
            unreadable->push_back(photo.code);
        }
    }
    return sized;
}

} // namespace confettia
