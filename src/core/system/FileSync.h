#pragma once
#include "core/system/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QFileDevice;
class QIODevice;

namespace confettia {

// Flushes Qt's buffer and asks the operating system to put the file's data on the disk, so that
// what was reported as saved survives a power cut. The only place with system-specific file calls.
// A failure comes back with the system's text.
Status syncToDisk(QFileDevice &file);

// Writes the file `path` anew: `fill` writes the whole content into a temporary file beside it,
// which is put on the disk and only then renamed over `path`. A failure at any step leaves what
// `path` held (or nothing, if it did not exist) and no temporary file; the system's text of the
// failure, or the one `fill` returned, comes back. When the disk refused a write, its text comes
// back whatever `fill` returned: a picture writer, for one, only knows that the device failed.
Status writeFileReplacing(const QString &path, const std::function<Status(QIODevice &file)> &fill);
// The same with `content` as the file's whole content.
Status writeFileReplacing(const QString &path, const QByteArray &content);

// Copies the bytes of the file `from`, as they are, to `to`, written as writeFileReplacing writes;
// inside the operating system where it can, as the system's own copy does. On a failure,
// `sourceFailed` (when given) tells whether `from` could not be read, rather than `to` written.
Status copyFileReplacing(const QString &from, const QString &to, bool *sourceFailed = nullptr);

// Overwrites `bytes` of the open `file` at `offset`, in place, and flushes them to the system (not
// to the disk: syncToDisk does that, once for many writes if the caller wants). For the few bytes
// of a record changed where it lies. A failure comes back with the system's text.
Status writeInPlace(QFileDevice &file, qint64 offset, const char *bytes, qint64 length);

// For tests: while one lives, the files written above behave as on a disk with `room` bytes left.
// A write that does not fit puts on the disk what fits, and the next one fails with the system's
// own text for a full disk, as a real disk does. writeInPlace counts too: on a copy-on-write file
// system an overwrite needs room of its own. Files written otherwise (QFile, the album file's
// whole cards) are not limited. One at a time.
class DiskRoomLimit
{
public:
    explicit DiskRoomLimit(qint64 room);
    ~DiskRoomLimit();
    DiskRoomLimit(const DiskRoomLimit &) = delete;
    DiskRoomLimit &operator=(const DiskRoomLimit &) = delete;
};

// For tests: while one lives, the name of every file syncToDisk put on the disk, in order. One at
// a time.
class SyncLog
{
public:
    SyncLog();
    ~SyncLog();
    SyncLog(const SyncLog &) = delete;
    SyncLog &operator=(const SyncLog &) = delete;
    QStringList files() const;
};

} // namespace confettia
