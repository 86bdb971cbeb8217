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

// Lays `photos` out in the format, in the order given (album order), "Doppia pagina" ones each on
// a two-page spread of its own. The photos are split into contiguous groups, one per page, at most
// "Foto per pagina" each, choosing among every possible split the one whose pages score best in
// total; each page gets its best arrangement. With fewer photos than pages, each photo has a page
// and the pages at the end stay empty (a page left empty before a "Doppia pagina" spread is the
// other exception). Photos without a size are left out. The same input gives the same book.
BookLayout layOutBook(const QString &albumName, const QList<BookPhoto> &photos, const BookFormat &format);

// The best arrangement of page `number`'s photos is given to it, each photo in a frame of its own
// shape (nothing for an empty page or a "Doppia pagina" photo, whose tree is always "p").
void arrangeAnew(Book &book, int number);

// The arrangements "Altra disposizione" steps through for page `number`: the best distinct ones,
// best first. Empty for an empty page and a "Doppia pagina" page.
QList<PageArrangement> pageArrangements(const Book &book, int number);

} // namespace confettia
