#include "ui/app/RealDesktop.h"

#include "core/system/Messages.h"

#include <QApplication>
#include <QDesktopServices>
#include <QRegularExpression>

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

std::unique_ptr<QMessageBox> RealDesktop::questionBox(const QString &text, DefaultAnswer defaultAnswer, QWidget *owner)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, QString(), normalisedLineBreaks(text),
                                             QMessageBox::Yes | QMessageBox::No, owner);
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(defaultAnswer == DefaultAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    return box;
}

bool RealDesktop::askYesNo(const QString &text, DefaultAnswer defaultAnswer)
{
    return questionBox(text, defaultAnswer, owner())->exec() != QMessageBox::No;
}

void RealDesktop::showPlainMessage(const QString &text)
{
    runBox(QMessageBox::NoIcon, text, QMessageBox::Ok);
}

QStringList RealDesktop::dialogNameFilters(const QStringList &filters)
{
    // The dialog is told to hide each type's patterns (the last parentheses), so every type is
    // given as its whole label followed by the patterns it really uses: the label stays as
    // written while "*.*" becomes "*".
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    QStringList out;
    for (const QString &filter : filters) {
        const QRegularExpressionMatch m = patterns.match(filter);
        QString used = m.hasMatch() ? m.captured(1).trimmed() : QStringLiteral("*");
        if (used == QLatin1String("*.*"))
            used = QStringLiteral("*");
        out << QStringLiteral("%1 (%2)").arg(filter, used);
    }
    return out;
}

void RealDesktop::prepareFileDialog(QFileDialog &dialog, const FileDialogRequest &request)
{
    dialog.setWindowTitle(request.title);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilters(dialogNameFilters(request.filters));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    // Qt adds the suffix before it checks for an existing file, so the question about replacing
    // is asked for the name that is really written.
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
}

QString RealDesktop::openFileName(const FileDialogRequest &request)
{
    QFileDialog dialog(owner());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepareFileDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString RealDesktop::saveFileName(const FileDialogRequest &request)
{
    QFileDialog dialog(owner());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setSizeGripEnabled(true);
    prepareFileDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void RealDesktop::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

} // namespace confettia
