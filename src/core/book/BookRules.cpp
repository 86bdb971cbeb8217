/*
 * Walks a whole book and returns at the first rule it breaks, with a message in Italian. The
 * format and the number of pages come first, then each page with its photos, and last the lists of
 * cards taken out and added by hand. Nothing is changed or repaired.
 */
#include "core/book/BookRules.h"

#include <algorithm>

namespace confettia {

std::optional<QString> brokenRule(const Book &book)
{
    const BookFormat &format = book.format;
    if (!format.isValid())
        return QStringLiteral("il formato non è valido");
    if (book.pages.size() != format.pages)
        return QStringLiteral("il libro ha %1 pagine invece di %2").arg(book.pages.size()).arg(format.pages);
    // Collects the photos of all pages so far, so a repeat is found across pages too.
    QList<BookPhoto> seen;
    for (int number = 1; number <= book.pages.size(); ++number) {
        const BookPage &page = book.page(number);
        const int count = int(page.photos.size());
        if (count > format.maxPerPage)
            return QStringLiteral("la pagina %1 ha %2 foto, più di %3").arg(number).arg(count).arg(format.maxPerPage);
        for (const BookPhoto &photo : page.photos) {
            if (photo.position < 1 || !photo.hasSize())
                return QStringLiteral("la foto %1 della pagina %2 non ha posizione o dimensioni").arg(photo.code).arg(number);
            // A frameAspect of 0 means no frame is set, and nothing is compared. A double-page
            // photo may not have one at all.
            if (photo.frameAspect != 0 && (photo.doublePage || !sameShape(photo.aspect(), photo.frameAspect)))
                return QStringLiteral("la foto %1 della pagina %2 è in una cornice di un'altra forma").arg(photo.code).arg(number);
            const bool twice = std::any_of(seen.cbegin(), seen.cend(), [&](const BookPhoto &p) { return p.sameCard(photo); });
            if (twice)
                return QStringLiteral("la foto %1 è nel libro più di una volta").arg(photo.code);
            seen.push_back(photo);
            // The page number is tested before page number + 1 is looked up, so a refused page
            // never has its follower read.
            if (photo.doublePage && (count != 1 || !spreadPhotoMayStandOn(number, format.pages)
                                     || !book.page(number + 1).photos.isEmpty() || page.tree != QLatin1String("p")))
                return QStringLiteral("la foto a doppia pagina %1 non è sola su due pagine affiancate").arg(photo.code);
            // Only a room chosen by hand is enforced here.
            if (!photo.doublePage && photo.room != PhotoRoom::Shared && photo.roomByHand && count != 1)
                return QStringLiteral("la foto %1 non è da sola sulla pagina %2").arg(photo.code).arg(number);
        }
        if (count == 0 && !page.tree.isEmpty())
            return QStringLiteral("la pagina %1 non ha foto ma ha una disposizione").arg(number);
        // A full page has the fixed tree "p"; on other kinds the tree fits when it yields frames.
        // The result counts only for pages with photos and without a spread photo.
        const bool treeFits = book.pageKind(number) == PageKind::FullPage ? page.tree == QLatin1String("p")
                                                                           : !book.pageFrames(number).isEmpty();
        if (count > 0 && !book.holdsSpreadPhoto(number) && !treeFits)
            return QStringLiteral("la disposizione della pagina %1 non è per le sue foto").arg(number);
    }
    // A card taken out must be absent from the book and one added by hand present, so no card can
    // pass in both lists.
    for (const BookPhoto &card : book.takenOut) {
        if (card.position < 1)
            return QStringLiteral("una foto tolta dal libro non ha posizione");
        if (book.placeOf(card))
            return QStringLiteral("la foto %1 è nel libro e tra quelle tolte").arg(card.code);
    }
    for (const BookPhoto &card : book.addedByHand) {
        if (!book.placeOf(card))
            return QStringLiteral("la foto aggiunta %1 non è nel libro").arg(card.code);
    }
    return std::nullopt;
}

} // namespace confettia
