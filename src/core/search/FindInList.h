#pragma once
#include "core/search/ListedCards.h"

#include <QString>

namespace confettia {

// "Trova" in a result list. The text is looked for with only A to Z folded and is not trimmed; an
// empty text finds nothing. A new text starts at the first line; the same text again (also in
// another letter case) goes on from the line after the selected one, round to the beginning, and
// tests the selected line last.
class FindInList
{
public:
    // The row to select after the find: the first line that matches, or, when none does, the row
    // selected before (the first row when none was). -1 only for an empty list.
    int find(const ListedCards &cards, int selectedRow, const QString &typed);

    // Forgets the previous text, so that the next find starts at the first line.
    void reset() { m_lastFindText.clear(); }
    const QString &lastFindText() const { return m_lastFindText; }

private:
    QString m_lastFindText;
};

} // namespace confettia
