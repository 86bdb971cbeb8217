/*
 * Builds RAW files for tests, with chosen tags, thumbnail and preview and with noise for the
 * sensor data, in a TIFF layout or in CR3's boxes. For TIFF, layOut() describes the IFDs,
 * TiffWriter works out the offsets, and writeRaw() writes the head and then the blobs at those
 * offsets. For CR3, writeCr3() nests boxes and uses the same TiffWriter for the small TIFFs that
 * hold the tags. Both write to a QIODevice, so the file and in-memory functions share them, and
 * both note where the preview's JPEG lies.
 */
#include "RawFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QList>
#include <QRandomGenerator>

namespace confettia::test {

namespace {

// TIFF's own codes for the field types: a SHORT has 2 bytes, a LONG 4.
enum Type : quint16 { Ascii = 2, Short = 3, Long = 4 };

// Blob numbers: what an entry's offset can point at besides an IFD.
constexpr int Thumbnail = 0;
constexpr int Preview = 1;
constexpr int Sensor = 2;

// A TIFF field before its offsets are known. An entry with targets still has one number per
// target, since the count and size written come from `numbers`; only the values are replaced.
struct Entry
{
    quint16 tag = 0;
    quint16 type = Long;
    QByteArray ascii;         // ASCII with its NUL
    QList<quint32> numbers;   // SHORT or LONG values
    QList<int> ifdTargets;    // LONG offsets of these IFDs, in place of numbers
    int blobTarget = -1;      // a LONG offset of this blob, in place of numbers
};

struct Ifd
{
    QList<Entry> entries; // in ascending tag order, as TIFF wants
    // An index into the writer's list of IFDs, not a file offset; -1 ends the chain.
    int next = -1;        // the IFD chained after this one
};

Entry number(quint16 tag, quint16 type, QList<quint32> values)
{
    Entry e;
    e.tag = tag;
    e.type = type;
    e.numbers = std::move(values);
    return e;
}

Entry text(quint16 tag, const QByteArray &value)
{
    Entry e;
    e.tag = tag;
    e.type = Ascii;
    e.ascii = value + '\0';
    return e;
}

// The 0 holds the place of the offset, so that the entry counts as one LONG while the layout is
// worked out.
Entry offsetOfBlob(quint16 tag, int blob)
{
    Entry e = number(tag, Long, {0});
    e.blobTarget = blob;
    return e;
}

Entry offsetsOfIfds(quint16 tag, QList<int> ifds)
{
    // One placeholder per IFD: two targets make an entry of 8 bytes, which no longer fits in the
    // entry and gets a place of its own.
    Entry e = number(tag, Long, QList<quint32>(ifds.size(), 0));
    e.ifdTargets = std::move(ifds);
    return e;
}

// Lays out a TIFF and writes the part before its blobs. The constructor fixes the offset of each
// IFD and blob from sizes alone; head() then writes the bytes with those offsets filled in. The
// two must count alike: a change to what head() writes needs the same change in the constructor,
// or the offsets point at the wrong bytes. The blobs' contents are left to the caller.
class TiffWriter
{
public:
    TiffWriter(bool bigEndian, quint16 magic, QList<Ifd> ifds, QList<qint64> blobSizes)
        : m_big(bigEndian), m_magic(magic), m_ifds(std::move(ifds)), m_blobSizes(std::move(blobSizes))
    {
        // IFDs one after the other, each followed by its values that do not fit in an entry, then
        // the blobs; every offset on a word boundary.
        qint64 at = 8;
        // The first IFD follows the 8-byte header. With 2 entries whose values fit, it takes 2 +
        // 24 + 4 = 30 bytes, so the next one starts at 38.
        for (const Ifd &ifd : std::as_const(m_ifds)) {
            m_ifdAt << at;
            at += 2 + 12 * ifd.entries.size() + 4;
            for (const Entry &e : ifd.entries)
                at += even(outOfLine(e));
        }
        // An empty blob takes no room and shares its offset with the one after it.
        for (qint64 size : std::as_const(m_blobSizes)) {
            m_blobAt << at;
            at += even(size);
        }
    }

    // Counted from the start of the file; the first blob starts where head() ends.
    qint64 blobAt(int blob) const { return m_blobAt.at(blob); }

    // Every byte before the first blob.
    QByteArray head() const
    {
        QByteArray out(m_big ? "MM" : "II");
        put16(out, m_magic);
        put32(out, quint32(m_ifdAt.value(0, 0)));
        for (qsizetype i = 0; i < m_ifds.size(); ++i) {
            const Ifd &ifd = m_ifds.at(i);
            // Where this IFD's longer values begin, just after its entries and its link.
            qint64 valuesAt = m_ifdAt.at(i) + 2 + 12 * ifd.entries.size() + 4;
            QByteArray values;
            put16(out, int(ifd.entries.size()));
            for (const Entry &e : ifd.entries) {
                const QByteArray bytes = valueBytes(e);
                put16(out, e.tag);
                put16(out, e.type);
                put32(out, quint32(e.type == Ascii ? e.ascii.size() : e.numbers.size()));
                // A short value is left-aligned in its 4 bytes in both byte orders: a big-endian
                // SHORT of 6 is 00 06 00 00.
                if (bytes.size() <= 4) {
                    out += bytes.leftJustified(4, '\0');
                } else {
                    put32(out, quint32(valuesAt + values.size()));
                    values += bytes;
                    // Matches even() in the constructor; without this byte, what follows an
                    // odd-sized value would lie one byte before its offset.
                    if (values.size() % 2)
                        values += '\0';
                }
            }
            put32(out, ifd.next < 0 ? 0 : quint32(m_ifdAt.at(ifd.next)));
            out += values;
        }
        return out;
    }

private:
    // Rounds up to a word boundary: 7 gives 8, and 8 stays 8.
    static qint64 even(qint64 n) { return n + (n % 2); }

    qint64 outOfLine(const Entry &e) const
    {
        // Three SHORTs take 6 bytes and go outside the entry; two take 4 and stay in it.
        const qint64 size = e.type == Ascii ? e.ascii.size() : e.numbers.size() * (e.type == Short ? 2 : 4);
        return size > 4 ? size : 0;
    }

    // The entry's value in the file's byte order, with placeholders replaced by real offsets. It
    // needs the finished layout, so the constructor measures with outOfLine() instead.
    QByteArray valueBytes(const Entry &e) const
    {
        if (e.type == Ascii)
            return e.ascii;
        QByteArray bytes;
        for (qsizetype i = 0; i < e.numbers.size(); ++i) {
            quint32 value = e.numbers.at(i);
            if (!e.ifdTargets.isEmpty())
                value = quint32(m_ifdAt.at(e.ifdTargets.at(i)));
            else if (e.blobTarget >= 0)
                value = quint32(m_blobAt.at(e.blobTarget));
            if (e.type == Short)
                put16(bytes, int(value));
            else
                put32(bytes, value);
        }
        return bytes;
    }

    void put16(QByteArray &to, int v) const
    {
        // The tag 0x0112 becomes 01 12 when big-endian and 12 01 when little-endian.
        for (int i = 0; i < 2; ++i)
            to += char((v >> (8 * (m_big ? 1 - i : i))) & 0xFF);
    }
    void put32(QByteArray &to, quint32 v) const
    {
        for (int i = 0; i < 4; ++i)
            to += char((v >> (8 * (m_big ? 3 - i : i))) & 0xFF);
    }

    bool m_big;
    quint16 m_magic;
    QList<Ifd> m_ifds;
    QList<qint64> m_blobSizes;
    // Offsets in the order of the IFD list, so that an index in `ifdTargets` or `next` finds its
    // place here.
    QList<qint64> m_ifdAt;
    QList<qint64> m_blobAt;
};

// The file's IFDs: 0 the main one, 1 the EXIF IFD, 2 the sensor's SubIFD, 3 the preview's SubIFD
// (when it has one), 4 IFD1 with the thumbnail (when there is one).
TiffWriter layOut(const RawLayout &made)
{
    const bool hasPreview = !made.preview.isEmpty();
    // With FirstIfd the main IFD itself points at the preview, so no IFD is made for it.
    const bool previewOwnIfd = hasPreview && made.layout != PreviewLayout::FirstIfd;
    const bool thumbnailFirst = !made.thumbnail.isEmpty() && made.thumbnailInFirstIfd;
    // Both would use tags 513 and 514 of the main IFD, which can hold only one picture that way.
    Q_ASSERT(!thumbnailFirst || made.layout != PreviewLayout::FirstIfd);
    const bool hasThumbnail = !made.thumbnail.isEmpty() && !thumbnailFirst;
    const quint32 previewLength = quint32(made.preview.size());

    QList<Ifd> ifds(3);
    const int sensorIfd = 2;
    const int previewIfd = previewOwnIfd ? 3 : -1;
    // These indexes must agree with the order in which the IFDs are appended below: the
    // thumbnail's is 4 after a preview IFD, otherwise 3.
    const int thumbIfd = hasThumbnail ? (previewOwnIfd ? 4 : 3) : -1;

    // The entries are added in ascending tag order, 254 up to 34665; a new one must keep to it, as
    // the writer does not sort.
    Ifd &first = ifds[0];
    first.entries << number(254, Long, {1}); // IFD0 of a RAW is a reduced image
    if (!made.tags.make.isEmpty())
        first.entries << text(271, made.tags.make);
    if (!made.tags.model.isEmpty())
        first.entries << text(272, made.tags.model);
    if (made.orientation != 0)
        first.entries << number(274, Short, {quint32(made.orientation)});
    QList<int> subIfds{sensorIfd};
    if (previewOwnIfd)
        subIfds << previewIfd;
    first.entries << offsetsOfIfds(330, subIfds);
    if (hasPreview && made.layout == PreviewLayout::FirstIfd)
        first.entries << offsetOfBlob(513, Preview) << number(514, Long, {previewLength});
    if (thumbnailFirst)
        first.entries << offsetOfBlob(513, Thumbnail) << number(514, Long, {quint32(made.thumbnail.size())});
    first.entries << offsetsOfIfds(34665, {1});
    first.next = thumbIfd;

    if (!made.tags.dateTimeOriginal.isEmpty())
        ifds[1].entries << text(36867, made.tags.dateTimeOriginal);
    if (!made.tags.serial.isEmpty())
        ifds[1].entries << text(42033, made.tags.serial);

    // 16-bit samples of a colour filter array, 1024 to a row.
    const quint32 rows = quint32(qMax<qint64>(1, made.rawBytes / 2048));
    // A row is 1024 samples of 2 bytes, so 1 MiB of sensor data gives 512 rows; less than 2048
    // bytes still gives one. The byte count in tag 279 is the exact size, not rounded to whole
    // rows.
    ifds[sensorIfd].entries << number(254, Long, {0}) << number(256, Long, {1024}) << number(257, Long, {rows})
                            << number(258, Short, {16}) << number(259, Short, {1}) << number(262, Short, {32803})
                            << offsetOfBlob(273, Sensor) << number(277, Short, {1}) << number(278, Long, {rows})
                            << number(279, Long, {quint32(made.rawBytes)});

    if (previewOwnIfd) {
        Ifd preview;
        // SubIfd gives the JPEG by offset and length alone (513, 514). The other form describes it
        // as an image of a single strip (273, 279), which also needs the picture's size.
        if (made.layout == PreviewLayout::SubIfd) {
            preview.entries << number(254, Long, {1}) << number(259, Short, {6}) << offsetOfBlob(513, Preview)
                            << number(514, Long, {previewLength});
        } else {
            // The size is taken as given, not read from the JPEG; without a valid one, 160 × 120
            // is stated.
            const QSize size = made.previewSize.isValid() ? made.previewSize : QSize(160, 120);
            preview.entries << number(254, Long, {1}) << number(256, Long, {quint32(size.width())})
                            << number(257, Long, {quint32(size.height())}) << number(258, Short, {8, 8, 8})
                            << number(259, Short, {7}) << number(262, Short, {6}) << offsetOfBlob(273, Preview)
                            << number(277, Short, {3}) << number(278, Long, {quint32(size.height())})
                            << number(279, Long, {previewLength});
        }
        ifds << preview;
    }
    if (hasThumbnail) {
        Ifd thumb;
        thumb.entries << number(259, Short, {6}) << offsetOfBlob(513, Thumbnail)
                      << number(514, Long, {quint32(made.thumbnail.size())});
        ifds << thumb;
    }
    // The sizes must stand in the order of the blob numbers: Thumbnail 0, Preview 1, Sensor 2.
    return TiffWriter(made.bigEndian, made.magic, ifds, {made.thumbnail.size(), made.preview.size(), made.rawBytes});
}

// Sensor-like data: noise, as a sensor's data does not compress.
bool writeNoise(QIODevice &out, qint64 bytes)
{
    QByteArray block(1 << 20, Qt::Uninitialized);
    // The fixed seed makes the noise the same on each run, so equal layouts give equal bytes.
    QRandomGenerator noise(2023);
    noise.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
    // The same 1 MiB block is written again and again, the last time in part: 2.5 MiB takes two
    // whole blocks and a half one.
    for (qint64 left = bytes; left > 0; left -= block.size()) {
        if (out.write(block.constData(), qMin<qint64>(left, block.size())) < 0)
            return false;
    }
    return true;
}

bool writeRaw(QIODevice &out, const RawLayout &made, RawWritten &written)
{
    const TiffWriter tiff = layOut(made);
    // Fills the gap up to a blob's offset, one zero after a blob of odd size and nothing
    // otherwise. It relies on pos(), so the device must start out empty and at 0.
    const auto padTo = [&out](qint64 offset) { return out.write(QByteArray(offset - out.pos(), '\0')) >= 0; };
    if (out.write(tiff.head()) < 0 || !padTo(tiff.blobAt(Thumbnail)) || out.write(made.thumbnail) < 0
        || !padTo(tiff.blobAt(Preview)) || out.write(made.preview) < 0 || !padTo(tiff.blobAt(Sensor))
        || !writeNoise(out, made.rawBytes))
        return false;
    // Set only once everything is written; an offset of -1 means that there is no preview.
    written.previewOffset = made.preview.isEmpty() ? -1 : tiff.blobAt(Preview);
    written.previewLength = made.preview.size();
    return true;
}

// Writes the lowest `bytes` bytes of `value`, highest first: 264 in 4 bytes is 00 00 01 08. Higher
// bits are dropped.
void putBig(QByteArray &to, quint64 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        to += char((value >> (8 * i)) & 0xFF);
}

// A base-media box: its length (header included) and type, big-endian, then its content.
QByteArray box(const char *type, const QByteArray &content)
{
    QByteArray out;
    // The length is known only when the content is complete, so nested boxes are built from the
    // inside out.
    putBig(out, quint64(8 + content.size()), 4);
    out += QByteArray(type, 4);
    return out + content;
}

QByteArray uuidBox(const char *uuid, const QByteArray &content)
{
    // The id is 16 raw bytes right after the box header; the explicit length leaves out the
    // literal's closing NUL.
    return box("uuid", QByteArray(uuid, 16) + content);
}

// Canon's picture boxes (THMB, PRVW) state the JPEG's pixels; taken from the JPEG itself.
QSize jpegPixels(const QByteArray &jpeg)
{
    QByteArray bytes = jpeg;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer, "jpeg").size();
    // An unreadable JPEG is stated as 0 × 0; the invalid size of -1 would be written as FF FF.
    return size.isValid() ? size : QSize(0, 0);
}

// A TIFF of one IFD, little-endian as Canon writes its CMT boxes.
QByteArray oneIfdTiff(QList<Entry> entries)
{
    Ifd ifd;
    ifd.entries = std::move(entries);
    // Without blobs, head() is the whole TIFF. An empty list still gives a valid one of 14 bytes:
    // header, a count of 0 and the closing link.
    return TiffWriter(false, 42, {ifd}, {}).head();
}

const char CanonUuid[] = "\x85\xC0\xB6\x87\x82\x0F\x11\xE0\x81\x11\xF4\xCE\x46\x2B\x6A\x48";
const char PreviewUuid[] = "\xEA\xF4\x2B\x5E\x1C\x98\x4B\x88\xB9\xFB\xB7\xDC\x40\x6E\x4D\x16";

// Gathers everything before the sensor data in `head`, so that the preview's offset can be taken
// from sizes, then writes it with the noise after it.
bool writeCr3(QIODevice &out, const Cr3Layout &made, RawWritten &written)
{
    QByteArray head = box("ftyp", QByteArray("crx ") + QByteArray("\0\0\0\1", 4) + QByteArray("crx isom"));

    QList<Entry> first;
    if (!made.tags.make.isEmpty())
        first << text(271, made.tags.make);
    if (!made.tags.model.isEmpty())
        first << text(272, made.tags.model);
    if (made.orientation != 0)
        first << number(274, Short, {quint32(made.orientation)});
    QList<Entry> exif;
    if (!made.tags.dateTimeOriginal.isEmpty())
        exif << text(36867, made.tags.dateTimeOriginal);
    if (!made.tags.serial.isEmpty())
        exif << text(42033, made.tags.serial);
    // Both boxes are written even when no tag is given, each then with an IFD without entries.
    QByteArray canon = box("CMT1", oneIfdTiff(first)) + box("CMT2", oneIfdTiff(exif));
    if (!made.thumbnail.isEmpty()) {
        // Version and flags, width, height, the JPEG's length, two unknown words, the JPEG.
        const QSize size = jpegPixels(made.thumbnail);
        QByteArray thumb(4, '\0');
        putBig(thumb, quint64(size.width()), 2);
        putBig(thumb, quint64(size.height()), 2);
        putBig(thumb, quint64(made.thumbnail.size()), 4);
        putBig(thumb, 0, 4);
        canon += box("THMB", thumb + made.thumbnail);
    }
    head += box("moov", uuidBox(CanonUuid, canon));

    if (!made.preview.isEmpty()) {
        // Eight bytes of the uuid box's own, then PRVW: version and flags, an unknown word, width,
        // height, an unknown word, the JPEG's length, the JPEG.
        const QSize size = jpegPixels(made.preview);
        QByteArray prvw(4, '\0');
        putBig(prvw, 0, 2);
        putBig(prvw, quint64(size.width()), 2);
        putBig(prvw, quint64(size.height()), 2);
        putBig(prvw, 0, 2);
        putBig(prvw, quint64(made.preview.size()), 4);
        QByteArray own;
        putBig(own, 1, 8);
        const QByteArray previewBox = uuidBox(PreviewUuid, own + box("PRVW", prvw + made.preview));
        // The JPEG is the last thing in its box, so it starts at the box's end less its own
        // length. This must be worked out before the box joins `head`. The headers before it take
        // 56 bytes: after a head of 1000 bytes the JPEG is at 1056.
        written.previewOffset = head.size() + previewBox.size() - made.preview.size();
        written.previewLength = made.preview.size();
        head += previewBox;
    }

    QByteArray mdat;
    // The box length has 4 bytes here, so the sensor data with its 8-byte header must stay below 4
    // GiB.
    putBig(mdat, quint64(8 + made.rawBytes), 4);
    mdat += "mdat";
    if (out.write(head) < 0 || out.write(mdat) < 0 || !writeNoise(out, made.rawBytes)) {
        // The offset was already noted above; clearing it keeps a failed write from reporting a
        // preview.
        written = {};
        return false;
    }
    return true;
}

} // namespace

RawWritten writeCr3File(const QString &path, const Cr3Layout &made)
{
    RawWritten written;
    QFile file(path);
    // A file that cannot be opened or written gives a default RawWritten.
    if (!file.open(QIODevice::WriteOnly) || !writeCr3(file, made, written))
        return {};
    return written;
}

QByteArray cr3FileBytes(const Cr3Layout &made)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    RawWritten written;
    // The buffer starts empty at 0, so these are the same bytes that writeCr3File() puts in a file
    // for an equal layout.
    writeCr3(buffer, made, written);
    return bytes;
}

RawWritten writeRawFile(const QString &path, const RawLayout &made)
{
    RawWritten written;
    QFile file(path);
    // Opening with WriteOnly empties an existing file, so writing starts at 0, as the padding in
    // writeRaw() needs.
    if (!file.open(QIODevice::WriteOnly) || !writeRaw(file, made, written))
        return {};
    return written;
}

QByteArray rawFileBytes(const RawLayout &made)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Needed for the call only: a caller who wants the preview's place gets it from
    // writeRawFile().
    RawWritten written;
    writeRaw(buffer, made, written);
    return bytes;
}

} // namespace confettia::test
