#pragma once
#include "core/search/ChosenCard.h"
#include "ui/widgets/Widgets.h"

#include <QString>

#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

namespace confettia {
class HoverHints;
struct GalleryOutcome;
struct GallerySettings;
} // namespace confettia

// "Galleria per gli sposi": the couple's web gallery of the album's photos, written into a folder
// (Gallerie/<album> in the program folder unless another is chosen) from the contact sheet. The
// couple open it from the folder or from any web host, choose with a heart, leave notes and send
// the list back, which "Segna da elenco" reads. "Crea galleria" asks before replacing a gallery
// the folder holds (No the default), writes it with a progress dialog that "Annulla" stops (the
// folder is then left as it was), and says what it wrote, offering to open the page.
class TfrmGalleria : public confettia::FixedDialog
{
    Q_OBJECT
public:
    // `shown` are the cards the contact sheet shows, in album order; `filtered` says whether its
    // filter leaves some out, and then they are proposed.
    TfrmGalleria(QWidget *owner, QString albumFile, QString albumName, std::vector<confettia::CardSeen> shown,
                 bool filtered);

    // The settings the controls give.
    confettia::GallerySettings settings() const;
    // The invitation proposed in "Messaggio per gli sposi".
    static QString defaultMessage();
    // The closing box's text for a gallery written into `folder`.
    static QString writtenText(const confettia::GalleryOutcome &outcome, const QString &folder);

    // Button handlers.
    void chooseFolder();
    void create();
    void cancel();

    QLineEdit *txtTitolo = nullptr;
    QPlainTextEdit *txtMessaggio = nullptr;
    QSpinBox *spnFoto = nullptr;
    QLineEdit *txtEmail = nullptr;
    QRadioButton *optTutte = nullptr;
    QRadioButton *optMostrate = nullptr;
    QLabel *lblContaTutte = nullptr;    // "(n foto)" of each choice
    QLabel *lblContaMostrate = nullptr;
    QLineEdit *txtCartella = nullptr;
    QPushButton *btnSfoglia = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QPushButton *cmdCrea = nullptr;
    QLabel *lblInfo = nullptr;

private:
    QString m_albumFile;
    QString m_albumName;
    std::vector<confettia::CardSeen> m_shown;
    confettia::HoverHints *m_hints = nullptr;
};
