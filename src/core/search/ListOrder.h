#pragma once
#include <QString>
#include <QStringView>

#include <vector>

namespace confettia {

// One card of a list: its result line and its position in the album, which is what opening the
// card reads back.
struct ListedCard
{
    QString line;
    int position = 0;
};

// The order of result lines: whole lines compared character by character by code, with a to z
// taken as A to Z; a line that is the beginning of a longer one comes first. Negative, zero or
// positive as `a` sorts before, together with or after `b`.
int compareLines(QStringView a, QStringView b);

// Sorts a list into that order. Lines that compare equal (the same text, or differing only in
// the case of a to z) keep the order of their card positions, so a list always shows the same way.
void sortInListOrder(std::vector<ListedCard> &cards);

} // namespace confettia
