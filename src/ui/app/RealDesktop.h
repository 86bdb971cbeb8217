#pragma once
#include "core/system/Desktop.h"

namespace confettia {

// The desktop as a person meets it: Qt's message boxes and file dialogs, and the desktop's
// "open this" for documents, folders, web addresses and mail links.
class RealDesktop : public Desktop
{
public:
    void showNotice(NoticeKind kind, const QString &text) override;
    bool askYesNo(const QString &text) override;
    void showPlainMessage(const QString &text) override;
    QString openFileName(const FileDialogRequest &request) override;
    QString saveFileName(const FileDialogRequest &request) override;
    void openUrl(const QUrl &url) override;
};

} // namespace confettia
