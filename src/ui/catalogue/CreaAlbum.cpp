/*
 * Creates an album file from a name the user types. While typing, eventFilter keeps blocked
 * characters out of the field; the Applica button then runs createAlbum, which checks the whole
 * name, refuses one already in use and creates the file. A refused name or a failure leaves the
 * window open with the text still in place. Success closes the window, and closeEvent brings the
 * start window back, just as it does for Annulla.
 */
#include "ui/catalogue/CreaAlbum.h"

#include "ui/start/Avvio.h"
#include "ui/widgets/Guida.h"
#include "core/help/HelpTexts.h"
#include "core/system/Messages.h"
#include "core/system/ProgramFolder.h"
#include "ui/app/Windows.h"
#include "core/store/AlbumCatalogue.h"
#include "core/store/Scheda.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>

using namespace confettia;

namespace {
const QString NameMissing = QStringLiteral(
    "Attenzione: per creare il nuovo archivio è necessario indicare il nome del nuovo album.");
const QString NameUsed = QStringLiteral(
    "Attenzione: il nome dell'album indicato è già stato utilizzato in precedenza.\r\n\r\n"
    "Inserire un nome diverso oppure, se si desidera aprire un album già creato, premere il pulsante Apri album "
    "esistente.");
const QString NameNotAllowed = QStringLiteral(
    "Attenzione: il nome dell'album indicato contiene caratteri non consentiti.\r\n\r\n"
    "Inserire un nome diverso.");
const QString Created = QStringLiteral(
    "Il file di archivio relativo al nuovo album è stato creato con successo.\r\n\r\n"
    "E' ora possibile visualizzarlo nell'elenco degli album esistenti.");

// The longest album name, in characters.
constexpr int MaxNameLength = 250;
} // namespace

TfrmCreaAlbum::TfrmCreaAlbum(QWidget *parent)
    : GradientWindow(QSize(995, 692), Colours::GradientBlue, Qt::white, parent)
{
    setObjectName(QStringLiteral("frmCreaAlbum"));
    setWindowTitle(QStringLiteral(" Confettia - Creazione album"));
    setWindowState(Qt::WindowMaximized);

    QWidget *panel = content();
    fillBackground(panel, Qt::white);

    imgIntestazione = makePicture(panel, QStringLiteral("imgIntestazione"), QStringLiteral("crea_intestazione"),
                                  QRect(47, 100, 900, 150));

    // The pale band across the panel that carries the name field.
    makeBox(panel, QRect(0, 300, 995, 110), QColor(0xE4, 0xEE, 0xF7), QStringLiteral("bkgNome"));
    txtFile = new QLineEdit(panel);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setGeometry(QRect(122, 332, 750, 46));
    txtFile->setFont(namedFont(QStringLiteral("Verdana"), 16, true));
    // The limit holds for pasted text too, which the field cuts at this length.
    txtFile->setMaxLength(MaxNameLength);
    txtFile->setAccessibleName(QStringLiteral("Nome del nuovo album"));
    applyFocusHighlight(txtFile);
    // Makes this window see the field's events before the field does, which is what lets
    // eventFilter swallow a key.
    txtFile->installEventFilter(this);

    btnApplica = makePictureButton(panel, QStringLiteral("btnApplica"), QStringLiteral("btn_applica"),
                                   QStringLiteral("Applica e chiudi"), QRect(262, 480, 220, 50));
    btnAnnulla = makePictureButton(panel, QStringLiteral("btnAnnulla"), QStringLiteral("btn_annulla"),
                                   QStringLiteral("Annulla"), QRect(513, 480, 220, 50));
    imgGuida = makePictureButton(panel, QStringLiteral("imgGuida"), QStringLiteral("icon_guida"),
                                 QStringLiteral("Guida"), QRect(925, 20, 48, 48));

    setTabOrder(txtFile, btnApplica);
    setTabOrder(btnApplica, btnAnnulla);
    setTabOrder(btnAnnulla, imgGuida);

    connect(btnApplica, &QToolButton::clicked, this, &TfrmCreaAlbum::createAlbum);
    connect(btnAnnulla, &QToolButton::clicked, this, &QWidget::close);
    connect(imgGuida, &QToolButton::clicked, this, [this] { ShowHelp(this, HelpTexts::albumCreation()); });
    addHelpKey(this, imgGuida);
}

bool TfrmCreaAlbum::isBlockedCharacter(QChar c)
{
    switch (c.unicode()) {
    // In order, the code units of " * / : < > ? and the backslash.
    case 34: case 42: case 47: case 58: case 60: case 62: case 63: case 92:
    // In order, the degree sign and the letters Ç, Ñ, ç and ñ.
    case 176: case 199: case 209: case 231: case 241:
        return true;
    default:
        return false;
    }
}

void TfrmCreaAlbum::showEvent(QShowEvent *event)
{
    GradientWindow::showEvent(event);
    if (event->spontaneous())
        return; // the window came back from being minimised: the name stays
    txtFile->clear();
    txtFile->setFocus(Qt::OtherFocusReason);
}

void TfrmCreaAlbum::closeEvent(QCloseEvent *event)
{
    event->accept();
    // A hidden window has nothing to hand back: only a visible one returns to the start window.
    TfrmAvvio *avvio = Windows::instance().frmAvvio;
    if (isVisible() && avvio)
        switchWindow(this, avvio);
}

bool TfrmCreaAlbum::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtFile) {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent *>(event)->text();
            // A key that types ":" has the text ":" and is swallowed. Arrows and other keys
            // without text give an empty string, for which any_of is false, so they reach the
            // field. A paste shortcut carries no blocked character either; pasted text is judged
            // in createAlbum.
            if (std::any_of(text.begin(), text.end(), isBlockedCharacter))
                return true;
        } else if (event->type() == QEvent::InputMethod) {
            // Letters composed with dead keys (ñ, ç) arrive through the input method, not as keys.
            auto *im = static_cast<QInputMethodEvent *>(event);
            const QString commit = im->commitString();
            if (std::any_of(commit.begin(), commit.end(), isBlockedCharacter)) {
                // Only the blocked characters are dropped, not the whole commit: "a:b" is passed
                // on as "ab".
                QString kept;
                for (QChar c : commit)
                    if (!isBlockedCharacter(c))
                        kept += c;
                // The preedit text, its attributes and the replacement range are copied over, so
                // that a composition under way goes on as it would have with the first event.
                QInputMethodEvent filtered(im->preeditString(), im->attributes());
                filtered.setCommitString(kept, im->replacementStart(), im->replacementLength());
                // The new event comes through this filter again, but its text no longer holds a
                // blocked character, so the second pass hands it on and the recursion ends there.
                // sendEvent returns only after delivery, so an event on the stack is enough.
                QCoreApplication::sendEvent(txtFile, &filtered);
                // The first event stops here; letting it through as well would insert the text
                // twice.
                return true;
            }
        }
    }
    return GradientWindow::eventFilter(watched, event);
}

void TfrmCreaAlbum::createAlbum()
{
    // The checks and the creation share this one trimmed text, so the name that was checked is the
    // name that is created.
    const QString name = trimmed(txtFile->text());
    const QString folder = ProgramFolder::path();

    // Comes before exists and create, so that those two get only a name that passed. The two
    // refusals put the cursor back in the field for a correction.
    switch (AlbumCatalogue::checkName(name)) {
    case AlbumCatalogue::NameCheck::Empty:
        ShowNotice(NoticeKind::Warning, NameMissing);
        txtFile->setFocus(Qt::OtherFocusReason);
        return;
    case AlbumCatalogue::NameCheck::Unsafe:
        // Only a pasted name gets here: the keys for these characters are blocked.
        ShowNotice(NoticeKind::Warning, NameNotAllowed);
        txtFile->setFocus(Qt::OtherFocusReason);
        return;
    case AlbumCatalogue::NameCheck::Ok:
        break;
    }

    // Asked separately so that a name in use gets its own message, which points to opening the
    // existing album, instead of a general failure.
    if (AlbumCatalogue::exists(folder, name)) {
        ShowNotice(NoticeKind::Warning, NameUsed);
        return;
    }

    const Status made = AlbumCatalogue::create(folder, name);
    // The window stays open with the name in the field, so the user can try again.
    if (!made) {
        ShowUnexpectedFailure(made.error());
        return;
    }

    ShowNotice(NoticeKind::Information, Created);
    // The window is still visible at this point, so closeEvent goes on to the start window.
    close();
}
