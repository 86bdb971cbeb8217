#pragma once
#include "core/system/ProgramFolder.h"
#include "core/store/Scheda.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

namespace confettia::test {

// A temporary program folder for one test; the program's files go there, never to the build folder.
class TestFolder
{
public:
    TestFolder() { ProgramFolder::setPath(m_dir.path()); }
    ~TestFolder() { ProgramFolder::setPath(QString()); }
    QString path() const { return ProgramFolder::path(); }
    QString file(const QString &name) const { return ProgramFolder::filePath(name); }
    // Writes a file (making its folder); returns its path.
    QString write(const QString &name, const QByteArray &content) const;
    QByteArray read(const QString &name) const;

private:
    QTemporaryDir m_dir;
};

// Every file under `folder`, hidden ones too, by its path relative to it, with its bytes: what a
// folder holds, to compare before and after.
using FolderSnapshot = QMap<QString, QByteArray>;
FolderSnapshot folderSnapshot(const QString &folder);
// The size of the files under `folder`, in bytes.
qint64 folderBytes(const QString &folder);

// Sets the time a file was last written, as another program or a coarse file system clock would
// leave it.
bool setModified(const QString &path, const QDateTime &time);

// A card with the twelve text fields set to "<field name> <tag>" and the given mark.
TScheda sampleCard(const QString &tag, bool selected = false);
// The text of `field` on every card of the album file at `path`, read from its bytes, in order.
QStringList fieldOfCards(const QString &path, CardField field);
// An album file of the given cards; returns its path.
QString writeAlbum(const TestFolder &folder, const QString &name, const QList<TScheda> &cards);

} // namespace confettia::test
