#pragma once
#include "core/system/Desktop.h"
#include "core/system/Result.h"

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QString>

#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace confettia {

// Something the desktop prints or previews: its pages, the paper each asks for and how each is
// painted. The same painting serves the printer, the preview, a PDF file and a picture in a test.
class PrintDocument
{
public:
    virtual ~PrintDocument();

    // The name the print queue shows.
    virtual QString documentName() const = 0;
    virtual int pageCount() const = 0;
    // Paper, orientation and margins of a page (from 0).
    virtual QPageLayout pageLayout(int page) const = 0;
    // Paints a page (from 0) in the device's pixels, with the painter's origin at the top-left
    // corner of the page's printable area (inside its margins).
    virtual void paintPage(QPainter &painter, int page) const = 0;
};

// Paints the document on a printer, a PDF writer or any paged device: each page on its own sheet
// with its own layout. `pages` are page numbers from 1, as a print dialog gives them; empty means
// every page.
Status paintDocument(const PrintDocument &document, QPagedPaintDevice &device, const QList<int> &pages = {});

// Following a print job sheet by sheet, and stopping it.
struct PrintJobSteps
{
    // Told before each sheet is painted: its number in the job (from 1) and the job's sheets.
    // False stops the job there, before that sheet; before the first, nothing is begun at all.
    std::function<bool(int sheet, int sheets)> beforeSheet;
    // Asked, once the job is stopped, to take the sheets painted so far back from the device; false
    // when the device cannot, and they go out as painted.
    std::function<bool()> withdraw;
};

// How a job ended.
struct PrintedSheets
{
    int sheets = 0;         // in the job
    int painted = 0;        // before it ended
    bool withdrawn = false; // stopped, and the device took back what it had been sent
    bool stopped() const { return painted < sheets; }
};

// paintDocument, told to `steps` sheet by sheet. A job stopped ends with the device's job
// withdrawn where the device can, or else with the sheets painted so far; either is no failure.
Result<PrintedSheets> paintSheets(const PrintDocument &document, QPagedPaintDevice &device, const QList<int> &pages,
                                  const PrintJobSteps &steps);

// What the end of a job means to the person printing: Printed when every sheet was painted; for a
// job stopped, a notice of what went to the printer, and Stopped.
Desktop::PrintAnswer tellPrintEnd(const PrintedSheets &job);

// "Pagina n di m", both from 1: how far a job is, as the sheets themselves are numbered.
QString pageOfPagesText(int page, int pages);

// A page as it comes out on paper: the whole sheet at `dpi` dots per inch, white, with the page
// painted inside its margins.
QImage renderPage(const PrintDocument &document, int page, int dpi);

} // namespace confettia
