#include "core/search/PhotoPrefetch.h"

#include "core/editor/CardPhoto.h"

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

PhotoPrefetch::PhotoPrefetch() = default;

PhotoPrefetch::~PhotoPrefetch()
{
    if (m_pending)
        m_pending->photo.cancel(); // skipped if its decode has not begun yet
}

void PhotoPrefetch::request(const QString &path, const QSize &frame)
{
    if (m_pending && m_pending->path == path && m_pending->frame == frame)
        return;
    if (m_pending)
        m_pending->photo.cancel(); // skipped if its decode has not begun yet
    m_pending = Pending{path, frame, m_worker.run<QImage>([path, frame] { return decodeFitted(path, frame); })};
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
