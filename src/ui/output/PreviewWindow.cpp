/*
 * Shows a PrintDocument in a QPrintPreviewWidget and prints it on request. The widget asks for its
 * pages through paintRequested, which paintPages answers by drawing the document on the printer it
 * is given, while the print action hands the same document to the desktop. Either failure is kept
 * in m_status and closes the window, so the opener reads status() once the window has closed. The
 * document is held by reference and must outlive the window.
 */
#include "ui/output/PreviewWindow.h"

#include "core/system/Desktop.h"
#include "core/system/PrintDocument.h"

#include <QAction>
#include <QIcon>
#include <QPrintPreviewWidget>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace confettia {

namespace {
// Qt's own preview pictures, where it has them.
QIcon qtPreviewIcon(const char *name)
{
    // Both sizes go into one icon and Qt picks the one that fits: "zoom-in" adds zoom-in-24.png
    // and zoom-in-32.png.
    QIcon icon;
    for (int size : {24, 32})
        icon.addFile(QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/%1-%2.png")
                         .arg(QLatin1String(name)).arg(size),
                     QSize(size, size));
    return icon;
}
} // namespace

QString previewFailedWarning(const QString &reason)
{
    const QString warning = QString::fromUtf8(PreviewFailedWarning);
    return reason.isEmpty() ? warning : warning + QStringLiteral("\n\r\n\r") + reason;
}

PrintPreviewWindow::PrintPreviewWindow(const PrintDocument &document, QWidget *owner)
    : QDialog(owner, Qt::Window), m_document(document), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("frmAnteprimaStampa"));
    setWindowTitle(QStringLiteral("Anteprima di stampa"));
    setModal(true);
    // Replaces the resolution that HighResolution chose; at 300 dpi a page 210 mm wide is about
    // 2480 dots across.
    m_printer.setResolution(Resolution);
    m_printer.setDocName(document.documentName());
    // The first page sets the printer's initial layout. An empty document has no page 0 to ask, so
    // the printer keeps its default.
    if (document.pageCount() > 0)
        m_printer.setPageLayout(document.pageLayout(0));

    toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tbAnteprima"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar->setMovable(false);
    // Makes one toolbar action. A shortcut is added to the tooltip in brackets, as in "Schermo
    // intero (F11)"; without one the tooltip is the text alone.
    const auto add = [this](const char *name, const QIcon &icon, const QString &text, const QKeySequence &keys) {
        QAction *action = toolbar->addAction(icon, text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setToolTip(keys.isEmpty() ? text
                                          : QStringLiteral("%1 (%2)").arg(text, keys.toString(QKeySequence::NativeText)));
        return action;
    };
    actStampa = add("actStampa", qtPreviewIcon("printer"), QStringLiteral("Stampa"), QKeySequence::Print);
    toolbar->addSeparator();
    actIngrandisci = add("actIngrandisci", qtPreviewIcon("zoom-in"), QStringLiteral("Ingrandisci"), QKeySequence::ZoomIn);
    actRiduci = add("actRiduci", qtPreviewIcon("zoom-out"), QStringLiteral("Riduci"), QKeySequence::ZoomOut);
    toolbar->addSeparator();
    actSchermoIntero = add("actSchermoIntero", style()->standardIcon(QStyle::SP_TitleBarMaxButton),
                           QStringLiteral("Schermo intero"), QKeySequence(Qt::Key_F11));
    // Escape closes the window as any dialog.
    actChiudi = add("actChiudi", style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Chiudi"), {});
    connect(actStampa, &QAction::triggered, this, &PrintPreviewWindow::printDocument);
    connect(actSchermoIntero, &QAction::triggered, this, &PrintPreviewWindow::toggleFullScreen);
    connect(actChiudi, &QAction::triggered, this, &QDialog::reject);

    preview = new QPrintPreviewWidget(&m_printer, this);
    preview->setObjectName(QStringLiteral("prvPagine"));
    preview->setAccessibleName(QStringLiteral("Anteprima delle pagine"));
    // In custom mode the factor holds when the window is resized, where the fit modes would work
    // it out again.
    preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    preview->setZoomFactor(1.0);
    connect(preview, &QPrintPreviewWidget::paintRequested, this, &PrintPreviewWindow::paintPages);
    connect(actIngrandisci, &QAction::triggered, preview, [this] { preview->zoomIn(); });
    connect(actRiduci, &QAction::triggered, preview, [this] { preview->zoomOut(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(preview, 1);
    setWindowState(Qt::WindowMaximized);
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

void PrintPreviewWindow::paintPages(QPrinter *printer)
{
    const Status painted = paintDocument(m_document, *printer);
    // Just the first failure counts: the widget may ask for the pages again before the queued
    // close runs, and a status that has already failed keeps a second close from being queued.
    if (painted || !m_status)
        return;
    // Blank pages would pass for the document: the window closes and the opener says what failed.
    // The preview paints while it is being shown, so the window closes once that is over.
    m_status = painted;
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void PrintPreviewWindow::printDocument()
{
    const Result<Desktop::PrintAnswer> printed = Desktop::instance().print(m_document);
    // An error alone closes the window; after any answer from the print dialog the preview stays
    // open.
    if (!printed) {
        // The opener reports it; the preview has nothing more to show.
        m_status = Status::failure(printed.error());
        reject();
    }
}

void PrintPreviewWindow::toggleFullScreen()
{
    // Flips the full-screen bit and leaves the others, so a maximised window is maximised again
    // after full screen.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

} // namespace confettia
