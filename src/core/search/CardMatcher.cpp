#include "core/search/CardMatcher.h"

#include "core/search/FieldBytes.h"
#include "core/store/Win1252.h"

#include <array>
#include <optional>
#include <cstring>

namespace confettia {

namespace {

// The typed text in Windows-1252 with A to Z folded, or nothing when a character has no byte of
// its own in the code page.
std::optional<QByteArray> foldedBytes(const QString &typed)
{
    QByteArray out;
    out.reserve(typed.size());
    for (const char32_t c : typed.toUcs4()) {
        const int byte = Win1252::byteFor(c);
        if (byte < 0)
            return std::nullopt;
        out += char(foldedLower(std::uint8_t(byte)));
    }
    return out;
}

bool occursIn(const QByteArray &needle, FieldBytes field)
{
    const int n = int(needle.size());
    if (n > field.size)
        return false;
    std::array<std::uint8_t, 256> folded;
    for (int i = 0; i < field.size; ++i)
        folded[i] = foldedLower(field.data[i]);
    const auto first = std::uint8_t(needle.at(0));
    const std::uint8_t *at = folded.data();
    const std::uint8_t *last = folded.data() + (field.size - n);
    while (at <= last) {
        at = static_cast<const std::uint8_t *>(std::memchr(at, first, size_t(last - at + 1)));
        if (!at)
            return false;
        if (std::memcmp(at, needle.constData(), size_t(n)) == 0)
            return true;
        ++at;
    }
    return false;
}

} // namespace

CardMatcher::CardMatcher(const QList<FieldFilter> &filters)
{
    for (const FieldFilter &f : filters) {
        if (trimmed(f.typed).isEmpty())
            continue;
        const std::optional<QByteArray> folded = foldedBytes(f.typed);
        if (!folded)
            m_matchesNothing = true;
        m_filters.append({f.field, folded.value_or(QByteArray())});
    }
}

bool CardMatcher::matches(const TScheda &card) const
{
    if (m_matchesNothing)
        return false;
    for (const Needle &filter : m_filters) {
        if (!occursIn(filter.folded, fieldBytes(card, filter.field)))
            return false;
    }
    return true;
}

bool isSelectedCard(const TScheda &card)
{
    const FieldBytes mark = fieldBytes(card, CardField::Segnala);
    return mark.size == 2 && mark.data[0] == 0x53 && mark.data[1] == 0xEC;
}

} // namespace confettia
