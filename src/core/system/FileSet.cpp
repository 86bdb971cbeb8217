#include "core/system/FileSet.h"

#include "core/system/FileSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>

namespace confettia {

namespace {

// The rename a FileSetRenameFailure makes fail (from 1), and the renames made while one lives; 0
// while none does.
std::atomic<int> failingRename{0};
std::atomic<int> renamesMade{0};

// Renames `from` to `to`, which is not there; the system's text when it refuses.
Status renameFile(const QString &from, const QString &to)
{
    if (failingRename.load() > 0 && ++renamesMade == failingRename.load())
        return Status::failure(qt_error_string(EACCES));
    QFile file(from);
    if (!file.rename(to))
        return Status::failure(file.errorString());
    return {};
}

} // namespace

FileSetWriter::FileSetWriter(QString folder)
    : m_folder(std::move(folder)),
      m_token(QString::number(QRandomGenerator::global()->generate64(), 36))
{
}

FileSetWriter::~FileSetWriter()
{
    if (!m_committed)
        abandon();
}

QString FileSetWriter::pathOf(const QString &name) const
{
    return QDir(m_folder).filePath(name);
}

// A file beside member `name`'s place, hidden where the system hides dot files:
// "foto/.a.jpg.<token>.<kind>".
QString FileSetWriter::sideName(const QString &name, const QString &kind) const
{
    const QFileInfo info(pathOf(name));
    return info.dir().filePath(QStringLiteral(".%1.%2.%3").arg(info.fileName(), m_token, kind));
}

Status FileSetWriter::write(const QString &name, const std::function<Status(QIODevice &file)> &fill)
{
    const QString temporary = sideName(name, QStringLiteral("nuovo"));
    {
        const QMutexLocker lock(&m_mutex);
        const QString folder = QFileInfo(temporary).absolutePath();
        if (!QFileInfo(folder).isDir()) {
            // The folders that will be made, outermost first, to take away again if the set is not kept.
            QStringList missing;
            for (QString f = folder; !f.isEmpty() && !QFileInfo::exists(f); f = QFileInfo(f).absolutePath()) {
                missing.prepend(f);
                if (QFileInfo(f).absolutePath() == f)
                    break;
            }
            if (!QDir().mkpath(folder))
                return Status::failure(QStringLiteral("non si può creare la cartella %1").arg(QDir::toNativeSeparators(folder)));
            m_madeFolders += missing;
        }
    }
    const Status written = writeFileReplacing(temporary, fill);
    if (!written)
        return written;
    const QMutexLocker lock(&m_mutex);
    m_temporary.insert(name, temporary);
    return {};
}

Status FileSetWriter::write(const QString &name, const QByteArray &content)
{
    return write(name, [&content](QIODevice &file) {
        return file.write(content) == content.size() ? Status() : Status::failure(file.errorString());
    });
}

QStringList FileSetWriter::members() const
{
    const QMutexLocker lock(&m_mutex);
    return m_temporary.keys();
}

Status FileSetWriter::placesFree(const QStringList &names) const
{
    for (const QString &name : names) {
        if (QFileInfo(pathOf(name)).isDir()) {
            return Status::failure(QStringLiteral("al posto del file %1 c'è una cartella")
                                       .arg(QDir::toNativeSeparators(pathOf(name))));
        }
    }
    return {};
}

Status FileSetWriter::commit(const QStringList &leftovers)
{
    const QMutexLocker lock(&m_mutex);
    if (failingRename.load() > 0)
        renamesMade = 0;
    struct Move
    {
        QString from;
        QString to;
    };
    QList<Move> setAside; // the older files, moved out of the way
    QList<Move> placed;   // the new files, put in place
    // Everything moved goes back, and the new files go.
    const auto undo = [&] {
        for (auto m = placed.crbegin(); m != placed.crend(); ++m)
            QFile::rename(m->to, m->from);
        for (auto m = setAside.crbegin(); m != setAside.crend(); ++m)
            QFile::rename(m->to, m->from);
        abandonLocked();
    };

    QStringList names = m_temporary.keys();
    names.sort();
    if (const Status free = placesFree(names); !free) {
        abandonLocked();
        return free;
    }
    QStringList older = names;
    for (const QString &leftover : leftovers) {
        if (!m_temporary.contains(leftover) && !older.contains(leftover))
            older << leftover;
    }
    for (const QString &name : older) {
        const QString path = pathOf(name);
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            continue;
        if (info.isDir())
            continue; // a leftover that is a folder: not the program's to take away
        const QString aside = sideName(name, QStringLiteral("vecchio"));
        if (const Status moved = renameFile(path, aside); !moved) {
            undo();
            return moved;
        }
        setAside.push_back({path, aside});
    }
    for (const QString &name : names) {
        const QString temporary = m_temporary.value(name);
        const QString path = pathOf(name);
        if (const Status moved = renameFile(temporary, path); !moved) {
            undo();
            return moved;
        }
        placed.push_back({temporary, path});
    }
    // The new set is in place: the older files go. One that cannot be removed stays under its
    // hidden name, out of the set.
    for (const Move &m : setAside)
        QFile::remove(m.to);
    m_temporary.clear();
    m_madeFolders.clear();
    m_committed = true;
    return {};
}

void FileSetWriter::abandon()
{
    const QMutexLocker lock(&m_mutex);
    abandonLocked();
}

void FileSetWriter::abandonLocked()
{
    for (const QString &temporary : std::as_const(m_temporary))
        QFile::remove(temporary);
    m_temporary.clear();
    for (auto f = m_madeFolders.crbegin(); f != m_madeFolders.crend(); ++f)
        QDir().rmdir(*f);
    m_madeFolders.clear();
}

FileSetRenameFailure::FileSetRenameFailure(int nth)
{
    renamesMade = 0;
    failingRename = std::max(1, nth);
}

FileSetRenameFailure::~FileSetRenameFailure()
{
    failingRename = 0;
    renamesMade = 0;
}

} // namespace confettia
