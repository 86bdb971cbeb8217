#pragma once
// The desktop while the benchmark runs the program's windows offscreen: questions are answered by
// a rule the goal gives, nothing waits for a person, and any box the goal did not expect is
// reported on the error output so that a figure never hides a failure.
#include "core/system/Desktop.h"

#include <QString>

#include <functional>

namespace bench {

class BenchDesktop : public confettia::Desktop
{
public:
    // `answer` decides each yes/no question from its text.
    explicit BenchDesktop(std::function<bool(const QString &question)> answer);
    ~BenchDesktop() override;

    // The file every save dialog answers with from now on; none (the default) reports the dialog.
    void answerSaveFile(const QString &path) { m_saveFile = path; }

    void showNotice(confettia::NoticeKind kind, const QString &text) override;
    bool askYesNo(const QString &text, confettia::DefaultAnswer defaultAnswer) override;
    void showPlainMessage(const QString &text) override;
    QString openFileName(const confettia::FileDialogRequest &request) override;
    QString saveFileName(const confettia::FileDialogRequest &request) override;
    QString folderName(const confettia::FileDialogRequest &request) override;
    void openUrl(const QUrl &url) override;
    confettia::Result<PrintAnswer> print(const confettia::PrintDocument &document) override;
    confettia::Status preview(const confettia::PrintDocument &document) override;

private:
    std::function<bool(const QString &)> m_answer;
    QString m_saveFile;
};

} // namespace bench
