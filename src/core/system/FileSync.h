#pragma once
#include "core/system/Result.h"

class QByteArray;
class QFileDevice;
class QString;

namespace confettia {

// Flushes Qt's buffer and asks the operating system to put the file's data on the disk, so that
// what was reported as saved survives a power cut. The only place with system-specific file calls.
bool syncToDisk(QFileDevice &file);

// Writes `bytes` as the whole of `path` through a temporary file renamed over it once written and
// on the disk: a failure leaves the previous file as it was.
Status replaceFile(const QString &path, const QByteArray &bytes);

} // namespace confettia
