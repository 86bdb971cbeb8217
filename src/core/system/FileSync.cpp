#include "core/system/FileSync.h"

#include <QFile>
#include <QFileDevice>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace confettia {

namespace {

// The files a SyncLog lists, while one lives.
QMutex syncLogMutex;
QStringList *syncLog = nullptr;

void logSynced(const QString &fileName)
{
    const QMutexLocker lock(&syncLogMutex);
    if (syncLog)
        syncLog->append(fileName);
}

// The room a DiskRoomLimit left on the disk, in bytes; negative while none lives.
std::atomic<qint64> limitedRoom{-1};

// How many of the `wanted` bytes the disk takes at the next write: all of them, unless a test
// limited the room. 0 means the disk is full.
qint64 roomFor(qint64 wanted)
{
    const qint64 room = limitedRoom.load();
    return room < 0 ? wanted : std::min(wanted, room);
}

void roomUsed(qint64 bytes)
{
    if (limitedRoom.load() >= 0)
        limitedRoom -= bytes;
}

// What `fill` writes into: every write goes whole to the file, and a failure keeps the system's text.
// The system may take only part of a write (a disk that fills up takes what fits); Qt then returns
// the shorter count and sets no error, so its text would be "Unknown error". Writing the rest makes
// the system say why it refuses it.
class DiskWriter : public QIODevice
{
public:
    explicit DiskWriter(QFileDevice &file) : m_file(file) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    QFileDevice &file() { return m_file; }
    // The first write the disk refused, if any.
    const Status &refused() const { return m_refused; }

    bool seek(qint64 pos) override { return QIODevice::seek(pos) && m_file.seek(pos); }
    qint64 size() const override { return m_file.size(); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        if (!m_refused)
            return -1;
        for (qint64 left = length; left > 0;) {
            const qint64 room = roomFor(left);
            const qint64 written = room > 0 ? m_file.write(data, room) : -1;
            if (written <= 0) {
                m_refused = Status::failure(room > 0 ? m_file.errorString() : qt_error_string(ENOSPC));
                setErrorString(m_refused.error());
                return -1;
            }
            roomUsed(written);
            data += written;
            left -= written;
        }
        return length;
    }

private:
    QFileDevice &m_file;
    Status m_refused;
};

// Writes `path` anew as writeFileReplacing says, with `fill` given the device to write into.
Status replaceFile(const QString &path, const std::function<Status(DiskWriter &disk)> &fill)
{
    // Until commit() the content lives in the temporary file only; a QSaveFile that goes without
    // being committed removes it. Unbuffered, so that every write reaches DiskWriter's checks at once.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Status::failure(file.errorString());
    DiskWriter disk(file);
    Status filled = fill(disk);
    if (!disk.refused())
        filled = disk.refused();
    if (!filled) {
        file.cancelWriting();
        return filled;
    }
    // commit() syncs as well, but goes on with the rename when the sync fails: a file that may not
    // be on the disk must not replace one that is.
    if (const Status synced = syncToDisk(file); !synced) {
        file.cancelWriting();
        return synced;
    }
    if (!file.commit())
        return Status::failure(file.errorString());
    return {};
}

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
    qint64 copiedBytes = 0;
    for (;;) {
        const qint64 room = roomFor(qint64(1) << 30);
        ssize_t copied = -1;
        if (room > 0)
            copied = ::copy_file_range(in, nullptr, out, nullptr, size_t(room), 0);
        else if (copiedBytes >= source.size())
            copied = 0; // at the end of the source, the system copies nothing, full disk or not
        else
            errno = ENOSPC;
        if (copied == 0)
            return SystemCopy::Done;
        if (copied > 0) {
            roomUsed(copied);
            copiedBytes += copied;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (copiedBytes == 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EBADF))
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

Status syncToDisk(QFileDevice &file)
{
    if (!file.flush())
        return Status::failure(file.errorString());
    const int fd = file.handle();
    if (fd < 0)
        return Status::failure(QStringLiteral("il file %1 non è aperto").arg(file.fileName()));
#ifdef Q_OS_WIN
    const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    const bool synced = h != INVALID_HANDLE_VALUE && FlushFileBuffers(h);
#else
    const bool synced = ::fsync(fd) == 0;
#endif
    if (synced) {
        logSynced(file.fileName());
        return {};
    }
    // With no argument, the text of the last failure: errno, or Windows' last error.
    return Status::failure(qt_error_string());
}

Status writeInPlace(QFileDevice &file, qint64 offset, const char *bytes, qint64 length)
{
    if (!file.seek(offset))
        return Status::failure(file.errorString());
    for (qint64 left = length; left > 0;) {
        const qint64 room = roomFor(left);
        if (room <= 0)
            return Status::failure(qt_error_string(ENOSPC));
        const qint64 written = file.write(bytes, room);
        if (written <= 0)
            return Status::failure(file.errorString());
        roomUsed(written);
        bytes += written;
        left -= written;
    }
    if (!file.flush())
        return Status::failure(file.errorString());
    return {};
}

Status writeFileReplacing(const QString &path, const std::function<Status(QIODevice &file)> &fill)
{
    return replaceFile(path, [&fill](DiskWriter &disk) { return fill(disk); });
}

Status writeFileReplacing(const QString &path, const QByteArray &content)
{
    return writeFileReplacing(path, [&content](QIODevice &file) {
        return file.write(content) == content.size() ? Status() : Status::failure(file.errorString());
    });
}

Status copyFileReplacing(const QString &from, const QString &to, bool *sourceFailed)
{
    bool sourceAtFault = false;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (sourceFailed)
            *sourceFailed = true;
        return Status::failure(source.errorString());
    }
    const Status copied = replaceFile(to, [&source, &sourceAtFault](DiskWriter &target) -> Status {
        QString error;
        switch (copyInSystem(source, target.file(), error)) {
        case SystemCopy::Done: return {};
        case SystemCopy::Failed: return Status::failure(error);
        case SystemCopy::Unavailable: break;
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

SyncLog::SyncLog()
{
    const QMutexLocker lock(&syncLogMutex);
    syncLog = new QStringList;
}

SyncLog::~SyncLog()
{
    const QMutexLocker lock(&syncLogMutex);
    delete syncLog;
    syncLog = nullptr;
}

QStringList SyncLog::files() const
{
    const QMutexLocker lock(&syncLogMutex);
    return syncLog ? *syncLog : QStringList();
}

DiskRoomLimit::DiskRoomLimit(qint64 room)
{
    limitedRoom = std::max<qint64>(room, 0);
}

DiskRoomLimit::~DiskRoomLimit()
{
    limitedRoom = -1;
}

} // namespace confettia
