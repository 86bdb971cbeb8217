#include "core/book/SpreadPlanning.h"

#include "core/store/StorePaths.h"

namespace confettia {

SpreadPlan planOf(const Book &book, int spread)
{
    SpreadPlan plan;
    plan.sizeMm = book.geometry().size();
    plan.background = backgroundColour(book.format.background);
    plan.label = spreadShortLabel(spread, book.format);
    for (const PlacedPhoto &placed : book.spreadPhotos(spread))
        plan.pictures.push_back({PhotoPath(book.albumName, placed.photo.position), placed.frameMm, placed.crop});
    return plan;
}

} // namespace confettia
