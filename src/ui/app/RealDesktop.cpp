#include "ui/app/RealDesktop.h"

#include "core/system/Messages.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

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

} // namespace confettia
