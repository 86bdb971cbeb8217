// The album's thumbnail cache on the disk: kept across openings, each entry given only for the
// photo it was made from, and a damaged or unwritable file never more than a cache.
#include "core/photos/ThumbnailCache.h"

#include "core/store/AlbumCatalogue.h"

#include "Photos.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <thread>
#include <vector>

// Checks a per-album file of small pictures by storing made-up ones under a card position and a
// photo stamp, then looking them up again, mostly through a second cache opened on the same path.
// Pictures and stamps are worked out from the position alone, so what was stored can be made again
// for comparison instead of being remembered. Inner blocks end one cache before the file is
// measured, damaged or reopened. The damage and size checks also rely on the file's layout,
// repeated here by hand.
Q_DECLARE_METATYPE(confettia::FileStamp)

using namespace confettia;
using namespace confettia::test;

namespace {

const QString Album = QStringLiteral("Sposi 2023");

// The position goes into the time, so no two cards share a stamp even at the same size: card 3
// gets 1687000000003. Tests pass another size to stand for a changed photo.
FileStamp stampOf(int position, qint64 size = 5000)
{
    return {true, size, 1'687'000'000'000 + position};
}

// A different small picture for every position, so that a mix-up shows.
StoredThumbnail thumbnailOf(int position)
{
    StoredThumbnail t;
    // Card 3 gets a picture 43 wide with hue 111, orientation 4 and a crop; card 2 gets 42, hue
    // 74, orientation 3 and a null crop. The narrowest picture is 40 wide, so the crop always
    // fits.
    t.jpeg = jpegBytes(halves({40 + position % 7, 30}, QColor::fromHsv(position * 37 % 360, 200, 200), Qt::white), 80);
    t.orientation = 1 + position % 8;
    t.crop = position % 2 ? QRect(0, 2, 40, 26) : QRect();
    return t;
}

// False both when nothing is found and when any part differs. The bytes can be compared because
// making the same picture twice gives the same JPEG.
bool holds(ThumbnailCache &cache, int position)
{
    const std::optional<StoredThumbnail> found = cache.find(position, stampOf(position));
    if (!found)
        return false;
    const StoredThumbnail wanted = thumbnailOf(position);
    return found->jpeg == wanted.jpeg && found->orientation == wanted.orientation && found->crop == wanted.crop;
}

QList<int> heldOf(ThumbnailCache &cache, const QList<int> &positions)
{
    QList<int> held;
    for (int p : positions)
        if (holds(cache, p))
            held << p;
    return held;
}

// Where each entry of a file of `positions` stored in that order begins.
QList<qint64> entryOffsets(const QList<int> &positions)
{
    // The first entry begins at byte 8, and each takes 48 bytes ahead of its JPEG. With a first
    // JPEG of 700 bytes the second entry would begin at 8 + 48 + 700 = 756. A change of the file's
    // layout has to be followed here, or the damage below lands elsewhere.
    QList<qint64> offsets;
    qint64 at = 8;
    for (int p : positions) {
        offsets << at;
        at += 48 + thumbnailOf(p).jpeg.size();
    }
    return offsets;
}

// A QVERIFY that fails here leaves only this function: the calling test is marked failed but runs
// on.
void rewrite(const QString &path, const std::function<void(QByteArray &)> &change)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    change(bytes);
    // Reading left the position at the end; shrinking the file to nothing brings it back to 0, so
    // the changed bytes are written from the start.
    QVERIFY(file.resize(0));
    file.write(bytes);
}

} // namespace

// Each test makes its own TestFolder, so none relies on a file left by another.
class TestThumbnailCache : public QObject
{
    Q_OBJECT
private slots:
    void placedBesideThePhotosNeverAnAlbum()
    {
        TestFolder folder;
        writeAlbum(folder, Album, {sampleCard(QStringLiteral("1"))});
        const QString path = ThumbnailCache::pathFor(Album);
        QCOMPARE(QDir::cleanPath(path), QDir::cleanPath(folder.file(QStringLiteral("Album_Fotografico/Provini/Sposi 2023.cache"))));
        {
            ThumbnailCache cache(path);
            cache.store(1, stampOf(1), thumbnailOf(1));
        }
        QVERIFY(QFile::exists(path));
        // The cache file must not be listed as an album, though it bears the album's name.
        QCOMPARE(AlbumCatalogue::albumLines(folder.path()).value(), QStringList{QStringLiteral("Sposi 2023.alb")});
    }

    void keptAcrossOpenings()
    {
        TestFolder folder;
        const QString path = ThumbnailCache::pathFor(Album);
        {
            ThumbnailCache cache(path);
            for (int p : {3, 1, 2})
                cache.store(p, stampOf(p), thumbnailOf(p));
            QCOMPARE(heldOf(cache, {1, 2, 3}), (QList<int>{1, 2, 3}));
        }
        ThumbnailCache reopened(path);
        QCOMPARE(heldOf(reopened, {1, 2, 3, 4}), (QList<int>{1, 2, 3}));
    }

    void entryOfAnotherPhotoNotGiven_data()
    {
        // QFETCH finds a column by the name of its variable, so the two must stay alike.
        QTest::addColumn<FileStamp>("photo");
        QTest::addColumn<bool>("given");
        QTest::newRow("same photo") << stampOf(1) << true;
        // Size and time are changed one at a time, so each must be enough by itself to refuse the
        // entry.
        QTest::newRow("size changed") << FileStamp{true, 5001, stampOf(1).modified} << false;
        QTest::newRow("time changed") << FileStamp{true, 5000, stampOf(1).modified + 1000} << false;
        QTest::newRow("photo gone") << FileStamp{} << false;
    }
    void entryOfAnotherPhotoNotGiven()
    {
        QFETCH(FileStamp, photo);
        QFETCH(bool, given);
        TestFolder folder;
        const QString path = ThumbnailCache::pathFor(Album);
        {
            ThumbnailCache cache(path);
            cache.store(1, stampOf(1), thumbnailOf(1));
        }
        ThumbnailCache cache(path);
        QCOMPARE(cache.find(1, photo).has_value(), given);
        // Only the rows with a changed size or time go on: the same photo has nothing to replace,
        // and a missing one has nothing to store.
        if (given || !photo.isFile)
            return;
        // The thumbnail of the new photo replaces it, now and after the next opening.
        cache.store(1, photo, thumbnailOf(2));
        QCOMPARE(cache.find(1, photo)->jpeg, thumbnailOf(2).jpeg);
        // The first cache is still open here, so the replacement must have reached the file when
        // it was stored, not when the cache closes.
        ThumbnailCache reopened(path);
        QCOMPARE(reopened.find(1, photo)->jpeg, thumbnailOf(2).jpeg);
        QVERIFY(!reopened.find(1, stampOf(1)));
    }

    void damagedFileMadeAgain_data()
    {
        QTest::addColumn<int>("damage");
        QTest::addColumn<QList<int>>("held");
        QTest::newRow("last entry cut short") << 0 << QList<int>{1, 2};
        QTest::newRow("picture bytes of the second changed") << 1 << QList<int>{1, 3};
        QTest::newRow("header of the second broken") << 2 << QList<int>{1};
        QTest::newRow("only its first bytes") << 3 << QList<int>{};
        QTest::newRow("garbage") << 4 << QList<int>{};
        QTest::newRow("empty") << 5 << QList<int>{};
    }
    void damagedFileMadeAgain()
    {
        QFETCH(int, damage);
        QFETCH(QList<int>, held);
        TestFolder folder;
        const QString path = ThumbnailCache::pathFor(Album);
        {
            ThumbnailCache cache(path);
            for (int p : {1, 2, 3})
                cache.store(p, stampOf(p), thumbnailOf(p));
        }
        // Worked out for the order in which the entries were stored just above.
        const QList<qint64> at = entryOffsets({1, 2, 3});
        rewrite(path, [&](QByteArray &bytes) {
            switch (damage) {
            case 0: bytes.chop(10); break;
            // One bit inside the second picture. The entry's length is untouched, so the third can
            // still be reached.
            case 1: bytes[at[1] + 48 + 100] = char(bytes[at[1] + 48 + 100] ^ 0x40); break;
            // One bit among the 48 bytes ahead of the second picture. The third entry is intact
            // but counts as lost too, since nothing after a broken header is given.
            case 2: bytes[at[1] + 9] = char(bytes[at[1] + 9] ^ 0x01); break;
            // Shorter than the 8 bytes that come before the first entry.
            case 3: bytes.truncate(5); break;
            // The values depend only on the index, so every run meets the same garbage, as long as
            // the good file was.
            case 4: for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7919 % 251); break;
            case 5: bytes.clear(); break;
            }
        });
        {
            ThumbnailCache cache(path);
            QCOMPARE(heldOf(cache, {1, 2, 3}), held);
            // What was lost is kept again, after whatever was still good.
            for (int p : {1, 2, 3})
                if (!held.contains(p))
                    cache.store(p, stampOf(p), thumbnailOf(p));
            cache.store(4, stampOf(4), thumbnailOf(4));
        }
        // New entries must be readable after the damage: had they been added behind a broken
        // header, this opening would not reach them.
        ThumbnailCache reopened(path);
        QCOMPARE(heldOf(reopened, {1, 2, 3, 4}), (QList<int>{1, 2, 3, 4}));
    }

    void unwritableLocationKeepsNothing_data()
    {
        QTest::addColumn<QString>("inTheWay");
        QTest::addColumn<bool>("folder");
        QTest::newRow("a folder where the file goes") << QStringLiteral("Album_Fotografico/Provini/Sposi 2023.cache") << true;
        QTest::newRow("a file where its folder goes") << QStringLiteral("Album_Fotografico/Provini") << false;
    }
    void unwritableLocationKeepsNothing()
    {
        QFETCH(QString, inTheWay);
        QFETCH(bool, folder);
        TestFolder test;
        if (folder)
            QVERIFY(QDir().mkpath(test.file(inTheWay)));
        else
            test.write(inTheWay, "not a folder");
        ThumbnailCache cache(ThumbnailCache::pathFor(Album));
        cache.store(1, stampOf(1), thumbnailOf(1));
        // The same cache is asked, so a thumbnail that could not be written is not given from
        // memory either.
        QVERIFY(!cache.find(1, stampOf(1)));
        // A folder in the way must still be a folder, and a file in the way must not have become
        // one.
        QCOMPARE(QFileInfo(test.file(inTheWay)).isDir(), folder);
    }

    void fileWrittenAnewWhenMostlyReplaced()
    {
        TestFolder folder;
        const QString path = ThumbnailCache::pathFor(Album);
        {
            ThumbnailCache cache(path);
            for (int p = 1; p <= 10; ++p)
                cache.store(p, stampOf(p), thumbnailOf(p));
            // The photo of card 1 changed again and again.
            for (int i = 0; i < 200; ++i)
                cache.store(1, stampOf(1, 6000 + i), thumbnailOf(1));
            // Back to the usual stamp, which holds() looks for. The file has now taken 10 + 200 +
            // 1 = 211 stores, of which 10 still count.
            cache.store(1, stampOf(1), thumbnailOf(1));
        }
        const qint64 grown = QFileInfo(path).size();
        {
            ThumbnailCache cache(path);
            QCOMPARE(heldOf(cache, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        }
        const qint64 compacted = QFileInfo(path).size();
        // Ten entries of 211 are about a twenty-first of the file, so a tenth leaves room for
        // pictures of unequal size.
        QVERIFY2(compacted < grown / 10, qPrintable(QStringLiteral("%1 of %2").arg(compacted).arg(grown)));
        ThumbnailCache reopened(path);
        QCOMPARE(heldOf(reopened, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        // 6199 is the last size given in the loop: a replaced entry must not come back with the
        // rewriting.
        QVERIFY(!reopened.find(1, stampOf(1, 6199)));
    }

    void oneCachePerFileInTheProgram()
    {
        // A contact sheet and an export of the same album add to one file through one cache.
        TestFolder folder;
        const QString path = ThumbnailCache::pathFor(Album);
        std::shared_ptr<ThumbnailCache> sheet = ThumbnailCache::shared(path);
        std::shared_ptr<ThumbnailCache> export_ = ThumbnailCache::shared(path);
        // Compares the pointers: both must be one object, not two caches with equal content.
        QCOMPARE(sheet.get(), export_.get());
        sheet->store(1, stampOf(1), thumbnailOf(1));
        export_->store(2, stampOf(2), thumbnailOf(2));
        QVERIFY(holds(*sheet, 2));
        // Both references are given up first, so that what the next cache finds comes from the
        // file.
        sheet.reset();
        export_.reset();
        ThumbnailCache reopened(path);
        QCOMPARE(heldOf(reopened, {1, 2}), (QList<int>{1, 2}));
    }

    // A pass over many cards holds the writes: the thumbnails it stores are given at once but reach
    // the file in one write when the last hold ends, after what another copy of the program added
    // meanwhile; the cache as it was before is untouched until then.
    void heldWritesGoTogether()
    {
        TestFolder folder;
        const QString path = ThumbnailCache::pathFor(Album);
        {
            ThumbnailCache cache(path);
            cache.store(1, stampOf(1), thumbnailOf(1));
        }
        // The file with card 1 alone, to compare with while the writes are held.
        const QByteArray before = folder.read(QStringLiteral("Album_Fotografico/Provini/Sposi 2023.cache"));
        {
            ThumbnailCache cache(path);
            cache.holdWrites();
            cache.holdWrites(); // an export and a sheet at once
            for (int p = 2; p <= 40; ++p)
                cache.store(p, stampOf(p), thumbnailOf(p));
            // Replaced while held: the later one counts.
            cache.store(3, stampOf(3, 7000), thumbnailOf(5));
            QCOMPARE(heldOf(cache, {1, 2, 20, 40}), (QList<int>{1, 2, 20, 40}));
            QCOMPARE(cache.find(3, stampOf(3, 7000))->jpeg, thumbnailOf(5).jpeg);
            {
                // Another copy of the program, on the same file.
                ThumbnailCache other(path);
                other.store(41, stampOf(41), thumbnailOf(41));
            }
            // Ends one of the two holds, so nothing may be written yet: the file has grown by
            // exactly the entry for card 41, which the other cache wrote.
            cache.releaseWrites();
            QCOMPARE(folder.read(QStringLiteral("Album_Fotografico/Provini/Sposi 2023.cache")).left(before.size()), before);
            QCOMPARE(QFileInfo(path).size(), before.size() + 48 + thumbnailOf(41).jpeg.size());
            cache.releaseWrites();
            // Cards 2 to 40 are 39 entries of at least 48 bytes each, hence more than 1872 bytes
            // on top, whatever the pictures take.
            QVERIFY(QFileInfo(path).size() > before.size() + 39 * 48);
            // Given from the file now, as before.
            QCOMPARE(heldOf(cache, {1, 2, 20, 40}), (QList<int>{1, 2, 20, 40}));
            // Stored with no hold left. Card 41 must still be found below, so neither this write
            // nor the held ones may cover the other cache's entry.
            cache.store(42, stampOf(42), thumbnailOf(42));
        }
        ThumbnailCache reopened(path);
        // Card 3 is left out because heldOf() expects its usual stamp and picture, and it was
        // replaced by another of each; it is checked by itself.
        QList<int> all;
        for (int p = 1; p <= 42; ++p)
            if (p != 3)
                all << p;
        QCOMPARE(heldOf(reopened, all), all);
        QCOMPARE(reopened.find(3, stampOf(3, 7000))->jpeg, thumbnailOf(5).jpeg);
        QVERIFY(!reopened.find(3, stampOf(3)));
    }

    void severalThreadsAtOnce()
    {
        TestFolder folder;
        const QString path = ThumbnailCache::pathFor(Album);
        constexpr int Threads = 4, Each = 60;
        {
            ThumbnailCache cache(path);
            std::vector<std::thread> threads;
            for (int t = 0; t < Threads; ++t)
                threads.emplace_back([&cache, t] {
                    for (int i = 0; i < Each; ++i) {
                        // Gives every thread its own cards: the first stores 1, 5, 9 up to 237,
                        // the last 4, 8, 12 up to 240. The lookup after each store asks for the
                        // card of the round before; in the first round that is 0 or less, which
                        // was never stored.
                        const int p = 1 + t + Threads * i;
                        cache.store(p, stampOf(p), thumbnailOf(p));
                        (void)holds(cache, p - Threads);
                    }
                });
            // The threads use the cache by reference, so all must end before the block closes it.
            for (std::thread &t : threads)
                t.join();
        }
        ThumbnailCache reopened(path);
        for (int p = 1; p <= Threads * Each; ++p)
            QVERIFY2(holds(reopened, p), qPrintable(QString::number(p)));
    }
};

// Pictures are drawn and encoded in memory, so no GUI application is needed. The moc file is
// included because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestThumbnailCache)
#include "tst_thumbnailcache.moc"
