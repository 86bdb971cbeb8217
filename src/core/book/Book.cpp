/*
 * Answers questions about a book from its pages: where a card's photo stands, what a page holds,
 * and which frame and crop each photo gets. The page's kind is worked out first and decides the
 * rest: bleed boxes for photos that fill a spread or page, the tree's arrangement for others.
 * Nothing is cached, so each answer follows the pages as they are now. Page numbers start at 1,
 * and callers must pass an existing page except where a method checks the range itself.
 */
#include "core/book/Book.h"

#include "core/book/PhotoAspects.h"

#include <algorithm>

namespace confettia {

namespace {

// The part of an upright photo of shape `aspect` that fills a box of shape `box`, cropped evenly.
QRectF evenCrop(double aspect, double box)
{
    // A photo wider than the box loses its sides: aspect 1.5 in a box of 1.2 keeps a width of 0.8,
    // starting at 0.1.
    if (aspect > box) {
        const double width = box / aspect;
        return QRectF((1 - width) / 2, 0, width, 1);
    }
    // Otherwise top and bottom are cut: aspect 1 in a box of 1.25 keeps a height of 0.8, starting
    // at 0.1. Equal shapes keep the whole photo.
    const double height = aspect / box;
    return QRectF(0, (1 - height) / 2, 1, height);
}

std::optional<PageArrangement> arrangementOf(const Book &book, int number)
{
    const BookPage &page = book.page(number);
    return arrangePage(aspectsOf(page.photos), page.tree, book.geometry().safeArea(sideOfPage(number)),
                       book.format.gapMm);
}

} // namespace

QList<BookPhoto> inAlbumOrder(QList<BookPhoto> photos)
{
    std::stable_sort(photos.begin(), photos.end(), [](const BookPhoto &a, const BookPhoto &b) { return a.position < b.position; });
    return photos;
}

BookPhoto cardOf(const BookPhoto &photo)
{
    BookPhoto card;
    card.position = photo.position;
    card.code = photo.code;
    card.title = photo.title;
    return card;
}

QList<BookPhoto> Book::photos() const
{
    QList<BookPhoto> all;
    for (const BookPage &p : pages)
        all += p.photos;
    return all;
}

int Book::photoCount() const
{
    int count = 0;
    for (const BookPage &p : pages)
        count += int(p.photos.size());
    return count;
}

std::optional<PhotoPlace> Book::placeOf(const BookPhoto &photo) const
{
    for (int n = 1; n <= pages.size(); ++n) {
        const QList<BookPhoto> &list = page(n).photos;
        for (int i = 0; i < list.size(); ++i) {
            if (list[i].sameCard(photo))
                return PhotoPlace{n, i};
        }
    }
    return std::nullopt;
}

bool holdsCard(const QList<BookPhoto> &photos, const BookPhoto &photo)
{
    return std::any_of(photos.cbegin(), photos.cend(), [&](const BookPhoto &p) { return p.sameCard(photo); });
}

bool Book::holds(const PhotoPlace &place) const
{
    // The page range is tested before page() is called, which would otherwise index outside the
    // list.
    return place.page >= 1 && place.page <= pages.size() && place.index >= 0
           && place.index < page(place.page).photos.size();
}

bool Book::holdsSpreadPhoto(int number) const
{
    // Out-of-range numbers are an ordinary "no" here, since isUnderSpreadPhoto(1) asks about page
    // 0.
    if (number < 1 || number > pages.size())
        return false;
    const QList<BookPhoto> &list = page(number).photos;
    return list.size() == 1 && list.front().doublePage;
}

bool Book::isUnderSpreadPhoto(int number) const
{
    // Right pages have odd numbers, so page 5 is covered when page 4 holds the spread photo.
    return number % 2 == 1 && holdsSpreadPhoto(number - 1);
}

PageKind Book::pageKind(int number) const
{
    // Tested before emptiness: this page has no photos of its own and would otherwise pass for
    // Empty, which takes more photos.
    if (isUnderSpreadPhoto(number))
        return PageKind::UnderSpreadPhoto;
    if (holdsSpreadPhoto(number))
        return PageKind::SpreadPhoto;
    const QList<BookPhoto> &list = page(number).photos;
    if (list.isEmpty())
        return PageKind::Empty;
    // With several photos their rooms no longer count; only a lone photo's room sets the kind.
    if (list.size() > 1)
        return PageKind::Photos;
    switch (list.front().room) {
    case PhotoRoom::Alone:
        return PageKind::Single;
    case PhotoRoom::FullPage:
        return PageKind::FullPage;
    case PhotoRoom::Shared:
        break;
    }
    return PageKind::Photos;
}

bool Book::takesMorePhotos(int number) const
{
    switch (pageKind(number)) {
    case PageKind::SpreadPhoto:
    case PageKind::UnderSpreadPhoto:
        return false;
    case PageKind::Single:
    case PageKind::FullPage:
        return !page(number).photos.front().roomByHand;
    case PageKind::Empty:
    case PageKind::Photos:
        break;
    }
    return true;
}

QList<QRectF> Book::pageFrames(int number) const
{
    if (holdsSpreadPhoto(number))
        return {geometry().bleedBox()};
    if (pageKind(number) == PageKind::FullPage)
        return {geometry().pageBleedBox(sideOfPage(number))};
    if (page(number).photos.isEmpty())
        return {};
    const std::optional<PageArrangement> arrangement = arrangementOf(*this, number);
    return arrangement ? arrangement->frames : QList<QRectF>();
}

QList<PlacedPhoto> Book::spreadPhotos(int spread) const
{
    QList<PlacedPhoto> placed;
    const SpreadPages spreadPages = pagesOfSpread(spread, int(pages.size()));
    for (int number : {spreadPages.left, spreadPages.right}) {
        // 0 stands for a side of the spread that has no page.
        if (number == 0)
            continue;
        const QList<BookPhoto> &list = page(number).photos;
        const QList<QRectF> frames = pageFrames(number);
        // Bounded by both lists, because pageFrames gives no frames when the page cannot be
        // arranged; its photos are then left out.
        for (int i = 0; i < list.size() && i < frames.size(); ++i) {
            PlacedPhoto p{list[i], PhotoPlace{number, i}, frames[i], QRectF(0, 0, 1, 1)};
            if (holdsSpreadPhoto(number) || pageKind(number) == PageKind::FullPage)
                p.crop = evenCrop(list[i].aspect(), frames[i].width() / frames[i].height());
            else if (list[i].frameAspect > 0)
                p.crop = evenCrop(list[i].aspect(), list[i].frameAspect);
            placed.push_back(p);
        }
    }
    return placed;
}

double Book::pageCoverage(int number) const
{
    // Must precede the empty test, or the right half under a spread photo would count as 0.
    if (isFilledBySpreadPhoto(number) || pageKind(number) == PageKind::FullPage)
        return 1;
    if (page(number).photos.isEmpty())
        return 0;
    const std::optional<PageArrangement> arrangement = arrangementOf(*this, number);
    return arrangement ? arrangement->coverage : 0;
}

} // namespace confettia
