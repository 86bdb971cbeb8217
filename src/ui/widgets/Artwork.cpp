/*
 * Turns the SVG files built into the program into images, pixmaps and icons. Images and pixmaps
 * are drawn once at a given size, while an icon keeps only the picture's name and draws it again
 * at each request. A name without a valid SVG draws nothing and raises no error.
 */
#include "ui/widgets/Artwork.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

namespace confettia::Artwork {

namespace {
QString resourceOf(const QString &name)
{
    return QStringLiteral(":/art/") + name + QStringLiteral(".svg");
}

// Renders the SVG at whatever size the button asks, so icons stay sharp at any scale.
class SvgIconEngine : public QIconEngine
{
public:
    explicit SvgIconEngine(QString name) : m_name(std::move(name)) {}
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        QSvgRenderer renderer(resourceOf(m_name));
        if (!renderer.isValid())
            return;
        painter->save();
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.4);
        // Fits the picture into the rectangle without distortion and centres it. A 200 by 100
        // drawing in a 50 by 50 button becomes 50 by 25, placed 12.5 pixels down.
        QSizeF size = renderer.defaultSize();
        size.scale(rect.size(), Qt::KeepAspectRatio);
        const QRectF target(rect.x() + (rect.width() - size.width()) / 2.0,
                            rect.y() + (rect.height() - size.height()) / 2.0, size.width(), size.height());
        renderer.render(painter, target);
        painter->restore();
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pm(size);
        // A new pixmap has undefined contents, so it is cleared before anything is drawn over it.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }
    QIconEngine *clone() const override { return new SvgIconEngine(m_name); }

private:
    QString m_name;
};
} // namespace

// Stretches the drawing to exactly `size`, unlike the icons, so the caller must pass the right
// proportions.
QImage image(const QString &name, const QSize &size)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QSvgRenderer renderer(resourceOf(name));
    if (renderer.isValid()) {
        QPainter p(&img);
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return img;
}

QPixmap pixmap(const QString &name, const QSize &size)
{
    // Draws with the screen's real pixels: 100 by 50 at a ratio of 1.5 is rendered as 150 by 75,
    // then marked with the ratio so that it still takes up 100 by 50 in a layout.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pm = QPixmap::fromImage(image(name, (QSizeF(size) * ratio).toSize()));
    pm.setDevicePixelRatio(ratio);
    return pm;
}

QIcon icon(const QString &name)
{
    // QIcon takes ownership of the engine.
    return QIcon(new SvgIconEngine(name));
}

} // namespace confettia::Artwork
