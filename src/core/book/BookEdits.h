#pragma once
// The edits of the album book. Each works on a book value and either does all of its work, keeping
// every rule of the book (Book.h), or refuses and leaves the book exactly as it was, saying why.
// The window undoes and redoes them by keeping the book as it was before and after each edit.
//
// An edit changes only the pages it acts on: the photo's page and the page it goes to, the pages
// that lose or gain a photo, the spread a "Doppia pagina" photo takes and the pages nearby that take
// the photos it moves aside. Those pages whose photos change get their best arrangement again
// unless an edit says otherwise; every other page keeps its photos and its arrangement, frame for
// frame. No edit pushes photos along the book to make room.
#include "core/book/BookLayout.h"

#include <QList>
#include <QString>

#include <optional>

namespace confettia {

struct BookEdit
{
    enum class Refusal {
        None,
        NoSuchPhoto,      // the place names no photo of the book
        NoPageThere,      // no page before the first or after the last
        PageFull,         // `page` already holds "Foto per pagina" photos
        SpreadPhotoThere, // `page` is filled by a "Doppia pagina" photo
        PhotoAloneThere,  // `page` holds a photo the photographer wants alone on it
        NeedsPageOfItsOwn, // the photo moved is one the photographer wants alone, and `page` holds others
        NoRealSpread,     // a "Doppia pagina" photo needs a two-page spread and has none
        NoRoomNearby,     // the photos a "Doppia pagina" photo moves aside find no room near it
        NoRoom,           // photos to add find no page with room in the whole book
        NoOtherLayout,    // the page has no other arrangement
        AlreadyInBook,    // a photo to add is in the book already
        NoPhotoSize,      // a photo to add has no size: its stored photo could not be read
    };
    Refusal refusal = Refusal::None;
    int page = 0;                      // the page a refusal is about, when it is about one
    std::optional<PhotoPlace> place;   // where the photo edited is now, when it is still in the book
    // NoRoomNearby: how many photos had to move aside, how many the pages nearby have room for, the
    // spread's pages and the pages nearby that were tried.
    int photos = 0;
    int room = 0;
    QList<int> spreadPages;
    QList<int> nearbyPages;

    bool ok() const { return refusal == Refusal::None; }
    // Why the edit was refused and what would let it be done, in Italian; empty when it was done.
    QString text() const;
};

// Exchanges two photos, on one page or two; a place filled by a "Doppia pagina" photo stays one,
// and so does a photo's room ("Foto da sola", "Pagina intera"), whichever photo takes it. A photo
// of nearly the shape of the one it replaces (sameShape) takes that photo's frame exactly, cropped
// evenly to it, and its page keeps its arrangement; a photo of another shape has its page laid out
// again. `place` is where the photo at `a` went.
BookEdit swapPhotos(Book &book, const PhotoPlace &a, const PhotoPlace &b);

enum class Towards { PreviousPage, NextPage };
// "Pagina precedente" / "Pagina successiva": the photo becomes the last photo of the page before or
// the first of the page after, keeping the book's order, and both pages get their best arrangement.
// A "Doppia pagina" photo changes places with what the spread before or after holds, which must be
// a two-page spread. Refused at the book's ends, towards a full page or one under a "Doppia
// pagina" photo, towards the page of a photo the photographer wants alone, and for such a photo
// towards a page that is not empty.
BookEdit movePhoto(Book &book, const PhotoPlace &place, Towards towards);

// A photo dropped on page `page`: it goes there, among that page's photos where album order puts
// it, and both pages get their best arrangement. A "Doppia pagina" photo changes places with what
// the spread of `page` holds, which must be a two-page spread. Refused as movePhoto is, and towards
// the photo's own page.
BookEdit movePhotoTo(Book &book, const PhotoPlace &place, int page);

// "Doppia pagina". Set: the photo takes the two-page spread of its page (for the lone first page
// the next spread, for the lone last page the one before). The other photos of that spread move
// aside to the nearest pages with room within the spread before and the spread after, in book
// order where room allows: those before it to the end of the pages before, those after it to the
// start of the pages after. Refused when those pages have too little room, or the spread is taken
// by another "Doppia pagina" photo. Unset: the photo stays alone on the left page, the right page
// empty.
BookEdit toggleDoublePage(Book &book, const PhotoPlace &place);

// "Togli dal libro": the photo leaves the book and its card is remembered as taken out by hand, no
// longer as added by hand (its card and its mark are untouched: the book never writes the album);
// its page gets its best arrangement.
BookEdit removePhoto(Book &book, const PhotoPlace &place);

// "Aggiungi foto...": each photo (with its size: see withPhotoSizes) goes where album order puts
// it, just before the first photo of the book whose card comes after it (after the last photo when
// none does), on that photo's page or, when that is full, at the end of the page before; when every
// page there is full, to the nearest page with room. A photo added is remembered as added by hand,
// and is no longer one taken out.
// Refused, adding none, when one is in the book already, has no size, or no page has room left.
// `place` is where the last one went.
BookEdit addPhotos(Book &book, const QList<BookPhoto> &photos);

// The book brought to the album's marks: the photos of `leaving` go (not as photos taken out by
// hand), then those of `coming` go in as addPhotos puts them. All or nothing.
BookEdit followPicks(Book &book, const QList<BookPhoto> &leaving, const QList<BookPhoto> &coming);

// "Altra disposizione": page `number` takes the next of its kept arrangements (pageArrangements),
// after the last one the first again.
BookEdit nextArrangement(Book &book, int number);

// "Impagina di nuovo": every photo of the book laid out from scratch in album order (card
// position), each keeping its "Doppia pagina", in the book's format; the photos taken out by hand
// stay out, those added by hand in.
BookLayout layOutAgain(const Book &book);

// The pages (from 1) that differ between two states of a book: in their photos, their arrangement
// or, when the formats differ, their frames. A page that only one of them has is counted too.
QList<int> pagesChanged(const Book &before, const Book &after);

// Page numbers as a person reads them, in order, runs joined by an en dash: "3, 8–9, 12–15".
QString pageRunsText(const QList<int> &pages);
// What the status line says after a change: "Modificata la pagina 7", "Modificate le pagine 3,
// 8–9"; empty when no page changed.
QString pagesChangedText(const QList<int> &pages);

} // namespace confettia
