#pragma once
#include "core/search/ListOrder.h"

#include <QAbstractListModel>
#include <QStringList>

#include <vector>

namespace confettia {

// The lines of a result list in the order shown, each with the position of its card. Filled once,
// as a whole, after the lines are sorted.
class ResultListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setCards(std::vector<ListedCard> cards);
    void clear() { setCards({}); }
    const std::vector<ListedCard> &cards() const { return m_cards; }
    // The card position of a row, 0 for a row that is not in the list.
    int positionAt(int row) const;
    // The line of a row, empty for a row that is not in the list.
    QString lineAt(int row) const;
    QStringList lines() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    std::vector<ListedCard> m_cards;
};

} // namespace confettia
