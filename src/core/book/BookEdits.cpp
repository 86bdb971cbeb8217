#include "core/book/BookEdits.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>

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

bool exists(const Book &book, int number)
{
    return number >= 1 && number <= pageCount(book);
}

// How many more photos page `number` may take: none for a page that is not there, is filled by a
// "Doppia pagina" photo, or holds a photo the photographer wants alone.
int roomOn(const Book &book, int number)
{
    if (!exists(book, number) || !book.takesMorePhotos(number))
        return 0;
    return std::max(0, book.format.maxPerPage - int(book.page(number).photos.size()));
}

bool hasRoom(const Book &book, int number)
{
    return roomOn(book, number) > 0;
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
// card comes after it, after the last whose card comes before it. The pages that keep that order,
// in the order they are tried, each with the index it would take there, and the first and last of
// those pages whether or not they may take a photo.
struct Slot
{
    int page;
    int index;
};

struct Slots
{
    QList<Slot> inOrder;
    int low = 1;
    int high = 1;
};

Slots slotsFor(const Book &book, int position)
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
    Slots found;
    const auto add = [&](int number) {
        if (book.isFilledBySpreadPhoto(number))
            return;
        int index = 0;
        if (after && number == after->page)
            index = after->index;
        else if (before && number == before->page)
            index = before->index + 1;
        found.inOrder.push_back({number, index});
    };
    found.low = before ? before->page : 1;
    if (after) {
        // Its page first, then the pages before it back to the photo that stays before.
        found.high = after->page;
        for (int number = after->page; number >= found.low; --number)
            add(number);
    } else {
        found.high = pageCount(book);
        for (int number = found.low; number <= pageCount(book); ++number)
            add(number);
    }
    return found;
}

// Puts a photo where album order puts it; when every page there is full, on the nearest page with
// room, at its end when it lies before them and at its start when after, the page before first.
bool placeInOrder(Book &book, const BookPhoto &photo)
{
    const Slots where = slotsFor(book, photo.position);
    for (const Slot &slot : where.inOrder) {
        if (hasRoom(book, slot.page)) {
            book.page(slot.page).photos.insert(slot.index, photo);
            return true;
        }
    }
    for (int distance = 1; distance <= pageCount(book); ++distance) {
        if (const int number = where.low - distance; hasRoom(book, number)) {
            book.page(number).photos.push_back(photo);
            return true;
        }
        if (const int number = where.high + distance; hasRoom(book, number)) {
            book.page(number).photos.prepend(photo);
            return true;
        }
    }
    return false;
}

void forgetCard(QList<BookPhoto> &cards, const BookPhoto &photo)
{
    cards.removeIf([&](const BookPhoto &card) { return card.sameCard(photo); });
}

// Adds the photos in album order, each as placeInOrder puts it, and takes them off the cards taken
// out by hand; `byHand`: they are remembered as added by hand.
BookEdit addInOrder(Book &book, const QList<BookPhoto> &photos, bool byHand)
{
    for (BookPhoto photo : inAlbumOrder(photos)) {
        if (const std::optional<PhotoPlace> there = book.placeOf(photo))
            return refused(Refusal::AlreadyInBook, there->page);
        if (!photo.hasSize())
            return refused(Refusal::NoPhotoSize);
        photo.doublePage = false;
        photo.frameAspect = 0;
        photo.cropShare.reset();
        photo.cropZoom = 1;
        forgetCard(book.takenOut, photo);
        if (byHand)
            book.addedByHand.push_back(cardOf(photo));
        if (!placeInOrder(book, photo))
            return refused(Refusal::NoRoom);
    }
    return done(std::nullopt);
}

// A "Doppia pagina" photo on the spread whose left page is `place.page` changes places with what
// the spread whose left page is `target` holds: page for page, each with its arrangement.
BookEdit exchangeSpreads(Book &book, const PhotoPlace &place, int target)
{
    if (book.isTitlePage(target))
        return refused(Refusal::TitlePageThere, target);
    if (!spreadPhotoMayStandOn(target, book.format))
        return refused(Refusal::NoRealSpread, target);
    const int left = place.page;
    if (target != left) {
        std::swap(book.page(left), book.page(target));
        std::swap(book.page(left + 1), book.page(target + 1));
    }
    return done(PhotoPlace{target, 0});
}

// An ordinary photo moved to page `target`, at `index` among its photos (at most their count).
BookEdit moveOrdinaryPhoto(Book &book, const PhotoPlace &place, int target, int index)
{
    if (!exists(book, target))
        return refused(Refusal::NoPageThere, place.page);
    if (book.isTitlePage(target))
        return refused(Refusal::TitlePageThere, target);
    if (book.isFilledBySpreadPhoto(target))
        return refused(Refusal::SpreadPhotoThere, target);
    if (!book.takesMorePhotos(target))
        return refused(Refusal::PhotoAloneThere, target);
    if (!hasRoom(book, target))
        return refused(Refusal::PageFull, target);
    const BookPhoto &moved = book.photoAt(place);
    if (moved.roomByHand && moved.room != PhotoRoom::Shared && !book.page(target).photos.isEmpty())
        return refused(Refusal::NeedsPageOfItsOwn, target);
    Book edited = book;
    const BookPhoto photo = edited.page(place.page).photos.takeAt(place.index);
    QList<BookPhoto> &photos = edited.page(target).photos;
    index = std::clamp(index, 0, int(photos.size()));
    photos.insert(index, photo);
    arrangeAnew(edited, place.page);
    arrangeAnew(edited, target);
    book = edited;
    return done(PhotoPlace{target, index});
}

// A page near the pages a photo takes for itself, which may take some of the photos it moves aside.
struct NearbyPage
{
    int page = 0;
    int room = 0;     // how many more photos it may take
    int distance = 0; // in pages, from the nearest page taken
    bool before = false;
};

// How many of `count` photos moved aside go to each of the pages `nearby` (in book order), each
// within its room: as few as possible beyond the nearest pages (each photo counted once for each
// page it lies beyond them), and then the split between the pages before and after the pages taken
// as near as can be to `before`, the number of them that came before the photo, so that the book's
// order is kept where it can be. None when they do not fit.
std::optional<QList<int>> sharesAside(int count, int before, const QList<NearbyPage> &nearby)
{
    std::optional<QList<int>> best;
    int fewestFar = INT_MAX;
    int nearestOrder = INT_MAX;
    QList<int> shares(nearby.size(), 0);
    const std::function<void(qsizetype, int)> tryFrom = [&](qsizetype k, int left) {
        if (k == nearby.size()) {
            if (left != 0)
                return;
            int far = 0;
            int beforeShare = 0;
            for (qsizetype i = 0; i < nearby.size(); ++i) {
                far += shares[i] * (nearby[i].distance - 1);
                beforeShare += nearby[i].before ? shares[i] : 0;
            }
            const int order = std::abs(beforeShare - before);
            if (far < fewestFar || (far == fewestFar && order < nearestOrder)) {
                best = shares;
                fewestFar = far;
                nearestOrder = order;
            }
            return;
        }
        for (int share = 0; share <= std::min(left, nearby[k].room); ++share) {
            shares[k] = share;
            tryFrom(k + 1, left - share);
        }
        shares[k] = 0;
    };
    tryFrom(0, count);
    return best;
}

// The photo at `place` takes the pages `taken` (in book order) for itself, as `kept`, alone on the
// first of them, the others left empty. The other photos of those pages move aside to the pages
// `nearby` that exist (in book order) as sharesAside says, in book order: those before it to the
// end of the pages before, those after it to the start of the pages after. The pages whose photos
// change get their best arrangement. `making` says in a refusal what the photo was to become.
BookEdit takePagesFor(Book &book, const PhotoPlace &place, const BookPhoto &kept, const QList<int> &taken,
                      const QList<int> &nearby, BookEdit::Making making)
{
    // The pages' other photos in book order, and how many of them come before the photo.
    QList<BookPhoto> aside;
    int before = 0;
    for (int number : taken) {
        const QList<BookPhoto> &photos = book.page(number).photos;
        for (int i = 0; i < photos.size(); ++i) {
            if (number == place.page && i == place.index)
                continue;
            if (number < place.page || (number == place.page && i < place.index))
                ++before;
            aside.push_back(photos[i]);
        }
    }

    Book edited = book;
    if (!taken.contains(place.page))
        edited.page(place.page).photos.removeAt(place.index);
    for (int number : taken)
        edited.page(number).photos.clear();
    edited.page(taken.front()).photos = {kept};

    QList<NearbyPage> pages;
    for (int number : nearby) {
        if (!exists(book, number))
            continue;
        int distance = INT_MAX;
        for (int t : taken)
            distance = std::min(distance, std::abs(number - t));
        pages.push_back({number, roomOn(edited, number), distance, number < taken.front()});
    }
    const std::optional<QList<int>> shares = sharesAside(int(aside.size()), before, pages);
    if (!shares) {
        BookEdit edit = refused(Refusal::NoRoomNearby, taken.front());
        edit.making = making;
        edit.photos = int(aside.size());
        for (const NearbyPage &page : pages) {
            edit.room += page.room;
            edit.nearbyPages << page.page;
        }
        edit.freedPages = taken;
        return edit;
    }
    qsizetype next = 0;
    for (qsizetype k = 0; k < pages.size(); ++k) {
        const QList<BookPhoto> moved = aside.mid(next, (*shares)[k]);
        next += (*shares)[k];
        if (moved.isEmpty())
            continue;
        QList<BookPhoto> &photos = edited.page(pages[k].page).photos;
        photos = pages[k].before ? photos + moved : moved + photos;
    }
    rearrange(book, edited);
    book = edited;
    return done(PhotoPlace{taken.front(), 0});
}

// The crop of `photo` placed at `share` of its room in a frame of shape `frame`. Back where the book
// puts it, at the largest crop, the crop follows the book again (in another format, too).
void keepCropPlace(BookPhoto &photo, double frame, const QPointF &share)
{
    const QPointF laidOut = defaultCropShare(photo.aspect(), frame);
    const bool asLaidOut = photo.cropZoom == 1
                           && cropAt(photo.aspect(), frame, share) == cropAt(photo.aspect(), frame, laidOut);
    photo.cropShare = asLaidOut ? std::nullopt : std::optional(share);
}

// A photo keeps the crop placed by hand only while it fills its page or spread.
void keepCropOnlyWhenFilling(BookPhoto &photo)
{
    if (!photo.fillsPage()) {
        photo.cropShare.reset();
        photo.cropZoom = 1;
    }
}

// The photo at `place` made a "Doppia pagina" photo on the two-page spread of its page; the
// spread's other photos move aside to the spread before and the spread after.
BookEdit spreadPhotoOn(Book &book, const PhotoPlace &place)
{
    const int left = spreadPhotoPageFor(place.page, book.format);
    const int right = left + 1;
    if (!spreadPhotoMayStandOn(left, book.format))
        return refused(Refusal::NoRealSpread, place.page);
    for (int number : {left, right}) {
        if (book.isFilledBySpreadPhoto(number))
            return refused(Refusal::SpreadPhotoThere, number);
        // A photo the photographer wants alone is not moved aside among others; the photo's own
        // page does not stand in its way.
        if (!book.takesMorePhotos(number) && number != place.page)
            return refused(Refusal::PhotoAloneThere, number);
    }
    BookPhoto spreadPhoto = book.photoAt(place);
    spreadPhoto.doublePage = true;
    spreadPhoto.frameAspect = 0;
    return takePagesFor(book, place, spreadPhoto, {left, right}, {left - 2, left - 1, right + 1, right + 2},
                        BookEdit::Making::DoublePage);
}

// The photo at `place` alone on its page by the photographer's choice, with room `room` ("Foto da
// sola", "Pagina intera"); the page's other photos move aside to the pages of its spread and of the
// spread on either side.
BookEdit ownPageOn(Book &book, const PhotoPlace &place, PhotoRoom room)
{
    BookPhoto alone = book.photoAt(place);
    alone.doublePage = false;
    alone.room = room;
    alone.roomByHand = true;
    alone.frameAspect = 0;
    keepCropOnlyWhenFilling(alone);
    const int pages = pageCount(book);
    const int spread = book.spreadOfPage(place.page);
    const int first = book.pagesOfSpread(std::max(0, spread - 1)).left;
    const int last = book.pagesOfSpread(std::min(book.spreadCount() - 1, spread + 1)).right;
    QList<int> nearby;
    for (int number = std::max(1, first); number <= (last > 0 ? last : pages); ++number) {
        if (number != place.page)
            nearby << number;
    }
    const BookEdit::Making making = room == PhotoRoom::FullPage ? BookEdit::Making::FullPage : BookEdit::Making::Alone;
    return takePagesFor(book, place, alone, {place.page}, nearby, making);
}

// "la foto", "le 3 foto".
QString photosText(int count)
{
    return count == 1 ? QStringLiteral("la foto") : QStringLiteral("le %1 foto").arg(count);
}

} // namespace

QString BookEdit::text() const
{
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::NoSuchPhoto:
        return QStringLiteral("La foto non è nel libro.");
    case Refusal::TitlePageThere:
        return QStringLiteral("La pagina %1 è la pagina del titolo: non prende foto.").arg(page);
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
    case Refusal::NoRoomNearby: {
        const bool one = nearbyPages.size() == 1;
        QString nearby = (one ? QStringLiteral("la pagina vicina (%1)") : QStringLiteral("le pagine vicine (%1)"))
                             .arg(pageRunsText(nearbyPages));
        if (room == 0)
            nearby += one ? QStringLiteral(" è piena") : QStringLiteral(" sono piene");
        else
            nearby += (one ? QStringLiteral(" ha posto solo per %1") : QStringLiteral(" hanno posto solo per %1")).arg(room);
        const QString making = this->making == Making::DoublePage ? QStringLiteral("la doppia pagina")
                               : this->making == Making::Alone    ? QStringLiteral("la foto da sola")
                                                                  : QStringLiteral("la pagina intera");
        const QString freed = (freedPages.size() == 1 ? QStringLiteral("dalla pagina %1") : QStringLiteral("dalle pagine %1"))
                                  .arg(pageRunsText(freedPages));
        return QStringLiteral("Non c'è posto per %1 che %2 toglierebbe %3: %4. Aumentare \"Foto per pagina, al massimo\", "
                              "togliere o spostare foto dalle pagine vicine, oppure impaginare di nuovo.")
            .arg(photosText(photos), making, freed, nearby);
    }
    case Refusal::NoRoom:
        return QStringLiteral("Nel libro non c'è più posto: tutte le pagine hanno già il massimo di foto per pagina. "
                              "Aumentare \"Pagine\" o \"Foto per pagina, al massimo\".");
    case Refusal::NoOtherLayout:
        return QStringLiteral("La pagina %1 non ha altre disposizioni.").arg(page);
    case Refusal::AlreadyInBook:
        return QStringLiteral("La foto è già nel libro, a pagina %1.").arg(page);
    case Refusal::NoPhotoSize:
        return QStringLiteral("La foto non si può leggere.");
    case Refusal::WholeWidthShown:
        return QStringLiteral("La foto mostra già tutta la sua larghezza: nella cornice si sposta solo in alto e in basso, "
                              "o anche di lato dopo averla inquadrata più da vicino con Alt e +.");
    case Refusal::WholeHeightShown:
        return QStringLiteral("La foto mostra già tutta la sua altezza: nella cornice si sposta solo a destra e a sinistra, "
                              "o anche in alto e in basso dopo averla inquadrata più da vicino con Alt e +.");
    case Refusal::NotCropped:
        return QStringLiteral("La foto è intera nella sua cornice: con Alt e le frecce si sposta la foto solo nelle foto a "
                              "doppia pagina o a pagina intera.");
    }
    return {};
}

BookEdit swapPhotos(Book &book, const PhotoPlace &a, const PhotoPlace &b)
{
    if (!book.holds(a) || !book.holds(b))
        return refused(Refusal::NoSuchPhoto);
    if (a == b)
        return done(b);
    Book edited = book;
    QList<int> laidOutAgain;
    // Each place keeps its "Doppia pagina", its room and, for a photo of nearly the shape of the one
    // it replaces, its frame.
    const auto take = [&](const PhotoPlace &place, const BookPhoto &leaving, BookPhoto coming) {
        coming.doublePage = leaving.doublePage;
        coming.room = leaving.room;
        coming.roomByHand = leaving.roomByHand;
        coming.frameAspect = 0;
        keepCropOnlyWhenFilling(coming);
        if (!leaving.doublePage) {
            const double frame = leaving.shownAspect();
            if (!sameShape(coming.aspect(), frame))
                laidOutAgain << place.page;
            else if (coming.aspect() != frame)
                coming.frameAspect = frame;
        }
        edited.page(place.page).photos[place.index] = coming;
    };
    take(a, book.photoAt(a), book.photoAt(b));
    take(b, book.photoAt(b), book.photoAt(a));
    for (int number : laidOutAgain)
        arrangeAnew(edited, number);
    book = edited;
    return done(b);
}

BookEdit movePhoto(Book &book, const PhotoPlace &place, Towards towards)
{
    if (!book.holds(place))
        return refused(Refusal::NoSuchPhoto);
    const bool next = towards == Towards::NextPage;
    if (book.photoAt(place).doublePage)
        return exchangeSpreads(book, place, next ? place.page + 2 : place.page - 2);
    const int target = next ? place.page + 1 : place.page - 1;
    const int index = next || !exists(book, target) ? 0 : int(book.page(target).photos.size());
    return moveOrdinaryPhoto(book, place, target, index);
}

BookEdit movePhotoTo(Book &book, const PhotoPlace &place, int page)
{
    if (!book.holds(place))
        return refused(Refusal::NoSuchPhoto);
    const BookPhoto &photo = book.photoAt(place);
    if (photo.doublePage)
        return exchangeSpreads(book, place, book.pagesOfSpread(book.spreadOfPage(page)).left);
    if (page == place.page)
        return done(place);
    if (!exists(book, page))
        return refused(Refusal::NoPageThere, place.page);
    const QList<BookPhoto> &there = book.page(page).photos;
    const auto after = std::find_if(there.cbegin(), there.cend(), [&](const BookPhoto &p) { return p.position > photo.position; });
    return moveOrdinaryPhoto(book, place, page, int(after - there.cbegin()));
}

BookEdit toggleDoublePage(Book &book, const PhotoPlace &place)
{
    if (!book.holds(place))
        return refused(Refusal::NoSuchPhoto);
    if (!book.photoAt(place).doublePage)
        return spreadPhotoOn(book, place);
    Book edited = book;
    BookPhoto &photo = edited.page(place.page).photos[place.index];
    photo.doublePage = false;
    keepCropOnlyWhenFilling(photo);
    book = edited;
    return done(place);
}

BookEdit toggleRoom(Book &book, const PhotoPlace &place, PhotoRoom room)
{
    if (!book.holds(place))
        return refused(Refusal::NoSuchPhoto);
    const BookPhoto &photo = book.photoAt(place);
    if (photo.doublePage || photo.room != room || !photo.roomByHand)
        return ownPageOn(book, place, room);
    Book edited = book;
    BookPhoto &shared = edited.page(place.page).photos[place.index];
    shared.room = PhotoRoom::Shared;
    keepCropOnlyWhenFilling(shared);
    arrangeAnew(edited, place.page);
    book = edited;
    return done(place);
}

namespace {

// The shape of the frame the photo at `place` fills when it fills its page or spread; else none,
// and `refusal` says why its crop cannot change.
std::optional<double> filledFrameShape(const Book &book, const PhotoPlace &place, BookEdit &refusal)
{
    if (!book.holds(place)) {
        refusal = refused(Refusal::NoSuchPhoto);
        return std::nullopt;
    }
    const QList<QRectF> frames = book.pageFrames(place.page);
    if (!book.photoAt(place).fillsPage() || frames.size() != 1 || frames.front().isEmpty()) {
        refusal = refused(Refusal::NotCropped);
        return std::nullopt;
    }
    return frames.front().width() / frames.front().height();
}

} // namespace

BookEdit moveCrop(Book &book, const PhotoPlace &place, const QPoint &steps)
{
    BookEdit refusal;
    const std::optional<double> shape = filledFrameShape(book, place, refusal);
    if (!shape)
        return refusal;
    const double frame = *shape;
    const BookPhoto &photo = book.photoAt(place);
    const QRectF now = cropOf(photo, frame);
    const bool across = now.width() < 1 - 1e-9;
    const bool down = now.height() < 1 - 1e-9;
    if ((steps.x() == 0 || !across) && (steps.y() == 0 || !down) && !steps.isNull())
        return refused(steps.x() != 0 ? Refusal::WholeWidthShown : Refusal::WholeHeightShown, place.page);
    const QPointF share = photo.cropShare.value_or(defaultCropShare(photo.aspect(), frame));
    // The crop moves against the photo; on an axis without room it stays where its share puts it.
    const auto moved = [](double at, double size, int step, double kept) {
        const double room = 1 - size;
        if (room <= 1e-9)
            return kept;
        return std::clamp(at - step * CropStep, 0.0, room) / room;
    };
    const QPointF next(moved(now.left(), now.width(), steps.x(), share.x()), moved(now.top(), now.height(), steps.y(), share.y()));
    if (cropAt(photo.aspect(), frame, next, photo.cropZoom) == now)
        return done(place);
    Book edited = book;
    keepCropPlace(edited.page(place.page).photos[place.index], frame, next);
    book = edited;
    return done(place);
}

BookEdit zoomCrop(Book &book, const PhotoPlace &place, int steps)
{
    BookEdit refusal;
    const std::optional<double> shape = filledFrameShape(book, place, refusal);
    if (!shape)
        return refusal;
    const double frame = *shape;
    const BookPhoto &photo = book.photoAt(place);
    // Counted in whole steps from the largest crop, so that steps in and out meet again exactly.
    const int most = int(std::lround((MaxCropZoom - 1) / CropZoomStep));
    const int at = int(std::lround((photo.cropZoom - 1) / CropZoomStep));
    const int to = std::clamp(at + steps, 0, most);
    if (to == at)
        return done(place);
    const double zoom = 1 + to * CropZoomStep;
    // Framed closer or wider around the same middle, as far as the photo's edges let it.
    const QPointF middle = cropOf(photo, frame).center();
    const QRectF size = cropAt(photo.aspect(), frame, QPointF(0, 0), zoom);
    const auto shareOf = [](double centre, double length) {
        const double room = 1 - length;
        return room <= 1e-9 ? 0.5 : std::clamp(centre - length / 2, 0.0, room) / room;
    };
    Book edited = book;
    BookPhoto &framed = edited.page(place.page).photos[place.index];
    framed.cropZoom = zoom;
    keepCropPlace(framed, frame, QPointF(shareOf(middle.x(), size.width()), shareOf(middle.y(), size.height())));
    book = edited;
    return done(place);
}

BookEdit removePhoto(Book &book, const PhotoPlace &place)
{
    if (!book.holds(place))
        return refused(Refusal::NoSuchPhoto);
    Book edited = book;
    const BookPhoto card = cardOf(edited.page(place.page).photos.takeAt(place.index));
    forgetCard(edited.addedByHand, card);
    if (!edited.wasTakenOut(card))
        edited.takenOut.push_back(card);
    arrangeAnew(edited, place.page);
    book = edited;
    return done(std::nullopt);
}

BookEdit addPhotos(Book &book, const QList<BookPhoto> &photos)
{
    Book edited = book;
    if (const BookEdit added = addInOrder(edited, photos, true); !added.ok())
        return added;
    rearrange(book, edited);
    book = edited;
    return done(photos.isEmpty() ? std::nullopt : book.placeOf(inAlbumOrder(photos).back()));
}

BookEdit followPicks(Book &book, const QList<BookPhoto> &leaving, const QList<BookPhoto> &coming)
{
    Book edited = book;
    for (const BookPhoto &photo : leaving) {
        const std::optional<PhotoPlace> place = edited.placeOf(photo);
        if (!place)
            return refused(Refusal::NoSuchPhoto);
        edited.page(place->page).photos.removeAt(place->index);
        forgetCard(edited.addedByHand, photo);
    }
    if (const BookEdit added = addInOrder(edited, coming, false); !added.ok())
        return added;
    rearrange(book, edited);
    book = edited;
    return done(std::nullopt);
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
    QList<BookPhoto> photos = inAlbumOrder(book.photos());
    for (BookPhoto &photo : photos)
        photo.frameAspect = 0;
    BookLayout layout = layOutBook(book.albumName, photos, book.format);
    layout.book.takenOut = book.takenOut;
    layout.book.addedByHand = book.addedByHand;
    layout.book.title = book.title;
    layout.book.subtitle = book.subtitle;
    return layout;
}

QList<int> pagesChanged(const Book &before, const Book &after)
{
    const BookFormat &a = before.format;
    const BookFormat &b = after.format;
    // Frames lie where the page's size, its margin, the gap and its side of the spine put them.
    const bool sameGeometry = a.pageSize == b.pageSize && a.marginMm == b.marginMm && a.gapMm == b.gapMm
                              && a.binding == b.binding;
    const bool sameTitle = before.titleText() == after.titleText() && before.subtitleText() == after.subtitleText();
    QList<int> changed;
    const int most = std::max(pageCount(before), pageCount(after));
    for (int number = 1; number <= most; ++number) {
        if (!exists(before, number) || !exists(after, number) || before.page(number) != after.page(number)
            || (!sameGeometry && !after.page(number).photos.isEmpty()) || before.isTitlePage(number) != after.isTitlePage(number)
            || (after.isTitlePage(number) && (!sameTitle || !sameGeometry)))
            changed << number;
    }
    return changed;
}

QString pageRunsText(const QList<int> &pages)
{
    QList<int> sorted = pages;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QStringList runs;
    for (qsizetype i = 0; i < sorted.size();) {
        qsizetype last = i;
        while (last + 1 < sorted.size() && sorted[last + 1] == sorted[last] + 1)
            ++last;
        runs << (last == i ? QString::number(sorted[i]) : QStringLiteral("%1–%2").arg(sorted[i]).arg(sorted[last]));
        i = last + 1;
    }
    return runs.join(QStringLiteral(", "));
}

QString pagesChangedText(const QList<int> &pages)
{
    if (pages.isEmpty())
        return {};
    if (pages.size() == 1)
        return QStringLiteral("Modificata la pagina %1").arg(pages.front());
    return QStringLiteral("Modificate le pagine %1").arg(pageRunsText(pages));
}

} // namespace confettia
