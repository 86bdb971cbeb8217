#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace confettia {

// Windows-1252, the code page of every text stored in an album file. The five bytes the code page
// leaves undefined (81, 8D, 8F, 90, 9D) read as the control characters of the same code and write
// back as the same bytes, so any stored byte survives a read and a write unchanged.
namespace Win1252 {

QString decode(const char *bytes, qsizetype length);
// A character the code page lacks becomes its closest equivalent (a letter without its accent, a
// fullwidth or other compatibility form as its plain form) or one '?' per character. Accents given
// as separate combining marks are composed with their letter first.
QByteArray encode(QStringView text);
// The byte for one code point, or -1 when the code page has none.
int byteFor(char32_t codePoint);
// The character of every byte, one UTF-16 unit each, indexed by byte: for decoding in bulk.
const char16_t *charTable();

} // namespace Win1252
} // namespace confettia
