/*
 * Runs the window in which an album's book is looked at and edited. The book, the chosen photo and
 * the undo history belong to the session: the window hands edits to it and redraws when it signals
 * a change. bookChanged() then brings the format controls, the strip, the large spread and the
 * status line in step. openFor() is the way in, and runs the window only if load() succeeds. The
 * spread shown is the window's own state, which showSpread() keeps within the book.
 */
#include "ui/book/Impaginazione.h"

#include "core/book/BookCheck.h"
#include "core/book/BookEdits.h"
#include "core/book/BookFile.h"
#include "core/book/BookFollowing.h"
#include "core/book/BookOpening.h"
#include "core/book/BookPicks.h"
#include "core/sheet/SheetCards.h"
#include "core/book/BookPhotos.h"
#include "core/book/SpreadPlanning.h"
#include "core/help/HelpTexts.h"
#include "core/system/Desktop.h"
#include "core/system/Messages.h"
#include "core/book/BookSession.h"
#include "ui/book/AggiungiFoto.h"
#include "ui/book/BookNotices.h"
#include "ui/book/BookSending.h"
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
const QString Damaged = QStringLiteral(
    "Il libro salvato di questo album non si può leggere (%1).\r\n\r\nIl file è stato messo da parte come:\r\n%2"
    "\r\n\r\nViene proposta una nuova impaginazione delle foto selezionate.");
const QString NotSaved = QStringLiteral("Attenzione: il libro non è stato salvato (%1).");
// %1 takes a finished PagesAgain text, %2 the sentence on what stays in the book.
const QString AskReformat = QStringLiteral("Il libro è stato modificato a mano. %1\r\n\r\n%2\r\n\r\nCambiare il formato?");
// %1: which pages; %2: where the hand's work is lost ("" for the whole book); %3: the others kept.
const QString PagesAgain = QStringLiteral(
    "Con il nuovo formato %1, con le foto nell'ordine dell'album: gli scambi, gli spostamenti e le disposizioni "
    "scelte a mano%2 andranno persi%3.");
const QString OthersKept = QStringLiteral("; le altre pagine restano come sono");
// Above the list of cards, and the question below it.
const QString PicksChanged = QStringLiteral(
    "Le foto selezionate sono cambiate dall'ultima impaginazione: %1 da aggiungere, %2 da togliere.");
const QString AskFollowPicks = QStringLiteral("Aggiornare il libro?");
const QString PicksNotFollowed = QStringLiteral("Il libro non segue le foto selezionate: %1 da aggiungere, %2 da togliere");
const QString ToAddLine = QStringLiteral("Da aggiungere: %1");
const QString ToRemoveLine = QStringLiteral("Da togliere: %1");
const QString AlbumRewrittenBeforeAdding = QStringLiteral(
    "Attenzione: l'album è stato modificato altrove dopo l'apertura di questa finestra. Il libro ora segue le "
    "schede dove sono adesso.");
const QString AskKeepThisBook = QStringLiteral(
    "Attenzione: il libro di questo album è stato salvato da un'altra finestra del programma dopo che questa lo "
    "ha letto, e l'ultima modifica fatta qui non è stata salvata.\r\n\r\n"
    "Libro salvato dall'altra finestra: %1.\r\nLibro di questa finestra: %2.\r\n\r\n"
    "Sostituire il libro salvato con quello di questa finestra? Con No si apre qui il libro salvato e le modifiche "
    "di questa finestra non salvate vanno perse.");
const QString AskLayOutAgain = QStringLiteral(
    "Impaginare di nuovo tutto il libro? Le %1 foto torneranno nell'ordine dell'album e le modifiche fatte a mano "
    "andranno perse.");
const QString NothingToAdd = QStringLiteral("Tutte le foto dell'album sono già nel libro.");
const QString NotAdded = QStringLiteral("Foto che non si possono leggere, non aggiunte: %1");
const QString SpreadHint = QStringLiteral(
    "Clic o Tab e frecce: scegli una foto. Trascina una foto su un'altra per scambiarle. Pag Su / Pag Giù: "
    "doppia pagina precedente o successiva.");
// What a change of format keeps and loses, for the question before it: `changed` is the book as the
// new format lays it out.
QString reformatQuestion(const Book &book, const Book &changed)
{
    // formatEdited() asks only when at least one page changes, so the last branch below is met
    // with two pages or more.
    const QList<int> pages = pagesChanged(book, changed);
    // The larger of the two counts, as the new format may have more or fewer pages: going from 20
    // to 24, "all" means 24.
    const int all = int(std::max(book.pages.size(), changed.pages.size()));
    QString lost;
    if (pages.size() == all)
        lost = PagesAgain.arg(QStringLiteral("tutte le pagine del libro verranno impaginate di nuovo"), QString(), QString());
    else if (pages.size() == 1)
        lost = PagesAgain.arg(QStringLiteral("la pagina %1 verrà impaginata di nuovo").arg(pages.front()),
                              QStringLiteral(" su quella pagina"), OthersKept);
    else
        lost = PagesAgain.arg(QStringLiteral("le pagine %1 verranno impaginate di nuovo").arg(pageRunsText(pages)),
                              QStringLiteral(" su quelle pagine"), OthersKept);
    QString photos = QStringLiteral("Restano nel libro tutte le sue %1 foto").arg(book.photoCount());
    // One and several have their own wording because the Italian article and verb change; with
    // none, nothing is said.
    if (book.addedByHand.size() == 1)
        photos += QStringLiteral(", compresa quella aggiunta a mano");
    else if (book.addedByHand.size() > 1)
        photos += QStringLiteral(", comprese le %1 aggiunte a mano").arg(book.addedByHand.size());
    QStringList kept{photos};
    const QList<BookPhoto> inBook = book.photos();
    const auto spreadPhotos = std::count_if(inBook.cbegin(), inBook.cend(), [](const BookPhoto &p) { return p.doublePage; });
    if (spreadPhotos == 1)
        kept << QStringLiteral("la foto a doppia pagina resta a doppia pagina");
    else if (spreadPhotos > 1)
        kept << QStringLiteral("le %1 foto a doppia pagina restano a doppia pagina").arg(spreadPhotos);
    if (book.takenOut.size() == 1)
        kept << QStringLiteral("la foto tolta a mano resta fuori dal libro");
    else if (book.takenOut.size() > 1)
        kept << QStringLiteral("le %1 foto tolte a mano restano fuori dal libro").arg(book.takenOut.size());
    // The parts become one sentence: 40 photos, one of them a double page, give "Restano nel libro
    // tutte le sue 40 foto; la foto a doppia pagina resta a doppia pagina."
    return AskReformat.arg(lost, kept.join(QStringLiteral("; ")) + QLatin1Char('.'));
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
    // The value is signalled when typing ends, not at each digit: typing 12 would otherwise lay
    // the book out for 1 first.
    box->setKeyboardTracking(false);
    return box;
}

} // namespace

TfrmImpaginazione::TfrmImpaginazione(QString albumFile, QString albumName, QWidget *parent)
    : QDialog(parent), m_albumFile(std::move(albumFile)), m_albumName(std::move(albumName))
{
    setObjectName(QStringLiteral("frmImpaginazione"));
    setWindowTitle(Caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    fillBackground(this, Colours::AliceBlue);
    // Made before the sending object, which takes it by reference, and before buildWindow(), which
    // connects to its undo stack.
    m_session = new BookSession(this);
    m_sending = std::make_unique<BookSending>(this, *m_session, m_albumFile, m_albumName);
    m_pictures = new SpreadPictures(m_albumName, this);
    // Runs in the middle of the checks before an output. readMarks() ends in updateStatus(), which
    // hands the picks to m_sending again, so the check that follows works with the marks as they
    // are now.
    m_sending->picturesOutdated = [this] {
        m_pictures->forgetAll();
        readMarks();
    };
    // The controls must exist before the session is connected, because the handlers below use
    // them.
    buildWindow();
    connect(m_session, &BookSession::changed, this, &TfrmImpaginazione::bookChanged);
    connect(m_session, &BookSession::saveFailed, this,
            [](const QString &error) { ShowNotice(NoticeKind::Error, NotSaved.arg(error)); });
    connect(m_session, &BookSession::changedElsewhere, this, &TfrmImpaginazione::bookSavedElsewhere);
    // The size the window takes when it is no longer maximized.
    resize(1240, 700);
    setWindowState(Qt::WindowMaximized);
}

// The session is a child object, deleted by the base destructor after this body. The two views
// hold a pointer to its book, and so are deleted here by hand.
TfrmImpaginazione::~TfrmImpaginazione()
{
    // The history, cleared as it goes, would have the controls brought up to date while they go.
    disconnect(undoStack(), nullptr, this, nullptr);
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
    // Needed before the two panels are built, as both register their hints with it.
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
    // Both panels come back without a parent. Adding them to this layout gives them to
    // sideContent, which the scroll area takes over in setWidget().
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

    // A yielding hint gives way to the standing text that updateStatus() sets; the hints of the
    // controls at the side are set with setHint() instead.
    m_hints->setYieldingHint(imgDoppiaPagina, SpreadHint);
    m_hints->setYieldingHint(lstDoppiePagine, QStringLiteral(
        "Tutte le doppie pagine del libro: scegline una per vederla in grande. Trascina una foto su una foto per "
        "scambiarle, o su una pagina per spostarla lì."));

    // Both views ask for pictures by the card's position and the side they need. One that arrives
    // later is announced by pictureReady, and the views ask again as they repaint.
    const auto lookup = [pictures = m_pictures](int position, int side) { return pictures->picture(position, side); };
    imgDoppiaPagina->setPictures(lookup);
    lstDoppiePagine->stripDelegate()->setPictures(lookup);
    connect(m_pictures, &SpreadPictures::pictureReady, this, [this] {
        imgDoppiaPagina->update();
        // An item view paints its items on the viewport, so that is the widget to update.
        lstDoppiePagine->viewport()->update();
    });

    connect(imgDoppiaPagina, &SpreadView::photoChosen, this, &TfrmImpaginazione::choosePhoto);
    connect(imgDoppiaPagina, &SpreadView::photoStep, this, &TfrmImpaginazione::stepPhoto);
    // The step may lead past either end: showSpread() holds it within the book.
    connect(imgDoppiaPagina, &SpreadView::spreadStep, this, [this](int step) { showSpread(m_spread + step); });
    connect(imgDoppiaPagina, &SpreadView::spreadEnd, this,
            [this](bool last) { showSpread(last ? book().spreadCount() - 1 : 0); });
    connect(imgDoppiaPagina, &SpreadView::swapRequested, this, &TfrmImpaginazione::swapPhotos);
    connect(imgDoppiaPagina, &SpreadView::resized, this, &TfrmImpaginazione::updatePictures);
    connect(lstDoppiePagine, &SpreadStrip::swapRequested, this, &TfrmImpaginazione::swapPhotos);
    connect(lstDoppiePagine, &SpreadStrip::moveRequested, this, &TfrmImpaginazione::movePhotoTo);
    // Tries the move on a copy, so a drop can be refused during the drag with the book untouched.
    // The namespace is written out because the member function of the same name would hide the
    // free one.
    lstDoppiePagine->moveRefused = [this](const PhotoPlace &dragged, int page) {
        Book tried = book();
        return !confettia::movePhotoTo(tried, dragged, page).ok();
    };
    connect(lstDoppiePagine, &SpreadStrip::visibleAreaChanged, this, &TfrmImpaginazione::updatePictures);
    connect(lstDoppiePagine, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        showSpread(index.row());
        focusSpread();
    });
    // Brings the keyboard's choice of a row here too. Where a single click also activates, the
    // same spread is shown twice, which changes nothing.
    connect(lstDoppiePagine, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        showSpread(index.row());
        focusSpread();
    });

    connect(undoStack(), &QUndoStack::canUndoChanged, this, &TfrmImpaginazione::updateActions);
    connect(undoStack(), &QUndoStack::canRedoChanged, this, &TfrmImpaginazione::updateActions);

    struct Key
    {
        QKeySequence keys;
        std::function<void()> action;
    };
    // Undo and redo go through their buttons, since click() does nothing on a disabled one. The
    // edits are called directly and find out for themselves whether there is a photo or page to
    // work on.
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
        // The connection keeps its own copy of the action, so the array may go when this method
        // returns.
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
    // A size's row in this list is the number the format stores: formatToControls() and
    // formatFromControls() pass it on unchanged, so the order must stay that of pageSizes().
    for (const PageSize &size : pageSizes())
        cboFormato->addItem(size.name);
    addRow(QStringLiteral("Formato"), cboFormato);

    spnPagine = new QSpinBox(panel);
    spnPagine->setObjectName(QStringLiteral("spnPagine"));
    spnPagine->setRange(MinBookPages, MaxBookPages);
    // The arrows go by two, but an odd number can still be typed; formatFromControls() evens it
    // out.
    spnPagine->setSingleStep(2);
    // As with the millimetres, a number being typed counts once it is finished: on the way to 40,
    // no 4 is taken for an edit.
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
    // The order matters: row 1 is read as Nero and row 0 as Bianco when the format is taken from
    // the controls.
    cboFondo->addItems({backgroundName(BookBackground::Bianco), backgroundName(BookBackground::Nero)});
    addRow(QStringLiteral("Fondo"), cboFondo);

    chkGuide = new QCheckBox(QStringLiteral("Mostra guide"), panel);
    chkGuide->setObjectName(QStringLiteral("chkGuide"));
    chkGuide->setAccessibleName(QStringLiteral("Mostra guide"));
    chkGuide->setFont(labelFont);
    chkGuide->setChecked(true);
    form->addRow(chkGuide);

    m_hints->setHint(cboFormato, QStringLiteral("La misura di una pagina rifilata; una doppia pagina è due pagine affiancate."));
    // The limits are written out in this text, so a change of MinBookPages or MaxBookPages has to
    // be made here too.
    m_hints->setHint(spnPagine, QStringLiteral("Le pagine del libro, in numero pari, da 10 a 100."));
    m_hints->setHint(spnFotoPerPagina, QStringLiteral("Quante foto può tenere al massimo una pagina."));
    m_hints->setHint(spnAbbondanza, QStringLiteral(
        "Il fondo stampato oltre il bordo di rifilo, perché il taglio non lasci un filo bianco."));
    m_hints->setHint(spnMargine, QStringLiteral("La distanza delle foto dal bordo di rifilo e dalla piega."));
    m_hints->setHint(spnSpazio, QStringLiteral("Lo spazio tra due foto vicine sulla stessa pagina."));
    m_hints->setHint(cboFondo, QStringLiteral("Il colore della pagina dove non ci sono foto."));
    m_hints->setHint(chkGuide, QStringLiteral(
        "Mostra le linee di rifilo, di abbondanza, della piega e dell'area sicura (non vengono stampate)."));

    // Connected after the lists and ranges are filled: adding the first item or raising a minimum
    // changes the value, and would be taken for an edit before any book is open.
    connect(cboFormato, &QComboBox::currentIndexChanged, this, &TfrmImpaginazione::formatEdited);
    connect(spnPagine, &QSpinBox::valueChanged, this, &TfrmImpaginazione::formatEdited);
    connect(spnFotoPerPagina, &QSpinBox::valueChanged, this, &TfrmImpaginazione::formatEdited);
    connect(spnAbbondanza, &QDoubleSpinBox::valueChanged, this, &TfrmImpaginazione::formatEdited);
    connect(spnMargine, &QDoubleSpinBox::valueChanged, this, &TfrmImpaginazione::formatEdited);
    connect(spnSpazio, &QDoubleSpinBox::valueChanged, this, &TfrmImpaginazione::formatEdited);
    connect(cboFondo, &QComboBox::currentIndexChanged, this, &TfrmImpaginazione::formatEdited);
    // The guides belong to the view and not to the book, so they bypass formatEdited() and leave
    // no step in the history.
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
    // A click flips the button at once, before it is known whether the edit is accepted.
    // updateActions() then sets it from the book.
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

    // Writes the keys as the platform names them. The text does not bind anything: the keys given
    // here must match the table in buildWindow().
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

    // The lambda drops the bool that clicked carries; connected directly, it would arrive as the
    // "next" argument and send both buttons the same way.
    connect(cmdPaginaPrecedente, &QPushButton::clicked, this, [this] { movePhoto(false); });
    connect(cmdPaginaSuccessiva, &QPushButton::clicked, this, [this] { movePhoto(true); });
    connect(cmdDoppiaPagina, &QPushButton::clicked, this, &TfrmImpaginazione::toggleDoublePage);
    connect(cmdTogli, &QPushButton::clicked, this, &TfrmImpaginazione::removePhoto);
    connect(cmdAltraDisposizione, &QPushButton::clicked, this, &TfrmImpaginazione::nextArrangement);
    connect(cmdAggiungiFoto, &QPushButton::clicked, this, &TfrmImpaginazione::addPhotos);
    connect(cmdImpagina, &QPushButton::clicked, this, &TfrmImpaginazione::layOutAgain);
    // The focus goes back to the spread, as it does after the other edits, so that the keyboard
    // goes on working there and not on the button just pressed.
    connect(cmdAnnullaModifica, &QPushButton::clicked, this, [this] {
        m_session->undo();
        focusSpread();
    });
    connect(cmdRipetiModifica, &QPushButton::clicked, this, [this] {
        m_session->redo();
        focusSpread();
    });
    connect(cmdEsporta, &QPushButton::clicked, this, [this] {
        m_sending->exportForLab();
        focusSpread();
    });
    connect(cmdAnteprimaPdf, &QPushButton::clicked, this, [this] {
        m_sending->writePreviewPdf();
        focusSpread();
    });
    // reject() ends in done(), where the spread shown is kept for the next opening.
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
    return bar;
}

// ---- Opening --------------------------------------------------------------------------------

bool TfrmImpaginazione::load()
{
    // False means that the window must not be run. The user has been told why by then, whichever
    // way it failed.
    const Result<BookOpening> opened = openAlbumBook(m_albumFile, m_albumName);
    if (!opened) {
        ShowNotice(NoticeKind::Error, QStringLiteral("%1\r\n\r\n%2").arg(ArchiveAccessError, opened.error()));
        return false;
    }
    const BookOpening &opening = *opened;
    // Told before the outcome is looked at, so that the user learns where the damaged file went
    // even if no book can be opened.
    if (!opening.damage.isEmpty())
        ShowNotice(NoticeKind::Warning, Damaged.arg(opening.damage, QDir::toNativeSeparators(opening.setAsidePath)));
    // A saved book that opens as it was does not name these cards again at each opening.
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
        // This outcome comes with its tooMany value, which holds the text to show.
        ShowNotice(NoticeKind::Warning, opening.tooMany->text());
        return false;
    case BookOpening::Outcome::Open:
        break;
    }
    if (!opening.dropped.isEmpty())
        ShowListNotice(NoticeKind::Warning, BookCardsDroppedText.arg(opening.dropped.size()),
                       codeLines(codesOf(opening.dropped)));

    // Where the window last closed; a book that lost pages since opens on its last spread.
    m_spread = std::clamp(opening.shownSpread, 0, std::max(0, opening.book.spreadCount() - 1));
    // The marks and m_spread are in place before the book is opened, so that a change signalled by
    // open() finds them: bookChanged() starts from m_spread, and updateStatus() shows how the
    // picks differ from the book.
    m_session->setMarked(opening.marked);
    m_session->open(opening.book, opening.needsSaving(), opening.fileDigest, opening.shownSpread);
    // A book just laid out was made from the marked photos, so there is nothing to offer.
    if (!opening.laidOutAnew)
        offerToFollowPicks();
    focusSpread();
    return true;
}

void TfrmImpaginazione::done(int result)
{
    // Closing by the button, by Esc or by the title bar comes through here, so this one place is
    // enough to keep the spread.
    m_session->keepShownSpread(m_spread);
    QDialog::done(result);
}

void TfrmImpaginazione::offerToFollowPicks()
{
    const PicksDifference picks = m_session->picks();
    if (picks.isEmpty())
        return;
    QStringList lines;
    for (const QString &card : codesOf(picks.toAdd))
        lines << ToAddLine.arg(card);
    for (const QString &card : codesOf(picks.toRemove))
        lines << ToRemoveLine.arg(card);
    // No is the default answer and leaves the book as it is; the difference then goes on showing
    // in the status line.
    if (!AskYesNoOverList(PicksChanged.arg(picks.toAdd.size()).arg(picks.toRemove.size()), lines, AskFollowPicks,
                          DefaultAnswer::No))
        return;
    if (const BookEdit followed = m_session->followPicks(); !followed.ok())
        ShowNotice(NoticeKind::Warning, followed.text());
}

void TfrmImpaginazione::readMarks()
{
    // If the album cannot be read, the session keeps the marks it has and no notice is shown. The
    // status is brought up to date either way.
    if (const Result<AlbumPhotos> album = readAlbumPhotos(m_albumFile, m_albumName))
        m_session->setMarked(album->marked);
    updateStatus();
}

bool TfrmImpaginazione::followAlbum()
{
    const Result<BookSession::AlbumCheck> check = m_session->checkAgainstAlbum(m_albumFile, m_albumName);
    if (!check) {
        ShowNotice(NoticeKind::Error, AlbumNotReadable.arg(check.error()));
        return false;
    }
    // Unlike the check before an output, a book that had to follow the album is no reason to stop
    // here: after the notice the answer is still true, and only an unreadable album gives false.
    if (!check->followed)
        return true;
    // Pictures are looked up by position, and in a rewritten album another card may stand at the
    // same one.
    m_pictures->forgetAll();
    ShowAlbumFollowed(AlbumRewrittenBeforeAdding, check->dropped);
    return true;
}

void TfrmImpaginazione::updateStatus()
{
    // The order is fixed: pages changed, print resolution of the chosen photo, picks not followed.
    // A part with nothing to say is left out, and with it its dash.
    QStringList parts;
    if (const QString pages = pagesChangedText(m_session->changedPages()); !pages.isEmpty())
        parts << pages;
    if (!m_chosenResolution.isEmpty())
        parts << m_chosenResolution;
    const PicksDifference picks = m_session->picks();
    if (!picks.isEmpty())
        parts << PicksNotFollowed.arg(picks.toAdd.size()).arg(picks.toRemove.size());
    // The check before an output works with these lists, so this method has to run after a change
    // of the book or of the marks, even if the text on screen would stay the same.
    m_sending->setPicksNotFollowed(picks.codesToAdd(), picks.codesToRemove());
    // The spread's and the strip's hints give way to it: the pointer rests there while one works.
    m_hints->setStandingText(parts.join(QStringLiteral(" — ")));
}

void TfrmImpaginazione::openFor(QWidget *opener, const QString &albumFile, const QString &albumName)
{
    // Lives on the stack: exec() returns when the window closes, and the window goes with all it
    // holds. If load() fails it is not run at all.
    TfrmImpaginazione window(albumFile, albumName, opener);
    if (!window.load())
        return;
    window.exec();
}

void TfrmImpaginazione::bookSavedElsewhere()
{
    // Gives the user something to tell the two books apart by, such as "40 foto su 20 pagine".
    const auto described = [](const Book &book) {
        return QStringLiteral("%1 foto su %2 pagine").arg(book.photoCount()).arg(book.pages.size());
    };
    // Read only to describe it in the question. After a No, reopenBook() reads again, so what
    // opens is the book as it is saved by then.
    const Result<Book> saved = readSavedBook(m_albumName);
    const QString other = saved ? described(*saved) : QStringLiteral("non si può leggere (%1)").arg(saved.error());
    // Yes keeps this window's book over the saved one; No, the default, goes on to take the saved
    // one.
    if (AskYesNo(AskKeepThisBook.arg(other, described(book())), DefaultAnswer::No)) {
        m_session->keepThisBook();
        return;
    }
    const Result<ReopenedBook> reopened = reopenBook(m_albumFile, m_albumName);
    // With the saved book out of reach, the session is left as it is and the window keeps its own
    // book.
    if (!reopened) {
        ShowNotice(NoticeKind::Error, QStringLiteral("%1\r\n\r\n%2").arg(ArchiveAccessError, reopened.error()));
        return;
    }
    if (!reopened->damage.isEmpty())
        ShowNotice(NoticeKind::Warning, Damaged.arg(reopened->damage, QDir::toNativeSeparators(reopened->setAsidePath)));
    if (!reopened->book) {
        // Nothing readable is saved any longer: this window's book is the one to keep.
        m_session->keepThisBook();
        return;
    }
    if (!reopened->dropped.isEmpty())
        ShowListNotice(NoticeKind::Warning, BookCardsDroppedText.arg(reopened->dropped.size()),
                       codeLines(codesOf(reopened->dropped)));
    // Forgotten before the other book is taken, so that its first drawing does not use pictures
    // held for this one.
    m_pictures->forgetAll();
    // The second argument stands where load() passes needsSaving(): a book that lost cards on
    // reading is no longer what its file holds.
    m_session->takeSavedBook(*reopened->book, !reopened->dropped.isEmpty(), reopened->fileDigest, reopened->shownSpread);
    focusSpread();
}

// ---- Showing --------------------------------------------------------------------------------

const Book &TfrmImpaginazione::book() const
{
    return m_session->book();
}

std::optional<PhotoPlace> TfrmImpaginazione::chosenPlace() const
{
    return m_session->chosenPlace();
}

QUndoStack *TfrmImpaginazione::undoStack() const
{
    return m_session->undoStack();
}

void TfrmImpaginazione::showSpread(int spread)
{
    const int count = book().spreadCount();
    if (count <= 0)
        return;
    // With 10 spreads, a step on from the last asks for 10 and stays at 9, and a step back from
    // the first stays at 0. Callers can therefore add their step without checking it.
    m_spread = std::clamp(spread, 0, count - 1);
    // The chosen photo stays chosen only while it is on the spread shown.
    if (const std::optional<PhotoPlace> place = chosenPlace(); !place || spreadOfPage(place->page) != m_spread)
        m_session->choose(std::nullopt);
    // Set again even if the spread is the same, since the photos on it may have changed.
    imgDoppiaPagina->setBook(&book(), m_spread);
    imgDoppiaPagina->setChosen(chosenPlace());
    const QModelIndex row = lstDoppiePagine->stripModel()->index(m_spread);
    // Setting the current row does not signal clicked or activated, so this does not come back to
    // showSpread().
    if (lstDoppiePagine->currentIndex() != row)
        lstDoppiePagine->setCurrentIndex(row);
    lstDoppiePagine->scrollTo(row);
    lblPagine->setText(spreadLabel(m_spread, int(book().pages.size())));
    updateActions();
    updatePictures();
}

void TfrmImpaginazione::choosePhoto(const PhotoPlace &place)
{
    // A place can be out of date by the time it arrives; one that holds no photo is ignored and
    // the present choice stays.
    if (!book().holds(place))
        return;
    // Chosen before the spread changes: showSpread() drops a choice that is not on the spread it
    // shows, and this one will be.
    m_session->choose(place);
    if (spreadOfPage(place.page) != m_spread)
        showSpread(spreadOfPage(place.page));
    imgDoppiaPagina->setChosen(place);
    updateActions();
}

void TfrmImpaginazione::stepPhoto(int step)
{
    // Steps through the photos of the whole book, so that a step past the last photo of a spread
    // goes on to the next spread with photos, which choosePhoto() then shows.
    const QList<BookPhoto> photos = book().photos();
    if (photos.isEmpty())
        return;
    qsizetype at = -1;
    if (const std::optional<BookPhoto> &chosen = m_session->chosen()) {
        for (qsizetype i = 0; i < photos.size(); ++i) {
            // Compared by card, as the session keeps the chosen photo itself and its place is
            // looked up when needed.
            if (photos[i].sameCard(*chosen))
                at = i;
        }
    }
    qsizetype to = 0;
    if (at < 0) {
        // Nothing chosen yet: the first (or last) photo of the spread on screen.
        const QList<PlacedPhoto> here = book().spreadPhotos(m_spread);
        if (here.isEmpty())
            return;
        // A step forward starts at the first photo of the spread and a step back at the last.
        choosePhoto(step > 0 ? here.first().place : here.last().place);
        return;
    }
    // Does not wrap round: with 40 photos, a step on from index 39 stays at 39.
    to = std::clamp<qsizetype>(at + step, 0, photos.size() - 1);
    if (const std::optional<PhotoPlace> place = book().placeOf(photos[to]))
        choosePhoto(*place);
}

void TfrmImpaginazione::focusSpread()
{
    // The arrows and the page keys work on the spread, so actions begun from a button or a dialog
    // end by giving it the focus.
    imgDoppiaPagina->setFocus(Qt::OtherFocusReason);
}

void TfrmImpaginazione::updateActions()
{
    const std::optional<PhotoPlace> place = chosenPlace();
    const bool chosen = place.has_value();
    cmdPaginaPrecedente->setEnabled(chosen);
    cmdPaginaSuccessiva->setEnabled(chosen);
    cmdDoppiaPagina->setEnabled(chosen);
    // The place is read only if there is one, thanks to the order of the two tests. setChecked()
    // does not signal clicked, so no edit is set off.
    cmdDoppiaPagina->setChecked(chosen && book().photoAt(*place).doublePage);
    cmdTogli->setEnabled(chosen);
    // Does not need a chosen photo: workingPage() can also find a page on the spread shown.
    cmdAltraDisposizione->setEnabled(workingPage() > 0);
    cmdAnnullaModifica->setEnabled(undoStack()->canUndo());
    cmdRipetiModifica->setEnabled(undoStack()->canRedo());
    const bool hasPhotos = book().photoCount() > 0;
    cmdEsporta->setEnabled(hasPhotos);
    cmdAnteprimaPdf->setEnabled(hasPhotos);
    cmdImpagina->setEnabled(hasPhotos);
    showChosenResolution();
}

void TfrmImpaginazione::showChosenResolution()
{
    const std::optional<PhotoPlace> place = chosenPlace();
    const QString text = place ? printedPpiText(book().photoAt(*place), printedPpiAt(book(), *place)) : QString();
    // This runs at each refresh of the buttons, so the status line is rebuilt only when the text
    // differs. updateStatus() does not call back here, so there is no loop.
    if (text == m_chosenResolution)
        return;
    m_chosenResolution = text;
    updateStatus();
}

void TfrmImpaginazione::updatePictures()
{
    if (book().spreadCount() <= 0)
        return;
    QList<int> large;
    // The spread on screen first, then those PgUp and PgDn go to.
    for (const int spread : {m_spread, m_spread + 1, m_spread - 1}) {
        // The ends of the book have one neighbour: with 10 spreads and the last on screen, the
        // photos of spreads 9 and 8 are asked for, in that order.
        if (spread < 0 || spread >= book().spreadCount())
            continue;
        for (const PlacedPhoto &placed : book().spreadPhotos(spread))
            large << placed.photo.position;
    }
    m_pictures->wantLarge(large, imgDoppiaPagina->pictureSide());
    QList<int> small;
    for (const int row : lstDoppiePagine->visibleRows()) {
        for (const PlacedPhoto &placed : book().spreadPhotos(row))
            small << placed.photo.position;
    }
    // The strip measures in logical pixels and the pictures are made in real ones: a side of 100
    // would become 150 on a screen at 150 %.
    m_pictures->wantSmall(small, int(SpreadStripDelegate::PictureSide * devicePixelRatioF()));
}

int TfrmImpaginazione::workingPage() const
{
    // A chosen photo decides the page, even if the other page of the spread has photos too.
    if (const std::optional<PhotoPlace> place = chosenPlace())
        return place->page;
    const SpreadPages pages = pagesOfSpread(m_spread, int(book().pages.size()));
    // Otherwise the left page comes before the right. A side without a page, an empty page and one
    // taken by a double-page photo are passed over.
    for (const int page : {pages.left, pages.right}) {
        if (page > 0 && page <= book().pages.size() && !book().page(page).photos.isEmpty()
            && !book().holdsSpreadPhoto(page))
            return page;
    }
    // Pages count from 1, so 0 can stand for none; callers test for it before asking for another
    // arrangement.
    return 0;
}

// ---- The book's state -----------------------------------------------------------------------

void TfrmImpaginazione::bookChanged()
{
    // Compared before the strip's model is given the book below, while it still has the old number
    // of rows.
    const bool spreadsChanged = lstDoppiePagine->stripModel()->rowCount() != book().spreadCount();
    // A book that got shorter moves the view to its last spread: from spread 18, a book of 15
    // spreads shows 14.
    int spread = std::clamp(m_spread, 0, std::max(0, book().spreadCount() - 1));
    // The view follows the photo the change was about.
    if (const std::optional<PhotoPlace> place = chosenPlace())
        spread = spreadOfPage(place->page);
    formatToControls();
    lstDoppiePagine->stripModel()->setBook(&book());
    // The current row belonged to the old list. Cleared, it differs from the row showSpread()
    // wants and is set afresh.
    if (spreadsChanged)
        lstDoppiePagine->setCurrentIndex(QModelIndex());
    showSpread(spread);
    // Called here as well, because showSpread() reaches it only if the resolution text changes,
    // while the changed pages and the picks may differ after any edit.
    updateStatus();
}

// ---- Format ---------------------------------------------------------------------------------

void TfrmImpaginazione::formatToControls()
{
    const BookFormat &format = book().format;
    const QList<QWidget *> controls = {cboFormato, spnPagine, spnFotoPerPagina, spnAbbondanza, spnMargine, spnSpazio, cboFondo};
    // Without this, the first control set would call formatEdited() with some values new and the
    // others still old.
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
    // Starts from the book's format, so that anything in it without a control is kept. An odd
    // count is evened out below: 21 typed in becomes 22.
    BookFormat format = book().format;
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
    // Putting the controls back matters even if the format is the same: with a book of 22 pages, a
    // typed 21 comes out as 22, and the box would go on showing 21.
    if (format == book().format || !format.isValid()) {
        formatToControls();
        return;
    }
    // The question protects work done by hand. A layout without any, or a change that keeps the
    // layout, goes straight on.
    if (formatNeedsNewLayout(book().format, format) && layoutHasHandEdits(book())) {
        // Asked only when the photos fit the new format (otherwise the change says why it is not made)
        // and some page would change.
        const BookLayout changed = reformatted(book(), format);
        if (changed.ok() && !pagesChanged(book(), changed.book).isEmpty()
            && !AskYesNo(reformatQuestion(book(), changed.book), DefaultAnswer::No)) {
            // After a No the controls still show the refused format and have to go back to the
            // book's.
            formatToControls();
            return;
        }
    }
    // A value here means that the photos do not fit and the change was refused, so the controls go
    // back. An accepted change reaches them through bookChanged().
    if (const std::optional<TooManyPhotos> tooMany = m_session->changeFormat(format)) {
        ShowNotice(NoticeKind::Warning, tooMany->text());
        formatToControls();
    }
}

// ---- Edits ----------------------------------------------------------------------------------

void TfrmImpaginazione::refusedOrDone(const BookEdit &edit)
{
    // The common end of the edits: a refusal is told in the edit's own words. The buttons are
    // refreshed in both cases, since after a refusal the double-page button may still show the
    // click.
    if (!edit.ok())
        ShowNotice(NoticeKind::Warning, edit.text());
    updateActions();
    focusSpread();
}

void TfrmImpaginazione::movePhoto(bool next)
{
    // The shortcut works even when the buttons are disabled, so a missing choice is met here and
    // nothing happens.
    if (const std::optional<PhotoPlace> place = chosenPlace())
        refusedOrDone(m_session->movePhoto(*place, next ? Towards::NextPage : Towards::PreviousPage));
}

void TfrmImpaginazione::toggleDoublePage()
{
    const std::optional<PhotoPlace> place = chosenPlace();
    if (!place) {
        // The click has already flipped the button, which has to be set back even though there is
        // nothing to edit.
        updateActions();
        return;
    }
    refusedOrDone(m_session->toggleDoublePage(*place));
}

void TfrmImpaginazione::removePhoto()
{
    if (const std::optional<PhotoPlace> place = chosenPlace())
        refusedOrDone(m_session->removePhoto(*place));
}

void TfrmImpaginazione::nextArrangement()
{
    // Works on the chosen photo's page or, without one, on the first page of the spread that
    // workingPage() accepts.
    if (const int page = workingPage(); page > 0)
        refusedOrDone(m_session->nextArrangement(page));
}

void TfrmImpaginazione::swapPhotos(const PhotoPlace &dragged, const PhotoPlace &target)
{
    // Serves both views. The spread on screen goes along because, in the strip, both photos may
    // lie on other spreads.
    refusedOrDone(m_session->swapPhotos(dragged, target, m_spread));
}

void TfrmImpaginazione::movePhotoTo(const PhotoPlace &dragged, int page)
{
    // The strip has already asked moveRefused during the drag; a refusal at this point is still
    // told like that of any other edit.
    refusedOrDone(m_session->movePhotoTo(dragged, page));
}

void TfrmImpaginazione::addPhotos()
{
    // The album may have been rewritten elsewhere: the book follows it first, so that what is
    // offered and shown is each card's own photo, and none that is in the book already.
    if (!followAlbum()) {
        focusSpread();
        return;
    }
    // Read after the book has followed the album, so that both speak of the same positions when
    // photosNotInBook() compares them.
    const Result<AlbumPhotos> album = readAlbumPhotos(m_albumFile, m_albumName);
    if (!album) {
        ShowNotice(NoticeKind::Error, QStringLiteral("%1\r\n\r\n%2").arg(ArchiveAccessError, album.error()));
        focusSpread();
        return;
    }
    // The fresh marks are kept even if the dialog is then cancelled, and the status line shows
    // them at once.
    m_session->setMarked(album->marked);
    updateStatus();
    const QList<BookPhoto> offered = photosNotInBook(book(), *album);
    if (offered.isEmpty()) {
        ShowNotice(NoticeKind::Information, NothingToAdd);
        focusSpread();
        return;
    }
    // Positions are enough for the dialog, which uses them to show which cards are marked and not
    // to choose any beforehand.
    QSet<int> marked;
    for (const BookPhoto &photo : album->marked)
        marked.insert(photo.position);
    TfrmAggiungiFoto dialog(m_albumName, offered, marked, this);
    // The dialog has closed but the object still lives, so its selection can still be read.
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty()) {
        focusSpread();
        return;
    }
    QStringList unreadable;
    // Sizes are read only for the photos chosen. Those that fail are left out and named: of five
    // chosen with one unreadable, four are added.
    const QList<BookPhoto> sized = withPhotoSizes(m_albumName, dialog.chosen(), &unreadable);
    if (!unreadable.isEmpty())
        ShowListNotice(NoticeKind::Warning, NotAdded.arg(unreadable.size()), codeLines(unreadable));
    if (!sized.isEmpty())
        refusedOrDone(m_session->addPhotos(sized));
    // Also reached when none could be read and no edit was made, so the focus returns in that case
    // too.
    focusSpread();
}

void TfrmImpaginazione::layOutAgain()
{
    if (AskYesNo(AskLayOutAgain.arg(book().photoCount()), DefaultAnswer::No)) {
        // A value comes back only when the photos do not fit; otherwise the new layout is shown
        // through the session's change signal.
        if (const std::optional<TooManyPhotos> tooMany = m_session->layOutAgain())
            ShowNotice(NoticeKind::Warning, tooMany->text());
    }
    focusSpread();
}
