#pragma once
// Which book the album book's window opens on, and how a change of format reaches the book.
#include "core/book/BookLayout.h"
#include "core/system/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace confettia {

// The book the window opens on, and what it has to say first.
struct BookOpening
{
    enum class Outcome {
        Open,          // `book` is ready to show
        NothingMarked, // no saved book, and no marked card with a photo: the window stays shut
        TooMany,       // no saved book, and the marked photos fit in no format: `tooMany` says why
    };
    Outcome outcome = Outcome::Open;
    Book book;
    // The spread the window showed when it last closed on the saved book (0: the first, and for a
    // book laid out anew). It may lie past the last spread when the book lost pages since.
    int shownSpread = 0;
    // Laid out now from the marked cards (no saved book, or a damaged one), rather than read back.
    bool laidOutAnew = false;
    // Marked cards without a photo (or with one that is no picture), by code: named when the book
    // was laid out anew, since only then are the marks its photos.
    QStringList markedWithoutPhoto;
    // The album's marked cards with a photo as the book was opened (AlbumPhotos::marked): what the
    // book is compared with to follow the picks (picksDifference).
    QList<BookPhoto> marked;
    // Photos of the saved book whose card is gone or rewritten, or whose photo is gone: dropped.
    QList<BookPhoto> dropped;
    // Why the saved book was damaged, and where it was set aside; empty when it was not.
    QString damage;
    QString setAsidePath;
    std::optional<TooManyPhotos> tooMany;
    // The digest of the saved file the book was read from (bookFileDigest); empty when none was.
    QByteArray fileDigest;
    // The book differs from the file (photos were dropped, or there was no readable file): the
    // file is to be written before anything else happens.
    bool needsSaving() const { return outcome == Outcome::Open && (laidOutAnew || !dropped.isEmpty()); }
};

// The saved book of the album when it has one (reopenBook: cards gone or rewritten dropped, a
// damaged file set aside), otherwise the album's marked cards with a photo laid out in the proposed
// format: "Pagine" proposedPageCount, "Foto per pagina" 4, or the fewest that fit when 4 do not.
// Fails with the system's text when the album or the saved book cannot be read, or a damaged file
// cannot be set aside: nothing is laid out over a book that may still be there.
Result<BookOpening> openAlbumBook(const QString &albumPath, const QString &albumName);

// Whether going from format `from` to `to` takes a new layout. "Abbondanza" and "Fondo" lie outside
// the pages' safe areas and leave every page as it is; the other values change where photos go.
bool formatNeedsNewLayout(const BookFormat &from, const BookFormat &to);

// The book in format `format`: with only "Abbondanza" or "Fondo" changed, the same pages; otherwise
// its photos laid out anew in album order, each keeping its "Doppia pagina", the photos added by
// hand in and those taken out by hand out (see layOutAgain).
BookLayout reformatted(const Book &book, const BookFormat &format);

// Whether laying the book out anew in its own format would undo something done to it by hand:
// photos swapped or moved, another arrangement chosen, "Doppia pagina" photos moving others aside.
// False for a book just laid out.
bool layoutHasHandEdits(const Book &book);

} // namespace confettia
