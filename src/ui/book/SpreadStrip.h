#pragma once
#include "core/book/Book.h"
#include "ui/book/SpreadPainting.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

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

// Paints a spread small with its label under it.
class SpreadStripDelegate : public QStyledItemDelegate
{
public:
    explicit SpreadStripDelegate(QObject *parent = nullptr);

    void setPictures(PictureLookup pictures) { m_pictures = std::move(pictures); }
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
};

// The strip of spreads under the large one: choosing a cell shows its spread; a photo dropped on a
// photo of a spread here asks to swap them.
class SpreadStrip : public QListView
{
    Q_OBJECT
public:
    explicit SpreadStrip(QWidget *parent = nullptr);

    SpreadStripModel *stripModel() const { return m_model; }
    SpreadStripDelegate *stripDelegate() const { return m_delegate; }
    // The rows in sight, first to last.
    QList<int> visibleRows() const;
    // A photo dropped at `point` (viewport pixels): asks to swap it with the photo there. True when
    // a swap was asked.
    bool dropPhoto(const QMimeData *mime, const QPointF &point);
    // Where a photo of spread `row` is drawn, in viewport pixels; empty when it is not there.
    QRectF photoRect(int row, const PhotoPlace &place) const;

signals:
    void swapRequested(const PhotoPlace &dragged, const PhotoPlace &target);
    void visibleAreaChanged();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::optional<PhotoPlace> photoAt(const QPointF &point) const;

    SpreadStripModel *m_model;
    SpreadStripDelegate *m_delegate;
};

} // namespace confettia
