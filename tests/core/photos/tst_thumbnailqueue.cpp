// The queue that makes thumbnails for the contact sheet: cells in the order asked, cells that
// scrolled away dropped, and an album's photos turned into thumbnails through its cache.
#include "core/photos/ThumbnailQueue.h"

#include "core/photos/ThumbnailCache.h"
#include "core/store/StorePaths.h"

#include "Photos.h"
#include "TestFolder.h"

#include <QDir>
#include <QEventLoop>
#include <QMutex>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

using namespace confettia;
using namespace confettia::test;

namespace {

const QString Album = QStringLiteral("Sposi");

// A picture that says which card it was made for.
QImage pictureOf(int position)
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(position, 0, 0));
    return image;
}

// Makes pictures, noting the order of the calls; the first call can be held until released.
struct Maker
{
    QMutex lock;
    QList<int> calls;
    bool holdFirst = false;
    int millisEach = 0;
    QSemaphore entered;
    QSemaphore release;

    ThumbnailQueue::Maker function()
    {
        return [this](int position, int) {
            bool hold = false;
            {
                QMutexLocker locker(&lock);
                hold = holdFirst && calls.isEmpty();
                calls << position;
            }
            entered.release();
            if (hold)
                release.acquire();
            else if (millisEach > 0)
                QThread::msleep(millisEach);
            return pictureOf(position);
        };
    }
    QList<int> made()
    {
        QMutexLocker locker(&lock);
        return calls;
    }
};

// What a view receives: the positions in the order handed back, and their pictures.
struct Received
{
    explicit Received(ThumbnailQueue &queue)
    {
        QObject::connect(&queue, &ThumbnailQueue::thumbnailReady, &queue, [this](int position, const QImage &image) {
            positions << position;
            images[position] = image;
            if (positions.size() == expected)
                loop.quit();
        });
    }
    // Runs the event loop until `count` thumbnails have come in all told.
    bool waitFor(int count)
    {
        expected = count;
        if (positions.size() < count) {
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return positions.size() >= count;
    }
    QList<int> positions;
    QHash<int, QImage> images;
    int expected = 0;
    QEventLoop loop;
};

void writePhoto(const TestFolder &folder, int position, const QByteArray &bytes)
{
    folder.write(QDir(PhotoStoreFolder).filePath(Album + QStringLiteral("_Foto_%1.jpg").arg(position)), bytes);
}

} // namespace

class TestThumbnailQueue : public QObject
{
    Q_OBJECT
private slots:
    void madeInTheOrderAsked()
    {
        Maker maker;
        ThumbnailQueue queue(maker.function(), 1);
        Received received(queue);
        queue.request({7, 3, 9, 0, 3, 1});
        QVERIFY(received.waitFor(4));
        QCOMPARE(received.positions, (QList<int>{7, 3, 9, 1}));
        QCOMPARE(maker.made(), (QList<int>{7, 3, 9, 1}));
        QCOMPARE(received.images[9], pictureOf(9));
    }

    void cellsScrolledAwayDropped()
    {
        Maker maker;
        maker.holdFirst = true;
        ThumbnailQueue queue(maker.function(), 1);
        Received received(queue);
        queue.request({1, 2, 3, 4});
        QVERIFY(maker.entered.tryAcquire(1, 10000));
        // The view scrolled on while card 1 was being made: 2, 3 and 4 are no longer wanted, and
        // card 1, under way, is not made a second time.
        queue.request({8, 1, 9});
        maker.release.release();
        QVERIFY(received.waitFor(3));
        QCOMPARE(received.positions, (QList<int>{1, 8, 9}));
        QCOMPARE(maker.made(), (QList<int>{1, 8, 9}));
    }

    // The next screen's thumbnails are begun only once those in sight are handed back (on the
    // queue's thread, by its event loop): a worker that finished the cells in sight does not go on
    // to the next screen while the view has yet to receive them.
    void nextScreenAfterTheCellsInSight()
    {
        Maker maker;
        ThumbnailQueue queue(maker.function(), 1);
        Received received(queue);
        queue.request({1, 2, 3, 4}, 0, 2);
        QVERIFY(maker.entered.tryAcquire(2, 10000));
        // No event loop has run yet: cards 1 and 2 are made but not handed back.
        QVERIFY(!maker.entered.tryAcquire(1, 200));
        QCOMPARE(maker.made(), (QList<int>{1, 2}));
        QVERIFY(received.waitFor(4));
        QCOMPARE(received.positions, (QList<int>{1, 2, 3, 4}));
        QCOMPARE(maker.made(), (QList<int>{1, 2, 3, 4}));
    }

    // Waiting for the queue to finish (a picture of a window taken at once) has the next screen
    // made too, though the cells in sight are not handed back while it waits.
    void finishMakesTheNextScreenToo()
    {
        Maker maker;
        ThumbnailQueue queue(maker.function(), 1);
        queue.request({1, 2, 3}, 0, 1);
        queue.finish();
        QCOMPARE(maker.made(), (QList<int>{1, 2, 3}));
    }

    // A card in sight still under way from an earlier request holds the next screen back too.
    void nextScreenWaitsForACellInSightUnderWay()
    {
        Maker maker;
        maker.holdFirst = true;
        ThumbnailQueue queue(maker.function(), 2);
        // Card 1 let go however the test ends, before the queue waits for it.
        const std::shared_ptr<void> letGo(nullptr, [&](void *) { maker.release.release(); });
        Received received(queue);
        queue.request(QList<int>{1});
        QVERIFY(maker.entered.tryAcquire(1, 10000));
        queue.request({1, 5, 6}, 0, 2);
        QVERIFY(maker.entered.tryAcquire(1, 10000));
        QVERIFY(received.waitFor(1));
        QCOMPARE(received.positions, (QList<int>{5}));
        QVERIFY(!maker.entered.tryAcquire(1, 200));
        QCOMPARE(maker.made(), (QList<int>{1, 5}));
        maker.release.release();
        QVERIFY(received.waitFor(3));
        QCOMPARE(received.positions, (QList<int>{5, 1, 6}));
    }

    void twoWorkersAtOnce()
    {
        // Each call waits until the other has begun: with one worker it would never happen.
        QSemaphore inside;
        bool together = true;
        QMutex lock;
        ThumbnailQueue queue(
            [&](int position, int) {
                inside.release();
                const bool met = inside.tryAcquire(2, 10000);
                if (met)
                    inside.release(2);
                QMutexLocker locker(&lock);
                together = together && met;
                return pictureOf(position);
            },
            2);
        Received received(queue);
        queue.request({1, 2});
        QVERIFY(received.waitFor(2));
        QVERIFY(together);
    }

    void destroyedWithWorkWaiting()
    {
        Maker maker;
        maker.holdFirst = true;
        maker.millisEach = 5;
        auto queue = std::make_unique<ThumbnailQueue>(maker.function(), 2);
        QList<int> all;
        for (int p = 1; p <= 500; ++p)
            all << p;
        queue->request(all);
        QVERIFY(maker.entered.tryAcquire(1, 10000));
        maker.release.release();
        queue.reset();
        QVERIFY(maker.made().size() < 500);
    }

    void albumPhotosTurnedIntoThumbnails()
    {
        TestFolder folder;
        const CameraExif camera{6, jpegBytes(halves({160, 120}, Qt::red, Qt::blue))};
        writePhoto(folder, 1, withExif(jpegBytes(halves({800, 600}, Qt::red, Qt::blue)), {}, camera));
        writePhoto(folder, 2, jpegBytes(halves({1000, 500}, Qt::green, Qt::blue)));
        // Card 3 has no photo; card 4's file is no picture.
        writePhoto(folder, 4, "non è una foto");

        ThumbnailQueue queue(Album);
        Received received(queue);
        queue.request({1, 2, 3, 4});
        QVERIFY(received.waitFor(4));
        QCOMPARE(received.images[1].size(), QSize(120, 160));
        QVERIFY(near(received.images[1].pixel(60, 40), Qt::red));
        QCOMPARE(received.images[2].size(), QSize(320, 160));
        QVERIFY(received.images[3].isNull());
        QVERIFY(received.images[4].isNull());
        // Asked directly, as an export asks, the same.
        QCOMPARE(queue.thumbnailFor(2).size(), QSize(320, 160));
        QVERIFY(queue.thumbnailFor(3).isNull());
    }

    // What the queue made is in the album's cache file once the queue is gone: read back by a cache
    // of its own, each thumbnail under its card, upright, and nothing for a file that is no picture.
    void madeThumbnailsKeptInTheCache()
    {
        TestFolder folder;
        const CameraExif camera{6, jpegBytes(halves({160, 120}, Qt::red, Qt::blue))};
        writePhoto(folder, 1, withExif(jpegBytes(halves({800, 600}, Qt::red, Qt::blue)), {}, camera));
        writePhoto(folder, 2, jpegBytes(halves({1000, 500}, Qt::green, Qt::blue)));
        writePhoto(folder, 4, "non è una foto");
        {
            ThumbnailQueue queue(Album);
            Received received(queue);
            queue.request({1, 2, 4});
            QVERIFY(received.waitFor(3));
        }
        ThumbnailCache cache(ThumbnailCache::pathFor(Album));
        const std::optional<StoredThumbnail> first = cache.find(1, FileStamp::of(PhotoPath(Album, 1)));
        QVERIFY(first);
        QCOMPARE(first->image().size(), QSize(120, 160));
        QVERIFY(near(first->image().pixel(60, 40), Qt::red));
        const std::optional<StoredThumbnail> second = cache.find(2, FileStamp::of(PhotoPath(Album, 2)));
        QVERIFY(second);
        QCOMPARE(second->image().size(), QSize(320, 160));
        QVERIFY(near(second->image().pixel(40, 80), Qt::green));
        QVERIFY(!cache.find(4, FileStamp::of(PhotoPath(Album, 4))));
    }

    void keptThumbnailGivenWhileThePhotoIsUnchanged_data()
    {
        QTest::addColumn<int>("addSize");
        QTest::addColumn<int>("addSeconds");
        QTest::addColumn<QColor>("seen");
        // The photo's bytes are replaced each time; only its size and time tell.
        QTest::newRow("same size and time: kept") << 0 << 0 << QColor(Qt::red);
        QTest::newRow("time changed: made again") << 0 << 60 << QColor(Qt::blue);
        QTest::newRow("size changed: made again") << 100 << 0 << QColor(Qt::blue);
    }
    void keptThumbnailGivenWhileThePhotoIsUnchanged()
    {
        QFETCH(int, addSize);
        QFETCH(int, addSeconds);
        QFETCH(QColor, seen);
        TestFolder folder;
        const QByteArray red = jpegBytes(plain(Qt::red));
        const QByteArray blue = jpegBytes(plain(Qt::blue));
        const int size = int(qMax(red.size(), blue.size())) + 100;
        const QString photo = PhotoPath(Album, 1);
        const QDateTime time(QDate(2023, 6, 17), QTime(15, 42, 8));
        writePhoto(folder, 1, padded(red, size));
        QVERIFY(setModified(photo, time));
        QVERIFY(near(ThumbnailQueue(Album).thumbnailFor(1).pixel(10, 10), Qt::red));

        writePhoto(folder, 1, padded(blue, size + addSize));
        QVERIFY(setModified(photo, time.addSecs(addSeconds)));
        QVERIFY(near(ThumbnailQueue(Album).thumbnailFor(1).pixel(10, 10), seen));
    }

    // A camera's thumbnail serves cells up to its own size; a larger cell gets one decoded from the
    // photo, which then takes its place in the cache and serves every cell. A small photo's
    // thumbnail is the photo's size whatever the cell.
    void thumbnailFollowsTheCellSize_data()
    {
        QTest::addColumn<QSize>("photo");
        QTest::addColumn<bool>("withCamera");
        QTest::addColumn<int>("side");
        QTest::addColumn<QSize>("given");
        QTest::addColumn<QSize>("thenForAnyCell");
        // Whether the same cell, asked again, is served from the cache without the photo being read.
        QTest::addColumn<bool>("keptForTheSameCell");
        QTest::newRow("camera thumbnail for a usual cell") << QSize(1200, 900) << true << 160 << QSize(160, 120) << QSize(160, 120) << true;
        QTest::newRow("camera thumbnail for any cell") << QSize(1200, 900) << true << 0 << QSize(160, 120) << QSize(160, 120) << true;
        QTest::newRow("large cell: decoded and kept") << QSize(1200, 900) << true << 224 << QSize(320, 240) << QSize(320, 240) << true;
        // The largest thumbnail there is serves a cell larger still: it is not decoded each time.
        QTest::newRow("larger than the largest cell") << QSize(1200, 900) << true << 1000 << QSize(320, 240) << QSize(320, 240) << true;
        QTest::newRow("no camera thumbnail") << QSize(1200, 900) << false << 320 << QSize(320, 240) << QSize(320, 240) << true;
        // Smaller than the cell: the cache cannot tell it is as large as it gets, the photo is read.
        QTest::newRow("small photo") << QSize(200, 150) << false << 320 << QSize(200, 150) << QSize(200, 150) << false;
    }
    void thumbnailFollowsTheCellSize()
    {
        QFETCH(QSize, photo);
        QFETCH(bool, withCamera);
        QFETCH(int, side);
        QFETCH(QSize, given);
        QFETCH(QSize, thenForAnyCell);
        QFETCH(bool, keptForTheSameCell);
        TestFolder folder;
        const QImage picture = halves(photo, Qt::red, Qt::blue);
        const QByteArray jpeg = jpegBytes(picture);
        const QByteArray stored = withCamera ? withExif(jpeg, {}, CameraExif{0, cameraThumbnail(picture)}) : jpeg;
        writePhoto(folder, 1, stored);
        const QDateTime time(QDate(2023, 6, 17), QTime(15, 42, 8));
        QVERIFY(setModified(PhotoPath(Album, 1), time));
        const QImage first = ThumbnailQueue(Album).thumbnailFor(1, side);
        QCOMPARE(first.size(), given);
        QVERIFY(near(first.pixel(2, first.height() / 2), Qt::red));
        QVERIFY(near(first.pixel(first.width() - 3, first.height() / 2), Qt::blue));
        // A new queue reads the thumbnail back from the cache.
        QCOMPARE(ThumbnailQueue(Album).thumbnailFor(1).size(), thenForAnyCell);
        // The photo's bytes spoilt, its size and time kept: only a thumbnail from the cache shows.
        writePhoto(folder, 1, QByteArray(stored.size(), 'x'));
        QVERIFY(setModified(PhotoPath(Album, 1), time));
        const QImage again = ThumbnailQueue(Album).thumbnailFor(1, side);
        if (keptForTheSameCell)
            QCOMPARE(again.size(), given);
        else
            QVERIFY(again.isNull());
    }

    // The queue hands each thumbnail back with the cell size it was asked for.
    void requestCarriesTheCellSize()
    {
        QList<std::pair<int, int>> made;
        QMutex lock;
        ThumbnailQueue queue(
            [&](int position, int side) {
                QMutexLocker locker(&lock);
                made.append({position, side});
                return pictureOf(position);
            },
            1);
        QList<std::pair<int, int>> delivered;
        QEventLoop loop;
        connect(&queue, &ThumbnailQueue::thumbnailReady, &loop, [&](int position, const QImage &, int side) {
            delivered.append({position, side});
            if (delivered.size() == 2)
                loop.quit();
        });
        queue.request({4, 7}, 224);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        QCOMPARE(delivered, (QList<std::pair<int, int>>{{4, 224}, {7, 224}}));
        QCOMPARE(made, delivered);
    }

    // Each thumbnail comes back with the card it was asked for; a place whose card changed while
    // its thumbnail was under way is made again for the new card, not dropped as asked already.
    void requestCarriesItsCard()
    {
        Maker maker;
        maker.holdFirst = true;
        ThumbnailQueue queue(maker.function(), 1);
        QList<std::pair<int, CardIdentity>> delivered;
        QEventLoop loop;
        connect(&queue, &ThumbnailQueue::thumbnailReady, &loop,
                [&](int position, const QImage &, int, const CardIdentity &card) {
                    delivered.append({position, card});
                    if (delivered.size() == 3)
                        loop.quit();
                });
        const CardIdentity first(QStringLiteral("A-1"), QStringLiteral("Il bacio"));
        const CardIdentity second(QStringLiteral("A-2"), QStringLiteral("Il brindisi"));
        const CardIdentity after(QStringLiteral("A-9"), QStringLiteral("La torta"));
        queue.request({{1, first}, {2, second}});
        QVERIFY(maker.entered.tryAcquire(1, 10000));
        // The album was read anew while card 1's thumbnail was made: another card is at place 1.
        queue.request({{1, after}, {2, second}, {1, after}});
        maker.release.release();
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        QCOMPARE(delivered, (QList<std::pair<int, CardIdentity>>{{1, first}, {1, after}, {2, second}}));
        QCOMPARE(maker.made(), (QList<int>{1, 1, 2}));
    }

    void thumbnailsWithoutAWritableCache()
    {
        TestFolder folder;
        QVERIFY(QDir().mkpath(ThumbnailCache::pathFor(Album)));
        writePhoto(folder, 1, jpegBytes(halves({640, 480}, Qt::red, Qt::blue)));
        writePhoto(folder, 2, jpegBytes(halves({480, 640}, Qt::red, Qt::blue)));
        ThumbnailQueue queue(Album);
        Received received(queue);
        queue.request({1, 2});
        QVERIFY(received.waitFor(2));
        QCOMPARE(received.images[1].size(), QSize(320, 240));
        QCOMPARE(received.images[2].size(), QSize(240, 320));
        QCOMPARE(queue.thumbnailFor(1).size(), QSize(320, 240));
    }

private:
    static QImage plain(const QColor &colour)
    {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
};

QTEST_GUILESS_MAIN(TestThumbnailQueue)
#include "tst_thumbnailqueue.moc"
