/*
 * Measures a laid-out book without changing it: how well its pages are covered, and how its photos
 * follow the scenes and vary in look. The two coverage figures reduce one list of page coverages.
 * bookDesign() first sorts the photos by card position and groups them into scenes, then walks the
 * pages for counts, the scenes for their openings, and finally the spreads, comparing the looks
 * that pageLook() gives.
 */
#include "core/book/BookStatistics.h"

#include "core/book/Scenes.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace confettia {

namespace {
// The coverage of every page that holds photos or lies under a "Doppia pagina" photo.
std::vector<double> coverages(const Book &book)
{
    std::vector<double> all;
    for (int number = 1; number <= book.pages.size(); ++number) {
        // A page under a spread photo counts even when its own photo list is empty.
        if (!book.page(number).photos.isEmpty() || book.isUnderSpreadPhoto(number))
            all.push_back(book.pageCoverage(number));
    }
    return all;
}
} // namespace

double meanCoverage(const Book &book)
{
    const std::vector<double> all = coverages(book);
    double sum = 0;
    for (double c : all)
        sum += c;
    return all.empty() ? 0 : sum / double(all.size());
}

double lowestCoverage(const Book &book)
{
    const std::vector<double> all = coverages(book);
    // min_element() on an empty list returns end(), which must not be dereferenced.
    return all.empty() ? 0 : *std::min_element(all.begin(), all.end());
}

QString pageLook(const Book &book, int number)
{
    switch (book.pageKind(number)) {
    case PageKind::Empty:
        return {};
    case PageKind::SpreadPhoto:
    case PageKind::UnderSpreadPhoto:
        return QStringLiteral("spread");
    case PageKind::FullPage:
        return QStringLiteral("full");
    case PageKind::Single:
    // These kinds have no fixed look, so they leave the switch and are told apart by their tree.
    case PageKind::Photos:
        break;
    }
    return book.page(number).tree;
}

BookDesign bookDesign(const Book &book)
{
    BookDesign design;
    const int pages = int(book.pages.size());

    // Each card's scene, and the scenes' first and last cards, by album order.
    QList<BookPhoto> inAlbumOrder = book.photos();
    std::stable_sort(inAlbumOrder.begin(), inAlbumOrder.end(),
                     [](const BookPhoto &a, const BookPhoto &b) { return a.position < b.position; });
    // Read in parallel with inAlbumOrder: scenes[i] belongs to the photo at index i, so the order
    // must not change after this.
    const QList<int> scenes = scenesOf(inAlbumOrder);
    QHash<int, int> sceneOf; // by card position
    QHash<int, int> sceneSize;
    for (int i = 0; i < inAlbumOrder.size(); ++i) {
        sceneOf.insert(inAlbumOrder[i].position, scenes[i]);
        ++sceneSize[scenes[i]];
    }
    // The bounds test comes first, so scenes[i + 1] is not read past the last photo.
    const auto endsScene = [&](int i) { return i + 1 == inAlbumOrder.size() || scenes[i + 1] != scenes[i]; };
    const auto opensScene = [&](int i) { return i == 0 || scenes[i - 1] != scenes[i]; };

    int photos = 0;
    int pagesWithPhotos = 0;
    for (const BookPage &page : book.pages) {
        photos += int(page.photos.size());
        pagesWithPhotos += page.photos.isEmpty() ? 0 : 1;
    }
    // Pages without photos stay out of the divisor: 12 photos on 4 of 6 pages average 3.
    design.averagePerPage = pagesWithPhotos > 0 ? double(photos) / pagesWithPhotos : 0;

    QList<int> endingCards;
    for (int i = 0; i < inAlbumOrder.size(); ++i) {
        if (endsScene(i))
            endingCards << inAlbumOrder[i].position;
    }
    for (int number = 1; number <= pages; ++number) {
        const QList<BookPhoto> &list = book.page(number).photos;
        bool mixed = false;
        bool ending = false;
        for (const BookPhoto &photo : list) {
            // Comparing with the page's first photo is enough: if any two scenes differ, one of
            // them differs from the first.
            mixed = mixed || sceneOf.value(photo.position) != sceneOf.value(list.front().position);
            ending = ending || endingCards.contains(photo.position);
        }
        design.mixedScenePages += mixed ? 1 : 0;
        // With an average of 3.5, a page of 6 photos that ends no scene is 2.5 off. This needs the
        // average to be complete before the loop starts.
        if (list.size() > 1 && !ending)
            design.largestCountOff = std::max(design.largestCountOff, std::abs(list.size() - design.averagePerPage));
    }

    int front = 0;
    int back = 0;
    for (int number = 1; number <= pages; ++number)
        (number <= pages / 2 ? front : back) += int(book.page(number).photos.size());
    // With an odd page count the back half gets the extra page: 5 pages split into 2 and 3.
    const int frontPages = pages / 2;
    const int backPages = pages - frontPages;
    // Over 40 pages, 60 photos in front and 40 behind give 3 / 2 = 1.5. The result is 0 when the
    // back half has no photos, which also avoids dividing by zero.
    design.frontToBack = back > 0 && frontPages > 0 ? (double(front) / frontPages) / (double(back) / backPages) : 0;

    for (int i = 0; i < inAlbumOrder.size(); ++i) {
        if (!opensScene(i) || sceneSize.value(scenes[i]) < KeyPhotoSceneSize)
            continue;
        ++design.keyScenes;
        const std::optional<PhotoPlace> place = book.placeOf(inAlbumOrder[i]);
        // An opening photo without a place in the book still leaves its scene counted in
        // keyScenes.
        if (place && book.page(place->page).photos.size() == 1)
            ++design.keyScenesOpenedAlone;
    }

    // Looks, spread by spread.
    const int spreads = book.spreadCount();
    std::vector<QStringList> looks(spreads);
    for (int s = 0; s < spreads; ++s) {
        const SpreadPages sp = pagesOfSpread(s, pages);
        // Each entry gets exactly two looks, left then right, with an empty one for a missing
        // page; the indexing by side below relies on it.
        looks[s] << (sp.left ? pageLook(book, sp.left) : QString()) << (sp.right ? pageLook(book, sp.right) : QString());
    }
    int unique = 0;
    int counted = 0;
    for (int s = 0; s < spreads; ++s) {
        // Sides are compared in order, so the same two looks swapped are no repeat. Two wholly
        // empty spreads in a row are not counted either.
        if (s > 0 && looks[s] == looks[s - 1] && !(looks[s][0].isEmpty() && looks[s][1].isEmpty()))
            ++design.repeatedSpreads;
        const SpreadPages sp = pagesOfSpread(s, pages);
        for (int side = 0; side < 2; ++side) {
            const int number = side == 0 ? sp.left : sp.right;
            if (number == 0 || book.page(number).photos.isEmpty())
                continue;
            ++counted;
            const QString &look = looks[s][side];
            // Either side of the spread before or after counts as a match, but the facing page
            // does not: two facing pages with the same look are both unique if no neighbouring
            // spread shows it.
            const bool seen = (s > 0 && looks[s - 1].contains(look)) || (s + 1 < spreads && looks[s + 1].contains(look));
            unique += seen ? 0 : 1;
        }
    }
    design.varietyShare = counted > 0 ? double(unique) / counted : 0;
    return design;
}

} // namespace confettia
