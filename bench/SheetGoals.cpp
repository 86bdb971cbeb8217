// The contact sheet's thumbnails on an album of camera photos (see CameraStore.h): the first screen
// of the sheet itself at a laptop's size, and every card through the queue the sheet uses, made with
// an empty cache and then read from it. Against decoding the photos in full.
#include "Bench.h"
#include "CameraStore.h"

#include "core/photos/ThumbnailCache.h"
#include "core/photos/ThumbnailQueue.h"
#include "core/sheet/ContactSheetModel.h"
#include "core/store/StorePaths.h"
#include "core/system/ProgramFolder.h"

#include "ui/sheet/ContactSheetView.h"
#include "ui/sheet/Provini.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

using namespace confettia;

namespace bench {
namespace {

constexpr int SheetCards = 1000;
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

// The contact sheet on album `albumName`, opened at a laptop's size and shown.
std::unique_ptr<TfrmProvini> openSheet(const QString &albumPath, const QString &albumName)
{
    auto sheet = std::make_unique<TfrmProvini>(albumPath, albumName);
    if (!sheet->load())
        qFatal("the contact sheet could not read the album");
    sheet->setWindowState(Qt::WindowNoState);
    sheet->resize(1366, 728);
    sheet->show();
    return sheet;
}

bool hasThumbnail(const QModelIndex &cell)
{
    return !cell.data(Qt::DecorationRole).value<QImage>().isNull() || cell.data(ContactSheetModel::NoPhotoRole).toBool();
}

// Lets the sheet work until `done` holds, looked at whenever a cell changes (and every few
// milliseconds besides). The wait takes no processor time from the sheet's threads: on a two-core
// machine a loop that polled would take a core from them.
void waitFor(const TfrmProvini &sheet, const std::function<bool()> &done)
{
    QEventLoop loop;
    const auto look = [&] {
        if (done())
            loop.quit();
    };
    QObject::connect(sheet.model(), &QAbstractItemModel::dataChanged, &loop, look);
    QTimer again;
    QObject::connect(&again, &QTimer::timeout, &loop, look);
    again.start(5);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [] { qFatal("the contact sheet did not show its thumbnails"); });
    deadline.start(60000);
    QTimer::singleShot(0, &loop, look);
    loop.exec();
}

// Opens the contact sheet on the fixture's large album and waits until every cell in sight has its
// thumbnail (or is known to have no photo).
void openLargeSheet(Fixture &fx)
{
    const std::unique_ptr<TfrmProvini> sheet = openSheet(fx.albumPath(), fx.albumName());
    waitFor(*sheet, [&] { return hasThumbnail(sheet->model()->index(0)); });
    // The rest of the first screen arrives with the first.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Opens the contact sheet on `albumName` and waits until every cell in sight shows its thumbnail:
// what the user waits for. The sheet is handed back still open, so that closing it (which waits for
// the thumbnails of the next screen under way) is not timed.
std::unique_ptr<TfrmProvini> showFirstScreen(const QString &albumPath, const QString &albumName)
{
    std::unique_ptr<TfrmProvini> sheet = openSheet(albumPath, albumName);
    const auto *view = sheet->findChild<ContactSheetView *>(QStringLiteral("lstProvini"));
    waitFor(*sheet, [&] {
        const QList<int> rows = view->visibleRows();
        return !rows.isEmpty() && std::all_of(rows.cbegin(), rows.cend(), [&](int row) { return hasThumbnail(sheet->model()->index(row)); });
    });
    return sheet;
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
    const QString sheetAlbum = fx.makeAlbum(SheetAlbum, cards, 0);
    makeCameraStore(fx, SheetAlbum, cards);
    QList<int> all;
    for (int p = 1; p <= cards; ++p)
        all << p;
    const QString cache = ThumbnailCache::pathFor(SheetAlbum);
    const auto emptyCache = [&] { QFile::remove(cache); };

    const double fullDecode = meanFullDecode(fx);

    // Every run reads the photos as the baseline does, from the page cache (they were just
    // written); from a cold disk the baseline would read whole files where the thumbnails read
    // a photo's head, or one photo in ten.
    // The first screen is the sheet's own (28 cells at a laptop's size), timed from opening it
    // until the last of them shows its thumbnail, with the sheet asking for them as it does: the
    // cells in sight first, then the next screen.
    std::unique_ptr<TfrmProvini> shown;
    const double first = medianMillis(5, [&] { shown = showFirstScreen(sheetAlbum, SheetAlbum); }, [&] {
        shown.reset();
        emptyCache();
    });
    shown.reset();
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
