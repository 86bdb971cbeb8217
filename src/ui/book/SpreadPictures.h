#pragma once
#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace confettia {

class BookPictures;
class ThumbnailQueue;

// The pictures the album book's window paints its photos with, made on worker threads and handed
// back by signal: the view never waits for a decode. Two sizes are held: small ones for the strip
// of spreads, from the contact sheet's thumbnails, and large ones, at the size the large view
// shows them, for the photos of the spread on screen and its neighbours only. What is held stays
// within what is in sight plus a fixed number of small pictures, however long the book: a small
// picture whose spread scrolled out of the strip's sight is kept among the latest
// SmallOutOfSight ones only, so that scrolling back a little finds it ready.
class SpreadPictures : public QObject
{
    Q_OBJECT
public:
    // About four spreads of six photos a page.
    static constexpr int SmallOutOfSight = 48;

    explicit SpreadPictures(const QString &albumName, QObject *parent = nullptr);
    ~SpreadPictures() override;

    // The best picture held for card `position` to paint it at `side` pixels on its long side: the
    // large one when held, else the small one; null when neither has arrived yet.
    QImage picture(int position, int side) const;

    // The photos of the large view, in the order they are wanted, at `side` pixels. Large pictures
    // of other photos are let go.
    void wantLarge(const QList<int> &positions, int side);
    // The photos of the strip in sight, in the order they are wanted, at `side` pixels. Small
    // pictures of other photos are set aside with the latest out of sight.
    void wantSmall(const QList<int> &positions, int side);

    // Every picture held or asked for let go: after the album was rewritten elsewhere, a card's
    // place may now hold another card's photo.
    void forgetAll();

    // Whether every picture asked for so far has arrived (for the manual's picture and tests).
    bool settled() const;
    // Waits for every picture asked for so far and hands it in, as if each had arrived by itself
    // (for the manual's picture, the benchmark and tests; the window never waits).
    void finish();
    // How many pictures are held, small and large (for tests).
    int heldCount() const;

signals:
    void pictureReady(int position);

private:
    void makeQueues();
    struct Held
    {
        QImage image;
        int side = 0; // what it was made for
    };
    void arrived(bool large, int position, const QImage &image, int side);
    static QList<int> lacking(const QHash<int, Held> &held, const QList<int> &positions, int side);

    std::shared_ptr<BookPictures> m_pictures;
    ThumbnailQueue *m_large = nullptr;
    ThumbnailQueue *m_small = nullptr;
    QHash<int, Held> m_largeHeld;
    QHash<int, Held> m_smallHeld;      // of the photos in the strip's sight
    QCache<int, Held> m_smallAside;    // of photos out of sight, the latest kept
    QList<int> m_largeWanted;
    QList<int> m_smallWanted;
    int m_largeSide = 0;
    int m_smallSide = 0;
    int m_arrivals = 0;
};

} // namespace confettia
