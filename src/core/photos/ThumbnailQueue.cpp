#include "core/photos/ThumbnailQueue.h"

#include "core/editor/CardPhoto.h"
#include "core/photos/AlbumThumbnails.h"

#include <QMutexLocker>

#include <algorithm>

namespace confettia {

ThumbnailQueue::ThumbnailQueue(const QString &albumName, QObject *parent)
    : ThumbnailQueue(Maker(), MostWorkers, parent)
{
    m_album = std::make_shared<AlbumThumbnails>(albumName);
    m_make = [album = m_album.get()](int position, int side) { return album->thumbnailFor(position, side); };
}

ThumbnailQueue::ThumbnailQueue(Maker make, int workers, QObject *parent)
    : QObject(parent), m_make(std::move(make)), m_workers(std::clamp(workers, 1, MostWorkers))
{
    m_threads.setMaxThreadCount(m_workers);
    m_threads.setExpiryTimeout(-1);
    // Set here, on the owner's thread, so that the workers only ever read it.
    CardPhoto::raiseDecodeLimit();
}

ThumbnailQueue::~ThumbnailQueue()
{
    {
        QMutexLocker locker(&m_lock);
        m_waiting.clear();
    }
    m_threads.waitForDone();
}

void ThumbnailQueue::request(const QList<int> &positions, int side)
{
    QList<Card> cards;
    cards.reserve(positions.size());
    for (const int position : positions)
        cards.append(Card{position, {}});
    request(cards, side);
}

void ThumbnailQueue::request(const QList<Card> &cards, int side)
{
    QMutexLocker locker(&m_lock);
    m_waiting.clear();
    m_side = side;
    QList<Card> taken = m_underWay;
    for (const Card &card : cards) {
        if (card.position >= 1 && !taken.contains(card)) {
            taken.append(card);
            m_waiting.push_back(card);
        }
    }
    const int wanted = int(std::min<size_t>(size_t(m_workers), m_waiting.size()));
    for (; m_running < wanted; ++m_running)
        m_threads.start([this] { work(); });
}

QImage ThumbnailQueue::thumbnailFor(int position, int side)
{
    return m_make(position, side);
}

void ThumbnailQueue::finish()
{
    // A worker leaves only when nothing is waiting; the threads stay for the next request.
    QMutexLocker locker(&m_lock);
    while (m_running > 0)
        m_idle.wait(&m_lock);
}

void ThumbnailQueue::work()
{
    for (;;) {
        Card card;
        int side = 0;
        {
            QMutexLocker locker(&m_lock);
            if (m_waiting.empty()) {
                if (--m_running == 0)
                    m_idle.wakeAll();
                return;
            }
            card = m_waiting.front();
            side = m_side;
            m_waiting.pop_front();
            m_underWay.append(card);
        }
        const QImage image = m_make(card.position, side);
        {
            QMutexLocker locker(&m_lock);
            m_underWay.removeOne(card);
        }
        // Delivered on the queue's thread; dropped with the queue if it is gone by then.
        QMetaObject::invokeMethod(
            this, [this, card, image, side] { emit thumbnailReady(card.position, image, side, card.identity); },
            Qt::QueuedConnection);
    }
}

} // namespace confettia
