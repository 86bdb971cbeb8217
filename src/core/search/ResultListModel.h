#pragma once
#include "core/search/ListedCards.h"

#include <QAbstractListModel>
#include <QStringList>

namespace confettia {

// The lines of a result list in the order shown, each with the position of its card. Filled once,
// as a whole, after the lines are sorted. A line becomes text only when a row is asked for.
class ResultListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setCards(ListedCards cards);
    void clear() { setCards({}); }
    const ListedCards &cards() const { return m_cards; }
    // The card position of a row, 0 for a row that is not in the list.
    int positionAt(int row) const;
    // The line of a row, empty for a row that is not in the list.
    QString lineAt(int row) const;
    QStringList lines() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    ListedCards m_cards;
};

} // namespace confettia
