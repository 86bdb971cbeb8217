#pragma once
// The couple's notes on the photos they chose, from the list their gallery sends back, added to
// the "Note" of the cards they are about.
#include "core/gallery/GalleryList.h"

#include <QList>
#include <QString>

namespace confettia {

// What became of one note on one card (or of a note whose photo the album does not have).
struct CardNote
{
    enum class State {
        Added,     // appended to the card's "Note"
        Listed,    // only listed: the notes were not to be written
        Present,   // the card's "Note" holds it already (the list was read before)
        TooLong,   // the card's "Note" has no room for it: not written
        NotFound,  // no card has the photo's name
    };
    int position = 0; // the card's, 0 when NotFound
    QString code;     // the card's code; its caption when it has none; the photo's name when NotFound
    QString note;
    State state = State::Listed;
};

struct NotesOutcome
{
    QList<CardNote> notes; // in the album's order, those not found last
    QString failure;       // the system's text when the album could not be read or written
    int count(CardNote::State state) const;
};

// How a note reads in a card's "Note": "Sposi: <nota>", after what the field holds and " – ".
inline const QString CoupleNotePrefix = QStringLiteral("Sposi: ");
inline const QString NoteSeparator = QStringLiteral(" – ");

// Every note matched to the cards its photo's name gives (as the gallery wrote it: see
// NameForm::Exact). With `write`, each is appended to its card's "Note", put on the disk card by
// card; a note that would not fit the field's 250 characters is left out, never cutting what the
// field holds, and one already there is not added again. Without, nothing is written.
NotesOutcome addGalleryNotes(const QString &albumPath, const QList<GalleryNote> &notes, bool write);

} // namespace confettia
