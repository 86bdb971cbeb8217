#pragma once
#include "core/book/Book.h"
#include "ui/book/SpreadPainting.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

namespace confettia {

// Every spread of the album book, one row each: its label ("Pagine 2–3") for the screen reader.
class SpreadStripModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The book shown; rows follow its spreads.
    void setBook(const Book *book);
    const Book *book() const { return m_book; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const Book *m_book = nullptr;
    int m_rows = 0;
};

// Where a photo dragged over the strip would go: a photo there to swap with, or else a page, and
// whether a move there would be refused.
struct StripDropTarget
{
    int row = -1;
    int page = 0;
    std::optional<PhotoPlace> photo;
    bool refused = false;
    bool operator==(const StripDropTarget &) const = default;
};

// Paints a spread small with its label under it, and where a dragged photo would go.
class SpreadStripDelegate : public QStyledItemDelegate
{
public:
    explicit SpreadStripDelegate(QObject *parent = nullptr);

    void setPictures(PictureLookup pictures) { m_pictures = std::move(pictures); }
    void setDropTarget(const StripDropTarget &target) { m_drop = target; }
    // Where a cell's spread is drawn.
    static QRectF spreadArea(const QRect &cell, const Book &book);
    // The height the spreads are drawn at, in pixels.
    static constexpr int SpreadHeight = 72;
    // The long side the photos of the strip are made at, in device pixels of the screen at 1x.
    static constexpr int PictureSide = 160;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    PictureLookup m_pictures;
    StripDropTarget m_drop;
};

// The strip of spreads under the large one: choosing a cell shows its spread; a photo dropped on a
// photo of a spread here asks to swap them, and dropped anywhere else on a page asks to move it to
// that page. While a photo is dragged over it, the page under the pointer is marked (red-edged when
// the photo may not go there) and the photo it would swap with too.
class SpreadStrip : public QListView
{
    Q_OBJECT
public:
    explicit SpreadStrip(QWidget *parent = nullptr);

    SpreadStripModel *stripModel() const { return m_model; }
    SpreadStripDelegate *stripDelegate() const { return m_delegate; }
    // The rows in sight, first to last.
    QList<int> visibleRows() const;
    // A photo dragged to `point` (viewport pixels): marks where it would go (see dropTarget); true
    // when it may be dropped there.
    bool dragPhotoOver(const QMimeData *mime, const QPointF &point);
    // A photo dropped at `point`: asks to swap it with the photo there, or else to move it to the
    // page there. True when something was asked.
    bool dropPhoto(const QMimeData *mime, const QPointF &point);
    // Where a photo of spread `row` is drawn, in viewport pixels; empty when it is not there.
    QRectF photoRect(int row, const PhotoPlace &place) const;
    // Where page `page` of spread `row` is drawn, bleed included, in viewport pixels.
    QRectF pageRect(int row, int page) const;
    // Where the photo being dragged over the strip would go; row -1 when over nothing.
    const StripDropTarget &dropTarget() const { return m_drop; }
    // Asked for each page a photo is dragged over: whether moving it there would be refused.
    std::function<bool(const PhotoPlace &dragged, int page)> moveRefused;

signals:
    void swapRequested(const PhotoPlace &dragged, const PhotoPlace &target);
    void moveRequested(const PhotoPlace &dragged, int page);
    void visibleAreaChanged();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Where the photo from `from` dropped at `point` would go; row -1 when nowhere it could.
    StripDropTarget targetAt(const PhotoPlace &from, const QPointF &point) const;
    void showDropTarget(const StripDropTarget &target);

    SpreadStripModel *m_model;
    SpreadStripDelegate *m_delegate;
    StripDropTarget m_drop;
};

} // namespace confettia
