// The photos decoded ahead for the card editor are the files as they are when they are shown: the
// same bytes and preview as reading the file then, and never a file that has been replaced since.
#include "core/editor/PreviewCache.h"

#include "Photos.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

using namespace confettia;
using namespace confettia::test;

namespace {
const QSize Frame(614, 410);
const int FileSize = 20000; // every photo of these tests, so that a replaced one can keep its size

// Both halves get the same colour, so any pixel of the preview tells which photo it came from. The
// padding gives red and blue files the same length, which leaves only their content and their date
// to tell them apart.
QByteArray photoFile(const QColor &colour, const QSize &size = {900, 600})
{
    return padded(jpegBytes(halves(size, colour, colour)), FileSize);
}

// The bytes the photo would be stored with.
QByteArray storedBytes(const CardPhotoFile &file, const TestFolder &folder)
{
    // A file that was not read has no bytes to store and gives an empty array, so two unreadable
    // or missing files compare as equal.
    if (file.state != CardPhotoFile::State::Read)
        return {};
    // The same name is used for every call, so the bytes are read back before the next call writes
    // over them.
    const QString path = folder.file(QStringLiteral("salvata.jpg"));
    if (!file.photo.saveTo(path))
        return {};
    return folder.read(QStringLiteral("salvata.jpg"));
}
} // namespace

class TestPreviewCache : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;

    // What the cache gives is what reading the file now gives.
    void compareWithFileNow(const CardPhotoFile &given, const QString &path, const QSize &frame)
    {
        // The reference is read straight from disk with the same frame, without the cache. A
        // failed QCOMPARE returns from this helper only, so callers look at
        // QTest::currentTestFailed() before they go on.
        const CardPhotoFile now = readCardPhotoFile(path, frame);
        QCOMPARE(int(given.state), int(now.state));
        QCOMPARE(given.photo.preview(), now.photo.preview());
        QCOMPARE(given.photo.fullSize(), now.photo.fullSize());
        QCOMPARE(storedBytes(given, *folder), storedBytes(now, *folder));
    }

private slots:
    // QTest runs init() and cleanup() around each data row, so no row sees the files another one
    // left.
    void init() { folder = std::make_unique<TestFolder>(); }
    void cleanup() { folder.reset(); }

    // A file given by the cache, decoded ahead or not, is the file as the editor reads it.
    void filesAreReadAsTheEditorShowsThem_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("ahead"); // "no", "done" or "under way"
        const struct
        {
            const char *name;
            CardPhotoFile::State state;
        } files[] = {
            {"a JPEG", CardPhotoFile::State::Read},
            {"a JPEG turned by its tag", CardPhotoFile::State::Read},
            {"not a picture", CardPhotoFile::State::Unreadable},
            {"a JPEG cut short", CardPhotoFile::State::Unreadable},
            {"no file", CardPhotoFile::State::Missing},
            {"a folder in its place", CardPhotoFile::State::Missing},
        };
        // Six files by three ways of decoding ahead give 18 rows. The names are also the values
        // the test compares to decide what to write, so a name changed here must be changed there
        // too.
        for (const auto &f : files)
            for (const char *ahead : {"no", "done", "under way"})
                QTest::addRow("%s, decoded ahead: %s", f.name, ahead) << f.name << int(f.state) << ahead;
    }
    void filesAreReadAsTheEditorShowsThem()
    {
        QFETCH(QString, file);
        QFETCH(int, state);
        QFETCH(QString, ahead);
        const QString path = folder->file(QStringLiteral("foto.jpg"));
        // The two halves differ in colour, so a photo whose orientation tag was ignored would give
        // another preview than one that was turned.
        const QByteArray jpeg = jpegBytes(halves({1200, 800}, Qt::red, Qt::blue));
        if (file == QLatin1String("a JPEG"))
            folder->write(QStringLiteral("foto.jpg"), jpeg);
        else if (file == QLatin1String("a JPEG turned by its tag"))
            folder->write(QStringLiteral("foto.jpg"), withOrientation(jpeg, 6));
        else if (file == QLatin1String("not a picture"))
            folder->write(QStringLiteral("foto.jpg"), "Preventivo del fotografo");
        else if (file == QLatin1String("a JPEG cut short"))
            folder->write(QStringLiteral("foto.jpg"), jpeg.left(200));
        else if (file == QLatin1String("a folder in its place"))
            QVERIFY(QDir().mkpath(path));

        // For "no file" none of the branches above applies and the path stays empty on disk.
        PreviewCache cache;
        if (ahead != QLatin1String("no")) {
            // The first argument is the card on screen, here one whose file does not exist. The
            // photo under test is passed as its neighbour, so it is the one decoded ahead.
            cache.decodeAhead(folder->file(QStringLiteral("altra.jpg")), {path}, Frame);
            // Without this wait, read() follows at once and may meet a decode that has not
            // finished. That is the "under way" case, and its result must be the same.
            if (ahead == QLatin1String("done"))
                cache.waitUntilReady();
        }
        const CardPhotoFile given = cache.read(path, Frame);
        QCOMPARE(int(given.state), state);
        compareWithFileNow(given, path, Frame);
        if (QTest::currentTestFailed())
            return;
        // Both readable files are JPEGs, so saving must give back the very bytes on disk,
        // orientation tag included, and not a new encoding.
        if (given.state == CardPhotoFile::State::Read)
            QCOMPARE(storedBytes(given, *folder), folder->read(QStringLiteral("foto.jpg")));
    }

    // A file held since it was decoded ahead is given only while it is the same file.
    void heldFileIsTheFileAsItIsNow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QColor>("shown"); // invalid for no picture
        QTest::newRow("unchanged") << "" << Frame << QColor(Qt::red);
        // Twice the frame the photo was decoded for. A held preview of 614 x 409 would be too
        // small here, and the comparison with a fresh read would show it.
        QTest::newRow("asked for a larger frame") << "" << QSize(1228, 820) << QColor(Qt::red);
        QTest::newRow("replaced by a photo of another size") << "other size" << Frame << QColor(Qt::blue);
        QTest::newRow("replaced by a file of the same size") << "same size" << Frame << QColor(Qt::blue);
        // Neither the length nor the date tells this file from the one held, so the test calls
        // forget() before reading it.
        QTest::newRow("rewritten within the clock's resolution, then forgotten")
            << "same size and time, forgotten" << Frame << QColor(Qt::blue);
        QTest::newRow("replaced by one that cannot be read") << "unreadable" << Frame << QColor();
        QTest::newRow("deleted") << "deleted" << Frame << QColor();
    }
    void heldFileIsTheFileAsItIsNow()
    {
        QFETCH(QString, change);
        QFETCH(QSize, frame);
        QFETCH(QColor, shown);
        const QString path = folder->write(QStringLiteral("foto.jpg"), photoFile(Qt::red));
        // Taken before the file is replaced, so that the new date can be set relative to the old
        // one, or equal to it.
        const QDateTime written = QFileInfo(path).lastModified();
        PreviewCache cache;
        cache.decodeAhead(folder->file(QStringLiteral("altra.jpg")), {path}, Frame);
        cache.waitUntilReady();

        if (change == QLatin1String("other size")) {
            // Not padded to FileSize, and with width and height exchanged.
            folder->write(QStringLiteral("foto.jpg"), jpegBytes(halves({600, 900}, Qt::blue, Qt::blue)));
        } else if (change == QLatin1String("same size")) {
            folder->write(QStringLiteral("foto.jpg"), photoFile(Qt::blue));
            // The date is moved by two seconds explicitly, because two writes this close together
            // may otherwise carry the same time.
            QVERIFY(setModified(path, written.addSecs(2)));
        } else if (change.startsWith(QLatin1String("same size and time"))) {
            folder->write(QStringLiteral("foto.jpg"), photoFile(Qt::blue));
            QVERIFY(setModified(path, written));
            cache.forget(path);
        } else if (change == QLatin1String("unreadable")) {
            // As long as the photo it replaces, so the length gives no hint that the picture is
            // gone.
            folder->write(QStringLiteral("foto.jpg"), QByteArray(FileSize, 'x'));
            QVERIFY(setModified(path, written.addSecs(2)));
        } else if (change == QLatin1String("deleted")) {
            QVERIFY(QFile::remove(path));
        }

        const CardPhotoFile given = cache.read(path, frame);
        compareWithFileNow(given, path, frame);
        if (QTest::currentTestFailed())
            return;
        if (shown.isValid()) {
            QCOMPARE(given.state, CardPhotoFile::State::Read);
            const QImage preview = given.photo.preview();
            // The middle is clear of any edge, and its position is taken from the preview itself
            // because the frame and the photo's shape vary between rows.
            QVERIFY(near(preview.pixel(preview.width() / 2, preview.height() / 2), shown));
        } else {
            QVERIFY(given.photo.isNull());
        }
    }

    // Walking through an album holds the card on screen and the two next to it, no more, and
    // every card gives its own photo.
    void atMostThreeHeld_data()
    {
        QTest::addColumn<QList<int>>("walk");
        QTest::addColumn<bool>("waitEachStep");
        const QList<int> forward{1, 2, 3, 4, 5, 6, 7, 8};
        // Steps that turn round ask again for cards that were neighbours a moment ago, so entries
        // are reused as well as dropped.
        const QList<int> backAndForth{8, 7, 6, 7, 6, 5, 4, 5, 6, 7};
        // From 1 to 8 or from 8 to 4 the new card was not among the neighbours, so nothing decoded
        // ahead serves it.
        const QList<int> jumps{1, 8, 4, 1, 2, 8, 7};
        QTest::newRow("forward, neighbours ready") << forward << true;
        QTest::newRow("forward, quicker than the decodes") << forward << false;
        QTest::newRow("back and forth, neighbours ready") << backAndForth << true;
        QTest::newRow("back and forth, quicker than the decodes") << backAndForth << false;
        QTest::newRow("jumps") << jumps << false;
    }
    void atMostThreeHeld()
    {
        QFETCH(QList<int>, walk);
        QFETCH(bool, waitEachStep);
        // Eight colours for eight cards, so a photo given for the wrong card shows at once. Cards
        // count from 1 and the array from 0, hence colours[card - 1].
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta, Qt::cyan, Qt::white, Qt::black};
        const auto path = [&](int card) { return folder->file(QStringLiteral("foto_%1.jpg").arg(card)); };
        for (int card = 1; card <= 8; ++card)
            folder->write(QStringLiteral("foto_%1.jpg").arg(card), photoFile(colours[card - 1]));

        PreviewCache cache;
        for (const int card : walk) {
            // The card is read before its neighbours are announced, so on a step to the next card
            // it may still be one of those requested by the step before.
            const CardPhotoFile given = cache.read(path(card), Frame);
            const QImage preview = given.photo.preview();
            QVERIFY2(near(preview.pixel(preview.width() / 2, preview.height() / 2), colours[card - 1]),
                     qPrintable(QString::number(card)));
            // The first and the last card have one neighbour and the others two: card 1 gives {2},
            // card 4 gives {5, 3}, card 8 gives {7}.
            QStringList neighbours;
            if (card < 8)
                neighbours << path(card + 1);
            if (card > 1)
                neighbours << path(card - 1);
            cache.decodeAhead(path(card), neighbours, Frame);
            if (waitEachStep)
                cache.waitUntilReady();
            const QStringList held = cache.held();
            QVERIFY(held.size() <= PreviewCache::MostHeld);
            QVERIFY(held.contains(path(card)));
            for (const QString &p : held)
                QVERIFY2(p == path(card) || neighbours.contains(p), qPrintable(p));
            // The count is exact in the rows that do not wait too, so held() must list a requested
            // neighbour even while its decode is under way. Card 1 gives 2 entries, card 4 gives
            // 3.
            QCOMPARE(held.size(), neighbours.size() + 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestPreviewCache)
#include "tst_previewcache.moc"
