#pragma once
// The saved album book: Impaginazioni/<album>.json in the program folder, rewritten after every
// change. A folder apart, so it is never taken for an album.
#include "core/book/Book.h"
#include "core/system/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace confettia {

inline const QString BookFolder = QStringLiteral("Impaginazioni");
// What a damaged book file is renamed to: <album>.json.danneggiato.
inline const QString DamagedBookSuffix = QStringLiteral(".danneggiato");
// The layout of the file this program writes and reads; a file of another version is damaged to it.
inline constexpr int BookFileVersion = 1;
// No book's file is larger: the largest book (MaxBookPages pages of MaxPhotosPerPageLimit photos,
// each with the longest code and title a card holds) takes well under 1 MB. A larger file is
// damaged, and is not read.
inline constexpr qint64 MaxBookFileBytes = 4 * 1024 * 1024;

// Impaginazioni/<album>.json.
QString bookFilePath(const QString &albumName);

// The book as the file holds it (JSON): the format version, the album's name, the format, each
// page's photos (card position, code, title, upright photo size, "Doppia pagina", the room it takes
// on its page and whether the photographer chose it: "room", "roomByHand", and the shape of the
// frame when it is not the photo's own: "frameAspect") and tree, and the cards whose photos were
// taken out by hand ("takenOut") or added by hand ("addedByHand"), each by position, code and
// title. These last keys are written only when they say something, and a file without them is
// read as one that has none. The shooting times are not kept: they are read from the stored photos
// with their sizes. Beside the book, the spread its window showed when it last closed
// ("shownSpread", from 0), written only for a spread other than the first.
QByteArray bookFileContent(const Book &book, int shownSpread = 0);
// The book a file's content describes, or why it describes none (larger than any book's file, not
// JSON, another version, more pages than a book has, a value no book can have: see brokenRule), in
// Italian. The sizes are checked before what they count is read. `shownSpread`, when given,
// receives the spread the window last showed: 0 when the file names none, or names a value no
// spread can have (where the window stood is not worth setting a book aside for). It may lie past
// the book's last spread.
Result<Book> bookFromFileContent(const QByteArray &content, int *shownSpread = nullptr);
// Album `albumName`'s saved book as its file holds it, read and left as it is (not brought up to
// date with the album, not set aside when damaged). Fails with the system's text, or why the file
// holds no book.
Result<Book> readSavedBook(const QString &albumName);
// Why a file of `bytes` bytes is no book's; none when a book's file can be that large.
std::optional<QString> bookFileTooLarge(qint64 bytes);

// Writes the book's file, with the spread its window shows, through a temporary file renamed over
// the old one, making the folder when it is missing. A failure comes back with the system's text.
Status saveBook(const Book &book, int shownSpread = 0);

// A digest of a book file's bytes, to tell later whether the file still holds what a window read or
// wrote: another copy of the program may have saved its own book since. The bytes, not the file's
// size and time, which a coarse clock or an edit of the same length leave alike.
QByteArray bookFileDigest(const QByteArray &content);
// The digest of album `albumName`'s book file as it is on the disk now; none when there is no file.
// Fails with the system's text when it cannot be read.
Result<std::optional<QByteArray>> savedBookDigest(const QString &albumName);

} // namespace confettia
