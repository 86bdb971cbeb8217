/*
 * Drives a slideshow through albums written to a test folder and checks what each step reports. A
 * step takes the album and a position text and returns the new position, which the caller passes
 * back in for the next step; "0" stands for the extra step after the last card, when the picture
 * stays. The remaining tests cover fitting and turning a photo, decoding one ahead, and ticks held
 * back while a message box is open. The folder is made anew for each test row, so no files carry
 * over.
 */
#include "core/search/PhotoPrefetch.h"
#include "core/search/SlideshowSequence.h"
#include "core/store/StorePaths.h"

#include "Photos.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace confettia;
using namespace confettia::test;
using Kind = SlideshowStep::Kind;

// Needed to carry the direction through addColumn and QFETCH.
Q_DECLARE_METATYPE(SlideshowDirection)

namespace {
const QString AlbumName = QStringLiteral("Sposi 2021");
// The frame is square while the test photos are 40 by 30, so the width is what limits their
// enlarged size.
const QSize Frame(200, 200);

// A photo file's content: a colour name gives a small JPEG of that colour, "junk" a file that is
// no picture, and an empty text no file at all.
void writePhoto(int card, const QString &content)
{
    // Leaves before the photo folder is made. missingPhotoStoreIsMade depends on this to begin
    // without one.
    if (content.isEmpty())
        return;
    // A failed QVERIFY returns from this helper only. The failure is recorded, but the calling
    // test carries on.
    QVERIFY(ensureStoreFolder(PhotoStoreFolder));
    QFile file(PhotoPath(AlbumName, card));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content == QLatin1String("junk") ? QByteArray("not a picture")
                                                : jpegBytes(halves({40, 30}, QColor(content), QColor(content))));
}

QColor centreColour(const QImage &image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}
} // namespace

// Each test builds its own sequence or prefetch object, and the folder is the one member they
// share. Qt Test calls init() before and cleanup() after every data row.
class TestSlideshowSequence : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;

    // An album of one card per entry of `photos` (see writePhoto).
    SlideshowAlbum makeAlbum(const QStringList &photos)
    {
        // Card numbers start at 1, so entry i of `photos` becomes the photo of card i + 1. An
        // entry without a file still gives a card.
        QList<TScheda> cards;
        for (int i = 0; i < photos.size(); ++i) {
            cards << sampleCard(QString::number(i + 1));
            writePhoto(i + 1, photos.at(i));
        }
        return {AlbumName, writeAlbum(*folder, AlbumName, cards)};
    }

private slots:
    void init() { folder = std::make_unique<TestFolder>(); }
    void cleanup() { folder.reset(); }

    // Steps taken one after the other from a position text; each gives the position text after it.
    void stepsGoRoundTheAlbum_data()
    {
        QTest::addColumn<QStringList>("photos");
        QTest::addColumn<SlideshowDirection>("direction");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("positions");
        const auto N = SlideshowDirection::Next, P = SlideshowDirection::Previous;
        const QStringList three = {"red", "lime", "blue"};

        // After card 3 comes "0", which keeps card 3 on screen for one more step, and only then
        // does the round begin again at 1.
        QTest::newRow("three cards: each once, the last twice, then the first")
            << three << N << "" << QStringList{"1", "2", "3", "0", "1", "2"};
        QTest::newRow("one card: shown again every second step") << QStringList{"red"} << N << "" << QStringList{"1", "0", "1", "0"};
        QTest::newRow("blank position text is the start") << three << N << "  " << QStringList{"1"};
        QTest::newRow("from the middle") << three << N << "2" << QStringList{"3", "0"};
        // Going back has no extra step: from card 1 it wraps straight to card 3.
        QTest::newRow("back from the start: the last card") << three << P << "" << QStringList{"3", "2", "1", "3"};
        // At "0" the last card, 3, is still on screen, so one step back is card 2 and not card 3.
        QTest::newRow("back after the last card: the one before it") << three << P << "0" << QStringList{"2"};
        QTest::newRow("back on one card") << QStringList{"red"} << P << "0" << QStringList{"1", "1"};
        // A missing or broken picture does not make the slideshow skip the card: positions 1 and 2
        // are still visited.
        QTest::newRow("cards without a photo or with a broken one")
            << QStringList{"", "junk", "blue"} << N << "" << QStringList{"1", "2", "3", "0"};
    }
    void stepsGoRoundTheAlbum()
    {
        QFETCH(QStringList, photos);
        QFETCH(SlideshowDirection, direction);
        QFETCH(QString, from);
        QFETCH(QStringList, positions);
        const SlideshowAlbum album = makeAlbum(photos);
        SlideshowSequence sequence;
        // The frame is set before the start, so that photos are fitted to it from the first step
        // on.
        sequence.setPhotoFrame(Frame);
        sequence.start(album);

        QString position = from;
        QImage onScreen;
        for (const QString &expected : positions) {
            const SlideshowStep step = sequence.step(album, position, direction);
            position = step.position;
            QCOMPARE(position, expected);
            // The picture on screen stays at this step, so there is no card or photo to compare.
            if (expected == QLatin1String("0")) {
                QCOMPARE(step.kind, Kind::Unchanged);
                continue;
            }
            QCOMPARE(step.kind, Kind::Photo);
            QCOMPARE(step.card, expected.toInt());
            const QString photo = photos.at(step.card - 1);
            // Neither "junk" nor the empty text is a colour name, so both go to the branch that
            // expects no picture. A 40 by 30 photo grows five times to 200 by 150; the height
            // would have allowed more.
            if (QColor::isValidColorName(photo)) {
                // Enlarged to fill the frame as far as its proportions allow.
                QCOMPARE(step.photo.size(), QSize(200, 150));
                // JPEG does not keep colours exactly, so they are compared through near.
                QVERIFY2(near(centreColour(step.photo).rgb(), QColor(photo)), qPrintable(photo));
            } else {
                // The step still counts as a photo step. A null image is how the caller learns
                // that there is nothing to draw.
                QVERIFY(step.photo.isNull());
            }
        }
        QVERIFY(sequence.timer()->isActive());
    }

    void emptyAlbumStopsTheTimer_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("no cards") << QByteArray();
        // 100 bytes do not make up a card, so the album has to count as empty and not as
        // unreadable.
        QTest::newRow("only part of a card") << QByteArray(100, 'x');
    }
    void emptyAlbumStopsTheTimer()
    {
        QFETCH(QByteArray, content);
        const QString path = folder->write(AlbumName + QStringLiteral(".alb"), content);
        SlideshowSequence sequence;
        sequence.start({AlbumName, path});
        const SlideshowStep step = sequence.step({AlbumName, path}, QString());
        QCOMPARE(step.kind, Kind::EmptyAlbum);
        QCOMPARE(step.position, QString());
        // With no card to show, the timer must stop, while a failed read leaves it running. The
        // album file itself stays in place.
        QVERIFY(!sequence.timer()->isActive());
        QVERIFY(QFile::exists(path));
    }

    void unreadableAlbumChangesNothing_data()
    {
        QTest::addColumn<QString>("albumFile");
        QTest::newRow("album file is a folder") << QStringLiteral("Sposi 2021.alb");
        QTest::newRow("album's folder is a file") << QStringLiteral("blocco/Sposi 2021.alb");
        QTest::newRow("no album file given") << QString();
        // Deleted or renamed meanwhile: not made anew, empty.
        QTest::newRow("album file no longer there") << QStringLiteral("Altro album.alb");
    }
    void unreadableAlbumChangesNothing()
    {
        QFETCH(QString, albumFile);
        // Both obstacles, a folder named like the album file and a file named "blocco", are set up
        // for every row. The row only picks which path is used.
        QVERIFY(QDir(folder->path()).mkdir(AlbumName + QStringLiteral(".alb")));
        folder->write(QStringLiteral("blocco"), "a file");
        const QString path = albumFile.isEmpty() ? QString() : folder->file(albumFile);
        SlideshowSequence sequence;
        sequence.start({AlbumName, path});
        const SlideshowStep step = sequence.step({AlbumName, path}, QStringLiteral("2"));
        QCOMPARE(step.kind, Kind::Failed);
        // Keeping position "2" lets a later step resume from the same place once the album can be
        // read.
        QCOMPARE(step.position, QStringLiteral("2"));
        QVERIFY(!step.error.isEmpty());
        // The next tick tries again.
        QVERIFY(sequence.timer()->isActive());
        // A path that did not exist before the step must not exist after it, so a failed step may
        // not create the album file.
        QVERIFY(path.isEmpty() || QFileInfo(path).isDir() || !QFileInfo::exists(path));
    }

    void missingPhotoStoreIsMade()
    {
        // One card without a photo: the album gets written but the photo folder does not, which
        // the next check confirms. The step then has to make the folder even though it finds no
        // picture.
        const SlideshowAlbum album = makeAlbum({""});
        QVERIFY(!QDir(folder->file(PhotoStoreFolder)).exists());
        SlideshowSequence sequence;
        const SlideshowStep step = sequence.step(album, QString());
        QCOMPARE(step.kind, Kind::Photo);
        QVERIFY(QDir(folder->file(PhotoStoreFolder)).exists());
    }

    // Stored left half red, right half blue; the orientation tag says how to turn it upright.
    void photosFitTheFrameUpright_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QColor>("topLeft");
        QTest::addColumn<QColor>("bottomRight");
        const QColor red(Qt::red), blue(Qt::blue);
        QTest::newRow("large photo reduced") << QSize(1600, 1200) << 1 << QSize(400, 400) << QSize(400, 300) << red << blue;
        QTest::newRow("small photo enlarged") << QSize(80, 60) << 1 << QSize(400, 400) << QSize(400, 300) << red << blue;
        // The height is the limit here: 600 shrinks to 400, so the width of 300 becomes 200 and
        // the rest of the wide frame stays unused.
        QTest::newRow("portrait into a wide frame") << QSize(300, 600) << 1 << QSize(800, 400) << QSize(200, 400) << red << blue;
        // Orientation 3 means half a turn, so the blue right half ends up on the left.
        QTest::newRow("upside down") << QSize(800, 600) << 3 << QSize(400, 400) << QSize(400, 300) << blue << red;
        // Orientation 8 is put upright by a quarter turn to the left. 800 by 400 becomes 400 by
        // 800, fitted to 200 by 400, and the blue right half moves to the top.
        QTest::newRow("turned a quarter") << QSize(800, 400) << 8 << QSize(400, 400) << QSize(200, 400) << blue << red;
    }
    void photosFitTheFrameUpright()
    {
        QFETCH(QSize, stored);
        QFETCH(int, orientation);
        QFETCH(QSize, frame);
        QFETCH(QSize, shown);
        QFETCH(QColor, topLeft);
        QFETCH(QColor, bottomRight);
        QByteArray jpeg = jpegBytes(halves(stored, Qt::red, Qt::blue));
        // Upright photos get no tag, so those rows also cover a file that says nothing about its
        // orientation.
        if (orientation != 1)
            jpeg = withOrientation(jpeg, orientation);
        const QString path = folder->write(QStringLiteral("foto.jpg"), jpeg);
        const QImage photo = decodeFitted(path, frame);
        QCOMPARE(photo.size(), shown);
        // Points just inside two opposite corners lie in different halves, so they show which way
        // the photo was turned.
        QVERIFY(near(photo.pixel(4, 4), topLeft));
        QVERIFY(near(photo.pixel(photo.width() - 5, photo.height() - 5), bottomRight));
    }

    // What was decoded ahead is used only for the photo it was decoded for.
    void prefetchGivesThePhotoAskedFor_data()
    {
        QTest::addColumn<QString>("ahead");
        QTest::addColumn<QString>("taken");
        QTest::newRow("the photo decoded ahead") << "red" << "red";
        QTest::newRow("another photo than the one ahead") << "red" << "blue";
        QTest::newRow("nothing decoded ahead") << "" << "blue";
    }
    void prefetchGivesThePhotoAskedFor()
    {
        QFETCH(QString, ahead);
        QFETCH(QString, taken);
        const auto path = [&](const QString &colour) {
            return folder->write(colour + QStringLiteral(".jpg"), jpegBytes(halves({40, 30}, QColor(colour), QColor(colour))));
        };
        // Both files exist in every row, so a wrong choice shows up as a wrong colour and not as a
        // missing photo.
        const QString red = path(QStringLiteral("red")), blue = path(QStringLiteral("blue"));
        const auto pathOf = [&](const QString &colour) { return colour == QLatin1String("red") ? red : blue; };
        PhotoPrefetch prefetch;
        if (!ahead.isEmpty()) {
            prefetch.request(pathOf(ahead), Frame);
            // Waits for the decoding to end, so that take() meets a finished photo and the result
            // does not depend on timing.
            prefetch.waitUntilReady();
        }
        const QImage photo = prefetch.take(pathOf(taken), Frame);
        QVERIFY(near(centreColour(photo).rgb(), QColor(taken)));
        // Taken once: the next time it is decoded again.
        QVERIFY(near(centreColour(prefetch.take(pathOf(taken), Frame)).rgb(), QColor(taken)));
    }

    // A tick that falls due while a message box of a step is open runs once the box is answered,
    // and several such ticks run as one.
    void ticksWaitForTheBox_data()
    {
        QTest::addColumn<int>("ticksWhileOpen");
        QTest::addColumn<bool>("stoppedWhileOpen");
        QTest::addColumn<int>("stepsAfter");
        QTest::newRow("no tick") << 0 << false << 0;
        QTest::newRow("one tick") << 1 << false << 1;
        QTest::newRow("three ticks") << 3 << false << 1;
        // Two ticks are held back, but stopping the timer cancels them, so no step follows.
        QTest::newRow("timer turned off meanwhile") << 2 << true << 0;
    }
    void ticksWaitForTheBox()
    {
        QFETCH(int, ticksWhileOpen);
        QFETCH(bool, stoppedWhileOpen);
        QFETCH(int, stepsAfter);
        SlideshowSequence sequence;
        QSignalSpy steps(&sequence, &SlideshowSequence::stepDue);
        // The timer has to run, because a held tick is dropped when it is off. The ticks
        // themselves are made by calling tick(), without waiting for the interval.
        sequence.timer()->start();
        sequence.tick();
        // With no box open, a tick asks for its step at once.
        QCOMPARE(steps.count(), 1);
        {
            // Ticks are held back for as long as this object lives, which is until the closing
            // brace.
            const SlideshowSequence::TicksWait wait(sequence);
            for (int i = 0; i < ticksWhileOpen; ++i)
                sequence.tick();
            if (stoppedWhileOpen)
                sequence.timer()->stop();
            QCOMPARE(steps.count(), 1);
        }
        // Not inside the step that showed the box, but right after it.
        QCOMPARE(steps.count(), 1);
        // The held step arrives through the event loop, so it shows up only after events are
        // processed. The total is then the first step plus 0 or 1.
        QCoreApplication::processEvents();
        QCOMPARE(steps.count(), 1 + stepsAfter);
    }
};

// QImage and QColor work without a QGuiApplication, so a display is not needed here either.
QTEST_GUILESS_MAIN(TestSlideshowSequence)
#include "tst_slideshowsequence.moc"
