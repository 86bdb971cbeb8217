/*
 * Maps page numbers to spreads and back, labels spreads, and works out the boxes of a spread in
 * mm. The mapping rests on one halving: page p lies on spread p / 2, so spread s holds pages 2s
 * and 2s + 1. The labels take their pages from pagesOfSpread(), and the geometry derives its boxes
 * from the sizes stored at construction.
 */
#include "core/book/BookSpreads.h"

namespace confettia {

int spreadCount(int pages)
{
    return pages / 2 + 1;
}

SpreadPages pagesOfSpread(int spread, int pages)
{
    if (spread < 0 || spread >= spreadCount(pages))
        return {};
    const int left = 2 * spread;
    const int right = left + 1;
    // With 40 pages, spread 0 would hold 0 and 1 and gives {0, 1}; spread 20 would hold 40 and 41
    // and gives {40, 0}.
    return {left >= 1 && left <= pages ? left : 0, right <= pages ? right : 0};
}

int spreadOfPage(int page)
{
    return page / 2;
}

bool spreadPhotoMayStandOn(int page, int pages)
{
    // With 40 pages, 38 passes (39 <= 39) but 40 does not.
    return page >= 2 && page % 2 == 0 && page + 1 <= pages - 1;
}

int spreadPhotoPageFor(int page, int pages)
{
    if (page <= 1)
        return 2;
    if (page >= pages)
        return pages - 2;
    // Rounds an odd page down to its left neighbour: 7 gives 6, and 6 stays.
    return page - page % 2;
}

PageSide sideOfPage(int page)
{
    return page % 2 == 0 ? PageSide::Left : PageSide::Right;
}

QString spreadShortLabel(int spread, int pages)
{
    const SpreadPages p = pagesOfSpread(spread, pages);
    if (p.isReal())
        return QStringLiteral("Pagine %1–%2").arg(p.left).arg(p.right);
    return QStringLiteral("Pagina %1").arg(p.left > 0 ? p.left : p.right);
}

QString spreadLabel(int spread, int pages)
{
    return QStringLiteral("%1 di %2").arg(spreadShortLabel(spread, pages)).arg(pages);
}

// m_size is computed from m_page and m_bleed, so it must stay declared after them in the class.
SpreadGeometry::SpreadGeometry(const BookFormat &format)
    : m_page(format.pageMm()), m_bleed(format.bleedMm), m_margin(format.marginMm),
      m_size(2 * m_page.width() + 2 * m_bleed, m_page.height() + 2 * m_bleed)
{
}

QRectF SpreadGeometry::trimBox() const
{
    return QRectF(m_bleed, m_bleed, 2 * m_page.width(), m_page.height());
}

QRectF SpreadGeometry::pageBox(PageSide side) const
{
    const double left = m_bleed + (side == PageSide::Right ? m_page.width() : 0);
    return QRectF(left, m_bleed, m_page.width(), m_page.height());
}

QRectF SpreadGeometry::pageBleedBox(PageSide side) const
{
    const double spine = spineX();
    // Both boxes share the spine as an edge, so they neither overlap nor leave a gap.
    return side == PageSide::Left ? QRectF(0, 0, spine, m_size.height())
                                  : QRectF(spine, 0, m_size.width() - spine, m_size.height());
}

double SpreadGeometry::spineX() const
{
    return m_bleed + m_page.width();
}

QRectF SpreadGeometry::safeArea(PageSide side) const
{
    return pageBox(side).adjusted(m_margin, m_margin, -m_margin, -m_margin);
}

} // namespace confettia
