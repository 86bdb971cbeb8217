/*
 * Supplies the fixed choices and limits behind a book's format: the page size table, the Italian
 * names and colours, the validity check and the first page count. A BookFormat keeps its size as
 * an index into that table, so lookups by name and in millimetres both go through it.
 */
#include "core/book/BookFormat.h"

#include <algorithm>
#include <cmath>

namespace confettia {

const QList<PageSize> &pageSizes()
{
    // Built once, on the first call. Reordering entries changes which size an index already held
    // in a BookFormat means.
    static const QList<PageSize> sizes{
        {QStringLiteral("30 × 30 cm"), QSizeF(300, 300)},
        {QStringLiteral("25 × 25 cm"), QSizeF(250, 250)},
        {QStringLiteral("20 × 20 cm"), QSizeF(200, 200)},
        {QStringLiteral("30 × 20 cm orizzontale"), QSizeF(300, 200)},
        {QStringLiteral("20 × 30 cm verticale"), QSizeF(200, 300)},
        {QStringLiteral("40 × 30 cm orizzontale"), QSizeF(400, 300)},
    };
    return sizes;
}

int pageSizeIndex(const QString &name)
{
    const QList<PageSize> &sizes = pageSizes();
    for (int i = 0; i < sizes.size(); ++i) {
        if (sizes[i].name == name)
            return i;
    }
    return -1;
}

QString backgroundName(BookBackground background)
{
    return background == BookBackground::Nero ? QStringLiteral("Nero") : QStringLiteral("Bianco");
}

QColor backgroundColour(BookBackground background)
{
    return background == BookBackground::Nero ? QColor(Qt::black) : QColor(Qt::white);
}

QString bindingName(BookBinding binding)
{
    return binding == BookBinding::DoppiaPagina ? QStringLiteral("In doppia pagina (album a fogli)")
                                                : QStringLiteral("Singole (libro)");
}

QSizeF BookFormat::pageMm() const
{
    // The default QSizeF has sides of -1, so isEmpty() is true for it.
    return pageSize >= 0 && pageSize < pageSizes().size() ? pageSizes()[pageSize].mm : QSizeF();
}

bool BookFormat::isValid() const
{
    // Both ends pass, so a bleed of 0 or 10 does; NaN and infinity fail.
    const auto within = [](double v, double top) { return std::isfinite(v) && v >= 0 && v <= top; };
    return pageSize >= 0 && pageSize < pageSizes().size() && pages >= MinBookPages && pages <= MaxBookPages
           && pages % 2 == 0 && maxPerPage >= 1 && maxPerPage <= MaxPhotosPerPageLimit && within(bleedMm, MaxBleedMm)
           && within(marginMm, MaxMarginMm) && within(gapMm, MaxGapMm);
}

int proposedPageCount(int photos)
{
    // Halving before rounding and doubling after keeps the result even: 62 photos give 12.4, then
    // 12, so 24 pages.
    const int nearestEven = 2 * int(std::lround(std::max(0, photos) / 2.5 / 2));
    return std::clamp(nearestEven, MinBookPages, MaxBookPages);
}

} // namespace confettia
