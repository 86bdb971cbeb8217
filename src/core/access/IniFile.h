#pragma once
#include "core/system/Result.h"

#include <QByteArray>
#include <QString>

namespace confettia {

// Reads and changes one value of an INI file the way the system's profile functions do: section
// and key names match regardless of case, and every other line of the file stays exactly as it was.
namespace IniFile {

// A missing file, section or key reads as the empty text.
QString readValue(const QString &path, const QString &section, const QString &key);

// The file's new content with the key set, adding the section or key when missing.
QByteArray withValue(const QByteArray &content, const QString &section, const QString &key, const QString &value);

// Writes the whole new file beside the old one and renames it over it, so that a failure leaves
// the old file as it was.
Status writeValue(const QString &path, const QString &section, const QString &key, const QString &value);

} // namespace IniFile
} // namespace confettia
