#include "core/system/FileSync.h"

#include <QFile>
#include <QFileDevice>
#include <QSaveFile>

#include <memory>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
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

namespace {

enum class SystemCopy { Done, Unavailable, Failed };

// Copies the rest of `source` into `target` inside the operating system, without passing the bytes
// through the program's memory. Unavailable, having copied nothing, where the system cannot (other
// systems, file systems that do not support it); Failed with `error` set otherwise. The only place,
// with syncToDisk, that calls the system directly.
SystemCopy copyInSystem(QFileDevice &source, QFileDevice &target, QString &error)
{
#ifdef Q_OS_LINUX
    const int in = source.handle();
    const int out = target.handle();
    if (in < 0 || out < 0 || !target.flush())
        return SystemCopy::Unavailable;
    bool copiedAny = false;
    for (;;) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        if (copied == 0)
            return SystemCopy::Done;
        if (copied > 0) {
            copiedAny = true;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (!copiedAny && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EBADF))
            return SystemCopy::Unavailable;
        // The system does not say which side failed: taken as a failure to write.
        error = qt_error_string(errno);
        return SystemCopy::Failed;
    }
#else
    Q_UNUSED(source);
    Q_UNUSED(target);
    Q_UNUSED(error);
    return SystemCopy::Unavailable;
#endif
}

} // namespace

Status copyFileReplacing(const QString &from, const QString &to, bool *sourceFailed)
{
    bool sourceAtFault = false;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (sourceFailed)
            *sourceFailed = true;
        return Status::failure(source.errorString());
    }
    const Status copied = writeFileReplacing(to, [&source, &sourceAtFault](QIODevice &target) -> Status {
        if (auto *file = qobject_cast<QFileDevice *>(&target)) {
            QString error;
            switch (copyInSystem(source, *file, error)) {
            case SystemCopy::Done: return {};
            case SystemCopy::Failed: return Status::failure(error);
            case SystemCopy::Unavailable: break;
            }
        }
        constexpr qint64 BlockBytes = 1 << 20;
        const std::unique_ptr<char[]> block(new char[BlockBytes]);
        for (;;) {
            const qint64 read = source.read(block.get(), BlockBytes);
            if (read < 0) {
                sourceAtFault = true;
                return Status::failure(source.errorString());
            }
            if (read == 0)
                return {};
            if (target.write(block.get(), read) != read)
                return Status::failure(target.errorString());
        }
    });
    if (sourceFailed)
        *sourceFailed = sourceAtFault;
    return copied;
}

} // namespace confettia
