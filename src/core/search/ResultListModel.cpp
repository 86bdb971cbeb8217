/*
 * Puts a card list behind Qt's list model interface, replacing it whole and forwarding row lookups
 * to it.
 */
#include "core/search/ResultListModel.h"

namespace confettia {

void ResultListModel::setCards(ListedCards cards)
{
    // The list changes between the two reset calls, so attached views discard their old indexes
    // before reading new rows.
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
}

int ResultListModel::positionAt(int row) const
{
    return m_cards.positionAt(row);
}

QString ResultListModel::lineAt(int row) const
{
    return m_cards.lineAt(row);
}

QStringList ResultListModel::lines() const
{
    return m_cards.lines();
}

int ResultListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is itself a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant ResultListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_cards.size()))
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_cards.lineAt(index.row());
    return {};
}

} // namespace confettia
