// The album book: 150 photos of 24 megapixels shot in 7 scenes, laid out on 60 pages of 30 × 30
// cm, one photo moved to the next page with both pages laid out again; how much of the pages' safe
// areas the photos cover, and how the book reads: scenes apart, key photos alone, photo counts
// even, spreads varied. The timings against one full decode of one of the fixture's photos.
// Apart, its window on a book of 100 pages of 6 photos at a laptop's 1366 × 768: the peak memory it
// takes while every spread is brought into the strip's view in turn, against what one screen of its
// pictures takes as decoded pixels.
#include "Bench.h"
#include "BenchDesktop.h"

#include "core/book/BookStatistics.h"
#include "core/book/Book.h"
#include "core/book/BookEdits.h"
#include "core/book/BookFile.h"
#include "core/book/BookLayout.h"
#include "core/book/BookPhotos.h"
#include "core/store/AlbumFile.h"
#include "core/store/StorePaths.h"
#include "ui/book/Impaginazione.h"
#include "ui/book/SpreadPictures.h"
#include "ui/book/SpreadStrip.h"
#include "ui/book/SpreadView.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <algorithm>

using namespace confettia;

namespace bench {
namespace {

constexpr int BookPhotos = 150;
constexpr int BookPages = 60;
constexpr double LowestPageGoal = 0.55;
// The day's scenes, in order: getting ready, ceremony, ..., party; 150 photos in all.
constexpr int SceneSizes[] = {12, 40, 8, 26, 30, 18, 16};
constexpr double VarietyGoal = 0.33;
constexpr double LeastFrontToBack = 0.8;
constexpr double MostFrontToBack = 1.25;

// Two thirds landscape 3:2, a quarter portrait 2:3, the rest 16:9 and 1:1, all of about 24
// megapixels, in an order shuffled the same way every run, as a wedding's picks come.
QList<BookPhoto> bookPhotos()
{
    QList<QSize> sizes;
    const int landscapes = BookPhotos * 2 / 3;
    const int portraits = BookPhotos / 4;
    const int rest = BookPhotos - landscapes - portraits;
    for (int i = 0; i < BookPhotos; ++i) {
        if (i < landscapes)
            sizes << QSize(6000, 4000);
        else if (i < landscapes + portraits)
            sizes << QSize(4000, 6000);
        else
            sizes << ((i - landscapes - portraits) < (rest + 1) / 2 ? QSize(6528, 3672) : QSize(4896, 4896));
    }
    quint32 state = 20240615;
    for (int i = BookPhotos - 1; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        std::swap(sizes[i], sizes[int(state % quint32(i + 1))]);
    }
    // Shooting times as the stored photos' EXIF gives them: 5 to 40 s apart within a scene, 30 to
    // 90 minutes between scenes.
    QList<QDateTime> times;
    QDateTime at(QDate(2023, 6, 17), QTime(10, 0));
    for (int scene = 0; scene < int(std::size(SceneSizes)); ++scene) {
        for (int k = 0; k < SceneSizes[scene]; ++k) {
            state = state * 1664525u + 1013904223u;
            at = at.addSecs(k == 0 && scene > 0 ? 30 * 60 + qint64(state >> 8) % (60 * 60 + 1) : 5 + qint64(state >> 8) % 36);
            times << at;
        }
    }
    QList<BookPhoto> photos;
    for (int i = 0; i < BookPhotos; ++i) {
        BookPhoto photo;
        photo.position = i + 1;
        photo.code = QStringLiteral("DSC_%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        photo.title = QStringLiteral("Foto %1").arg(i + 1);
        photo.size = sizes[i];
        photo.shotAt = times[i];
        photos.push_back(photo);
    }
    return photos;
}

std::vector<Figure> bookGoals(Fixture &fx)
{
    const double decode = medianMillis(3, [&] { decodeInFull(fx.bigPhoto()); });

    BookFormat format;
    format.pageSize = 0; // 30 × 30 cm
    format.pages = BookPages;
    const QList<BookPhoto> photos = bookPhotos();
    BookLayout laidOut;
    const double layout = medianMillis(5, [&] { laidOut = layOutBook(fx.albumName(), photos, format); });
    if (!laidOut.ok())
        qFatal("the book's photos were not laid out: %s", qPrintable(laidOut.tooMany->text()));
    const Book &book = laidOut.book;

    // The first photo that can go to the next page: the last of a page followed by one with room.
    std::optional<PhotoPlace> moved;
    for (int number = 1; number < book.pages.size() && !moved; ++number) {
        const int count = int(book.page(number).photos.size());
        if (count > 1 && book.page(number + 1).photos.size() < format.maxPerPage)
            moved = PhotoPlace{number, count - 1};
    }
    if (!moved)
        qFatal("no photo of the book can move to the next page");
    // On a copy, as the window keeps the book before each edit for undo.
    const double edit = medianMillis(21, [&] {
        Book edited = book;
        if (!movePhoto(edited, *moved, Towards::NextPage).ok())
            qFatal("the move to the next page was refused");
        keep(&edited);
    });

    const double mean = meanCoverage(book);
    const double lowest = lowestCoverage(book);
    Figure coverage{QStringLiteral("book_coverage"), mean, 1, 0.80, Unit::Share};
    coverage.atLeast = true;
    coverage.alsoMet = lowest >= LowestPageGoal;
    coverage.note = QStringLiteral("lowest page %1 (>=%2)").arg(lowest, 0, 'f', 3).arg(LowestPageGoal);

    const BookDesign design = bookDesign(book);
    Figure sceneMix{QStringLiteral("book_scene_mix"), 1 - double(design.mixedScenePages) / book.pages.size(), 1, 1, Unit::Share};
    sceneMix.atLeast = true;
    sceneMix.note = QStringLiteral("pages of two scenes %1 (=0)").arg(design.mixedScenePages);
    Figure variety{QStringLiteral("book_variety"), design.varietyShare, 1, VarietyGoal, Unit::Share};
    variety.atLeast = true;
    variety.alsoMet = design.repeatedSpreads == 0;
    variety.note = QStringLiteral("identical consecutive spreads %1 (=0)").arg(design.repeatedSpreads);
    Figure balance{QStringLiteral("book_balance"), design.largestCountOff, 1, 1, Unit::Share};
    balance.alsoMet = design.frontToBack >= LeastFrontToBack && design.frontToBack <= MostFrontToBack;
    balance.note = QStringLiteral("average %1 a page; front/back %2 (%3-%4)")
                       .arg(design.averagePerPage, 0, 'f', 2)
                       .arg(design.frontToBack, 0, 'f', 3)
                       .arg(LeastFrontToBack)
                       .arg(MostFrontToBack);
    Figure keyPhotos{QStringLiteral("book_key_photos"), design.keyScenes > 0 ? double(design.keyScenesOpenedAlone) / design.keyScenes : 0,
                     1, 1, Unit::Share};
    keyPhotos.atLeast = true;
    keyPhotos.note = QStringLiteral("%1 of %2 scenes of 6+ photos").arg(design.keyScenesOpenedAlone).arg(design.keyScenes);

    return {
        {QStringLiteral("book_layout"), layout, decode, 0.1},
        {QStringLiteral("book_edit"), edit, decode, 0.01},
        coverage,
        sceneMix,
        variety,
        balance,
        keyPhotos,
    };
}

const Register registered(80, bookGoals);

constexpr int WindowPages = 100;
constexpr int WindowPhotosPerPage = 6;
const QString WindowAlbum = QStringLiteral("Libro lungo");

// An album of `cards` marked cards, each with one of the fixture's stored photos.
QString makeWindowAlbum(Fixture &fx, int cards)
{
    const QString path = fx.makeAlbum(WindowAlbum, cards, 0);
    {
        auto album = AlbumFile::OpenExisting(path, AlbumFile::Access::Write);
        if (!album)
            qFatal("the book's album cannot be opened: %s", qPrintable(album.error()));
        for (int position = 1; position <= cards; ++position) {
            if (!album.value()->WriteMark(position, true, AlbumFile::Sync::Later))
                qFatal("card %d cannot be marked", position);
        }
        (void)album.value()->PutOnDisk();
    }
    for (int position = 1; position <= cards; ++position)
        Fixture::linkOrCopy(fx.storedPhotos().at((position - 1) % fx.storedPhotos().size()), PhotoPath(WindowAlbum, position));
    return path;
}

// The bytes of a photo of upright size `size` decoded to `side` pixels on its long side, never
// enlarged.
double decodedBytes(const QSize &size, int side)
{
    const QSize shown = size.width() > side || size.height() > side ? size.scaled(side, side, Qt::KeepAspectRatio) : size;
    return double(shown.width()) * shown.height() * 4;
}

// What one screen of the window's pictures takes as decoded pixels: the photos of the large spread
// at the size it shows them, and those of every spread in sight in the strip at the strip's size.
double screenPictureBytes(const TfrmImpaginazione &window)
{
    const Book &book = window.book();
    double bytes = 0;
    const int large = window.imgDoppiaPagina->pictureSide();
    for (const PlacedPhoto &placed : book.spreadPhotos(window.currentSpread()))
        bytes += decodedBytes(placed.photo.size, large);
    const int small = int(SpreadStripDelegate::PictureSide * window.devicePixelRatioF());
    for (const int row : window.lstDoppiePagine->visibleRows()) {
        for (const PlacedPhoto &placed : book.spreadPhotos(row))
            bytes += decodedBytes(placed.photo.size, small);
    }
    return bytes;
}

// Lets the window run until every picture it asked for has arrived and is painted.
void settle(TfrmImpaginazione &window)
{
    QCoreApplication::processEvents();
    window.pictures()->finish();
    if (!window.pictures()->settled())
        qFatal("the album book's pictures did not arrive");
    QCoreApplication::processEvents();
}

std::vector<Figure> bookWindowGoals(Fixture &fx)
{
    // Fewer pages on a small album, so that a smoke run stays quick.
    const int pages = std::clamp(fx.cards() / 1000 * 2, 10, WindowPages);
    const int cards = pages * WindowPhotosPerPage;
    const QString albumPath = makeWindowAlbum(fx, cards);
    const Result<AlbumPhotos> album = readAlbumPhotos(albumPath, WindowAlbum);
    if (!album || album->marked.size() != cards)
        qFatal("the book's album was not read");
    BookFormat format;
    format.pages = pages;
    format.maxPerPage = WindowPhotosPerPage;
    const BookLayout laidOut = layOutBook(WindowAlbum, album->marked, format);
    if (!laidOut.ok())
        qFatal("the long book was not laid out: %s", qPrintable(laidOut.tooMany->text()));
    for (const BookPage &page : laidOut.book.pages) {
        if (page.photos.size() != WindowPhotosPerPage)
            qFatal("a page of the long book does not hold %d photos", WindowPhotosPerPage);
    }
    if (const Status saved = saveBook(laidOut.book); !saved)
        qFatal("the long book was not saved: %s", qPrintable(saved.error()));

    // The window says nothing on a book that follows its album's marks.
    BenchDesktop desktop([](const QString &) { return false; });
    TfrmImpaginazione window(albumPath, WindowAlbum);
    if (!window.load())
        qFatal("the album book's window did not open");
    window.setWindowState(Qt::WindowNoState);
    window.resize(1366, 728);
    window.show();
    settle(window);

    const int spreads = window.book().spreadCount();
    double screen = 0;
    const double memory = double(peakResidentAdded(1, [&] {
        for (int spread = 0; spread < spreads; ++spread) {
            window.showSpread(spread);
            settle(window);
            if (spread == spreads / 2)
                screen = screenPictureBytes(window);
        }
    }));
    window.close();
    return {{QStringLiteral("book_window_memory"), memory, screen, 2.0, Unit::Bytes}};
}

const Register windowRegistered(82, bookWindowGoals);

} // namespace
} // namespace bench
