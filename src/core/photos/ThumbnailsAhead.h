#pragma once
#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QThreadPool>
#include <QWaitCondition>

#include <deque>
#include <functional>

namespace confettia {

// Pictures of an album's cards made on worker threads ahead of a reader that takes them one by one
// in the cards' order (the rows of a workbook): taking card p has the cards after it made meanwhile,
// so that both cores make thumbnails while the reader writes what it took. A card taken out of
// order is made when it is taken; a card made ahead and never taken is dropped once the reader is
// well past it.
class ThumbnailsAhead
{
public:
    // Makes the picture of card `position`; called on the worker threads, several at once.
    using Maker = std::function<QByteArray(int position)>;
    // Two threads keep a two-core machine busy; more would only make each decode slower.
    static constexpr int Workers = 2;
    // How many cards after the one taken are made ahead: enough to keep both workers busy while the
    // reader waits for a photo without a camera thumbnail, few enough to hold little memory.
    static constexpr int Ahead = 32;

    explicit ThumbnailsAhead(Maker make);
    // Drops what is waiting and waits for the pictures under way.
    ~ThumbnailsAhead();
    ThumbnailsAhead(const ThumbnailsAhead &) = delete;
    ThumbnailsAhead &operator=(const ThumbnailsAhead &) = delete;

    // The picture of card `position` (1 for the first), waiting for it when it is under way.
    QByteArray take(int position);

private:
    void work();

    Maker m_make;
    QMutex m_lock;
    QWaitCondition m_madeOne;
    std::deque<int> m_waiting;
    QSet<int> m_underWay;
    QHash<int, QByteArray> m_made;
    int m_askedUpTo = 0; // the last card asked to be made ahead
    int m_running = 0;
    // Last, so that its threads are gone before what they use.
    QThreadPool m_threads;
};

} // namespace confettia
