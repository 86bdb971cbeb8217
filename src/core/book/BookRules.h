#pragma once
// The rules every album book keeps (see Book.h), checked as a whole: what a book read from a file,
// or made by an edit, must satisfy before it is shown.
#include "core/book/Book.h"

#include <QString>

#include <optional>

namespace confettia {

// The first rule of the book that `book` breaks, said for a person; none when it keeps them all.
std::optional<QString> brokenRule(const Book &book);

} // namespace confettia
