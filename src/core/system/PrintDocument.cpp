/*
 * Runs a PrintDocument through a paged device sheet by sheet, words the outcome for the user and
 * renders single pages as pictures. paintSheets does the work: it turns the requested page numbers
 * into indexes, asks the steps before each sheet and counts what was painted. The PrintedSheets it
 * returns is what tellPrintEnd reads to choose its notice. A stopped job is an ordinary result;
 * only a device that cannot begin, change sheet or end gives a failure.
 */
#include "core/system/PrintDocument.h"

#include "core/system/Messages.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace confettia {

PrintDocument::~PrintDocument() = default;

Status paintDocument(const PrintDocument &document, QPagedPaintDevice &device, const QList<int> &pages)
{
    // With no steps given nothing can stop the job, so success here means that every chosen sheet
    // was painted.
    const Result<PrintedSheets> painted = paintSheets(document, device, pages, {});
    return painted ? Status() : Status::failure(painted.error());
}

Result<PrintedSheets> paintSheets(const PrintDocument &document, QPagedPaintDevice &device, const QList<int> &pages,
                                  const PrintJobSteps &steps)
{
    QList<int> chosen;
    for (int number : pages) {
        // Numbers outside the document are dropped, while order and repeats are kept: {3, 1, 3, 9}
        // on a three-page document gives the indexes 2, 0, 2.
        if (number >= 1 && number <= document.pageCount())
            chosen << number - 1;
    }
    // Tests the request and not `chosen`: {9} on a three-page document prints nothing rather than
    // everything.
    if (pages.isEmpty()) {
        for (int i = 0; i < document.pageCount(); ++i)
            chosen << i;
    }
    PrintedSheets job;
    job.sheets = int(chosen.size());
    if (chosen.isEmpty())
        return job;
    const auto goOn = [&steps, &job](int sheet) { return !steps.beforeSheet || steps.beforeSheet(sheet, job.sheets); };
    if (!goOn(1))
        return job;

    // The document's own paper wins over whatever the device was set to. A print preview's printer
    // is already set up and refuses any change, even to the same layout.
    const auto useLayout = [&device](const QPageLayout &layout) {
        if (!device.pageLayout().isEquivalentTo(layout))
            device.setPageLayout(layout);
    };
    // The first sheet's layout has to be set before the painter begins, since begin() opens that
    // sheet.
    useLayout(document.pageLayout(chosen.constFirst()));
    QPainter painter;
    if (!painter.begin(&device))
        return Result<PrintedSheets>::failure(QStringLiteral("Impossibile avviare la stampa."));
    for (qsizetype i = 0; i < chosen.size(); ++i) {
        if (i > 0) {
            if (!goOn(int(i) + 1)) {
                // Withdrawn before the job ends, or the end would send it.
                job.withdrawn = steps.withdraw && steps.withdraw();
                // Once the job is withdrawn, a failing end() is expected and not reported;
                // otherwise the painted sheets still have to go out, so it counts.
                if (!painter.end() && !job.withdrawn)
                    return Result<PrintedSheets>::failure(QStringLiteral("Impossibile completare la stampa."));
                return job;
            }
            // Set before newPage(), because a new layout takes effect only with the next sheet.
            useLayout(document.pageLayout(chosen.at(i)));
            if (!device.newPage()) {
                painter.end();
                return Result<PrintedSheets>::failure(QStringLiteral("Impossibile proseguire la stampa su un nuovo foglio."));
            }
        }
        // Pen, font or transformation changed by one page must not carry over to the next.
        painter.save();
        document.paintPage(painter, chosen.at(i));
        painter.restore();
        ++job.painted;
    }
    if (!painter.end())
        return Result<PrintedSheets>::failure(QStringLiteral("Impossibile completare la stampa."));
    return job;
}

Desktop::PrintAnswer tellPrintEnd(const PrintedSheets &job)
{
    // A job of no sheets lands here too, as 0 painted of 0 is not stopped.
    if (!job.stopped())
        return Desktop::PrintAnswer::Printed;
    if (job.painted == 0) {
        ShowNotice(NoticeKind::Information, QStringLiteral("Stampa annullata: nessuna pagina è stata inviata alla stampante."));
        return Desktop::PrintAnswer::Stopped;
    }
    // Counted as the progress counted them: the sheets of this job, whatever their numbers on paper.
    const bool one = job.painted == 1;
    const QString after =
        QStringLiteral("dopo %1 %2 di %3").arg(job.painted).arg(one ? QStringLiteral("pagina") : QStringLiteral("pagine")).arg(job.sheets);
    if (job.withdrawn) {
        ShowNotice(NoticeKind::Information,
                   QStringLiteral("Stampa annullata %1: il lavoro è stato tolto dalla coda di stampa.").arg(after));
    } else {
        const QString sent = one ? QStringLiteral("la pagina già pronta è stata inviata")
                                 : QStringLiteral("le %1 pagine già pronte sono state inviate").arg(job.painted);
        ShowNotice(NoticeKind::Warning, QStringLiteral("Stampa interrotta %1: il sistema di stampa non permette di ritirare "
                                                       "un lavoro già avviato, per cui %2 alla stampante.")
                                            .arg(after, sent));
    }
    return Desktop::PrintAnswer::Stopped;
}

QString pageOfPagesText(int page, int pages)
{
    return QStringLiteral("Pagina %1 di %2").arg(page).arg(pages);
}

QImage renderPage(const PrintDocument &document, int page, int dpi)
{
    const QPageLayout layout = document.pageLayout(page);
    QImage image(layout.fullRectPixels(dpi).size(), QImage::Format_RGB32);
    // Pictures store their resolution per metre and an inch is 0.0254 m: 300 dpi becomes 11811.
    const int dotsPerMetre = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Moves the origin inside the margins, where paintPage expects it.
    painter.translate(layout.paintRectPixels(dpi).topLeft());
    document.paintPage(painter, page);
    painter.end();
    return image;
}

} // namespace confettia
