#pragma once
#include "core/search/ListedCards.h"
#include "core/store/Scheda.h"
#include "core/system/Result.h"

#include <QString>

#include <functional>

namespace confettia {

// The cards of an album that a test lets through, as result lines in list order.
struct CardListing
{
    ListedCards cards;
    // Failure to open or read the album file. The cards read before a failure are kept.
    Status status;
};

// Opens the album file (a missing one is a failure: it is not made anew), reads every card once in
// large blocks and closes it. Only the cards that `wanted` lets through become lines. `pulse`, when
// given, is called every few thousand cards, so that a window can keep painting during a long read.
CardListing listCards(const QString &albumPath, const std::function<bool(const TScheda &)> &wanted,
                      const std::function<void()> &pulse = {});

} // namespace confettia
