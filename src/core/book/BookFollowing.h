#pragma once
// The saved album book brought up to date with its album: each photo follows its card, wherever
// the album now has it; photos whose card or stored photo is gone are dropped and named. A book
// file that cannot be read is set aside, never deleted.
#include "core/book/Book.h"
#include "core/system/Result.h"

#include <QList>
#include <QString>

#include <optional>

namespace confettia {

// The saved book of an album, read back and checked against the album as it is now.
struct ReopenedBook
{
    // The book as it was saved, less the dropped photos; none when the album has no saved book or
    // its file was damaged.
    std::optional<Book> book;
    // The spread the window showed when it last closed on the book (from 0; see bookFromFileContent).
    int shownSpread = 0;
    // Photos whose card is gone or rewritten since (no card of the album has its code and title
    // any longer), or whose stored photo is gone: left out of the book, to be named in one warning.
    // Pages that lost a photo have their best arrangement again.
    QList<BookPhoto> dropped;
    // Why the file was damaged, in Italian; empty when it was not.
    QString damage;
    // Where the damaged file now is (<album>.json.danneggiato, or with " (2)", " (3)"... before
    // ".json" when that name is taken: no earlier damaged file is replaced).
    QString setAsidePath;
    // The digest of the file's bytes as read (bookFileDigest), when `book` came from one.
    QByteArray fileDigest;
};

// Reads the saved book of album `albumName` (file `albumPath`). Each photo is looked for by the
// program's rule for a card read earlier (findCardsNear, for the whole book at once: the card at its position when code and
// title still match, else the last card with them), and follows its card to a new position; its
// size and shooting time are read again from its stored photo. A damaged file is set aside, never deleted. Fails, with
// the system's text, when the file or the album cannot be read, or a damaged file cannot be set
// aside.
Result<ReopenedBook> reopenBook(const QString &albumPath, const QString &albumName);

// Book `saved` brought up to date with album `albumPath` as reopenBook does it: each photo follows its
// card, photos whose card or stored photo is gone are dropped (and listed), the pages that lost
// photos arranged anew; the cards taken out or added by hand follow theirs, those gone forgotten. `damage` and `setAsidePath` stay empty.
Result<ReopenedBook> bookFollowingAlbum(const Book &saved, const QString &albumPath, const QString &albumName);

// Whether every photo of `book` still has its card where the book records it, by the same rule as
// reopenBook: false when another copy of the program rewrote album `albumPath` since, moving or
// removing one of them, so that a stored photo named by its position may now be another card's.
// Fails with the system's text when the album cannot be read.
Result<bool> bookFitsAlbum(const Book &book, const QString &albumPath);

} // namespace confettia
