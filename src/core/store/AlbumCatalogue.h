#pragma once
#include "core/system/Result.h"

#include <QString>
#include <QStringList>

namespace confettia {

// The albums of the program folder: every "*.alb" file directly in it.
namespace AlbumCatalogue {

// Album names compare and sort folding only a-z to capitals; other characters by their code.
int compareNames(const QString &a, const QString &b);
bool sameName(const QString &a, const QString &b);

// The list lines ("Sposi 2021.alb"), sorted, each exactly the file's name (blanks included). Fails,
// with the system's text, when the folder cannot be listed: an unreadable folder is not an empty one.
Result<QStringList> albumLines(const QString &folder);

enum class NameCheck { Ok, Empty, Unsafe };
// A name the user typed (already trimmed). Unsafe: holds / or \ or a control character, or is
// "." or "..": it would name a file outside the program folder or no file at all.
NameCheck checkName(const QString &name);

// Whether an album file of that name exists, regardless of the case of a-z.
bool exists(const QString &folder, const QString &name);

// Creates an empty album file; fails, with the system's text, when the file cannot be made.
Status create(const QString &folder, const QString &name);

// The album file of a list line: exactly the file listed, never another one whose name differs
// only in blanks at its ends. Empty for a line that is not a plain file name.
QString fileOfLine(const QString &folder, const QString &line);

// Deletes the album file of a list line; fails when the system refuses.
Status remove(const QString &folder, const QString &line);

// The album name of a list line: the line without its ".alb", blanks at its ends included, so that
// albums " x" and "x" keep apart photo files too.
QString nameOfLine(const QString &line);

} // namespace AlbumCatalogue
} // namespace confettia
