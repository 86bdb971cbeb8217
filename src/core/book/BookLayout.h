#pragma once
// Laying the album book out: the photos split over the pages and each page given its arrangement.
#include "core/book/Book.h"

#include <QList>
#include <QString>

#include <optional>

namespace confettia {

// Why photos could not be laid out in the format: more of them than its pages hold.
struct TooManyPhotos
{
    int photos = 0;       // photos to lay out, "Doppia pagina" ones included
    int pages = 0;        // "Pagine"
    int maxPerPage = 0;   // "Foto per pagina, al massimo"
    // The smallest "Foto per pagina" with which they fit in as many pages; none when even
    // MaxPhotosPerPageLimit is not enough.
    std::optional<int> maxPerPageThatFits;
    // What the window says, in Italian.
    QString text() const;
};

struct BookLayout
{
    Book book;                            // laid out; empty pages only when tooMany is set
    std::optional<TooManyPhotos> tooMany; // set when nothing was laid out
    bool ok() const { return !tooMany; }
};

// Lays `photos` out in the format, in the order given (album order), as a designer would:
// - the photos are split into contiguous groups, one per page, at most "Foto per pagina" each;
// - no page holds photos of two scenes (Scenes.h), and a scene of KeyPhotoSceneSize photos or more
//   opens with its first photo alone on a page (the book's own choice of room, see BookPhoto);
// - "Doppia pagina" photos each fill a two-page spread, and the photographer's "Foto da sola" and
//   "Pagina intera" photos each have a page; the book's own earlier choices of room are made anew;
// - outside single-photo pages and a scene's last page, no page holds more than one photo more or
//   less than the book's average, and photos are spread evenly from the front of the book to its
//   back;
// - among the splits that keep these, the one whose pages score best in total (PageLayout.h);
// - each spread's two arrangements are chosen together, among the near-best of each page, so that
//   no spread repeats the one before and pages vary from spread to spread.
// Where the pages leave no way to keep a rule, the layout keeps the others and breaks the least:
// scenes first, then key photos, then the balance. With fewer photos than pages, each photo has a
// page and the pages at the end stay empty (a page left empty before a "Doppia pagina" spread is the
// other exception). Photos without a size are left out. The same input gives the same book.
BookLayout layOutBook(const QString &albumName, const QList<BookPhoto> &photos, const BookFormat &format);

// The best arrangement of page `number`'s photos is given to it, each photo in a frame of its own
// shape (nothing for an empty page, and "p" for a "Doppia pagina" or "Pagina intera" photo). A page
// now holding more than one photo loses the book's own choice of room for any of them (a scene's
// first photo gives way to what an edit put beside it).
void arrangeAnew(Book &book, int number);

// The arrangements "Altra disposizione" steps through for page `number`: the best distinct ones,
// best first, each within the CoverageFloor when the photos allow it. Empty for an empty page, a
// "Doppia pagina" page and a "Pagina intera" page.
QList<PageArrangement> pageArrangements(const Book &book, int number);

} // namespace confettia
