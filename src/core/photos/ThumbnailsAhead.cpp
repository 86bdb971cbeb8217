#include "core/photos/ThumbnailsAhead.h"

#include "core/editor/CardPhoto.h"

#include <QMutexLocker>

#include <algorithm>

namespace confettia {

ThumbnailsAhead::ThumbnailsAhead(Maker make) : m_make(std::move(make))
{
    m_threads.setMaxThreadCount(Workers);
    m_threads.setExpiryTimeout(-1);
    // Set here, on the owner's thread, so that the workers only ever read it.
    CardPhoto::raiseDecodeLimit();
}

ThumbnailsAhead::~ThumbnailsAhead()
{
    {
        QMutexLocker locker(&m_lock);
        m_waiting.clear();
    }
    m_threads.waitForDone();
}

QByteArray ThumbnailsAhead::take(int position)
{
    QMutexLocker locker(&m_lock);
    // What was made for cards the reader passed long ago will not be taken.
    for (auto it = m_made.begin(); it != m_made.end();)
        it = it.key() < position - Ahead ? m_made.erase(it) : std::next(it);

    // The cards after this one, made while it is taken and written.
    for (int next = std::max(m_askedUpTo, position) + 1; next <= position + Ahead; ++next)
        m_waiting.push_back(next);
    m_askedUpTo = std::max(m_askedUpTo, position + Ahead);
    const int wanted = int(std::min<size_t>(size_t(Workers), m_waiting.size()));
    for (; m_running < wanted; ++m_running)
        m_threads.start([this] { work(); });

    for (;;) {
        if (const auto made = m_made.constFind(position); made != m_made.cend()) {
            const QByteArray picture = *made;
            m_made.erase(made);
            return picture;
        }
        if (!m_underWay.contains(position))
            break;
        m_madeOne.wait(&m_lock);
    }
    // Not made yet, nor under way: made here and now, and no longer by a worker.
    if (const auto it = std::find(m_waiting.begin(), m_waiting.end(), position); it != m_waiting.end())
        m_waiting.erase(it);
    locker.unlock();
    return m_make(position);
}

void ThumbnailsAhead::work()
{
    for (;;) {
        int position = 0;
        {
            QMutexLocker locker(&m_lock);
            if (m_waiting.empty()) {
                --m_running;
                return;
            }
            position = m_waiting.front();
            m_waiting.pop_front();
            m_underWay.insert(position);
        }
        const QByteArray picture = m_make(position);
        QMutexLocker locker(&m_lock);
        m_underWay.remove(position);
        m_made.insert(position, picture);
        m_madeOne.wakeAll();
    }
}

} // namespace confettia
