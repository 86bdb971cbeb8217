#include "core/search/ChosenCard.h"

#include "core/search/ResultLine.h"
#include "core/store/AlbumFile.h"

namespace confettia {

Result<std::optional<ChosenCard>> findChosenCard(const QString &albumPath, int position, const QString &line)
{
    const QString wanted = trimmed(line);
    return findCardNear(albumPath, position, [&wanted](const TScheda &card) { return trimmed(resultLine(card)) == wanted; });
}

Result<std::optional<ChosenCard>> findCardNear(const QString &albumPath, int position,
                                               const std::function<bool(const TScheda &card)> &isTheCard)
{
    using Found = Result<std::optional<ChosenCard>>;
    auto opened = AlbumFile::OpenAlbumFile(albumPath);
    if (!opened)
        return Found::failure(opened.error());
    AlbumFile &album = *opened.value();

    // The usual case: the card is still where the list found it, read alone.
    if (position >= 1 && position <= album.CardCount()) {
        Result<TScheda> card = album.ReadCard(position);
        if (!card)
            return Found::failure(card.error());
        if (isTheCard(*card))
            return std::optional<ChosenCard>(ChosenCard{*card, position});
    }

    std::optional<ChosenCard> last;
    const Status read = album.forEachCard([&](int at, const TScheda &card) {
        if (isTheCard(card))
            last = ChosenCard{card, at};
        return true;
    });
    if (!read)
        return Found::failure(read.error());
    return last;
}

} // namespace confettia
