#pragma once
#include "core/photos/HeldThumbnails.h"
#include "core/sheet/SheetCards.h"
#include "core/system/Result.h"

#include <QAbstractListModel>
#include <QImage>

#include <vector>

namespace confettia {

// The cells of the contact sheet: one per card, in album order, filtered by mark. A cell shows its
// card's caption, its thumbnail once one was handed in, and its mark as a check state. Marks are
// written to the album the moment they change and put on the disk; the model then shows the mark as
// the album has it.
class ContactSheetModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum class Show { All, Marked, Unmarked };
    enum Role {
        PositionRole = Qt::UserRole + 1, // int
        NoPhotoRole,                     // bool: the card has no photo to show
    };

    explicit ContactSheetModel(QObject *parent = nullptr);

    // The album whose marks are written, and its cards as read from it.
    void setAlbum(const QString &albumPath, QList<SheetCard> cards);
    QString albumPath() const { return m_albumPath; }

    void setShow(Show show);
    Show show() const { return m_show; }

    int cardCount() const { return int(m_cards.size()); }
    int markedCount() const { return m_marked; }
    // The card of a row (nullptr outside the rows shown), and the row of a card (-1 when hidden).
    const SheetCard *cardAt(int row) const;
    int rowOf(int position) const;
    // The positions of the cards shown, in order.
    QList<int> shownPositions() const;

    // Marks (`marked`) or unmarks the cards at `positions`, writing each whose mark changes. Stops at
    // the first write that fails and returns its reason; that card then shows the mark the album
    // holds. Rows that no longer pass the filter leave the sheet. A card whose code or title is no
    // longer the cell's (the album was rewritten meanwhile) is not marked: the sheet reads the album
    // again and says albumChanged.
    Status setMarks(const QList<int> &positions, bool marked);
    // Reads every card again from the album (after another window changed marks), telling each mark
    // that changed as markWritten.
    Status reloadMarks();
    // Reads the album again before the cells are acted on as a whole (printed). When its cards
    // changed (another copy of the program rewrote it), the sheet takes them as they now are, says
    // albumChanged and returns false; marks changed meanwhile are taken in quietly, as reloadMarks
    // does. True when the cards the sheet shows are still the album's.
    Result<bool> refresh();

    // Thumbnails handed in by the picture producer, made for cells of `side` pixels. Only the
    // latest few hundred are kept.
    void setThumbnail(int position, const QImage &thumbnail, int side = 0);
    // A thumbnail the producer made for `card` at `position`, taken as setThumbnail takes it while
    // that card is still at that place. Dropped (false) when the sheet has read the album anew since
    // it was asked for and another card, or none, is there now: it may show that other card's photo.
    bool setThumbnailOf(const CardIdentity &card, int position, const QImage &thumbnail, int side);
    // Whether a card needs its thumbnail for cells of `side` pixels: it has none yet, or the one
    // it has was made for smaller cells and is smaller than the cell.
    bool wantsThumbnail(int position, int side = 0) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // The album now holds this mark for this card, at this place.
    void markWritten(int position, bool marked, const confettia::CardIdentity &card);
    // A write failed; the sheet shows the album's mark again.
    void markFailed(const QString &reason);
    // The number of cards or of marked cards changed.
    void countsChanged();
    // A mark was not written because the album no longer holds the card at that place; the cells
    // now show the album as it is.
    void albumChanged();

private:
    void takeCards(QList<SheetCard> cards);
    bool passes(const SheetCard &card) const;
    void refilter();
    void markChanged(int index, bool marked);
    int indexOf(int position) const;

    QString m_albumPath;
    QList<SheetCard> m_cards;
    Show m_show = Show::All;
    std::vector<int> m_rows;  // card index of each row shown
    std::vector<int> m_rowOf; // row of each card index, -1 when hidden
    int m_marked = 0;
    bool m_albumChanged = false;
    HeldThumbnails m_thumbnails;
};

} // namespace confettia
