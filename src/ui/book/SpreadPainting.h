#pragma once
// A spread of the album book painted on screen, large or small, from the core's geometry in mm:
// the background, the photos in their frames, the guides (trim, spine, safe area), and a warning
// sign on every photo that prints under LeastPrintPpi.
#include "core/book/Book.h"

#include <QImage>
#include <QRectF>

#include <functional>
#include <optional>

class QPainter;

namespace confettia {

// The picture held for card `position`'s photo to paint a frame whose whole photo would be `side`
// pixels on its long side; a null picture when none is held yet.
using PictureLookup = std::function<QImage(int position, int side)>;

// Where the spread's bleed box lies when shown as large as fits `area`, centred.
QRectF spreadRectIn(const QRectF &area, const Book &book);
// A frame of the spread (mm) where it lies in `spreadRect`.
QRectF frameOnScreen(const QRectF &frameMm, const Book &book, const QRectF &spreadRect);
// The long side, in pixels, of the whole upright photo whose part `crop` fills `frame`.
int photoSideFor(const QRectF &frame, const QRectF &crop);
// The photo of spread `spread` under `point`, when there is one.
std::optional<PhotoPlace> photoAtPoint(const Book &book, int spread, const QRectF &spreadRect, const QPointF &point);

struct SpreadLook
{
    bool guides = true;                // trim, bleed, spine and safe-area lines
    std::optional<PhotoPlace> chosen;  // the chosen photo, framed
    bool focused = false;              // the chosen photo's frame as the keyboard's focus frame
    std::optional<PhotoPlace> target;  // the photo a dragged one would swap with, marked
    double pixelRatio = 1;             // device pixels per painter unit, for the pictures' size
};

// Paints spread `spread` of the book into `spreadRect`. A lone first or last page shows its missing
// half shaded: the background there is printed, but no page is.
void paintSpread(QPainter &painter, const QRectF &spreadRect, const Book &book, int spread, const SpreadLook &look,
                 const PictureLookup &pictures);

} // namespace confettia
