#pragma once
#include "core/system/Desktop.h"

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace confettia::test {

// The desktop as a test scripts it: every box and dialog is recorded; answers come from queues.
// A box, dialog or question that nothing was queued for fails the test at its end (see verify()).
class ScriptedDesktop : public Desktop
{
public:
    enum class Box { Warning, Error, Information, Question, Plain };
    struct Shown
    {
        Box box;
        QString text;
        QStringList items = {}; // a list notice's list, apart from its text
        QString question = {};  // below a list: the question asked about it
        bool operator==(const Shown &o) const
        {
            return box == o.box && text == o.text && items == o.items && question == o.question;
        }
    };

    ScriptedDesktop();
    ~ScriptedDesktop() override;

    // Boxes that only inform need no answer; they are expected unless expectNoBoxes() was called.
    void answerYesNo(bool yes) { m_yesNo.enqueue({yes, {}}); }
    // The same, with `meanwhile` done while the question is open (another copy of the program
    // rewriting a file, say) before it is answered.
    void answerYesNo(bool yes, std::function<void()> meanwhile) { m_yesNo.enqueue({yes, std::move(meanwhile)}); }
    void answerOpenFile(const QString &path) { m_openFiles.enqueue(path); }
    void answerSaveFile(const QString &path) { m_saveFiles.enqueue(path); }
    void answerFolder(const QString &path) { m_folders.enqueue(path); }
    // The print dialog confirmed or cancelled, or the printing failing with `error`.
    void answerPrint(PrintAnswer answer) { m_prints.enqueue(answer); }
    void failPrint(const QString &error) { m_prints.enqueue(Result<PrintAnswer>::failure(error)); }
    // For the next job printed: "Annulla" pressed while "Pagina <sheet> di m" shows, which stops it
    // once that sheet is painted, and whether the printer then takes the job back.
    void stopPrintDuring(int sheet, bool printerWithdraws)
    {
        m_stopDuring = sheet;
        m_printerWithdraws = printerWithdraws;
    }
    // The preview shown and closed, or failing with `error`.
    void answerPreview() { m_previews.enqueue(Status()); }
    void failPreview(const QString &error) { m_previews.enqueue(Status::failure(error)); }

    // A document handed to the print dialog or the preview. The sheets painted for the printer or
    // the screen are kept as pictures of the whole sheets at `printDpi`, for printed and previewed
    // documents only. A job is printed as the program prints it (paintSheets), on a PDF writer at
    // `printDpi` standing for the printer: `pdf` is what the printer got.
    struct PrintRequest
    {
        bool preview = false;
        QString documentName;
        int pageCount = 0;
        QList<QPageLayout> layouts;
        QList<QImage> sheets;
        QByteArray pdf;
        bool withdrawn = false; // the job was stopped and the printer took it back
    };
    QList<PrintRequest> prints;
    int printDpi = 50;

    QList<Shown> shown;            // every box, in order (a list notice with its items)
    QList<DefaultAnswer> questionDefaults; // the button Enter would press, one per question asked
    QList<FileDialogRequest> openRequests;
    QList<FileDialogRequest> saveRequests;
    QList<FileDialogRequest> folderRequests;
    QList<QUrl> opened;            // every address handed to the desktop
    QStringList unexpected;        // questions or dialogs without a queued answer

    void clear();
    // Fails the current test when something asked without an answer queued, or answers are left.
    bool allAnswered() const;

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

private:
    PrintRequest request(const PrintDocument &document, bool preview) const;
    // The next yes/no answer for the question just recorded, with what goes on meanwhile.
    bool answerQuestion(const QString &text, DefaultAnswer defaultAnswer);

    struct YesNo
    {
        bool yes;
        std::function<void()> meanwhile;
    };
    QQueue<YesNo> m_yesNo;
    QQueue<QString> m_openFiles;
    QQueue<QString> m_saveFiles;
    QQueue<QString> m_folders;
    QQueue<Result<PrintAnswer>> m_prints;
    int m_stopDuring = 0;
    bool m_printerWithdraws = false;
    QQueue<Status> m_previews;
};

char *toString(const ScriptedDesktop::Shown &shown);

} // namespace confettia::test
