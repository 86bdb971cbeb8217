#pragma once
#include <QString>

namespace confettia {

// Which card the four navigation commands of the card editor lead to, from the position on screen
// (empty for a card not yet in the album) and the number of cards in the album.
enum class NavigationCommand { First, Previous, Next, Last };

struct NavigationStep
{
    enum Kind {
        ShowCard,    // show card `position`
        EmptyAlbum,  // tell the user the album has no cards
        Stay,        // at an end of the album: nothing happens, nothing is said
        BadPosition, // the position on screen is not a number
    };
    Kind kind = Stay;
    int position = 0;
    bool clearPosition = false; // the position label ends empty (Next on an empty album)
};

NavigationStep navigate(NavigationCommand command, const QString &positionText, int cardCount);

} // namespace confettia
