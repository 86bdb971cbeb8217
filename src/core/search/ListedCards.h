#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace confettia {

// The cards of a list, row by row: each row's result line and the position of its card in the
// album, which is what opening the card reads back. The lines are kept as the Windows-1252 bytes
// the album stores, side by side in one block: a list of a whole album holds 100,000 lines, of
// which only the few on screen are ever needed as text.
class ListedCards
{
public:
    void reserve(std::size_t rows);
    // Adds a row at the end.
    void append(QByteArrayView line, int position);

    std::size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    // A row's line as stored, its line as text, and its card position; an empty line and position
    // 0 for a row that is not in the list.
    QByteArrayView lineBytes(int row) const;
    QString lineAt(int row) const;
    int positionAt(int row) const;
    // Every line as text, in row order.
    QStringList lines() const;

    // Puts the rows in a new order, in place: row i becomes the row that was `order[i]`. `order`
    // holds every row once; it is used up.
    void reorder(std::vector<std::uint32_t> &order);

private:
    // The lines are copied into blocks of 64 KiB, filled one after the other; a line never spans
    // two blocks. A block never moves, so a row points at its line, and the list grows without
    // copying what it holds. Blocks this small come from the heap that the program reuses, not
    // from fresh pages of the system, which cost far more to touch the first time.
    struct Block
    {
        std::unique_ptr<char[]> bytes;
        qsizetype size = 0;
        qsizetype used = 0;
    };
    struct Row
    {
        const char *line;
        int length;
        int position;
    };
    bool holds(int row) const { return row >= 0 && std::size_t(row) < m_rows.size(); }

    std::vector<Block> m_blocks;
    std::vector<Row> m_rows;
};

} // namespace confettia
