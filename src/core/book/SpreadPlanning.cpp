/*
 * Copies out of a Book what its printed spreads and PDF properties need, as values that can be
 * read without the book.
 */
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
    const SpreadPages pages = book.pagesOfSpread(spread);
    for (const int number : {pages.left, pages.right}) {
        // Numbers of 0 or less are skipped before the book is asked about them; if both sides
        // matched, the right one would replace the left.
        if (number > 0 && book.isTitlePage(number))
            plan.title = SpreadTitle{book.geometry().pageBox(book.sideOfPage(number)), {book.titleText(), book.subtitleText()}};
    }
    return plan;
}

DocumentProperties documentPropertiesOf(const Book &book)
{
    const BookFormat &format = book.format;
    // The format's pageSize is an index into pageSizes(); out of range, the name stays empty and
    // the subject ends after "pagine, ".
    const QString size = format.pageSize >= 0 && format.pageSize < pageSizes().size() ? pageSizes()[format.pageSize].name : QString();
    return {book.titleText(), QStringLiteral("Album %1: %2 pagine, %3").arg(book.albumName).arg(format.pages).arg(size)};
}


} // namespace confettia
