#pragma once
#include "TestFolder.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QSize>
#include <QString>

namespace confettia::test {

// The shooting time of every photo cameraPhoto makes, as EXIF writes it.
inline const QByteArray CameraShotAt = "2023:06:17 15:42:08";

// A photo as a camera or a phone writes it, with everything a gallery put on the web must not
// give away: an EXIF block with Make, Model, BodySerialNumber, a MakerNote, a GPS position, the
// orientation tag and a thumbnail; an Adobe RGB colour profile; a comment; an XMP packet. Its left
// half is `left` and its right half `right` as stored, so that a turn shows in the pixels.
QByteArray cameraPhoto(const QSize &stored, int orientation, const QColor &left = Qt::red,
                       const QColor &right = Qt::blue, bool withShotAt = true);

// A card of the gallery tests: its "Titolo foto", its code, its mark and its stored photo, when it
// has one (an empty size: none).
struct GalleryCard
{
    QString title;
    QString code;
    bool marked = false;
    QSize photo = QSize(300, 200);
    int orientation = 1;
};

// Writes album `name` of `cards` into the program folder, each card's photo in the photo store
// (cameraPhoto); returns the album's path.
QString writeGalleryAlbum(const TestFolder &folder, const QString &name, const QList<GalleryCard> &cards);

} // namespace confettia::test
