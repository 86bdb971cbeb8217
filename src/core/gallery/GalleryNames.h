#pragma once
#include "core/sheet/SheetCards.h"

#include <QList>
#include <QStringList>

namespace confettia {

// The extension of every stored photo, which the gallery's names carry.
inline const QString StoredPhotoExtension = QStringLiteral(".jpg");

// The name each card of `album` (every card, in album order) goes by in the couple's gallery and
// in the list the couple send back, so that "Segna da elenco" marks exactly the card chosen: its
// "Titolo foto" with the stored photo's extension in place of any photo extension it has
// ("IMG_0013.JPG" and "IMG_0013" give "IMG_0013.jpg"). Where another card of the album would match
// that name too (a RAW file and another camera's JPEG, both titled after the same frame number),
// its code instead, when no other card matches the code; where both are shared, the title's name
// all the same. A card with neither title nor code is named by its caption ("Scheda 12"), which
// no card matches.
QStringList galleryNames(const QList<SheetCard> &album);

} // namespace confettia
