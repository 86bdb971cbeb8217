#include "core/search/ListOrder.h"

#include <algorithm>

namespace confettia {

namespace {
constexpr char16_t foldedUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}
} // namespace

int compareLines(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    const char16_t *pa = a.utf16();
    const char16_t *pb = b.utf16();
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t ca = foldedUpper(pa[i]);
        const char16_t cb = foldedUpper(pb[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

void sortInListOrder(std::vector<ListedCard> &cards)
{
    std::sort(cards.begin(), cards.end(), [](const ListedCard &a, const ListedCard &b) {
        const int order = compareLines(a.line, b.line);
        return order != 0 ? order < 0 : a.position < b.position;
    });
}

} // namespace confettia
