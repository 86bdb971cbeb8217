#include "core/photos/RawPreview.h"

#include "core/photos/ExifLibrary.h"
#include "core/system/CaseFolding.h"
#include "core/system/FileSync.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <cstring>
#include <exception>
#include <map>
#include <optional>
#include <string>

namespace confettia {

namespace {

const QStringList RawSuffixes{QStringLiteral("cr2"), QStringLiteral("cr3"), QStringLiteral("nef"), QStringLiteral("arw"),
                              QStringLiteral("raf"), QStringLiteral("orf"), QStringLiteral("rw2"), QStringLiteral("dng")};

bool isJpegFileName(const QString &fileName)
{
    const QString suffix = foldedLower(QFileInfo(fileName).suffix());
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
}

// The head of a JPEG, cut where its compressed picture starts.
struct JpegHead
{
    QByteArray segments;  // every segment between the start of image and the start of scan, but EXIF blocks
    qint64 pictureAt = 0; // where the start-of-scan marker is
    quint64 pixels = 0;   // as its frame header gives them
};

// The head of the JPEG that `data` starts with. Fails unless its segments lead, whole, to a start
// of scan, after the frame header of a picture the program can decode: baseline, extended or
// progressive (DNG keeps its sensor data as lossless JPEG, which is no preview).
std::optional<JpegHead> cutJpeg(const char *data, qint64 size)
{
    const auto byteAt = [data](qint64 at) { return quint8(data[at]); };
    if (size < 4 || byteAt(0) != 0xFF || byteAt(1) != 0xD8)
        return std::nullopt;
    JpegHead head;
    qint64 at = 2;
    while (at < size) {
        const qint64 markerAt = at;
        if (byteAt(at) != 0xFF)
            return std::nullopt;
        // A marker is 0xFF and its code; extra 0xFF bytes may pad it.
        while (at < size && byteAt(at) == 0xFF)
            ++at;
        if (at >= size)
            return std::nullopt;
        const quint8 code = byteAt(at++);
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD7)) {
            head.segments.append(data + markerAt, at - markerAt);
            continue;
        }
        if (code == 0xD8 || code == 0xD9 || at + 2 > size)
            return std::nullopt;
        const qint64 length = (byteAt(at) << 8) | byteAt(at + 1);
        if (length < 2 || at + length > size)
            return std::nullopt;
        if (code == 0xDA) {
            if (head.pixels == 0)
                return std::nullopt;
            head.pictureAt = markerAt;
            return head;
        }
        // Frame headers: C0 to C2 are what the decoder reads; the others (lossless, hierarchical,
        // arithmetic) it does not. C4, C8 and CC are tables, not frames.
        if (code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC) {
            if (code > 0xC2 || length < 7)
                return std::nullopt;
            head.pixels = quint64((byteAt(at + 3) << 8) | byteAt(at + 4)) * quint64((byteAt(at + 5) << 8) | byteAt(at + 6));
        }
        const bool exifBlock = code == 0xE1 && length >= 8 && std::memcmp(data + at + 2, "Exif\0\0", 6) == 0;
        if (!exifBlock)
            head.segments.append(data + markerAt, at + length - markerAt);
        at += length;
    }
    return std::nullopt;
}

// The head of the JPEG at `at` in `file`, `length` bytes long; read in a small block, or a larger
// one for a head that carries large metadata of its own.
std::optional<JpegHead> jpegHeadAt(QFile &file, qint64 at, qint64 length)
{
    for (const qint64 block : {qint64(64) << 10, qint64(4) << 20}) {
        const qint64 wanted = std::min(block, length);
        if (!file.seek(at))
            return std::nullopt;
        const QByteArray bytes = file.read(wanted);
        if (bytes.size() != wanted)
            return std::nullopt;
        if (auto head = cutJpeg(bytes.constData(), wanted))
            return head;
        if (wanted == length)
            break;
    }
    return std::nullopt;
}

struct ByteRange
{
    qint64 at = 0;
    qint64 length = 0;
};

// The JPEG images a TIFF-structured RAW file (NEF, ARW, DNG, CR2) keeps in its IFDs, where their
// tags give their place in the file: JPEGInterchangeFormat and its length, or the one strip of an
// image compressed as JPEG (Compression 6 or 7). Makers' notes keep offsets of their own and are
// left out.
QList<ByteRange> jpegsInIfds(const Exiv2::ExifData &exif)
{
    struct Ifd
    {
        qint64 interchangeAt = -1, interchangeLength = -1, stripAt = -1, stripLength = -1;
        long compression = 0;
    };
    std::map<std::string, Ifd> ifds;
    for (const Exiv2::Exifdatum &tag : exif) {
        const std::string group = tag.groupName();
        if (group.rfind("Image", 0) != 0 && group.rfind("SubImage", 0) != 0 && group.rfind("Thumbnail", 0) != 0
            && group.rfind("SubThumb", 0) != 0)
            continue;
        if (tag.count() != 1)
            continue;
        Ifd &ifd = ifds[group];
        switch (tag.tag()) {
        case 0x0201: ifd.interchangeAt = tag.toLong(); break;
        case 0x0202: ifd.interchangeLength = tag.toLong(); break;
        case 0x0103: ifd.compression = tag.toLong(); break;
        case 0x0111: ifd.stripAt = tag.toLong(); break;
        case 0x0117: ifd.stripLength = tag.toLong(); break;
        default: break;
        }
    }
    QList<ByteRange> jpegs;
    for (const auto &[group, ifd] : ifds) {
        if (ifd.interchangeAt > 0 && ifd.interchangeLength > 0)
            jpegs << ByteRange{ifd.interchangeAt, ifd.interchangeLength};
        if ((ifd.compression == 6 || ifd.compression == 7) && ifd.stripAt > 0 && ifd.stripLength > 0)
            jpegs << ByteRange{ifd.stripAt, ifd.stripLength};
    }
    return jpegs;
}

bool startsAsTiff(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArray("II*\0", 4)) || bytes.startsWith(QByteArray("MM\0*", 4));
}

// The library hands a JPEG kept as a TIFF image's one strip (Compression 7, as DNG keeps its
// preview) as a small TIFF of its own; the strip is the JPEG. Where it lies in that TIFF.
std::optional<std::pair<qint64, qint64>> jpegStrip(const Exiv2::byte *data, qint64 size)
{
    auto tiff = Exiv2::ImageFactory::open(data, long(size));
    if (!tiff.get())
        return std::nullopt;
    tiff->readMetadata();
    const Exiv2::ExifData &exif = tiff->exifData();
    const auto compression = exif.findKey(Exiv2::ExifKey("Exif.Image.Compression"));
    const auto offsets = exif.findKey(Exiv2::ExifKey("Exif.Image.StripOffsets"));
    const auto counts = exif.findKey(Exiv2::ExifKey("Exif.Image.StripByteCounts"));
    if (compression == exif.end() || offsets == exif.end() || counts == exif.end())
        return std::nullopt;
    if ((compression->toLong() != 7 && compression->toLong() != 6) || offsets->count() != 1 || counts->count() != 1)
        return std::nullopt;
    const qint64 at = offsets->toLong(0);
    const qint64 length = counts->toLong(0);
    if (at < 0 || length <= 0 || at + length > size)
        return std::nullopt;
    return std::make_pair(at, length);
}

// An APP1 "Exif" segment holding the tags that matter to the program: Orientation, so that the
// photo shows upright, and the shooting time and camera. Empty when the RAW has none of them.
QByteArray exifSegment(const Exiv2::ExifData &raw, int orientation)
{
    Exiv2::ExifData tags;
    if (orientation != 0)
        tags["Exif.Image.Orientation"] = uint16_t(orientation);
    for (const char *key : {"Exif.Image.Make", "Exif.Image.Model", "Exif.Photo.DateTimeOriginal"}) {
        const QString text = exif::tagText(raw, key);
        if (!text.isEmpty())
            tags[key] = text.toStdString();
    }
    if (tags.empty())
        return {};
    Exiv2::Blob tiff;
    Exiv2::ExifParser::encode(tiff, Exiv2::littleEndian, tags);
    const qint64 length = 2 + 6 + qint64(tiff.size());
    if (length > 0xFFFF)
        return {};
    QByteArray segment;
    segment += char(0xFF);
    segment += char(0xE1);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += QByteArray("Exif\0\0", 6);
    segment += QByteArray(reinterpret_cast<const char *>(tiff.data()), qsizetype(tiff.size()));
    return segment;
}

// The library's copy of a preview's bytes, made once and kept where it was made.
struct HeldPreview
{
    HeldPreview(const Exiv2::PreviewManager &manager, const Exiv2::PreviewProperties &properties)
        : image(manager.getPreviewImage(properties))
    {
    }
    Exiv2::PreviewImage image;
};

Exiv2::Image::AutoPtr openRaw(const QString &path)
{
    // The library maps the file: what is not looked at is not read.
    return Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
}

// What the EXIF library says of a file it cannot read is its own English text ("The file contains
// data of an unknown image type"), not the system's: the user is told in the program's words. A
// file that cannot be opened is told in the system's words before the library sees it.
QString libraryError(const std::exception &)
{
    return QStringLiteral("il file RAW è danneggiato o di un tipo che il programma non sa leggere");
}

} // namespace

bool isRawFileName(const QString &fileName)
{
    return RawSuffixes.contains(foldedLower(QFileInfo(fileName).suffix()));
}

QSet<QString> rawFilesWithJpegTwin(const QStringList &fileNames)
{
    QSet<QString> jpegBaseNames;
    for (const QString &name : fileNames) {
        if (isJpegFileName(name))
            jpegBaseNames.insert(foldedLower(QFileInfo(name).completeBaseName()));
    }
    QSet<QString> twins;
    for (const QString &name : fileNames) {
        if (isRawFileName(name) && jpegBaseNames.contains(foldedLower(QFileInfo(name).completeBaseName())))
            twins.insert(name);
    }
    return twins;
}

bool sameShot(const PhotoFacts &raw, const PhotoFacts &jpeg)
{
    if (!raw.shotAt.isValid() || raw.shotAt != jpeg.shotAt)
        return false;
    const QString camera = raw.camera();
    if (camera.isEmpty() || camera.compare(jpeg.camera(), Qt::CaseInsensitive) != 0)
        return false;
    return raw.serial.isEmpty() || jpeg.serial.isEmpty() || raw.serial == jpeg.serial;
}

Result<PhotoFacts> readRawFacts(const QString &path)
{
    exif::setUpLibrary();
    if (QFile file(path); !file.open(QIODevice::ReadOnly))
        return Result<PhotoFacts>::failure(file.errorString());
    PhotoFacts facts;
    try {
        auto image = openRaw(path);
        image->readMetadata();
        facts = exif::factsOf(image->exifData());
    } catch (const std::exception &error) {
        return Result<PhotoFacts>::failure(libraryError(error));
    }
    facts.modified = QFileInfo(path).lastModified();
    return facts;
}

Result<RawPreview> RawPreview::read(const QString &path)
{
    exif::setUpLibrary();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<RawPreview>::failure(file.errorString());
    RawPreview preview;
    preview.m_path = path;
    try {
        auto image = openRaw(path);
        image->readMetadata();
        const Exiv2::ExifData &exif = image->exifData();
        preview.m_facts = exif::factsOf(exif);
        if (const auto tag = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation")); tag != exif.end()) {
            const long value = tag->toLong();
            preview.m_orientation = value >= 1 && value <= 8 ? int(value) : 0;
        }
        const QByteArray exifBlock = exifSegment(exif, preview.m_orientation);

        // A TIFF-structured file keeps its previews in its IFDs: only their heads are read now, and
        // the picture is copied from the file when it is stored. Other files (and TIFF files whose
        // IFDs hold none) are left to the library, which knows where each maker keeps them and
        // hands over a copy.
        if (startsAsTiff(file.peek(4))) {
            std::optional<JpegHead> best;
            ByteRange bestRange;
            for (const ByteRange &range : jpegsInIfds(exif)) {
                if (range.at + range.length > file.size())
                    continue;
                std::optional<JpegHead> head = jpegHeadAt(file, range.at, range.length);
                if (head && (!best || head->pixels > best->pixels || (head->pixels == best->pixels && range.length > bestRange.length))) {
                    best = std::move(head);
                    bestRange = range;
                }
            }
            if (best) {
                preview.m_head = QByteArray("\xFF\xD8", 2) + exifBlock + best->segments;
                preview.m_pictureAt = bestRange.at + best->pictureAt;
                preview.m_pictureLength = bestRange.length - best->pictureAt;
                preview.m_facts.modified = QFileInfo(file).lastModified();
                return preview;
            }
        }

        // The largest first; of two of the same size, the one of more bytes.
        const Exiv2::PreviewManager manager(*image);
        Exiv2::PreviewPropertiesList candidates = manager.getPreviewProperties();
        std::stable_sort(candidates.begin(), candidates.end(), [](const auto &a, const auto &b) {
            const quint64 pixelsA = quint64(a.width_) * a.height_;
            const quint64 pixelsB = quint64(b.width_) * b.height_;
            return pixelsA != pixelsB ? pixelsA > pixelsB : a.size_ > b.size_;
        });
        for (const Exiv2::PreviewProperties &candidate : candidates) {
            const bool jpeg = candidate.mimeType_ == "image/jpeg";
            if (!jpeg && candidate.mimeType_ != "image/tiff")
                continue;
            auto held = std::make_shared<const HeldPreview>(manager, candidate);
            const char *data = reinterpret_cast<const char *>(held->image.pData());
            qint64 size = held->image.size();
            if (!jpeg) {
                const auto strip = jpegStrip(held->image.pData(), size);
                if (!strip)
                    continue;
                data += strip->first;
                size = strip->second;
            }
            const std::optional<JpegHead> head = cutJpeg(data, size);
            if (!head)
                continue;
            preview.m_head = QByteArray("\xFF\xD8", 2) + exifBlock + head->segments;
            preview.m_unpacked = QByteArray::fromRawData(data + head->pictureAt, qsizetype(size - head->pictureAt));
            preview.m_pictureLength = preview.m_unpacked.size();
            preview.m_owner = std::move(held);
            preview.m_facts.modified = QFileInfo(file).lastModified();
            return preview;
        }
    } catch (const std::exception &error) {
        return Result<RawPreview>::failure(libraryError(error));
    }
    return Result<RawPreview>::failure(QStringLiteral("il file RAW non contiene un'anteprima JPEG"));
}

Status RawPreview::writePicture(QIODevice &to, bool &sourceFailed, qint64 limit) const
{
    const qint64 length = limit < 0 ? m_pictureLength : std::min(limit, m_pictureLength);
    if (m_owner) {
        if (to.write(m_unpacked.constData(), length) != length)
            return Status::failure(to.errorString());
        return {};
    }
    QFile raw(m_path);
    if (!raw.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !raw.seek(m_pictureAt)) {
        sourceFailed = true;
        return Status::failure(raw.errorString());
    }
    constexpr qint64 BlockBytes = 1 << 20;
    QByteArray block(BlockBytes, Qt::Uninitialized);
    for (qint64 left = length; left > 0;) {
        const qint64 read = raw.read(block.data(), std::min(left, BlockBytes));
        if (read <= 0) {
            sourceFailed = true;
            return Status::failure(read < 0 ? raw.errorString() : QStringLiteral("il file RAW è troncato nella sua anteprima"));
        }
        if (to.write(block.constData(), read) != read)
            return Status::failure(to.errorString());
        left -= read;
    }
    return {};
}

Result<QByteArray> RawPreview::bytes() const
{
    QByteArray bytes;
    bytes.reserve(size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    buffer.write(m_head);
    bool sourceFailed = false;
    if (const Status written = writePicture(buffer, sourceFailed); !written)
        return Result<QByteArray>::failure(written.error());
    return bytes;
}

Result<QByteArray> RawPreview::firstBytes(qint64 count) const
{
    QByteArray bytes = m_head.left(count);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    bool sourceFailed = false;
    if (const Status written = writePicture(buffer, sourceFailed, std::max<qint64>(0, count - m_head.size())); !written)
        return Result<QByteArray>::failure(written.error());
    return bytes;
}

Status RawPreview::store(const QString &path, bool *sourceFailed) const
{
    bool failedToRead = false;
    const Status stored = writeFileReplacing(path, [this, &failedToRead](QIODevice &file) -> Status {
        if (file.write(m_head) != m_head.size())
            return Status::failure(file.errorString());
        return writePicture(file, failedToRead);
    });
    if (sourceFailed)
        *sourceFailed = !stored && failedToRead;
    return stored;
}

Result<CardPhoto> loadPictureFile(const QString &path, const QSize &previewFrame)
{
    if (!isRawFileName(path))
        return CardPhoto::fromFile(path, previewFrame);
    const Result<RawPreview> raw = RawPreview::read(path);
    if (!raw)
        return Result<CardPhoto>::failure(raw.error());
    Result<QByteArray> photo = raw->bytes();
    if (!photo)
        return Result<CardPhoto>::failure(photo.error());
    QByteArray bytes = photo.value();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return CardPhoto::fromDevice(buffer, previewFrame);
}

} // namespace confettia
