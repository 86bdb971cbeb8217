/*
 * Draws the objects of a laid-out sheet through a QPainter, turning their millimetres into device
 * pixels. paintReportPage makes one SheetPainter for the sheet and visits the objects in their
 * order, so a later object covers an earlier one where they overlap. The kind of each object picks
 * the call operator that draws it. Pens, fonts, clips and render hints are set between save and
 * restore, so none of them leaks into the next object.
 */
#include "core/output/ReportPainter.h"

#include "core/output/PreparedReport.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace confettia {

namespace {

// As the visitor for std::visit it needs a call operator for every kind in ReportObject; a new
// kind without one does not compile.
class SheetPainter
{
public:
    // The painter must already be active, since its device is read here. At 600 dpi a millimetre
    // is about 23.6 dots, so a 32 mm box is about 756 pixels wide.
    explicit SheetPainter(QPainter &painter)
        : m_painter(painter), m_dotsPerMmX(painter.device()->logicalDpiX() / 25.4),
          m_dotsPerMmY(painter.device()->logicalDpiY() / 25.4)
    {
    }

    void operator()(const TextObject &text) const
    {
        const QRectF box = toDevice(text.rect);
        if (text.style.fill.isValid())
            m_painter.fillRect(box, text.style.fill);
        QFont font(text.style.fontFamily);
        font.setPointSizeF(text.style.pointSize);
        font.setBold(text.style.bold);
        // The same advances at every resolution, so that a text is cut at the same letter on
        // paper, in the preview and in a PDF file.
        font.setHintingPreference(QFont::PreferNoHinting);
        m_painter.save();
        // Intersecting keeps a clip that the caller has already set on the painter.
        m_painter.setClipRect(box, Qt::IntersectClip);
        m_painter.setFont(font);
        m_painter.setPen(text.style.colour);
        if (text.lineHeight > 0)
            drawStacked(text, box, font);
        else
            m_painter.drawText(box, int(text.style.alignment) | (text.style.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine),
                               shownText(text, box, font));
        m_painter.restore();
    }

    void operator()(const PictureObject &picture) const
    {
        if (!picture.picture)
            return;
        const QRectF box = toDevice(picture.rect);
        // Rounded up so that the source is not asked for less than the box: 377.95 pixels asks for
        // 378.
        const QImage image = picture.picture(QSize(int(std::ceil(box.width())), int(std::ceil(box.height()))));
        if (image.isNull())
            return;
        m_painter.save();
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
        m_painter.drawImage(fitPicture(image.size(), box), image);
        m_painter.restore();
    }

    void operator()(const RectObject &rect) const
    {
        const QRectF box = toDevice(rect.rect);
        if (rect.fill.isValid())
            m_painter.fillRect(box, rect.fill);
        if (!rect.outline.isValid() || rect.outlineWidth <= 0)
            return;
        // A pen straddles the path it follows, so the path is drawn in by half the pen's width: a
        // 4 pixel outline moves each side in by 2.
        const double width = rect.outlineWidth * m_dotsPerMmX;
        QPen pen(rect.outline, width);
        pen.setJoinStyle(Qt::MiterJoin);
        m_painter.save();
        m_painter.setPen(pen);
        m_painter.setBrush(Qt::NoBrush);
        // The outline stays inside the rectangle.
        m_painter.drawRect(box.adjusted(width / 2, width / 2, -width / 2, -width / 2));
        m_painter.restore();
    }

    void operator()(const TickObject &tick) const
    {
        const QRectF box = toDevice(tick.rect);
        // A short stroke down to the bottom third, then a long one up to the top right.
        const QPointF points[] = {box.topLeft() + QPointF(0.18 * box.width(), 0.52 * box.height()),
                                  box.topLeft() + QPointF(0.42 * box.width(), 0.76 * box.height()),
                                  box.topLeft() + QPointF(0.84 * box.width(), 0.26 * box.height())};
        // The stroke grows with the box, 14 pixels thick in a box of 100 x 100, so the mark keeps
        // its look at every resolution.
        QPen pen(tick.colour, 0.14 * std::min(box.width(), box.height()), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setPen(pen);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPolyline(points, 3);
        m_painter.restore();
    }

private:
    QRectF toDevice(const QRectF &mm) const
    {
        return QRectF(mm.x() * m_dotsPerMmX, mm.y() * m_dotsPerMmY, mm.width() * m_dotsPerMmX, mm.height() * m_dotsPerMmY);
    }

    // The text as one line, elided to the box's width when its style asks for it.
    QString shownText(const TextObject &text, const QRectF &box, const QFont &font) const
    {
        // Word wrap wins over eliding, as an elided text is a single line.
        if (text.style.elide == Qt::ElideNone || text.style.wordWrap)
            return text.text();
        return QFontMetricsF(font, m_painter.device()).elidedText(text.text(), text.style.elide, box.width());
    }

    // One drawText per line, each line at its own pitch from the top of the box.
    void drawStacked(const TextObject &text, const QRectF &box, const QFont &font) const
    {
        const QFontMetricsF metrics(font, m_painter.device());
        const double pitch = text.lineHeight * m_dotsPerMmY;
        const Qt::Alignment horizontal = text.style.alignment & Qt::AlignHorizontal_Mask;
        // Drawing text at a point puts its baseline there, so the first line starts one ascent
        // below the top of the box.
        double baseline = box.top() + metrics.ascent();
        for (const QString &line : text.lines) {
            double x = box.left();
            if (horizontal & (Qt::AlignRight | Qt::AlignHCenter)) {
                // Negative for a line wider than the box: it then sticks out on the left when
                // right-aligned, or on both sides when centred, and the clip set by the caller
                // cuts it.
                const double free = box.width() - metrics.horizontalAdvance(line);
                x += (horizontal & Qt::AlignRight) ? free : free / 2;
            }
            m_painter.drawText(QPointF(x, baseline), line);
            baseline += pitch;
        }
    }

    QPainter &m_painter;
    double m_dotsPerMmX;
    double m_dotsPerMmY;
};

} // namespace

void paintReportPage(QPainter &painter, const PreparedPage &page)
{
    const SheetPainter paint(painter);
    for (const ReportObject &object : page.objects)
        std::visit(paint, object);
}

QRectF fitPicture(const QSizeF &picture, const QRectF &box)
{
    if (picture.isEmpty() || box.isEmpty())
        return {};
    // A 300 x 200 picture in a 100 x 100 box becomes 100 x 66.7 and starts 16.7 below the top of
    // the box.
    const QSizeF size = picture.scaled(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.left() + (box.width() - size.width()) / 2, box.top() + (box.height() - size.height()) / 2,
                  size.width(), size.height());
}

} // namespace confettia
