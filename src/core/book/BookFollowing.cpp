#include "core/book/BookFollowing.h"

#include "core/book/BookFile.h"
#include "core/book/BookLayout.h"
#include "core/book/BookPhotos.h"
#include "core/search/ChosenCard.h"
#include "core/store/StorePaths.h"
#include "core/system/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace confettia {

namespace {

// The first free name for a damaged file: <album>.json.danneggiato, then <album> (2).json.danneggiato...
QString setAsideName(const QString &albumName)
{
    const QDir folder(ProgramFolder::filePath(BookFolder));
    QString name = albumName + QStringLiteral(".json") + DamagedBookSuffix;
    for (int n = 2; QFileInfo::exists(folder.filePath(name)); ++n)
        name = QStringLiteral("%1 (%2).json%3").arg(albumName).arg(n).arg(DamagedBookSuffix);
    return folder.filePath(name);
}

} // namespace

namespace {

void addCards(std::vector<CardSeen> &seen, const QList<BookPhoto> &photos)
{
    for (const BookPhoto &photo : photos)
        seen.push_back({photo.position, CardIdentity(photo.code, photo.title)});
}

// The cards of the book's photos, page after page, as the album is searched for them.
std::vector<CardSeen> cardsOfBook(const Book &book)
{
    std::vector<CardSeen> seen;
    for (const BookPage &page : book.pages)
        addCards(seen, page.photos);
    return seen;
}

} // namespace

Result<bool> bookFitsAlbum(const Book &book, const QString &albumPath)
{
    const std::vector<CardSeen> seen = cardsOfBook(book);
    const Result<std::vector<int>> now = findCardsNear(albumPath, seen);
    if (!now)
        return Result<bool>::failure(now.error());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if ((*now)[i] != seen[i].position)
            return false;
    }
    return true;
}

Result<ReopenedBook> bookFollowingAlbum(const Book &saved, const QString &albumPath, const QString &albumName)
{
    ReopenedBook reopened;
    Book book = saved;
    book.albumName = albumName;
    // Where each photo's card is now, and each card taken out by hand, found for the whole book in
    // one pass over the album.
    std::vector<CardSeen> seen = cardsOfBook(book);
    addCards(seen, book.takenOut);
    addCards(seen, book.addedByHand);
    const Result<std::vector<int>> now = findCardsNear(albumPath, seen);
    if (!now)
        return Result<ReopenedBook>::failure(now.error());
    std::size_t next = 0;
    QList<BookPhoto> kept; // the photos checked so far, to keep two from becoming one card
    for (int number = 1; number <= book.pages.size(); ++number) {
        QList<BookPhoto> &photos = book.page(number).photos;
        for (qsizetype i = 0; i < photos.size();) {
            const BookPhoto original = photos[i];
            BookPhoto &photo = photos[i];
            const int position = (*now)[next++];
            bool read = false;
            if (position > 0) {
                photo.position = position;
                const bool twice = std::any_of(kept.cbegin(), kept.cend(), [&](const BookPhoto &p) { return p.sameCard(photo); });
                read = !twice && readStoredPhoto(albumName, photo);
            }
            if (!read) {
                reopened.dropped.push_back(original);
                photos.removeAt(i);
                continue;
            }
            // A photo that changed shape since no longer fits a frame it took from another.
            if (photo.frameAspect > 0 && !sameShape(photo.aspect(), photo.frameAspect))
                photo.frameAspect = 0;
            kept.push_back(photo);
            ++i;
        }
    }
    // The cards taken out or added by hand follow theirs too. One whose card is gone is forgotten,
    // as is one taken out whose card is now in the book, and one added whose photo was dropped.
    for (QList<BookPhoto> *cards : {&book.takenOut, &book.addedByHand}) {
        const bool inBook = cards == &book.addedByHand;
        QList<BookPhoto> kept;
        for (const BookPhoto &card : *cards) {
            BookPhoto followed = card;
            followed.position = (*now)[next++];
            if (followed.position > 0 && book.placeOf(followed).has_value() == inBook && !holdsCard(kept, followed))
                kept.push_back(followed);
        }
        *cards = kept;
    }
    // A page that lost photos, or whose tree no longer gives a photo of a new shape room, is
    // arranged anew; the others keep their trees.
    for (int number = 1; number <= book.pages.size(); ++number) {
        const bool lost = book.page(number).photos.size() != saved.page(number).photos.size();
        if (lost || (!book.page(number).photos.isEmpty() && book.pageFrames(number).isEmpty()))
            arrangeAnew(book, number);
    }
    reopened.book = book;
    return reopened;
}

Result<ReopenedBook> reopenBook(const QString &albumPath, const QString &albumName)
{
    using Reopened = Result<ReopenedBook>;
    ReopenedBook reopened;
    const QString path = bookFilePath(albumName);
    if (!QFileInfo::exists(path))
        return reopened;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Reopened::failure(file.errorString());
    // A file larger than any book's is not read at all.
    const std::optional<QString> tooLarge = bookFileTooLarge(file.size());
    const QByteArray content = tooLarge ? QByteArray() : file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Reopened::failure(file.errorString());
    file.close();

    int shownSpread = 0;
    Result<Book> read = tooLarge ? Result<Book>::failure(*tooLarge) : bookFromFileContent(content, &shownSpread);
    if (!read) {
        reopened.damage = read.error();
        reopened.setAsidePath = setAsideName(albumName);
        if (!file.rename(reopened.setAsidePath))
            return Reopened::failure(file.errorString());
        return reopened;
    }

    const Result<ReopenedBook> followed = bookFollowingAlbum(*read, albumPath, albumName);
    if (!followed)
        return followed;
    reopened.book = followed->book;
    reopened.dropped = followed->dropped;
    reopened.shownSpread = shownSpread;
    reopened.fileDigest = bookFileDigest(content);
    return reopened;
}

} // namespace confettia
