#pragma once
#include "core/system/Result.h"

#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace confettia {

class PrintDocument;

enum class NoticeKind { Warning, Error, Information };
// The answer that Enter gives to a yes/no question.
enum class DefaultAnswer { Yes, No };

// What a file dialog is asked: its title, its file types ("Immagine JPEG (*.jpg *.jpeg)") and,
// for saving, the proposed name and whether to ask before overwriting.
struct FileDialogRequest
{
    QString title;
    QStringList filters;
    QString proposedName;
    QString folder;
    bool confirmOverwrite = true;
    // Added to a name typed without one, before the dialog asks about replacing an existing file.
    QString defaultSuffix;
};

// Everything that waits for a person or reaches the desktop: message boxes, file dialogs, the
// shell's "open this" and printing. The program installs the real one; tests install a script.
class Desktop
{
public:
    virtual ~Desktop();

    virtual void showNotice(NoticeKind kind, const QString &text) = 0;
    virtual bool askYesNo(const QString &text, DefaultAnswer defaultAnswer) = 0;
    virtual void showPlainMessage(const QString &text) = 0;
    // A notice followed by a list that grows with the data (names not found, files not read), one
    // item a line. Where the items do not fit a box on the screen, they are shown in a scrollable
    // list whose lines can be selected and copied. The text is that of the notice above the list.
    // Without a desktop of its own, the items are added to the text, one a line.
    virtual void showListNotice(NoticeKind kind, const QString &text, const QStringList &items);
    // A yes/no question about such a list: the text above the list, the question below it. False
    // only for No. Without a desktop of its own, asked as one question with the items in its text.
    virtual bool askYesNoOverList(const QString &text, const QStringList &items, const QString &question,
                                  DefaultAnswer defaultAnswer);

    // An empty result means the user cancelled.
    virtual QString openFileName(const FileDialogRequest &request) = 0;
    virtual QString saveFileName(const FileDialogRequest &request) = 0;
    // A folder, for its title and starting folder only (filters and names do not apply).
    virtual QString folderName(const FileDialogRequest &request) = 0;

    virtual void openUrl(const QUrl &url) = 0;

    // Stopped: the person stopped the job with "Annulla" while it printed, and has been told what
    // reached the printer (see tellPrintEnd).
    enum class PrintAnswer { Printed, Cancelled, Stopped };
    // The print dialog (printer, the system's default preselected; copies; pages), then the
    // document on the chosen printer, sheet by sheet, while "Pagina n di m" and "Annulla" show how
    // far it is (see paintSheets). Cancelling the dialog prints nothing and is no failure; nor is
    // stopping the job.
    virtual Result<PrintAnswer> print(const PrintDocument &document) = 0;
    // The document in a modal, maximised print preview at 100 %, from which the user may print it.
    // Returns once the user closes it; a failure of printing from it is returned.
    virtual Status preview(const PrintDocument &document) = 0;

    // The text of a list notice as one box shows it: the items below the text, one a line.
    static QString noticeWithItems(const QString &text, const QStringList &items);

    static Desktop &instance();
    // Not owned; the caller keeps it alive while installed.
    static void install(Desktop *desktop);
};

} // namespace confettia
