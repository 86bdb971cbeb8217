#pragma once
#include <QStyledItemDelegate>

namespace confettia {

// Paints a contact sheet cell: the thumbnail centred in a square of the chosen size, the caption
// elided under it (in the model's font when it gives one), and for a marked card a frame in the
// mark colour with a check mark; a highlighted cell's frame is in the platform's highlight colour,
// marked or not. The check mark's corner toggles the mark with one click; a double click there
// counts as one click, so that it never reaches the cell (which would open the card). Where marks
// are only shown (a grid that chooses among cards), the corner is part of the cell.
class ContactSheetDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int SmallestSide = 96;
    static constexpr int LargestSide = 320;

    explicit ContactSheetDelegate(QObject *parent = nullptr);

    int thumbnailSide() const { return m_side; }
    // Clamped to SmallestSide..LargestSide.
    void setThumbnailSide(int side);
    // Whether a click on the check mark's corner toggles the mark (the default), or the mark is
    // only shown: then an unmarked cell has no ring to click.
    void setMarksClickable(bool clickable) { m_marksClickable = clickable; }

    // Where a cell's parts are, for painting and for clicks.
    QRect pictureRect(const QRect &cell) const;
    QRect checkRect(const QRect &cell) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    int captionHeight() const;

    int m_side = 160;
    bool m_marksClickable = true;
    bool m_swallowRelease = false;
};

} // namespace confettia
