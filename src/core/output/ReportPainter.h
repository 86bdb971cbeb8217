#pragma once
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace confettia {

struct PreparedPage;

// Paints a prepared sheet on whatever device the painter paints on (printer, preview, PDF
// writer, picture), in the device's pixels at its resolution, with the painter's origin at the
// top-left corner of the printable area. Texts are cut off at the edges of their boxes, or elided
// when their style asks; pictures are drawn with smooth scaling.
void paintReportPage(QPainter &painter, const PreparedPage &page);

// Where a picture of size `picture` goes in `box`: scaled up or down to the largest size at which
// all of it fits with its proportions kept, centred both ways. Empty for an empty picture.
QRectF fitPicture(const QSizeF &picture, const QRectF &box);

} // namespace confettia
