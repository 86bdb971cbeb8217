/*
 * Locates a field's trimmed text inside the card itself; the result points into the card and must
 * not outlive it.
 */
#include "core/store/FieldBytes.h"

#include <algorithm>

namespace confettia {

FieldBytes fieldBytes(const TScheda &card, CardField field)
{
    const FieldLayout at = layoutOf(field);
    const std::uint8_t *begin = card.bytes.data() + at.offset + 1;
    const std::uint8_t *end = begin + std::min<int>(card.bytes[at.offset], at.width);
    // A field of blanks only stops with begin at end, giving size 0.
    while (begin < end && *begin <= 32)
        ++begin;
    while (end > begin && *(end - 1) <= 32)
        --end;
    return {begin, int(end - begin)};
}

} // namespace confettia
