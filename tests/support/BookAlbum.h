#pragma once
#include "TestFolder.h"

#include "core/book/BookLayout.h"

#include <QString>

namespace confettia::test {

// An album for the album book's tests, one card per letter of `cards`: card n has the fields of
// sampleCard("n") (code "Abiti n", title "Titolo n"), is marked "Sì" and has a small stored photo
// of the letter's shape: L 60 × 40, P 40 × 60, W 64 × 36, S 40 × 40, N 61 × 40 (nearly L's shape:
// within SameShapeTolerance), R a photo stored 60 × 40 with EXIF orientation 6 (upright 40 × 60);
// B 2400 × 1600, sharp alone on a 30 × 30 cm page (220 ppi), where the others print far under
// 200 ppi. A lower-case letter is the same card not marked; "-" a
// marked card without a photo; "?" a marked card whose stored photo is no picture. Returns the
// album file's path.
QString writeBookAlbum(const TestFolder &folder, const QString &album, const QString &cards);
// The stored photo of the shape `letter` (as above) for card `position`.
void writeBookPhoto(const QString &album, int position, QChar letter);

// A book of album `albumName` written page by page: pages apart by "|", each page its photos by
// their number in `album` (from 1), "7*" a "Doppia pagina" photo; each page given its best
// arrangement. "1 2|3 4 5||6*|" is five pages: two photos, three, none, a spread photo and the
// empty page beside it.
Book bookOfPages(const QString &albumName, const QList<BookPhoto> &album, const QString &pages, int maxPerPage = 4);
// A book's pages in the same notation, each photo by its card's tag ("Abiti 7" is 7).
QString pagesOf(const Book &book);
// The format of pageSizes()[size] with `pages` pages and at most `maxPerPage` photos a page, the
// rest as the panel first proposes it.
BookFormat formatOf(int size, int pages, int maxPerPage);
// The photos' card positions, in order.
QList<int> positionsOf(const QList<BookPhoto> &photos);

} // namespace confettia::test
