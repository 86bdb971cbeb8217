#include "core/system/PrintDocument.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace confettia {

PrintDocument::~PrintDocument() = default;

Status paintDocument(const PrintDocument &document, QPagedPaintDevice &device, const QList<int> &pages)
{
    QList<int> chosen;
    for (int number : pages) {
        if (number >= 1 && number <= document.pageCount())
            chosen << number - 1;
    }
    if (pages.isEmpty()) {
        for (int i = 0; i < document.pageCount(); ++i)
            chosen << i;
    }
    if (chosen.isEmpty())
        return {};

    // The document's own paper wins over whatever the device was set to. A print preview's printer
    // is already set up and refuses any change, even to the same layout.
    const auto useLayout = [&device](const QPageLayout &layout) {
        if (!device.pageLayout().isEquivalentTo(layout))
            device.setPageLayout(layout);
    };
    useLayout(document.pageLayout(chosen.constFirst()));
    QPainter painter;
    if (!painter.begin(&device))
        return Status::failure(QStringLiteral("Impossibile avviare la stampa."));
    for (qsizetype i = 0; i < chosen.size(); ++i) {
        if (i > 0) {
            useLayout(document.pageLayout(chosen.at(i)));
            if (!device.newPage()) {
                painter.end();
                return Status::failure(QStringLiteral("Impossibile proseguire la stampa su un nuovo foglio."));
            }
        }
        painter.save();
        document.paintPage(painter, chosen.at(i));
        painter.restore();
    }
    if (!painter.end())
        return Status::failure(QStringLiteral("Impossibile completare la stampa."));
    return {};
}

QImage renderPage(const PrintDocument &document, int page, int dpi)
{
    const QPageLayout layout = document.pageLayout(page);
    QImage image(layout.fullRectPixels(dpi).size(), QImage::Format_RGB32);
    const int dotsPerMetre = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(layout.paintRectPixels(dpi).topLeft());
    document.paintPage(painter, page);
    painter.end();
    return image;
}

} // namespace confettia
