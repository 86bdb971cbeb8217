#include "core/search/FindInList.h"

#include "core/system/CaseFolding.h"

namespace confettia {

namespace {

bool lineHolds(QStringView line, QStringView folded)
{
    const qsizetype n = folded.size();
    for (qsizetype at = 0; at + n <= line.size(); ++at) {
        qsizetype i = 0;
        while (i < n && foldedLower(line.at(at + i).unicode()) == folded.at(i).unicode())
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

} // namespace

int FindInList::find(const std::vector<ListedCard> &cards, int selectedRow, const QString &typed)
{
    const int count = int(cards.size());
    if (count == 0)
        return -1;
    if (selectedRow < 0 || selectedRow >= count)
        selectedRow = 0;
    const QString folded = foldedLower(typed);
    const bool sameAgain = folded == m_lastFindText;
    m_lastFindText = folded;
    if (folded.isEmpty())
        return selectedRow;
    // A new text tests rows 0..count-1; the same text tests the rows after the selected one and
    // the selected one last.
    const int first = sameAgain ? selectedRow + 1 : 0;
    for (int step = 0; step < count; ++step) {
        const int row = (first + step) % count;
        if (lineHolds(cards[size_t(row)].line, folded))
            return row;
    }
    return selectedRow;
}

} // namespace confettia
