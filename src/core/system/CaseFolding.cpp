/*
 * Extends the one-character ASCII folding to whole texts, as a lower-case copy or as an ordering
 * made without copying.
 */
#include "core/system/CaseFolding.h"

#include <algorithm>

namespace confettia {

QString foldedLower(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out)
        c = QChar(foldedLower(c.unicode()));
    return out;
}

int compareFolded(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    const char16_t *pa = a.utf16();
    const char16_t *pb = b.utf16();
    for (qsizetype i = 0; i < common; ++i) {
        // Folding up rather than down decides where '_' (95) sorts: after 'A' (65), though it
        // would come before 'a' (97).
        const char16_t ca = foldedUpper(pa[i]);
        const char16_t cb = foldedUpper(pb[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

} // namespace confettia
