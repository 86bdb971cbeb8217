#pragma once
#include "core/store/Scheda.h"

#include <cstdint>

namespace confettia {

// A field's stored text as bytes, trimmed the way FieldToText trims: its length byte (read as the
// field's width when above it) with leading and trailing bytes of 32 and below left out. In
// Windows-1252 those bytes are exactly the characters of code 32 and below, so this is the same
// range of text that FieldToText gives, without building a string.
struct FieldBytes
{
    const std::uint8_t *data = nullptr;
    int size = 0;
};
FieldBytes fieldBytes(const TScheda &card, CardField field);

// The characters the 256 Windows-1252 bytes stand for, one UTF-16 unit each, indexed by byte.
const char16_t *win1252Chars();

// Only A to Z fold: accented and all other letters are compared as they are.
constexpr std::uint8_t foldedLower(std::uint8_t byte)
{
    return (byte >= 'A' && byte <= 'Z') ? std::uint8_t(byte + ('a' - 'A')) : byte;
}

} // namespace confettia
