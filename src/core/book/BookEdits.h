#pragma once
// The edits of the album book. Each works on a book value and either does all of its work, keeping
// every rule of the book (Book.h), or refuses and leaves the book exactly as it was, saying why.
// The window undoes and redoes them by keeping the book as it was before and after each edit.
// Pages whose photos change get their best arrangement again unless an edit says otherwise.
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
        NoRoom,           // the photos moved aside by the edit find no page with room
        NoOtherLayout,    // the page has no other arrangement
        AlreadyInBook,    // a photo to add is in the book already
        NoPhotoSize,      // a photo to add has no size: its stored photo could not be read
    };
    Refusal refusal = Refusal::None;
    int page = 0;                      // the page a refusal is about, when it is about one
    std::optional<PhotoPlace> place;   // where the photo edited is now, when it is still in the book

    bool ok() const { return refusal == Refusal::None; }
    // Why the edit was refused, in Italian; empty when it was done.
    QString text() const;
};

// Exchanges two photos, on one page or two. Each takes the other's place in its page's tree (the
// trees stay, the frames follow the photos' shapes); a place filled by a "Doppia pagina" photo stays
// one, and so does a photo's room ("Foto da sola", "Pagina intera"), whichever photo takes it. `place` is where the photo at `a` went.
BookEdit swapPhotos(Book &book, const PhotoPlace &a, const PhotoPlace &b);

enum class Towards { PreviousPage, NextPage };
// "Pagina precedente" / "Pagina successiva": the photo becomes the last photo of the page before or
// the first of the page after, keeping the book's order, and both pages get their best arrangement.
// A "Doppia pagina" photo changes places with what the spread before or after holds, which must be
// a two-page spread. Refused at the book's ends, towards a full page or one under a "Doppia
// pagina" photo, towards the page of a photo the photographer wants alone, and for such a photo
// towards a page that is not empty.
BookEdit movePhoto(Book &book, const PhotoPlace &place, Towards towards);

// "Doppia pagina". Set: the photo takes the two-page spread of its page (for the lone first page
// the next spread, for the lone last page the one before), and the other photos of that spread
// move aside in book order, those before it to the end of the page before the spread and those
// after it to the start of the page after, pushing photos on along the pages where those are full.
// When its own spread has no room that way, the next spread is tried, then the one before.
// Refused when none has room or is a two-page spread free of other "Doppia pagina" photos. Unset:
// the photo stays alone on the left page, the right page empty.
BookEdit toggleDoublePage(Book &book, const PhotoPlace &place);

// "Togli dal libro": the photo leaves the book (its card and its mark are untouched: the book
// never writes the album); its page gets its best arrangement.
BookEdit removePhoto(Book &book, const PhotoPlace &place);

// "Aggiungi foto...": each photo (with its size: see withPhotoSizes) goes where album order puts
// it, just before the first photo of the book whose card comes after it (after the last photo when
// none does), on that photo's page or, when that is full, at the end of the page before; photos are
// pushed on along the pages when both are full. Refused, adding none, when one is in the book
// already, has no size, or the pages have no room left. `place` is where the last one went.
BookEdit addPhotos(Book &book, const QList<BookPhoto> &photos);

// "Altra disposizione": page `number` takes the next of its kept arrangements (pageArrangements),
// after the last one the first again.
BookEdit nextArrangement(Book &book, int number);

// "Impagina di nuovo": every photo of the book laid out from scratch in album order (card
// position), each keeping its "Doppia pagina", in the book's format.
BookLayout layOutAgain(const Book &book);

} // namespace confettia
