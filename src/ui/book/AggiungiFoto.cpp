/*
 * Lets the user pick photos of an album for its book, in a dialog whose grid fills with thumbnails
 * while it is open. The model holds the offered photos and the thumbnails handed in so far, while
 * the choice itself lives in the view's selection. When the view wants thumbnails, the dialog
 * passes the rows that still lack one to the queue, and a finished picture comes back by signal
 * into the model, which has its cell repainted. The card's identity travels with the request, so a
 * picture that comes back for another card is dropped.
 */
#include "ui/book/AggiungiFoto.h"

#include "core/book/BookPictures.h"
#include "core/photos/ThumbnailQueue.h"
#include "core/sheet/ContactSheetModel.h"
#include "core/sheet/SheetCards.h"
#include "ui/sheet/ContactSheetDelegate.h"
#include "ui/sheet/ContactSheetView.h"
#include "ui/widgets/Widgets.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

using namespace confettia;

namespace {

// Cells a little smaller than the contact sheet's, so that a laptop's screen shows a few dozen.
constexpr int CellSide = 128;
// On a large screen the dialog stays a dialog.
constexpr int MostColumns = 10;

} // namespace

namespace confettia {

OfferedPhotosModel::OfferedPhotosModel(QList<BookPhoto> offered, QSet<int> markedPositions, QObject *parent)
    : QAbstractListModel(parent), m_offered(std::move(offered)), m_marked(std::move(markedPositions))
{
    // Filled from the member, as the parameter has been moved from by now. A thumbnail comes back
    // with a position, and the map finds its row without a search: positions 4, 9 and 12 give rows
    // 0, 1 and 2. The list does not change afterwards, so the rows stay right.
    for (int row = 0; row < int(m_offered.size()); ++row)
        m_rowOf.insert(m_offered.at(row).position, row);
}

int OfferedPhotosModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is one of its cells, and a cell has no children.
    return parent.isValid() ? 0 : int(m_offered.size());
}

QVariant OfferedPhotosModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_offered.size())
        return {};
    const BookPhoto &photo = m_offered.at(index.row());
    const bool marked = m_marked.contains(photo.position);
    switch (role) {
    case Qt::DisplayRole: {
        // A code of blanks counts as none: the cell then shows the longer caption, made from title
        // and position as well.
        const QString code = photo.code.trimmed();
        return code.isEmpty() ? cardCaption(photo.code, photo.title, photo.position) : code;
    }
    case Qt::ToolTipRole:
        return cardCaption(photo.code, photo.title, photo.position);
    case Qt::AccessibleTextRole: {
        const QString caption = cardCaption(photo.code, photo.title, photo.position);
        // The mark is put in words here, because the check mark and the bold code tell it by sight
        // alone.
        return marked ? caption + QStringLiteral(", selezionata") : caption;
    }
    case Qt::CheckStateRole:
        // The contact sheet's mark, as its delegate paints it.
        return marked ? Qt::Checked : Qt::Unchecked;
    case Qt::FontRole:
        return namedFont(QStringLiteral("Verdana"), 8, marked);
    case Qt::DecorationRole:
        if (const QImage *thumbnail = m_thumbnails.find(photo.position))
            return *thumbnail;
        return {};
    case ContactSheetModel::PositionRole:
        return photo.position;
    case ContactSheetModel::NoPhotoRole:
        return m_thumbnails.hasNoPhoto(photo.position);
    default:
        return {};
    }
}

Qt::ItemFlags OfferedPhotosModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without ItemIsUserCheckable the check state is shown but the view cannot change it.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QList<BookPhoto> OfferedPhotosModel::photosOf(QList<int> rows) const
{
    // Rows come in the order of the selection. They are sorted before std::unique, which removes
    // equal neighbours only: with ten photos, rows 7, 2, 7, 40 give the photos of rows 2 and 7.
    // Row order is album order because the list was handed in that way.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QList<BookPhoto> photos;
    for (const int row : rows) {
        if (row >= 0 && row < m_offered.size())
            photos << m_offered.at(row);
    }
    return photos;
}

bool OfferedPhotosModel::setThumbnailOf(const CardIdentity &card, int position, const QImage &thumbnail, int side)
{
    const int row = m_rowOf.value(position, -1);
    // The position alone is not enough, since another card may stand there than the one the
    // thumbnail was made for: code and title must agree too.
    if (row < 0 || CardIdentity(m_offered.at(row).code, m_offered.at(row).title) != card)
        return false;
    m_thumbnails.take(position, thumbnail, side);
    const QModelIndex at = index(row);
    // Repaints this one cell, naming the two roles that a handed-in thumbnail can change.
    emit dataChanged(at, at, {Qt::DecorationRole, ContactSheetModel::NoPhotoRole});
    return true;
}

} // namespace confettia

TfrmAggiungiFoto::TfrmAggiungiFoto(const QString &albumName, QList<BookPhoto> offered, QSet<int> markedPositions,
                                   QWidget *parent)
    : QDialog(parent), m_pictures(std::make_shared<BookPictures>(albumName))
{
    setObjectName(QStringLiteral("frmAggiungiFoto"));
    setWindowTitle(QStringLiteral(" Aggiungi foto"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    fillBackground(this, Colours::AliceBlue);

    m_model = new OfferedPhotosModel(std::move(offered), std::move(markedPositions), this);

    lblIstruzioni = new QLabel(
        QStringLiteral("Scegli le foto da aggiungere al libro: clic, Ctrl+clic per sceglierne altre, Maiusc+clic per "
                       "tutte quelle in mezzo; con la tastiera frecce, Maiusc+frecce, barra spaziatrice e Ctrl+A. "
                       "Andranno al loro posto nell'ordine dell'album. Le foto selezionate nell'album hanno il "
                       "codice in grassetto e il segno di spunta."),
        this);
    lblIstruzioni->setObjectName(QStringLiteral("lblIstruzioni"));
    lblIstruzioni->setWordWrap(true);
    lblIstruzioni->setFont(namedFont(QStringLiteral("Verdana"), 9));

    m_delegate = new ContactSheetDelegate(this);
    m_delegate->setThumbnailSide(CellSide);
    m_delegate->setMarksClickable(false);
    lstFoto = new ContactSheetView(this);
    lstFoto->setObjectName(QStringLiteral("lstFoto"));
    lstFoto->setAccessibleName(QStringLiteral("Foto da aggiungere"));
    lstFoto->setItemDelegate(m_delegate);
    lstFoto->setModel(m_model);
    lblIstruzioni->setBuddy(lstFoto);

    lblScelte = new QLabel(this);
    lblScelte->setObjectName(QStringLiteral("lblScelte"));
    lblScelte->setFont(namedFont(QStringLiteral("Verdana"), 9, true));

    // The rectangles are empty because the layout below places and sizes both buttons.
    cmdAggiungi = makeTextButton(this, QStringLiteral("cmdAggiungi"), QStringLiteral("Aggiungi"), QRect(), ButtonLook::Plain);
    cmdAnnulla = makeTextButton(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"), QRect(), ButtonLook::Plain);
    cmdAggiungi->setMinimumSize(130, 30);
    cmdAnnulla->setMinimumSize(130, 30);
    cmdAggiungi->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblScelte, 1);
    buttons->addWidget(cmdAggiungi);
    buttons->addWidget(cmdAnnulla);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(lblIstruzioni);
    layout->addWidget(lstFoto, 1);
    layout->addLayout(buttons);

    // As large as the screen comfortably allows, whatever the number of photos (the grid scrolls),
    // and as wide as whole columns of cells.
    setMinimumSize(560, 420);
    // The parent's screen is preferred: this dialog has not been shown yet, so its own screen need
    // not be the one it will open on.
    const QRect room = (parent ? parent->screen() : screen())->availableGeometry();
    const int column = m_delegate->sizeHint(QStyleOptionViewItem(), QModelIndex()).width() + lstFoto->spacing();
    // All of the width that is not cells: the layout's two margins of 12, the frame on both sides,
    // one more gap, the scroll bar and 4 pixels to spare.
    const int around = 24 + 2 * lstFoto->frameWidth() + lstFoto->spacing()
                       + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstFoto) + 4;
    // The division rounds down to whole columns. With a room 1366 wide, 50 around and columns of
    // 140, 1276 / 140 gives 9 columns and a width of 1310; a room 2560 wide would give 17, held to
    // 10.
    const int columns = std::clamp((room.width() - 40 - around) / column, 3, MostColumns);
    resize(std::max(minimumWidth(), columns * column + around), std::min(800, room.height() - 70));

    // Holds its own share of the pictures and nothing of the dialog, because the queue calls it on
    // worker threads.
    const auto make = [pictures = m_pictures](int position, int side) { return pictures->pictureFor(position, side); };
    m_thumbnails = new ThumbnailQueue(make, ThumbnailQueue::MostWorkers, this);
    connect(m_thumbnails, &ThumbnailQueue::thumbnailReady, this,
            [this](int position, const QImage &image, int side, const CardIdentity &card) {
                // For a cell the grid shows no longer, or too small for it: the cells in sight asked again.
                if (!m_model->setThumbnailOf(card, position, image, side)
                    || m_model->wantsThumbnail(position, m_delegate->thumbnailSide()))
                    lstFoto->askForThumbnails();
            });
    connect(lstFoto, &ContactSheetView::thumbnailsWanted, this, &TfrmAggiungiFoto::requestVisibleThumbnails);

    connect(lstFoto->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfrmAggiungiFoto::updateCount);
    connect(lstFoto, &ContactSheetView::toggleRequested, this, &TfrmAggiungiFoto::toggleCurrent);
    connect(cmdAggiungi, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    // Enter adds what is chosen: the grid would take it as opening a cell.
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        // The shortcut works while the grid itself has the focus; elsewhere the dialog's default
        // button handles Enter. It goes through click(), which does nothing on a disabled button,
        // so Enter with nothing chosen leaves the dialog open.
        auto *add = new QShortcut(keys, lstFoto, nullptr, nullptr, Qt::WidgetShortcut);
        connect(add, &QShortcut::activated, cmdAggiungi, &QPushButton::click);
    }
    // The first cell current, nothing chosen yet.
    if (m_model->rowCount() > 0)
        lstFoto->selectionModel()->setCurrentIndex(m_model->index(0), QItemSelectionModel::NoUpdate);
    lstFoto->setFocus();
    // No selection change has been signalled yet, so the count and the button's state are set by
    // hand this once.
    updateCount();
}

// Left to its parent, the queue would be deleted in the QObject destructor, when the members and
// the dialog part of this object are already gone.
TfrmAggiungiFoto::~TfrmAggiungiFoto()
{
    // The queue goes first, waiting for the thumbnails under way, while what it hands them to is there.
    delete m_thumbnails;
}

QList<BookPhoto> TfrmAggiungiFoto::chosen() const
{
    // Can be called after the dialog has closed, as long as the object lives, because the grid
    // keeps its selection. The indexes come in no promised order, which photosOf() puts right.
    QList<int> rows;
    for (const QModelIndex &index : lstFoto->selectionModel()->selectedIndexes())
        rows << index.row();
    return m_model->photosOf(rows);
}

void TfrmAggiungiFoto::requestVisibleThumbnails()
{
    const int side = m_delegate->thumbnailSide();
    QList<ThumbnailQueue::Card> wanted;
    for (const int row : lstFoto->rowsToFill()) {
        const BookPhoto &photo = m_model->photoAt(row);
        if (m_model->wantsThumbnail(photo.position, side))
            wanted.append(ThumbnailQueue::Card{photo.position, CardIdentity(photo.code, photo.title)});
    }
    // Called with an empty list too, so that the queue also hears when nothing in sight is wanted.
    m_thumbnails->request(wanted, side);
}

void TfrmAggiungiFoto::finishThumbnails()
{
    m_thumbnails->finish();
    // Finished thumbnails reach the queue object as posted calls, which still wait when finish()
    // returns. They are delivered here, or the model would lack them when the caller looks.
    QCoreApplication::sendPostedEvents(m_thumbnails, QEvent::MetaCall);
}

void TfrmAggiungiFoto::toggleCurrent()
{
    const QModelIndex current = lstFoto->currentIndex();
    // Toggle without Clear: the current cell changes and the rest of the choice stays.
    if (current.isValid())
        lstFoto->selectionModel()->select(current, QItemSelectionModel::Toggle);
}

void TfrmAggiungiFoto::updateCount()
{
    const int count = int(lstFoto->selectionModel()->selectedIndexes().size());
    lblScelte->setText(count == 1 ? QStringLiteral("1 foto scelta") : QStringLiteral("%1 foto scelte").arg(count));
    // "Aggiungi" is usable only with at least one photo chosen, which also governs the Enter
    // shortcuts that click it.
    cmdAggiungi->setEnabled(count > 0);
}
