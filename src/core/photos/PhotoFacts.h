#pragma once
#include "core/system/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QIODevice;

namespace confettia {

// What a photo file says about itself: when it was shot and with which camera (its EXIF tags),
// and when the file was last changed.
struct PhotoFacts
{
    QDateTime shotAt;   // EXIF DateTimeOriginal; invalid when the photo has none
    QString make;       // EXIF Make, trimmed
    QString model;      // EXIF Model, trimmed
    QString serial;     // EXIF BodySerialNumber, trimmed; empty when the camera does not write it
    QDateTime modified; // the file's modification time

    // When the photo was taken as far as it is known: the shooting time, else the file's time.
    QDateTime takenAt() const { return shotAt.isValid() ? shotAt : modified; }
    // "dd/mm/yyyy" of takenAt(); empty when neither time is known.
    QString dateText() const;
    // The camera as a person names it: make and model, the make not repeated.
    QString camera() const;
};

// Make and model joined, the make left out when the model already starts with it or with its
// first word ("Canon" + "Canon EOS R5" gives "Canon EOS R5"; "NIKON CORPORATION" + "NIKON D850"
// gives "NIKON D850"; "SONY" + "ILCE-7M3" gives "SONY ILCE-7M3").
QString cameraName(const QString &make, const QString &model);

// An EXIF date and time ("2023:06:17 15:42:08"); invalid for a blank or malformed text.
QDateTime exifDateTime(const QString &text);

// The head of a JPEG: every segment up to and including the start of the compressed picture,
// where EXIF lives. Reads only those bytes from the device. Fails when the device does not hold
// a JPEG or ends before its picture data starts.
Result<QByteArray> readJpegHead(QIODevice &device);

// The EXIF tags of a JPEG's head (or of a whole JPEG); empty facts when it has none.
PhotoFacts exifFacts(const QByteArray &jpeg);

// What a camera JPEG's EXIF block says about showing the photo small: the picture a camera stores
// in IFD1 (a JPEG of typically 160x120, which has no orientation of its own) and the photo's
// orientation tag, which turns that picture as it turns the photo.
struct ExifPreview
{
    QByteArray jpeg;     // empty when the photo carries no JPEG thumbnail
    int orientation = 1; // EXIF orientation 1..8; 1 when the tag is missing or out of range
};

// The preview of a JPEG's head (or of a whole JPEG); an empty one for damaged metadata.
ExifPreview exifPreview(const QByteArray &jpeg);

// The facts of a photo file: its EXIF tags when it is a JPEG (read from its head only, nothing
// decoded) or a RAW file (by its name: see readRawFacts), and its modification time. Fails when the
// file cannot be opened, when it claims to be a JPEG by its first bytes but its head is broken, or
// when a RAW file's tags cannot be read.
Result<PhotoFacts> readPhotoFacts(const QString &path);

} // namespace confettia
