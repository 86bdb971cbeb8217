#pragma once
// A spread of the album book as it leaves the program: plain data, filled by the layout and read by
// the lab export and the PDF preview.
#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace confettia {

// One photo on a spread: its stored photo file, where it goes on the spread (mm, from the
// top-left corner of the spread's bleed box) and which part of the upright photo fills that frame
// (normalized 0..1; the whole photo unless cropped).
struct SpreadPicture
{
    QString photoPath;
    QRectF frameMm;
    QRectF crop{0, 0, 1, 1};
};

// A spread as it is printed: its size with the bleed (30 × 30 cm pages, 3 mm bleed: 606 × 306 mm),
// its background and photos, and its label ("Pagine 4–5").
struct SpreadPlan
{
    QSizeF sizeMm;
    QColor background;
    QList<SpreadPicture> pictures;
    QString label;
};

} // namespace confettia
