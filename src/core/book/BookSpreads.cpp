#include "core/book/BookSpreads.h"

namespace confettia {

namespace {
bool inSpreads(const BookFormat &format)
{
    return format.binding == BookBinding::DoppiaPagina;
}
} // namespace

int spreadCount(const BookFormat &format)
{
    return format.pages / 2 + (inSpreads(format) ? 0 : 1);
}

SpreadPages pagesOfSpread(int spread, const BookFormat &format)
{
    const int pages = format.pages;
    if (spread < 0 || spread >= spreadCount(format))
        return {};
    const int left = 2 * spread + (inSpreads(format) ? 1 : 0);
    const int right = left + 1;
    return {left >= 1 && left <= pages ? left : 0, right <= pages ? right : 0};
}

int spreadOfPage(int page, const BookFormat &format)
{
    return inSpreads(format) ? (page - 1) / 2 : page / 2;
}

bool spreadPhotoMayStandOn(int page, const BookFormat &format)
{
    if (page < 1 || page > format.pages || (format.titlePage && page == 1))
        return false;
    const SpreadPages spread = pagesOfSpread(spreadOfPage(page, format), format);
    return spread.isReal() && spread.left == page;
}

int spreadPhotoPageFor(int page, const BookFormat &format)
{
    const int left = pagesOfSpread(spreadOfPage(page, format), format).left;
    if (spreadPhotoMayStandOn(left, format))
        return left;
    const int spread = spreadOfPage(page, format);
    return spread == 0 ? pagesOfSpread(1, format).left : pagesOfSpread(spread - 1, format).left;
}

PageSide sideOfPage(int page, const BookFormat &format)
{
    const bool leftParity = inSpreads(format) ? page % 2 == 1 : page % 2 == 0;
    return leftParity ? PageSide::Left : PageSide::Right;
}

QString spreadShortLabel(int spread, const BookFormat &format)
{
    const SpreadPages p = pagesOfSpread(spread, format);
    if (p.isReal())
        return QStringLiteral("Pagine %1–%2").arg(p.left).arg(p.right);
    return QStringLiteral("Pagina %1").arg(p.left > 0 ? p.left : p.right);
}

QString spreadLabel(int spread, const BookFormat &format)
{
    return QStringLiteral("%1 di %2").arg(spreadShortLabel(spread, format)).arg(format.pages);
}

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
