#pragma once
#include "core/editor/CardPhoto.h"
#include "core/photos/PhotoFacts.h"
#include "core/system/Result.h"

#include <QByteArray>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

namespace confettia {

// Whether a file is a camera's RAW file by its extension, in any case: .cr2 .cr3 .nef .arw .raf
// .orf .rw2 .dng.
bool isRawFileName(const QString &fileName);

// Of a folder's file names, the RAW files that have a JPEG (.jpg or .jpeg) of the same base name
// beside them, in any case: a camera set to RAW plus JPEG writes both. Only a candidate: two
// cameras of a wedding (a second shooter's body) write the same names too; see sameShot.
QSet<QString> rawFilesWithJpegTwin(const QStringList &fileNames);

// Whether a RAW file and a JPEG of the same base name are one shot of a camera set to RAW plus
// JPEG, so that the JPEG alone is the photo: both carry a shooting time and a camera, and they
// agree, the body's serial number too when both carry one. A file that says nothing of when or
// with what it was shot is no evidence: such a pair is two photos.
bool sameShot(const PhotoFacts &raw, const PhotoFacts &jpeg);

// A RAW file's facts from its own EXIF tags (shooting time, make, model) and its modification
// time. The file is mapped, not read: only the pages holding the tags are. Fails when the file
// cannot be opened or is no RAW file the EXIF library knows.
Result<PhotoFacts> readRawFacts(const QString &path);

// The photo a RAW file gives: the largest JPEG preview the camera embedded in it (cameras embed
// one of full or nearly full size), kept as a JPEG file of its own. The preview's compressed
// picture and its segments are kept byte for byte; its EXIF block, if any, is replaced by one
// holding the RAW's Orientation, DateTimeOriginal, Make and Model, so that the photo shows upright
// and says when and with what it was shot, as a camera's JPEG does.
class RawPreview
{
public:
    // Reads the RAW file's tags and the heads of its previews; the previews' pictures are not read
    // until the photo is stored. Fails when the file cannot be read or holds no JPEG preview that
    // the program can show.
    static Result<RawPreview> read(const QString &path);

    // The RAW's orientation tag (1..8), 0 when it has none.
    int orientation() const { return m_orientation; }
    const PhotoFacts &facts() const { return m_facts; }

    // Bytes of the photo as the store holds it.
    qint64 size() const { return m_head.size() + m_pictureLength; }
    // The whole photo.
    Result<QByteArray> bytes() const;
    // Its first `count` bytes (all of them for a shorter photo).
    Result<QByteArray> firstBytes(qint64 count) const;
    // Writes the photo to `path` as writeFileReplacing writes a file, the picture's bytes taken
    // from the RAW file as they come. On a failure, `sourceFailed` (when given) tells whether the
    // RAW file could not be read, rather than `path` written.
    Status store(const QString &path, bool *sourceFailed = nullptr) const;

private:
    RawPreview() = default;
    Status writePicture(QIODevice &to, bool &sourceFailed, qint64 limit = -1) const;

    QString m_path;
    PhotoFacts m_facts;
    int m_orientation = 0;
    QByteArray m_head; // start of image, our EXIF block, the preview's other segments
    // The compressed picture, from the preview's start of scan to its end: a byte range of the RAW
    // file, or bytes the EXIF library took out of a preview it had to unpack.
    qint64 m_pictureAt = 0;
    qint64 m_pictureLength = 0;
    QByteArray m_unpacked;
    std::shared_ptr<const void> m_owner; // keeps the library's bytes m_unpacked lies in
};

// A picture file the user picked: a RAW file (by its name) gives its embedded preview, upright;
// any other file is read as CardPhoto::fromFile reads it.
Result<CardPhoto> loadPictureFile(const QString &path, const QSize &previewFrame);

} // namespace confettia
