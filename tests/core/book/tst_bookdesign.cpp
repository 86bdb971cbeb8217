// The album book laid out as a designer would: the day told scene by scene, each scene's first
// photo given a page, photo counts even from the front of the book to its back, spreads that vary,
// no page emptier than it must be; the photographer's own choices of room kept by the layout, the
// edits and the saved file; the shooting times read from the stored photos.
#include "core/book/BookEdits.h"
#include "core/book/BookFile.h"
#include "core/book/BookFollowing.h"
#include "core/book/BookOpening.h"
#include "core/book/BookPhotos.h"
#include "core/book/BookRules.h"
#include "core/book/BookStatistics.h"
#include "core/book/Scenes.h"
#include "core/book/SpreadPlanning.h"
#include "core/store/StorePaths.h"

#include "BookAlbum.h"
#include "Photos.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cmath>

using namespace confettia;
using namespace confettia::test;

namespace {

constexpr double Tolerance = 1e-6;

QSize sizeOf(QChar shape)
{
    switch (shape.unicode()) {
    case 'L': return {6000, 4000};
    case 'P': return {4000, 6000};
    case 'W': return {6400, 3600};
    case 'S': return {5000, 5000};
    default: return {9000, 3000}; // A, a panorama
    }
}

// A wedding day: photos of the shapes `shapes` names (L 3:2, P 2:3, W 16:9, S square, A 3:1, the
// pattern repeated), card n coded "Abiti n", shot in scenes of the sizes given: 30 s apart within a
// scene, 45 minutes between scenes. `rooms`, when given, sets each photo's room by hand: "." the
// book decides, "s" shared, "a" alone ("Foto da sola"), "f" "Pagina intera", "d" "Doppia pagina".
struct Day
{
    QList<BookPhoto> photos;
    QList<int> sceneOf; // by photo index
    QList<int> sceneSizes;
};

Day dayOf(const QString &shapes, const QList<int> &scenes, const QString &rooms = QString())
{
    Day day;
    day.sceneSizes = scenes;
    QDateTime at(QDate(2022, 6, 18), QTime(10, 0));
    for (int scene = 0; scene < scenes.size(); ++scene) {
        for (int k = 0; k < scenes[scene]; ++k) {
            at = at.addSecs(k == 0 && scene > 0 ? 45 * 60 : 30);
            const int i = int(day.photos.size());
            BookPhoto photo;
            photo.position = i + 1;
            photo.code = QStringLiteral("Abiti %1").arg(i + 1);
            photo.title = QStringLiteral("Titolo %1").arg(i + 1);
            photo.size = sizeOf(shapes[i % shapes.size()]);
            photo.shotAt = at;
            const QChar room = i < rooms.size() ? rooms[i] : QLatin1Char('.');
            photo.roomByHand = room != u'.' && room != u'd';
            photo.room = room == u'a' ? PhotoRoom::Alone : room == u'f' ? PhotoRoom::FullPage : PhotoRoom::Shared;
            photo.doublePage = room == u'd';
            day.photos << photo;
            day.sceneOf << scene;
        }
    }
    return day;
}

// The scene of the photo of card `position`, and whether it is its scene's first or last.
int sceneOf(const Day &day, const BookPhoto &photo)
{
    return day.sceneOf.at(photo.position - 1);
}
bool opensScene(const Day &day, int index)
{
    return index == 0 || day.sceneOf[index - 1] != day.sceneOf[index];
}
bool endsScene(const Day &day, int index)
{
    return index + 1 == day.sceneOf.size() || day.sceneOf[index + 1] != day.sceneOf[index];
}

// The trees of a spread's two pages; "" for a side without a page.
QStringList treesOf(const Book &book, int spread)
{
    const SpreadPages pages = pagesOfSpread(spread, int(book.pages.size()));
    QStringList trees;
    for (int number : {pages.left, pages.right})
        trees << (number ? book.page(number).tree : QString());
    return trees;
}

bool alone(const Book &book, const BookPhoto &photo)
{
    const std::optional<PhotoPlace> place = book.placeOf(photo);
    return place && book.page(place->page).photos.size() == 1;
}

// A small stored photo whose EXIF gives the shooting time `dateTime` ("2022:06:18 11:02:03"); none
// when it is empty.
QByteArray photoShotAt(const QByteArray &dateTime, const QSize &size = QSize(60, 40))
{
    const QByteArray jpeg = jpegBytes(halves(size, Qt::red, Qt::blue));
    return dateTime.isEmpty() ? jpeg : withExif(jpeg, ExifTags{dateTime, "Canon", "Canon EOS R5"});
}

void writeStoredPhoto(const QString &album, int position, const QByteArray &bytes)
{
    QDir().mkpath(ProgramFolder::filePath(PhotoStoreFolder));
    QFile file(PhotoPath(album, position));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(bytes) == bytes.size());
}

// The JSON of a saved book with one change made to its first page's first photo.
QByteArray withFirstPhotoChanged(const QByteArray &content, const std::function<void(QJsonObject &)> &change)
{
    QJsonObject root = QJsonDocument::fromJson(content).object();
    QJsonArray pages = root.value(QStringLiteral("pages")).toArray();
    QJsonObject page = pages[0].toObject();
    QJsonArray photos = page.value(QStringLiteral("photos")).toArray();
    QJsonObject photo = photos[0].toObject();
    change(photo);
    photos[0] = photo;
    page.insert(QStringLiteral("photos"), photos);
    pages[0] = page;
    root.insert(QStringLiteral("pages"), pages);
    return QJsonDocument(root).toJson();
}

} // namespace

class TestBookDesign : public QObject
{
    Q_OBJECT

private slots:
    void scenes_data();
    void scenes();
    void designRules_data();
    void designRules();
    void rooms_data();
    void rooms();
    void layingOutAgain();
    void fullPageFrames_data();
    void fullPageFrames();
    void savedRooms_data();
    void savedRooms();
    void editsAroundRooms_data();
    void editsAroundRooms();
    void shootingTimes();
    void designFigures();
};

void TestBookDesign::scenes_data()
{
    QTest::addColumn<QStringList>("times"); // "yyyy-MM-dd HH:mm:ss"; empty: the photo has none
    QTest::addColumn<QList<int>>("scenes");

    const auto day = [](const char *time) { return QStringLiteral("2022-06-18 %1").arg(QLatin1String(time)); };
    QTest::newRow("shot close together") << QStringList{day("10:00:00"), day("10:00:30"), day("10:19:00")} << QList<int>{0, 0, 0};
    QTest::newRow("exactly twenty minutes apart") << QStringList{day("10:00:00"), day("10:20:00")} << QList<int>{0, 0};
    QTest::newRow("a second more") << QStringList{day("10:00:00"), day("10:20:01")} << QList<int>{0, 1};
    QTest::newRow("back to the ceremony after the portraits")
        << QStringList{day("10:00:00"), day("11:30:00"), day("11:31:00"), day("12:40:00")} << QList<int>{0, 1, 1, 2};
    QTest::newRow("across midnight") << QStringList{day("23:55:00"), QStringLiteral("2022-06-19 00:05:00")} << QList<int>{0, 1};
    // A second camera whose clock runs an hour behind.
    QTest::newRow("back in time") << QStringList{day("12:00:00"), day("11:00:00")} << QList<int>{0, 1};
    QTest::newRow("a photo without a time stays with the one before")
        << QStringList{day("10:00:00"), QString(), day("11:00:00"), QString()} << QList<int>{0, 0, 1, 1};
    QTest::newRow("the first photos without a time") << QStringList{QString(), QString(), day("10:00:00")} << QList<int>{0, 0, 0};
    QTest::newRow("the gap from the last photo with a time")
        << QStringList{day("10:00:00"), QString(), day("10:15:00"), QString(), day("10:36:00")} << QList<int>{0, 0, 0, 0, 1};
    QTest::newRow("no times at all") << QStringList{QString(), QString()} << QList<int>{0, 0};
}

// Consecutive picks further apart than twenty minutes, or on different days, are two scenes.
void TestBookDesign::scenes()
{
    QFETCH(QStringList, times);
    QFETCH(QList<int>, scenes);
    QList<BookPhoto> photos;
    for (const QString &time : times) {
        BookPhoto photo;
        photo.shotAt = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QCOMPARE(photo.shotAt.isValid(), !time.isEmpty());
        photos << photo;
    }
    QCOMPARE(scenesOf(photos), scenes);
    QList<Scene> runs = scenesIn(photos);
    QCOMPARE(runs.size(), scenes.back() + 1);
    for (const Scene &run : runs) {
        for (int i = run.first; i < run.first + run.count; ++i)
            QCOMPARE(scenes[i], int(&run - runs.data()));
    }
}

void TestBookDesign::designRules_data()
{
    QTest::addColumn<QString>("shapes");
    QTest::addColumn<QList<int>>("scenes");
    QTest::addColumn<BookFormat>("format");

    // Two thirds landscape, as a wedding's picks come.
    const QString wedding = QStringLiteral("LLPLLWLPLSLLPLWL");
    QTest::newRow("a wedding's 150 picks") << wedding << QList<int>{12, 40, 8, 26, 30, 18, 16} << formatOf(0, 60, 4);
    QTest::newRow("a short book") << wedding << QList<int>{10, 20, 10} << formatOf(0, 20, 4);
    // Where the front pages used to take four photos each and the last ones one.
    QTest::newRow("62 picks on 24 pages of 40 × 30") << wedding << QList<int>{8, 14, 20, 12, 8} << formatOf(5, 24, 4);
    QTest::newRow("mostly portraits") << QStringLiteral("PPPL") << QList<int>{20, 20, 20} << formatOf(0, 24, 4);
    // Photos all of one shape leave the pages few arrangements to vary by.
    QTest::newRow("all landscapes") << QStringLiteral("L") << QList<int>{48} << formatOf(0, 20, 4);
    QTest::newRow("small scenes") << QStringLiteral("LLLW") << QList<int>{5, 4, 5, 3, 5, 4, 4} << formatOf(0, 14, 4);
    QTest::newRow("tall pages") << QStringLiteral("LPWS") << QList<int>{25, 25} << formatOf(4, 20, 4);
    QTest::newRow("six a page") << wedding << QList<int>{40, 60, 50} << formatOf(0, 40, 6);
}

// Every rule of the book's design holds where the pages leave room for it.
void TestBookDesign::designRules()
{
    QFETCH(QString, shapes);
    QFETCH(QList<int>, scenes);
    QFETCH(BookFormat, format);
    const Day day = dayOf(shapes, scenes);
    const BookLayout layout = layOutBook(QStringLiteral("Sposi"), day.photos, format);
    QVERIFY(layout.ok());
    const Book &book = layout.book;
    QCOMPARE(brokenRule(book).value_or(QString()), QString());
    QCOMPARE(layOutBook(QStringLiteral("Sposi"), day.photos, format).book, book);
    QList<int> order;
    for (const BookPhoto &photo : book.photos())
        order << photo.position;
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(order[i], i + 1);

    int photos = 0;
    int pagesWithPhotos = 0;
    for (const BookPage &page : book.pages) {
        photos += int(page.photos.size());
        pagesWithPhotos += page.photos.isEmpty() ? 0 : 1;
    }
    const double average = double(photos) / pagesWithPhotos;
    const SpreadGeometry geometry(format);
    for (int number = 1; number <= book.pages.size(); ++number) {
        const QList<BookPhoto> &list = book.page(number).photos;
        const QString where = QStringLiteral("page %1").arg(number);
        // One scene a page.
        for (const BookPhoto &photo : list)
            QVERIFY2(sceneOf(day, photo) == sceneOf(day, list.front()), qPrintable(where + QStringLiteral(" holds two scenes")));
        // Within one photo of the average, but for single photos and the end of a scene.
        const bool endsItsScene = std::any_of(list.cbegin(), list.cend(), [&](const BookPhoto &p) { return endsScene(day, p.position - 1); });
        if (list.size() > 1 && !endsItsScene)
            QVERIFY2(std::abs(list.size() - average) <= 1 + Tolerance,
                     qPrintable(QStringLiteral("%1 holds %2 photos, the average is %3").arg(where).arg(list.size()).arg(average)));
        // No page emptier than the floor, unless its one photo cannot fill more of it.
        if (!list.isEmpty()) {
            const QList<PageArrangement> best = bestArrangements(QList<double>{list.front().aspect()}, geometry.safeArea(sideOfPage(number)),
                                                                 format.gapMm, 1);
            const bool cannot = list.size() == 1 && best.front().coverage < CoverageFloor;
            QVERIFY2(book.pageCoverage(number) >= CoverageFloor - Tolerance || cannot,
                     qPrintable(QStringLiteral("%1 covers %2 in %3").arg(where).arg(book.pageCoverage(number)).arg(pagesOf(book))));
        }
    }
    // Each scene of six photos or more opens with its first photo alone on a page.
    for (int i = 0; i < day.photos.size(); ++i) {
        if (opensScene(day, i) && day.sceneSizes[day.sceneOf[i]] >= KeyPhotoSceneSize)
            QVERIFY2(alone(book, day.photos[i]), qPrintable(QStringLiteral("photo %1 opens a scene and shares its page").arg(i + 1)));
        else
            QVERIFY2(book.photoAt(*book.placeOf(day.photos[i])).room == PhotoRoom::Shared,
                     qPrintable(QStringLiteral("photo %1 is given a page of its own").arg(i + 1)));
    }
    // As many photos a page at the front of the book as at its back.
    const int half = int(book.pages.size()) / 2;
    int front = 0;
    for (int number = 1; number <= half; ++number)
        front += int(book.page(number).photos.size());
    const double ratio = double(front) / (photos - front);
    QVERIFY2(ratio >= 0.8 && ratio <= 1.25, qPrintable(QStringLiteral("front over back %1 in %2").arg(ratio).arg(pagesOf(book))));
    // No spread repeats the one before it, and a third of the pages at least are arranged unlike
    // any page of the spreads beside theirs.
    int unlike = 0;
    for (int spread = 0; spread < book.spreadCount(); ++spread) {
        const QStringList trees = treesOf(book, spread);
        if (spread > 0)
            QVERIFY2(trees != treesOf(book, spread - 1), qPrintable(QStringLiteral("spread %1 repeats the one before").arg(spread)));
        const SpreadPages pages = pagesOfSpread(spread, int(book.pages.size()));
        for (int side = 0; side < 2; ++side) {
            const int number = side == 0 ? pages.left : pages.right;
            if (number == 0 || book.page(number).photos.isEmpty())
                continue;
            const bool seen = (spread > 0 && treesOf(book, spread - 1).contains(trees[side]))
                              || (spread + 1 < book.spreadCount() && treesOf(book, spread + 1).contains(trees[side]));
            unlike += seen ? 0 : 1;
        }
    }
    QVERIFY2(unlike * 3 >= pagesWithPhotos, qPrintable(QStringLiteral("%1 of %2 pages unlike their neighbours").arg(unlike).arg(pagesWithPhotos)));
}

void TestBookDesign::rooms_data()
{
    QTest::addColumn<QList<int>>("scenes");
    QTest::addColumn<QString>("rooms"); // as dayOf() takes them
    QTest::addColumn<int>("pages");
    // Each photo: "K" alone on its page by the book's choice, "A" by the photographer's, "F" a
    // "Pagina intera" page, "D" a "Doppia pagina" spread, "-" no page of its own chosen for it
    // (a split may still leave it alone), "." either.
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("scenesApart");

    const QList<int> sixes{6, 6, 6, 6};
    QTest::newRow("a scene of five has no key photo") << QList<int>{5, 5, 5, 5} << QString() << 10 << QStringLiteral("-....-....-....-....") << true;
    QTest::newRow("a scene of six opens alone") << sixes << QString() << 12 << QStringLiteral("K.....K.....K.....K.....") << true;
    QTest::newRow("the photographer keeps a scene's first photo in company")
        << sixes << QStringLiteral("s") << 12 << QStringLiteral("-.....K.....K.....K.....") << true;
    QTest::newRow("Foto da sola in the middle of a scene") << sixes << QStringLiteral("...a") << 14 << QStringLiteral("K..A..K.....K.....K.....") << true;
    QTest::newRow("Pagina intera") << sixes << QStringLiteral("........f") << 14 << QStringLiteral("K.....K.F...K.....K.....") << true;
    QTest::newRow("a Doppia pagina photo opens a scene") << sixes << QStringLiteral("......d") << 14 << QStringLiteral("K.....D.....K.....K.....") << true;
    // Each scene would need three pages to give its first photo one.
    QTest::newRow("too few pages: key photos give way, scenes stay apart")
        << QList<int>(5, 6) << QString() << 10 << QStringLiteral("-.....-.....-.....-.....-.....") << true;
    QTest::newRow("more scenes than pages") << QList<int>(12, 2) << QString() << 10 << QString() << false;
}

// Which photos have a page of their own: each scene's first of six or more, as the book chooses,
// and those the photographer chose, either way; where the pages leave no room for it, the key
// photos give way first, then the scenes.
void TestBookDesign::rooms()
{
    QFETCH(QList<int>, scenes);
    QFETCH(QString, rooms);
    QFETCH(int, pages);
    QFETCH(QString, expected);
    QFETCH(bool, scenesApart);
    const Day day = dayOf(QStringLiteral("L"), scenes, rooms);
    const BookLayout layout = layOutBook(QStringLiteral("Sposi"), day.photos, formatOf(0, pages, 4));
    QVERIFY(layout.ok());
    const Book &book = layout.book;
    QCOMPARE(brokenRule(book).value_or(QString()), QString());
    for (int i = 0; i < expected.size(); ++i) {
        const QChar want = expected[i];
        if (want == u'.')
            continue;
        const std::optional<PhotoPlace> place = book.placeOf(day.photos[i]);
        const BookPhoto &placed = book.photoAt(*place);
        const QString where = QStringLiteral("photo %1 in %2").arg(i + 1).arg(pagesOf(book));
        // The photographer's choice is kept as it was; the book's own is said as such.
        QCOMPARE(placed.roomByHand, day.photos[i].roomByHand);
        switch (want.unicode()) {
        case 'K':
        case 'A':
            QVERIFY2(alone(book, placed) && placed.room == PhotoRoom::Alone, qPrintable(where));
            QCOMPARE(book.pageKind(place->page), PageKind::Single);
            break;
        case 'F':
            QCOMPARE(book.pageKind(place->page), PageKind::FullPage);
            break;
        case 'D':
            QCOMPARE(book.pageKind(place->page), PageKind::SpreadPhoto);
            break;
        default:
            QVERIFY2(placed.room == PhotoRoom::Shared, qPrintable(where));
            break;
        }
    }
    bool mixed = false;
    for (const BookPage &page : book.pages) {
        for (const BookPhoto &photo : page.photos)
            mixed = mixed || sceneOf(day, photo) != sceneOf(day, page.photos.front());
    }
    QCOMPARE(!mixed, scenesApart);
}

// "Impagina di nuovo" keeps the rooms the photographer chose and makes the book's own anew; a book
// just laid out, its key photos alone, has nothing done to it by hand.
void TestBookDesign::layingOutAgain()
{
    const Day day = dayOf(QStringLiteral("L"), {6, 6, 6, 6}, QStringLiteral("...a..s"));
    const BookLayout layout = layOutBook(QStringLiteral("Sposi"), day.photos, formatOf(0, 12, 4));
    QVERIFY(layout.ok());
    QVERIFY(!layoutHasHandEdits(layout.book));
    QVERIFY(alone(layout.book, day.photos[0]));

    // The book's own choice moved onto another photo, as a swap leaves it: laid out again, the
    // scene's first photo has its page back.
    Book edited = layout.book;
    QVERIFY(swapPhotos(edited, *edited.placeOf(day.photos[0]), *edited.placeOf(day.photos[1])).ok());
    QCOMPARE(edited.photoAt(*edited.placeOf(day.photos[1])).room, PhotoRoom::Alone);
    QVERIFY(layoutHasHandEdits(edited));
    const BookLayout again = layOutAgain(edited);
    QVERIFY(again.ok());
    QCOMPARE(again.book, layout.book);
    const BookPhoto &soloByHand = again.book.photoAt(*again.book.placeOf(day.photos[3]));
    QVERIFY(alone(again.book, soloByHand));
    QVERIFY(soloByHand.roomByHand);
    const BookPhoto &sharedByHand = again.book.photoAt(*again.book.placeOf(day.photos[6]));
    QCOMPARE(sharedByHand.room, PhotoRoom::Shared);
    QVERIFY(sharedByHand.roomByHand);
}

void TestBookDesign::fullPageFrames_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QChar>("shape");
    QTest::addColumn<QRectF>("frame");

    // 30 × 30 cm with 3 mm of bleed: the spread is 606 × 306 mm, the spine at 303.
    QTest::newRow("a landscape on a left page") << 2 << QChar(u'L') << QRectF(0, 0, 303, 306);
    QTest::newRow("a portrait on a right page") << 3 << QChar(u'P') << QRectF(303, 0, 303, 306);
    QTest::newRow("the lone first page") << 1 << QChar(u'W') << QRectF(303, 0, 303, 306);
    QTest::newRow("the lone last page") << 10 << QChar(u'S') << QRectF(0, 0, 303, 306);
}

// A "Pagina intera" photo fills its page to the bleed on its three outer sides and stops at the
// spine; it is cropped evenly to that shape, and the export takes it so.
void TestBookDesign::fullPageFrames()
{
    QFETCH(int, page);
    QFETCH(QChar, shape);
    QFETCH(QRectF, frame);
    Book book;
    book.albumName = QStringLiteral("Sposi");
    book.format = formatOf(0, 10, 4);
    book.pages.resize(10);
    BookPhoto photo;
    photo.position = 1;
    photo.code = QStringLiteral("Abiti 1");
    photo.size = sizeOf(shape);
    photo.room = PhotoRoom::FullPage;
    photo.roomByHand = true;
    book.page(page).photos = {photo};
    arrangeAnew(book, page);
    QCOMPARE(book.page(page).tree, QStringLiteral("p"));
    QCOMPARE(brokenRule(book).value_or(QString()), QString());
    QCOMPARE(book.pageKind(page), PageKind::FullPage);
    QCOMPARE(book.pageFrames(page), QList<QRectF>{frame});
    QCOMPARE(book.pageCoverage(page), 1.0);
    QVERIFY(pageArrangements(book, page).isEmpty());

    const QList<PlacedPhoto> placed = book.spreadPhotos(spreadOfPage(page));
    QCOMPARE(placed.size(), 1);
    const QRectF crop = placed[0].crop;
    QVERIFY(crop.left() >= -Tolerance && crop.top() >= -Tolerance && crop.right() <= 1 + Tolerance && crop.bottom() <= 1 + Tolerance);
    QVERIFY(std::abs(crop.center().x() - 0.5) < Tolerance && std::abs(crop.center().y() - 0.5) < Tolerance);
    QVERIFY(std::abs(crop.width() - 1) < Tolerance || std::abs(crop.height() - 1) < Tolerance);
    const double croppedShape = crop.width() * photo.size.width() / (crop.height() * photo.size.height());
    QVERIFY(std::abs(croppedShape / (frame.width() / frame.height()) - 1) < 1e-9);

    const SpreadPlan plan = planOf(book, spreadOfPage(page));
    QCOMPARE(plan.pictures.size(), 1);
    QCOMPARE(plan.pictures[0].frameMm, frame);
    QCOMPARE(plan.pictures[0].crop, crop);

    // Beside another photo it would be no full page: a book holding that is damaged.
    BookPhoto other = photo;
    other.position = 2;
    other.code = QStringLiteral("Abiti 2");
    other.room = PhotoRoom::Shared;
    book.page(page).photos << other;
    book.page(page).tree = QStringLiteral("Vpp");
    QVERIFY(brokenRule(book));
}

void TestBookDesign::savedRooms_data()
{
    QTest::addColumn<QString>("rooms");

    QTest::newRow("the book's own key photos") << QString();
    QTest::newRow("the photographer's choices") << QStringLiteral("s..a....f");
    QTest::newRow("a Doppia pagina photo") << QStringLiteral("......d");
}

// Rooms and who chose them come back from the saved file as they were; a file written before they
// were kept reads as a book whose rooms are all the book's to choose; a room no book has, or a
// photographer's "Foto da sola" beside another photo, damages the file.
void TestBookDesign::savedRooms()
{
    QFETCH(QString, rooms);
    const Day day = dayOf(QStringLiteral("LLP"), {6, 6}, rooms);
    const BookLayout layout = layOutBook(QStringLiteral("Sposi"), day.photos, formatOf(0, 12, 4));
    QVERIFY(layout.ok());
    Book book = layout.book;
    // The file keeps no shooting time: the stored photos say it.
    for (BookPage &page : book.pages) {
        for (BookPhoto &photo : page.photos)
            photo.shotAt = QDateTime();
    }
    const QByteArray content = bookFileContent(book);
    QVERIFY(!content.contains("2022"));
    const Result<Book> read = bookFromFileContent(content);
    QVERIFY2(read, qPrintable(read ? QString() : read.error()));
    QCOMPARE(*read, book);

    // Without the keys, as the program wrote it before: every room shared, the book's to choose.
    QJsonObject root = QJsonDocument::fromJson(content).object();
    QJsonArray pages = root.value(QStringLiteral("pages")).toArray();
    for (QJsonValueRef pageValue : pages) {
        QJsonObject page = pageValue.toObject();
        QJsonArray photos = page.value(QStringLiteral("photos")).toArray();
        for (QJsonValueRef photoValue : photos) {
            QJsonObject photo = photoValue.toObject();
            photo.remove(QStringLiteral("room"));
            photo.remove(QStringLiteral("roomByHand"));
            photoValue = photo;
        }
        page.insert(QStringLiteral("photos"), photos);
        pageValue = page;
    }
    root.insert(QStringLiteral("pages"), pages);
    const Result<Book> older = bookFromFileContent(QJsonDocument(root).toJson());
    QVERIFY2(older, qPrintable(older ? QString() : older.error()));
    for (const BookPhoto &photo : older->photos()) {
        QCOMPARE(photo.room, PhotoRoom::Shared);
        QVERIFY(!photo.roomByHand);
    }

    const Result<Book> unknown = bookFromFileContent(
        withFirstPhotoChanged(content, [](QJsonObject &p) { p.insert(QStringLiteral("room"), QStringLiteral("grande")); }));
    QVERIFY(!unknown);
    QCOMPARE(unknown.error(), QStringLiteral("il valore \"room\" non è valido"));
}

void TestBookDesign::editsAroundRooms_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("rooms"); // as dayOf() takes them, by card
    QTest::addColumn<QString>("edit");  // "next", "previous", "swap" (with the first photo of the next page), "double"
    QTest::addColumn<PhotoPlace>("place");
    QTest::addColumn<BookEdit::Refusal>("refusal");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("roomsAfter"); // each card: "." shared, "a" alone (by the book when lower case in `rooms`)

    using R = BookEdit::Refusal;
    const QString book = QStringLiteral("1|2 3|4|5 6|7 8|9 10||||");
    QTest::newRow("onto the page of a photo the photographer wants alone")
        << book << QStringLiteral("...a") << QStringLiteral("next") << PhotoPlace{2, 1} << R::PhotoAloneThere << QString() << QString();
    QTest::newRow("onto a key photo's page: the book's choice gives way")
        << book << QString() << QStringLiteral("next") << PhotoPlace{2, 1} << R::None << QStringLiteral("1|2|3 4|5 6|7 8|9 10||||")
        << QStringLiteral("..........");
    QTest::newRow("a swap leaves the room with the page")
        << book << QString() << QStringLiteral("swap") << PhotoPlace{3, 0} << R::None << QStringLiteral("1|2 3|5|4 6|7 8|9 10||||")
        << QStringLiteral("....a.....");
    QTest::newRow("a key photo made Doppia pagina")
        << book << QString() << QStringLiteral("double") << PhotoPlace{3, 0} << R::None << QStringLiteral("1 2 3|4*||5 6|7 8|9 10||||")
        << QStringLiteral("...a......");
    QTest::newRow("Doppia pagina over a photo the photographer wants alone")
        << book << QStringLiteral("...a") << QStringLiteral("double") << PhotoPlace{2, 0} << R::PhotoAloneThere << QString() << QString();
    QTest::newRow("Foto da sola onto a page of photos")
        << book << QStringLiteral("...a") << QStringLiteral("next") << PhotoPlace{3, 0} << R::NeedsPageOfItsOwn << QString() << QString();
    QTest::newRow("Foto da sola onto an empty page")
        << QStringLiteral("1|2 3|4|5 6|7 8|9|10|||") << QStringLiteral(".........a") << QStringLiteral("next") << PhotoPlace{7, 0}
        << R::None << QStringLiteral("1|2 3|4|5 6|7 8|9||10||") << QStringLiteral("...a.....A");
}

// The edits keep the rooms: a photographer's "Foto da sola" page takes no other photo, a key photo
// the book gave a page shares it when an edit puts another there, a page keeps its room whichever
// photo takes it; the book edited keeps its rules and reads back from its file.
void TestBookDesign::editsAroundRooms()
{
    QFETCH(QString, before);
    QFETCH(QString, rooms);
    QFETCH(QString, edit);
    QFETCH(PhotoPlace, place);
    QFETCH(BookEdit::Refusal, refusal);
    QFETCH(QString, after);
    QFETCH(QString, roomsAfter);

    // Two scenes, 1–3 and 4–10 (a scene of seven: photo 4 is its key photo).
    Day day = dayOf(QStringLiteral("LLP"), {3, 7}, rooms);
    Book book = bookOfPages(QStringLiteral("Sposi"), day.photos, before);
    for (BookPage &page : book.pages) {
        for (BookPhoto &photo : page.photos) {
            if (photo.position == 4 && !photo.roomByHand)
                photo.room = PhotoRoom::Alone;
        }
    }
    QCOMPARE(brokenRule(book).value_or(QString()), QString());
    const Book original = book;
    BookEdit done;
    if (edit == u"next")
        done = movePhoto(book, place, Towards::NextPage);
    else if (edit == u"previous")
        done = movePhoto(book, place, Towards::PreviousPage);
    else if (edit == u"swap")
        done = swapPhotos(book, place, PhotoPlace{place.page + 1, 0});
    else
        done = toggleDoublePage(book, place);
    QCOMPARE(done.refusal, refusal);
    if (!done.ok()) {
        QCOMPARE(book, original);
        QVERIFY(!done.text().isEmpty());
        return;
    }
    QCOMPARE(pagesOf(book), after);
    QCOMPARE(brokenRule(book).value_or(QString()), QString());
    QString roomsNow;
    for (int position = 1; position <= day.photos.size(); ++position) {
        const BookPhoto &photo = book.photoAt(*book.placeOf(day.photos[position - 1]));
        const bool isAlone = photo.room != PhotoRoom::Shared;
        roomsNow += !isAlone ? u'.' : photo.roomByHand ? u'A' : u'a';
    }
    QCOMPARE(roomsNow, roomsAfter);
    // As its file gives it back, the shooting times aside.
    Book saved = book;
    for (BookPage &page : saved.pages) {
        for (BookPhoto &photo : page.photos)
            photo.shotAt = QDateTime();
    }
    const Result<Book> read = bookFromFileContent(bookFileContent(book));
    QVERIFY(read);
    QCOMPARE(*read, saved);
}

// The shooting times come from the stored photos' EXIF, as the folder import reads them, whenever
// the album's photos are read for a book and again when the saved book is reopened: a photo
// replaced since brings its own time, a photo that says nothing has none.
void TestBookDesign::shootingTimes()
{
    TestFolder folder;
    const QString album = QStringLiteral("Sposi");
    QList<TScheda> cards;
    for (int i = 1; i <= 3; ++i)
        cards << sampleCard(QString::number(i), true);
    const QString albumPath = writeAlbum(folder, album, cards);
    writeStoredPhoto(album, 1, photoShotAt("2022:06:18 11:02:03"));
    writeStoredPhoto(album, 2, photoShotAt(QByteArray(), QSize(40, 60)));
    writeStoredPhoto(album, 3, photoShotAt("2022:06:18 16:45:00"));

    const Result<AlbumPhotos> photos = readAlbumPhotos(albumPath, album);
    QVERIFY(photos);
    QCOMPARE(photos->marked.size(), 3);
    const QDateTime first(QDate(2022, 6, 18), QTime(11, 2, 3));
    QCOMPARE(photos->marked[0].shotAt, first);
    QVERIFY(!photos->marked[1].shotAt.isValid());
    QCOMPARE(photos->marked[1].size, QSize(40, 60));
    QCOMPARE(photos->marked[2].shotAt, QDateTime(QDate(2022, 6, 18), QTime(16, 45)));
    QCOMPARE(withPhotoSizes(album, {photos->marked[2]}).front().shotAt, photos->marked[2].shotAt);

    const BookLayout layout = layOutBook(album, photos->marked, formatOf(0, 10, 4));
    QVERIFY(layout.ok());
    QVERIFY(saveBook(layout.book));
    writeStoredPhoto(album, 3, photoShotAt("2022:06:19 09:00:00"));
    const Result<ReopenedBook> reopened = reopenBook(albumPath, album);
    QVERIFY(reopened);
    QVERIFY(reopened->book);
    const QList<BookPhoto> again = reopened->book->photos();
    QCOMPARE(again[0].shotAt, first);
    QVERIFY(!again[1].shotAt.isValid());
    QCOMPARE(again[2].shotAt, QDateTime(QDate(2022, 6, 19), QTime(9, 0)));
}

// The figures the benchmark judges the design by, on a book made by hand.
void TestBookDesign::designFigures()
{
    // Scenes 1–3, 4–10 (seven photos: 4 is its key photo) and 11–12, all landscapes.
    const Day day = dayOf(QStringLiteral("L"), {3, 7, 2});
    // Photo 4 shares its page; spreads 2–3 and 4–5 are alike; page 6 holds two scenes.
    const Book book = bookOfPages(QStringLiteral("Sposi"), day.photos, QStringLiteral("1|2 3|4 5|6 7|8 9|10 11|12|||"));
    const BookDesign design = bookDesign(book);
    QCOMPARE(design.mixedScenePages, 1);
    QCOMPARE(design.repeatedSpreads, 1);
    QCOMPARE(design.keyScenes, 1);
    QCOMPARE(design.keyScenesOpenedAlone, 0);
    // Twelve photos on seven pages; pages 3 to 5 hold two photos and end no scene.
    QCOMPARE(design.averagePerPage, 12.0 / 7);
    QVERIFY(std::abs(design.largestCountOff - (2 - 12.0 / 7)) < 1e-9);
    // Pages 1 to 5 hold nine photos, pages 6 to 10 three.
    QCOMPARE(design.frontToBack, 3.0);
    // Only the single photos' pages, 1 and 7, are unlike every page of the spreads beside them.
    QCOMPARE(design.varietyShare, 2.0 / 7);
}

QTEST_GUILESS_MAIN(TestBookDesign)
#include "tst_bookdesign.moc"
