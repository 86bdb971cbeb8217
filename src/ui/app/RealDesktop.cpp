#include "ui/app/RealDesktop.h"

#include "core/system/Messages.h"
#include "core/system/PrintDocument.h"
#include "ui/output/PreviewWindow.h"
#include "ui/output/PrintDialogTexts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace confettia {

namespace {
QWidget *owner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

int runBox(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons)
{
    // No caption of the program's own: the box keeps the platform's default.
    QMessageBox box(icon, QString(), normalisedLineBreaks(text), buttons, owner());
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}
} // namespace

void RealDesktop::showNotice(NoticeKind kind, const QString &text)
{
    const QMessageBox::Icon icon = kind == NoticeKind::Warning ? QMessageBox::Warning
                                   : kind == NoticeKind::Error ? QMessageBox::Critical
                                                               : QMessageBox::Information;
    runBox(icon, text, QMessageBox::Ok | QMessageBox::Cancel);
}

bool RealDesktop::askYesNo(const QString &text)
{
    return runBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) != QMessageBox::No;
}

void RealDesktop::showPlainMessage(const QString &text)
{
    runBox(QMessageBox::NoIcon, text, QMessageBox::Ok);
}

QString RealDesktop::openFileName(const FileDialogRequest &request)
{
    return QFileDialog::getOpenFileName(owner(), request.title, request.folder,
                                        request.filters.join(QStringLiteral(";;")));
}

QString RealDesktop::saveFileName(const FileDialogRequest &request)
{
    QFileDialog dialog(owner(), request.title, request.folder, request.filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog.setSizeGripEnabled(true);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void RealDesktop::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

Result<Desktop::PrintAnswer> RealDesktop::print(const PrintDocument &document)
{
    installPrintDialogTexts();
    QPrinter printer(QPrinter::HighResolution);
    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    if (!defaultPrinter.isEmpty())
        printer.setPrinterName(defaultPrinter);
    printer.setDocName(document.documentName());
    printer.setPageLayout(document.pageLayout(0));
    QPrintDialog dialog(&printer, owner());
    dialog.setMinMax(1, document.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return PrintAnswer::Cancelled;

    QList<int> pages;
    if (printer.printRange() == QPrinter::PageRange) {
        const QPageRanges ranges = printer.pageRanges();
        for (int page = 1; page <= document.pageCount(); ++page) {
            if (ranges.contains(page))
                pages << page;
        }
        if (pages.isEmpty())
            return PrintAnswer::Printed; // no page of the document in the range asked
    }
    const Status painted = paintDocument(document, printer, pages);
    if (!painted)
        return Result<PrintAnswer>::failure(painted.error());
    if (printer.printerState() == QPrinter::Error)
        return Result<PrintAnswer>::failure(QStringLiteral("La stampante ha segnalato un errore."));
    return PrintAnswer::Printed;
}

Status RealDesktop::preview(const PrintDocument &document)
{
    PrintPreviewWindow window(document, owner());
    window.exec();
    return window.printStatus();
}

} // namespace confettia
