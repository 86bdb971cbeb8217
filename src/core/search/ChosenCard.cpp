#include "core/search/ChosenCard.h"

#include "core/search/ResultLine.h"
#include "core/store/AlbumFile.h"

#include <algorithm>
#include <numeric>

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
    auto opened = AlbumFile::OpenExisting(albumPath);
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

Result<std::optional<ChosenCard>> findCardNear(const QString &albumPath, int position, const CardIdentity &card)
{
    return findCardNear(albumPath, position, [&card](const TScheda &read) { return card.isOf(read); });
}

namespace {

// Seeking a record costs about as much as reading this many in one block: fewer cards than the
// album's count divided by it are read where they lie.
constexpr size_t SoughtPerReadCard = 32;

// Where the cards not found at their places (0 in `places`) are now: the last card of each
// identity, found in one sequential read; `places` back with them filled in.
Result<std::vector<int>> secondPass(AlbumFile &album, const std::vector<CardSeen> &cards, std::vector<int> places);

} // namespace

Result<std::vector<int>> findCardsNear(const QString &albumPath, const std::vector<CardSeen> &cards)
{
    using Places = Result<std::vector<int>>;
    std::vector<int> places(cards.size(), 0);
    if (cards.empty())
        return places;
    auto opened = AlbumFile::OpenExisting(albumPath);
    if (!opened)
        return Places::failure(opened.error());
    AlbumFile &album = *opened.value();

    // First pass: each card at its own place. A few cards in a large album (a book's photos) are
    // read where they lie; many (a whole grid) in one sequential read in the album's order.
    if (cards.size() * SoughtPerReadCard < size_t(album.CardCount())) {
        for (size_t i = 0; i < cards.size(); ++i) {
            const int position = cards[i].position;
            if (position < 1 || position > album.CardCount())
                continue;
            const Result<TScheda> there = album.ReadCard(position);
            if (!there)
                return Places::failure(there.error());
            if (cards[i].identity.isOf(*there))
                places[i] = position;
        }
        return secondPass(album, cards, std::move(places));
    }
    std::vector<size_t> byPosition(cards.size());
    std::iota(byPosition.begin(), byPosition.end(), size_t(0));
    std::stable_sort(byPosition.begin(), byPosition.end(),
                     [&cards](size_t a, size_t b) { return cards[a].position < cards[b].position; });
    size_t next = 0;
    while (next < byPosition.size() && cards[byPosition[next]].position < 1)
        ++next;
    Status read = album.forEachCard([&](int position, const TScheda &card) {
        for (; next < byPosition.size() && cards[byPosition[next]].position <= position; ++next) {
            const CardSeen &seen = cards[byPosition[next]];
            if (seen.position == position && seen.identity.isOf(card))
                places[byPosition[next]] = position;
        }
        return next < byPosition.size();
    });
    if (!read)
        return Places::failure(read.error());
    return secondPass(album, cards, std::move(places));
}

namespace {

Result<std::vector<int>> secondPass(AlbumFile &album, const std::vector<CardSeen> &cards, std::vector<int> places)
{
    using Places = Result<std::vector<int>>;
    // Second pass, only when the album was rewritten: the last card of each identity still missing.
    // The identities sought are sorted by their hash, each once, and every card read is looked up by
    // its own hash, without its identity being built.
    std::vector<size_t> missing;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (places[i] == 0)
            missing.push_back(i);
    }
    if (missing.empty())
        return places;
    std::vector<std::size_t> hashes(cards.size(), 0);
    for (const size_t i : missing)
        hashes[i] = cards[i].identity.hash();
    std::stable_sort(missing.begin(), missing.end(), [&hashes](size_t a, size_t b) { return hashes[a] < hashes[b]; });
    struct Sought
    {
        std::size_t hash;
        size_t card; // the first card given with this identity
        int last = 0;
    };
    std::vector<Sought> sought;
    std::vector<size_t> soughtOf(cards.size(), 0);
    for (const size_t i : missing) {
        size_t at = sought.size();
        for (size_t s = sought.size(); s > 0 && sought[s - 1].hash == hashes[i]; --s) {
            if (cards[sought[s - 1].card].identity == cards[i].identity) {
                at = s - 1;
                break;
            }
        }
        if (at == sought.size())
            sought.push_back({hashes[i], i});
        soughtOf[i] = at;
    }
    const Status read = album.forEachCard([&](int position, const TScheda &card) {
        const std::size_t hash = CardIdentity::hashOf(card);
        auto it = std::lower_bound(sought.begin(), sought.end(), hash, [](const Sought &s, std::size_t h) { return s.hash < h; });
        for (; it != sought.end() && it->hash == hash; ++it) {
            if (cards[it->card].identity.isOf(card))
                it->last = position;
        }
        return true;
    });
    if (!read)
        return Places::failure(read.error());
    for (const size_t i : missing)
        places[i] = sought[soughtOf[i]].last;
    return places;
}

} // namespace

} // namespace confettia
