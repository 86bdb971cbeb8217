/*
 * Turns album records into the small cells a sheet shows, and gives them captions. One pass over
 * the album copies out each card's place, code, title and mark, so the cells stay usable after the
 * file is closed. To get back to the record, a cell's place and identity are handed to the search
 * together, since the place alone may have gone stale.
 */
#include "core/sheet/SheetCards.h"

#include "core/store/AlbumFile.h"

namespace confettia {

QString cardCaption(const QString &code, const QString &title, int position)
{
    const QString c = trimmed(code);
    const QString t = trimmed(title);
    if (c.isEmpty() && t.isEmpty())
        return QStringLiteral("Scheda %1").arg(position);
    // Exactly one text is left here, so the sum is that text alone: code "A12" with a blank title
    // gives "A12", without a dash.
    if (c.isEmpty() || t.isEmpty())
        return c + t;
    return c + QStringLiteral(" - ") + t;
}

QString SheetCard::caption() const
{
    return cardCaption(code, title, position);
}

Result<QList<SheetCard>> readSheetCards(const QString &albumPath)
{
    auto album = AlbumFile::OpenExisting(albumPath);
    if (!album)
        return Result<QList<SheetCard>>::failure(album.error());
    QList<SheetCard> cards;
    cards.reserve(album.value()->CardCount());
    const Status read = album.value()->forEachCard([&cards](int position, const TScheda &card) {
        cards.append({position, FieldToText(card, CardField::Abiti), FieldToText(card, CardField::Titolo),
                      segnalaOf(card) == Segnala::Si});
        return true;
    });
    if (!read)
        return Result<QList<SheetCard>>::failure(read.error());
    return cards;
}

Result<std::optional<ChosenCard>> findSheetCard(const QString &albumPath, const SheetCard &cell)
{
    return findCardNear(albumPath, cell.position, cell.identity());
}

} // namespace confettia
