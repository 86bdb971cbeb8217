/*
 * Draws simple test pictures, encodes them as JPEG and adds or reads EXIF data byte by byte,
 * without an EXIF library. A picture from halves or bands goes through jpegBytes; withOrientation
 * or withExif then builds a TIFF block, which withExifBlock inserts behind the start marker.
 * exifText goes the other way and finds a text tag in a finished JPEG. The offsets in withExif are
 * worked out before anything is written, so its layout and its writing order must stay in step.
 */
#include "Photos.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <cstdlib>

namespace confettia::test {

QImage halves(const QSize &size, const QColor &left, const QColor &right)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, size.width() / 2, size.height(), left);
    // The right half takes the odd pixel: a width of 61 gives 30 and 31. The image starts
    // uninitialised, so the two halves must cover it all.
    p.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), right);
    return image;
}

QImage bands(const QSize &size, const QList<QColor> &colours, Qt::Orientation across)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    // Each band is one pixel larger than a third, to leave no gap from rounding. At a height of
    // 100 the bands start at 0, 33 and 66 and are 34 high: the next band paints over the extra
    // row, and the last ends exactly at 100. `colours` needs at least three entries.
    for (int i = 0; i < 3; ++i) {
        if (across == Qt::Horizontal)
            p.fillRect(QRect(0, size.height() * i / 3, size.width(), size.height() / 3 + 1), colours[i]);
        else
            p.fillRect(QRect(size.width() * i / 3, 0, size.width() / 3 + 1, size.height()), colours[i]);
    }
    return image;
}

QByteArray jpegBytes(const QImage &image, int quality)
{
    return jpegBytes(image, quality, JpegWriting());
}

QByteArray jpegBytes(const QImage &image, int quality, const JpegWriting &writing)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setOptimizedWrite(writing.optimizedTables);
    writer.setProgressiveScanWrite(writing.progressive);
    writer.write(image);
    return bytes;
}

namespace {
// The JPEG with an APP1 "Exif" segment holding `tiff`, right after its start marker.
QByteArray withExifBlock(const QByteArray &jpeg, const QByteArray &tiff)
{
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // The length counts its own two bytes and the payload. The 26 bytes of withOrientation plus
    // the 6 of the signature give 34, written 00 22. Two bytes hold at most 65535, so the payload
    // must stay within 65533.
    const int length = int(payload.size()) + 2;
    QByteArray segment;
    segment += char(0xFF);
    segment += char(0xE1);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += payload;
    return jpeg.left(2) + segment + jpeg.mid(2);
}
} // namespace

QByteArray withOrientation(const QByteArray &jpeg, int orientation)
{
    // APP1 "Exif": a little-endian TIFF header and one IFD entry, tag 0x0112 (orientation), SHORT.
    QByteArray tiff;
    tiff += QByteArray("II*\0", 4);
    tiff += QByteArray("\x08\0\0\0", 4);       // first IFD at offset 8
    tiff += QByteArray("\x01\0", 2);            // one entry
    tiff += QByteArray("\x12\x01\x03\0", 4);    // tag 0x0112, type SHORT
    tiff += QByteArray("\x01\0\0\0", 4);        // count 1
    // The low byte of the SHORT comes first in little-endian order, so a value up to 255 needs
    // just this byte.
    tiff += char(orientation);
    tiff += QByteArray("\0\0\0", 3);            // value padded to 4 bytes
    tiff += QByteArray("\0\0\0\0", 4);          // no next IFD
    return withExifBlock(jpeg, tiff);
}

namespace {
// Both helpers write the lowest byte first, to match the "II" header: 0x0112 becomes 12 01.
void putShort(QByteArray &to, int value)
{
    to += char(value & 0xFF);
    to += char((value >> 8) & 0xFF);
}
void putLong(QByteArray &to, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        to += char((value >> (8 * i)) & 0xFF);
}
} // namespace

QByteArray withExif(const QByteArray &jpeg, const ExifTags &tags)
{
    return withExif(jpeg, tags, CameraExif());
}

QByteArray withExif(const QByteArray &jpeg, const ExifTags &tags, const CameraExif &camera)
{
    // Little-endian TIFF: header, IFD0 (Make, Model, Orientation, the EXIF and GPS IFD pointers;
    // its link to IFD1), the EXIF IFD (DateTimeOriginal, MakerNote, BodySerialNumber), the GPS IFD,
    // IFD1 (the thumbnail), then the values that do not fit an entry and last the thumbnail's
    // bytes. Offsets count from the TIFF header; entries go by tag, as readers expect.
    struct Entry
    {
        int tag;
        QByteArray text; // ASCII with its NUL; empty for the others
    };
    QList<Entry> first;
    if (!tags.make.isEmpty())
        first << Entry{0x010F, tags.make + '\0'};
    if (!tags.model.isEmpty())
        first << Entry{0x0110, tags.model + '\0'};
    if (camera.orientation != 0)
        first << Entry{0x0112, {}};
    QList<Entry> exifEntries;
    if (!tags.dateTimeOriginal.isEmpty())
        exifEntries << Entry{0x9003, tags.dateTimeOriginal + '\0'};
    if (!camera.makerNote.isEmpty())
        exifEntries << Entry{0x927C, camera.makerNote};
    if (!tags.serial.isEmpty())
        exifEntries << Entry{0xA431, tags.serial + '\0'};
    const bool hasExifIfd = !exifEntries.isEmpty();
    // The pointer is added here because 0x8769 lies between 0x0112 and 0x8825. The order of these
    // appends is the order of the tags in the IFD.
    if (hasExifIfd)
        first << Entry{0x8769, {}};
    if (camera.gpsPosition)
        first << Entry{0x8825, {}};
    const bool hasThumbnail = !camera.thumbnail.isEmpty();
    // This number sets both the IFD's count and the offsets after it, so it must equal the number
    // of GPS entries written below.
    const int gpsEntries = 5;
    const quint32 ifd0At = 8;
    // An IFD takes 2 bytes for its count, 12 per entry and 4 for the link to the next. With all
    // five entries in IFD0, the EXIF IFD starts at 8 + 2 + 60 + 4 = 74; three entries there put
    // the GPS IFD at 116, IFD1 at 182 and the data at 224. An absent IFD takes no room.
    const quint32 exifIfdAt = ifd0At + 2 + 12 * quint32(first.size()) + 4;
    const quint32 gpsIfdAt = exifIfdAt + (hasExifIfd ? 2 + 12 * quint32(exifEntries.size()) + 4 : 0);
    const quint32 ifd1At = gpsIfdAt + (camera.gpsPosition ? 2 + 12 * gpsEntries + 4 : 0);
    const int thumbnailEntries = 3;
    const quint32 dataAt = ifd1At + (hasThumbnail ? 2 + 12 * thumbnailEntries + 4 : 0);

    QByteArray tiff("II*\0", 4);
    putLong(tiff, ifd0At);
    QByteArray data;
    const auto putValue = [&](QByteArray &ifd, int tag, int type, quint32 count, const QByteArray &bytes) {
        putShort(ifd, tag);
        putShort(ifd, type);
        putLong(ifd, count);
        // Up to 4 bytes stand in the entry itself, as "N" with its NUL does. Longer values go to
        // `data` and the entry holds their offset: with data at 224, "Canon" and its NUL lie there
        // and the next value at 230.
        if (bytes.size() <= 4) {
            ifd += bytes.leftJustified(4, '\0');
        } else {
            putLong(ifd, dataAt + quint32(data.size()));
            data += bytes;
        }
    };
    const auto putAscii = [&](QByteArray &ifd, int tag, const QByteArray &text) {
        putValue(ifd, tag, 2, quint32(text.size()), text);
    };
    const auto putNumber = [](QByteArray &ifd, int tag, int type, quint32 value) {
        putShort(ifd, tag);
        putShort(ifd, type);
        putLong(ifd, 1);
        if (type == 3) { // SHORT, padded to 4 bytes
            putShort(ifd, int(value));
            putShort(ifd, 0);
        } else {
            putLong(ifd, value);
        }
    };
    // Degrees, minutes and seconds as three RATIONALs.
    const auto degrees = [](int d) {
        // Each part is a numerator over 1, so 45 degrees is 45/1, 0/1, 0/1: 24 bytes, which
        // putValue places in `data`.
        QByteArray bytes;
        for (quint32 part : {quint32(d), 0u, 0u}) {
            putLong(bytes, part);
            putLong(bytes, 1);
        }
        return bytes;
    };
    QByteArray ifd0;
    putShort(ifd0, int(first.size()));
    for (const Entry &e : first) {
        if (e.tag == 0x8769)
            putNumber(ifd0, e.tag, 4, exifIfdAt);
        else if (e.tag == 0x8825)
            putNumber(ifd0, e.tag, 4, gpsIfdAt);
        else if (e.tag == 0x0112)
            putNumber(ifd0, e.tag, 3, quint32(camera.orientation));
        else
            putAscii(ifd0, e.tag, e.text);
    }
    // The link leads readers on to the thumbnail's IFD; 0 ends the chain.
    putLong(ifd0, hasThumbnail ? ifd1At : 0);
    QByteArray exifIfd;
    if (hasExifIfd) {
        putShort(exifIfd, int(exifEntries.size()));
        for (const Entry &e : std::as_const(exifEntries)) {
            if (e.tag == 0x927C)
                putValue(exifIfd, e.tag, 7, quint32(e.text.size()), e.text); // UNDEFINED
            else
                putAscii(exifIfd, e.tag, e.text);
        }
        putLong(exifIfd, 0);
    }
    QByteArray gpsIfd;
    if (camera.gpsPosition) {
        putShort(gpsIfd, gpsEntries);
        putValue(gpsIfd, 0x0000, 1, 4, QByteArray("\x02\x02\x00\x00", 4)); // GPSVersionID
        putAscii(gpsIfd, 0x0001, QByteArray("N\0", 2));
        putValue(gpsIfd, 0x0002, 5, 3, degrees(45));
        putAscii(gpsIfd, 0x0003, QByteArray("E\0", 2));
        putValue(gpsIfd, 0x0004, 5, 3, degrees(9));
        putLong(gpsIfd, 0);
    }
    QByteArray ifd1;
    if (hasThumbnail) {
        putShort(ifd1, thumbnailEntries);
        putNumber(ifd1, 0x0103, 3, 6); // Compression: JPEG
        // The thumbnail follows `data`, so its offset is right only once `data` has its final
        // size. IFD1 must therefore be built after the other IFDs.
        putNumber(ifd1, 0x0201, 4, dataAt + quint32(data.size()));
        putNumber(ifd1, 0x0202, 4, quint32(camera.thumbnail.size()));
        putLong(ifd1, 0);
    }
    // This order is the one the offsets assume. IFDs left out are empty arrays here and were
    // counted as 0 bytes above.
    tiff += ifd0 + exifIfd + gpsIfd + ifd1 + data + camera.thumbnail;

    return withExifBlock(jpeg, tiff);
}

QByteArray exifText(const QByteArray &jpeg, quint16 tag)
{
    // The APP1 "Exif" segment among the segments before the start of scan.
    QByteArray tiff;
    // Starts behind the two-byte start marker and hops from segment to segment, ending where no
    // 0xFF marker stands.
    for (qsizetype at = 2; at + 4 <= jpeg.size() && quint8(jpeg[at]) == 0xFF;) {
        const quint8 code = quint8(jpeg[at + 1]);
        const qsizetype length = (quint8(jpeg[at + 2]) << 8) | quint8(jpeg[at + 3]);
        if (code == 0xDA)
            break;
        if (code == 0xE1 && jpeg.mid(at + 4, 6) == QByteArray("Exif\0\0", 6)) {
            // The TIFF begins after the marker (2), the length (2) and the signature (6). The
            // length includes itself and the signature, hence 8 less.
            tiff = jpeg.mid(at + 10, length - 8);
            break;
        }
        at += 2 + length;
    }
    if (tiff.size() < 8 || (!tiff.startsWith("II") && !tiff.startsWith("MM")))
        return {};
    const bool big = tiff.startsWith("MM");
    // A read outside the block gives 0, so an IFD offset past the end reads as an IFD without
    // entries and find returns -1.
    const auto number = [&](qsizetype at, int bytes) -> quint32 {
        if (at < 0 || at + bytes > tiff.size())
            return 0;
        quint32 value = 0;
        // The shift follows the byte order: the bytes 01 0F read as 0x010F in an "MM" block and as
        // 0x0F01 in an "II" block.
        for (int i = 0; i < bytes; ++i)
            value |= quint32(quint8(tiff[at + i])) << (8 * (big ? bytes - 1 - i : i));
        return value;
    };
    // The entry of `wanted` in the IFD at `ifd`: its place in the TIFF, or -1.
    const auto find = [&](quint32 ifd, quint16 wanted) -> qsizetype {
        const quint32 count = number(ifd, 2);
        for (quint32 i = 0; i < count; ++i) {
            const qsizetype entry = qsizetype(ifd) + 2 + 12 * qsizetype(i);
            if (number(entry, 2) == wanted)
                return entry;
        }
        return -1;
    };
    const quint32 ifd0 = number(4, 4);
    // IFD0 is searched first, then the EXIF IFD that its 0x8769 entry points to. The GPS IFD and
    // IFD1 are not searched.
    qsizetype entry = find(ifd0, tag);
    if (entry < 0) {
        const qsizetype pointer = find(ifd0, 0x8769);
        if (pointer < 0)
            return {};
        entry = find(number(pointer + 8, 4), tag);
    }
    // Only ASCII entries (type 2) are returned; a MakerNote, written as type 7, gives an empty
    // result.
    if (entry < 0 || number(entry + 2, 2) != 2)
        return {};
    const quint32 count = number(entry + 4, 4);
    // Mirrors putValue in withExif: a text of up to 4 bytes is in the entry, a longer one at the
    // offset stored there.
    const qsizetype valueAt = count <= 4 ? entry + 8 : qsizetype(number(entry + 8, 4));
    QByteArray text = tiff.mid(valueAt, count);
    // Drops the closing NUL that withExif added, so the result equals the text put in.
    while (text.endsWith('\0'))
        text.chop(1);
    return text;
}

QByteArray cameraThumbnail(const QImage &picture)
{
    const QSize frame(160, 120);
    QImage thumbnail(frame, QImage::Format_RGB32);
    thumbnail.fill(Qt::black);
    // The picture keeps its shape and the rest of the frame stays black: 40 × 60 becomes 80 × 120
    // with 40 black pixels on each side.
    const QImage reduced = picture.scaled(frame, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&thumbnail);
    p.drawImage((frame.width() - reduced.width()) / 2, (frame.height() - reduced.height()) / 2, reduced);
    p.end();
    return jpegBytes(thumbnail, 80);
}

QByteArray padded(const QByteArray &jpeg, int size)
{
    // The zeros come after the JPEG's own bytes, which stay unchanged. A file already of `size` or
    // larger is returned whole, never cut.
    return jpeg + QByteArray(qMax(0, size - int(jpeg.size())), '\0');
}

bool near(QRgb pixel, const QColor &colour, int tolerance)
{
    // Each channel is compared on its own and the limit is included, which allows for JPEG's lossy
    // colours: with a tolerance of 5, (250, 3, 0) is near pure red.
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance
           && std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

} // namespace confettia::test
