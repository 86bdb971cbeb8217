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
// Where photo `place` of spread `spread` is drawn in `spreadRect`, cut to the spread; empty when it
// is not on that spread.
QRectF photoRectIn(const Book &book, int spread, const PhotoPlace &place, const QRectF &spreadRect);
// The photo of spread `spread` under `point`, when there is one.
std::optional<PhotoPlace> photoAtPoint(const Book &book, int spread, const QRectF &spreadRect, const QPointF &point);
// The half of the spread in `spreadRect` that page `page` of spread `spread` takes, bleed included;
// empty when the page is not on that spread.
QRectF pageHalfIn(const Book &book, int spread, int page, const QRectF &spreadRect);
// The page of spread `spread` under `point` (its half of the spread); 0 when the point is off the
// spread or on the half of a lone page's spread that is no page.
int pageAtPoint(const Book &book, int spread, const QRectF &spreadRect, const QPointF &point);

struct SpreadLook
{
    bool guides = true;                // trim, bleed, spine and safe-area lines
    std::optional<PhotoPlace> chosen;  // the chosen photo, framed
    bool focused = false;              // the chosen photo's frame as the keyboard's focus frame
    std::optional<PhotoPlace> target;  // the photo a dragged one would swap with, marked
    int dropPage = 0;                  // the page a dragged photo would move to, marked
    bool dropRefused = false;          // ... and the move would be refused (a full page)
    double pixelRatio = 1;             // device pixels per painter unit, for the pictures' size
};

// Paints spread `spread` of the book into `spreadRect`. A lone first or last page shows its missing
// half shaded: the background there is printed, but no page is.
void paintSpread(QPainter &painter, const QRectF &spreadRect, const Book &book, int spread, const SpreadLook &look,
                 const PictureLookup &pictures);

} // namespace confettia
