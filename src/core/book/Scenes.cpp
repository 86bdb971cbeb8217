/*
 * Numbers the photos by scene in one pass, then folds equal neighbouring numbers into runs of
 * first index and count.
 */
#include "core/book/Scenes.h"

#include <cstdlib>

namespace confettia {

QList<int> scenesOf(const QList<BookPhoto> &photos)
{
    QList<int> scenes;
    scenes.reserve(photos.size());
    int scene = 0;
    QDateTime last; // the shooting time of the last photo that had one
    for (const BookPhoto &photo : photos) {
        const QDateTime &at = photo.shotAt;
        if (at.isValid()) {
            // A gap counts in either direction: shots at 10:00, 10:20 and 10:41 get 0, 0 and 1,
            // since exactly 20 minutes does not split.
            if (last.isValid() && (at.date() != last.date() || std::llabs(last.secsTo(at)) > SceneGapSeconds))
                ++scene;
            last = at;
        }
        scenes.push_back(scene);
    }
    return scenes;
}

QList<Scene> scenesIn(const QList<BookPhoto> &photos)
{
    QList<Scene> scenes;
    const QList<int> of = scenesOf(photos);
    for (int i = 0; i < of.size(); ++i) {
        // Index 0 opens a scene unconditionally, so back() below has one to count into.
        if (i == 0 || of[i] != of[i - 1])
            scenes.push_back({i, 0});
        ++scenes.back().count;
    }
    return scenes;
}

} // namespace confettia
