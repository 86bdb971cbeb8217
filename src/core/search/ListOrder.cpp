/*
 * Sorts result lines by a rank per byte, looked up in a table that is built once. ListSorter::add
 * packs the ranks of a line's beginning into a key and stores the line; take() sorts the keys,
 * turns to compareLineBytes where keys tie, and then moves the stored rows to match. Both use the
 * same ranks, so a key and a whole line cannot disagree on the order.
 */
#include "core/search/ListOrder.h"

#include "core/store/Win1252.h"
#include "core/system/CaseFolding.h"

#include <algorithm>
#include <utility>

namespace confettia {

namespace {

// The rank of every Windows-1252 byte in the order of lines: bytes whose characters compare equal
// (a and A) share a rank, and a lower rank is a character that sorts first. Ranks start at 1.
const std::array<std::uint8_t, 256> &ranks()
{
    static const std::array<std::uint8_t, 256> table = [] {
        const char16_t *chars = Win1252::charTable();
        std::array<char16_t, 256> folded{};
        for (int b = 0; b < 256; ++b)
            folded[size_t(b)] = foldedUpper(chars[b]);
        std::array<char16_t, 256> sorted = folded;
        std::sort(sorted.begin(), sorted.end());
        const auto distinctEnd = std::unique(sorted.begin(), sorted.end());
        std::array<std::uint8_t, 256> rank{};
        // The rank is the character's place among the distinct folded characters, plus 1. As a to
        // z share the entries of A to Z, at most 230 distinct values remain, so a rank fits in a
        // byte.
        for (int b = 0; b < 256; ++b)
            rank[size_t(b)] = std::uint8_t(1 + (std::lower_bound(sorted.begin(), distinctEnd, folded[size_t(b)]) - sorted.begin()));
        return rank;
    }();
    return table;
}

} // namespace

int compareLines(QStringView a, QStringView b)
{
    return compareFolded(a, b);
}

int compareLineBytes(QByteArrayView a, QByteArrayView b)
{
    const std::array<std::uint8_t, 256> &rank = ranks();
    const qsizetype common = std::min(a.size(), b.size());
    const auto *pa = reinterpret_cast<const std::uint8_t *>(a.data());
    const auto *pb = reinterpret_cast<const std::uint8_t *>(b.data());
    for (qsizetype i = 0; i < common; ++i) {
        const std::uint8_t ra = rank[pa[i]];
        const std::uint8_t rb = rank[pb[i]];
        if (ra != rb)
            return ra < rb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

void ListSorter::reserve(std::size_t count)
{
    m_cards.reserve(count);
    m_keys.reserve(count);
}

void ListSorter::add(QByteArrayView line, int position)
{
    const std::array<std::uint8_t, 256> &rank = ranks();
    Keyed k;
    // Taken before the line is appended, so it is the index the line is about to get.
    k.row = std::uint32_t(m_cards.size());
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(line.data());
    const int n = int(std::min<qsizetype>(line.size(), KeyBytes));
    for (int w = 0; w < KeyWords; ++w) {
        std::uint64_t word = 0;
        // A line of two bytes with ranks 5 and 9 gives a first word with 5 in the top byte, 9 in
        // the next and zeros below, and six further words of 0.
        for (int i = w * 8; i < w * 8 + 8; ++i)
            word = (word << 8) | (i < n ? rank[bytes[i]] : 0u);
        k.key[size_t(w)] = word;
    }
    m_keys.push_back(k);
    m_cards.append(line, position);
}

ListedCards ListSorter::take()
{
    std::sort(m_keys.begin(), m_keys.end(), [this](const Keyed &a, const Keyed &b) {
        if (a.key != b.key)
            return a.key < b.key;
        // Equal keys prove only that the first 56 bytes match. The position decides last because
        // std::sort does not keep equal elements in their order.
        const int ra = int(a.row), rb = int(b.row);
        const int order = compareLineBytes(m_cards.lineBytes(ra), m_cards.lineBytes(rb));
        return order != 0 ? order < 0 : m_cards.positionAt(ra) < m_cards.positionAt(rb);
    });
    std::vector<std::uint32_t> order;
    order.reserve(m_keys.size());
    for (const Keyed &k : m_keys)
        order.push_back(k.row);
    m_keys = {};
    m_cards.reorder(order);
    return std::exchange(m_cards, {});
}

} // namespace confettia
