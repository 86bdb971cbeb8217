/*
 * Compares the marked cards of an album with the photos of a book, in both directions.
 * bookPicksDifference reads the album and hands its marked cards to picksDifference, which touches
 * no file. A sorted result carries whole photos; the code lists are derived from it on request and
 * so keep its order.
 */
#include "core/book/BookPicks.h"

#include "core/book/BookPhotos.h"

#include <QSet>

namespace confettia {

namespace {

QStringList codesOf(const QList<BookPhoto> &photos)
{
    QStringList codes;
    for (const BookPhoto &photo : photos)
        codes << photo.code;
    return codes;
}

} // namespace

QStringList PicksDifference::codesToAdd() const
{
    return codesOf(toAdd);
}

QStringList PicksDifference::codesToRemove() const
{
    return codesOf(toRemove);
}

PicksDifference picksDifference(const Book &book, const QList<BookPhoto> &marked)
{
    // Positions first, then the whole card: a book of hundreds against picks of hundreds.
    QSet<int> markedAt;
    for (const BookPhoto &photo : marked)
        markedAt.insert(photo.position);
    QSet<int> inBookAt;
    const QList<BookPhoto> inBook = book.photos();
    for (const BookPhoto &photo : inBook)
        inBookAt.insert(photo.position);

    PicksDifference difference;
    for (const BookPhoto &photo : marked) {
        // The position set only spares the costlier placeOf for positions the book lacks. A shared
        // position proves nothing: if the book has card A at 7 and the picks have card B at 7, B
        // goes to toAdd and A to toRemove.
        const bool there = inBookAt.contains(photo.position) && book.placeOf(photo);
        if (!there && !book.wasTakenOut(photo))
            difference.toAdd.push_back(photo);
    }
    for (const BookPhoto &photo : inBook) {
        const bool stillMarked = markedAt.contains(photo.position)
                                 && std::any_of(marked.cbegin(), marked.cend(), [&](const BookPhoto &p) { return p.sameCard(photo); });
        if (!stillMarked && !book.wasAddedByHand(photo))
            difference.toRemove.push_back(photo);
    }
    // The second loop ran in the book's own order, so the lists are sorted here.
    difference.toAdd = inAlbumOrder(difference.toAdd);
    difference.toRemove = inAlbumOrder(difference.toRemove);
    return difference;
}

Result<PicksDifference> bookPicksDifference(const Book &book, const QString &albumPath, const QString &albumName)
{
    const Result<AlbumPhotos> album = readAlbumPhotos(albumPath, albumName);
    if (!album)
        return Result<PicksDifference>::failure(album.error());
    return picksDifference(book, album->marked);
}

} // namespace confettia
