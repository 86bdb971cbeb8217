/*
 * Puts the program's requests to the person through modal Qt dialogs and turns the outcome into a
 * plain value: a yes or no, a path, a print answer. Boxes are built by functions that do not show
 * them, and the calling method runs them over the window that is active at that moment. A list
 * goes into an ordinary message box when it fits and into a ListNoticeBox otherwise, and the two
 * report their answers differently. Printing passes from the print dialog to printOn(), which
 * paints the sheets under a progress dialog and reports how the job ended.
 */
#include "ui/app/RealDesktop.h"

#include "core/system/Messages.h"
#include "core/system/PrintDocument.h"
#include "ui/app/ListNoticeBox.h"
#include "ui/output/PreviewWindow.h"
#include "ui/output/PrintDialogTexts.h"
#include "ui/widgets/StoppableProgress.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>

namespace confettia {

namespace {
QWidget *owner()
{
    // An open modal dialog comes first, so that a new box opens above it and not behind it. With
    // no active window either, the result is null and the box has no parent.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

std::unique_ptr<QMessageBox> messageBox(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
                                        QWidget *owner)
{
    // No caption of the program's own: the box keeps the platform's default.
    auto box = std::make_unique<QMessageBox>(icon, QString(), normalisedLineBreaks(text), buttons, owner);
    // Left to itself the box would guess the format, and a text that looks like HTML would be
    // shown as markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}

int runBox(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons)
{
    // The temporary box lives until the end of this statement, so it is destroyed only after
    // exec() has returned the button pressed.
    return messageBox(icon, text, buttons, owner())->exec();
}

QMessageBox::Icon noticeIcon(NoticeKind kind)
{
    // Whatever is neither a warning nor an error is shown as information.
    return kind == NoticeKind::Warning ? QMessageBox::Warning
           : kind == NoticeKind::Error ? QMessageBox::Critical
                                       : QMessageBox::Information;
}

constexpr QMessageBox::StandardButtons NoticeButtons = QMessageBox::Ok | QMessageBox::Cancel;
} // namespace

void RealDesktop::showNotice(NoticeKind kind, const QString &text)
{
    // The button pressed is not looked at: OK and Annulla both just close a notice.
    runBox(noticeIcon(kind), text, NoticeButtons);
}

std::unique_ptr<QDialog> RealDesktop::listNoticeBox(NoticeKind kind, const QString &text, const QStringList &items,
                                                    QWidget *owner)
{
    // Found the same way as the screen ListNoticeBox sizes itself for, so that the fit test and
    // the box agree on the free area.
    const QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (ListNoticeBox::fitsInAMessageBox(text, items, screen))
        return messageBox(noticeIcon(kind), noticeWithItems(text, items), NoticeButtons, owner);
    // The items are passed apart from the text here, while the message box above takes them joined
    // into one.
    return std::make_unique<ListNoticeBox>(noticeIcon(kind), text, items, owner);
}

void RealDesktop::showListNotice(NoticeKind kind, const QString &text, const QStringList &items)
{
    listNoticeBox(kind, text, items, owner())->exec();
}

std::unique_ptr<QDialog> RealDesktop::listQuestionBox(const QString &text, const QStringList &items, const QString &question,
                                                      DefaultAnswer defaultAnswer, QWidget *owner)
{
    const QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QString whole = noticeWithItems(text, items) + QStringLiteral("\r\n\r\n") + question;
    // The question is measured as part of the text and the items are counted apart, so `whole` is
    // not used here, as it would count them twice. A one-line text, a one-line question and ten
    // items make 13 lines with the blank one.
    if (ListNoticeBox::fitsInAMessageBox(text + QStringLiteral("\r\n\r\n") + question, items, screen))
        return questionBox(whole, defaultAnswer, owner);
    return std::make_unique<ListNoticeBox>(text, items, question, defaultAnswer, owner);
}

bool RealDesktop::askYesNoOverList(const QString &text, const QStringList &items, const QString &question,
                                   DefaultAnswer defaultAnswer)
{
    const std::unique_ptr<QDialog> box = listQuestionBox(text, items, question, defaultAnswer, owner());
    const int answer = box->exec();
    // The two boxes answer in different terms: a QMessageBox returns the button's value, a
    // ListNoticeBox returns Accepted or Rejected. Yes in a message box is 0x4000 and Accepted is
    // 1, so one comparison cannot serve both.
    if (qobject_cast<QMessageBox *>(box.get()))
        return answer != QMessageBox::No;
    return answer == QDialog::Accepted;
}

std::unique_ptr<QMessageBox> RealDesktop::questionBox(const QString &text, DefaultAnswer defaultAnswer, QWidget *owner)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, QString(), normalisedLineBreaks(text),
                                             QMessageBox::Yes | QMessageBox::No, owner);
    box->setTextFormat(Qt::PlainText);
    // Enter gives the default answer, so a caller can make No the one that a hasty key press
    // chooses.
    box->setDefaultButton(defaultAnswer == DefaultAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    return box;
}

bool RealDesktop::askYesNo(const QString &text, DefaultAnswer defaultAnswer)
{
    // As in askYesNoOverList(), anything but No counts as yes.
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
    // "Foto (*.jpg)" becomes "Foto (*.jpg) (*.jpg)": the dialog hides the last parentheses and
    // shows the label as given. "Tutti i file (*.*)" becomes "Tutti i file (*.*) (*)", and a label
    // without patterns, such as "Testo", becomes "Testo (*)".
    QStringList out;
    for (const QString &filter : filters) {
        const QRegularExpressionMatch m = patterns.match(filter);
        QString used = m.hasMatch() ? m.captured(1).trimmed() : QStringLiteral("*");
        if (used == QLatin1String("*.*"))
            used = QStringLiteral("*");
        // Both texts go in with a single arg() call, so a "%2" inside a label is not taken for a
        // place to fill.
        out << QStringLiteral("%1 (%2)").arg(filter, used);
    }
    return out;
}

void RealDesktop::prepareFileDialog(QFileDialog &dialog, const FileDialogRequest &request)
{
    dialog.setWindowTitle(request.title);
    // Without a folder the dialog keeps its own starting place.
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilters(dialogNameFilters(request.filters));
    // The request says when to ask and Qt's option says when not to, hence the negation.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    // Qt adds the suffix before it checks for an existing file, so the question about replacing
    // is asked for the name that is really written.
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Comes after the folder is set, so that a bare name is proposed in that folder.
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
}

QString RealDesktop::openFileName(const FileDialogRequest &request)
{
    QFileDialog dialog(owner());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepareFileDialog(dialog, request);
    // Cancelling gives an empty text, which is how callers of the three file dialogs learn that
    // nothing was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString RealDesktop::saveFileName(const FileDialogRequest &request)
{
    QFileDialog dialog(owner());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Accepts a name that does not exist yet, which ExistingFile would refuse.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setSizeGripEnabled(true);
    prepareFileDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString RealDesktop::folderName(const FileDialogRequest &request)
{
    QFileDialog dialog(owner());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setSizeGripEnabled(true);
    // Only the title and the folder are carried over: file types, a suffix or a proposed name have
    // no place in choosing a folder.
    FileDialogRequest folderOnly;
    folderOnly.title = request.title;
    folderOnly.folder = request.folder;
    prepareFileDialog(dialog, folderOnly);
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
    // When the system names no default printer, the QPrinter is left with its own choice.
    if (!defaultPrinter.isEmpty())
        printer.setPrinterName(defaultPrinter);
    printer.setDocName(document.documentName());
    // The dialog opens with the paper and orientation of the first page; the pages' own layouts
    // are applied while painting.
    printer.setPageLayout(document.pageLayout(0));
    QPrintDialog dialog(&printer, owner());
    dialog.setMinMax(1, document.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return PrintAnswer::Cancelled;

    // Left empty unless a range was chosen, and empty means the whole document to printOn().
    QList<int> pages;
    if (printer.printRange() == QPrinter::PageRange) {
        const QPageRanges ranges = printer.pageRanges();
        // Walking the document's pages, not the ranges, gives each page once, in order and within
        // the document: of 5 pages, "4-9" leaves 4 and 5.
        for (int page = 1; page <= document.pageCount(); ++page) {
            if (ranges.contains(page))
                pages << page;
        }
        // Has to return here: passed on, the empty list would print every page instead of none.
        if (pages.isEmpty())
            return PrintAnswer::Printed; // no page of the document in the range asked
    }
    return printOn(document, printer, pages);
}

Result<Desktop::PrintAnswer> RealDesktop::printOn(const PrintDocument &document, QPrinter &printer, const QList<int> &pages)
{
    // Declared outside the block so that the outcome outlives the progress dialog, which is gone
    // before an error is returned or a notice shown. The starting value is replaced by
    // paintSheets().
    Result<PrintedSheets> job = PrintedSheets();
    {
        StoppableProgress progress(owner(), QStringLiteral(" Stampa in corso"), QStringLiteral("dlgStampa"));
        PrintJobSteps steps;
        // Runs before the sheet is painted, so one sheet fewer is done: sheet 3 of 10 shows
        // "Pagina 3 di 10" with progress 2 of 10. What update() returns decides whether the job
        // goes on. The callback refers to the local dialog and must not be kept beyond this block.
        steps.beforeSheet = [&progress](int sheet, int sheets) {
            return progress.update(pageOfPagesText(sheet, sheets), sheet - 1, sheets);
        };
        // Qt's printing on Linux and Windows cannot take a job back once begun (abort() answers
        // false): what was painted goes out when the job ends. Where it can, nothing is printed.
        steps.withdraw = [&printer] { return printer.abort(); };
        job = paintSheets(document, printer, pages, steps);
    }
    if (!job)
        return Result<PrintAnswer>::failure(job.error());
    // The printer's state counts only for a job that was not taken back; a job stopped with sheets
    // already sent is still checked.
    if (!job->withdrawn && printer.printerState() == QPrinter::Error)
        return Result<PrintAnswer>::failure(QStringLiteral("La stampante ha segnalato un errore."));
    return tellPrintEnd(*job);
}

Status RealDesktop::preview(const PrintDocument &document)
{
    PrintPreviewWindow window(document, owner());
    window.exec();
    // Read after exec() has returned, so it is the status at closing and not at opening. The
    // document must stay alive until then.
    return window.status();
}

} // namespace confettia
