#pragma once
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>

namespace confettia::test {

// A picture whose left half is `left` and right half `right`, so that a turn shows in the pixels.
QImage halves(const QSize &size, const QColor &left, const QColor &right);
// Three bands of the colours given, across (Qt::Horizontal: top to bottom) or down (left to right),
// so that which part of a picture a crop keeps shows in the pixels.
QImage bands(const QSize &size, const QList<QColor> &colours, Qt::Orientation across);
QByteArray jpegBytes(const QImage &image, int quality = 90);
// The same written with Huffman tables made for the picture, or progressive.
struct JpegWriting
{
    bool optimizedTables = false;
    bool progressive = false;
};
QByteArray jpegBytes(const QImage &image, int quality, const JpegWriting &writing);
// The same JPEG with an EXIF orientation tag (1..8) inserted after its start marker.
QByteArray withOrientation(const QByteArray &jpeg, int orientation);
// The same JPEG with an EXIF block holding the tags given (an empty one is left out): Make and
// Model in the first IFD, DateTimeOriginal ("2023:06:17 15:42:08") and BodySerialNumber in the
// EXIF IFD.
struct ExifTags
{
    QByteArray dateTimeOriginal;
    QByteArray make;
    QByteArray model;
    QByteArray serial{}; // given a default so that {date, make, model} stays a whole initialiser
};
QByteArray withExif(const QByteArray &jpeg, const ExifTags &tags);
// What a camera adds: Orientation in the first IFD and a thumbnail JPEG in IFD1 (Compression 6,
// its offset and length), as cameras store it.
struct CameraExif
{
    int orientation = 0;  // 1..8; 0 leaves the tag out
    QByteArray thumbnail; // at most about 60 KB, as the EXIF block must fit one JPEG segment
    // A GPS IFD with a position (45°N 9°E, as a phone writes it), and a MakerNote (tag 927C in the
    // EXIF IFD) holding these bytes: what a photo put on the web must not carry.
    bool gpsPosition = false;
    QByteArray makerNote{};
};
QByteArray withExif(const QByteArray &jpeg, const ExifTags &tags, const CameraExif &camera);
// The small picture a camera stores in its EXIF block: `picture` reduced into a 160x120 frame,
// with black bars where its shape differs, encoded as JPEG.
QByteArray cameraThumbnail(const QImage &picture);
// The same JPEG followed by zeros up to `size` bytes (readers stop at its end marker), so that
// two different photos can have files of the same size.
QByteArray padded(const QByteArray &jpeg, int size);

// An ASCII tag of a JPEG's EXIF block, read here byte by byte rather than by the program's EXIF
// reader: `tag` looked for in IFD0, then in the EXIF IFD (DateTimeOriginal is 0x9003, Make 0x010F,
// Model 0x0110). Without its closing NUL; empty when the JPEG has no such tag.
QByteArray exifText(const QByteArray &jpeg, quint16 tag);

// Whether a pixel is close to a colour (JPEG changes colours a little).
bool near(QRgb pixel, const QColor &colour, int tolerance = 40);

} // namespace confettia::test
