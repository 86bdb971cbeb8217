#include "core/store/StorePaths.h"

#include "core/system/ProgramFolder.h"
#include "core/store/Scheda.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace confettia {

namespace {
const QString PhotoInfix = QStringLiteral("_Foto_");
const QString PhotoSuffix = QStringLiteral(".jpg");
} // namespace

QString PhotoPath(const QString &albumName, int position)
{
    const QString file = albumName + PhotoInfix + QString::number(position) + PhotoSuffix;
    return QDir(ProgramFolder::filePath(PhotoStoreFolder)).filePath(file);
}

int photoPositionOf(const QString &albumName, const QString &fileName)
{
    const QString prefix = albumName + PhotoInfix;
    if (!fileName.startsWith(prefix) || !fileName.endsWith(PhotoSuffix))
        return 0;
    const QStringView digits = QStringView(fileName).mid(prefix.size(), fileName.size() - prefix.size() - PhotoSuffix.size());
    bool isNumber = false;
    const int position = digits.toInt(&isNumber);
    // Exactly as PhotoPath writes it: no sign, no leading zero, no blank.
    if (!isNumber || position < 1 || digits != QString::number(position))
        return 0;
    return position;
}

QString attachmentFileName(const QString &fileName)
{
    const QString name = trimmed(fileName);
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    QString last = name.mid(cut + 1);
    // "C:name" on Windows names a file relative to drive C.
    if (last.size() >= 2 && last.at(1) == QLatin1Char(':') && last.at(0).isLetter())
        last = last.mid(2);
    // Windows drops dots and blanks at the end of a name, so "..." or ".. " would name the store
    // itself or its parent: a name of nothing but dots and blanks has no file part.
    if (std::all_of(last.cbegin(), last.cend(), [](QChar c) { return c == QLatin1Char('.') || c.unicode() <= 32; }))
        return {};
    return last;
}

QString AttachmentPath(const QString &fileName)
{
    const QString name = attachmentFileName(fileName);
    if (name.isEmpty())
        return {};
    return QDir(ProgramFolder::filePath(AttachmentStoreFolder)).filePath(name);
}

Status ensureStoreFolder(const QString &folderName)
{
    const QString path = ProgramFolder::filePath(folderName);
    if (QFileInfo(path).isDir())
        return {};
    // Rather than QDir::mkpath, which does not say why it failed (a full disk, a file in the way).
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path.toStdU16String()), error);
    if (error)
        return Status::failure(QString::fromLocal8Bit(error.message()));
    if (!QFileInfo(path).isDir())
        return Status::failure(QStringLiteral("impossibile creare la cartella %1").arg(QDir::toNativeSeparators(path)));
    return {};
}

} // namespace confettia
