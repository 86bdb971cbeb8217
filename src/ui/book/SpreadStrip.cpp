/*
 * Shows the spreads of a book as one horizontal row of cells and turns a photo dropped on another
 * into a swap request. The model keeps only a pointer to the book and a row count, so setBook()
 * has to be called again after the book changes. The delegate reads the book through the model and
 * paints each cell. Painting and hit testing both place the spread with spreadArea(), so the photo
 * found under the pointer is the one drawn there. The strip never changes the book itself.
 */
#include "ui/book/SpreadStrip.h"

#include "ui/book/SpreadView.h"
#include "ui/widgets/Widgets.h"

#include <QDragEnterEvent>
#include <QPainter>
#include <QScrollBar>

namespace confettia {

namespace {

constexpr int Padding = 6;
constexpr int LabelHeight = 18;

} // namespace

// A reset makes the view drop its selection, so it is kept for another book or another number of
// spreads. When two photos were merely swapped, the pointer and the count are the same and the
// rows are only announced as changed.
void SpreadStripModel::setBook(const Book *book)
{
    const int rows = book ? book->spreadCount() : 0;
    if (rows != m_rows || book != m_book) {
        beginResetModel();
        m_book = book;
        m_rows = rows;
        endResetModel();
        return;
    }
    if (m_rows > 0)
        emit dataChanged(index(0), index(m_rows - 1));
}

int SpreadStripModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : m_rows;
}

QVariant SpreadStripModel::data(const QModelIndex &index, int role) const
{
    if (!m_book || !index.isValid() || index.row() >= m_rows)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return spreadShortLabel(index.row(), int(m_book->pages.size()));
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return spreadLabel(index.row(), int(m_book->pages.size()));
    default:
        return {};
    }
}

SpreadStripDelegate::SpreadStripDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
}

// The label's height is left out: the spread gets a band of SpreadHeight below the top padding,
// whatever the cell's full height.
QRectF SpreadStripDelegate::spreadArea(const QRect &cell, const Book &book)
{
    const QRectF area(cell.left() + Padding, cell.top() + Padding, cell.width() - 2 * Padding, SpreadHeight);
    return spreadRectIn(area, book);
}

QSize SpreadStripDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const SpreadStripModel *>(index.model());
    const Book *book = model ? model->book() : nullptr;
    const QSizeF mm = book ? book->geometry().size() : QSizeF(2, 1);
    // The width follows the book's proportions, rounded up. A book of 400 x 200 mm gives 72 * 400
    // / 200 = 144, so the cell is 156 wide and 72 + 18 + 12 = 102 high. Without a book, or with a
    // height of zero, 2:1 is assumed, which also avoids a division by zero.
    const int width = mm.height() > 0 ? int(std::ceil(SpreadHeight * mm.width() / mm.height())) : 2 * SpreadHeight;
    return QSize(width + 2 * Padding, SpreadHeight + LabelHeight + 2 * Padding);
}

void SpreadStripDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const SpreadStripModel *>(index.model());
    const Book *book = model ? model->book() : nullptr;
    if (!book)
        return;
    painter->save();
    const bool current = option.state & QStyle::State_Selected;
    if (current)
        painter->fillRect(option.rect.adjusted(1, 1, -1, -1), Colours::SkyBlue);
    SpreadLook look;
    look.guides = false;
    // The ratio comes from the device being painted on, so the pictures are looked up at the size
    // its pixels need.
    look.pixelRatio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
    const QRectF area = spreadArea(option.rect, *book);
    paintSpread(*painter, area, *book, index.row(), look, m_pictures);
    painter->setPen(QColor(0x90, 0x90, 0x90));
    painter->setBrush(Qt::NoBrush);
    // Half a pixel outwards on each side, so the line runs around the spread and not over its
    // edge.
    painter->drawRect(area.adjusted(-0.5, -0.5, 0.5, 0.5));
    if (current && (option.state & QStyle::State_HasFocus)) {
        painter->setPen(QPen(Colours::DarkBlue, 2));
        painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
    }
    painter->setPen(Qt::black);
    QFont font = namedFont(QStringLiteral("Verdana"), 8, current);
    painter->setFont(font);
    // With the spread filling its band, the label starts 6 + 72 + 2 = 80 pixels down and ends at
    // 98, inside the cell's 102.
    const QRect label(option.rect.left(), int(area.bottom()) + 2, option.rect.width(), LabelHeight);
    painter->drawText(label, Qt::AlignHCenter | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

SpreadStrip::SpreadStrip(QWidget *parent) : QListView(parent)
{
    m_model = new SpreadStripModel(this);
    m_delegate = new SpreadStripDelegate(this);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    // The view may measure one cell and use its size for all of them; this holds because
    // sizeHint() depends on the book and not on the row.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scroll bar values are then pixels, which the steps in dragMoveEvent() count on.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSpacing(2);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setMouseTracking(true);
}

// A row partly in sight counts too.
QList<int> SpreadStrip::visibleRows() const
{
    QList<int> rows;
    const QRect area = viewport()->rect();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (visualRect(m_model->index(row)).intersects(area))
            rows << row;
    }
    return rows;
}

std::optional<PhotoPlace> SpreadStrip::photoAt(const QPointF &point) const
{
    const QModelIndex index = indexAt(point.toPoint());
    const Book *book = m_model->book();
    if (!index.isValid() || !book)
        return std::nullopt;
    return photoAtPoint(*book, index.row(), SpreadStripDelegate::spreadArea(visualRect(index), *book), point);
}

// The frame is clipped to the spread, so a photo running past its edge reports only the part that
// shows.
QRectF SpreadStrip::photoRect(int row, const PhotoPlace &place) const
{
    const Book *book = m_model->book();
    if (!book || row < 0 || row >= m_model->rowCount())
        return {};
    const QRectF area = SpreadStripDelegate::spreadArea(visualRect(m_model->index(row)), *book);
    for (const PlacedPhoto &placed : book->spreadPhotos(row)) {
        if (placed.place == place)
            return frameOnScreen(placed.frameMm, *book, area).intersected(area);
    }
    return {};
}

// Nothing is asked when the data does not match this book, when no photo lies under the point, or
// when a photo is dropped on itself.
bool SpreadStrip::dropPhoto(const QMimeData *mime, const QPointF &point)
{
    const Book *book = m_model->book();
    if (!book)
        return false;
    const std::optional<PhotoPlace> from = bookPhotoFromMime(*book, mime);
    const std::optional<PhotoPlace> target = photoAt(point);
    if (!from || !target || *from == *target)
        return false;
    emit swapRequested(*from, *target);
    return true;
}

// Only the data is judged here; whether the pointer is over a suitable photo is decided at each
// move.
void SpreadStrip::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_model->book() && bookPhotoFromMime(*m_model->book(), event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SpreadStrip::dragMoveEvent(QDragMoveEvent *event)
{
    const Book *book = m_model->book();
    const std::optional<PhotoPlace> from = book ? bookPhotoFromMime(*book, event->mimeData()) : std::nullopt;
    const std::optional<PhotoPlace> target = from ? photoAt(event->position()) : std::nullopt;
    // Near the ends the strip scrolls on, so that any spread can be reached while dragging.
    const int x = int(event->position().x());
    const int edge = 24;
    // Each move event within 24 pixels of an end scrolls 12 pixels. The scroll bar keeps its value
    // in range, so the ends need no check.
    if (x < edge)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - 12);
    else if (x > viewport()->width() - edge)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + 12);
    if (target && *target != *from)
        event->acceptProposedAction();
    else
        event->ignore();
}

void SpreadStrip::dropEvent(QDropEvent *event)
{
    if (dropPhoto(event->mimeData(), event->position()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SpreadStrip::scrollContentsBy(int dx, int dy)
{
    // The base class moves the cells first, so that a listener calling visibleRows() sees the new
    // positions.
    QListView::scrollContentsBy(dx, dy);
    emit visibleAreaChanged();
}

void SpreadStrip::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    emit visibleAreaChanged();
}

} // namespace confettia
