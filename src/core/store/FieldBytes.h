#pragma once
#include "core/store/Scheda.h"

#include <cstdint>

namespace confettia {

// A field's stored text as bytes, trimmed the way FieldToText trims: its length byte (read as the
// field's width when above it) with leading and trailing bytes of 32 and below left out. In
// Windows-1252 those bytes are exactly the characters of code 32 and below, so this is the same
// range of text that FieldToText gives, without building a string. For whole-album passes.
struct FieldBytes
{
    const std::uint8_t *data = nullptr;
    int size = 0;
};
FieldBytes fieldBytes(const TScheda &card, CardField field);

} // namespace confettia
