#pragma once
#include "core/book/Book.h"
#include "core/photos/HeldThumbnails.h"
#include "core/store/CardIdentity.h"

#include <QAbstractListModel>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QSet>

#include <memory>

class QLabel;
class QPushButton;

namespace confettia {

class BookPictures;
class ContactSheetDelegate;
class ContactSheetView;
class ThumbnailQueue;

// The photos "Aggiungi foto..." offers, one cell each: its thumbnail once one was handed in, its
// code under it, and the cards marked "Sì" told by the contact sheet's mark (shown, not changed
// here) with their code in bold. Which ones are chosen is the view's selection.
class OfferedPhotosModel : public QAbstractListModel
{
    Q_OBJECT
public:
    OfferedPhotosModel(QList<BookPhoto> offered, QSet<int> markedPositions, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const BookPhoto &photoAt(int row) const { return m_offered.at(row); }
    bool isMarked(int row) const { return m_marked.contains(m_offered.at(row).position); }
    // The photos of `rows`, in album order.
    QList<BookPhoto> photosOf(QList<int> rows) const;

    // A thumbnail made for `card` at `position`, for cells of `side` pixels; dropped (false) when
    // no cell shows that card there.
    bool setThumbnailOf(const CardIdentity &card, int position, const QImage &thumbnail, int side);
    bool wantsThumbnail(int position, int side) const { return m_thumbnails.wants(position, side); }

private:
    QList<BookPhoto> m_offered;
    QSet<int> m_marked;
    QHash<int, int> m_rowOf; // by position
    HeldThumbnails m_thumbnails;
};

} // namespace confettia

// "Aggiungi foto...": the album's cards with a photo that are not in the book, as the contact
// sheet shows them (its thumbnails, made on worker threads while the grid is shown), to choose
// some to put in the book: by mouse (click, Ctrl+click, Shift+click) or keyboard (arrows,
// Shift+arrows, the space bar, Ctrl+A).
class TfrmAggiungiFoto : public QDialog
{
    Q_OBJECT
public:
    // `offered` in album order, from album `albumName`'s photo store; `markedPositions` the cards
    // marked "Sì".
    TfrmAggiungiFoto(const QString &albumName, QList<confettia::BookPhoto> offered, QSet<int> markedPositions,
                     QWidget *parent = nullptr);
    ~TfrmAggiungiFoto() override;

    // The photos chosen when the dialog closed with "Aggiungi", in album order.
    QList<confettia::BookPhoto> chosen() const;
    confettia::OfferedPhotosModel *model() const { return m_model; }

    // Asks for the thumbnails of the cells in sight and of the screen after them.
    void requestVisibleThumbnails();
    // Waits for the thumbnails asked for and hands them in (for tests; the dialog never waits).
    void finishThumbnails();

    QLabel *lblIstruzioni = nullptr;
    confettia::ContactSheetView *lstFoto = nullptr;
    QLabel *lblScelte = nullptr;
    QPushButton *cmdAggiungi = nullptr;
    QPushButton *cmdAnnulla = nullptr;

private:
    void updateCount();
    void toggleCurrent();

    confettia::OfferedPhotosModel *m_model = nullptr;
    confettia::ContactSheetDelegate *m_delegate = nullptr;
    std::shared_ptr<confettia::BookPictures> m_pictures;
    confettia::ThumbnailQueue *m_thumbnails = nullptr;
};
