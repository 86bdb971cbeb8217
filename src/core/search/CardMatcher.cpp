/*
 * Tests cards against typed filters directly on their stored bytes. The constructor folds each
 * filter once and builds its shift table, so that matching a card only has to fold the field bytes
 * it looks at. Needle and field go through the same folding, which is what lets them be compared
 * byte for byte.
 */
#include "core/search/CardMatcher.h"

#include "core/store/FieldBytes.h"
#include "core/system/CaseFolding.h"
#include "core/store/Win1252.h"

#include <algorithm>
#include <array>
#include <optional>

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

constexpr std::array<std::uint8_t, 256> FoldTable = [] {
    std::array<std::uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[size_t(b)] = foldedLower(std::uint8_t(b));
    return t;
}();

} // namespace

CardMatcher::CardMatcher(const QList<FieldFilter> &filters)
{
    for (const FieldFilter &f : filters) {
        // Trimming only decides whether the filter takes part; its blanks still count, so " ro" is
        // met by "Via Roma" but not by "Roma".
        if (trimmed(f.typed).isEmpty())
            continue;
        const std::optional<QByteArray> folded = foldedBytes(f.typed);
        if (!folded)
            m_matchesNothing = true;
        Needle needle{f.field, folded.value_or(QByteArray()), {}};
        const int m = int(needle.folded.size());
        // Shifts of at most 255: a longer needle than that never fits a field (250 bytes at most).
        needle.shift.fill(std::uint8_t(std::min(m, 255)));
        // The last byte is left out, which keeps every shift at least 1 and the search moving. For
        // "abc", a shifts by 2, b by 1 and all others, c included, by 3: in "xxabc" the first look
        // finds a, moves on by 2 and matches.
        for (int i = 0; i + 1 < m; ++i)
            needle.shift[std::uint8_t(needle.folded.at(i))] = std::uint8_t(std::min(m - 1 - i, 255));
        m_filters.append(needle);
    }
}

bool CardMatcher::matches(const TScheda &card) const
{
    if (m_matchesNothing)
        return false;
    for (const Needle &filter : m_filters) {
        const FieldBytes text = fieldBytes(card, filter.field);
        if (!filter.occursIn(text.data, text.size))
            return false;
    }
    return true;
}

bool CardMatcher::Needle::occursIn(const std::uint8_t *text, int size) const
{
    const int m = int(folded.size());
    if (m == 0 || m > size)
        return false;
    const auto *needle = reinterpret_cast<const std::uint8_t *>(folded.constData());
    const std::uint8_t lastByte = needle[m - 1];
    for (int at = 0; at <= size - m;) {
        const std::uint8_t last = FoldTable[text[at + m - 1]];
        if (last == lastByte) {
            int i = 0;
            while (i < m - 1 && FoldTable[text[at + i]] == needle[i])
                ++i;
            if (i == m - 1)
                return true;
        }
        at += shift[last];
    }
    return false;
}

bool isSelectedCard(const TScheda &card)
{
    // Compared without folding, so a small first letter (73 EC) does not count as selected.
    const FieldBytes mark = fieldBytes(card, CardField::Segnala);
    return mark.size == 2 && mark.data[0] == 0x53 && mark.data[1] == 0xEC;
}

} // namespace confettia
