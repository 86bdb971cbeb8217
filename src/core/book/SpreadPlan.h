#pragma once
// A spread of the album book as it leaves the program: plain data, filled by the layout and read by
// the lab export and the PDF preview.
#include "core/book/TitlePage.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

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

// The title page on a spread: its trim box (mm, in the spread's coordinates) and its lines.
struct SpreadTitle
{
    QRectF pageMm;
    TitleLines lines;
};

// A spread as it is printed: its size with the bleed (30 × 30 cm pages, 3 mm bleed: 606 × 306 mm),
// its background and photos, the title page when it is on it, and its label ("Pagine 4–5").
struct SpreadPlan
{
    QSizeF sizeMm;
    QColor background;
    QList<SpreadPicture> pictures;
    QString label;
    std::optional<SpreadTitle> title;
};

// What the PDF for the couple says of itself in its document properties.
struct DocumentProperties
{
    QString title;   // the title page's title: the album's name unless written otherwise
    QString subject; // "Album Sposi: 40 pagine, 30 × 30 cm"
};

} // namespace confettia
