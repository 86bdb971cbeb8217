/*
 * Works out the program's folder on each call, from the override when one is set and else from the
 * executable's place; an empty override means none.
 */
#include "core/system/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace confettia {

namespace {
QString &overridden()
{
    static QString folder;
    return folder;
}

QString withTrailingSeparator(const QString &folder)
{
    // cleanPath drops a final slash except for the root, hence the test before adding one.
    QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    if (!clean.endsWith(QLatin1Char('/')))
        clean += QLatin1Char('/');
    return clean;
}
} // namespace

QString ProgramFolder::path()
{
    if (!overridden().isEmpty())
        return overridden();
    return withTrailingSeparator(QCoreApplication::applicationDirPath());
}

QString ProgramFolder::filePath(const QString &name)
{
    return QDir(path()).filePath(name);
}

void ProgramFolder::setPath(const QString &folder)
{
    overridden() = folder.isEmpty() ? QString() : withTrailingSeparator(folder);
}

} // namespace confettia
