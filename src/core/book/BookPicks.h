#pragma once
// The album book against the couple's picks: the album's marked cards ("Sì" in "Seleziona foto")
// compared with the photos of the book, so that the book can follow the picks as they change
// (after "Segna da elenco" with a revised list, say) and what leaves the program can say where it
// does not.
#include "core/book/Book.h"
#include "core/system/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace confettia {

// Where the book and the picks part.
struct PicksDifference
{
    // Marked cards with a stored photo that the book lacks, in album order, with their photos'
    // sizes; cards whose photo was taken out of the book by hand are not among them.
    QList<BookPhoto> toAdd;
    // Photos of the book whose card is no longer marked, in album order; those added by hand
    // ("Aggiungi foto...") are not among them.
    QList<BookPhoto> toRemove;

    bool isEmpty() const { return toAdd.isEmpty() && toRemove.isEmpty(); }
    // The cards' codes ("Codice identificativo"), in the same order.
    QStringList codesToAdd() const;
    QStringList codesToRemove() const;
};

// The book against `marked`, the album's marked cards with a photo (AlbumPhotos::marked). Cards are
// told by position, code and title, as a book just read back from its album (reopenBook) has them.
PicksDifference picksDifference(const Book &book, const QList<BookPhoto> &marked);

// The book against album `albumPath` as it is now, whose photos are stored under `albumName`: one
// pass over the album (readAlbumPhotos). Fails with the system's text when the album cannot be read.
Result<PicksDifference> bookPicksDifference(const Book &book, const QString &albumPath, const QString &albumName);

} // namespace confettia
