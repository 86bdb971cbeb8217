#pragma once
#include "Photos.h"

#include <QByteArray>
#include <QString>

namespace confettia::test {

// Where a RAW-like file keeps its large JPEG preview. Every layout is a TIFF, as DNG, NEF, ARW and
// (past its header) CR2 are.
enum class PreviewLayout {
    // IFD0's JPEGInterchangeFormat / JPEGInterchangeFormatLength.
    FirstIfd,
    // A SubIFD's JPEGInterchangeFormat / JPEGInterchangeFormatLength, as NEF and ARW have it.
    SubIfd,
    // A SubIFD image of NewSubfileType 1 whose one strip is a whole JPEG (Compression 7), as DNG
    // has it.
    DngStrip,
};

struct RawLayout
{
    QByteArray preview;   // the embedded preview's bytes, a JPEG or anything else; none when empty
    QByteArray thumbnail; // a small JPEG in IFD1, as cameras add; none when empty
    // The small JPEG kept by IFD0's JPEGInterchangeFormat instead, so that it comes before the
    // preview both in the file and in the order of the IFDs (not with FirstIfd, which puts the
    // preview there).
    bool thumbnailInFirstIfd = false;
    PreviewLayout layout = PreviewLayout::SubIfd;
    bool bigEndian = false; // "MM" as Nikon writes, else "II"
    quint16 magic = 42;     // after the byte order: 42 for TIFF, 0x4F52 ("RO") for Olympus ORF
    int orientation = 1;    // IFD0 Orientation; left out when 0
    ExifTags tags;          // Make and Model in IFD0, DateTimeOriginal and BodySerialNumber in the EXIF IFD
    QSize previewSize;      // the preview's pixels as its IFD states them (DngStrip)
    qint64 rawBytes = 4096; // raw-like sensor data after the previews, as an uncompressed strip
};

// Where the preview lies in a written file.
struct RawWritten
{
    qint64 previewOffset = -1;
    qint64 previewLength = 0;
};

// A Canon CR3 file as far as a reader of its tags and previews looks: an ISO base-media file of
// big-endian boxes. "ftyp" (brand "crx "); "moov" holding Canon's uuid box
// 85c0b687-820f-11e0-8111-f4ce462b6a48 with CMT1 (a TIFF of IFD0: Make, Model, Orientation), CMT2
// (a TIFF whose one IFD is the EXIF IFD: DateTimeOriginal) and THMB (the small JPEG); then the
// preview's uuid box eaf42b5e-1c98-4b88-b9fb-b7dc406e4d16 holding PRVW with the large JPEG; then
// "mdat" with sensor-like data. The small JPEG comes first in the file, as in a camera's.
struct Cr3Layout
{
    QByteArray preview;     // PRVW's JPEG; no preview box when empty
    QByteArray thumbnail;   // THMB's JPEG; no THMB when empty
    int orientation = 1;    // CMT1's Orientation; left out when 0
    ExifTags tags;          // Make and Model in CMT1, DateTimeOriginal and BodySerialNumber in CMT2
    qint64 rawBytes = 4096; // the "mdat" box's data
};

// Writes a RAW-like file to `path`, its raw data streamed in blocks (a file of 25 MB costs no more
// memory than its previews). previewOffset is -1 when the file could not be written.
RawWritten writeRawFile(const QString &path, const RawLayout &made);
// The same file's bytes, for small files.
QByteArray rawFileBytes(const RawLayout &made);

// Writes a CR3-like file to `path`; previewOffset is where PRVW's JPEG starts, -1 when the file
// could not be written or has no preview.
RawWritten writeCr3File(const QString &path, const Cr3Layout &made);
QByteArray cr3FileBytes(const Cr3Layout &made);

} // namespace confettia::test
