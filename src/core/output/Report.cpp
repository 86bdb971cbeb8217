/*
 * Builds the parts of a report and looks them up by name. The searches walk the pages in order and
 * return pointers into the report's own vectors, so a caller can fill in a template in place. Such
 * a pointer stays good only until the vector that holds its target is resized or reordered. A name
 * without a match gives null, for which missingFromTemplate makes a failure to show.
 */
#include "core/output/Report.h"

#include <QMarginsF>
#include <QPageSize>

namespace confettia {

void PictureObject::setImage(const QImage &image)
{
    // The lambda holds its own QImage, so the source still works after the caller's image is gone.
    picture = [image](const QSize &fitInto) {
        // Only reduced here, as enlarging is left to the painter: asked to fit 400 x 400, a 4000 x
        // 3000 picture becomes 400 x 300, and one of 200 x 100 stays.
        if (image.isNull() || !fitInto.isValid() || (image.width() <= fitInto.width() && image.height() <= fitInto.height()))
            return image;
        return image.scaled(fitInto, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    };
}

const QString &nameOf(const ReportObject &object)
{
    return std::visit([](const auto &o) -> const QString & { return o.name; }, object);
}

const QRectF &rectOf(const ReportObject &object)
{
    return std::visit([](const auto &o) -> const QRectF & { return o.rect; }, object);
}

QRectF &rectOf(ReportObject &object)
{
    return std::visit([](auto &o) -> QRectF & { return o.rect; }, object);
}

QPageLayout a4Layout(QPageLayout::Orientation orientation, double marginMm)
{
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(marginMm, marginMm, marginMm, marginMm),
                       QPageLayout::Millimeter);
}

Status missingFromTemplate(const char *kind, const QString &name)
{
    return Status::failure(QStringLiteral("Il modello di stampa non contiene %1 \"%2\".").arg(QLatin1String(kind), name));
}

ReportObject *Report::findObject(QStringView name)
{
    // On each page the objects placed straight on it come before those in its bands; of objects
    // sharing a name, the first in that order wins.
    for (ReportPage &page : pages) {
        for (ReportObject &object : page.objects) {
            if (nameOf(object) == name)
                return &object;
        }
        for (ReportBand &band : page.bands) {
            for (ReportObject &object : band.objects) {
                if (nameOf(object) == name)
                    return &object;
            }
        }
    }
    return nullptr;
}

ReportBand *Report::findBand(QStringView name)
{
    for (ReportPage &page : pages) {
        for (ReportBand &band : page.bands) {
            if (band.name == name)
                return &band;
        }
    }
    return nullptr;
}

ReportPage *Report::findPage(QStringView name)
{
    for (ReportPage &page : pages) {
        if (page.name == name)
            return &page;
    }
    return nullptr;
}

} // namespace confettia
