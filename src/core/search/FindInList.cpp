#include "core/search/FindInList.h"

#include "core/store/Win1252.h"
#include "core/system/CaseFolding.h"

#include <optional>

namespace confettia {

namespace {

// The folded text as the Windows-1252 bytes a line holds, or nothing when a character has no byte
// of its own: no line can hold that text (a character's closest equivalent is not the character).
std::optional<QByteArray> asLineBytes(QStringView folded)
{
    QByteArray bytes(folded.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const int byte = Win1252::byteFor(folded.at(i).unicode());
        if (byte < 0)
            return std::nullopt;
        bytes[i] = char(byte);
    }
    return bytes;
}

bool lineHolds(QByteArrayView line, QByteArrayView folded)
{
    const auto *text = reinterpret_cast<const std::uint8_t *>(line.data());
    const auto *wanted = reinterpret_cast<const std::uint8_t *>(folded.data());
    const qsizetype n = folded.size();
    for (qsizetype at = 0; at + n <= line.size(); ++at) {
        qsizetype i = 0;
        while (i < n && foldedLower(text[at + i]) == wanted[i])
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

} // namespace

int FindInList::find(const ListedCards &cards, int selectedRow, const QString &typed)
{
    const int count = int(cards.size());
    if (count == 0)
        return -1;
    if (selectedRow < 0 || selectedRow >= count)
        selectedRow = 0;
    const QString folded = foldedLower(typed);
    const bool sameAgain = folded == m_lastFindText;
    m_lastFindText = folded;
    const std::optional<QByteArray> wanted = asLineBytes(folded);
    if (folded.isEmpty() || !wanted)
        return selectedRow;
    // A new text tests rows 0..count-1; the same text tests the rows after the selected one and
    // the selected one last.
    const int first = sameAgain ? selectedRow + 1 : 0;
    for (int step = 0; step < count; ++step) {
        const int row = (first + step) % count;
        if (lineHolds(cards.lineBytes(row), *wanted))
            return row;
    }
    return selectedRow;
}

} // namespace confettia
