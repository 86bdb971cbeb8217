#pragma once
// Figures about a laid-out book, for its tests and the benchmark.
#include "core/book/Book.h"

namespace confettia {

// The mean coverage of the pages that hold photos ("Doppia pagina" pages count as covered), and the
// lowest of them; 0 for a book without photos.
double meanCoverage(const Book &book);
double lowestCoverage(const Book &book);

} // namespace confettia
