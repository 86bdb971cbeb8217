/*
 * Gathers what a photo file tells about itself without decoding its picture: shooting time,
 * camera, embedded thumbnail and file time. readPhotoFacts hands RAW names to readRawFacts and
 * judges other files by their first two bytes; a JPEG's head passes from readJpegHead to
 * exifFacts. exifFacts and exifPreview work on bytes already in memory and answer a library
 * exception with an empty result, whereas readJpegHead and readPhotoFacts report failures.
 */
#include "core/photos/PhotoFacts.h"

#include "core/photos/ExifLibrary.h"
#include "core/photos/RawPreview.h"
#include "core/system/Dates.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <exception>
#include <string>

namespace confettia {

QString PhotoFacts::dateText() const
{
    return formatDate(takenAt().date());
}

QString PhotoFacts::camera() const
{
    return cameraName(make, model);
}

QString cameraName(const QString &make, const QString &model)
{
    const QString m = make.simplified();
    const QString n = model.simplified();
    if (m.isEmpty())
        return n;
    if (n.isEmpty())
        return m;
    // Matches whole words only: "Canon" starts "Canon EOS R5" but not "Canonet". The size test
    // comes first so that at() never looks past the end of a model equal to the word.
    const auto startsWithWord = [&n](const QString &word) {
        return n.startsWith(word, Qt::CaseInsensitive) && (n.size() == word.size() || n.at(word.size()) == u' ');
    };
    if (startsWithWord(m) || startsWithWord(m.section(u' ', 0, 0)))
        return n;
    return m + u' ' + n;
}

QDateTime exifDateTime(const QString &text)
{
    // Anchored at the start only, so whatever follows the time is ignored. Dashes, a "T" separator
    // and missing seconds or time are accepted too.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{4})[:\\-](\\d{2})[:\\-](\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2}))?)?"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return {};
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Groups that did not take part capture an empty text, which toInt() reads as 0: "2023:06:17"
    // alone becomes midnight.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The pattern checks digits, not ranges: "0000:00:00 00:00:00" matches it and is turned away
    // here.
    if (!date.isValid() || !time.isValid())
        return {};
    // EXIF times carry no zone: they are the camera's clock, kept as it read.
    return QDateTime(date, time);
}

Result<QByteArray> readJpegHead(QIODevice &device)
{
    // A head larger than this is no photo a camera made; reading stops there.
    constexpr qint64 MaxHead = 16 * 1024 * 1024;
    QByteArray head = device.read(2);
    if (head.size() != 2 || quint8(head[0]) != 0xFF || quint8(head[1]) != 0xD8)
        return Result<QByteArray>::failure(QStringLiteral("il file non è un'immagine JPEG"));
    for (;;) {
        // A marker is 0xFF followed by its code; extra 0xFF bytes may pad it.
        char byte = 0;
        if (!device.getChar(&byte))
            return Result<QByteArray>::failure(QStringLiteral("il file JPEG è troncato"));
        if (quint8(byte) != 0xFF)
            return Result<QByteArray>::failure(QStringLiteral("l'intestazione del file JPEG è danneggiata"));
        // Starting from 0xFF makes the loop read at least one byte, then skip padding: FF FF E1
        // gives the code E1.
        quint8 code = 0xFF;
        while (code == 0xFF) {
            if (!device.getChar(&byte))
                return Result<QByteArray>::failure(QStringLiteral("il file JPEG è troncato"));
            code = quint8(byte);
        }
        // The marker is written back without its padding, so the head can be shorter than the
        // bytes read.
        head.append(char(0xFF));
        head.append(char(code));
        // Markers without a length.
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD7))
            continue;
        if (code == 0xD9)
            return head;
        const QByteArray lengthBytes = device.read(2);
        if (lengthBytes.size() != 2)
            return Result<QByteArray>::failure(QStringLiteral("il file JPEG è troncato"));
        // Big-endian, and it counts its own two bytes: 00 10 means 16, so 14 bytes of body follow.
        // Below 2 the body's size would be negative.
        const int length = (quint8(lengthBytes[0]) << 8) | quint8(lengthBytes[1]);
        if (length < 2)
            return Result<QByteArray>::failure(QStringLiteral("l'intestazione del file JPEG è danneggiata"));
        const QByteArray body = device.read(length - 2);
        if (body.size() != length - 2)
            return Result<QByteArray>::failure(QStringLiteral("il file JPEG è troncato"));
        head.append(lengthBytes);
        head.append(body);
        // The compressed picture follows the start-of-scan header: the head ends here.
        if (code == 0xDA)
            return head;
        if (head.size() > MaxHead)
            return Result<QByteArray>::failure(QStringLiteral("l'intestazione del file JPEG è danneggiata"));
    }
}

PhotoFacts exifFacts(const QByteArray &jpeg)
{
    exif::setUpLibrary();
    PhotoFacts facts;
    try {
        auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(jpeg.constData()), jpeg.size());
        if (!image.get())
            return facts;
        image->readMetadata();
        facts = exif::factsOf(image->exifData());
    } catch (const std::exception &) {
        // Damaged or unusual metadata: the photo simply has no facts to give.
        return PhotoFacts();
    }
    return facts;
}

ExifPreview exifPreview(const QByteArray &jpeg)
{
    exif::setUpLibrary();
    ExifPreview preview;
    try {
        auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(jpeg.constData()), jpeg.size());
        if (!image.get())
            return preview;
        image->readMetadata();
        const Exiv2::ExifData &exif = image->exifData();
        if (exif.empty())
            return preview;
        const auto orientation = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
        // A tag can be present without a value, hence the count.
        if (orientation != exif.end() && orientation->count() > 0) {
            const long value = orientation->toLong();
            if (value >= 1 && value <= 8)
                preview.orientation = int(value);
        }
        // Only a JPEG thumbnail is taken: an uncompressed (TIFF) one is rare and larger than the
        // photo's own reduced decode is worth.
        const Exiv2::ExifThumbC thumbnail(exif);
        if (std::string(thumbnail.mimeType()) == "image/jpeg") {
            // The buffer frees its bytes at the end of this block; the QByteArray takes a copy.
            const Exiv2::DataBuf bytes = thumbnail.copy();
            if (bytes.size_ > 0)
                preview.jpeg = QByteArray(reinterpret_cast<const char *>(bytes.pData_), bytes.size_);
        }
    } catch (const std::exception &) {
        // Starts afresh, dropping an orientation read before the exception.
        return ExifPreview();
    }
    return preview;
}

Result<PhotoFacts> readPhotoFacts(const QString &path)
{
    if (isRawFileName(path))
        return readRawFacts(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<PhotoFacts>::failure(file.errorString());
    PhotoFacts facts;
    // Peeked, not read: readJpegHead expects the device at the start and checks these two bytes
    // itself.
    const QByteArray start = file.peek(2);
    if (start.size() == 2 && quint8(start[0]) == 0xFF && quint8(start[1]) == 0xD8) {
        const Result<QByteArray> head = readJpegHead(file);
        if (!head)
            return Result<PhotoFacts>::failure(head.error());
        facts = exifFacts(*head);
    }
    // Set last, because the assignment from exifFacts replaces the whole structure. For a file
    // that is not a JPEG this is the only fact given.
    facts.modified = QFileInfo(file).lastModified();
    return facts;
}

} // namespace confettia
