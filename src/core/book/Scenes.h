#pragma once
// The scenes of an album book: runs of photos shot close together (the getting ready, the
// ceremony, the portraits, the party), told apart by the time between consecutive picks. A book
// tells the day scene by scene: no page holds photos of two scenes.
#include "core/book/Book.h"

#include <QList>

namespace confettia {

// Consecutive picks shot further apart than this, or on different days, belong to two scenes.
inline constexpr qint64 SceneGapSeconds = 20 * 60;
// A scene of at least this many photos opens with its first photo alone on a page.
inline constexpr int KeyPhotoSceneSize = 6;

// The scene of each of `photos` (in album order), numbered from 0: a scene starts at the first
// photo, and at every photo shot more than SceneGapSeconds before or after the last photo before it
// that has a shooting time, or on another day. A photo without a shooting time belongs to the scene
// of the photo before it (the first photos, to the scene of the first photo with a time).
QList<int> scenesOf(const QList<BookPhoto> &photos);

// The index in `photos` where each scene starts, and its size, in order.
struct Scene
{
    int first = 0;
    int count = 0;
    bool operator==(const Scene &) const = default;
};
QList<Scene> scenesIn(const QList<BookPhoto> &photos);

} // namespace confettia
