/*
 * Stores lines in fixed blocks and describes each by a small row of pointer, length and card
 * position. Reading and reordering work on the rows alone, so the text stays where append() copied
 * it; it becomes a QString only in lineAt() and lines().
 */
#include "core/search/ListedCards.h"

#include "core/store/Win1252.h"

#include <algorithm>
#include <cstring>

namespace confettia {

void ListedCards::reserve(std::size_t rows)
{
    m_rows.reserve(rows);
}

void ListedCards::append(QByteArrayView line, int position)
{
    constexpr qsizetype BlockBytes = 1 << 16;
    // With 65,530 bytes used, a line of 10 does not fit in the 6 left: they stay unused and a new
    // block starts. A line above 64 KiB gets a block of its own size.
    if (m_blocks.empty() || m_blocks.back().size - m_blocks.back().used < line.size()) {
        const qsizetype size = std::max(BlockBytes, line.size());
        m_blocks.push_back({std::make_unique_for_overwrite<char[]>(size_t(size)), size, 0});
    }
    Block &block = m_blocks.back();
    char *at = block.bytes.get() + block.used;
    // An empty view may hold a null pointer, which memcpy must not be given even for 0 bytes.
    if (!line.isEmpty())
        std::memcpy(at, line.data(), size_t(line.size()));
    block.used += line.size();
    m_rows.push_back({at, int(line.size()), position});
}

QByteArrayView ListedCards::lineBytes(int row) const
{
    if (!holds(row))
        return {};
    const Row &r = m_rows[std::size_t(row)];
    return QByteArrayView(r.line, r.length);
}

QString ListedCards::lineAt(int row) const
{
    const QByteArrayView bytes = lineBytes(row);
    return Win1252::decode(bytes.data(), bytes.size());
}

int ListedCards::positionAt(int row) const
{
    return holds(row) ? m_rows[std::size_t(row)].position : 0;
}

QStringList ListedCards::lines() const
{
    QStringList out;
    out.reserve(qsizetype(m_rows.size()));
    for (int row = 0; row < int(m_rows.size()); ++row)
        out.append(lineAt(row));
    return out;
}

void ListedCards::reorder(std::vector<std::uint32_t> &order)
{
    // Cycle by cycle: each row is moved once, and a row whose place is taken is marked by pointing
    // `order` at itself.
    for (std::uint32_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        // For order {2, 0, 1}, row 0 is set aside, row 2 moves to 0, row 1 moves to 2, and the
        // saved row goes to 1, where the cycle closes.
        const Row first = m_rows[start];
        std::uint32_t at = start;
        while (order[at] != start) {
            const std::uint32_t from = order[at];
            m_rows[at] = m_rows[from];
            order[at] = at;
            at = from;
        }
        m_rows[at] = first;
        order[at] = at;
    }
}

} // namespace confettia
