// The contact sheet's thumbnails: the first screen, and every card of an album, made with an empty
// cache and then read from it, through the queue the sheet uses. Against decoding the photos in full.
#include "Bench.h"

#include "core/photos/ThumbnailCache.h"
#include "core/photos/ThumbnailQueue.h"
#include "core/sheet/ContactSheetModel.h"
#include "core/store/StorePaths.h"
#include "core/system/ProgramFolder.h"

#include "ui/sheet/Provini.h"

#include "Photos.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>

#include <filesystem>
#include <system_error>

using namespace confettia;

namespace bench {
namespace {

constexpr int SheetCards = 1000;
constexpr int FirstScreen = 40;
const QString SheetAlbum = QStringLiteral("Provini Villa Medicea");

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

// The photo store of an album of `cards` cards, as a camera's photos: each with its EXIF block
// (shooting time, camera, orientation, and the 160x120 thumbnail with black bars that cameras
// store), but one in ten without a thumbnail (a photo saved by an editor that dropped it).
// Made from the fixture's photos in a dozen variants; the cards' files are links to them, so that
// a thousand photos of 24 megapixels cost the disk a dozen.
void makeSheetStore(Fixture &fx, int cards)
{
    const QStringList pictures = fx.storedPhotos();
    const QList<int> orientations = {1, 6};
    QStringList withThumbnail, without;
    for (int i = 0; i < pictures.size(); ++i) {
        const QByteArray photo = readAll(pictures[i]);
        QImageReader reader(pictures[i]);
        reader.setScaledSize(reader.size().scaled(320, 320, Qt::KeepAspectRatio));
        const QByteArray thumbnail = confettia::test::cameraThumbnail(reader.read());
        for (int orientation : orientations) {
            for (bool withIt : {true, false}) {
                const confettia::test::ExifTags tags{"2023:06:17 15:42:08", "Canon", "Canon EOS R5"};
                const confettia::test::CameraExif camera{orientation, withIt ? thumbnail : QByteArray()};
                const QString path = ProgramFolder::filePath(
                    QStringLiteral("provino_%1_%2_%3.jpg").arg(i).arg(orientation).arg(withIt ? "exif" : "nudo"));
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly) || file.write(withCameraSegments(confettia::test::withExif(photo, tags, camera))) < 0)
                    qFatal("cannot write %s", qPrintable(path));
                (withIt ? withThumbnail : without) << path;
            }
        }
    }
    (void)ensureStoreFolder(PhotoStoreFolder);
    for (int p = 1; p <= cards; ++p) {
        const QStringList &variants = p % 10 == 0 ? without : withThumbnail;
        const QString &source = variants.at(p % variants.size());
        const QString target = PhotoPath(SheetAlbum, p);
        QFile::remove(target);
        std::error_code error;
        std::filesystem::create_hard_link(std::filesystem::path(source.toStdU16String()),
                                          std::filesystem::path(target.toStdU16String()), error);
        if (error && !QFile::copy(source, target))
            qFatal("cannot make %s", qPrintable(target));
    }
}

// Asks a new queue for `positions`, as the sheet does when it opens, and waits for them all.
void showCells(const QList<int> &positions)
{
    ThumbnailQueue queue(SheetAlbum);
    QEventLoop loop;
    qsizetype ready = 0;
    QObject::connect(&queue, &ThumbnailQueue::thumbnailReady, &loop, [&](int position, const QImage &image) {
        if (image.isNull())
            qFatal("no thumbnail for card %d", position);
        if (++ready == positions.size())
            loop.quit();
    });
    queue.request(positions);
    loop.exec();
}

// Opens the contact sheet on the fixture's large album at a laptop's size and waits until every
// cell in sight has its thumbnail (or is known to have no photo).
void openLargeSheet(Fixture &fx)
{
    TfrmProvini sheet(fx.albumPath(), fx.albumName());
    if (!sheet.load())
        qFatal("the contact sheet could not read the album");
    sheet.setWindowState(Qt::WindowNoState);
    sheet.resize(1366, 728);
    sheet.show();
    const QDeadlineTimer deadline(60000);
    const auto allShown = [&sheet] {
        QCoreApplication::processEvents();
        const QModelIndex first = sheet.model()->index(0);
        return !first.data(Qt::DecorationRole).value<QImage>().isNull() || first.data(ContactSheetModel::NoPhotoRole).toBool();
    };
    while (!allShown()) {
        if (deadline.hasExpired())
            qFatal("the contact sheet showed no thumbnail");
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // The rest of the first screen arrives with the first.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

std::vector<Figure> sheetGoals(Fixture &fx)
{
    // The sheet's memory on the large album, with its thumbnails kept in the cache by an earlier
    // look at the same cards (made here through the queue, so that the sheet's own run is the
    // first to grow the heap).
    {
        ThumbnailQueue queue(fx.albumName());
        for (int p = 1; p <= 200 && p <= fx.cards(); ++p)
            (void)queue.thumbnailFor(p);
    }
    const double sheetMemory = double(peakResidentAdded(1, [&] { openLargeSheet(fx); }));

    const int cards = std::min(SheetCards, fx.cards());
    fx.makeAlbum(SheetAlbum, cards, 0);
    makeSheetStore(fx, cards);
    QList<int> all, firstScreen;
    for (int p = 1; p <= cards; ++p)
        all << p;
    firstScreen = all.mid(0, FirstScreen);
    const QString cache = ThumbnailCache::pathFor(SheetAlbum);
    const auto emptyCache = [&] { QFile::remove(cache); };

    // One full decode of a photo, the mean of the fixture's pictures.
    const QStringList pictures = fx.storedPhotos();
    const double fullDecode = medianMillis(3, [&] {
        for (const QString &photo : pictures)
            decodeInFull(photo);
    }) / pictures.size();

    // Every run reads the photos as the baseline does, from the page cache (they were just
    // written); from a cold disk the baseline would read whole files where the thumbnails read
    // a photo's head, or one photo in ten.
    const double first = medianMillis(5, [&] { showCells(firstScreen); }, emptyCache);
    const double cold = medianMillis(3, [&] { showCells(all); }, emptyCache);
    const double warm = medianMillis(5, [&] { showCells(all); });

    return {
        {QStringLiteral("sheet_first_screen"), first, fullDecode, 0.5},
        {QStringLiteral("sheet_all_cold"), cold, fullDecode * cards, 0.03},
        {QStringLiteral("sheet_all_warm"), warm, fullDecode * cards, 0.005},
        {QStringLiteral("sheet_memory"), sheetMemory, double(fx.albumBytes()), 0.25, Unit::Bytes},
    };
}

const Register registered(70, sheetGoals);

} // namespace
} // namespace bench
