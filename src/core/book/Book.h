#pragma once
// The album book: its format and its pages, each with its photos and the tree that arranges them.
// A plain value: the window keeps copies of it for undo and redo, the edits (BookEdits.h) change
// one, and the saved book (BookFile.h) writes and reads one.
//
// The rules every book keeps (brokenRule() tells the first one broken):
// - as many pages as the format says; no page holds more photos than "Foto per pagina";
// - a page's photos are its tree's leaves in reading order; an empty page has no tree;
// - a "Doppia pagina" photo is alone on the left page of a two-page spread, whose right page is
//   empty; it fills the whole spread, bleed included;
// - a photo the photographer made "Foto da sola" or "Pagina intera" is alone on its page;
// - every photo is in the book once, and has a size;
// - a photo standing in a frame of another shape (one it took from a photo of nearly its shape)
//   differs from that shape by SameShapeTolerance at most, and is cropped evenly to it;
// - a card taken out by hand is not in the book; a card added by hand is.
#include "core/book/BookFormat.h"
#include "core/book/BookSpreads.h"
#include "core/book/PageLayout.h"

#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cmath>
#include <cstdint>
#include <optional>

namespace confettia {

// How much of its page a photo takes, besides "Doppia pagina" (which fills a spread whatever this
// says).
enum class PhotoRoom : std::uint8_t {
    Shared,   // the page holds as many photos as the layout puts on it
    Alone,    // "Foto da sola": alone on its page, whole, centred in the safe area
    FullPage, // "Pagina intera": alone on its page and filling it to the bleed, cropped evenly
};

// Two shapes (width ÷ height) this close are one shape: a photo fills a frame of the other cropped
// evenly, by 2 % at most, which no one sees in print.
inline constexpr double SameShapeTolerance = 0.02;
inline bool sameShape(double a, double b)
{
    // Either way round: a within 2 % of b and b of a.
    return a > 0 && b > 0 && std::abs(std::log(a / b)) <= std::log1p(SameShapeTolerance);
}

// A photo of the book: the card it belongs to, its photo's upright size and shooting time.
struct BookPhoto
{
    int position = 0;        // the card's place in the album, from 1
    QString code;            // "Codice identificativo" (the Abiti field)
    QString title;           // "Titolo foto"
    QSize size;              // the stored photo's pixels, upright by its EXIF orientation
    bool doublePage = false; // "Doppia pagina": the photo fills a whole spread
    // When the stored photo was shot (its EXIF DateTimeOriginal); invalid when it does not say.
    // Read with the size whenever the photos are read, never kept in the saved book, so that it
    // follows the photo the card holds now.
    QDateTime shotAt;
    PhotoRoom room = PhotoRoom::Shared;
    // Whether `room` is the photographer's choice, which the book keeps (laying it out again too,
    // and "Shared" then means never alone by the book's choice). Otherwise it is the book's own (a
    // scene's first photo given a page of its own), made anew when the book is laid out again,
    // and given up when an edit puts another photo on its page.
    bool roomByHand = false;
    // The shape of the frame the photo stands in, when it took the frame of a photo of nearly its
    // shape (see sameShape) and the page kept its frames; 0: the photo's own shape.
    double frameAspect = 0;

    // Width ÷ height of the upright photo.
    double aspect() const { return size.height() > 0 ? double(size.width()) / size.height() : 0; }
    // Width ÷ height of its frame on an ordinary page: what the page's layout arranges.
    double shownAspect() const { return frameAspect > 0 ? frameAspect : aspect(); }
    bool hasSize() const { return size.width() > 0 && size.height() > 0; }
    // The same card: position, code and title; size, time, room and frame aside.
    bool sameCard(const BookPhoto &other) const
    {
        return position == other.position && code == other.code && title == other.title;
    }
    bool operator==(const BookPhoto &) const = default;
};

// The photos sorted by their cards' places in the album, those of one card in the order given.
QList<BookPhoto> inAlbumOrder(QList<BookPhoto> photos);
// The card of a photo alone: its position, code and title.
BookPhoto cardOf(const BookPhoto &photo);
// Whether `photos` holds a photo of the card of `photo`.
bool holdsCard(const QList<BookPhoto> &photos, const BookPhoto &photo);

// What a page holds, as its frames and the edits see it.
enum class PageKind {
    Empty,
    Photos,           // photos arranged in its safe area by its tree
    Single,           // one photo alone ("Foto da sola", or a scene's first photo), in its safe area
    FullPage,         // one "Pagina intera" photo, to the page's bleed
    SpreadPhoto,      // the left page of a spread filled by a "Doppia pagina" photo
    UnderSpreadPhoto, // the empty right page under it
};

struct BookPage
{
    QList<BookPhoto> photos; // in reading order
    QString tree;            // how they are arranged (PageLayout.h); empty for an empty page
    bool operator==(const BookPage &) const = default;
};

// A photo's place: its page (from 1) and its index among the page's photos.
struct PhotoPlace
{
    int page = 0;
    int index = 0;
    bool operator==(const PhotoPlace &) const = default;
};

// A photo as a spread shows it.
struct PlacedPhoto
{
    BookPhoto photo;
    PhotoPlace place;
    QRectF frameMm;           // in spread coordinates (SpreadGeometry)
    QRectF crop{0, 0, 1, 1};  // the part of the upright photo in the frame, normalized
};

struct Book
{
    QString albumName;
    BookFormat format;
    QList<BookPage> pages; // pages[0] is page 1
    // Cards whose photo was taken out of the book by hand ("Togli dal libro"), in the order they
    // were taken out: they keep their mark in the album, and the book does not offer to take them
    // back in when it follows the marks. Position, code and title only.
    QList<BookPhoto> takenOut;
    // Cards whose photo was put in the book by hand ("Aggiungi foto..."), in the order they were
    // added: the book keeps them when it follows the marks, marked or not. Position, code, title.
    QList<BookPhoto> addedByHand;

    // Page `number`, from 1.
    const BookPage &page(int number) const { return pages.at(number - 1); }
    BookPage &page(int number) { return pages[number - 1]; }
    // Every photo in book order (page after page, each page in reading order).
    QList<BookPhoto> photos() const;
    int photoCount() const;
    // Where the photo of that card is; none when it is not in the book.
    std::optional<PhotoPlace> placeOf(const BookPhoto &photo) const;
    const BookPhoto &photoAt(const PhotoPlace &place) const { return page(place.page).photos.at(place.index); }
    // Whether `place` names a photo of the book.
    bool holds(const PhotoPlace &place) const;
    // Whether page `number` holds a "Doppia pagina" photo.
    bool holdsSpreadPhoto(int number) const;
    // Whether page `number` is the empty right half of a spread filled by a "Doppia pagina" photo.
    bool isUnderSpreadPhoto(int number) const;
    // What page `number` holds. A photo whose room is the book's own choice shares its page like
    // any other once the page holds more photos.
    PageKind pageKind(int number) const;
    // Whether photos may be added to page `number`: not to a spread photo's pages, nor to a page
    // whose photo the photographer wants alone ("Foto da sola", "Pagina intera").
    bool takesMorePhotos(int number) const;
    // Either: a page no ordinary photo may go to.
    bool isFilledBySpreadPhoto(int number) const { return holdsSpreadPhoto(number) || isUnderSpreadPhoto(number); }
    // Whether the card of `photo` was taken out of the book by hand, or added to it by hand.
    bool wasTakenOut(const BookPhoto &photo) const { return holdsCard(takenOut, photo); }
    bool wasAddedByHand(const BookPhoto &photo) const { return holdsCard(addedByHand, photo); }

    SpreadGeometry geometry() const { return SpreadGeometry(format); }
    int spreadCount() const { return confettia::spreadCount(int(pages.size())); }
    // Every photo of spread `spread`, left page first, each page in reading order.
    QList<PlacedPhoto> spreadPhotos(int spread) const;
    // The frames of page `number`'s photos in spread coordinates, in reading order.
    QList<QRectF> pageFrames(int number) const;
    // The share of page `number`'s safe area covered by its photos: 0 for an empty page, 1 for a
    // page filled by a "Doppia pagina" photo (and for the empty half under it) or a "Pagina
    // intera" photo.
    double pageCoverage(int number) const;

    bool operator==(const Book &) const = default;
};

} // namespace confettia
