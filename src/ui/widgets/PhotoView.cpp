/*
 * Draws one picture centred in the widget and keeps a copy scaled to the screen's real pixels, so
 * that repeated paints need no new scaling. The setters and a resize drop that copy, and the next
 * paint makes it again from the full picture.
 */
#include "ui/widgets/PhotoView.h"

#include <QMouseEvent>
#include <QPainter>

namespace confettia {

PhotoView::PhotoView(QWidget *parent) : QWidget(parent) {}

QSize PhotoView::fittedSize(const QSize &picture, const QSize &frame, bool enlarge)
{
    // A 400x200 picture in a 200x200 frame becomes 200x100; a 100x50 one stays as it is unless
    // enlarge is set.
    if (picture.isEmpty() || (!enlarge && picture.width() <= frame.width() && picture.height() <= frame.height()))
        return picture;
    return picture.scaled(frame, Qt::KeepAspectRatio);
}

void PhotoView::setEnlargeToFit(bool enlarge)
{
    m_enlarge = enlarge;
    m_scaled = QPixmap();
    update();
}

void PhotoView::setImage(const QImage &image)
{
    m_image = image;
    // The size test in paintEvent can't tell apart two pictures drawn equally large, so the old
    // copy must go here.
    m_scaled = QPixmap();
    update();
}

QRect PhotoView::pictureRect() const
{
    const QSize drawn = fittedSize(m_image.size(), size(), m_enlarge);
    return QRect(QPoint((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn);
}

void PhotoView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    const QRect target = pictureRect();
    const qreal ratio = devicePixelRatioF();
    // At a ratio of 1.5 a 200x100 target needs 300x150 pixels.
    const QSize pixels = (QSizeF(target.size()) * ratio).toSize();
    if (m_scaled.isNull() || m_scaled.size() != pixels) {
        m_scaled = QPixmap::fromImage(m_image.size() == pixels
                                          ? m_image
                                          : m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(ratio);
    }
    QPainter p(this);
    p.drawPixmap(target.topLeft(), m_scaled);
}

void PhotoView::resizeEvent(QResizeEvent *)
{
    m_scaled = QPixmap();
}

void PhotoView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace confettia
