#pragma once
#include "core/sheet/SheetCards.h"
#include "core/store/Scheda.h"
#include "core/system/Result.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace confettia {

// The names of a list the couple sent back (typed, pasted or read from a text file), split on
// blanks (every kind of space, also the zero-width ones that word processors and web pages put
// in), commas, semicolons and line ends, each exactly as given. A name in double quotes, as a
// spreadsheet saves a CSV field, is taken without them and may hold any of the separators.
QStringList splitNameList(QStringView text);

// The text of a list saved as a file: UTF-8 or UTF-16 when the file says so with its byte order
// mark; UTF-16 also without one when it holds zero bytes (a name list's characters are nearly all
// below 256, so every other byte is zero: at odd offsets little-endian, at even ones big-endian);
// UTF-8 when its bytes are valid UTF-8, Windows-1252 otherwise (Notepad's "ANSI" on an Italian
// system). A failure to read it comes back with the system's text.
Result<QString> readNameListFile(const QString &path);

// How the names of a list are taken: as file names a person typed or a program listed (any
// folder part, up to the last / or \, is left out), or exactly as the couple's gallery wrote them
// (a card's title may hold slashes of its own).
enum class NameForm { FileName, Exact };

// What a name is matched by: its Windows-1252 bytes (as the editor stores what is typed), with a
// photo extension at its end left out (.jpg, .nef, ...) and the letters a to z folded. Empty when
// nothing is left, or when it is longer than any matched field holds.
std::string matchKey(QStringView name, NameForm form = NameForm::Exact);
// The name without a photo extension at its end ("IMG_1.JPG" gives "IMG_1"; "a.txt" stays).
QString withoutPhotoExtension(const QString &name);

// The names of a list, ready to be matched against the cards of an album. A name matches a card
// whose "Codice identificativo" (Abiti) or "Titolo foto" (Titolo) has the same key (see matchKey).
class NameMatcher
{
public:
    explicit NameMatcher(const QStringList &names, NameForm form = NameForm::FileName);

    // Records which names the card matches; true when it matches any.
    bool visit(const TScheda &card);
    // The names that no visited card matched, as given and in the order given, each once.
    QStringList notFound() const;
    bool isEmpty() const { return m_keys.empty(); }

private:
    // Looks the field's key up; marks its names found.
    bool matchField(const TScheda &card, CardField field);

    QStringList m_names;          // distinct, in the order given
    std::vector<int> m_keyOf;     // for each name, its key's index, or -1 when it has none
    std::vector<bool> m_keyFound; // for each key
    std::vector<std::string> m_keys;
    // Views into m_keys, which is not resized once this is filled.
    std::unordered_map<std::string_view, int> m_index;
    // Bit n set when some key is n bytes long: most fields are turned away by their length alone.
    std::vector<bool> m_lengths;
};

enum class OtherCards { Keep, Unmark };

// A card whose mark a list changes: the card as the album held it when the list was matched
// (its place, code and title tell it later) and the mark it gets.
struct MarkChange
{
    SheetCard card;
    bool selected = false;
};

// What marking from a list will do to an album, worked out in one pass before anything is written,
// so that the user can be asked about the marks it removes.
struct MarkPlan
{
    OtherCards others = OtherCards::Keep;
    std::vector<MarkChange> changes; // in the album's order
    int toMark = 0;        // matching cards not marked "Sì"
    int alreadyMarked = 0; // matching cards marked already
    // Other cards marked "Sì" to be set to "No" (with OtherCards::Unmark only): the marks removed.
    // Other cards whose mark holds something else are set to "No" too, and not counted.
    int toUnmark = 0;
    QStringList notFound;
    // Why the album could not be opened or read; then nothing is planned.
    QString readFailure;
};

// What marking from a list did.
struct MarkOutcome
{
    OtherCards others = OtherCards::Keep;
    int newlyMarked = 0;   // matching cards that were not marked "Sì" and now are
    int alreadyMarked = 0; // matching cards that were marked already
    int unmarked = 0;      // other cards that read "Sì" and were set to "No" when asked
    QStringList notFound;
    // Why the album could not be opened or read (nothing was written), or why a mark could not be
    // written (the ones before it were, and put on the disk; the rest were not tried). Empty when
    // all went well.
    QString readFailure;
    QString writeFailure;
    // The album no longer holds a planned card where it was (another copy of the program rewrote
    // it since it was read): nothing was written, and the list is to be matched again.
    bool albumChanged = false;
};

// One pass over the album: every card a name matches is to be marked "Sì", and with
// OtherCards::Unmark every other card "No". Only marks that change are planned. Nothing is written.
MarkPlan planMarksFromList(const QString &albumPath, const QStringList &names, OtherCards others,
                           NameForm form = NameForm::FileName);

// Writes the marks of `plan`, each in place, and puts them on the disk together at the end (also
// when one fails: what was written stays written). Every planned card is first read back: if one
// is no longer the card planned, nothing is written and the outcome says the album changed.
MarkOutcome applyMarkPlan(const QString &albumPath, const MarkPlan &plan);

// The plan applied at once, without asking.
MarkOutcome markFromList(const QString &albumPath, const QStringList &names, OtherCards others);

} // namespace confettia
