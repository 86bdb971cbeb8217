/*
 * Chooses between the saved book and a first layout of the album's marked cards, and decides when
 * a change of format costs a new layout. openAlbumBook reads the saved book first and the album
 * second, so a failure of either ends it before anything is laid out. The format functions change
 * copies only, and both reformatted and layoutHasHandEdits go through layOutAgain.
 */
#include "core/book/BookOpening.h"

#include "core/book/BookEdits.h"
#include "core/book/BookFollowing.h"
#include "core/book/BookPhotos.h"

namespace confettia {

Result<BookOpening> openAlbumBook(const QString &albumPath, const QString &albumName)
{
    using Opened = Result<BookOpening>;
    BookOpening opening;
    const Result<ReopenedBook> reopened = reopenBook(albumPath, albumName);
    if (!reopened)
        return Opened::failure(reopened.error());
    const Result<AlbumPhotos> album = readAlbumPhotos(albumPath, albumName);
    if (!album)
        return Opened::failure(album.error());
    opening.marked = album->marked;
    if (reopened->book) {
        opening.book = *reopened->book;
        opening.shownSpread = reopened->shownSpread;
        opening.dropped = reopened->dropped;
        opening.fileDigest = reopened->fileDigest;
        return opening;
    }
    opening.damage = reopened->damage;
    opening.setAsidePath = reopened->setAsidePath;
    opening.markedWithoutPhoto = album->markedWithoutPhoto;
    if (album->marked.isEmpty()) {
        opening.outcome = BookOpening::Outcome::NothingMarked;
        return opening;
    }
    BookFormat format;
    format.pages = proposedPageCount(int(album->marked.size()));
    BookLayout layout = layOutBook(albumName, album->marked, format);
    // The first try keeps the format's own maximum per page; only when that is too low and a
    // fitting value exists is the layout repeated, once, with it.
    if (!layout.ok() && layout.tooMany->maxPerPageThatFits) {
        format.maxPerPage = *layout.tooMany->maxPerPageThatFits;
        layout = layOutBook(albumName, album->marked, format);
    }
    if (!layout.ok()) {
        opening.outcome = BookOpening::Outcome::TooMany;
        opening.tooMany = layout.tooMany;
        return opening;
    }
    opening.book = layout.book;
    opening.laidOutAnew = true;
    return opening;
}

bool formatNeedsNewLayout(const BookFormat &from, const BookFormat &to)
{
    // Bleed and background are made equal before the formats are compared whole, so a change of
    // page count, say, still counts.
    BookFormat outside = to;
    outside.bleedMm = from.bleedMm;
    outside.background = from.background;
    return !(outside == from);
}

BookLayout reformatted(const Book &book, const BookFormat &format)
{
    Book changed = book;
    changed.format = format;
    if (!formatNeedsNewLayout(book.format, format)) {
        BookLayout kept;
        kept.book = changed;
        return kept;
    }
    return layOutAgain(changed);
}

bool layoutHasHandEdits(const Book &book)
{
    // An album that can no longer be laid out counts as edited too, since the present book could
    // not be made again.
    const BookLayout anew = layOutAgain(book);
    return !anew.ok() || !(anew.book == book);
}

} // namespace confettia
