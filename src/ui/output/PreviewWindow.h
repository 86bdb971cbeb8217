#pragma once
#include "core/system/Result.h"

#include <QDialog>
#include <QPrinter>

class QAction;
class QPrintPreviewWidget;
class QToolBar;

namespace confettia {

class PrintDocument;

// The warning when a document cannot be shown in the preview, or printed from it.
inline constexpr char PreviewFailedWarning[] =
    "Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.\n\r\n\r"
    "Si consiglia di ridurre le dimensioni della foto.";
// The same warning with the system's reason as a last paragraph (the warning alone for none).
QString previewFailedWarning(const QString &reason);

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
