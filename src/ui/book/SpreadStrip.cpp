/*
 * Shows the spreads of a book as one row of small cells and takes photos dropped on them. The
 * model holds a book pointer and a row count, the delegate draws each cell from that book, and the
 * view creates both and turns pointer positions into drop targets. Drag moves and drops both end
 * in targetAt, which tests the same spreadArea the delegate paints in, so marks and hits agree.
 * The book is only read here: a drop results in swapRequested or moveRequested. After the book
 * changes, setBook must be called again so that the row count follows.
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

// Another book or spread count resets the model, which also makes the view lose its selection. The
// same book with the same count only reports changed data, so the cells are redrawn and the
// selection stays. A null book gives 0 rows.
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

// Takes the cell's width but the fixed SpreadHeight, leaving the rest of the cell to the label.
// Painting and hit testing both rely on it, so they move together when it changes.
QRectF SpreadStripDelegate::spreadArea(const QRect &cell, const Book &book)
{
    const QRectF area(cell.left() + Padding, cell.top() + Padding, cell.width() - 2 * Padding, SpreadHeight);
    return spreadRectIn(area, book);
}

// A spread of 420 x 200 mm gives ceil(72 * 420 / 200) = 152 pixels, and with the padding and label
// a cell of 164 x 102. Without a book, or with a height of 0, the spread counts as twice as wide
// as high: 144 pixels.
QSize SpreadStripDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const SpreadStripModel *>(index.model());
    const Book *book = model ? model->book() : nullptr;
    const QSizeF mm = book ? book->geometry().size() : QSizeF(2, 1);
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
    look.pixelRatio = painter->device() ? painter->device()->devicePixelRatioF() : 1;
    // The row is -1 while there is no target, so no cell matches. A photo target wins over the
    // page under it, whose number is then passed as 0.
    if (m_drop.row == index.row()) {
        look.target = m_drop.photo;
        look.dropPage = m_drop.photo ? 0 : m_drop.page;
        look.dropRefused = m_drop.refused;
    }
    const QRectF area = spreadArea(option.rect, *book);
    paintSpread(*painter, area, *book, index.row(), look, m_pictures);
    painter->setPen(QColor(0x90, 0x90, 0x90));
    painter->setBrush(Qt::NoBrush);
    // Half a pixel outwards puts the one-pixel line around the spread instead of over its edge.
    painter->drawRect(area.adjusted(-0.5, -0.5, 0.5, 0.5));
    if (current && (option.state & QStyle::State_HasFocus)) {
        painter->setPen(QPen(Colours::DarkBlue, 2));
        painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
    }
    painter->setPen(Qt::black);
    QFont font = namedFont(QStringLiteral("Verdana"), 8, current);
    painter->setFont(font);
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
    // Lets the view measure one cell for all of them, which holds because sizeHint depends on the
    // book and not on the row.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSpacing(2);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setMouseTracking(true);
}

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

QRectF SpreadStrip::photoRect(int row, const PhotoPlace &place) const
{
    const Book *book = m_model->book();
    if (!book || row < 0 || row >= m_model->rowCount())
        return {};
    return photoRectIn(*book, row, place, SpreadStripDelegate::spreadArea(visualRect(m_model->index(row)), *book));
}

QRectF SpreadStrip::pageRect(int row, int page) const
{
    const Book *book = m_model->book();
    if (!book || row < 0 || row >= m_model->rowCount())
        return {};
    return pageHalfIn(*book, row, page, SpreadStripDelegate::spreadArea(visualRect(m_model->index(row)), *book));
}

// `from` must be a place the book holds, since its photo is read here; both callers get it from
// bookPhotoFromMime, which checks that. `point` and the cell rectangles are in viewport pixels.
StripDropTarget SpreadStrip::targetAt(const PhotoPlace &from, const QPointF &point) const
{
    const Book *book = m_model->book();
    const QModelIndex index = indexAt(point.toPoint());
    if (!book || !index.isValid())
        return {};
    StripDropTarget target;
    target.row = index.row();
    const QRectF area = SpreadStripDelegate::spreadArea(visualRect(index), *book);
    target.photo = photoAtPoint(*book, index.row(), area, point);
    target.page = pageAtPoint(*book, index.row(), area, point);
    const bool spreadPhoto = book->photoAt(from).doublePage;
    // Onto itself, or onto its own page (its own spread, for a "Doppia pagina" photo): nothing.
    if (target.photo ? *target.photo == from
                     : target.page == 0 || target.page == from.page
                           || (spreadPhoto && spreadOfPage(target.page) == spreadOfPage(from.page)))
        return {};
    // Only moves to a page are asked about, not swaps. A refused target keeps its row, so it still
    // counts as a place to drop and dropPhoto still emits moveRequested for it.
    if (!target.photo && moveRefused)
        target.refused = moveRefused(from, target.page);
    return target;
}

void SpreadStrip::showDropTarget(const StripDropTarget &target)
{
    // Drag moves come in quick succession; without this check each one would repaint the whole
    // strip.
    if (target == m_drop)
        return;
    m_drop = target;
    m_delegate->setDropTarget(target);
    viewport()->update();
}

bool SpreadStrip::dragPhotoOver(const QMimeData *mime, const QPointF &point)
{
    const Book *book = m_model->book();
    const std::optional<PhotoPlace> from = book ? bookPhotoFromMime(*book, mime) : std::nullopt;
    const StripDropTarget target = from ? targetAt(*from, point) : StripDropTarget();
    showDropTarget(target);
    return target.row >= 0;
}

bool SpreadStrip::dropPhoto(const QMimeData *mime, const QPointF &point)
{
    // The mark goes first, on every path, because no leave event follows a drop. The target is
    // then worked out afresh from the point.
    showDropTarget({});
    const Book *book = m_model->book();
    if (!book)
        return false;
    const std::optional<PhotoPlace> from = bookPhotoFromMime(*book, mime);
    if (!from)
        return false;
    const StripDropTarget target = targetAt(*from, point);
    if (target.row < 0)
        return false;
    // Both places are local copies, so they stay valid if a slot changes the book during the
    // signal.
    if (target.photo)
        emit swapRequested(*from, *target.photo);
    else
        emit moveRequested(*from, target.page);
    return true;
}

void SpreadStrip::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_model->book() && bookPhotoFromMime(*m_model->book(), event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SpreadStrip::dragMoveEvent(QDragMoveEvent *event)
{
    // Near the ends the strip scrolls on, so that any spread can be reached while dragging.
    const int x = int(event->position().x());
    // In a viewport 600 pixels wide, x below 24 or above 576 scrolls 12 pixels per move event.
    // Scrolling comes before dragPhotoOver so that the target is found among the cells at their
    // new positions.
    const int edge = 24;
    if (x < edge)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - 12);
    else if (x > viewport()->width() - edge)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + 12);
    // A refused move is accepted too: the drop says why.
    if (dragPhotoOver(event->mimeData(), event->position()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SpreadStrip::dragLeaveEvent(QDragLeaveEvent *event)
{
    QListView::dragLeaveEvent(event);
    showDropTarget({});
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
    // The base class moves the cells first, so a slot that calls visibleRows sees the new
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
