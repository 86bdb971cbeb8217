/*
 * Shows and edits one card of an album at a time, with its photo. lblFile and lblNome say which
 * album is open and lblPosizione which card is shown; an empty position means a card not saved
 * yet. Navigation reads a card from the album and ShowCard fills the fields, then loads the photo.
 * Saving goes the other way: CardFromEditor collects the fields, the card is written, and then the
 * photo is stored under its position. m_shownCard remembers the card last shown or saved, so that
 * save can notice an album rewritten meanwhile.
 */
#include "ui/editor/Album.h"

#include "ui/widgets/Guida.h"
#include "core/help/HelpTexts.h"
#include "core/system/Messages.h"
#include "ui/start/Avvio.h"
#include "ui/app/Windows.h"
#include "ui/editor/AllegaCartella.h"
#include "ui/editor/Calendario.h"
#include "ui/editor/ImportaFoto.h"
#include "ui/book/Impaginazione.h"
#include "ui/sheet/Provini.h"
#include "core/editor/CardNavigation.h"
#include "core/editor/CardPhoto.h"
#include "core/editor/PreviewCache.h"
#include "core/photos/RawPreview.h"
#include "ui/editor/Zoom.h"
#include "ui/output/AnteprimaAlbum.h"
#include "ui/output/ExpAlbum.h"
#include "ui/output/StampaAlbum.h"
#include "ui/search/Slideshow_Album.h"
#include "ui/search/Selezionate.h"
#include "ui/search/TrovaAlbum.h"
#include "core/store/AlbumFile.h"
#include "core/store/StorePaths.h"
#include "ui/widgets/Artwork.h"
#include "ui/widgets/HoverHints.h"
#include "ui/widgets/PhotoView.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QShortcut>

using namespace confettia;

namespace {

// In logical pixels, and equal to the size given to imgFoto and imgBianco in buildWindow; the
// three have to change together. previewSize turns it into device pixels.
const QSize PhotoFrame(614, 410);

const QString EmptyAlbum = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString ReadyHint = QStringLiteral("Pronto per archiviare una nuova scheda...");
const QString SavedExisting = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString SavedNew = QStringLiteral("La scheda corrente è stata inserita in archivio.");
// %1: the system's text of the failure.
const QString PhotoNotStored = QStringLiteral(
    "Attenzione: non è stato possibile salvare la foto della scheda nell'archivio fotografico (%1).\r\n\r\n"
    "La foto resta visualizzata: premere di nuovo Salva per ripetere il salvataggio.");
const QString PhotoFileNotWritten = QStringLiteral(
    "Attenzione: non è stato possibile salvare la foto nel file indicato.\r\n\r\n"
    "Accertarsi di possedere i privilegi di scrittura nella cartella scelta.");
const QString DuplicateNeedsSaved = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio.");
const QString DuplicateReady = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
    "Al termine premere Salva per inserire la scheda in archivio.");

// Ties one text box to one field of the card. Building, showing, clearing and collecting all loop
// over the same table, so a new row takes part in all four, and a box without a row would be
// neither shown nor saved.
struct TextFieldSpec
{
    // A pointer to member, not to a box: the table is built before any window exists, and each
    // window applies it to itself with this->*member.
    QLineEdit *TfrmAlbum::*member;
    const char *name;
    // Picks the text in FieldToText and TextToField, and also the longest text the box accepts.
    CardField field;
    const char *label; // shown text; empty for the notes row
    QRect labelAt;
    QRect editAt;
};

} // namespace

// m_photo has to exist before buildWindow runs, because that ends in showPlaceholder, and setPhoto
// assigns through the pointer without a check.
TfrmAlbum::TfrmAlbum(QWidget *parent)
    : GradientWindow(QSize(996, 692), Colours::GradientBlue, Qt::white, parent),
      m_photo(std::make_unique<CardPhoto>()),
      m_previews(std::make_unique<PreviewCache>())
{
    setObjectName(QStringLiteral("frmAlbum"));
    setWindowTitle(QStringLiteral(" Confettia - Gestione album"));
    setWindowState(Qt::WindowMaximized);
    // Called ahead of buildWindow, which already makes the first CardPhoto.
    CardPhoto::raiseDecodeLimit();
    buildWindow();
}

// The photos decoded ahead go first, waiting for a decode under way.
TfrmAlbum::~TfrmAlbum() = default;

namespace {
// Text fields in record order, with their places in the content panel.
const TextFieldSpec TextFields[] = {
    {&TfrmAlbum::txtTitolo, "txtTitolo", CardField::Titolo, "Titolo foto:", {666, 146, 298, 18}, {666, 164, 298, 22}},
    {&TfrmAlbum::txtDescrizione, "txtDescrizione", CardField::Descrizione, "Descrizione:", {666, 194, 298, 18}, {666, 212, 298, 22}},
    {&TfrmAlbum::txtData, "txtData", CardField::Data, "Data scatto:", {666, 242, 120, 18}, {666, 260, 120, 22}},
    {&TfrmAlbum::txtLocation, "txtLocation", CardField::Location, "Location:", {666, 290, 298, 18}, {666, 308, 298, 22}},
    {&TfrmAlbum::txtFotografo, "txtFotografo", CardField::Fotografo, "Fotografo:", {666, 338, 298, 18}, {666, 356, 298, 22}},
    {&TfrmAlbum::txtFotocamera, "txtFotocamera", CardField::Fotocamera, "Fotocamera:", {794, 242, 170, 18}, {794, 260, 170, 22}},
    {&TfrmAlbum::txtFotoritocco, "txtFotoritocco", CardField::Fotoritocco, "Fotoritocco:", {666, 434, 298, 18}, {666, 452, 298, 22}},
    {&TfrmAlbum::txtAbiti, "txtAbiti", CardField::Abiti, "Codice identificativo:", {666, 482, 298, 18}, {666, 500, 298, 22}},
    {&TfrmAlbum::txtAccessori, "txtAccessori", CardField::Accessori, "Soggetti rappresentati:", {666, 386, 298, 18}, {666, 404, 298, 22}},
    {&TfrmAlbum::txtTrucco, "txtTrucco", CardField::Trucco, "Pubblicazioni:", {364, 530, 293, 18}, {364, 548, 293, 22}},
    {&TfrmAlbum::txtGiudizio, "txtGiudizio", CardField::Giudizio, "Giudizio:", {666, 530, 298, 18}, {666, 548, 298, 22}},
    {&TfrmAlbum::txtNote, "txtNote", CardField::Note, "", {}, {86, 596, 571, 22}},
};

} // namespace

// The order of the steps matters. Later siblings lie on top of earlier ones, so the coloured boxes
// come first and the controls after them; m_hints must exist before the first setHint; the buttons
// must exist before they are connected; and the placeholder needs the image held by imgBianco.
void TfrmAlbum::buildWindow()
{
    QWidget *panel = content();
    m_hints = nullptr;

    // Surfaces, back to front.
    const QRect toolbarBoxes[] = {{16, 16, 210, 57}, {231, 16, 50, 57}, {286, 16, 162, 57}, {453, 16, 50, 57},
                                  {508, 16, 276, 57}, {789, 16, 92, 57}, {886, 16, 92, 57}};
    // Collected for two uses: stacking them here, and registering them with the hints further
    // down.
    QList<QWidget *> surfaces;
    for (const QRect &r : toolbarBoxes)
        surfaces << makeBox(panel, r, Qt::white);
    surfaces << makeBox(panel, {16, 80, 962, 554}, QColor(0xC8, 0xD6, 0xE3), QStringLiteral("shpArea"));
    surfaces << makeBox(panel, {24, 88, 946, 538}, Qt::white, QStringLiteral("shpFoglio"));
    surfaces << makeBox(panel, {30, 94, 630, 428}, QColor(0xE0, 0xE9, 0xF1), QStringLiteral("shpFoto"));
    surfaces << makeBox(panel, {30, 526, 324, 56}, QColor(0xE0, 0xE9, 0xF1), QStringLiteral("shpPulsantiFoto"));
    QWidget *nameBand = makeBox(panel, {666, 94, 298, 32}, Colours::BandBlue, QStringLiteral("shpNome"));
    surfaces << nameBand;
    // The separator under the album name band.
    surfaces << makeGradientBox(panel, {666, 132, 298, 6}, Colours::SteelBlue, Qt::white);
    QWidget *segnalaBox = makeBox(panel, {816, 582, 148, 34}, QColor(0xFD, 0xD3, 0xA0), QStringLiteral("shpSegnala"));
    surfaces << segnalaBox;
    QWidget *statusBand = makeBox(panel, {16, 642, 962, 32}, Colours::BandBlue, QStringLiteral("shpInfo"));
    // Raising in list order leaves each box above the ones before it, so shpFoto lies on shpFoglio
    // and that on shpArea.
    for (QWidget *s : surfaces)
        s->raise();
    // This band is not in the surfaces list, so it is raised on its own and is not among the boxes
    // that clearOver gets below.
    statusBand->raise();

    panInfo = makeLabel(panel, QStringLiteral("panInfo"), ReadyHint, {22, 646, 950, 24},
                        namedFont(QStringLiteral("Tahoma"), 12));
    panInfo->setStyleSheet(QStringLiteral("color: white;"));
    m_hints = new HoverHints(panInfo);

    // Toolbar.
    struct ButtonSpec
    {
        QToolButton *TfrmAlbum::*member;
        const char *name;
        const char *art;
        const char *accessible;
        QRect at;
        const char *hint;
        const char *keys;
    };
    // One row per button, with its member, artwork, place, hint and keys. An empty keys text means
    // no shortcut, and then the tooltip is the plain name.
    const ButtonSpec buttons[] = {
        {&TfrmAlbum::cmdNuovo, "cmdNuovo", "cmd_nuovo", "Nuovo", {24, 26, 37, 39}, "Prepara la schermata per l'inserimento di una nuova scheda.", "Ctrl+N"},
        {&TfrmAlbum::cmdDuplica, "cmdDuplica", "cmd_duplica", "Duplica", {64, 26, 37, 39}, "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti.", "Ctrl+D"},
        {&TfrmAlbum::cmdSalva, "cmdSalva", "cmd_salva", "Salva", {104, 26, 37, 39}, "Salva la scheda in archivio.", "Ctrl+S"},
        {&TfrmAlbum::cmdTrova, "cmdTrova", "cmd_trova", "Trova", {144, 26, 37, 39}, "Trova una scheda in archivio.", "Ctrl+F"},
        {&TfrmAlbum::cmdFile, "cmdFile", "cmd_file", "Allega file", {184, 26, 37, 39}, "Allega file alla scheda.", ""},
        {&TfrmAlbum::cmdAnteprima, "cmdAnteprima", "cmd_anteprima", "Anteprima di stampa", {238, 26, 37, 39}, "Visualizza l'anteprima di stampa della scheda.", ""},
        {&TfrmAlbum::cmdStampa, "cmdStampa", "cmd_stampa", "Stampa", {293, 28, 148, 32}, "Stampa la scheda.", "Ctrl+P"},
        {&TfrmAlbum::cmdSelezionate, "cmdSelezionate", "cmd_selezionate", "Foto selezionate", {460, 26, 37, 39}, "Visualizza l'elenco delle foto selezionate.", ""},
        {&TfrmAlbum::cmdPrimo, "cmdPrimo", "cmd_primo", "Prima scheda", {515, 26, 37, 39}, "Visualizza la prima scheda in archivio.", "Ctrl+Home"},
        {&TfrmAlbum::cmdIndietro, "cmdIndietro", "cmd_indietro", "Scheda precedente", {557, 26, 37, 39}, "Visualizza la scheda precedente in archivio.", "PgUp"},
        {&TfrmAlbum::cmdAvanti, "cmdAvanti", "cmd_avanti", "Scheda successiva", {700, 26, 37, 39}, "Visualizza la scheda successiva in archivio.", "PgDown"},
        {&TfrmAlbum::cmdUltimo, "cmdUltimo", "cmd_ultimo", "Ultima scheda", {742, 26, 37, 39}, "Visualizza l'ultima scheda in archivio.", "Ctrl+End"},
        {&TfrmAlbum::cmdEsporta, "cmdEsporta", "cmd_esporta", "Esporta", {797, 26, 37, 39}, "Esporta le schede in archivio in un file di Microsoft Excel.", ""},
        {&TfrmAlbum::cmdSlideshow, "cmdSlideshow", "cmd_slideshow", "Slide show", {837, 26, 37, 39}, "Esegui lo slide show dell'album fotografico.", "F5"},
        {&TfrmAlbum::cmdGuida, "cmdGuida", "cmd_guida", "Guida", {894, 26, 37, 39}, "Visualizza la pagina della guida sensibile al contesto.", "F1"},
        {&TfrmAlbum::cmdEsci, "cmdEsci", "cmd_esci", "Esci", {936, 26, 37, 39}, "Esci da questa schermata di lavoro.", ""},
        {&TfrmAlbum::btnCaricaFoto, "btnCaricaFoto", "btn_carica_foto", "Carica foto", {38, 534, 157, 40}, "Carica una foto esistente.", "Ctrl+O"},
        {&TfrmAlbum::btnSalvaFoto, "btnSalvaFoto", "btn_salva_foto", "Salva foto", {204, 534, 42, 40}, "Salva la foto su disco.", ""},
        {&TfrmAlbum::btnCancFoto, "btnCancFoto", "btn_canc_foto", "Cancella foto", {254, 534, 42, 40}, "Cancella la foto.", ""},
        {&TfrmAlbum::btnZoomFoto, "btnZoomFoto", "btn_zoom_foto", "Zoom foto", {304, 534, 42, 40}, "Visualizza la foto nelle sue dimensioni reali.", ""},
        // The toolbar has no room left: the import and the contact sheet sit on the sheet's free corner
        // beside the notes.
        {&TfrmAlbum::btnProvini, "btnProvini", "cmd_provini", "Provini", {662, 580, 36, 39}, "Visualizza i provini di tutte le foto dell'album per scegliere le foto selezionate.", "Ctrl+G"},
        {&TfrmAlbum::btnImpaginazione, "btnImpaginazione", "cmd_impaginazione", "Impaginazione", {700, 580, 36, 39}, "Impagina le foto selezionate in un libro di doppie pagine da stampare.", "Ctrl+L"},
        {&TfrmAlbum::btnImportaFoto, "btnImportaFoto", "cmd_importa", "Importa foto da cartella", {738, 580, 35, 39}, "Importa in archivio tutte le foto di una cartella, una nuova scheda per ogni foto.", "Ctrl+I"},
    };
    for (const ButtonSpec &b : buttons) {
        QToolButton *button = makePictureButton(panel, QString::fromLatin1(b.name), QString::fromLatin1(b.art),
                                                QString::fromUtf8(b.accessible), b.at);
        // Fills the member that the row names. Until this loop is over some button members are
        // still unset, so code using them has to come after it.
        this->*(b.member) = button;
        m_hints->setHint(button, QString::fromUtf8(b.hint));
        const QString keys = QString::fromLatin1(b.keys);
        // The keys are written in Qt's portable form in the table and shown in the form of the
        // platform. The row for Salva typically gives the tooltip "Salva (Ctrl+S)".
        const QString shownKeys = QKeySequence(keys).toString(QKeySequence::NativeText);
        button->setToolTip(keys.isEmpty() ? QString::fromUtf8(b.accessible)
                                          : QStringLiteral("%1 (%2)").arg(QString::fromUtf8(b.accessible), shownKeys));
        if (!keys.isEmpty()) {
            auto *shortcut = new QShortcut(QKeySequence(keys), this);
            // Going through click() makes a key do the same as the mouse, and a disabled button
            // ignores its key as well.
            connect(shortcut, &QShortcut::activated, button, &QToolButton::click);
            // eventFilter looks through this list to decide which keys an edit box may not keep
            // for itself.
            m_shortcuts << shortcut;
        }
    }

    // More than a display: save, LoadCardPhoto, StoreCardPhoto and the navigation read the current
    // position back from this text.
    lblPosizione = makeLabel(panel, QStringLiteral("lblPosizione"), QString(), {592, 34, 108, 24},
                             namedFont(QStringLiteral("Verdana"), 12, true));
    lblPosizione->setAlignment(Qt::AlignCenter);

    // Photo.
    imgFoto = new PhotoView(panel);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setGeometry(38, 102, 614, 410);
    imgFoto->setAccessibleName(QStringLiteral("Foto"));
    // Lies in the same place as imgFoto but stays hidden. It only holds the placeholder image,
    // which is copied from here whenever a card has no photo to show.
    imgBianco = new PhotoView(panel);
    imgBianco->setObjectName(QStringLiteral("imgBianco"));
    imgBianco->setGeometry(38, 102, 614, 410);
    imgBianco->setImage(Artwork::image(QStringLiteral("placeholder"), PhotoFrame));
    imgBianco->hide();

    // Album name band.
    lblNome = makeLabel(panel, QStringLiteral("lblNome"), QString(), {670, 98, 290, 24},
                        namedFont(QStringLiteral("Verdana"), 12, true));
    lblNome->setAlignment(Qt::AlignCenter);
    lblNome->setStyleSheet(QStringLiteral("color: white;"));

    // Text fields.
    const QFont labelFont = namedFont(QStringLiteral("Verdana"), 9);
    const QFont editFont = namedFont(QStringLiteral("Verdana"), 12, true);
    for (const TextFieldSpec &f : TextFields) {
        auto *edit = new QLineEdit(panel);
        edit->setObjectName(QString::fromLatin1(f.name));
        edit->setGeometry(f.editAt);
        edit->setFont(editFont);
        // The box takes no more characters than the width the layout gives the field, and
        // QLineEdit also cuts longer text set from code.
        edit->setMaxLength(layoutOf(f.field).width);
        applyFocusHighlight(edit);
        this->*(f.member) = edit;
        QString label = QString::fromUtf8(f.label);
        if (!label.isEmpty()) {
            QLabel *l = makeLabel(panel, QString(), label, f.labelAt, labelFont);
            l->setBuddy(edit);
            // Drops the colon, so "Titolo foto:" on the screen becomes the accessible name "Titolo
            // foto".
            label.chop(1);
        } else {
            // The notes row has a picture beside it instead of a text, so its accessible name is
            // given here.
            label = QStringLiteral("Note");
        }
        edit->setAccessibleName(label);
        // Needed on every box: the filter moves on with Enter, hands the window its shortcuts and,
        // for txtData, opens the calendar.
        edit->installEventFilter(this);
    }
    // The date cannot be typed in. It comes from the calendar, the card or the photo's own data,
    // and eventFilter turns key presses here into those actions.
    txtData->setReadOnly(true);
    txtData->setAlignment(Qt::AlignCenter);
    m_hints->setHint(txtData, QStringLiteral(
        "Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario."));
    QLabel *icoNote = makePicture(panel, QStringLiteral("icoNote"), QStringLiteral("ico_note"), {30, 596, 50, 22});

    // "Seleziona foto".
    QLabel *icoSegnala = makePicture(panel, QStringLiteral("icoSegnala"), QStringLiteral("ico_segnala"), {774, 582, 35, 34});
    chkSegnala = new QCheckBox(QStringLiteral("Seleziona foto"), panel);
    chkSegnala->setObjectName(QStringLiteral("chkSegnala"));
    chkSegnala->setGeometry(826, 586, 132, 25);
    chkSegnala->setFont(namedFont(QStringLiteral("Verdana"), 10, true));
    chkSegnala->setAccessibleName(QStringLiteral("Seleziona foto"));
    m_hints->setHint(chkSegnala, QStringLiteral(
        "Spunta questa casella per includere la foto corrente nell'elenco delle foto selezionate."));

    // Hidden state.
    lblFile = makeHiddenLabel(panel, QStringLiteral("lblFile"));
    // These six labels hold card fields that have no box in this window. ShowCard fills them and
    // CardFromEditor reads them back, so the values survive a save.
    lblFile01 = makeHiddenLabel(panel, QStringLiteral("lblFile01"));
    lblFile02 = makeHiddenLabel(panel, QStringLiteral("lblFile02"));
    lblFile03 = makeHiddenLabel(panel, QStringLiteral("lblFile03"));
    lblDesc01 = makeHiddenLabel(panel, QStringLiteral("lblDesc01"));
    lblDesc02 = makeHiddenLabel(panel, QStringLiteral("lblDesc02"));
    lblDesc03 = makeHiddenLabel(panel, QStringLiteral("lblDesc03"));
    btnFocus = new QPushButton(panel);
    btnFocus->setObjectName(QStringLiteral("btnFocus"));
    btnFocus->setGeometry(0, 0, 1, 1);
    // Out of the Tab chain: only saving gives it the focus.
    btnFocus->setFocusPolicy(Qt::NoFocus);
    btnFocus->setFlat(true);
    btnFocus->setAccessibleName(QStringLiteral("Conferma titolo"));
    // Invisible: it takes the focus when saving starts, so that the field being typed in is left.
    btnFocus->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    connect(btnFocus, &QPushButton::clicked, this, [this] { txtTitolo->setText(trimmed(txtTitolo->text())); });

    // Surfaces that empty the status line.
    m_hints->clearOver(this);
    m_hints->clearOver(panel);
    for (QWidget *s : surfaces)
        m_hints->clearOver(s);
    m_hints->clearOver(imgFoto);
    m_hints->clearOver(lblNome);
    m_hints->clearOver(icoSegnala);
    m_hints->clearOver(icoNote);

    // These connections follow the button loop because the members they use are set there; Qt
    // refuses to connect a null sender.
    connect(cmdNuovo, &QToolButton::clicked, this, &TfrmAlbum::newCard);
    connect(cmdDuplica, &QToolButton::clicked, this, &TfrmAlbum::duplicate);
    connect(cmdSalva, &QToolButton::clicked, this, &TfrmAlbum::save);
    connect(cmdPrimo, &QToolButton::clicked, this, &TfrmAlbum::FirstCard);
    connect(cmdIndietro, &QToolButton::clicked, this, &TfrmAlbum::PreviousCard);
    connect(cmdAvanti, &QToolButton::clicked, this, &TfrmAlbum::NextCard);
    connect(cmdUltimo, &QToolButton::clicked, this, &TfrmAlbum::LastCard);
    connect(cmdFile, &QToolButton::clicked, this, &TfrmAlbum::openAttachments);
    connect(cmdStampa, &QToolButton::clicked, this, &TfrmAlbum::printCard);
    connect(cmdAnteprima, &QToolButton::clicked, this, &TfrmAlbum::previewCard);
    connect(cmdTrova, &QToolButton::clicked, this, &TfrmAlbum::openSearch);
    connect(cmdSelezionate, &QToolButton::clicked, this, &TfrmAlbum::openSelected);
    connect(cmdGuida, &QToolButton::clicked, this, &TfrmAlbum::showHelp);
    connect(cmdEsporta, &QToolButton::clicked, this, &TfrmAlbum::openExport);
    connect(cmdEsci, &QToolButton::clicked, this, &TfrmAlbum::close);
    connect(btnCaricaFoto, &QToolButton::clicked, this, &TfrmAlbum::loadPhotoFromFile);
    connect(btnSalvaFoto, &QToolButton::clicked, this, &TfrmAlbum::savePhotoToFile);
    connect(btnCancFoto, &QToolButton::clicked, this, &TfrmAlbum::deletePhoto);
    connect(btnZoomFoto, &QToolButton::clicked, this, &TfrmAlbum::zoomPhoto);
    connect(btnImportaFoto, &QToolButton::clicked, this, &TfrmAlbum::importFolder);
    connect(btnProvini, &QToolButton::clicked, this, &TfrmAlbum::openContactSheet);
    connect(btnImpaginazione, &QToolButton::clicked, this, &TfrmAlbum::openAlbumBook);
    connect(cmdSlideshow, &QToolButton::clicked, this, &TfrmAlbum::openSlideshow);

    // Follows the places on the sheet, not the record: txtFotocamera stands beside txtData and so
    // comes right after it. eventFilter has the same sequence for Enter, without the check box; a
    // change to one belongs in both.
    const QList<QWidget *> tabOrder = {txtTitolo, txtDescrizione, txtData, txtFotocamera, txtLocation, txtFotografo,
                                       txtAccessori, txtFotoritocco, txtAbiti, txtTrucco, txtGiudizio, txtNote, chkSegnala};
    // Starts at 1 because each step links a widget to the one before it.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
    showPlaceholder();
}

// The result is rounded to whole pixels. At a scale of 1.5 the frame of 614 x 410 gives 921 x 615;
// at 2 it gives 1228 x 820.
QSize TfrmAlbum::previewSize() const
{
    // In device pixels, so that the photo stays sharp on a scaled screen.
    return (QSizeF(PhotoFrame) * imgFoto->devicePixelRatioF()).toSize();
}

// setPhoto moves a new photo into the same object and does not replace the pointer, so a reference
// taken here stays valid while the window lives, but its content changes with the card.
CardPhoto &TfrmAlbum::photo()
{
    return *m_photo;
}

PreviewCache &TfrmAlbum::previews()
{
    return *m_previews;
}

void TfrmAlbum::setPhoto(CardPhoto photo)
{
    *m_photo = std::move(photo);
    // Set from the photo just stored, so that the picture on screen and the one that save would
    // write are the same.
    imgFoto->setImage(m_photo->preview());
}

void TfrmAlbum::showPlaceholder()
{
    setPhoto(CardPhoto::fromImage(imgBianco->image(), PhotoFrame));
}

// ---- Showing and clearing -------------------------------------------------------------------

void TfrmAlbum::ShowCard(const TScheda &card, int position)
{
    for (const TextFieldSpec &f : TextFields)
        (this->*(f.member))->setText(FieldToText(card, f.field));
    switch (segnalaOf(card)) {
    case Segnala::Si: chkSegnala->setChecked(true); break;
    case Segnala::No: chkSegnala->setChecked(false); break;
    case Segnala::Other: break; // left as the previous card set it
    }
    // No box shows these fields, but they must be taken along: CardFromEditor builds the whole
    // card anew, and a save would otherwise write them with the values of another card.
    lblFile01->setText(FieldToText(card, CardField::File01));
    lblFile02->setText(FieldToText(card, CardField::File02));
    lblFile03->setText(FieldToText(card, CardField::File03));
    lblDesc01->setText(FieldToText(card, CardField::Desc01));
    lblDesc02->setText(FieldToText(card, CardField::Desc02));
    lblDesc03->setText(FieldToText(card, CardField::Desc03));
    // Must come before LoadCardPhoto, which takes the position from this label to find the photo
    // file.
    lblPosizione->setText(QString::number(position));
    // Kept as it was read, not as the user will edit it: save compares it with the card then found
    // at this position.
    m_shownCard = card;
    LoadCardPhoto();
}

// Turns the editor to a new card of the same album: lblFile and lblNome stay, and the emptied
// position makes the next save append. m_shownCard keeps its old value, which does no harm because
// it is consulted only when there is a position.
void TfrmAlbum::ClearCard()
{
    for (const TextFieldSpec &f : TextFields)
        (this->*(f.member))->clear();
    chkSegnala->setChecked(false);
    for (QLabel *l : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03})
        l->clear();
    showPlaceholder();
    lblPosizione->clear();
    txtTitolo->setFocus();
}

// The counterpart of ShowCard. It starts from a fresh TScheda and not from m_shownCard, so a field
// left out here would lose its content when the card is written over the old one. New fields have
// to be added to both methods.
TScheda TfrmAlbum::CardFromEditor() const
{
    TScheda card;
    for (const TextFieldSpec &f : TextFields)
        TextToField(card, f.field, (this->*(f.member))->text());
    setSegnala(card, chkSegnala->isChecked());
    TextToField(card, CardField::File01, lblFile01->text());
    TextToField(card, CardField::File02, lblFile02->text());
    TextToField(card, CardField::File03, lblFile03->text());
    TextToField(card, CardField::Desc01, lblDesc01->text());
    TextToField(card, CardField::Desc02, lblDesc02->text());
    TextToField(card, CardField::Desc03, lblDesc03->text());
    return card;
}

// ---- Navigation -----------------------------------------------------------------------------

void TfrmAlbum::navigateTo(int command)
{
    // The album is opened for this one step and released again, so the count used below is that of
    // the file as it is now.
    auto album = AlbumFile::OpenExisting(trimmed(lblFile->text()));
    if (!album) {
        ShowNotice(NoticeKind::Error, ArchiveAccessError);
        return;
    }
    // Decides from the command, the text of the position label and the number of cards. The cases
    // below only carry out the answer.
    const NavigationStep step = navigate(NavigationCommand(command), lblPosizione->text(), album.value()->CardCount());
    switch (step.kind) {
    // The fields are not loaded again, so text typed but not saved stays.
    case NavigationStep::Stay:
        return;
    case NavigationStep::EmptyAlbum:
        // Closes the album before the message, so that the file is not held open while the user
        // reads it.
        album.value().reset();
        if (step.clearPosition)
            lblPosizione->clear();
        ShowNotice(NoticeKind::Information, EmptyAlbum);
        return;
    case NavigationStep::BadPosition:
        album.value().reset();
        ShowNotice(NoticeKind::Error, ArchiveAccessError);
        return;
    case NavigationStep::ShowCard: {
        const Result<TScheda> card = album.value()->ReadCard(step.position);
        album.value().reset(); // closed before the photo is loaded
        // A card that cannot be read leaves the previous one on screen, together with its
        // position.
        if (!card) {
            ShowNotice(NoticeKind::Error, ArchiveAccessError);
            return;
        }
        ShowCard(*card, step.position);
        return;
    }
    }
}

void TfrmAlbum::FirstCard() { navigateTo(int(NavigationCommand::First)); }
void TfrmAlbum::PreviousCard() { navigateTo(int(NavigationCommand::Previous)); }
void TfrmAlbum::NextCard() { navigateTo(int(NavigationCommand::Next)); }
void TfrmAlbum::LastCard() { navigateTo(int(NavigationCommand::Last)); }

// ---- Saving, new, duplicate -----------------------------------------------------------------

void TfrmAlbum::save()
{
    // The NoFocus policy bars only Tab and the mouse; setFocus called from code still works.
    btnFocus->setFocus();

    // Checked in this order, and the first empty field ends the save with its own message and gets
    // the focus. Nothing has been opened or written by then.
    const struct
    {
        QLineEdit *edit;
        QString message;
    } required[] = {
        {txtTitolo, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il titolo della foto.")},
        {txtData, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data della foto.")},
        {txtAbiti, QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il codice identificativo della foto.")},
    };
    for (const auto &r : required) {
        if (trimmed(r.edit->text()).isEmpty()) {
            ShowNotice(NoticeKind::Warning, r.message);
            r.edit->setFocus();
            return;
        }
    }

    // Taken once, before the label gets the new position. The message at the end still needs to
    // know whether this was a new card, and by then the label is filled in either case.
    const QString positionText = trimmed(lblPosizione->text());
    // A new card may make the album; edits to a card go only into the album that holds it.
    auto album = positionText.isEmpty() ? AlbumFile::OpenAlbumFile(trimmed(lblFile->text()))
                                        : AlbumFile::OpenExisting(trimmed(lblFile->text()), AlbumFile::Access::Write);
    if (!album) {
        ShowNotice(NoticeKind::Error, ArchiveAccessError);
        return;
    }
    const TScheda card = CardFromEditor();
    int position = 0;
    if (!positionText.isEmpty()) {
        bool ok = false;
        // A text that is not a number leaves ok false, skips the comparison and ends in the access
        // error below, without writing.
        position = positionText.toInt(&ok);
        // Another copy of the program, or a backup put back, may have rewritten the album since
        // the card was shown: the edits go over that card only, never over another now in its place.
        if (ok) {
            // Positions count from 1. In an album of 12 cards, 12 is accepted, while 0 and 13 are
            // not.
            const bool inAlbum = position >= 1 && position <= album.value()->CardCount();
            const Result<TScheda> there = album.value()->ReadCard(position);
            // Two findings end here: the position lies outside the album, or another card now
            // stands there. A position that is in range but whose card cannot be read is a
            // different case and goes on to the access error. The text in the fields stays in
            // both.
            if (!inAlbum || (there && !CardIdentity(m_shownCard).isOf(*there))) {
                album.value().reset();
                ShowNotice(NoticeKind::Warning, CardGoneNotice);
                return;
            }
            // A card that could not be read could not be compared either, so it must not be
            // overwritten.
            ok = bool(there);
        }
        // When ok is false the right side is not evaluated, so WriteCard runs only after the
        // comparison has succeeded.
        if (!ok || !album.value()->WriteCard(position, card)) {
            album.value().reset();
            ShowNotice(NoticeKind::Error, ArchiveAccessError);
            return;
        }
    } else {
        const Result<int> appended = album.value()->AppendCard(card);
        if (!appended) {
            album.value().reset();
            ShowNotice(NoticeKind::Error, ArchiveAccessError);
            return;
        }
        // The album decides the place of a new card; it becomes the card's position from here on.
        position = *appended;
    }
    // From now on the card counts as saved: another save overwrites it instead of appending a
    // second one. StoreCardPhoto also reads the position from here, so this must come first.
    lblPosizione->setText(QString::number(position));
    // The file now holds the edited card. With the old one kept here, the next save would compare
    // the wrong card and could refuse to write.
    m_shownCard = card;
    album.value().reset();

    // The card is already in the album at this point, so a failure of the photo does not undo it.
    // The user then gets two messages: the card was saved, and the photo was not.
    const Status photoStored = StoreCardPhoto();
    ShowNotice(NoticeKind::Information, positionText.isEmpty() ? SavedNew : SavedExisting);
    if (!photoStored)
        ShowNotice(NoticeKind::Warning, PhotoNotStored.arg(photoStored.error()));
}

void TfrmAlbum::newCard()
{
    ClearCard();
}

void TfrmAlbum::duplicate()
{
    // An empty position is the sign of a card that is not in the album yet.
    if (trimmed(lblPosizione->text()).isEmpty()) {
        ShowNotice(NoticeKind::Warning, DuplicateNeedsSaved);
        return;
    }
    // With the position cleared, the next save appends a card and leaves the one copied from
    // alone. The text boxes and the check box keep their values; the fields in the hidden labels
    // and the photo are not carried over.
    for (QLabel *l : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03, lblPosizione})
        l->clear();
    showPlaceholder();
    txtTitolo->setFocus();
    ShowNotice(NoticeKind::Information, DuplicateReady);
}

// ---- Photos ---------------------------------------------------------------------------------

void TfrmAlbum::LoadCardPhoto()
{
    bool ok = false;
    const int position = trimmed(lblPosizione->text()).toInt(&ok);
    // Without a usable position there is no photo path to build, so the placeholder is shown. This
    // early return also skips the decoding ahead at the end.
    if (!ensureStoreFolder(PhotoStoreFolder) || !ok) {
        showPlaceholder();
        return;
    }
    // A photo belongs to its card only through the album name and the position, so both labels
    // must already describe the card being shown.
    const QString path = PhotoPath(lblNome->text(), position);
    CardPhotoFile file = m_previews->read(path, previewSize());
    switch (file.state) {
    case CardPhotoFile::State::Read:
        // The photo is moved out of the result, which is not used for it again.
        setPhoto(std::move(file.photo));
        break;
    case CardPhotoFile::State::Unreadable:
        // The photo is there but could not be read: the placeholder shows, and saving the card's
        // text leaves that file alone.
        setPhoto(CardPhoto::standInForUnreadable(imgBianco->image(), PhotoFrame));
        break;
    // No stored photo is an ordinary state. Unlike the unreadable one, it does not hold back the
    // next save.
    case CardPhotoFile::State::Missing:
        showPlaceholder();
        break;
    }

    // The photos that cmdIndietro and cmdAvanti lead to are decoded while this card is on screen.
    const int cards = AlbumFile::CardCountOf(trimmed(lblFile->text()));
    QStringList neighbours;
    for (const NavigationCommand command : {NavigationCommand::Next, NavigationCommand::Previous}) {
        // Asks the same function that serves the buttons, so the photos prepared are those the
        // buttons will lead to. Nothing moves here; only the answer is used.
        const NavigationStep step = navigate(command, lblPosizione->text(), cards);
        // Skips steps that show no card, and those that lead back to the card already on screen.
        if (step.kind == NavigationStep::ShowCard && step.position != position)
            neighbours << PhotoPath(lblNome->text(), step.position);
    }
    // Passes the same size as the read above, so that the neighbours are decoded as LoadCardPhoto
    // will ask for them.
    m_previews->decodeAhead(path, neighbours, previewSize());
}

// Called by save once the position label is set and the album is closed. Success is also returned
// when the photo is left alone on purpose, so save warns only about a real failure.
Status TfrmAlbum::StoreCardPhoto()
{
    bool ok = false;
    const int position = trimmed(lblPosizione->text()).toInt(&ok);
    // This text ends up in the place of %1 in PhotoNotStored.
    if (!ok)
        return Status::failure(QStringLiteral("la scheda non ha una posizione nell'album"));
    if (const Status folder = ensureStoreFolder(PhotoStoreFolder); !folder)
        return folder;
    // The stored photo could not be read when the card was shown and the user has not replaced
    // or deleted it since: it stays as it is.
    if (m_photo->standsInForUnreadable())
        return {};
    // The picture stays on screen whatever happens, so that another save can store it.
    const QString path = PhotoPath(lblNome->text(), position);
    const Status stored = m_photo->saveTo(path);
    // Done whether or not saving worked: the file may have changed either way, and a picture
    // decoded earlier must not be shown for this path again.
    m_previews->forget(path);
    return stored;
}

void TfrmAlbum::loadPhotoFromFile()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap.");
    request.filters = QStringList{QStringLiteral("Immagine JPEG (*.jpg *.jpeg)"), QStringLiteral("Immagine Bitmap (*.bmp)"),
                                  QStringLiteral("Foto RAW (*.cr2 *.cr3 *.nef *.arw *.raf *.orf *.rw2 *.dng)")};
    const QString path = Desktop::instance().openFileName(request);
    // An empty path means that the dialog was cancelled; photo and fields stay as they are.
    if (path.isEmpty())
        return;
    Result<CardPhoto> loaded = loadPictureFile(path, previewSize());
    if (loaded) {
        // The picture is only in the editor so far. The stored photo changes when the card is
        // saved.
        setPhoto(std::move(loaded.value()));
        // Runs only after the picture has loaded, so a file that cannot be used as a photo fills
        // no fields.
        fillFromPhotoFacts(path);
    } else if (!m_photo->standsInForUnreadable()) { // no other photo was loaded: an unreadable one stays safe
        showPlaceholder();
    }
}

void TfrmAlbum::fillFromPhotoFacts(const QString &path)
{
    // Only empty fields are filled: what the card already says is never changed.
    const bool needsDate = trimmed(txtData->text()).isEmpty();
    const bool needsCamera = trimmed(txtFotocamera->text()).isEmpty();
    // With both fields already filled, the file need not be read a second time.
    if (!needsDate && !needsCamera)
        return;
    const Result<PhotoFacts> facts = readPhotoFacts(path);
    // No message: the photo itself is loaded by now, and the user can still fill in the fields by
    // hand.
    if (!facts)
        return;
    if (needsDate)
        txtData->setText(facts->dateText());
    if (needsCamera)
        txtFotocamera->setText(facts->camera());
}

// Writes the photo on screen to a file of the user's choice. It needs no card position and touches
// neither the album nor the photo store, so it works for a card not saved yet.
void TfrmAlbum::savePhotoToFile()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg.");
    request.filters = QStringList{QStringLiteral("File Jpeg (*.jpg)")};
    request.proposedName = QStringLiteral("Foto.jpg");
    request.confirmOverwrite = true;
    // A name typed without an extension gets ".jpg" from the dialog, which then asks before
    // replacing a file of that name; the name it gives back is the one written.
    request.defaultSuffix = QStringLiteral("jpg");
    const QString path = Desktop::instance().saveFileName(request);
    if (path.isEmpty())
        return;
    if (!m_photo->saveTo(path, true))
        ShowNotice(NoticeKind::Warning, PhotoFileNotWritten);
}

void TfrmAlbum::deletePhoto()
{
    showPlaceholder();
}

void TfrmAlbum::zoomPhoto()
{
    // Lives on the stack, which is enough because exec returns only when the dialog is closed.
    TfrmZoom zoom(this);
    // Decoded at the size the zoom can show, not in full.
    zoom.setPhoto(m_photo->fitted(TfrmZoom::photoArea(screen())));
    zoom.exec();
}

void TfrmAlbum::importFolder()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Selezionare la cartella che contiene le foto da importare.");
    const QString folder = Desktop::instance().folderName(request);
    if (folder.isEmpty())
        return;
    // The album name exactly as its file has it: it names the photo files.
    FolderImportRun run(this, trimmed(lblFile->text()), lblNome->text());
    connect(&run, &FolderImportRun::cardAdded, this, &TfrmAlbum::photoImported);
    const std::optional<FolderImport::Summary> summary = run.exec(folder);
    // No summary, or 0 as the first position, means there is no new card to go to. Positions start
    // at 1, so 0 cannot be a card. The editor then stays on its present card.
    if (!summary || summary->firstAdded == 0)
        return;
    // Starts out as a failure, so that an album that does not open and a card that cannot be read
    // end in the same message below.
    Result<TScheda> card = Result<TScheda>::failure(QString());
    {
        // Closed before the photo is loaded.
        auto album = AlbumFile::OpenExisting(trimmed(lblFile->text()));
        if (album)
            card = album.value()->ReadCard(summary->firstAdded);
    }
    if (!card) {
        ShowNotice(NoticeKind::Error, ArchiveAccessError);
        return;
    }
    // Goes to the first of the imported cards; the fields of the card shown before are replaced.
    ShowCard(*card, summary->firstAdded);
}

void TfrmAlbum::openContactSheet()
{
    TfrmProvini sheet(trimmed(lblFile->text()), lblNome->text(), this);
    // Connected before the sheet runs, so that a mark changed there reaches the check box of the
    // card open behind it.
    connect(&sheet, &TfrmProvini::markWritten, this, &TfrmAlbum::markWrittenElsewhere);
    // Evaluated from left to right: a sheet that fails to load is not opened, and the chosen card
    // is asked for only after the dialog was accepted.
    if (!sheet.load() || sheet.exec() != QDialog::Accepted || !sheet.chosenCard())
        return;
    // The card comes from the sheet without being read from the album again. The sheet still
    // exists here, and ShowCard keeps its own copy in m_shownCard.
    ShowCard(sheet.chosenCard()->card, sheet.chosenCard()->position);
}

void TfrmAlbum::openAlbumBook()
{
    TfrmImpaginazione::openFor(this, trimmed(lblFile->text()), lblNome->text());
}

// For position 7 the label must read "7" and the card must be the one shown. A new card has an
// empty label and so never matches.
void TfrmAlbum::markWrittenElsewhere(int position, bool marked, const CardIdentity &card)
{
    // Only the check box: the other fields keep whatever the user typed and has not saved yet. The
    // album may have been rewritten since this card was shown, and another card put at its place.
    if (trimmed(lblPosizione->text()) == QString::number(position) && card.isOf(m_shownCard))
        chkSegnala->setChecked(marked);
}

// ---- Dialogs --------------------------------------------------------------------------------

void TfrmAlbum::openAttachments()
{
    TfrmAllegaCartella attachments(this);
    // Has to happen before exec, which does not return until the dialog is closed.
    attachments.loadFromEditor();
    attachments.exec();
}

// Reached from eventFilter, when a key is pressed in the date box.
void TfrmAlbum::openDatePicker()
{
    TfrmCalendario picker(this);
    picker.lblMemory->setText(QStringLiteral("data_album"));
    picker.exec();
}

void TfrmAlbum::openExport()
{
    TfrmExpAlbum exportWindow(this);
    exportWindow.exec();
}

void TfrmAlbum::openSlideshow()
{
    TfrmSlideshow_Album slideshow(this);
    // The album name exactly as its file has it: it names the photo files.
    slideshow.lblNome->setText(lblNome->text());
    slideshow.lblFile->setText(trimmed(lblFile->text()));
    slideshow.exec();
}

void TfrmAlbum::printCard()
{
    TfrmStampaAlbum dialog(this);
    dialog.exec();
}

void TfrmAlbum::previewCard()
{
    TfrmAnteprimaAlbum dialog(this);
    dialog.exec();
}

void TfrmAlbum::openSearch()
{
    TfrmTrovaAlbum search(this);
    search.lblMemory->setText(QStringLiteral("album"));
    search.exec();
}

void TfrmAlbum::openSelected()
{
    TfrmSelezionate selected(this);
    selected.exec();
}

void TfrmAlbum::showHelp()
{
    ShowHelp(this, HelpTexts::albumManagement());
}

// ---- Window events --------------------------------------------------------------------------

void TfrmAlbum::showEvent(QShowEvent *event)
{
    GradientWindow::showEvent(event);
    // Each fresh show starts with an empty new card of the album named in lblFile. A spontaneous
    // event comes from the window system, for instance after being minimised, and must not wipe
    // what the user has typed.
    if (!event->spontaneous())
        ClearCard();
}

void TfrmAlbum::closeEvent(QCloseEvent *event)
{
    // Leaving the editor always leads back to the start window; nothing is saved on the way.
    if (TfrmAvvio *start = Windows::instance().frmAvvio)
        start->show();
    event->accept();
}

bool TfrmAlbum::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends this event to the focused box before it looks for shortcuts; a box that accepts it
    // gets the key as ordinary input.
    if (event->type() == QEvent::ShortcutOverride) {
        // An edit box would keep Ctrl+Home and Ctrl+End for itself; the window's keys win.
        auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QShortcut *shortcut : std::as_const(m_shortcuts)) {
            if (shortcut->key() == pressed) {
                // Both lines are needed: returning true keeps the box from seeing the event, and
                // leaving it ignored tells Qt to go on to the shortcut.
                event->ignore();
                return true;
            }
        }
        // Keys that are not shortcuts of this window go on to the box, so its own editing keys
        // keep working.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return GradientWindow::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == txtData) {
        switch (key->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            // The box is read-only, so these keys would do nothing by themselves. Clearing from
            // code is the way to take a date out.
            txtData->clear();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
            // Tab must still move the focus. The modifiers are let through because they arrive as
            // key presses of their own: without them in this list, the Shift of Shift+Tab would
            // already open the calendar.
            return false;
        default:
            // Enter ends up here too, because this switch comes before the Enter handling below.
            // In the date box it therefore opens the calendar instead of moving on.
            openDatePicker();
            return true;
        }
    }
    if (!isEnterKey(event))
        return false;
    // Enter moves on through the fields in their working order.
    const QList<QLineEdit *> order = {txtTitolo, txtDescrizione, txtData, txtFotocamera, txtLocation, txtFotografo,
                                      txtAccessori, txtFotoritocco, txtAbiti, txtTrucco, txtGiudizio, txtNote};
    // The cast pointer is only compared with the entries and not followed, so it does not matter
    // if the watched object is no line edit; it is then not found and gives -1.
    const qsizetype at = order.indexOf(static_cast<QLineEdit *>(watched));
    if (at < 0)
        return false;
    // The remainder closes the circle. With 12 boxes, txtNote at index 11 gives (11 + 1) % 12 = 0,
    // which is txtTitolo again.
    order.at((at + 1) % order.size())->setFocus();
    // The key is used up here, so the box does not handle Enter as well.
    return true;
}
