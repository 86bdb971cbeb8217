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
        // Released before the wait below, because the workers need this lock to finish.
        QMutexLocker locker(&m_lock);
        m_waiting.clear();
    }
    m_threads.waitForDone();
}

void ThumbnailQueue::request(const QList<int> &positions, int side, int inSight)
{
    QList<Card> cards;
    cards.reserve(positions.size());
    for (const int position : positions)
        cards.append(Card{position, {}});
    request(cards, side, inSight);
}

void ThumbnailQueue::request(const QList<Card> &cards, int side, int inSight)
{
    QMutexLocker locker(&m_lock);
    m_waiting.clear();
    m_side = side;
    m_inSightPending.clear();
    m_inSightWaiting = 0;
    if (inSight < 0)
        inSight = int(cards.size());
    QList<Card> taken = m_underWay;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const Card &card = cards[i];
        const bool shown = i < inSight;
        const bool underWay = m_underWay.contains(card);
        if (card.position < 1 || (!underWay && taken.contains(card)))
            continue; // a repeat
        // A card in sight under way is waited for too, though not made again.
        if (shown && !m_inSightPending.contains(card))
            m_inSightPending.append(card);
        if (underWay)
            continue;
        taken.append(card);
        m_waiting.push_back(card);
        if (shown)
            ++m_inSightWaiting;
    }
    startWorkers();
}

void ThumbnailQueue::startWorkers()
{
    const size_t ready = m_inSightWaiting > 0 || m_inSightPending.isEmpty() ? m_waiting.size() : 0;
    const int wanted = int(std::min<size_t>(size_t(m_workers), ready));
    for (; m_running < wanted; ++m_running)
        m_threads.start([this] { work(); });
}

QImage ThumbnailQueue::thumbnailFor(int position, int side)
{
    return m_make(position, side);
}

void ThumbnailQueue::finish()
{
    // A worker leaves only when nothing is waiting, or when the next screen waits for the cells in
    // sight to be handed back, which cannot happen while this waits: whoever waits here wants them
    // all, so the next screen waits no longer. The threads stay for the next request.
    QMutexLocker locker(&m_lock);
    m_inSightPending.clear();
    startWorkers();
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
            // The next screen waits while cards in sight are still to be handed back.
            if (m_waiting.empty() || (m_inSightWaiting == 0 && !m_inSightPending.isEmpty())) {
                if (--m_running == 0)
                    m_idle.wakeAll();
                return;
            }
            card = m_waiting.front();
            side = m_side;
            m_waiting.pop_front();
            m_underWay.append(card);
            if (m_inSightWaiting > 0)
                --m_inSightWaiting;
        }
        const QImage image = m_make(card.position, side);
        {
            QMutexLocker locker(&m_lock);
            m_underWay.removeOne(card);
        }
        // Delivered on the queue's thread; dropped with the queue if it is gone by then. The last
        // card in sight handed back lets the next screen begin.
        QMetaObject::invokeMethod(
            this,
            [this, card, image, side] {
                emit thumbnailReady(card.position, image, side, card.identity);
                QMutexLocker locker(&m_lock);
                if (m_inSightPending.removeOne(card) && m_inSightPending.isEmpty())
                    startWorkers();
            },
            Qt::QueuedConnection);
    }
}

} // namespace confettia
