#pragma once
#include "core/system/Desktop.h"

#include <QFileDialog>
#include <QMessageBox>

#include <memory>

class QPrinter;

namespace confettia {

// The desktop as a person meets it: Qt's message boxes, file dialogs and print dialog, the print
// preview, and the desktop's "open this" for documents, folders, web addresses and mail links.
class RealDesktop : public Desktop
{
public:
    void showNotice(NoticeKind kind, const QString &text) override;
    bool askYesNo(const QString &text, DefaultAnswer defaultAnswer) override;
    void showPlainMessage(const QString &text) override;
    void showListNotice(NoticeKind kind, const QString &text, const QStringList &items) override;
    bool askYesNoOverList(const QString &text, const QStringList &items, const QString &question,
                          DefaultAnswer defaultAnswer) override;
    QString openFileName(const FileDialogRequest &request) override;
    QString saveFileName(const FileDialogRequest &request) override;
    QString folderName(const FileDialogRequest &request) override;
    void openUrl(const QUrl &url) override;
    Result<PrintAnswer> print(const PrintDocument &document) override;
    Status preview(const PrintDocument &document) override;

    // The boxes and dialogs as they are shown, made apart from showing them so that their set-up
    // can be checked.
    static std::unique_ptr<QMessageBox> questionBox(const QString &text, DefaultAnswer defaultAnswer,
                                                    QWidget *owner = nullptr);
    // A notice with its list: the usual message box, the items below the text, when they fit it
    // comfortably on the screen; else a box with the items in a list that scrolls (ListNoticeBox).
    static std::unique_ptr<QDialog> listNoticeBox(NoticeKind kind, const QString &text, const QStringList &items,
                                                  QWidget *owner = nullptr);
    // A question about a list: the usual question box, the items between the text and the
    // question, when they fit it comfortably; else a ListNoticeBox asking it. Sì is accepted.
    static std::unique_ptr<QDialog> listQuestionBox(const QString &text, const QStringList &items, const QString &question,
                                                    DefaultAnswer defaultAnswer, QWidget *owner = nullptr);
    static void prepareFileDialog(QFileDialog &dialog, const FileDialogRequest &request);
    // File types as the dialog is given them. A type's patterns are what it lists; its label is
    // shown as written. "Tutti i file (*.*)" lists every file, also one whose name has no dot,
    // which the pattern *.* would hide.
    static QStringList dialogNameFilters(const QStringList &filters);
    // The job that follows the print dialog: the document's `pages` (from 1; empty for all) on
    // `printer`, sheet by sheet, while a dialog shows "Pagina n di m" with "Annulla". A job stopped
    // is taken back from the printer where the system allows it, and the person is told what went
    // to the printer.
    static Result<PrintAnswer> printOn(const PrintDocument &document, QPrinter &printer, const QList<int> &pages);
};

} // namespace confettia
