#include "core/search/PhotoPrefetch.h"

#include "core/editor/CardPhoto.h"

#include <QPromise>

namespace confettia {

QImage decodeFitted(const QString &path, const QSize &frame)
{
    // Decoded at the frame's size when the photo is larger (the JPEG reader scales while it decodes,
    // which is several times faster than decoding every pixel), then enlarged when it is smaller.
    const Result<CardPhoto> photo = CardPhoto::fromFile(path, frame);
    if (!photo)
        return {};
    QImage image = photo->preview();
    if (!frame.isEmpty()) {
        const QSize target = image.size().scaled(frame, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        if (target != image.size())
            image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

PhotoPrefetch::PhotoPrefetch() : m_worker(std::make_unique<QThreadPool>())
{
    m_worker->setMaxThreadCount(1);
    m_worker->setExpiryTimeout(-1);
    // Set here, on the caller's thread, so that the worker only ever reads it.
    CardPhoto::raiseDecodeLimit();
}

PhotoPrefetch::~PhotoPrefetch()
{
    if (m_pending)
        m_pending->photo.cancel();
    m_worker->waitForDone();
}

void PhotoPrefetch::request(const QString &path, const QSize &frame)
{
    if (m_pending && m_pending->path == path && m_pending->frame == frame)
        return;
    if (m_pending)
        m_pending->photo.cancel(); // skipped if its decode has not begun yet
    auto promise = std::make_shared<QPromise<QImage>>();
    m_pending = Pending{path, frame, promise->future()};
    promise->start();
    m_worker->start([promise, path, frame] {
        if (!promise->isCanceled())
            promise->addResult(decodeFitted(path, frame));
        promise->finish();
    });
}

QImage PhotoPrefetch::take(const QString &path, const QSize &frame)
{
    request(path, frame);
    QFuture<QImage> photo = m_pending->photo;
    m_pending.reset();
    photo.waitForFinished();
    return photo.resultCount() > 0 ? photo.result() : QImage();
}

void PhotoPrefetch::waitUntilReady()
{
    if (m_pending)
        m_pending->photo.waitForFinished();
}

} // namespace confettia
