#pragma once
#include "core/store/Scheda.h"
#include "core/system/Result.h"

#include <QString>

#include <functional>
#include <optional>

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
// longer; a failure with the system's text when the album cannot be opened or read.
Result<std::optional<ChosenCard>> findChosenCard(const QString &albumPath, int position, const QString &line);

// The same rule for any way of telling a card: the card at `position` when `isTheCard` holds for
// it, else the last card of the album for which it holds, else none.
Result<std::optional<ChosenCard>> findCardNear(const QString &albumPath, int position,
                                               const std::function<bool(const TScheda &card)> &isTheCard);

} // namespace confettia
