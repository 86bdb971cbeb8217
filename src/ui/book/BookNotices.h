#pragma once
// What the album book's windows say about cards: the codes they name in a notice.
#include "core/book/Book.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace confettia {

// "Schede cancellate o modificate dopo l'ultima impaginazione, tolte dal libro: %1".
extern const QString BookCardsDroppedText;

// The codes of cards named in a notice, one a line; a card without a code said so.
QStringList codeLines(const QStringList &codes);
// Photos of the book named as the contact sheet names their cards.
QStringList codesOf(const QList<BookPhoto> &photos);
// The warning that the book now follows an album rewritten elsewhere: `text`, then the photos
// dropped because their cards are gone, named in a list.
void ShowAlbumFollowed(const QString &text, const QList<BookPhoto> &dropped);

} // namespace confettia
