/*
 * Treats the files directly in one folder as the catalogue of albums and keeps nothing between
 * calls, so each answer comes from the disk as it is then. Two kinds of text go round: a name has
 * no ending and is taken by checkName, exists and create, while a line is a whole file name, as
 * albumLines returns it, and is taken by fileOfLine, remove and nameOfLine. Creating does not
 * check the name itself, so checkName has to come first.
 */
#include "core/store/AlbumCatalogue.h"

#include "core/system/CaseFolding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace confettia::AlbumCatalogue {

namespace {
const QString Ending = QStringLiteral(".alb");
} // namespace

int compareNames(const QString &a, const QString &b)
{
    return compareFolded(a, b);
}

bool sameName(const QString &a, const QString &b)
{
    return compareNames(a, b) == 0;
}

Result<QStringList> albumLines(const QString &folder)
{
    std::error_code error;
    // QDir reports an unreadable folder as an empty one; the standard library says why it failed.
    std::filesystem::directory_iterator probe(std::filesystem::path(QDir::toNativeSeparators(folder).toStdU16String()), error);
    if (error)
        return Result<QStringList>::failure(QString::fromLocal8Bit(error.message()));
    QStringList lines;
    // Hidden and system files are asked for too, with the same filters as in exists, so that a
    // name refused as taken also shows in the list.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        // The pattern "*.alb" matches the ending regardless of case.
        if (entry.fileName().size() > 0 && entry.fileName().endsWith(Ending, Qt::CaseInsensitive))
            lines << entry.fileName();
    }
    // Names that differ only in the case of a-z compare equal; the stable sort leaves them in the
    // order the folder listing gave.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString &a, const QString &b) { return compareNames(a, b) < 0; });
    return lines;
}

NameCheck checkName(const QString &name)
{
    if (name.isEmpty())
        return NameCheck::Empty;
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return NameCheck::Unsafe;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32 || c.unicode() == 127
            || c.category() == QChar::Other_Control)
            return NameCheck::Unsafe;
    }
    return NameCheck::Ok;
}

bool exists(const QString &folder, const QString &name)
{
    const QString wanted = name + Ending;
    // Only files count: a folder of that name is no album, and creating the file over it fails.
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QString &entry) { return sameName(entry, wanted); });
}

Status create(const QString &folder, const QString &name)
{
    QFile file(QDir(folder).filePath(name + Ending));
    // NewOnly makes the open fail when the file is already there, so an album that appeared after
    // a call to exists is not emptied. The new file has no bytes, which AlbumFile counts as zero
    // cards.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Status::failure(file.errorString());
    file.close();
    return {};
}

QString fileOfLine(const QString &folder, const QString &line)
{
    if (line.isEmpty() || line.contains(QLatin1Char('/')) || line.contains(QLatin1Char('\\')))
        return {};
    return QDir(folder).filePath(line);
}

Status remove(const QString &folder, const QString &line)
{
    const QString path = fileOfLine(folder, line);
    if (path.isEmpty())
        return Status::failure(QStringLiteral("%1 non è un file di album").arg(line));
    QFile file(path);
    if (!file.remove())
        return Status::failure(file.errorString());
    return {};
}

QString nameOfLine(const QString &line)
{
    // Cuts four characters by length, so the case of the ending does not matter: "Sposi.ALB" gives
    // "Sposi". A line shorter than that gives an empty name.
    return line.left(std::max<qsizetype>(0, line.size() - 4));
}

} // namespace confettia::AlbumCatalogue
