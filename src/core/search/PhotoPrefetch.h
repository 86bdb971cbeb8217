#pragma once
#include "core/editor/PhotoWorker.h"

#include <QFuture>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace confettia {

// A photo file decoded fitted into a frame (in device pixels) as large as its proportions allow,
// upright as its orientation tag says. Null when the file is missing or is not a picture.
QImage decodeFitted(const QString &path, const QSize &frame);

// Decodes the photo that will be needed next on a worker thread, so that it is ready when it is
// asked for. It holds at most the photo asked for last, so memory stays the same however many
// photos go through it.
class PhotoPrefetch
{
public:
    PhotoPrefetch();
    // Waits for a decode under way: the worker never outlives the photos it is decoding for.
    ~PhotoPrefetch();
    PhotoPrefetch(const PhotoPrefetch &) = delete;
    PhotoPrefetch &operator=(const PhotoPrefetch &) = delete;

    // Starts decoding `path` for `frame`, unless that very photo is already held or under way.
    // Another photo asked for earlier is dropped.
    void request(const QString &path, const QSize &frame);
    // The photo of `path` for `frame`: the one decoded ahead when it is that one (waiting only for
    // the rest of its decode when it is still under way), otherwise decoded now on the worker.
    QImage take(const QString &path, const QSize &frame);
    // Waits until the photo asked for is decoded.
    void waitUntilReady();

private:
    struct Pending
    {
        QString path;
        QSize frame;
        QFuture<QImage> photo;
    };
    std::optional<Pending> m_pending;
    // Last, so that it is gone, and its decode finished, before the photo it was decoding for.
    PhotoWorker m_worker;
};

} // namespace confettia
