/*
 * Collects what the couple's web gallery needs, checks it and has the gallery written into a
 * folder. The constructor builds the controls with proposals already in them; create reads them
 * through settings, asks before replacing an older gallery, runs the writing job under a progress
 * dialog and then acts on its outcome. A refused check, a No to replacing, a failure, a stop or an
 * empty result leaves the window open for another try, while a written gallery closes it. The
 * album file, the album name and the list of shown cards are taken at construction and serve each
 * try unchanged.
 */
#include "ui/gallery/Galleria.h"

#include "core/gallery/GalleryWriter.h"
#include "core/help/HelpTexts.h"
#include "core/store/AlbumFile.h"
#include "core/system/Desktop.h"
#include "core/system/Messages.h"
#include "core/system/OpenURL.h"
#include "core/system/ProgramFolder.h"
#include "ui/widgets/Guida.h"
#include "ui/widgets/HoverHints.h"
#include "ui/widgets/StoppableProgress.h"

#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSpinBox>

using namespace confettia;

namespace {

const QString Caption = QStringLiteral(" Galleria per gli sposi");
const QString ReadyText = QStringLiteral("Scegliere che cosa mostrare agli sposi, poi Crea galleria.");
const QString NoTitle = QStringLiteral("Attenzione: indicare il titolo della galleria.");
const QString NoFolder = QStringLiteral("Attenzione: indicare la cartella in cui scrivere la galleria.");
const QString BadEmail = QStringLiteral("Attenzione: l'email del fotografo non è valida.");
// %1: the photos of the gallery the folder holds.
const QString ReplaceGallery = QStringLiteral("Nella cartella c'è già una galleria di %1 foto.\r\n\r\nSostituirla con la nuova?");
const QString ReplaceGalleryOfOne = QStringLiteral("Nella cartella c'è già una galleria di 1 foto.\r\n\r\nSostituirla con la nuova?");
// %1: the files of a gallery the folder holds.
const QString ReplaceFiles = QStringLiteral("Nella cartella ci sono già %1 file di una galleria.\r\n\r\nSostituirli con la nuova?");
// %1: the system's text of the failure.
const QString Failed = QStringLiteral("Attenzione: la galleria non è stata creata (%1).\r\n\r\nLa cartella è rimasta com'era.");
const QString Cancelled = QStringLiteral("Galleria annullata: la cartella è rimasta com'era.");
const QString NothingToShow = QStringLiteral("Attenzione: nessuna delle foto scelte ha un'immagine da mostrare, la galleria non è stata creata.");
// %1: the photos left out.
const QString LeftOut = QStringLiteral("Foto lasciate fuori dalla galleria: %1");
// The last line of writtenText, so that one Yes/No box both reports the result and asks the
// question.
const QString OpenQuestion = QStringLiteral("Aprire la galleria nel browser?");

// The white sheet ends at 508 and the info band runs from 516 to 548, which leaves the same margin
// of 12 below as at the sides.
const QSize ClientSize(600, 560);

// The label column runs from 12 to 202, just short of the controls, which start at 206.
QLabel *fieldLabel(QWidget *parent, const QString &name, const QString &text, int top)
{
    return makeLabel(parent, name, text, QRect(12, top, 190, 24), namedFont(QStringLiteral("Verdana"), 10, true));
}

QLineEdit *lineEdit(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setFont(namedFont(QStringLiteral("Verdana"), 10));
    applyFocusHighlight(edit);
    return edit;
}

QRadioButton *option(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(name);
    button->setAccessibleName(text);
    button->setGeometry(geometry);
    button->setFont(namedFont(QStringLiteral("Verdana"), 10));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QString photoCount(int n)
{
    // The Italian locale groups the digits with a dot: 12345 becomes "(12.345 foto)".
    return n == 1 ? QStringLiteral("(1 foto)") : QStringLiteral("(%1 foto)").arg(QLocale(QLocale::Italian).toString(n));
}

} // namespace

// The by-value parameters are moved into the members, so the body must read m_albumFile,
// m_albumName and m_shown: the parameters no longer hold their values there.
TfrmGalleria::TfrmGalleria(QWidget *owner, QString albumFile, QString albumName, std::vector<CardSeen> shown, bool filtered)
    : FixedDialog(owner, Caption, ClientSize, Centre::Owner), m_albumFile(std::move(albumFile)),
      m_albumName(std::move(albumName)), m_shown(std::move(shown))
{
    setObjectName(QStringLiteral("frmGalleria"));
    setGradient(Colours::GradientBlue, Qt::white);

    QWidget *sheet = makeBox(this, QRect(12, 12, 576, 496), Qt::white, QStringLiteral("shpSfondo"));
    QWidget *band = makeGradientBox(sheet, QRect(8, 8, 560, 480), Colours::PanelTop, Qt::white, QStringLiteral("shpGalleria"));

    const int field = 206;
    const int width = 342;
    QLabel *lblTitolo = fieldLabel(band, QStringLiteral("lblTitolo"), QStringLiteral("Titolo"), 14);
    txtTitolo = lineEdit(band, QStringLiteral("txtTitolo"), QRect(field, 12, width, 28));
    txtTitolo->setText(m_albumName.trimmed());
    // Also cuts a longer album name, set just above, to its first 120 characters.
    txtTitolo->setMaxLength(120);

    QLabel *lblMessaggio = fieldLabel(band, QStringLiteral("lblMessaggio"), QStringLiteral("Messaggio per gli sposi"), 52);
    // Replaces the one-line geometry fieldLabel gave: this text wraps onto a second line and needs
    // a height of 44 instead of 24.
    lblMessaggio->setGeometry(12, 50, 190, 44);
    lblMessaggio->setWordWrap(true);
    txtMessaggio = new QPlainTextEdit(band);
    txtMessaggio->setObjectName(QStringLiteral("txtMessaggio"));
    txtMessaggio->setGeometry(field, 50, width, 110);
    txtMessaggio->setFont(namedFont(QStringLiteral("Verdana"), 10));
    // Tab would otherwise type a tab character into the message and stop the tab order set below
    // at this field.
    txtMessaggio->setTabChangesFocus(true);
    txtMessaggio->setPlainText(defaultMessage());
    applyFocusHighlight(txtMessaggio);

    QLabel *lblFoto = fieldLabel(band, QStringLiteral("lblDaScegliere"), QStringLiteral("Foto da scegliere"), 174);
    spnFoto = new QSpinBox(band);
    spnFoto->setObjectName(QStringLiteral("spnFoto"));
    spnFoto->setGeometry(field, 172, 90, 28);
    spnFoto->setFont(namedFont(QStringLiteral("Verdana"), 10));
    // The spin box itself keeps the number between 0 and 9999, so create does not check it. 0
    // passes through settings as it is and means no limit.
    spnFoto->setRange(0, 9999);
    spnFoto->setValue(60);
    QLabel *lblNoLimit = makeLabel(band, QStringLiteral("lblNessunLimite"), QStringLiteral("0 = nessun limite"),
                                   QRect(field + 102, 174, 240, 24), namedFont(QStringLiteral("Verdana"), 9));

    QLabel *lblEmail = fieldLabel(band, QStringLiteral("lblEmail"), QStringLiteral("Email del fotografo"), 214);
    txtEmail = lineEdit(band, QStringLiteral("txtEmail"), QRect(field, 212, width, 28));
    // A placeholder is not part of text(), so an untouched field reads as empty, which create
    // accepts.
    txtEmail->setPlaceholderText(QStringLiteral("facoltativa"));

    fieldLabel(band, QStringLiteral("lblQualiFoto"), QStringLiteral("Foto"), 254);
    // Leaves room for the count in the same line: 258 for the option, a gap of 4 and 80 for the
    // count add up to the 342 of the other fields.
    const int optionWidth = width - 84;
    // Radio buttons with the same parent exclude each other in Qt, so checking one clears the
    // other and create needs to ask only optMostrate.
    optTutte = option(band, QStringLiteral("optTutte"), QStringLiteral("Tutte le foto dell'album"), QRect(field, 252, optionWidth, 26));
    optMostrate = option(band, QStringLiteral("optMostrate"), QStringLiteral("Solo quelle mostrate nei provini"),
                         QRect(field, 280, optionWidth, 26));
    (filtered ? optMostrate : optTutte)->setChecked(true);
    // How many photos each choice shows, beside it.
    const QRect count(field + optionWidth + 4, 252, 80, 26);
    // Counted when the window opens; create counts the album again for its progress total.
    lblContaTutte = makeLabel(band, QStringLiteral("lblContaTutte"), photoCount(AlbumFile::CardCountOf(m_albumFile)), count,
                              namedFont(QStringLiteral("Verdana"), 9));
    // The shift of 28 is the distance between the two options, 252 and 280.
    lblContaMostrate = makeLabel(band, QStringLiteral("lblContaMostrate"), photoCount(int(m_shown.size())),
                                 count.translated(0, 28), namedFont(QStringLiteral("Verdana"), 9));

    QLabel *lblCartella = fieldLabel(band, QStringLiteral("lblCartella"), QStringLiteral("Cartella"), 322);
    txtCartella = lineEdit(band, QStringLiteral("txtCartella"), QRect(field, 320, width, 28));
    // Shown with the system's separators; chooseFolder and create turn them back before they use
    // the path.
    txtCartella->setText(QDir::toNativeSeparators(defaultGalleryFolder(m_albumName)));
    // setText leaves the cursor at the end, which would scroll a long path so that its beginning
    // is hidden.
    txtCartella->setCursorPosition(0);
    btnSfoglia = makeTextButton(band, QStringLiteral("btnSfoglia"), QStringLiteral("Sfoglia..."), QRect(field, 354, 120, 30),
                                ButtonLook::Plain);

    btnAnnulla = makeTextButton(band, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QRect(248, 430, 145, 32),
                                ButtonLook::Plain);
    cmdCrea = makeTextButton(band, QStringLiteral("cmdCrea"), QStringLiteral("Crea galleria"), QRect(403, 430, 145, 32),
                             ButtonLook::Plain);
    cmdCrea->setFont(namedFont(QStringLiteral("Verdana"), 10, true));

    // Only the first pair names its type: the compiler takes the element type from it, and the
    // plain braces after it convert to that. The label's text also serves as the control's
    // accessible name, so the two cannot differ.
    for (const auto &[label, control] : {std::pair<QLabel *, QWidget *>{lblTitolo, txtTitolo}, {lblMessaggio, txtMessaggio},
                                         {lblFoto, spnFoto}, {lblEmail, txtEmail}, {lblCartella, txtCartella}}) {
        label->setBuddy(control);
        control->setAccessibleName(label->text());
    }

    QWidget *infoBand = makeBox(this, QRect(12, 516, 576, 32), Colours::SlateBlue, QStringLiteral("shpInfo"));
    // A child of the window and not of infoBand, so its position is in window coordinates. It is
    // created after the band and therefore drawn over it.
    lblInfo = makeLabel(this, QStringLiteral("lblInfo"), ReadyText, QRect(20, 522, 560, 20), namedFont(QStringLiteral("Tahoma"), 10));
    lblInfo->setStyleSheet(QStringLiteral("color: white;"));

    m_hints = new HoverHints(lblInfo);
    m_hints->setHint(txtTitolo, QStringLiteral("Il titolo in cima alla pagina della galleria."));
    m_hints->setHint(txtMessaggio, QStringLiteral("Poche righe per gli sposi, sotto il titolo."));
    m_hints->setHint(spnFoto, QStringLiteral("Quante foto prevede l'album: la pagina avvisa gli sposi se ne scelgono di più."));
    m_hints->setHint(txtEmail, QStringLiteral("A chi scrivono gli sposi con Scrivi al fotografo; vuota, il pulsante non c'è."));
    m_hints->setHint(optTutte, QStringLiteral("La galleria mostra tutte le foto dell'album."));
    m_hints->setHint(optMostrate, QStringLiteral("La galleria mostra solo le foto che i provini mostrano adesso."));
    m_hints->setHint(txtCartella, QStringLiteral("La cartella in cui scrivere la pagina e le foto."));
    m_hints->setHint(btnSfoglia, QStringLiteral("Sceglie un'altra cartella."));
    m_hints->setHint(btnAnnulla, QStringLiteral("Chiude senza creare la galleria."));
    m_hints->setHint(cmdCrea, QStringLiteral("Scrive la galleria nella cartella."));
    // Backgrounds and plain labels have no hint of their own; they are listed so that a control's
    // hint does not stay once the pointer has moved onto them. The casts give the list elements
    // one common type, without which it would not compile.
    for (QWidget *surface : {static_cast<QWidget *>(this), sheet, band, infoBand, static_cast<QWidget *>(lblNoLimit),
                             static_cast<QWidget *>(lblContaTutte), static_cast<QWidget *>(lblContaMostrate)})
        m_hints->clearOver(surface);

    // The order Tab follows, from top to bottom. A control added to the window needs its place
    // here too.
    const QList<QWidget *> order = {txtTitolo, txtMessaggio, spnFoto, txtEmail, optTutte, optMostrate,
                                    txtCartella, btnSfoglia, btnAnnulla, cmdCrea};
    // Links each control to the next, so ten controls take nine calls; the i + 1 bound keeps the
    // last one from reaching past the list.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    txtTitolo->setFocus(Qt::OtherFocusReason);

    connect(btnSfoglia, &QPushButton::clicked, this, &TfrmGalleria::chooseFolder);
    connect(cmdCrea, &QPushButton::clicked, this, &TfrmGalleria::create);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmGalleria::cancel);
    // A shortcut works by default for the whole window, so F1 brings the help whichever control
    // has the focus.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { ShowHelp(this, HelpTexts::gallery()); });
}

QString TfrmGalleria::defaultMessage()
{
    // Names the page's "Invia la scelta" by its caption, so the two texts have to change together.
    return QStringLiteral("Ecco le foto del vostro matrimonio! Scegliete con il cuore quelle che volete nell'album; "
                          "se volete, lasciate una nota su una foto. Quando avete finito, premete Invia la scelta e "
                          "mandatemi l'elenco.");
}

GallerySettings TfrmGalleria::settings() const
{
    // The values fill GallerySettings by position: title, message, number of photos, email. Two
    // strings in the wrong order would still compile. Trimming makes a title of blanks empty,
    // which create then refuses.
    return {txtTitolo->text().trimmed(), txtMessaggio->toPlainText().trimmed(), spnFoto->value(), txtEmail->text().trimmed()};
}

QString TfrmGalleria::writtenText(const GalleryOutcome &outcome, const QString &folder)
{
    const QLocale italian(QLocale::Italian);
    // Decimal megabytes with one digit after an Italian comma: 12345678 bytes give "12,3 MB", and
    // anything under 50000 bytes gives "0,0 MB".
    const QString size = italian.toString(double(outcome.bytes) / 1e6, 'f', 1) + QStringLiteral(" MB");
    const QString photos = outcome.photos == 1 ? QStringLiteral("1 foto") : QStringLiteral("%1 foto").arg(italian.toString(outcome.photos));
    // One arg call fills all four markers in a single pass, so a folder whose name contains
    // something like %1 is shown as it is.
    return QStringLiteral("Galleria creata: %1, %2, nella cartella:\r\n%3\r\n\r\n%4")
        .arg(photos, size, QDir::toNativeSeparators(folder), OpenQuestion);
}

void TfrmGalleria::chooseFolder()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Selezionare la cartella in cui scrivere la galleria per gli sposi.");
    // The dialog is asked to start from the folder now in the field.
    request.folder = QDir::fromNativeSeparators(txtCartella->text().trimmed());
    const QString chosen = Desktop::instance().folderName(request);
    if (!chosen.isEmpty())
        txtCartella->setText(QDir::toNativeSeparators(chosen));
    // Done after a cancelled dialog too, when the field keeps its former text.
    txtCartella->setFocus(Qt::OtherFocusReason);
}

void TfrmGalleria::create()
{
    // Read once, so the values checked below are the very ones handed to the job.
    const GallerySettings chosen = settings();
    // A folder typed without its whole path is one of the program folder's, where everything else is.
    const QString folder = QDir::cleanPath(
        QDir(ProgramFolder::path()).absoluteFilePath(QDir::fromNativeSeparators(txtCartella->text().trimmed())));
    // Checks the shape only: a single @ with something before it, and after it a part with a dot
    // that has text on both sides, without blanks anywhere. Being static, the expression is built
    // once and reused.
    static const QRegularExpression email(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    // The field at fault, which receives the focus. Only the first problem is reported, in the
    // order title, email, folder. The folder test looks at the typed text because an empty text
    // has already become the program folder's path in `folder`.
    QWidget *wrong = nullptr;
    if (chosen.title.isEmpty()) {
        ShowNotice(NoticeKind::Warning, NoTitle);
        wrong = txtTitolo;
    } else if (!chosen.email.isEmpty() && !email.match(chosen.email).hasMatch()) {
        ShowNotice(NoticeKind::Warning, BadEmail);
        wrong = txtEmail;
    } else if (txtCartella->text().trimmed().isEmpty()) {
        ShowNotice(NoticeKind::Warning, NoFolder);
        wrong = txtCartella;
    }
    if (wrong) {
        wrong->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Looked up before the job is created, so answering No leaves the older gallery untouched.
    const GalleryInFolder older = galleryInFolder(folder);
    if (!older.isEmpty()) {
        // The files are counted when the number of photos is not above zero: 0 photos and 12 files
        // ask about "12 file di una galleria".
        const QString question = older.photos == 1  ? ReplaceGalleryOfOne
                                 : older.photos > 0 ? ReplaceGallery.arg(older.photos)
                                                    : ReplaceFiles.arg(older.files.size());
        if (!AskYesNo(question, DefaultAnswer::No)) {
            cmdCrea->setFocus(Qt::OtherFocusReason);
            return;
        }
    }

    GalleryRequest request;
    request.albumPath = m_albumFile;
    request.albumName = m_albumName;
    request.settings = chosen;
    request.folder = folder;
    // The length of the progress run: the album's cards, or below, the shown ones. request.cards
    // is left unfilled for the whole album.
    int total = AlbumFile::CardCountOf(m_albumFile);
    if (optMostrate->isChecked()) {
        // Copied and not moved, because the window stays open after a failure or a stop and the
        // next try needs the list again.
        request.cards = m_shown;
        total = int(m_shown.size());
    }
    // The request is moved away here, so nothing after this line may read it.
    const auto job = galleryJob(std::move(request));
    runWithProgress(this, *job, QStringLiteral("Galleria per gli sposi"), total);
    // Read after the run has returned. Failure is tested first, then the stop, then the number of
    // photos, and the success steps at the end count on all three having been ruled out.
    const GalleryOutcome outcome = job->outcome();

    if (!outcome.failure.isEmpty()) {
        ShowNotice(NoticeKind::Error, Failed.arg(outcome.failure));
        cmdCrea->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (outcome.cancelled) {
        ShowNotice(NoticeKind::Information, Cancelled);
        cmdCrea->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The three reasons for leaving a photo out are joined into one list, in this order, for
    // either notice below.
    const QStringList leftOut = outcome.withoutPhoto + outcome.unreadable + outcome.gone;
    // With no photo at all the list explains why, and there is no page to offer.
    if (outcome.photos == 0) {
        ShowListNotice(NoticeKind::Warning, NothingToShow, leftOut);
        cmdCrea->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Some photos missing is not a failure: the gallery exists, so the user is told which ones and
    // still gets the closing question.
    if (!leftOut.isEmpty())
        ShowListNotice(NoticeKind::Warning, LeftOut.arg(leftOut.size()), leftOut);
    if (AskYesNo(writtenText(outcome, folder)))
        // Quoted, so that a path with blanks still names one file.
        TMisc::Open(QLatin1Char('"') + QDir(folder).filePath(GalleryIndexFile) + QLatin1Char('"'));
    // Reached whether the answer was Yes or No: the gallery is written, and opening the page is
    // only an extra.
    accept();
}

void TfrmGalleria::cancel()
{
    // Nothing needs undoing, since this window has files written only from create.
    closeDialog();
}
