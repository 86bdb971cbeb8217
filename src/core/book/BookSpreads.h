#pragma once
// How the pages of the album book make spreads, and where things lie on a spread.
//
// Pages are numbered from 1. Page 1 stands alone on the right of the first spread; then come the
// spreads 2–3, 4–5, ...; the last page, always even, stands alone on the left of the last spread.
// A book of 40 pages has 21 spreads. Spreads are numbered from 0. A lone page is shown and
// exported as a whole spread whose other half is the background.
#include "core/book/BookFormat.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

namespace confettia {

// The pages of one spread; 0 on a side without a page.
struct SpreadPages
{
    int left = 0;
    int right = 0;
    // Both halves hold a page: the only kind of spread a "Doppia pagina" photo may fill.
    bool isReal() const { return left > 0 && right > 0; }
    bool operator==(const SpreadPages &) const = default;
};

// Spreads of a book of `pages` pages (even): pages / 2 + 1.
int spreadCount(int pages);
// The pages of spread `spread` (0 .. spreadCount - 1) of a book of `pages` pages.
SpreadPages pagesOfSpread(int spread, int pages);
// The spread page `page` (from 1) lies on.
int spreadOfPage(int page);

// Whether a "Doppia pagina" photo may stand on page `page` of a book of `pages` pages: the left
// page of a two-page spread, so an even page before the last.
bool spreadPhotoMayStandOn(int page, int pages);
// The left page of the spread that a photo of page `page` fills when it becomes a "Doppia pagina"
// photo: its own spread's; for the lone first page the next spread's, for the lone last page the
// one before.
int spreadPhotoPageFor(int page, int pages);

enum class PageSide { Left, Right };
// Even pages lie on the left, odd pages on the right.
PageSide sideOfPage(int page);

// The spread's label under the big view: "Pagine 2–3 di 40" (en dash), "Pagina 1 di 40" and
// "Pagina 40 di 40" for the lone first and last page.
QString spreadLabel(int spread, int pages);
// The same without the page count, as printed under each spread: "Pagine 2–3", "Pagina 1".
QString spreadShortLabel(int spread, int pages);

// The geometry of every spread of a format, in mm, in spread coordinates: the origin at the
// top-left corner of the bleed box, x to the right, y down. Painting at any resolution is a scale.
class SpreadGeometry
{
public:
    explicit SpreadGeometry(const BookFormat &format);

    // Two trimmed pages side by side with the bleed all round: 30 × 30 with 3 mm is 606 × 306.
    QSizeF size() const { return m_size; }
    QRectF bleedBox() const { return QRectF(QPointF(0, 0), m_size); }
    // Both trimmed pages together.
    QRectF trimBox() const;
    // One page's trim box.
    QRectF pageBox(PageSide side) const;
    // One page's trim box with the bleed on its three outer sides, up to the spine and never past it:
    // what a photo filling the page covers.
    QRectF pageBleedBox(PageSide side) const;
    // Where the two pages meet.
    double spineX() const;
    // Where photos may go on a page: the trim box less the margin on every side, the spine's too.
    QRectF safeArea(PageSide side) const;

private:
    QSizeF m_page;
    double m_bleed = 0;
    double m_margin = 0;
    QSizeF m_size;
};

} // namespace confettia
