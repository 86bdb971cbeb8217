#pragma once
// Photos as cameras write them, for the goals that make thumbnails from an empty cache (the contact
// sheet's and the workbook's), and the baseline they are timed against.
#include "Bench.h"

#include <QString>

namespace bench {

// Gives the cards 1..`cards` of album `albumName` a camera's photos: each of the fixture's pictures
// with its EXIF block (shooting time, camera, orientation 1 or 6, and the 160x120 thumbnail with
// black bars that cameras store) and tens of kilobytes of other camera segments before the
// picture, but one photo in ten without the thumbnail (a photo saved by an editor that dropped it).
// Made in a dozen variants; the cards' files are links to them, so that a thousand photos of 24
// megapixels cost the disk a dozen. Removes them again when asked.
void makeCameraStore(Fixture &fx, const QString &albumName, int cards);
void removeCameraStore(const QString &albumName, int cards);

// One full decode of a photo, in milliseconds: the mean of the fixture's pictures.
double meanFullDecode(const Fixture &fx);

} // namespace bench
