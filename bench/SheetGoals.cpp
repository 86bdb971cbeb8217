// The contact sheet's thumbnails: the first screen, and every card of an album of camera photos
// (see CameraStore.h), made with an empty cache and then read from it, through the queue the sheet
// uses. Against decoding the photos in full.
#include "Bench.h"
#include "CameraStore.h"

#include "core/photos/ThumbnailCache.h"
#include "core/photos/ThumbnailQueue.h"
#include "core/sheet/ContactSheetModel.h"
#include "core/store/StorePaths.h"
#include "core/system/ProgramFolder.h"

#include "ui/sheet/Provini.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>

using namespace confettia;

namespace bench {
namespace {

constexpr int SheetCards = 1000;
constexpr int FirstScreen = 40;
const QString SheetAlbum = QStringLiteral("Provini Villa Medicea");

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
    makeCameraStore(fx, SheetAlbum, cards);
    QList<int> all, firstScreen;
    for (int p = 1; p <= cards; ++p)
        all << p;
    firstScreen = all.mid(0, FirstScreen);
    const QString cache = ThumbnailCache::pathFor(SheetAlbum);
    const auto emptyCache = [&] { QFile::remove(cache); };

    const double fullDecode = meanFullDecode(fx);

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
