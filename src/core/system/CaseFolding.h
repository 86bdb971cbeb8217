#pragma once
#include <QString>
#include <QStringView>

#include <cstdint>

namespace confettia {

// Wherever the program compares or sorts text without regard to case, only the letters a to z
// and A to Z fold; accented and all other characters compare by their codes. One rule for album
// names, result lines, finds and filters.

constexpr char16_t foldedUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

constexpr char16_t foldedLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

// The same for a Windows-1252 byte, where a to z have the same codes.
constexpr std::uint8_t foldedLower(std::uint8_t byte)
{
    return (byte >= 'A' && byte <= 'Z') ? std::uint8_t(byte + ('a' - 'A')) : byte;
}

QString foldedLower(QStringView text);

// Negative, zero or positive as `a` sorts before, together with or after `b`: character by
// character with a to z taken as A to Z, a text that is the beginning of a longer one first.
int compareFolded(QStringView a, QStringView b);

} // namespace confettia
