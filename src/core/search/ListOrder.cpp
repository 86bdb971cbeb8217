#include "core/search/ListOrder.h"

#include "core/system/CaseFolding.h"

#include <algorithm>
#include <cstring>

namespace confettia {

int compareLines(QStringView a, QStringView b)
{
    return compareFolded(a, b);
}

void ListSorter::reserve(std::size_t count)
{
    m_cards.reserve(count);
    m_keys.reserve(count);
}

void ListSorter::add(QString line, int position)
{
    Keyed k;
    k.index = std::uint32_t(m_cards.size());
    const char16_t *text = QStringView(line).utf16();
    const int n = int(std::min<qsizetype>(line.size(), KeyBytes));
    int i = 0;
    for (; i < n; ++i) {
        const char16_t c = foldedUpper(text[i]);
        if (c >= 0xFF)
            break;
        k.key[size_t(i)] = std::uint8_t(c);
    }
    // Past the end of a short line: zeros, below every character. After a character of FF or
    // above: FF, so that the lines are told apart by compareLines.
    std::fill(k.key.begin() + i, k.key.end(), i < n ? 0xFF : 0x00);
    m_keys.push_back(k);
    m_cards.push_back({std::move(line), position});
}

std::vector<ListedCard> ListSorter::take()
{
    std::sort(m_keys.begin(), m_keys.end(), [this](const Keyed &a, const Keyed &b) {
        if (const int byKey = std::memcmp(a.key.data(), b.key.data(), KeyBytes))
            return byKey < 0;
        const ListedCard &ca = m_cards[a.index];
        const ListedCard &cb = m_cards[b.index];
        const int order = compareLines(ca.line, cb.line);
        return order != 0 ? order < 0 : ca.position < cb.position;
    });
    std::vector<ListedCard> sorted;
    sorted.reserve(m_cards.size());
    for (const Keyed &k : m_keys)
        sorted.push_back(std::move(m_cards[k.index]));
    m_cards.clear();
    m_keys.clear();
    return sorted;
}

void sortInListOrder(std::vector<ListedCard> &cards)
{
    ListSorter sorter;
    sorter.reserve(cards.size());
    for (ListedCard &card : cards)
        sorter.add(std::move(card.line), card.position);
    cards = sorter.take();
}

} // namespace confettia
