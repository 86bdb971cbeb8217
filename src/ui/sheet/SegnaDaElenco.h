#pragma once
#include "ui/widgets/Widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace confettia {
class HoverHints;
struct MarkOutcome;
struct NotesOutcome;

// The warning when a mark could not be written, wherever it was made; %1 is the system's reason.
inline const QString MarkNotSaved = QStringLiteral("Attenzione: non è stato possibile salvare il segno della scheda (%1).");
} // namespace confettia

// Marks the photos the couple chose from the list of file names they sent back: pasted or typed
// into the box, or read from a text file; the list their gallery sends is told by its first line,
// and its notes may be added to the cards. "Segna" marks them in the album at once and says what was
// marked and which names the album does not have; the dialog then closes as accepted, so that its
// caller reads the marks again. With "Togli il segno alle altre foto", the user is first asked
// whether to remove the marks of the other photos, saying how many; No writes nothing and keeps
// the dialog open with its list. "Annulla" closes it writing nothing.
class TfrmSegnaDaElenco : public confettia::FixedDialog
{
    Q_OBJECT
public:
    TfrmSegnaDaElenco(QWidget *owner, QString albumPath);

    // The closing box's text for a list that went through, above the names not found.
    static QString summaryText(const confettia::MarkOutcome &outcome);
    // The question before `marks` marks are removed from the photos not in the list.
    static QString unmarkQuestion(int marks);
    // The closing box's lines for the notes of the couple's gallery list, added to the cards or not,
    // and the notes themselves, one a line with the card's code, in the box's list.
    static QString notesText(const confettia::NotesOutcome &notes, bool added);
    static QStringList noteLines(const confettia::NotesOutcome &notes);

    // Button handlers.
    void loadFromFile();
    void mark();
    void cancel();

    QLabel *lblElenco = nullptr;
    QPlainTextEdit *txtElenco = nullptr;
    QPushButton *btnCarica = nullptr;
    QCheckBox *chkTogliSegno = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnSegna = nullptr;
    QLabel *lblInfo = nullptr;

private:
    QString m_albumPath;
    confettia::HoverHints *m_hints = nullptr;
};
