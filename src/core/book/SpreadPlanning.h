#pragma once
// The book's spreads as the export and the PDF preview take them.
#include "core/book/Book.h"
#include "core/book/SpreadPlan.h"

namespace confettia {

// Spread `spread` of the book as a plan: the spread's size with the bleed, the background, each
// photo with its stored file (Album_Fotografico), its frame and crop, the title page's lines when
// the spread holds it, and the label ("Pagine 4–5", "Pagina 1").
SpreadPlan planOf(const Book &book, int spread);
// The PDF's title and subject for the book.
DocumentProperties documentPropertiesOf(const Book &book);

} // namespace confettia
