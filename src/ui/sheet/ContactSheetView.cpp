/*
 * A list view laid out as a grid, which turns keys and wheel steps into signals and works out
 * which rows need thumbnails. Scrolling, resizing and new layouts all emit visibleAreaChanged,
 * which starts a zero-length timer; its timeout emits thumbnailsWanted once for the whole burst.
 * The receiver then calls rowsToFill, which builds on visibleRows.
 */
#include "ui/sheet/ContactSheetView.h"

#include <QKeyEvent>
#include <QSet>
#include <QTimer>
#include <QWheelEvent>

namespace confettia {

ContactSheetView::ContactSheetView(QWidget *parent) : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSpacing(4);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // No inline editor opens, but mouse events still reach the delegate's editorEvent, which
    // toggles the marks.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);
    m_thumbnailsTimer = new QTimer(this);
    m_thumbnailsTimer->setSingleShot(true);
    m_thumbnailsTimer->setInterval(0);
    connect(m_thumbnailsTimer, &QTimer::timeout, this, &ContactSheetView::thumbnailsWanted);
    // Connected once the timer exists, because askForThumbnails uses it unchecked.
    connect(this, &ContactSheetView::visibleAreaChanged, this, &ContactSheetView::askForThumbnails);
}

void ContactSheetView::askForThumbnails()
{
    m_thumbnailsTimer->start();
}

QList<int> ContactSheetView::visibleRows() const
{
    QList<int> rows;
    if (!model() || model()->rowCount() == 0)
        return rows;
    // Cells are all of one size: probing the viewport at a step smaller than a cell meets each one.
    const QSize cell = sizeHintForIndex(model()->index(0, 0));
    // The floor of 8 keeps the step above zero, without which the loops would not end. A cell 172
    // wide is probed every 86 pixels.
    const int stepX = std::max(8, cell.width() / 2);
    const int stepY = std::max(8, cell.height() / 2);
    QSet<int> seen;
    const QRect area = viewport()->rect();
    for (int y = area.top() + 1; y <= area.bottom() + stepY; y += stepY) {
        for (int x = area.left() + 1; x <= area.right() + stepX; x += stepX) {
            // The loops run one step past the edge and the probe is pulled back inside, so a
            // narrow strip of cells at the right or bottom is met too.
            const QModelIndex at = indexAt(QPoint(std::min(x, area.right() - 1), std::min(y, area.bottom() - 1)));
            if (at.isValid() && !seen.contains(at.row())) {
                seen.insert(at.row());
                rows << at.row();
            }
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// With rows 10 to 21 in sight, 22 to 33 follow; an album of 30 rows stops at 29.
QList<int> ContactSheetView::rowsToFill() const
{
    QList<int> rows = visibleRows();
    if (rows.isEmpty())
        return rows;
    const int afterLast = rows.last() + 1;
    const int ahead = int(rows.size());
    for (int row = afterLast; row < afterLast + ahead && row < model()->rowCount(); ++row)
        rows << row;
    return rows;
}

void ContactSheetView::keyPressEvent(QKeyEvent *event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    if (event->key() == Qt::Key_Space && !control) {
        emit toggleRequested();
        return;
    }
    // On keyboards where plus shares a key with the equals sign, it arrives as Key_Equal without
    // Shift.
    if (control && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)) {
        emit zoomRequested(+1);
        return;
    }
    if (control && event->key() == Qt::Key_Minus) {
        emit zoomRequested(-1);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The item view opens the current cell and then lets the key go on to the window, where it
        // would press the window's default button as well.
        QListView::keyPressEvent(event);
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void ContactSheetView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // A purely sideways turn has a zero y delta and zooms nothing, yet is still consumed.
        if (const int delta = event->angleDelta().y(); delta != 0)
            emit zoomRequested(delta > 0 ? +1 : -1);
        event->accept();
        return;
    }
    QListView::wheelEvent(event);
}

void ContactSheetView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    emit visibleAreaChanged();
}

void ContactSheetView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    emit visibleAreaChanged();
}

// Catches layouts that change the cells in sight without any scroll or resize, such as rows coming
// or going.
void ContactSheetView::updateGeometries()
{
    QListView::updateGeometries();
    emit visibleAreaChanged();
}

} // namespace confettia
