/*
 * Lets field text be read and compared in place: one function gives a trimmed view into the card's
 * own bytes, the other a byte-to-character table built on first use.
 */
#include "core/search/FieldBytes.h"

#include "core/store/Win1252.h"

#include <QString>

#include <algorithm>
#include <array>

namespace confettia {

FieldBytes fieldBytes(const TScheda &card, CardField field)
{
    const FieldLayout at = layoutOf(field);
    const std::uint8_t *begin = card.bytes.data() + at.offset + 1;
    // A length byte of 40 in a field of width 30 gives 30 bytes, so the view stays within the
    // field.
    const std::uint8_t *end = begin + std::min<int>(card.bytes[at.offset], at.width);
    while (begin < end && *begin <= 32)
        ++begin;
    while (end > begin && *(end - 1) <= 32)
        --end;
    // A blank field ends with `begin == end` and size 0. The pointer is valid only while `card`
    // exists.
    return {begin, int(end - begin)};
}

const char16_t *win1252Chars()
{
    static const std::array<char16_t, 256> table = [] {
        char all[256];
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString decoded = Win1252::decode(all, 256);
        std::array<char16_t, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = decoded.at(i).unicode();
        return t;
    }();
    return table.data();
}

} // namespace confettia
