// The couple's gallery of a wedding's thousand camera photos (see CameraStore.h): writing it whole
// (two pictures of every photo, the page and its data) against the plainest way of making the
// pictures (each photo decoded whole and upright, scaled with Qt's smooth transform to 2,048 and to
// 480 pixels, both written as JPEG, one after another on one thread); the folder's size a photo
// against a bound; and the memory writing it takes at its peak against two decoded photos.
//
// The plain way takes about half a second a photo of 24 megapixels, ten minutes for the thousand:
// it is timed on a sample of the photos, the camera store's variants each met alike, and counted
// once per photo.
#include "Bench.h"
#include "CameraStore.h"

#include "TestFolder.h"

#include "core/gallery/GalleryPictures.h"
#include "core/gallery/GalleryWriter.h"
#include "core/store/StorePaths.h"
#include "core/system/ProgramFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>

using namespace confettia;

namespace bench {
namespace {

constexpr int GalleryPhotos = 1000;
// The plain way's sample: two rounds of the camera store's dozen variants.
constexpr int PlainSample = 24;
// The folder's size a photo, at most.
constexpr double BytesPerPhotoBound = 0.6e6;
const QString GalleryAlbum = QStringLiteral("Galleria Villa Medicea");

// A picture as the plainest writer makes it, JPEG at the gallery's quality, into a file.
void writePlain(const QImage &picture, const QString &path)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(GalleryJpegQuality);
    if (!writer.write(picture))
        qFatal("plain picture not written: %s", qPrintable(writer.errorString()));
}

// The plainest way of making the two pictures of a photo.
void plainPictures(const QString &photo, const QString &folder, int n)
{
    QImageReader reader(photo);
    reader.setAutoTransform(true);
    const QImage full = reader.read();
    if (full.isNull())
        qFatal("cannot read %s", qPrintable(photo));
    const QImage large = full.scaled(GalleryLargeSide, GalleryLargeSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QImage small = full.scaled(GallerySmallSide, GallerySmallSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    writePlain(large, QDir(folder).filePath(QStringLiteral("grande_%1.jpg").arg(n)));
    writePlain(small, QDir(folder).filePath(QStringLiteral("piccola_%1.jpg").arg(n)));
}

std::vector<Figure> galleryGoals(Fixture &fx)
{
    const int photos = std::min(GalleryPhotos, fx.cards());
    const QString albumPath = fx.makeAlbum(GalleryAlbum, photos, 0);
    makeCameraStore(fx, GalleryAlbum, photos);
    const QString ours = ProgramFolder::filePath(QStringLiteral("Gallerie/Villa Medicea"));
    const QString plain = ProgramFolder::filePath(QStringLiteral("Galleria_piana"));
    QDir().mkpath(plain);

    GalleryRequest request;
    request.albumPath = albumPath;
    request.albumName = GalleryAlbum;
    request.settings = {QStringLiteral("Villa Medicea"), QStringLiteral("Scegliete le foto per l'album."), 60, QString()};
    request.folder = ours;
    GalleryOutcome outcome;
    const auto writeOurs = [&] {
        const std::atomic<bool> cancelled{false};
        outcome = writeGallery(request, {}, cancelled);
        if (!outcome.written() || outcome.photos != photos)
            qFatal("gallery not written: %s", qPrintable(outcome.failure));
    };
    const int sample = std::min(PlainSample, photos);
    const auto writePlainSample = [&] {
        for (int n = 1; n <= sample; ++n)
            plainPictures(PhotoPath(GalleryAlbum, n), plain, n);
    };
    const auto emptyOurs = [&] { QDir(ours).removeRecursively(); };
    const auto emptyPlain = [&] {
        QDir dir(plain);
        for (const QString &name : dir.entryList(QDir::Files))
            dir.remove(name);
    };

    // Memory first, before the timings leave freed memory in the process to reuse.
    emptyOurs();
    const double memory = double(peakResidentAdded(1, writeOurs));
    const double twoPhotos = 2 * fx.options().megapixels * 1e6 * 4;

    // Each writes as much again as it reads, so the two are timed in turns. A run of the gallery
    // writes a thousand photos twice over: one after the warm-up is enough.
    const MillisPair timed = medianMillisInTurns(1, writeOurs, emptyOurs, writePlainSample, emptyPlain);
    const double plainAll = timed.b / sample * photos;
    const double bytesPerPhoto = double(test::folderBytes(ours)) / photos;

    emptyOurs();
    QDir(plain).removeRecursively();
    QDir(ProgramFolder::filePath(QStringLiteral("Gallerie"))).removeRecursively();
    removeCameraStore(GalleryAlbum, photos);
    QFile::remove(albumPath);
    return {
        {QStringLiteral("gallery_write"), timed.a, plainAll, 0.15},
        {QStringLiteral("gallery_size"), bytesPerPhoto, BytesPerPhotoBound, 1.0, Unit::Bytes, false, true,
         QStringLiteral("a photo")},
        {QStringLiteral("gallery_memory"), memory, twoPhotos, 1.0, Unit::Bytes},
    };
}

const Register registered(88, galleryGoals);

} // namespace
} // namespace bench
