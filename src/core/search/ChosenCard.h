#pragma once
#include "core/store/CardIdentity.h"
#include "core/store/Scheda.h"
#include "core/system/Result.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace confettia {

// A card that a line of a result list stands for, as read back from the album.
struct ChosenCard
{
    TScheda card;
    int position = 0;
};

// Reads the card a chosen result line stands for. A line carries the position its card had when
// the list was made; the card read there counts only if its own result line still equals `line`
// (both trimmed, letter case included). When the album was rewritten since (another copy of the
// program, a restored backup, a sync tool), the last card in the album whose line equals it is
// taken instead, as when two cards share a line. No card (and success) when none gives the line any
// longer; a failure with the system's text when the album cannot be opened or read (a missing album
// included: it is not made anew).
Result<std::optional<ChosenCard>> findChosenCard(const QString &albumPath, int position, const QString &line);

// The same rule for any way of telling a card: the card at `position` when `isTheCard` holds for
// it, else the last card of the album for which it holds, else none.
Result<std::optional<ChosenCard>> findCardNear(const QString &albumPath, int position,
                                               const std::function<bool(const TScheda &card)> &isTheCard);
// The rule for a card read earlier and told by its code and title.
Result<std::optional<ChosenCard>> findCardNear(const QString &albumPath, int position, const CardIdentity &card);

// A card read earlier: where it was then, and who it is.
struct CardSeen
{
    int position = 0;
    CardIdentity identity;
};

// The rule of findCardNear for many cards at once (the rows of a whole grid, a book's photos): where
// each of `cards` is now, 0 for a card no longer in the album, in the order given. The cards are
// looked for at their places first (a few in a large album each read where it lies, many in one
// sequential read), then, only for those no longer there, in one sequential pass over the album.
Result<std::vector<int>> findCardsNear(const QString &albumPath, const std::vector<CardSeen> &cards);

} // namespace confettia
