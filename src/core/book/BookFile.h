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

// The book as the file holds it (JSON): the format version, the album's name, the format, each
// page's photos (card position, code, title, upright photo size, "Doppia pagina", and the shape of
// the frame when it is not the photo's own: "frameAspect") and tree, and the cards whose photos were
// taken out by hand ("takenOut") or added by hand ("addedByHand"), each by position, code and
// title. These last keys are written only when they say something, and a file without them is
// read as one that has none.
QByteArray bookFileContent(const Book &book);
// The book a file's content describes, or why it describes none (not JSON, another version, a value
// no book can have: see brokenRule), in Italian.
Result<Book> bookFromFileContent(const QByteArray &content);

// Writes the book's file through a temporary file renamed over the old one, making the folder when
// it is missing. A failure comes back with the system's text.
Status saveBook(const Book &book);

} // namespace confettia
