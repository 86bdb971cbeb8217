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

// Impaginazioni/<album>.json.
QString bookFilePath(const QString &albumName);

// The book as the file holds it (JSON): the format version, the album's name, the format, and each
// page's photos (card position, code, title, upright photo size, "Doppia pagina") and tree. Beside
// the book, the spread its window showed when it last closed ("shownSpread", from 0), written only
// for a spread other than the first.
QByteArray bookFileContent(const Book &book, int shownSpread = 0);
// The book a file's content describes, or why it describes none (not JSON, another version, a value
// no book can have: see brokenRule), in Italian. `shownSpread`, when given, receives the spread the
// window last showed: 0 when the file names none, or names a value no spread can have (where the
// window stood is not worth setting a book aside for). It may lie past the book's last spread.
Result<Book> bookFromFileContent(const QByteArray &content, int *shownSpread = nullptr);

// Writes the book's file, with the spread its window shows, through a temporary file renamed over
// the old one, making the folder when it is missing. A failure comes back with the system's text.
Status saveBook(const Book &book, int shownSpread = 0);

} // namespace confettia
