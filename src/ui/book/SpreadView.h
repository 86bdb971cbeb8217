#pragma once
#include "core/book/Book.h"
#include "ui/book/SpreadPainting.h"

#include <QByteArray>
#include <QMimeData>
#include <QPoint>
#include <QSizeF>
#include <QWidget>

#include <optional>

namespace confettia {

// What a dragged photo of the album book carries: its place and its card, so that a drop on a book
// that changed meanwhile is recognised and refused.
inline const QString BookPhotoMimeType = QStringLiteral("application/x-confettia-book-photo");
QMimeData *bookPhotoMime(const Book &book, const PhotoPlace &place);
// The place a dragged photo came from, when it is still that card's place in `book`.
std::optional<PhotoPlace> bookPhotoFromMime(const Book &book, const QMimeData *mime);

// The current spread of the album book, large. A click chooses a photo, a drag onto another photo
// asks to swap them, a drag with Alt held on a photo filling its page or spread asks to move it in
// its frame; Tab and the arrows step through the photos, PgUp and PgDn through the spreads. It only
// shows and asks: the window changes the book.
class SpreadView : public QWidget
{
    Q_OBJECT
public:
    explicit SpreadView(QWidget *parent = nullptr);

    void setBook(const Book *book, int spread);
    void setChosen(std::optional<PhotoPlace> chosen);
    void setGuides(bool shown);
    void setPictures(PictureLookup pictures);
    int spread() const { return m_spread; }
    // Where the spread's bleed box is drawn.
    QRectF spreadRect() const;
    // The long side at which the photos of the spread on screen are painted, in device pixels: the
    // largest any of them needs.
    int pictureSide() const;
    // Where photo `place` of the spread on screen is drawn; empty when it is not on it.
    QRectF photoRect(const PhotoPlace &place) const;

    // A photo dropped at `point`: asks to swap it with the photo there. True when a swap was asked.
    bool dropPhoto(const QMimeData *mime, const QPointF &point);

signals:
    void photoChosen(const PhotoPlace &place);
    // Arrows and Tab: the photo before (-1) or after (+1) the chosen one in the book.
    void photoStep(int step);
    void spreadStep(int step);
    void spreadEnd(bool last);
    void swapRequested(const PhotoPlace &dragged, const PhotoPlace &target);
    // A drag with Alt held went on by `steps` more crop steps (CropStep of the photo's width or
    // height; right and down positive): the photo at `place` to move so in its frame.
    void cropDragged(const PhotoPlace &place, const QPoint &steps);
    // The wheel turned with Alt held over a photo filling its page or spread: `steps` notches,
    // away from the user positive, to frame it closer or wider.
    void cropZoomed(const PhotoPlace &place, int steps);
    // The spread's size on screen changed: the pictures may be wanted at another size.
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    std::optional<PhotoPlace> photoAt(const QPointF &point) const;

    const Book *m_book = nullptr;
    int m_spread = 0;
    std::optional<PhotoPlace> m_chosen;
    std::optional<PhotoPlace> m_target;
    bool m_guides = true;
    PictureLookup m_pictures;
    std::optional<PhotoPlace> m_pressed;
    QPoint m_pressAt;
    // A drag with Alt held: the photo moved in its frame, its whole size on screen as the drag
    // began, and the steps asked for so far.
    std::optional<PhotoPlace> m_cropDragged;
    QSizeF m_cropPhotoSize;
    QPoint m_cropStepsAsked;
    // The wheel's turn with Alt held not yet a whole notch (touchpads send small ones).
    int m_zoomAngle = 0;
};

} // namespace confettia
