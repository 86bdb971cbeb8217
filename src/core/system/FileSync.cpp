#include "core/system/FileSync.h"

#include <QFile>
#include <QFileDevice>
#include <QSaveFile>

#include <memory>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace confettia {

bool syncToDisk(QFileDevice &file)
{
    if (!file.flush())
        return false;
    const int fd = file.handle();
    if (fd < 0)
        return false;
#ifdef Q_OS_WIN
    const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return h != INVALID_HANDLE_VALUE && FlushFileBuffers(h);
#else
    return ::fsync(fd) == 0;
#endif
}

Status writeFileReplacing(const QString &path, const std::function<Status(QIODevice &file)> &fill)
{
    // Until commit() the content lives in the temporary file only; a QSaveFile that goes without
    // being committed removes it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(file.errorString());
    if (const Status filled = fill(file); !filled) {
        file.cancelWriting();
        return filled;
    }
    // commit() syncs as well, but goes on with the rename when the sync fails: a file that may not
    // be on the disk must not replace one that is.
    if (!syncToDisk(file)) {
        const QString error = file.error() != QFileDevice::NoError
                                  ? file.errorString()
                                  : QStringLiteral("cannot put %1 on the disk").arg(path);
        file.cancelWriting();
        return Status::failure(error);
    }
    if (!file.commit())
        return Status::failure(file.errorString());
    return {};
}

Status writeFileReplacing(const QString &path, const QByteArray &content)
{
    return writeFileReplacing(path, [&content](QIODevice &file) {
        return file.write(content) == content.size() ? Status() : Status::failure(file.errorString());
    });
}

Status copyFileReplacing(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return Status::failure(source.errorString());
    return writeFileReplacing(to, [&source](QIODevice &target) -> Status {
        constexpr qint64 BlockBytes = 1 << 20;
        const std::unique_ptr<char[]> block(new char[BlockBytes]);
        for (;;) {
            const qint64 read = source.read(block.get(), BlockBytes);
            if (read < 0)
                return Status::failure(source.errorString());
            if (read == 0)
                return {};
            if (target.write(block.get(), read) != read)
                return Status::failure(target.errorString());
        }
    });
}

} // namespace confettia
