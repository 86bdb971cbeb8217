/*
 * Matches the couple's notes to the album's cards and, when asked, appends them to the cards' note
 * field. The work runs in two passes: the first reads the cards, decides the state of each match
 * and gathers the changed cards; the second writes those cards one by one. Notes that matched no
 * card are reported at the end.
 */
#include "core/gallery/GalleryNotes.h"

#include "core/sheet/MarkList.h"
#include "core/sheet/SheetCards.h"
#include "core/store/AlbumFile.h"
#include "core/store/Win1252.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace confettia {

// Counts results, not notes sent: a note that matched two cards counts twice.
int NotesOutcome::count(CardNote::State state) const
{
    int n = 0;
    for (const CardNote &note : notes)
        n += note.state == state ? 1 : 0;
    return n;
}

NotesOutcome addGalleryNotes(const QString &albumPath, const QList<GalleryNote> &notes, bool write)
{
    NotesOutcome outcome;
    // Several notes may share a key, so each key holds a list of indexes into `notes`.
    std::unordered_map<std::string, std::vector<int>> notesOf; // a name's key -> its notes
    for (int i = 0; i < notes.size(); ++i) {
        const std::string key = matchKey(notes.at(i).name, NameForm::Exact);
        if (!key.empty())
            notesOf[key].push_back(i);
    }
    std::vector<bool> found(size_t(notes.size()), false);
    auto opened = AlbumFile::OpenExisting(albumPath, write ? AlbumFile::Access::Write : AlbumFile::Access::Read);
    if (!opened) {
        outcome.failure = opened.error();
        return outcome;
    }
    AlbumFile &album = *opened.value();
    const int fieldWidth = layoutOf(CardField::Note).width;

    struct Change
    {
        int position;
        TScheda card;
    };
    std::vector<Change> changes;
    const Status read = album.forEachCard([&](int position, const TScheda &card) {
        const QString title = FieldToText(card, CardField::Titolo);
        const QString code = FieldToText(card, CardField::Abiti);
        std::vector<int> mine;
        for (const std::string &key : {matchKey(title), matchKey(code)}) {
            const auto it = notesOf.find(key);
            if (key.empty() || it == notesOf.end())
                continue;
            for (int i : it->second) {
                // A note reached through both the title and the code of a card is taken once.
                if (std::find(mine.begin(), mine.end(), i) == mine.end())
                    mine.push_back(i);
            }
        }
        if (mine.empty())
            return true;
        // Title matches were gathered before code matches; sorting restores the order in which the
        // notes were sent.
        std::sort(mine.begin(), mine.end());
        // This text grows with each note added, so the next one is checked for repetition and
        // length against what the card will hold.
        QString field = FieldToText(card, CardField::Note);
        bool changed = false;
        for (int i : mine) {
            found[size_t(i)] = true;
            CardNote result{position, code.isEmpty() ? cardCaption(code, title, position) : code, notes.at(i).note};
            const QString addition = CoupleNotePrefix + notes.at(i).note;
            // Whole parts are compared, so "Sposi: bella" is not taken as present because "Sposi:
            // bella luce" is.
            if (field.split(NoteSeparator).contains(addition)) {
                result.state = CardNote::State::Present;
            } else {
                const QString longer = field.isEmpty() ? addition : field + NoteSeparator + addition;
                // The length is that of the encoded bytes. In a field 250 wide holding 200, the
                // separator takes 3 and the prefix 7, so a note of 40 fits and one of 41 is too
                // long.
                if (Win1252::encode(longer).size() > fieldWidth) {
                    result.state = CardNote::State::TooLong;
                } else if (write) {
                    field = longer;
                    changed = true;
                    result.state = CardNote::State::Added;
                }
            }
            outcome.notes << result;
        }
        if (changed) {
            // The copy carries over the card's other fields unchanged.
            TScheda updated = card;
            TextToField(updated, CardField::Note, field);
            changes.push_back({position, updated});
        }
        return true;
    });
    if (!read) {
        outcome.failure = read.error();
        // Nothing has been written yet, so states such as Added would be untrue.
        outcome.notes.clear();
        return outcome;
    }
    for (const Change &change : changes) {
        if (const Status written = album.WriteCard(change.position, change.card); !written) {
            outcome.failure = written.error();
            // The notes of this card and the cards after it were not written.
            for (CardNote &note : outcome.notes) {
                // If cards 4, 9 and 15 change and writing 9 fails, card 4 keeps Added while 9 and
                // 15 go back to Listed. Present and TooLong stay, as they did not depend on the
                // write.
                if (note.position >= change.position && note.state == CardNote::State::Added)
                    note.state = CardNote::State::Listed;
            }
            break;
        }
    }
    for (int i = 0; i < notes.size(); ++i) {
        // Notes whose name gave an empty key end here too, as they were never entered in notesOf.
        if (!found[size_t(i)])
            outcome.notes << CardNote{0, notes.at(i).name, notes.at(i).note, CardNote::State::NotFound};
    }
    return outcome;
}

} // namespace confettia
