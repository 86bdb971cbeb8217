#pragma once
#include "core/system/Result.h"

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QString>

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

// A page as it comes out on paper: the whole sheet at `dpi` dots per inch, white, with the page
// painted inside its margins.
QImage renderPage(const PrintDocument &document, int page, int dpi);

} // namespace confettia
