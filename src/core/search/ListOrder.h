#pragma once
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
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

// Collects the lines of a list as they are made and gives them back in list order. Lines that
// compare equal (the same text, or differing only in the case of a to z) keep the order of their
// card positions, so a list always shows the same way.
class ListSorter
{
public:
    void reserve(std::size_t count);
    void add(QString line, int position);
    std::vector<ListedCard> take();

private:
    // The first characters of a line, folded, one byte each, taken while the line is fresh in the
    // processor's cache: sorting compares these small keys, held side by side, and reads whole
    // lines only when two keys are equal. 60 characters cover "Cod. ", the code column and most
    // of the title. A character above U+00FE ends the key, whose remaining bytes are then FF, so
    // two keys never order two lines differently from compareLines.
    static constexpr int KeyBytes = 60;
    struct Keyed
    {
        std::array<std::uint8_t, KeyBytes> key;
        std::uint32_t index;
    };
    std::vector<ListedCard> m_cards;
    std::vector<Keyed> m_keys;
};

// Sorts a list into list order, ties by card position.
void sortInListOrder(std::vector<ListedCard> &cards);

} // namespace confettia
