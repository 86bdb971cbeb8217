#pragma once
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace confettia {

// The one thread on which a window decodes photos ahead of need, kept as long as the window.
// Each thread has its own allocator pool, which keeps the buffers of the photos it decoded: a
// second worker doubles what stays resident, so an owner queues all its photos on one.
class PhotoWorker
{
public:
    PhotoWorker();
    // Drops what has not begun and waits for the decode under way: the worker never outlives the
    // photos it is decoding for.
    ~PhotoWorker();
    PhotoWorker(const PhotoWorker &) = delete;
    PhotoWorker &operator=(const PhotoWorker &) = delete;

    // Runs `work` after what was queued before it. Work whose future is cancelled before it begins
    // is skipped; the future is started only once the work has begun.
    template <typename T>
    QFuture<T> run(std::function<T()> work)
    {
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        m_thread->start([promise, work = std::move(work)] {
            promise->start(); // does nothing when already cancelled
            if (!promise->isCanceled())
                promise->addResult(work());
            promise->finish();
        });
        return future;
    }

private:
    std::unique_ptr<QThreadPool> m_thread;
};

} // namespace confettia
