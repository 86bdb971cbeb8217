/*
 * Builds the proof sheet window and connects its grid, model, delegate and thumbnail queue. The
 * constructor only wires them up; load must then fill the model before there are cards to show.
 * Marks travel from the grid through toggleMarks to the model, whose signals update the count and
 * are passed on to the opener. Thumbnails are requested for the rows the grid names and come back
 * through the queue's signal into the model. Actions that may change the shown rows remember the
 * current card's position first and restore it through keepCurrent, since row numbers shift with
 * the filter.
 */
#include "ui/sheet/Provini.h"

#include "core/help/HelpTexts.h"
#include "core/photos/ThumbnailQueue.h"
#include "core/system/Messages.h"
#include "ui/book/Impaginazione.h"
#include "ui/gallery/Galleria.h"
#include "ui/output/StampaProvini.h"
#include "ui/sheet/ContactSheetDelegate.h"
#include "ui/sheet/ContactSheetView.h"
#include "ui/sheet/SegnaDaElenco.h"
#include "ui/widgets/Guida.h"
#include "ui/widgets/HoverHints.h"
#include "ui/widgets/Widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace confettia;

namespace {

const QString Caption = QStringLiteral(" Provini album");
// Thumbnail sizes go up and down in these steps between the smallest and the largest.
constexpr int ZoomStep = 32;

// Enter belongs to the grid (it opens the card): no button of the bar is a default button.
QPushButton *makeBarButton(QWidget *parent, const QString &objectName, const QString &text)
{
    QPushButton *button = makeTextButton(parent, objectName, text, QRect(), ButtonLook::Plain);
    button->setFont(namedFont(QStringLiteral("Verdana"), 10, true));
    button->setMinimumHeight(30);
    return button;
}

} // namespace

TfrmProvini::TfrmProvini(QString albumFile, QString albumName, QWidget *parent)
    : QDialog(parent), m_albumFile(std::move(albumFile)), m_albumName(std::move(albumName))
{
    setObjectName(QStringLiteral("frmProvini"));
    setWindowTitle(Caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);
    setMinimumSize(640, 480);
    fillBackground(this, Colours::AliceBlue);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlComandi"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(12, 8, 12, 8);
    barLayout->setSpacing(10);
    auto *showLabel = new QLabel(QStringLiteral("Mostra"), bar);
    showLabel->setFont(namedFont(QStringLiteral("Verdana"), 10, true));
    cboMostra = new QComboBox(bar);
    cboMostra->setObjectName(QStringLiteral("cboMostra"));
    cboMostra->setAccessibleName(QStringLiteral("Mostra"));
    cboMostra->setFont(namedFont(QStringLiteral("Verdana"), 10));
    cboMostra->addItems({QStringLiteral("Tutte le foto"), QStringLiteral("Solo selezionate"), QStringLiteral("Non selezionate")});
    showLabel->setBuddy(cboMostra);
    lblConteggio = new QLabel(bar);
    lblConteggio->setObjectName(QStringLiteral("lblConteggio"));
    lblConteggio->setFont(namedFont(QStringLiteral("Verdana"), 10, true));
    lblConteggio->setMinimumWidth(220);
    cmdGalleria = makeBarButton(bar, QStringLiteral("cmdGalleria"), QStringLiteral("Galleria per gli sposi..."));
    cmdSegnaDaElenco = makeBarButton(bar, QStringLiteral("cmdSegnaDaElenco"), QStringLiteral("Segna da elenco"));
    cmdStampaProvini = makeBarButton(bar, QStringLiteral("cmdStampaProvini"), QStringLiteral("Stampa provini"));
    cmdImpagina = makeBarButton(bar, QStringLiteral("cmdImpagina"), QStringLiteral("Impagina"));
    cmdChiudi = makeBarButton(bar, QStringLiteral("cmdChiudi"), QStringLiteral("Chiudi"));
    barLayout->addWidget(showLabel);
    barLayout->addWidget(cboMostra);
    barLayout->addSpacing(16);
    barLayout->addWidget(lblConteggio);
    barLayout->addStretch(1);
    barLayout->addWidget(cmdGalleria);
    barLayout->addWidget(cmdSegnaDaElenco);
    barLayout->addWidget(cmdStampaProvini);
    barLayout->addWidget(cmdImpagina);
    barLayout->addWidget(cmdChiudi);

    // The dialog is the parent of both, as a view takes ownership of neither its model nor its
    // delegate.
    m_model = new ContactSheetModel(this);
    m_delegate = new ContactSheetDelegate(this);
    lstProvini = new ContactSheetView(this);
    lstProvini->setObjectName(QStringLiteral("lstProvini"));
    lstProvini->setAccessibleName(QStringLiteral("Provini"));
    lstProvini->setItemDelegate(m_delegate);
    // setModel also creates the selection model that toggleMarks reads, so the grid must have its
    // model before any key arrives.
    lstProvini->setModel(m_model);

    lblStato = makeStatusLine(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(0);
    layout->addWidget(bar);
    // The stretch of 1 gives the grid all the spare height; the bar and the status line keep their
    // own.
    layout->addWidget(lstProvini, 1);
    layout->addWidget(lblStato);

    m_hints = new HoverHints(lblStato);
    m_hints->setHint(cboMostra, QStringLiteral("Scegli quali foto mostrare: tutte, solo le selezionate o solo quelle non selezionate."));
    m_hints->setHint(cmdGalleria, QStringLiteral("Scrive una pagina web in cui gli sposi scelgono le foto e inviano l'elenco."));
    m_hints->setHint(cmdSegnaDaElenco, QStringLiteral("Seleziona le foto di un elenco di nomi di file."));
    m_hints->setHint(cmdStampaProvini, QStringLiteral("Stampa i provini delle foto mostrate."));
    m_hints->setHint(cmdImpagina, QStringLiteral("Impagina le foto selezionate in un libro di doppie pagine da stampare."));
    m_hints->setHint(cmdChiudi, QStringLiteral("Chiudi i provini e torna alla schermata di lavoro."));
    m_hints->setHint(lstProvini, QStringLiteral(
        "Barra spaziatrice: seleziona o deseleziona la foto. Invio o doppio clic: apri la scheda della foto."));
    m_hints->clearOver(bar);

    m_thumbnails = new ThumbnailQueue(m_albumName, this);
    connect(m_thumbnails, &ThumbnailQueue::thumbnailReady, this,
            [this](int position, const QImage &image, int side, const CardIdentity &card) {
                // Made for cells smaller than those shown now (the size changed while it was made), or
                // for a card no longer at that place (the album was read anew meanwhile): asked again.
                if (!m_model->setThumbnailOf(card, position, image, side)
                    || m_model->wantsThumbnail(position, m_delegate->thumbnailSide()))
                    lstProvini->askForThumbnails();
            });
    connect(lstProvini, &ContactSheetView::thumbnailsWanted, this, &TfrmProvini::requestVisibleThumbnails);
    // After a reset the cells may hold other cards although nothing was scrolled or resized, so
    // the thumbnails are asked for here too.
    connect(m_model, &QAbstractItemModel::modelReset, lstProvini, &ContactSheetView::askForThumbnails);

    // All of this is connected before load fills the model, so signals raised while the album is
    // set already find their handlers.
    connect(m_model, &ContactSheetModel::countsChanged, this, &TfrmProvini::updateCount);
    connect(m_model, &ContactSheetModel::markWritten, this, &TfrmProvini::markWritten);
    connect(m_model, &ContactSheetModel::markFailed, this, &TfrmProvini::markFailed);
    connect(m_model, &ContactSheetModel::albumChanged, this, [] { ShowNotice(NoticeKind::Warning, CardGoneNotice); });
    connect(lstProvini, &ContactSheetView::toggleRequested, this, &TfrmProvini::toggleMarks);
    connect(lstProvini, &ContactSheetView::zoomRequested, this, &TfrmProvini::zoom);
    connect(lstProvini, &QAbstractItemView::activated, this, &TfrmProvini::openCard);
    connect(cboMostra, &QComboBox::currentIndexChanged, this, &TfrmProvini::showChosen);
    connect(cmdGalleria, &QPushButton::clicked, this, &TfrmProvini::writeGallery);
    connect(cmdSegnaDaElenco, &QPushButton::clicked, this, &TfrmProvini::markFromList);
    connect(cmdStampaProvini, &QPushButton::clicked, this, &TfrmProvini::printSheet);
    connect(cmdImpagina, &QPushButton::clicked, this, &TfrmProvini::openAlbumBook);
    // Closing this way leaves m_chosen empty, so chosenCard gives the opener no card to show.
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the handlers, so that it runs once each has done its work (a dialog closed,
    // a print done, cancelled or failed, the cards of the filter shown), however it ended.
    connect(cmdGalleria, &QPushButton::clicked, this, &TfrmProvini::backToGrid);
    connect(cmdSegnaDaElenco, &QPushButton::clicked, this, &TfrmProvini::backToGrid);
    connect(cmdStampaProvini, &QPushButton::clicked, this, &TfrmProvini::backToGrid);
    connect(cmdImpagina, &QPushButton::clicked, this, &TfrmProvini::backToGrid);
    // activated also comes when the user picks the entry already shown, where currentIndexChanged
    // stays silent; the focus goes back to the grid in both cases.
    connect(cboMostra, &QComboBox::activated, this, &TfrmProvini::backToGrid);
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { ShowHelp(this, HelpTexts::contactSheet()); });
}

TfrmProvini::~TfrmProvini() = default;

// On a failed read the model is left as it was and the caller gets false after the notice. An
// empty album counts as success: there is then no current card, and the other methods have to cope
// with that.
bool TfrmProvini::load()
{
    Result<QList<SheetCard>> cards = readSheetCards(m_albumFile);
    if (!cards) {
        ShowNotice(NoticeKind::Error, AlbumNotReadable.arg(cards.error()));
        return false;
    }
    m_model->setAlbum(m_albumFile, std::move(*cards));
    // Without a current card the arrows and Space would have nothing to start from. The index is
    // taken after setAlbum, because it must refer to the new rows.
    if (m_model->rowCount() > 0)
        lstProvini->setCurrentIndex(m_model->index(0));
    lstProvini->setFocus();
    return true;
}

// Only exactly one marked card takes the singular: 120 cards give "120 foto, 1 selezionata", but
// "120 foto, 0 selezionate".
void TfrmProvini::updateCount()
{
    const int marked = m_model->markedCount();
    const QString count = marked == 1 ? QStringLiteral("%1 foto, %2 selezionata") : QStringLiteral("%1 foto, %2 selezionate");
    lblConteggio->setText(count.arg(m_model->cardCount()).arg(marked));
}

// Runs when the grid emits thumbnailsWanted. It goes through rowsToFill in order and leaves out
// the cards whose thumbnail the model does not want at the present side, so the list keeps the
// cells in sight ahead of the next screen.
void TfrmProvini::requestVisibleThumbnails()
{
    const QList<int> rows = lstProvini->rowsToFill();
    if (rows.isEmpty())
        return;
    // The queue begins the next screen only once the cells in sight have their thumbnails.
    const qsizetype rowsInSight = lstProvini->visibleRows().size();
    QList<ThumbnailQueue::Card> wanted;
    const int side = m_delegate->thumbnailSide();
    // Counts the wanted cards that are in sight, not the rows in sight. With 4 rows in sight and 4
    // after them, and the first and third already done, wanted holds 6 cards and inSight is 2: the
    // first two entries of the list.
    int inSight = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const SheetCard *card = m_model->cardAt(rows[i]);
        if (card && m_model->wantsThumbnail(card->position, side)) {
            wanted.append(ThumbnailQueue::Card{card->position, card->identity()});
            if (i < rowsInSight)
                ++inSight;
        }
    }
    m_thumbnails->request(wanted, side, inSight);
}

// A position names a card in the album, a row its place among the cards shown, and the two differ
// as soon as a filter hides cards. Callers pass a position taken before the change, because a row
// kept from then could point at another card.
void TfrmProvini::keepCurrent(int position)
{
    // After the rows changed: the same card if it is still shown, else the one that took its place.
    int row = m_model->rowOf(position);
    if (row < 0) {
        const QList<int> shown = m_model->shownPositions();
        // The binary search needs shownPositions in ascending order. With 2, 5 and 9 shown, a
        // vanished 6 leads to 9 in row 2; a vanished 10 finds nothing after it and falls back to
        // the last row, also 2. With nothing shown the row becomes -1 and the current cell is left
        // alone.
        const auto next = std::lower_bound(shown.begin(), shown.end(), position);
        row = next != shown.end() ? int(next - shown.begin()) : int(shown.size()) - 1;
    }
    if (row >= 0)
        lstProvini->setCurrentIndex(m_model->index(row));
}

// Also runs when a filter has left the grid empty: the index is then invalid, scrollTo does
// nothing with it, and the grid still takes the focus.
void TfrmProvini::backToGrid()
{
    // The keyboard works on the cards: Space marks, the arrows move. Left on a bar button or on the
    // filter, the next Space would press the button again and the next arrow change the filter.
    if (!lstProvini->currentIndex().isValid() && m_model->rowCount() > 0)
        lstProvini->setCurrentIndex(m_model->index(0));
    lstProvini->scrollTo(lstProvini->currentIndex());
    lstProvini->setFocus(Qt::OtherFocusReason);
}

// Gives all highlighted cards the same new mark instead of flipping each one. If the current card
// is unmarked and two other highlighted cards are marked, Space marks all three, and a second
// Space unmarks all three.
void TfrmProvini::toggleMarks()
{
    const QModelIndex current = lstProvini->currentIndex();
    const SheetCard *currentCard = m_model->cardAt(current.row());
    if (!currentCard)
        return;
    // Copied now because currentCard points at the model's data, which setMarks is about to
    // change; the pointer is not used after that call.
    const int currentPosition = currentCard->position;
    // Every highlighted card takes the opposite of the current card's mark, as one action.
    const bool marked = !currentCard->marked;
    QList<int> positions;
    const QModelIndexList highlighted = lstProvini->selectionModel()->selectedIndexes();
    // The current card can lie outside the highlight, for example after a Ctrl click that took it
    // out. Space then acts on that card alone and leaves the highlighted ones as they are.
    if (lstProvini->selectionModel()->isSelected(current)) {
        for (const QModelIndex &index : highlighted) {
            if (const SheetCard *card = m_model->cardAt(index.row()))
                positions << card->position;
        }
        // selectedIndexes promises no order, so the positions are put in album order before they
        // go to the model.
        std::sort(positions.begin(), positions.end());
    } else {
        positions << currentPosition;
    }
    m_model->setMarks(positions, marked);
    // Under a filter on marks, the cards just changed may no longer belong in the grid, so the
    // current cell is placed again.
    keepCurrent(currentPosition);
}

void TfrmProvini::markFailed(const QString &reason)
{
    ShowNotice(NoticeKind::Warning, MarkNotSaved.arg(reason));
}

// Looks the card up in the album file instead of trusting the cell, which may show an older state.
// There are three outcomes: the file cannot be read, the card is no longer found, or it is found.
// The first two show a notice and keep the sheet open with m_chosen untouched.
void TfrmProvini::openCard(const QModelIndex &index)
{
    const SheetCard *cell = m_model->cardAt(index.row());
    if (!cell)
        return;
    const Result<std::optional<ChosenCard>> found = findSheetCard(m_albumFile, *cell);
    if (!found) {
        ShowNotice(NoticeKind::Error, AlbumNotReadable.arg(found.error()));
        return;
    }
    if (!found->has_value()) {
        ShowNotice(NoticeKind::Warning, CardGoneNotice);
        return;
    }
    // Stored before accept, because closing the dialog tells its opener, who may then read
    // chosenCard at once. The first star opens the Result and the second the optional, both
    // checked above.
    m_chosen = **found;
    accept();
}

// From the default 160 the steps lead up through 192, 224, 256 and 288 to 320 and down through 128
// to 96, so both limits are met exactly. The delegate clamps the value, and comparing afterwards
// shows whether anything changed; at a limit there is no scrolling and no new request.
void TfrmProvini::zoom(int step)
{
    const int side = m_delegate->thumbnailSide();
    m_delegate->setThumbnailSide(side + step * ZoomStep);
    if (m_delegate->thumbnailSide() != side) {
        lstProvini->scrollTo(lstProvini->currentIndex());
        lstProvini->askForThumbnails();
    }
}

void TfrmProvini::showChosen(int choice)
{
    const SheetCard *current = m_model->cardAt(lstProvini->currentIndex().row());
    // The position is read before setShow, which may change the rows under the pointer. Without a
    // current card, 1 makes keepCurrent take the first card shown from there on.
    const int position = current ? current->position : 1;
    // The order must match the entries put into cboMostra in the constructor: all, marked,
    // unmarked. An entry added or moved there has to change here and in the clamp below as well.
    static constexpr ContactSheetModel::Show shows[] = {ContactSheetModel::Show::All, ContactSheetModel::Show::Marked,
                                                        ContactSheetModel::Show::Unmarked};
    // A combo box with nothing chosen reports -1, which the clamp turns into 0, so all the cards
    // are shown.
    m_model->setShow(shows[std::clamp(choice, 0, 2)]);
    keepCurrent(position);
}

// The marks are read again only when the dialog was accepted; cancelling it leaves the sheet as it
// is. The position is taken before the dialog opens, since the new marks may move or remove rows
// under the current filter.
void TfrmProvini::markFromList()
{
    const SheetCard *current = m_model->cardAt(lstProvini->currentIndex().row());
    const int position = current ? current->position : 1;
    TfrmSegnaDaElenco dialog(this, m_albumFile);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (const Status reloaded = m_model->reloadMarks(); !reloaded) {
        ShowNotice(NoticeKind::Error, AlbumNotReadable.arg(reloaded.error()));
        return;
    }
    keepCurrent(position);
}

void TfrmProvini::writeGallery()
{
    // The cards the sheet shows, told by who they are: the gallery finds them again as the album
    // holds them when it is written.
    std::vector<CardSeen> shown;
    shown.reserve(size_t(m_model->rowCount()));
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (const SheetCard *card = m_model->cardAt(row))
            shown.push_back({card->position, card->identity()});
    }
    // The last argument is true when a filter is set, even if that filter happens to show all the
    // cards.
    TfrmGalleria dialog(this, m_albumFile, m_albumName, std::move(shown), m_model->show() != ContactSheetModel::Show::All);
    dialog.exec();
}

// The refresh has three results: an error ends with a notice, false means the sheet now shows a
// newer album and nothing is printed, and true lets the printing go on.
void TfrmProvini::printSheet()
{
    // The sheet prints what it shows; if another copy of the program rewrote the album since, it
    // shows the album as it now is instead, and the user looks before printing.
    const SheetCard *current = m_model->cardAt(lstProvini->currentIndex().row());
    const int position = current ? current->position : 1;
    const Result<bool> upToDate = m_model->refresh();
    if (!upToDate) {
        ShowNotice(NoticeKind::Error, AlbumNotReadable.arg(upToDate.error()));
        return;
    }
    // Comes before the check below because the rows may have changed in the false case too, where
    // the user is left looking at the grid.
    keepCurrent(position);
    if (!*upToDate)
        return;
    // Read after the refresh, so the positions belong to the album as just checked, in the order
    // of the grid and limited to the current filter.
    const QList<int> shown = m_model->shownPositions();
    printProofSheet(m_albumName, m_albumFile, std::vector<int>(shown.begin(), shown.end()));
}

void TfrmProvini::openAlbumBook()
{
    TfrmImpaginazione::openFor(this, m_albumFile, m_albumName);
}
