#pragma once
class QFileDevice;

namespace confettia {

// Flushes Qt's buffer and asks the operating system to put the file's data on the disk, so that
// what was reported as saved survives a power cut. The only place with system-specific file calls.
bool syncToDisk(QFileDevice &file);

} // namespace confettia
