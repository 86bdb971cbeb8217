#pragma once
// Whether the gallery a folder holds still shows the album as it is: a gallery is written once and
// sent, while the album goes on changing (cards added, renamed or deleted, photos taken away), and
// the couple's list names the photos as the gallery named them.
#include "core/search/ChosenCard.h"
#include "core/system/Result.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace confettia {

struct GalleryFollowing
{
    int added = 0;   // photos the gallery would show now that it does not
    int removed = 0; // photos it shows that the album no longer has so (gone, renamed, photo taken away)
    bool follows() const { return added == 0 && removed == 0; }
    // What the gallery dialog says of a gallery that no longer follows; empty when it follows.
    QString text() const;
};

// The photos of the gallery in `folder` as its data file lists them, one line each (the name the
// couple's list gives back, and the card's code); none when the folder holds no gallery whose data
// can be read.
std::optional<QStringList> photosInGallery(const QString &folder);

// The same lines for the gallery the album would give now: its cards with a stored photo, or only
// `cards` (as a window read them) when given. Fails with the system's text when the album cannot
// be read.
Result<QStringList> photosForGallery(const QString &albumPath, const QString &albumName,
                                     const std::optional<std::vector<CardSeen>> &cards);

// How the gallery `written` differs from the one `now` would give, each a list of the lines above.
GalleryFollowing compareGalleries(const QStringList &written, const QStringList &now);

} // namespace confettia
