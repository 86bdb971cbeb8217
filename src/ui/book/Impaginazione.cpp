#include "ui/book/Impaginazione.h"

#include "core/book/BookEdits.h"
#include "core/book/BookFile.h"
#include "core/book/BookOpening.h"
#include "core/sheet/SheetCards.h"
#include "core/book/BookPhotos.h"
#include "core/book/SpreadPlanning.h"
#include "core/help/HelpTexts.h"
#include "core/system/Desktop.h"
#include "core/system/Messages.h"
#include "ui/book/AggiungiFoto.h"
#include "ui/book/SpreadPictures.h"
#include "ui/book/SpreadStrip.h"
#include "ui/book/SpreadView.h"
#include "ui/widgets/StoppableProgress.h"
#include "ui/widgets/Guida.h"
#include "ui/widgets/HoverHints.h"
#include "ui/widgets/Widgets.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

using namespace confettia;

namespace {

const QString Caption = QStringLiteral(" Impaginazione album");
const QString NothingMarked = QStringLiteral("Attenzione: non ci sono foto selezionate da impaginare.");
const QString WithoutPhoto = QStringLiteral("Foto selezionate senza immagine, non impaginate: %1");
const QString DroppedSince = QStringLiteral(
    "Schede cancellate o modificate dopo l'ultima impaginazione, tolte dal libro: %1");
const QString Damaged = QStringLiteral(
    "Il libro salvato di questo album non si può leggere (%1).\r\n\r\nIl file è stato messo da parte come:\r\n%2"
    "\r\n\r\nViene proposta una nuova impaginazione delle foto selezionate.");
const QString NotSaved = QStringLiteral("Attenzione: il libro non è stato salvato (%1).");
const QString AskReformat = QStringLiteral(
    "Il libro è stato modificato a mano. Con il nuovo formato tutte le foto verranno impaginate di nuovo e le "
    "modifiche andranno perse.\r\n\r\nCambiare il formato?");
const QString AskLayOutAgain = QStringLiteral(
    "Impaginare di nuovo tutto il libro? Le %1 foto torneranno nell'ordine dell'album e le modifiche fatte a mano "
    "andranno perse.");
const QString AlbumRewritten = QStringLiteral(
    "Attenzione: l'album è stato modificato altrove dopo l'apertura di questa finestra. Il libro ora segue le "
    "schede dove sono adesso: controllarlo prima di esportarlo. Nessun file è stato scritto.");
const QString NothingToAdd = QStringLiteral("Tutte le foto dell'album sono già nel libro.");
const QString NotAdded = QStringLiteral("Foto che non si possono leggere, non aggiunte: %1");
const QString AskReplace = QStringLiteral(
    "Nella cartella scelta ci sono già %1 file di questo libro (%2).\r\n\r\nSostituirli?");
// The codes of cards named in a notice, one a line; a card without a code said so.
QStringList codeLines(const QStringList &codes)
{
    QStringList lines;
    for (const QString &code : codes)
        lines << (code.trimmed().isEmpty() ? QStringLiteral("(senza codice)") : code.trimmed());
    return lines;
}

// Photos of the book named as the contact sheet names their cards.
QStringList codesOf(const QList<BookPhoto> &photos)
{
    QStringList codes;
    for (const BookPhoto &photo : photos)
        codes << cardCaption(photo.code, photo.title, photo.position);
    return codes;
}

QPushButton *makeBarButton(QWidget *parent, const QString &objectName, const QString &text)
{
    QPushButton *button = makeTextButton(parent, objectName, text, QRect(), ButtonLook::Plain);
    button->setFont(namedFont(QStringLiteral("Verdana"), 9, true));
    button->setMinimumHeight(28);
    return button;
}

QDoubleSpinBox *makeMillimetres(QWidget *parent, const QString &objectName, const QString &name, double most)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(objectName);
    box->setAccessibleName(name);
    box->setRange(0, most);
    box->setDecimals(1);
    box->setSingleStep(1);
    box->setSuffix(QStringLiteral(" mm"));
    box->setKeyboardTracking(false);
    return box;
}

} // namespace

// One change of the book, undone and redone by putting back the book as it was before or after.
class BookChange : public QUndoCommand
{
public:
    BookChange(TfrmImpaginazione *window, const QString &name, Book before, std::optional<BookPhoto> chosenBefore,
               Book after, std::optional<BookPhoto> chosenAfter)
        : QUndoCommand(name), m_window(window), m_before(std::move(before)), m_after(std::move(after)),
          m_chosenBefore(std::move(chosenBefore)), m_chosenAfter(std::move(chosenAfter))
    {
    }
    void undo() override { m_window->setBookState(m_before, m_chosenBefore); }
    void redo() override { m_window->setBookState(m_after, m_chosenAfter); }

private:
    TfrmImpaginazione *m_window;
    Book m_before;
    Book m_after;
    std::optional<BookPhoto> m_chosenBefore;
    std::optional<BookPhoto> m_chosenAfter;
};

TfrmImpaginazione::TfrmImpaginazione(QString albumFile, QString albumName, QWidget *parent)
    : QDialog(parent), m_albumFile(std::move(albumFile)), m_albumName(std::move(albumName))
{
    setObjectName(QStringLiteral("frmImpaginazione"));
    setWindowTitle(Caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    fillBackground(this, Colours::AliceBlue);
    m_undo = new QUndoStack(this);
    m_pictures = new SpreadPictures(m_albumName, this);
    buildWindow();
    resize(1240, 700);
    setWindowState(Qt::WindowMaximized);
}

TfrmImpaginazione::~TfrmImpaginazione()
{
    // The views paint from the book: they go before it.
    delete imgDoppiaPagina;
    delete lstDoppiePagine;
}

void TfrmImpaginazione::buildWindow()
{
    imgDoppiaPagina = new SpreadView(this);
    imgDoppiaPagina->setObjectName(QStringLiteral("imgDoppiaPagina"));
    imgDoppiaPagina->setAccessibleName(QStringLiteral("Doppia pagina"));

    lblPagine = new QLabel(this);
    lblPagine->setObjectName(QStringLiteral("lblPagine"));
    lblPagine->setFont(namedFont(QStringLiteral("Verdana"), 10, true));
    lblPagine->setAlignment(Qt::AlignCenter);

    lstDoppiePagine = new SpreadStrip(this);
    lstDoppiePagine->setObjectName(QStringLiteral("lstDoppiePagine"));
    lstDoppiePagine->setAccessibleName(QStringLiteral("Doppie pagine"));
    lstDoppiePagine->setFixedHeight(SpreadStripDelegate::SpreadHeight + 18 + 12 + 24);

    auto *spreadColumn = new QVBoxLayout;
    spreadColumn->setSpacing(6);
    spreadColumn->addWidget(imgDoppiaPagina, 1);
    spreadColumn->addWidget(lblPagine);
    spreadColumn->addWidget(lstDoppiePagine);

    lblStato = new QLabel(this);
    lblStato->setObjectName(QStringLiteral("lblStato"));
    lblStato->setFont(namedFont(QStringLiteral("Verdana"), 9));
    lblStato->setMinimumHeight(22);
    lblStato->setIndent(12);
    m_hints = new HoverHints(lblStato);

    auto *side = new QScrollArea(this);
    side->setObjectName(QStringLiteral("pnlComandi"));
    side->setFrameShape(QFrame::NoFrame);
    side->setWidgetResizable(true);
    side->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *sideContent = new QWidget;
    fillBackground(sideContent, Colours::AliceBlue);
    auto *sideLayout = new QVBoxLayout(sideContent);
    sideLayout->setContentsMargins(0, 0, 4, 0);
    sideLayout->addWidget(buildFormatPanel());
    sideLayout->addWidget(buildBar());
    sideLayout->addStretch(1);
    side->setWidget(sideContent);
    side->setFixedWidth(290);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(10, 10, 10, 4);
    body->setSpacing(10);
    body->addLayout(spreadColumn, 1);
    body->addWidget(side);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(0);
    layout->addLayout(body, 1);
    layout->addWidget(lblStato);

    m_hints->setHint(imgDoppiaPagina, QStringLiteral(
        "Clic o Tab e frecce: scegli una foto. Trascina una foto su un'altra per scambiarle. Pag Su / Pag Giù: "
        "doppia pagina precedente o successiva."));
    m_hints->setHint(lstDoppiePagine, QStringLiteral(
        "Tutte le doppie pagine del libro: scegline una per vederla in grande, o trascinaci sopra una foto per "
        "scambiarla."));

    const auto lookup = [pictures = m_pictures](int position, int side) { return pictures->picture(position, side); };
    imgDoppiaPagina->setPictures(lookup);
    lstDoppiePagine->stripDelegate()->setPictures(lookup);
    connect(m_pictures, &SpreadPictures::pictureReady, this, [this] {
        imgDoppiaPagina->update();
        lstDoppiePagine->viewport()->update();
    });

    connect(imgDoppiaPagina, &SpreadView::photoChosen, this, &TfrmImpaginazione::choosePhoto);
    connect(imgDoppiaPagina, &SpreadView::photoStep, this, &TfrmImpaginazione::stepPhoto);
    connect(imgDoppiaPagina, &SpreadView::spreadStep, this, [this](int step) { showSpread(m_spread + step); });
    connect(imgDoppiaPagina, &SpreadView::spreadEnd, this,
            [this](bool last) { showSpread(last ? m_book.spreadCount() - 1 : 0); });
    connect(imgDoppiaPagina, &SpreadView::swapRequested, this, &TfrmImpaginazione::swapPhotos);
    connect(imgDoppiaPagina, &SpreadView::resized, this, &TfrmImpaginazione::updatePictures);
    connect(lstDoppiePagine, &SpreadStrip::swapRequested, this, &TfrmImpaginazione::swapPhotos);
    connect(lstDoppiePagine, &SpreadStrip::visibleAreaChanged, this, &TfrmImpaginazione::updatePictures);
    connect(lstDoppiePagine, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        showSpread(index.row());
        focusSpread();
    });
    connect(lstDoppiePagine, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        showSpread(index.row());
        focusSpread();
    });

    connect(m_undo, &QUndoStack::canUndoChanged, this, &TfrmImpaginazione::updateActions);
    connect(m_undo, &QUndoStack::canRedoChanged, this, &TfrmImpaginazione::updateActions);

    struct Key
    {
        QKeySequence keys;
        std::function<void()> action;
    };
    const Key keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Left), [this] { movePhoto(false); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Right), [this] { movePhoto(true); }},
        {QKeySequence(Qt::Key_Delete), [this] { removePhoto(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_D), [this] { nextArrangement(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { cmdAnnullaModifica->click(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { cmdRipetiModifica->click(); }},
        {QKeySequence(Qt::Key_F1), [this] { ShowHelp(this, HelpTexts::albumBook()); }},
    };
    for (const Key &key : keys) {
        auto *shortcut = new QShortcut(key.keys, this);
        connect(shortcut, &QShortcut::activated, this, key.action);
    }
}

QWidget *TfrmImpaginazione::buildFormatPanel()
{
    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("pnlFormato"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *form = new QFormLayout(panel);
    form->setContentsMargins(8, 8, 8, 8);
    form->setVerticalSpacing(6);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const QFont labelFont = namedFont(QStringLiteral("Verdana"), 9, true);
    const QFont fieldFont = namedFont(QStringLiteral("Verdana"), 9);

    auto *heading = new QLabel(QStringLiteral("Formato del libro"), panel);
    heading->setFont(namedFont(QStringLiteral("Verdana"), 10, true));
    form->addRow(heading);

    const auto addRow = [&](const QString &text, QWidget *field) {
        auto *label = new QLabel(text, panel);
        label->setFont(labelFont);
        label->setWordWrap(true);
        label->setBuddy(field);
        field->setFont(fieldFont);
        field->setAccessibleName(text);
        form->addRow(label, field);
    };

    cboFormato = new QComboBox(panel);
    cboFormato->setObjectName(QStringLiteral("cboFormato"));
    for (const PageSize &size : pageSizes())
        cboFormato->addItem(size.name);
    addRow(QStringLiteral("Formato"), cboFormato);

    spnPagine = new QSpinBox(panel);
    spnPagine->setObjectName(QStringLiteral("spnPagine"));
    spnPagine->setRange(MinBookPages, MaxBookPages);
    spnPagine->setSingleStep(2);
    spnPagine->setKeyboardTracking(false);
    addRow(QStringLiteral("Pagine"), spnPagine);

    spnFotoPerPagina = new QSpinBox(panel);
    spnFotoPerPagina->setObjectName(QStringLiteral("spnFotoPerPagina"));
    spnFotoPerPagina->setRange(1, MaxPhotosPerPageLimit);
    spnFotoPerPagina->setKeyboardTracking(false);
    addRow(QStringLiteral("Foto per pagina, al massimo"), spnFotoPerPagina);

    spnAbbondanza = makeMillimetres(panel, QStringLiteral("spnAbbondanza"), QStringLiteral("Abbondanza"), MaxBleedMm);
    addRow(QStringLiteral("Abbondanza"), spnAbbondanza);
    spnMargine = makeMillimetres(panel, QStringLiteral("spnMargine"), QStringLiteral("Margine"), MaxMarginMm);
    addRow(QStringLiteral("Margine"), spnMargine);
    spnSpazio = makeMillimetres(panel, QStringLiteral("spnSpazio"), QStringLiteral("Spazio tra le foto"), MaxGapMm);
    addRow(QStringLiteral("Spazio tra le foto"), spnSpazio);

    cboFondo = new QComboBox(panel);
    cboFondo->setObjectName(QStringLiteral("cboFondo"));
    cboFondo->addItems({backgroundName(BookBackground::Bianco), backgroundName(BookBackground::Nero)});
    addRow(QStringLiteral("Fondo"), cboFondo);

    chkGuide = new QCheckBox(QStringLiteral("Mostra guide"), panel);
    chkGuide->setObjectName(QStringLiteral("chkGuide"));
    chkGuide->setAccessibleName(QStringLiteral("Mostra guide"));
    chkGuide->setFont(labelFont);
    chkGuide->setChecked(true);
    form->addRow(chkGuide);

    m_hints->setHint(cboFormato, QStringLiteral("La misura di una pagina rifilata; una doppia pagina è due pagine affiancate."));
    m_hints->setHint(spnPagine, QStringLiteral("Le pagine del libro, in numero pari, da 10 a 100."));
    m_hints->setHint(spnFotoPerPagina, QStringLiteral("Quante foto può tenere al massimo una pagina."));
    m_hints->setHint(spnAbbondanza, QStringLiteral(
        "Il fondo stampato oltre il bordo di rifilo, perché il taglio non lasci un filo bianco."));
    m_hints->setHint(spnMargine, QStringLiteral("La distanza delle foto dal bordo di rifilo e dalla piega."));
    m_hints->setHint(spnSpazio, QStringLiteral("Lo spazio tra due foto vicine sulla stessa pagina."));
    m_hints->setHint(cboFondo, QStringLiteral("Il colore della pagina dove non ci sono foto."));
    m_hints->setHint(chkGuide, QStringLiteral(
        "Mostra le linee di rifilo, di abbondanza, della piega e dell'area sicura (non vengono stampate)."));

    connect(cboFormato, &QComboBox::currentIndexChanged, this, &TfrmImpaginazione::formatEdited);
    connect(spnPagine, &QSpinBox::valueChanged, this, &TfrmImpaginazione::formatEdited);
    connect(spnFotoPerPagina, &QSpinBox::valueChanged, this, &TfrmImpaginazione::formatEdited);
    connect(spnAbbondanza, &QDoubleSpinBox::valueChanged, this, &TfrmImpaginazione::formatEdited);
    connect(spnMargine, &QDoubleSpinBox::valueChanged, this, &TfrmImpaginazione::formatEdited);
    connect(spnSpazio, &QDoubleSpinBox::valueChanged, this, &TfrmImpaginazione::formatEdited);
    connect(cboFondo, &QComboBox::currentIndexChanged, this, &TfrmImpaginazione::formatEdited);
    connect(chkGuide, &QCheckBox::toggled, this, [this](bool shown) { imgDoppiaPagina->setGuides(shown); });
    return panel;
}

QWidget *TfrmImpaginazione::buildBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("pnlModifiche"));
    auto *column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(5);

    const auto heading = [&](const QString &text) {
        auto *label = new QLabel(text, bar);
        label->setFont(namedFont(QStringLiteral("Verdana"), 10, true));
        column->addSpacing(4);
        column->addWidget(label);
    };
    const auto pair = [&](QPushButton *a, QPushButton *b) {
        auto *row = new QHBoxLayout;
        row->setSpacing(5);
        row->addWidget(a);
        row->addWidget(b);
        column->addLayout(row);
    };

    heading(QStringLiteral("Foto scelta"));
    cmdPaginaPrecedente = makeBarButton(bar, QStringLiteral("cmdPaginaPrecedente"), QStringLiteral("Pagina precedente"));
    cmdPaginaSuccessiva = makeBarButton(bar, QStringLiteral("cmdPaginaSuccessiva"), QStringLiteral("Pagina successiva"));
    pair(cmdPaginaPrecedente, cmdPaginaSuccessiva);
    cmdDoppiaPagina = makeBarButton(bar, QStringLiteral("cmdDoppiaPagina"), QStringLiteral("Doppia pagina"));
    cmdDoppiaPagina->setCheckable(true);
    cmdTogli = makeBarButton(bar, QStringLiteral("cmdTogli"), QStringLiteral("Togli dal libro"));
    pair(cmdDoppiaPagina, cmdTogli);

    heading(QStringLiteral("Libro"));
    cmdAltraDisposizione = makeBarButton(bar, QStringLiteral("cmdAltraDisposizione"), QStringLiteral("Altra disposizione"));
    cmdAggiungiFoto = makeBarButton(bar, QStringLiteral("cmdAggiungiFoto"), QStringLiteral("Aggiungi foto..."));
    pair(cmdAltraDisposizione, cmdAggiungiFoto);
    cmdImpagina = makeBarButton(bar, QStringLiteral("cmdImpagina"), QStringLiteral("Impagina di nuovo"));
    column->addWidget(cmdImpagina);
    cmdAnnullaModifica = makeBarButton(bar, QStringLiteral("cmdAnnullaModifica"), QStringLiteral("Annulla modifica"));
    cmdRipetiModifica = makeBarButton(bar, QStringLiteral("cmdRipetiModifica"), QStringLiteral("Ripeti modifica"));
    pair(cmdAnnullaModifica, cmdRipetiModifica);

    heading(QStringLiteral("Stampa"));
    cmdEsporta = makeBarButton(bar, QStringLiteral("cmdEsporta"), QStringLiteral("Esporta per il laboratorio"));
    column->addWidget(cmdEsporta);
    cmdAnteprimaPdf = makeBarButton(bar, QStringLiteral("cmdAnteprimaPdf"), QStringLiteral("Anteprima PDF"));
    column->addWidget(cmdAnteprimaPdf);
    column->addSpacing(8);
    cmdChiudi = makeBarButton(bar, QStringLiteral("cmdChiudi"), QStringLiteral("Chiudi"));
    column->addWidget(cmdChiudi);

    const auto shown = [](const QString &name, Qt::KeyboardModifiers mods, Qt::Key key) {
        return QStringLiteral("%1 (%2)").arg(name, QKeySequence(mods | key).toString(QKeySequence::NativeText));
    };
    cmdPaginaPrecedente->setToolTip(shown(QStringLiteral("Pagina precedente"), Qt::ControlModifier, Qt::Key_Left));
    cmdPaginaSuccessiva->setToolTip(shown(QStringLiteral("Pagina successiva"), Qt::ControlModifier, Qt::Key_Right));
    cmdTogli->setToolTip(shown(QStringLiteral("Togli dal libro"), Qt::NoModifier, Qt::Key_Delete));
    cmdAltraDisposizione->setToolTip(shown(QStringLiteral("Altra disposizione"), Qt::ControlModifier, Qt::Key_D));
    cmdAnnullaModifica->setToolTip(shown(QStringLiteral("Annulla modifica"), Qt::ControlModifier, Qt::Key_Z));
    cmdRipetiModifica->setToolTip(shown(QStringLiteral("Ripeti modifica"), Qt::ControlModifier, Qt::Key_Y));

    m_hints->setHint(cmdPaginaPrecedente, QStringLiteral("Sposta la foto scelta alla fine della pagina precedente."));
    m_hints->setHint(cmdPaginaSuccessiva, QStringLiteral("Sposta la foto scelta all'inizio della pagina successiva."));
    m_hints->setHint(cmdDoppiaPagina, QStringLiteral(
        "La foto scelta occupa da sola tutta la doppia pagina, abbondanza compresa, o torna su una pagina."));
    m_hints->setHint(cmdTogli, QStringLiteral("Togli la foto scelta dal libro: la scheda resta selezionata nell'album."));
    m_hints->setHint(cmdAltraDisposizione, QStringLiteral("Prova un'altra disposizione delle foto della pagina."));
    m_hints->setHint(cmdAggiungiFoto, QStringLiteral("Aggiungi al libro foto dell'album che non ci sono ancora."));
    m_hints->setHint(cmdImpagina, QStringLiteral("Impagina di nuovo tutte le foto del libro nell'ordine dell'album."));
    m_hints->setHint(cmdAnnullaModifica, QStringLiteral("Annulla l'ultima modifica del libro."));
    m_hints->setHint(cmdRipetiModifica, QStringLiteral("Ripeti la modifica annullata."));
    m_hints->setHint(cmdEsporta, QStringLiteral(
        "Scrivi in una cartella un file JPEG a 300 ppi per ogni doppia pagina, da consegnare al laboratorio."));
    m_hints->setHint(cmdAnteprimaPdf, QStringLiteral("Salva un PDF del libro da mandare agli sposi."));
    m_hints->setHint(cmdChiudi, QStringLiteral("Chiudi l'impaginazione: il libro è già salvato."));

    connect(cmdPaginaPrecedente, &QPushButton::clicked, this, [this] { movePhoto(false); });
    connect(cmdPaginaSuccessiva, &QPushButton::clicked, this, [this] { movePhoto(true); });
    connect(cmdDoppiaPagina, &QPushButton::clicked, this, &TfrmImpaginazione::toggleDoublePage);
    connect(cmdTogli, &QPushButton::clicked, this, &TfrmImpaginazione::removePhoto);
    connect(cmdAltraDisposizione, &QPushButton::clicked, this, &TfrmImpaginazione::nextArrangement);
    connect(cmdAggiungiFoto, &QPushButton::clicked, this, &TfrmImpaginazione::addPhotos);
    connect(cmdImpagina, &QPushButton::clicked, this, &TfrmImpaginazione::layOutAgain);
    connect(cmdAnnullaModifica, &QPushButton::clicked, this, [this] {
        m_undo->undo();
        focusSpread();
    });
    connect(cmdRipetiModifica, &QPushButton::clicked, this, [this] {
        m_undo->redo();
        focusSpread();
    });
    connect(cmdEsporta, &QPushButton::clicked, this, &TfrmImpaginazione::exportForLab);
    connect(cmdAnteprimaPdf, &QPushButton::clicked, this, &TfrmImpaginazione::writePreviewPdf);
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
    return bar;
}

// ---- Opening --------------------------------------------------------------------------------

bool TfrmImpaginazione::load()
{
    const Result<BookOpening> opened = openAlbumBook(m_albumFile, m_albumName);
    if (!opened) {
        ShowNotice(NoticeKind::Error, QStringLiteral("%1\r\n\r\n%2").arg(ArchiveAccessError, opened.error()));
        return false;
    }
    const BookOpening &opening = *opened;
    if (!opening.damage.isEmpty())
        ShowNotice(NoticeKind::Warning, Damaged.arg(opening.damage, QDir::toNativeSeparators(opening.setAsidePath)));
    if (opening.laidOutAnew || opening.outcome != BookOpening::Outcome::Open) {
        if (!opening.markedWithoutPhoto.isEmpty())
            ShowListNotice(NoticeKind::Warning, WithoutPhoto.arg(opening.markedWithoutPhoto.size()),
                           codeLines(opening.markedWithoutPhoto));
    }
    switch (opening.outcome) {
    case BookOpening::Outcome::NothingMarked:
        // Marked cards that all lack their photo have been named just now.
        if (opening.markedWithoutPhoto.isEmpty())
            ShowNotice(NoticeKind::Warning, NothingMarked);
        return false;
    case BookOpening::Outcome::TooMany:
        ShowNotice(NoticeKind::Warning, opening.tooMany->text());
        return false;
    case BookOpening::Outcome::Open:
        break;
    }
    if (!opening.dropped.isEmpty())
        ShowListNotice(NoticeKind::Warning, DroppedSince.arg(opening.dropped.size()), codeLines(codesOf(opening.dropped)));

    m_book = opening.book;
    m_spread = 0;
    m_chosen.reset();
    m_undo->clear();
    imgDoppiaPagina->setBook(&m_book, m_spread);
    lstDoppiePagine->stripModel()->setBook(&m_book);
    formatToControls();
    if (opening.needsSaving())
        saveBook();
    showSpread(0);
    focusSpread();
    return true;
}

void TfrmImpaginazione::openFor(QWidget *opener, const QString &albumFile, const QString &albumName)
{
    TfrmImpaginazione window(albumFile, albumName, opener);
    if (!window.load())
        return;
    window.exec();
}

// ---- Showing --------------------------------------------------------------------------------

std::optional<PhotoPlace> TfrmImpaginazione::chosenPlace() const
{
    if (!m_chosen)
        return std::nullopt;
    return m_book.placeOf(*m_chosen);
}

void TfrmImpaginazione::showSpread(int spread)
{
    const int count = m_book.spreadCount();
    if (count <= 0)
        return;
    m_spread = std::clamp(spread, 0, count - 1);
    // The chosen photo stays chosen only while it is on the spread shown.
    if (const std::optional<PhotoPlace> place = chosenPlace(); !place || spreadOfPage(place->page) != m_spread)
        m_chosen.reset();
    imgDoppiaPagina->setBook(&m_book, m_spread);
    imgDoppiaPagina->setChosen(chosenPlace());
    const QModelIndex row = lstDoppiePagine->stripModel()->index(m_spread);
    if (lstDoppiePagine->currentIndex() != row)
        lstDoppiePagine->setCurrentIndex(row);
    lstDoppiePagine->scrollTo(row);
    lblPagine->setText(spreadLabel(m_spread, int(m_book.pages.size())));
    updateActions();
    updatePictures();
}

void TfrmImpaginazione::choosePhoto(const PhotoPlace &place)
{
    if (!m_book.holds(place))
        return;
    m_chosen = m_book.photoAt(place);
    if (spreadOfPage(place.page) != m_spread)
        showSpread(spreadOfPage(place.page));
    imgDoppiaPagina->setChosen(place);
    updateActions();
}

void TfrmImpaginazione::stepPhoto(int step)
{
    const QList<BookPhoto> photos = m_book.photos();
    if (photos.isEmpty())
        return;
    qsizetype at = -1;
    if (m_chosen) {
        for (qsizetype i = 0; i < photos.size(); ++i) {
            if (photos[i].sameCard(*m_chosen))
                at = i;
        }
    }
    qsizetype to = 0;
    if (at < 0) {
        // Nothing chosen yet: the first (or last) photo of the spread on screen.
        const QList<PlacedPhoto> here = m_book.spreadPhotos(m_spread);
        if (here.isEmpty())
            return;
        choosePhoto(step > 0 ? here.first().place : here.last().place);
        return;
    }
    to = std::clamp<qsizetype>(at + step, 0, photos.size() - 1);
    if (const std::optional<PhotoPlace> place = m_book.placeOf(photos[to]))
        choosePhoto(*place);
}

void TfrmImpaginazione::focusSpread()
{
    imgDoppiaPagina->setFocus(Qt::OtherFocusReason);
}

void TfrmImpaginazione::updateActions()
{
    const std::optional<PhotoPlace> place = chosenPlace();
    const bool chosen = place.has_value();
    cmdPaginaPrecedente->setEnabled(chosen);
    cmdPaginaSuccessiva->setEnabled(chosen);
    cmdDoppiaPagina->setEnabled(chosen);
    cmdDoppiaPagina->setChecked(chosen && m_book.photoAt(*place).doublePage);
    cmdTogli->setEnabled(chosen);
    cmdAltraDisposizione->setEnabled(workingPage() > 0);
    cmdAnnullaModifica->setEnabled(m_undo->canUndo());
    cmdRipetiModifica->setEnabled(m_undo->canRedo());
    const bool hasPhotos = m_book.photoCount() > 0;
    cmdEsporta->setEnabled(hasPhotos);
    cmdAnteprimaPdf->setEnabled(hasPhotos);
    cmdImpagina->setEnabled(hasPhotos);
}

void TfrmImpaginazione::updatePictures()
{
    if (m_book.spreadCount() <= 0)
        return;
    QList<int> large;
    // The spread on screen first, then those PgUp and PgDn go to.
    for (const int spread : {m_spread, m_spread + 1, m_spread - 1}) {
        if (spread < 0 || spread >= m_book.spreadCount())
            continue;
        for (const PlacedPhoto &placed : m_book.spreadPhotos(spread))
            large << placed.photo.position;
    }
    m_pictures->wantLarge(large, imgDoppiaPagina->pictureSide());
    QList<int> small;
    for (const int row : lstDoppiePagine->visibleRows()) {
        for (const PlacedPhoto &placed : m_book.spreadPhotos(row))
            small << placed.photo.position;
    }
    m_pictures->wantSmall(small, int(SpreadStripDelegate::PictureSide * devicePixelRatioF()));
}

int TfrmImpaginazione::workingPage() const
{
    if (const std::optional<PhotoPlace> place = chosenPlace())
        return place->page;
    const SpreadPages pages = pagesOfSpread(m_spread, int(m_book.pages.size()));
    for (const int page : {pages.left, pages.right}) {
        if (page > 0 && page <= m_book.pages.size() && !m_book.page(page).photos.isEmpty()
            && !m_book.holdsSpreadPhoto(page))
            return page;
    }
    return 0;
}

// ---- The book's state -----------------------------------------------------------------------

void TfrmImpaginazione::setBookState(const Book &book, const std::optional<BookPhoto> &chosen)
{
    const bool spreadsChanged = book.spreadCount() != m_book.spreadCount();
    m_book = book;
    m_chosen = chosen;
    int spread = std::clamp(m_spread, 0, std::max(0, m_book.spreadCount() - 1));
    // The view follows the photo the change was about.
    if (const std::optional<PhotoPlace> place = chosenPlace())
        spread = spreadOfPage(place->page);
    else
        m_chosen.reset();
    formatToControls();
    lstDoppiePagine->stripModel()->setBook(&m_book);
    if (spreadsChanged)
        lstDoppiePagine->setCurrentIndex(QModelIndex());
    saveBook();
    showSpread(spread);
}

void TfrmImpaginazione::pushChange(const QString &name, const Book &changed, const std::optional<BookPhoto> &chosen)
{
    m_undo->push(new BookChange(this, name, m_book, m_chosen, changed, chosen));
}

void TfrmImpaginazione::saveBook()
{
    if (const Status saved = confettia::saveBook(m_book); !saved)
        ShowNotice(NoticeKind::Error, NotSaved.arg(saved.error()));
}

// ---- Format ---------------------------------------------------------------------------------

void TfrmImpaginazione::formatToControls()
{
    const BookFormat &format = m_book.format;
    const QList<QWidget *> controls = {cboFormato, spnPagine, spnFotoPerPagina, spnAbbondanza, spnMargine, spnSpazio, cboFondo};
    for (QWidget *control : controls)
        control->blockSignals(true);
    cboFormato->setCurrentIndex(format.pageSize);
    spnPagine->setValue(format.pages);
    spnFotoPerPagina->setValue(format.maxPerPage);
    spnAbbondanza->setValue(format.bleedMm);
    spnMargine->setValue(format.marginMm);
    spnSpazio->setValue(format.gapMm);
    cboFondo->setCurrentIndex(format.background == BookBackground::Nero ? 1 : 0);
    for (QWidget *control : controls)
        control->blockSignals(false);
}

BookFormat TfrmImpaginazione::formatFromControls() const
{
    BookFormat format = m_book.format;
    format.pageSize = cboFormato->currentIndex();
    // An odd count typed in goes up to the next even one: pages come in leaves.
    format.pages = std::min(MaxBookPages, spnPagine->value() + spnPagine->value() % 2);
    format.maxPerPage = spnFotoPerPagina->value();
    format.bleedMm = spnAbbondanza->value();
    format.marginMm = spnMargine->value();
    format.gapMm = spnSpazio->value();
    format.background = cboFondo->currentIndex() == 1 ? BookBackground::Nero : BookBackground::Bianco;
    return format;
}

void TfrmImpaginazione::formatEdited()
{
    const BookFormat format = formatFromControls();
    if (format == m_book.format || !format.isValid()) {
        formatToControls();
        return;
    }
    if (formatNeedsNewLayout(m_book.format, format) && layoutHasHandEdits(m_book)
        && !AskYesNo(AskReformat, DefaultAnswer::No)) {
        formatToControls();
        return;
    }
    const BookLayout layout = reformatted(m_book, format);
    if (!layout.ok()) {
        ShowNotice(NoticeKind::Warning, layout.tooMany->text());
        formatToControls();
        return;
    }
    pushChange(QStringLiteral("Formato"), layout.book, m_chosen);
}

// ---- Edits ----------------------------------------------------------------------------------

void TfrmImpaginazione::movePhoto(bool next)
{
    const std::optional<PhotoPlace> place = chosenPlace();
    if (!place)
        return;
    Book changed = m_book;
    const BookEdit edit = confettia::movePhoto(changed, *place, next ? Towards::NextPage : Towards::PreviousPage);
    if (!edit.ok()) {
        ShowNotice(NoticeKind::Warning, edit.text());
    } else {
        pushChange(next ? QStringLiteral("Pagina successiva") : QStringLiteral("Pagina precedente"), changed,
                   edit.place ? std::optional<BookPhoto>(changed.photoAt(*edit.place)) : std::nullopt);
    }
    focusSpread();
}

void TfrmImpaginazione::toggleDoublePage()
{
    const std::optional<PhotoPlace> place = chosenPlace();
    if (!place) {
        updateActions();
        return;
    }
    Book changed = m_book;
    const BookEdit edit = confettia::toggleDoublePage(changed, *place);
    if (!edit.ok()) {
        ShowNotice(NoticeKind::Warning, edit.text());
        updateActions();
    } else {
        pushChange(QStringLiteral("Doppia pagina"), changed,
                   edit.place ? std::optional<BookPhoto>(changed.photoAt(*edit.place)) : std::nullopt);
    }
    focusSpread();
}

void TfrmImpaginazione::removePhoto()
{
    const std::optional<PhotoPlace> place = chosenPlace();
    if (!place)
        return;
    Book changed = m_book;
    const BookEdit edit = confettia::removePhoto(changed, *place);
    if (!edit.ok()) {
        ShowNotice(NoticeKind::Warning, edit.text());
    } else {
        // The photo that took its place is chosen next, else the one before it on its page.
        std::optional<BookPhoto> next;
        if (changed.holds(*place))
            next = changed.photoAt(*place);
        else if (changed.holds({place->page, place->index - 1}))
            next = changed.photoAt({place->page, place->index - 1});
        pushChange(QStringLiteral("Togli dal libro"), changed, next);
    }
    focusSpread();
}

void TfrmImpaginazione::nextArrangement()
{
    const int page = workingPage();
    if (page <= 0)
        return;
    Book changed = m_book;
    const BookEdit edit = confettia::nextArrangement(changed, page);
    if (!edit.ok())
        ShowNotice(NoticeKind::Warning, edit.text());
    else
        pushChange(QStringLiteral("Altra disposizione"), changed, m_chosen);
    focusSpread();
}

void TfrmImpaginazione::swapPhotos(const PhotoPlace &dragged, const PhotoPlace &target)
{
    Book changed = m_book;
    const BookEdit edit = confettia::swapPhotos(changed, dragged, target);
    if (!edit.ok()) {
        ShowNotice(NoticeKind::Warning, edit.text());
    } else {
        // The photo chosen after the swap is the one now on the spread the user looks at.
        std::optional<BookPhoto> chosen;
        if (edit.place && spreadOfPage(edit.place->page) == m_spread)
            chosen = changed.photoAt(*edit.place);
        else if (changed.holds(dragged))
            chosen = changed.photoAt(dragged);
        pushChange(QStringLiteral("Scambia foto"), changed, chosen);
    }
    focusSpread();
}

void TfrmImpaginazione::addPhotos()
{
    const Result<AlbumPhotos> album = readAlbumPhotos(m_albumFile, m_albumName);
    if (!album) {
        ShowNotice(NoticeKind::Error, QStringLiteral("%1\r\n\r\n%2").arg(ArchiveAccessError, album.error()));
        focusSpread();
        return;
    }
    const QList<BookPhoto> offered = photosNotInBook(m_book, *album);
    if (offered.isEmpty()) {
        ShowNotice(NoticeKind::Information, NothingToAdd);
        focusSpread();
        return;
    }
    QSet<int> marked;
    for (const BookPhoto &photo : album->marked)
        marked.insert(photo.position);
    TfrmAggiungiFoto dialog(offered, marked, this);
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty()) {
        focusSpread();
        return;
    }
    QStringList unreadable;
    const QList<BookPhoto> sized = withPhotoSizes(m_albumName, dialog.chosen(), &unreadable);
    if (!unreadable.isEmpty())
        ShowListNotice(NoticeKind::Warning, NotAdded.arg(unreadable.size()), codeLines(unreadable));
    if (!sized.isEmpty()) {
        Book changed = m_book;
        const BookEdit edit = confettia::addPhotos(changed, sized);
        if (!edit.ok()) {
            ShowNotice(NoticeKind::Warning, edit.text());
        } else {
            pushChange(QStringLiteral("Aggiungi foto"), changed,
                       edit.place ? std::optional<BookPhoto>(changed.photoAt(*edit.place)) : std::nullopt);
        }
    }
    focusSpread();
}

void TfrmImpaginazione::layOutAgain()
{
    if (!AskYesNo(AskLayOutAgain.arg(m_book.photoCount()), DefaultAnswer::No)) {
        focusSpread();
        return;
    }
    const BookLayout layout = confettia::layOutAgain(m_book);
    if (!layout.ok())
        ShowNotice(NoticeKind::Warning, layout.tooMany->text());
    else
        pushChange(QStringLiteral("Impagina di nuovo"), layout.book, std::nullopt);
    focusSpread();
}

// ---- What leaves the program ----------------------------------------------------------------

QList<SpreadPlan> TfrmImpaginazione::plans() const
{
    QList<SpreadPlan> spreads;
    for (int spread = 0; spread < m_book.spreadCount(); ++spread)
        spreads << planOf(m_book, spread);
    return spreads;
}

BookOutputResult TfrmImpaginazione::runOutput(std::unique_ptr<BookOutputJob> job, const QString &title, int total)
{
    runWithProgress(this, *job, title, total);
    return job->result();
}

bool TfrmImpaginazione::bookStillFitsAlbum()
{
    const Result<bool> fits = bookFitsAlbum(m_book, m_albumFile);
    if (!fits) {
        ShowNotice(NoticeKind::Error, AlbumNotReadable.arg(fits.error()));
        focusSpread();
        return false;
    }
    if (*fits)
        return true;
    const Result<ReopenedBook> followed = bookFollowingAlbum(m_book, m_albumFile, m_albumName);
    if (!followed) {
        ShowNotice(NoticeKind::Error, AlbumNotReadable.arg(followed.error()));
        focusSpread();
        return false;
    }
    QString text = AlbumRewritten;
    if (!followed->dropped.isEmpty())
        text += QStringLiteral("\r\n\r\n") + DroppedSince.arg(followed->dropped.size());
    ShowListNotice(NoticeKind::Warning, text, codeLines(codesOf(followed->dropped)));
    // The changes made so far name cards by their old places: they can no longer be undone.
    m_undo->clear();
    m_pictures->forgetAll();
    setBookState(*followed->book, std::nullopt);
    focusSpread();
    return false;
}

void TfrmImpaginazione::exportForLab()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Selezionare la cartella in cui scrivere le doppie pagine per il laboratorio.");
    const QString folder = Desktop::instance().folderName(request);
    if (folder.isEmpty()) {
        focusSpread();
        return;
    }
    const int total = m_book.spreadCount();
    const QStringList present = labFilesPresent(folder, m_albumName, total);
    if (!present.isEmpty()) {
        QString names = present.mid(0, 3).join(QStringLiteral(", "));
        if (present.size() > 3)
            names += QStringLiteral("...");
        if (!AskYesNo(AskReplace.arg(present.size()).arg(names), DefaultAnswer::No)) {
            focusSpread();
            return;
        }
    }
    if (!bookStillFitsAlbum())
        return;
    const BookOutputResult result = runOutput(
        BookOutputJob::labExport(plans(), int(m_book.pages.size()), folder, m_albumName),
        QStringLiteral("Esporta per il laboratorio"), total);
    const QString where = QDir::toNativeSeparators(folder);
    if (!result.failure.isEmpty()) {
        ShowNotice(NoticeKind::Error,
                   QStringLiteral("Attenzione: l'esportazione si è interrotta (%1).\r\n\r\nDoppie pagine scritte: %2 di %3.")
                       .arg(result.failure)
                       .arg(result.written)
                       .arg(result.total));
    } else if (result.cancelled) {
        ShowNotice(NoticeKind::Information, QStringLiteral("Esportazione annullata.\r\n\r\nDoppie pagine scritte: %1 di %2.")
                                                .arg(result.written)
                                                .arg(result.total));
    } else {
        ShowNotice(NoticeKind::Information, QStringLiteral("Esportazione terminata.\r\n\r\nDoppie pagine scritte: %1, nella cartella:\r\n%2")
                                                .arg(result.written)
                                                .arg(where));
    }
    focusSpread();
}

void TfrmImpaginazione::writePreviewPdf()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Salva l'anteprima PDF del libro");
    request.filters = QStringList{QStringLiteral("Documento PDF (*.pdf)")};
    request.proposedName = m_albumName.trimmed() + QStringLiteral(".pdf");
    request.confirmOverwrite = true;
    request.defaultSuffix = QStringLiteral("pdf");
    const QString path = Desktop::instance().saveFileName(request);
    if (path.isEmpty()) {
        focusSpread();
        return;
    }
    if (!bookStillFitsAlbum())
        return;
    const BookOutputResult result = runOutput(BookOutputJob::previewPdf(plans(), int(m_book.pages.size()), path),
                                              QStringLiteral("Anteprima PDF"), m_book.spreadCount());
    if (!result.failure.isEmpty()) {
        ShowNotice(NoticeKind::Error,
                   QStringLiteral("Attenzione: l'anteprima PDF non è stata salvata (%1).").arg(result.failure));
    } else if (result.cancelled) {
        ShowNotice(NoticeKind::Information, QStringLiteral("Anteprima PDF annullata: nessun file scritto."));
    } else {
        ShowNotice(NoticeKind::Information, QStringLiteral("Anteprima PDF salvata: %1 doppie pagine in\r\n%2")
                                                .arg(result.written)
                                                .arg(QDir::toNativeSeparators(path)));
    }
    focusSpread();
}
