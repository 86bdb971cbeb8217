#pragma once
#include <QCache>
#include <QHash>
#include <QImage>
#include <QSet>

namespace confettia {

// The thumbnails a view of many cards holds while it shows them, as its picture producer hands
// them in: only the latest (a cache costed in kilobytes), each with the cell size it was made for,
// and the cards known to have no photo to show. For the models whose cells are thumbnails: the
// contact sheet, the photos "Aggiungi foto..." offers.
class HeldThumbnails
{
public:
    // About a hundred and fifty thumbnails at the contact sheet's largest cell size, several
    // hundred at the usual one.
    static constexpr int DefaultKilobytes = 48 * 1024;

    explicit HeldThumbnails(int kilobytes = DefaultKilobytes);

    // The thumbnail of card `position`, made for cells of `side` pixels; a null one says that the
    // card has no photo, or none that is a picture.
    void take(int position, const QImage &thumbnail, int side);
    // The thumbnail held for card `position`; nullptr when none is.
    const QImage *find(int position) const { return m_thumbnails.object(position); }
    bool hasNoPhoto(int position) const { return m_noPhoto.contains(position); }
    // Whether card `position` needs its thumbnail for cells of `side` pixels: it has none yet, or
    // the one it has was made for smaller cells and is smaller than the cell.
    bool wants(int position, int side) const;
    // What is known of card `position` let go: its place may now hold another card.
    void forget(int position);
    void clear();

private:
    QCache<int, QImage> m_thumbnails;
    QHash<int, int> m_madeForSide;
    QSet<int> m_noPhoto;
};

} // namespace confettia
