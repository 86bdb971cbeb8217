#pragma once
// Figures about a laid-out book, for its tests and the benchmark.
#include "core/book/Book.h"

#include <QString>

namespace confettia {

// The mean coverage of the pages that hold photos ("Doppia pagina" pages count as covered), and the
// lowest of them; 0 for a book without photos.
double meanCoverage(const Book &book);
double lowestCoverage(const Book &book);

// What page `number` looks like to a reader leafing through the book: its tree, which pages composed
// alike share whatever their photos' shapes; "spread" for both pages of a "Doppia pagina" photo,
// "full" for a "Pagina intera" page, empty for an empty page.
QString pageLook(const Book &book, int number);

// How the book tells the day, as a designer would judge it. Scenes are those of the book's photos in
// album order (card position); a page "ends a scene" when it holds the last photo of one.
struct BookDesign
{
    int mixedScenePages = 0;    // pages holding photos of two scenes or more
    // The share of the pages holding photos whose look no page of a neighbouring spread shows.
    double varietyShare = 0;
    int repeatedSpreads = 0;    // spreads whose two pages look as the spread before them does
    // Photos ÷ pages holding photos, and the largest distance from it of a page's photo count,
    // single-photo pages and pages that end a scene left out.
    double averagePerPage = 0;
    double largestCountOff = 0;
    // Photos per page in the front half of the book's pages over the back half's; 1 when even.
    double frontToBack = 0;
    int keyScenes = 0;          // scenes of KeyPhotoSceneSize photos or more
    int keyScenesOpenedAlone = 0; // of them, those whose first photo has a page (or a spread) of its own
};
BookDesign bookDesign(const Book &book);

} // namespace confettia
