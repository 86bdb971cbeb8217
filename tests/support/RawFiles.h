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
    PreviewLayout layout = PreviewLayout::SubIfd;
    bool bigEndian = false; // "MM" as Nikon writes, else "II"
    quint16 magic = 42;     // after the byte order: 42 for TIFF, 0x4F52 ("RO") for Olympus ORF
    int orientation = 1;    // IFD0 Orientation; left out when 0
    ExifTags tags;          // Make and Model in IFD0, DateTimeOriginal in the EXIF IFD
    QSize previewSize;      // the preview's pixels as its IFD states them (DngStrip)
    qint64 rawBytes = 4096; // raw-like sensor data after the previews, as an uncompressed strip
};

// Where the preview lies in a written file.
struct RawWritten
{
    qint64 previewOffset = -1;
    qint64 previewLength = 0;
};

// Writes a RAW-like file to `path`, its raw data streamed in blocks (a file of 25 MB costs no more
// memory than its previews). previewOffset is -1 when the file could not be written.
RawWritten writeRawFile(const QString &path, const RawLayout &made);
// The same file's bytes, for small files.
QByteArray rawFileBytes(const RawLayout &made);

} // namespace confettia::test
