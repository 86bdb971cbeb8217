#include "core/search/ListedCards.h"

#include "core/store/Win1252.h"

namespace confettia {

void ListedCards::reserve(std::size_t rows, qsizetype lineBytes)
{
    m_rows.reserve(rows);
    m_bytes.reserve(lineBytes);
}

void ListedCards::append(QByteArrayView line, int position)
{
    m_rows.push_back({m_bytes.size(), int(line.size()), position});
    m_bytes.append(line);
}

QByteArrayView ListedCards::lineBytes(int row) const
{
    if (!holds(row))
        return {};
    const Row &r = m_rows[std::size_t(row)];
    return QByteArrayView(m_bytes.constData() + r.offset, r.length);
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

void ListedCards::reorder(const std::vector<std::uint32_t> &order)
{
    std::vector<Row> rows;
    rows.reserve(order.size());
    for (const std::uint32_t from : order)
        rows.push_back(m_rows[from]);
    m_rows = std::move(rows);
}

} // namespace confettia
