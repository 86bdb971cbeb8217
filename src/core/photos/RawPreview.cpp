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
#include <optional>

namespace confettia {

namespace {

const QStringList RawSuffixes{QStringLiteral("cr2"), QStringLiteral("cr3"), QStringLiteral("nef"), QStringLiteral("arw"),
                              QStringLiteral("raf"), QStringLiteral("orf"), QStringLiteral("rw2"), QStringLiteral("dng")};

bool isJpegFileName(const QString &fileName)
{
    const QString suffix = foldedLower(QFileInfo(fileName).suffix());
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
}

quint8 byteAt(const Exiv2::byte *data, qint64 at)
{
    return quint8(data[at]);
}

// A JPEG cut where its compressed picture starts.
struct JpegParts
{
    QByteArray segments; // every segment between the start of image and the start of scan, but EXIF blocks
    qint64 pictureAt = 0; // where the start-of-scan marker is
};

// Fails unless the bytes are a JPEG whose segments lead, whole, to a start of scan.
std::optional<JpegParts> cutJpeg(const Exiv2::byte *data, qint64 size)
{
    if (size < 4 || byteAt(data, 0) != 0xFF || byteAt(data, 1) != 0xD8)
        return std::nullopt;
    JpegParts parts;
    qint64 at = 2;
    while (at < size) {
        const qint64 markerAt = at;
        if (byteAt(data, at) != 0xFF)
            return std::nullopt;
        // A marker is 0xFF and its code; extra 0xFF bytes may pad it.
        while (at < size && byteAt(data, at) == 0xFF)
            ++at;
        if (at >= size)
            return std::nullopt;
        const quint8 code = byteAt(data, at++);
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD7)) {
            parts.segments.append(reinterpret_cast<const char *>(data + markerAt), at - markerAt);
            continue;
        }
        if (code == 0xD8 || code == 0xD9 || at + 2 > size)
            return std::nullopt;
        const qint64 length = (byteAt(data, at) << 8) | byteAt(data, at + 1);
        if (length < 2 || at + length > size)
            return std::nullopt;
        if (code == 0xDA) {
            parts.pictureAt = markerAt;
            return parts;
        }
        const bool exifBlock = code == 0xE1 && length >= 8 && std::memcmp(data + at + 2, "Exif\0\0", 6) == 0;
        if (!exifBlock)
            parts.segments.append(reinterpret_cast<const char *>(data + markerAt), at + length - markerAt);
        at += length;
    }
    return std::nullopt;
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

QString libraryError(const std::exception &error)
{
    return QString::fromLocal8Bit(error.what());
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

Result<PhotoFacts> readRawFacts(const QString &path)
{
    exif::quietLibrary();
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
    exif::quietLibrary();
    RawPreview preview;
    try {
        auto image = openRaw(path);
        image->readMetadata();
        const Exiv2::ExifData &exif = image->exifData();
        preview.m_facts = exif::factsOf(exif);
        if (const auto tag = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation")); tag != exif.end()) {
            const long value = tag->toLong();
            preview.m_orientation = value >= 1 && value <= 8 ? int(value) : 0;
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
            const Exiv2::byte *data = held->image.pData();
            qint64 size = held->image.size();
            if (!jpeg) {
                const auto strip = jpegStrip(data, size);
                if (!strip)
                    continue;
                data += strip->first;
                size = strip->second;
            }
            const std::optional<JpegParts> parts = cutJpeg(data, size);
            if (!parts)
                continue;
            preview.m_head = QByteArray("\xFF\xD8", 2) + exifSegment(exif, preview.m_orientation) + parts->segments;
            preview.m_picture = QByteArray::fromRawData(reinterpret_cast<const char *>(data + parts->pictureAt),
                                                        qsizetype(size - parts->pictureAt));
            preview.m_owner = std::move(held);
            break;
        }
    } catch (const std::exception &error) {
        return Result<RawPreview>::failure(libraryError(error));
    }
    if (!preview.m_owner)
        return Result<RawPreview>::failure(QStringLiteral("the RAW file holds no JPEG preview"));
    preview.m_facts.modified = QFileInfo(path).lastModified();
    return preview;
}

Status RawPreview::store(const QString &path) const
{
    return writeFileReplacing(path, [this](QIODevice &file) -> Status {
        if (file.write(m_head) != m_head.size() || file.write(m_picture) != m_picture.size())
            return Status::failure(file.errorString());
        return {};
    });
}

Result<CardPhoto> loadPictureFile(const QString &path, const QSize &previewFrame)
{
    if (!isRawFileName(path))
        return CardPhoto::fromFile(path, previewFrame);
    const Result<RawPreview> raw = RawPreview::read(path);
    if (!raw)
        return Result<CardPhoto>::failure(raw.error());
    QByteArray bytes = raw->bytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return CardPhoto::fromDevice(buffer, previewFrame);
}

} // namespace confettia
