#pragma once
#include "core/book/Book.h"

#include <QAbstractListModel>
#include <QDialog>
#include <QList>
#include <QSet>

class QLabel;
class QListView;
class QPushButton;

namespace confettia {

// The photos "Aggiungi foto..." offers, one row each with a check box; marked cards in bold.
class OfferedPhotosModel : public QAbstractListModel
{
    Q_OBJECT
public:
    OfferedPhotosModel(QList<BookPhoto> offered, QSet<int> markedPositions, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The checked photos, in album order.
    QList<BookPhoto> checked() const;
    int checkedCount() const;

signals:
    void checkedChanged();

private:
    QList<BookPhoto> m_offered;
    QSet<int> m_marked;
    QList<bool> m_checked;
};

} // namespace confettia

// "Aggiungi foto...": the album's cards with a photo that are not in the book, to put some in it.
class TfrmAggiungiFoto : public QDialog
{
    Q_OBJECT
public:
    // `offered` in album order; `markedPositions` the cards marked "Sì", shown in bold.
    TfrmAggiungiFoto(QList<confettia::BookPhoto> offered, QSet<int> markedPositions, QWidget *parent = nullptr);

    // The photos checked when the dialog closed with "Aggiungi", in album order.
    QList<confettia::BookPhoto> chosen() const;
    confettia::OfferedPhotosModel *model() const { return m_model; }

    QLabel *lblIstruzioni = nullptr;
    QListView *lstFoto = nullptr;
    QLabel *lblScelte = nullptr;
    QPushButton *cmdAggiungi = nullptr;
    QPushButton *cmdAnnulla = nullptr;

private:
    void updateCount();

    confettia::OfferedPhotosModel *m_model = nullptr;
};
