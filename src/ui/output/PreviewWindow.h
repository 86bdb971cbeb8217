#pragma once
#include "core/system/Result.h"

#include <QDialog>
#include <QPrinter>

class QAction;
class QPrintPreviewWidget;
class QToolBar;

namespace confettia {

class PrintDocument;

// The print preview: a document's pages as they will come out on paper, in a modal, maximised
// window that opens at 100 %. Its toolbar holds only print, zoom in, zoom out, full screen and
// close. Printing goes through the desktop's print dialog, as any other print does.
class PrintPreviewWindow : public QDialog
{
    Q_OBJECT
public:
    PrintPreviewWindow(const PrintDocument &document, QWidget *owner);
    ~PrintPreviewWindow() override;

    // Why painting the pages, or printing from the preview, failed; success when neither did.
    // The window closes itself on either failure.
    const Status &status() const { return m_status; }

    QToolBar *toolbar = nullptr;
    QAction *actStampa = nullptr;
    QAction *actIngrandisci = nullptr;
    QAction *actRiduci = nullptr;
    QAction *actSchermoIntero = nullptr;
    QAction *actChiudi = nullptr;
    QPrintPreviewWidget *preview = nullptr;

    // The preview's pages are drawn at this resolution, enough for a sharp photo at 300 %.
    static constexpr int Resolution = 300;

private:
    void paintPages(QPrinter *printer);
    void printDocument();
    void toggleFullScreen();

    const PrintDocument &m_document;
    QPrinter m_printer;
    Status m_status;
};

} // namespace confettia
