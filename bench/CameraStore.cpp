// A camera's photos for the goals of thumbnails made from an empty cache; see CameraStore.h.
#include "CameraStore.h"

#include "core/store/StorePaths.h"
#include "core/system/ProgramFolder.h"

#include "Photos.h"

#include <QFile>
#include <QImageReader>

#include <filesystem>
#include <system_error>

using namespace confettia;

namespace bench {
namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// What a camera writes before its picture besides the EXIF block (maker notes, colour profile):
// a head of some tens of kilobytes, all of which is read to reach the picture.
QByteArray withCameraSegments(const QByteArray &jpeg)
{
    const QByteArray body(40000, 'm');
    QByteArray segment;
    segment += char(0xFF);
    segment += char(0xE2);
    segment += char((body.size() + 2) >> 8);
    segment += char((body.size() + 2) & 0xFF);
    segment += body;
    // After the EXIF block, which follows the start marker.
    const int exifEnd = 4 + ((quint8(jpeg[4]) << 8) | quint8(jpeg[5]));
    return jpeg.left(exifEnd) + segment + jpeg.mid(exifEnd);
}

// The variants of the fixture's pictures as cameras write them, made once in the program folder:
// with the camera's thumbnail, and without.
struct Variants
{
    QStringList withThumbnail;
    QStringList without;
};

const Variants &cameraVariants(const Fixture &fx)
{
    static Variants variants;
    if (!variants.withThumbnail.isEmpty())
        return variants;
    const QStringList pictures = fx.storedPhotos();
    const QList<int> orientations = {1, 6};
    for (int i = 0; i < pictures.size(); ++i) {
        const QByteArray photo = readAll(pictures[i]);
        QImageReader reader(pictures[i]);
        reader.setScaledSize(reader.size().scaled(320, 320, Qt::KeepAspectRatio));
        const QByteArray thumbnail = test::cameraThumbnail(reader.read());
        for (int orientation : orientations) {
            for (bool withIt : {true, false}) {
                const test::ExifTags tags{"2023:06:17 15:42:08", "Canon", "Canon EOS R5"};
                const test::CameraExif camera{orientation, withIt ? thumbnail : QByteArray()};
                const QString path = ProgramFolder::filePath(
                    QStringLiteral("provino_%1_%2_%3.jpg").arg(i).arg(orientation).arg(withIt ? "exif" : "nudo"));
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly) || file.write(withCameraSegments(test::withExif(photo, tags, camera))) < 0)
                    qFatal("cannot write %s", qPrintable(path));
                (withIt ? variants.withThumbnail : variants.without) << path;
            }
        }
    }
    return variants;
}

} // namespace

void makeCameraStore(Fixture &fx, const QString &albumName, int cards)
{
    const Variants &variants = cameraVariants(fx);
    (void)ensureStoreFolder(PhotoStoreFolder);
    for (int p = 1; p <= cards; ++p) {
        const QStringList &kind = p % 10 == 0 ? variants.without : variants.withThumbnail;
        const QString &source = kind.at(p % kind.size());
        const QString target = PhotoPath(albumName, p);
        QFile::remove(target);
        std::error_code error;
        std::filesystem::create_hard_link(std::filesystem::path(source.toStdU16String()),
                                          std::filesystem::path(target.toStdU16String()), error);
        if (error && !QFile::copy(source, target))
            qFatal("cannot make %s", qPrintable(target));
    }
}

void removeCameraStore(const QString &albumName, int cards)
{
    for (int p = 1; p <= cards; ++p)
        QFile::remove(PhotoPath(albumName, p));
}

double meanFullDecode(const Fixture &fx)
{
    const QStringList pictures = fx.storedPhotos();
    return medianMillis(3, [&] {
        for (const QString &photo : pictures)
            decodeInFull(photo);
    }) / pictures.size();
}

} // namespace bench
