#include "core/book/BookEdits.h"

#include <algorithm>
#include <cmath>

namespace confettia {

namespace {

using Refusal = BookEdit::Refusal;

BookEdit refused(Refusal refusal, int page = 0)
{
    BookEdit edit;
    edit.refusal = refusal;
    edit.page = page;
    return edit;
}

BookEdit done(std::optional<PhotoPlace> place)
{
    BookEdit edit;
    edit.place = place;
    return edit;
}

int pageCount(const Book &book)
{
    return int(book.pages.size());
}

// A page no ordinary photo may go to: one filled by a "Doppia pagina" photo, the half under it, or
// one whose photo the photographer wants alone.
bool blocked(const Book &book, int number)
{
    return !book.takesMorePhotos(number);
}

// Why page `number` is blocked.
Refusal blockedBy(const Book &book, int number)
{
    return book.holdsSpreadPhoto(number) || book.isUnderSpreadPhoto(number) ? Refusal::SpreadPhotoThere
                                                                            : Refusal::PhotoAloneThere;
}

bool hasRoom(const Book &book, int number)
{
    return number >= 1 && number <= pageCount(book) && !blocked(book, number)
           && book.page(number).photos.size() < book.format.maxPerPage;
}

// Pushes photos on from page `from`, towards the end of the book (`step` 1: a full page's last
// photo becomes the next page's first) or its start (`step` -1: its first becomes the previous
// page's last), until every page holds no more than "Foto per pagina". False when a page has to
// give photos to a page that is not there or is taken by a "Doppia pagina" photo.
bool pushOn(Book &book, int from, int step)
{
    const int most = book.format.maxPerPage;
    for (int r = from; r >= 1 && r <= pageCount(book); r += step) {
        QList<BookPhoto> &photos = book.page(r).photos;
        if (photos.size() <= most)
            return true;
        const int next = r + step;
        if (next < 1 || next > pageCount(book) || blocked(book, next))
            return false;
        QList<BookPhoto> &nextPhotos = book.page(next).photos;
        while (photos.size() > most) {
            if (step > 0)
                nextPhotos.prepend(photos.takeLast());
            else
                nextPhotos.append(photos.takeFirst());
        }
    }
    return false;
}

// Gives every page whose photos the edit changed its best arrangement.
void rearrange(const Book &before, Book &after)
{
    for (int number = 1; number <= pageCount(after); ++number) {
        if (before.page(number).photos != after.page(number).photos)
            arrangeAnew(after, number);
    }
}

// Where in the book order a photo of the card at `position` belongs: before the first photo whose
// card comes after it. The pages it may go to, in the order they are tried, each with the index it
// would take there.
struct Slot
{
    int page;
    int index;
};

QList<Slot> slotsFor(const Book &book, int position)
{
    std::optional<PhotoPlace> before; // the last photo that stays before it
    std::optional<PhotoPlace> after;  // the first photo whose card comes after it
    for (int number = 1; number <= pageCount(book) && !after; ++number) {
        const QList<BookPhoto> &photos = book.page(number).photos;
        for (int i = 0; i < photos.size(); ++i) {
            if (photos[i].position > position) {
                after = PhotoPlace{number, i};
                break;
            }
            before = PhotoPlace{number, i};
        }
    }
    QList<Slot> candidates;
    const auto add = [&](int number) {
        if (blocked(book, number))
            return;
        int index = 0;
        if (after && number == after->page)
            index = after->index;
        else if (before && number == before->page)
            index = before->index + 1;
        candidates.push_back({number, index});
    };
    const int low = before ? before->page : 1;
    if (after) {
        // Its page first, then the pages before it back to the photo that stays before.
        for (int number = after->page; number >= low; --number)
            add(number);
    } else {
        for (int number = low; number <= pageCount(book); ++number)
            add(number);
    }
    return candidates;
}

// Puts a photo where album order puts it, pushing photos on along the pages when it has to.
bool placeInOrder(Book &book, const BookPhoto &photo)
{
    const QList<Slot> candidates = slotsFor(book, photo.position);
    for (const Slot &slot : candidates) {
        if (hasRoom(book, slot.page)) {
            book.page(slot.page).photos.insert(slot.index, photo);
            return true;
        }
    }
    for (const Slot &slot : candidates) {
        for (int step : {1, -1}) {
            Book attempt = book;
            attempt.page(slot.page).photos.insert(slot.index, photo);
            if (pushOn(attempt, slot.page, step)) {
                book = attempt;
                return true;
            }
        }
    }
    return false;
}

BookEdit moveSpreadPhoto(Book &book, const PhotoPlace &place, Towards towards)
{
    const int left = place.page;
    const int target = towards == Towards::NextPage ? left + 2 : left - 2;
    if (!spreadPhotoMayStandOn(target, pageCount(book)))
        return refused(Refusal::NoRealSpread, target);
    Book edited = book;
    std::swap(edited.page(left), edited.page(target));
    std::swap(edited.page(left + 1), edited.page(target + 1));
    book = edited;
    return done(PhotoPlace{target, 0});
}

// The photo at `place` made a "Doppia pagina" photo on the spread whose left page is `left`: the
// photos of the spread's pages before it in book order go before the spread, those after it after
// the spread; so do the photos of a page it came from that follow or precede it.
BookEdit spreadPhotoOn(Book &book, const PhotoPlace &place, int left)
{
    const int pages = pageCount(book);
    const int right = left + 1;
    if (!spreadPhotoMayStandOn(left, pages))
        return refused(Refusal::NoRealSpread, place.page);
    for (int number : {left, right}) {
        // The photo's own page does not stand in its way.
        const bool itsOwn = number == place.page && book.page(number).photos.size() == 1;
        if (blocked(book, number) && !itsOwn)
            return refused(blockedBy(book, number), number);
    }
    Book edited = book;
    const BookPhoto photo = book.photoAt(place);
    QList<BookPhoto> before, after;
    bool passed = false;
    for (int number = 1; number <= pages; ++number) {
        QList<BookPhoto> kept;
        for (const BookPhoto &p : book.page(number).photos) {
            if (p.sameCard(photo)) {
                passed = true;
                continue;
            }
            if (!passed && number >= left)
                before.push_back(p);
            else if (passed && number <= right)
                after.push_back(p);
            else
                kept.push_back(p);
        }
        edited.page(number).photos = kept;
    }
    BookPhoto spreadPhoto = photo;
    spreadPhoto.doublePage = true;
    edited.page(left).photos = {spreadPhoto};
    edited.page(right).photos.clear();
    if (!before.isEmpty()) {
        if (left - 1 < 1 || blocked(edited, left - 1))
            return refused(Refusal::NoRoom, left - 1);
        edited.page(left - 1).photos += before;
        if (!pushOn(edited, left - 1, -1))
            return refused(Refusal::NoRoom, left - 1);
    }
    if (!after.isEmpty()) {
        if (right + 1 > pages || blocked(edited, right + 1))
            return refused(Refusal::NoRoom, right + 1);
        edited.page(right + 1).photos = after + edited.page(right + 1).photos;
        if (!pushOn(edited, right + 1, 1))
            return refused(Refusal::NoRoom, right + 1);
    }
    rearrange(book, edited);
    book = edited;
    return done(PhotoPlace{left, 0});
}

} // namespace

QString BookEdit::text() const
{
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::NoSuchPhoto:
        return QStringLiteral("La foto non è nel libro.");
    case Refusal::NoPageThere:
        return QStringLiteral("Non ci sono altre pagine da quella parte.");
    case Refusal::PageFull:
        return QStringLiteral("La pagina %1 ha già il massimo di foto per pagina.").arg(page);
    case Refusal::SpreadPhotoThere:
        return QStringLiteral("La pagina %1 è occupata da una foto a doppia pagina.").arg(page);
    case Refusal::PhotoAloneThere:
        return QStringLiteral("La pagina %1 è riservata a una foto da sola.").arg(page);
    case Refusal::NeedsPageOfItsOwn:
        return QStringLiteral("La foto da sola può andare solo su una pagina vuota: la pagina %1 ha già delle foto.").arg(page);
    case Refusal::NoRealSpread:
        return QStringLiteral("Una foto a doppia pagina ha bisogno di due pagine affiancate.");
    case Refusal::NoRoom:
        return QStringLiteral("Nelle pagine non c'è posto per le foto da spostare: aumentare le pagine o le foto per pagina, "
                              "oppure impaginare di nuovo.");
    case Refusal::NoOtherLayout:
        return QStringLiteral("La pagina %1 non ha altre disposizioni.").arg(page);
    case Refusal::AlreadyInBook:
        return QStringLiteral("La foto è già nel libro, a pagina %1.").arg(page);
    case Refusal::NoPhotoSize:
        return QStringLiteral("La foto non si può leggere.");
    }
    return {};
}

BookEdit swapPhotos(Book &book, const PhotoPlace &a, const PhotoPlace &b)
{
    if (!book.holds(a) || !book.holds(b))
        return refused(Refusal::NoSuchPhoto);
    Book edited = book;
    BookPhoto &first = edited.page(a.page).photos[a.index];
    BookPhoto &second = edited.page(b.page).photos[b.index];
    // The place keeps its "Doppia pagina" and its room, whichever photo takes it.
    std::swap(first, second);
    std::swap(first.doublePage, second.doublePage);
    std::swap(first.room, second.room);
    std::swap(first.roomByHand, second.roomByHand);
    // The trees stay, unless a photo's shape leaves it no room in its new place.
    for (int number : {a.page, b.page}) {
        if (!edited.holdsSpreadPhoto(number) && edited.pageFrames(number).isEmpty())
            arrangeAnew(edited, number);
    }
    book = edited;
    return done(b);
}

BookEdit movePhoto(Book &book, const PhotoPlace &place, Towards towards)
{
    if (!book.holds(place))
        return refused(Refusal::NoSuchPhoto);
    if (book.photoAt(place).doublePage)
        return moveSpreadPhoto(book, place, towards);
    const int target = towards == Towards::NextPage ? place.page + 1 : place.page - 1;
    if (target < 1 || target > pageCount(book))
        return refused(Refusal::NoPageThere, place.page);
    if (blocked(book, target))
        return refused(blockedBy(book, target), target);
    if (!hasRoom(book, target))
        return refused(Refusal::PageFull, target);
    const BookPhoto &moved = book.photoAt(place);
    if (moved.roomByHand && moved.room != PhotoRoom::Shared && !book.page(target).photos.isEmpty())
        return refused(Refusal::NeedsPageOfItsOwn, target);
    Book edited = book;
    const BookPhoto photo = edited.page(place.page).photos.takeAt(place.index);
    QList<BookPhoto> &photos = edited.page(target).photos;
    const int index = towards == Towards::NextPage ? 0 : int(photos.size());
    photos.insert(index, photo);
    arrangeAnew(edited, place.page);
    arrangeAnew(edited, target);
    book = edited;
    return done(PhotoPlace{target, index});
}

BookEdit toggleDoublePage(Book &book, const PhotoPlace &place)
{
    if (!book.holds(place))
        return refused(Refusal::NoSuchPhoto);
    if (book.photoAt(place).doublePage) {
        Book edited = book;
        edited.page(place.page).photos[place.index].doublePage = false;
        book = edited;
        return done(place);
    }
    // Its own spread first; when that has no room, the next spread, then the one before.
    const int pages = pageCount(book);
    const int own = spreadPhotoPageFor(place.page, pages);
    QList<int> lefts{own};
    if (place.page != 1 && place.page != pages)
        lefts << own + 2 << own - 2;
    std::optional<BookEdit> first;
    for (int left : lefts) {
        Book edited = book;
        const BookEdit edit = spreadPhotoOn(edited, place, left);
        if (edit.ok()) {
            book = edited;
            return edit;
        }
        if (!first)
            first = edit;
    }
    return *first;
}

BookEdit removePhoto(Book &book, const PhotoPlace &place)
{
    if (!book.holds(place))
        return refused(Refusal::NoSuchPhoto);
    Book edited = book;
    edited.page(place.page).photos.removeAt(place.index);
    arrangeAnew(edited, place.page);
    book = edited;
    return done(std::nullopt);
}

BookEdit addPhotos(Book &book, const QList<BookPhoto> &photos)
{
    QList<BookPhoto> sorted = photos;
    std::stable_sort(sorted.begin(), sorted.end(), [](const BookPhoto &a, const BookPhoto &b) { return a.position < b.position; });
    Book edited = book;
    for (BookPhoto photo : sorted) {
        if (const std::optional<PhotoPlace> there = edited.placeOf(photo))
            return refused(Refusal::AlreadyInBook, there->page);
        if (photo.size.width() < 1 || photo.size.height() < 1)
            return refused(Refusal::NoPhotoSize);
        photo.doublePage = false;
        if (!placeInOrder(edited, photo))
            return refused(Refusal::NoRoom);
    }
    rearrange(book, edited);
    book = edited;
    return done(sorted.isEmpty() ? std::nullopt : book.placeOf(sorted.back()));
}

BookEdit nextArrangement(Book &book, int number)
{
    if (number < 1 || number > pageCount(book))
        return refused(Refusal::NoOtherLayout, number);
    const QList<PageArrangement> kept = pageArrangements(book, number);
    const QList<QRectF> current = book.pageFrames(number);
    int now = -1;
    for (int i = 0; i < kept.size(); ++i) {
        if (sameFrames(kept[i].frames, current)) {
            now = i;
            break;
        }
    }
    const int next = now < 0 ? 0 : (now + 1) % int(kept.size());
    if (kept.isEmpty() || next == now)
        return refused(Refusal::NoOtherLayout, number);
    book.page(number).tree = kept[next].tree;
    return done(std::nullopt);
}

BookLayout layOutAgain(const Book &book)
{
    QList<BookPhoto> photos = book.photos();
    std::stable_sort(photos.begin(), photos.end(), [](const BookPhoto &a, const BookPhoto &b) { return a.position < b.position; });
    return layOutBook(book.albumName, photos, book.format);
}

} // namespace confettia
