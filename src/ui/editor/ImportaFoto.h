#pragma once
#include "core/photos/FolderImport.h"

#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace confettia {

// Imports the photos of a folder into an album as new cards, with a progress dialog that shows
// the count and the photo being read; its "Annulla" stops after the current photo and keeps the
// cards already added. At the end one notice says what was added, skipped and not readable.
class FolderImportRun : public QObject
{
    Q_OBJECT
public:
    FolderImportRun(QWidget *owner, QString albumFile, QString albumName);

    // The summary, or nothing when the folder could not be listed or held no photos (the user has
    // been told either way).
    std::optional<FolderImport::Summary> exec(const QString &folder);

    // The notice that ends an import.
    static QString summaryText(const FolderImport::Summary &summary);

signals:
    // A card was added, at this position, with its photo stored.
    void cardAdded(int position);

private:
    QWidget *m_owner;
    QString m_albumFile;
    QString m_albumName;
};

} // namespace confettia
