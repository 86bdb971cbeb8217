#pragma once
#include "core/store/CardIdentity.h"

#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QThreadPool>
#include <QWaitCondition>

#include <deque>
#include <functional>
#include <memory>

namespace confettia {

class AlbumThumbnails;

// Makes the thumbnails of an album's cards on worker threads for a view that shows them (the
// contact sheet): it asks for the cells it shows, visible ones first, and gets each thumbnail by
// signal as it is ready; it never waits. Cells that scrolled away before their turn are dropped.
class ThumbnailQueue : public QObject
{
    Q_OBJECT
public:
    // Makes one thumbnail for cells of `side` pixels; called on the worker threads, several at once.
    using Maker = std::function<QImage(int position, int side)>;
    // Two threads keep a two-core machine busy; more would only make each decode slower.
    static constexpr int MostWorkers = 2;

    // The thumbnails of album `albumName`'s photos, through its cache.
    explicit ThumbnailQueue(const QString &albumName, QObject *parent = nullptr);
    // Thumbnails made by `make`, on `workers` threads (at least one, at most MostWorkers).
    ThumbnailQueue(Maker make, int workers, QObject *parent = nullptr);
    // Drops what is waiting and waits for the thumbnails under way.
    ~ThumbnailQueue() override;

    // A card whose thumbnail is wanted: its place, whose photo the thumbnail is made of, and who it
    // is. Handed back with the thumbnail: the album may have been read anew while it was made, and
    // the view shows it only on a cell that still shows that card.
    struct Card
    {
        int position = 0;
        CardIdentity identity;
        bool operator==(const Card &) const = default;
    };

    // The cards whose thumbnails are wanted for cells of `side` pixels (0: any), in the order to
    // make them. Replaces what is still waiting from an earlier request; thumbnails under way are
    // finished and handed back. Positions below 1 and repeats are left out; a place whose card
    // changed while its thumbnail was under way is made again for the new card.
    // The first `inSight` cards (all when negative) are those the view shows: the others (the
    // next screen, made ahead) wait until every one of those is handed back, so that on a
    // machine with few cores, or busy, they take nothing from what the user waits for.
    void request(const QList<Card> &cards, int side = 0, int inSight = -1);
    // The same for cards told by their places alone.
    void request(const QList<int> &positions, int side = 0, int inSight = -1);
    // The thumbnail of card `position`, made here and now on the calling thread (for an export
    // that needs it before it goes on); null when the card has no photo or it is no picture.
    QImage thumbnailFor(int position, int side = 0);
    // Waits until every thumbnail asked for so far is made. Their signals are queued for this
    // queue's thread and reach it when its events are next processed. For a picture of a window
    // taken at once, and for tests: a view never waits.
    void finish();

signals:
    // On the queue's own thread, with the cell size it was made for and the card it was asked for
    // (as the request told it). `image` is null when the card has no photo or it is no picture.
    void thumbnailReady(int position, const QImage &image, int side, const confettia::CardIdentity &card);

private:
    void work();
    // Starts workers for the cards waiting, up to m_workers; with m_lock held.
    void startWorkers();

    std::shared_ptr<AlbumThumbnails> m_album;
    Maker m_make;
    int m_workers = 1;
    QMutex m_lock;
    std::deque<Card> m_waiting;
    int m_side = 0; // the cell size of the thumbnails waiting
    QList<Card> m_underWay; // one a worker at most
    // Of the last request: the cards in sight not yet handed back, and how many of the waiting
    // cards (the first ones) are in sight.
    QList<Card> m_inSightPending;
    int m_inSightWaiting = 0;
    int m_running = 0;
    QWaitCondition m_idle; // woken as the last worker leaves
    // Last, so that its threads are gone before what they use.
    QThreadPool m_threads;
};

} // namespace confettia
