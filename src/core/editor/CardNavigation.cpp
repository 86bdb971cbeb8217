/*
 * Works out where a navigation command leads from the position text and the card count alone, and
 * returns it as a step for the caller to carry out. First and Last ignore the text, while Next and
 * Previous parse it.
 */
#include "core/editor/CardNavigation.h"

#include "core/store/Scheda.h"

namespace confettia {

NavigationStep navigate(NavigationCommand command, const QString &positionText, int cardCount)
{
    const QString p = trimmed(positionText);
    switch (command) {
    case NavigationCommand::First:
        return cardCount == 0 ? NavigationStep{NavigationStep::EmptyAlbum} : NavigationStep{NavigationStep::ShowCard, 1};
    case NavigationCommand::Last:
        return cardCount == 0 ? NavigationStep{NavigationStep::EmptyAlbum}
                              : NavigationStep{NavigationStep::ShowCard, cardCount};
    case NavigationCommand::Next: {
        // A card not yet in the album counts as position 0, so the next one is card 1.
        int position = 0;
        // Parsed before the count is looked at, so a bad position is reported even when the album
        // is empty.
        if (!p.isEmpty()) {
            bool ok = false;
            position = p.toInt(&ok);
            if (!ok)
                return {NavigationStep::BadPosition};
        }
        if (cardCount == 0)
            return {NavigationStep::EmptyAlbum, 0, true};
        // With 5 cards, position 4 leads to card 5 and position 5 stays.
        return position < cardCount ? NavigationStep{NavigationStep::ShowCard, position + 1}
                                    : NavigationStep{NavigationStep::Stay};
    }
    case NavigationCommand::Previous: {
        if (p == QLatin1String("1"))
            return {NavigationStep::Stay};
        // Unlike in Next, this comes before the parsing, so bad text on an empty album gives
        // EmptyAlbum.
        if (cardCount == 0)
            return {NavigationStep::EmptyAlbum};
        if (p.isEmpty())
            return {NavigationStep::ShowCard, 1};
        bool ok = false;
        const int position = p.toInt(&ok);
        if (!ok)
            return {NavigationStep::BadPosition};
        return {NavigationStep::ShowCard, position - 1};
    }
    }
    return {};
}

} // namespace confettia
