#pragma once
#include "core/system/Desktop.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QUrl>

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
        bool operator==(const Shown &o) const { return box == o.box && text == o.text; }
    };

    ScriptedDesktop();
    ~ScriptedDesktop() override;

    // Boxes that only inform need no answer; they are expected unless expectNoBoxes() was called.
    void answerYesNo(bool yes) { m_yesNo.enqueue(yes); }
    void answerOpenFile(const QString &path) { m_openFiles.enqueue(path); }
    void answerSaveFile(const QString &path) { m_saveFiles.enqueue(path); }

    QList<Shown> shown;            // every box, in order
    QList<DefaultAnswer> questionDefaults; // the button Enter would press, one per question asked
    QList<FileDialogRequest> openRequests;
    QList<FileDialogRequest> saveRequests;
    QList<QUrl> opened;            // every address handed to the desktop
    QStringList unexpected;        // questions or dialogs without a queued answer

    void clear();
    // Fails the current test when something asked without an answer queued, or answers are left.
    bool allAnswered() const;

    void showNotice(NoticeKind kind, const QString &text) override;
    bool askYesNo(const QString &text, DefaultAnswer defaultAnswer) override;
    void showPlainMessage(const QString &text) override;
    QString openFileName(const FileDialogRequest &request) override;
    QString saveFileName(const FileDialogRequest &request) override;
    void openUrl(const QUrl &url) override;

private:
    QQueue<bool> m_yesNo;
    QQueue<QString> m_openFiles;
    QQueue<QString> m_saveFiles;
};

char *toString(const ScriptedDesktop::Shown &shown);

} // namespace confettia::test
