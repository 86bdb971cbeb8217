#pragma once
#include "core/search/ListedCards.h"

#include <QByteArrayView>
#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

namespace confettia {

// The order of result lines: whole lines compared character by character by code, with a to z
// taken as A to Z; a line that is the beginning of a longer one comes first. Negative, zero or
// positive as `a` sorts before, together with or after `b`.
int compareLines(QStringView a, QStringView b);
// The same order for lines given as their Windows-1252 bytes. Bytes 80 to 9F stand for characters
// of codes above every other byte's (the euro sign is U+20AC), so bytes are not compared by value.
int compareLineBytes(QByteArrayView a, QByteArrayView b);

// Collects the lines of a list, as Windows-1252 bytes, as they are made and gives them back in
// list order. Lines that compare equal (the same text, or differing only in the case of a to z)
// keep the order of their card positions, so a list always shows the same way.
class ListSorter
{
public:
    void reserve(std::size_t count);
    void add(QByteArrayView line, int position);
    ListedCards take();

private:
    // The first bytes of a line, each turned into its rank in the order (from 1; 0 is past the end
    // of a short line, below every character), taken while the line is fresh in the processor's
    // cache: sorting compares these small keys, held side by side, and reads whole lines only when
    // two keys are equal. The ranks are packed eight to a word, the first in the highest byte, so
    // that comparing words compares ranks in line order. 56 bytes cover "Cod. ", the code column
    // and the start of the title: cards without a code or with a one-word code are common, and
    // lines whose keys tie are compared where they lie, far apart in memory.
    static constexpr int KeyWords = 7;
    static constexpr int KeyBytes = KeyWords * 8;
    struct Keyed
    {
        std::array<std::uint64_t, KeyWords> key;
        std::uint32_t row;
    };
    ListedCards m_cards;
    std::vector<Keyed> m_keys;
};

} // namespace confettia
