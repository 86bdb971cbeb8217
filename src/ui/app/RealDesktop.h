#pragma once
#include "core/system/Desktop.h"

namespace confettia {

// The desktop as a person meets it: Qt's message boxes, file dialogs and print dialog, the print
// preview, and the desktop's "open this" for documents, folders, web addresses and mail links.
class RealDesktop : public Desktop
{
public:
    void showNotice(NoticeKind kind, const QString &text) override;
    bool askYesNo(const QString &text) override;
    void showPlainMessage(const QString &text) override;
    QString openFileName(const FileDialogRequest &request) override;
    QString saveFileName(const FileDialogRequest &request) override;
    void openUrl(const QUrl &url) override;
    Result<PrintAnswer> print(const PrintDocument &document) override;
    Status preview(const PrintDocument &document) override;
};

} // namespace confettia
