// Writing the couple's gallery: the files it holds, its two pictures of every photo as an
// independent reader (Pillow) sees them (size, upright, sRGB, nothing of the photo's metadata but
// its shooting time), a gallery written again over an older one, and a cancel or a failure that
// leaves the folder as it was.
#include "GalleryAlbum.h"
#include "Photos.h"
#include "OutputReaders.h"
#include "TestFolder.h"

#include "core/gallery/GalleryPictures.h"
#include "core/gallery/GalleryWriter.h"
#include "core/store/StorePaths.h"
#include "core/system/FileSet.h"
#include "core/system/FileSync.h"

#include <QColorSpace>
#include <QColorTransform>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QtTest>

using namespace confettia;
using namespace confettia::test;

namespace {

// Used both to write the album and as the request's album name, so the two agree.
const QString Album = QStringLiteral("Sposi");

// Three cards a, b and c, coded A, B and C, with their photos.
QString threeCards(const TestFolder &folder)
{
    // The order gives a, b and c the positions 1, 2 and 3, which the tests use in CardSeen and in
    // picture names such as foto/00003.jpg.
    return writeGalleryAlbum(folder, Album, {{QStringLiteral("a"), QStringLiteral("A")},
                                             {QStringLiteral("b"), QStringLiteral("B")},
                                             {QStringLiteral("c"), QStringLiteral("C")}});
}

// request.cards is left unset, which asks for the whole album. A test that wants only some cards
// fills it in afterwards.
GalleryRequest requestFor(const QString &albumPath, const QString &folder)
{
    GalleryRequest request;
    request.albumPath = albumPath;
    request.albumName = Album;
    request.settings = {QStringLiteral("Anna e Marco"), QStringLiteral("Scegliete le foto."), 60, QString()};
    request.folder = folder;
    return request;
}

// For tests that follow no progress and never cancel: the flag stays false for the whole call.
GalleryOutcome write(const GalleryRequest &request)
{
    const std::atomic<bool> cancelled{false};
    return writeGallery(request, {}, cancelled);
}

// The data of the gallery's dati.js ("window.GALLERIA = {...};").
QJsonObject dataOf(const QString &folder)
{
    QFile file(QDir(folder).filePath(QStringLiteral("dati.js")));
    file.open(QIODevice::ReadOnly);
    QByteArray text = file.readAll();
    // The end is looked for only after the start is cut off, so its index already counts from the
    // '{' and can be used directly as the new length.
    text = text.mid(text.indexOf('{'));
    text.truncate(text.lastIndexOf('}') + 1);
    return QJsonDocument::fromJson(text).object();
}

// The array keeps the order in which the gallery shows the photos, so the tests compare it by
// index.
QJsonArray photosOf(const QString &folder)
{
    return dataOf(folder).value(QStringLiteral("foto")).toArray();
}

QStringList namesOf(const QJsonArray &photos)
{
    QStringList names;
    for (const QJsonValue &photo : photos)
        names << photo.toObject().value(QStringLiteral("nome")).toString();
    return names;
}

} // namespace

class TestGalleryWriter : public QObject
{
    Q_OBJECT

private slots:
    void writesThePageAndTwoPicturesOfEveryPhoto();
    void picturesAreUprightSrgbAndKeepOnlyTheShootingTime_data();
    void picturesAreUprightSrgbAndKeepOnlyTheShootingTime();
    void writingAgainReplacesTheGalleryWhole();
    void theCardsAskedForAreFoundAsTheAlbumNowHoldsThem();
    void aCancelOrAFailureLeavesTheFolderAsItWas_data();
    void aCancelOrAFailureLeavesTheFolderAsItWas();
    void aGalleryWithNoPhotoToShowIsNotWritten();
};

// Four cards: a camera photo, a small one, one without a photo, one whose photo is not a picture.
void TestGalleryWriter::writesThePageAndTwoPicturesOfEveryPhoto()
{
    TestFolder folder;
    // An empty QSize leaves the card without a photo. The first card's photo is stored lying down
    // with orientation 6, so its pictures must come out standing.
    const QString album = writeGalleryAlbum(folder, Album,
                                            {{QStringLiteral("IMG_0001"), QStringLiteral("A-1"), false, QSize(3000, 2000), 6},
                                             {QStringLiteral("IMG_0002.JPG"), QStringLiteral("A-2")},
                                             {QStringLiteral("IMG_0003"), QStringLiteral("A-3"), false, QSize()},
                                             {QStringLiteral("IMG_0004"), QStringLiteral("A-4")}});
    // Done after the album is written, so that it replaces the fourth card's photo. The file then
    // exists but cannot be decoded, which must be reported apart from a missing photo.
    folder.write(QStringLiteral("Album_Fotografico/Sposi_Foto_4.jpg"), QByteArray("non è una foto"));
    const QString out = defaultGalleryFolder(Album);
    QCOMPARE(out, folder.file(QStringLiteral("Gallerie/Sposi")));

    QList<int> seen;
    const std::atomic<bool> cancelled{false};
    QStringList texts;
    // The total counts all four cards, not just the two that can be shown. A failed QCOMPARE in
    // here returns from the lambda only, but the test is still recorded as failed.
    const GalleryOutcome outcome = writeGallery(requestFor(album, out), [&](int done, int total, const QString &text) {
        seen << done;
        QCOMPARE(total, 4);
        texts << text;
    }, cancelled);
    QVERIFY2(outcome.written(), qPrintable(outcome.failure));
    QCOMPARE(outcome.total, 4);
    QCOMPARE(outcome.photos, 2);
    // Cards are reported to the user as "code - title".
    QCOMPARE(outcome.withoutPhoto, QStringList{QStringLiteral("A-3 - IMG_0003")});
    QCOMPARE(outcome.unreadable.size(), 1);
    // An unreadable photo also carries a reason after the colon. Only the part before it is
    // compared.
    QVERIFY2(outcome.unreadable.first().startsWith(QStringLiteral("A-4 - IMG_0004: ")), qPrintable(outcome.unreadable.first()));
    // Progress is announced before the first photo is done, and it reaches the total even though
    // two cards give no picture.
    QCOMPARE(texts.first(), QStringLiteral("Foto 0 di 4"));
    QVERIFY(texts.contains(QStringLiteral("Foto 4 di 4")));

    const QMap<QString, QByteArray> files = folderSnapshot(out);
    // The map's keys come sorted, so the list is in alphabetical order. It is compared whole, so a
    // picture for card 3 or 4, or a working file left behind, would fail here.
    QCOMPARE(files.keys(), (QStringList{"dati.js", "foto/00001.jpg", "foto/00002.jpg", "galleria.css", "galleria.js",
                                        "index.html", "miniature/00001.jpg", "miniature/00002.jpg"}));
    // The size reported is that of the whole folder, page files included, not of the pictures
    // alone.
    QCOMPARE(outcome.bytes, folderBytes(out));

    // The page lays the photos out before any picture arrives: every size is in the data.
    const QJsonArray photos = photosOf(out);
    QCOMPARE(namesOf(photos), (QStringList{"IMG_0001.jpg", "IMG_0002.jpg"}));
    const QJsonObject first = photos.at(0).toObject();
    QCOMPARE(first.value(QStringLiteral("codice")).toString(), QStringLiteral("A-1"));
    QCOMPARE(first.value(QStringLiteral("scatto")).toString(), QStringLiteral("2023-06-17T15:42:08"));
    QCOMPARE(first.value(QStringLiteral("grande")).toString(), QStringLiteral("foto/00001.jpg"));
    QCOMPARE(first.value(QStringLiteral("piccola")).toString(), QStringLiteral("miniature/00001.jpg"));
    // "l" is the width and "a" the height, after turning: 3000 x 2000 stands up as 2000 x 3000,
    // and bringing the long side to 2048 makes the short one 2000 * 2048 / 3000 = 1365.
    QCOMPARE(first.value(QStringLiteral("dg")).toObject(), (QJsonObject{{"l", 1365}, {"a", 2048}}));
    QCOMPARE(first.value(QStringLiteral("dp")).toObject(), (QJsonObject{{"l", 320}, {"a", 480}}));
}

void TestGalleryWriter::picturesAreUprightSrgbAndKeepOnlyTheShootingTime_data()
{
    // "stored" is the size in the file before its orientation tag is applied, while "large" and
    // "small" are the sizes expected once upright.
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("shotAt");
    QTest::addColumn<QSize>("large");
    QTest::addColumn<QSize>("small");

    // The long side goes to 2048 and to 480: 2000 * 2048 / 3000 = 1365 and 2000 * 480 / 3000 =
    // 320.
    QTest::newRow("landscape") << QSize(3000, 2000) << 1 << true << QSize(2048, 1365) << QSize(480, 320);
    QTest::newRow("turned a quarter by its tag") << QSize(3000, 2000) << 6 << true << QSize(1365, 2048) << QSize(320, 480);
    QTest::newRow("turned the other way") << QSize(2400, 1600) << 8 << true << QSize(1365, 2048) << QSize(320, 480);
    // The long side, 1200, is already under 2048, so the large picture keeps its size. The small
    // one is still reduced, to 480 x 320.
    QTest::newRow("smaller than the large picture: never enlarged")
        << QSize(1200, 800) << 1 << true << QSize(1200, 800) << QSize(480, 320);
    // 400 is under 480 as well, so both pictures keep the stored size.
    QTest::newRow("smaller than both") << QSize(400, 300) << 1 << true << QSize(400, 300) << QSize(400, 300);
    QTest::newRow("no shooting time") << QSize(900, 600) << 1 << false << QSize(900, 600) << QSize(480, 320);
}

// Read back by Pillow: the sizes, the left half of the stored photo where its tag turns it, the
// colours converted to sRGB, and no segment but JFIF and an EXIF block of DateTimeOriginal alone.
void TestGalleryWriter::picturesAreUprightSrgbAndKeepOnlyTheShootingTime()
{
    QFETCH(QSize, stored);
    QFETCH(int, orientation);
    QFETCH(bool, shotAt);
    QFETCH(QSize, large);
    QFETCH(QSize, small);
    TestFolder folder;
    // A green and a pale blue as Adobe RGB has them, a clear step away from the same numbers in sRGB.
    const QColor left(40, 150, 60);
    const QColor right(150, 190, 230);
    // The left and right halves have different colours, so a picture turned the wrong way shows up
    // as swapped samples and not only as a wrong size.
    const QString path = folder.write(QStringLiteral("foto.jpg"), cameraPhoto(stored, orientation, left, right, shotAt));
    const Result<GalleryPictures> pictures = makeGalleryPictures(path);
    QVERIFY2(pictures.ok(), qPrintable(pictures.error()));
    QCOMPARE(pictures->shotAt.isValid(), shotAt);
    QCOMPARE(pictures->large.size, large);
    QCOMPARE(pictures->small.size, small);

    // The expected colours are worked out from the stored ones, read as Adobe RGB and converted to
    // sRGB.
    const QColorTransform toSrgb = QColorSpace(QColorSpace::AdobeRgb).transformationToColorSpace(QColorSpace::SRgb);
    const QColor leftSrgb = toSrgb.map(left);
    const QColor rightSrgb = toSrgb.map(right);
    // Checks the test itself: the conversion must move the green by more than 20, or a picture
    // left unconverted could pass the tolerance of 12 used below.
    QVERIFY(!near(leftSrgb.rgb(), left, 20));

    for (const GalleryPicture *picture : {&pictures->large, &pictures->small}) {
        const QString file = folder.write(QStringLiteral("letta.jpg"), picture->jpeg);
        const QSize size = picture->size;
        // Where the stored photo's left half lands once upright: orientation 6 turns it clockwise
        // (to the top), 8 counter-clockwise (to the bottom).
        const QPoint a = orientation == 1 ? QPoint(size.width() / 4, size.height() / 2) : QPoint(size.width() / 2, size.height() / 4);
        // The samples lie in the middle of each half, far from the edge where the colours blend. A
        // 2048 x 1365 picture is read at (512, 682) and (1536, 682), a 1365 x 2048 one at (682,
        // 512) and (682, 1536).
        const QPoint b = orientation == 1 ? QPoint(size.width() * 3 / 4, size.height() / 2) : QPoint(size.width() / 2, size.height() * 3 / 4);
        const PictureFacts facts = readPicture(file, {a, b});
        QVERIFY2(facts.error.isEmpty(), qPrintable(facts.error));
        QCOMPARE(facts.format, QStringLiteral("JPEG"));
        QCOMPARE(facts.size, size);
        // With orientation 8 the stored left half ends at the bottom, so the first sample, taken
        // near the top, must show the right half's colour.
        const QColor first = orientation == 8 ? rightSrgb : leftSrgb;
        const QColor second = orientation == 8 ? leftSrgb : rightSrgb;
        // A tolerance of 12 leaves room for JPEG loss and rounding, and stays below the 20
        // required above.
        QVERIFY2(near(facts.samples.at(0).rgb(), first, 12), qPrintable(facts.samples.at(0).name()));
        QVERIFY2(near(facts.samples.at(1).rgb(), second, 12), qPrintable(facts.samples.at(1).name()));
        // With no profile embedded, viewers take the numbers as sRGB, so the pixels themselves
        // must have been converted.
        QCOMPARE(facts.colourProfile, QString());
        if (shotAt) {
            QCOMPARE(facts.segments, (QStringList{"APP0 JFIF", "APP1 Exif"}));
            // ExifOffset is only the pointer from the main directory to the Exif one.
            // DateTimeOriginal cannot be reached without it, so it is the one extra tag allowed.
            QCOMPARE(facts.exifTags.value("ifd0"), QStringList{"ExifOffset"});
            QCOMPARE(facts.exifTags.value("exif"), QStringList{"DateTimeOriginal"});
            QCOMPARE(facts.dateTimeOriginal, QString::fromLatin1(CameraShotAt));
        } else {
            // With no shooting time to keep, the whole Exif block is left out, not written empty.
            QCOMPARE(facts.segments, QStringList{"APP0 JFIF"});
            QCOMPARE(facts.exifTags.value("ifd0"), QStringList());
        }
        // Checked with and without a shooting time. The GPS directory would tell where the photo
        // was taken, and ifd1 is where Exif keeps an embedded thumbnail.
        QCOMPARE(facts.exifTags.value("gps"), QStringList());
        QCOMPARE(facts.exifTags.value("ifd1"), QStringList());
    }
}

// A gallery of three photos, then of the first and the third only: the second's pictures go, the
// others are replaced, the gallery keeps its id (the couple's choice in their browser still
// applies) and no file of the writing is left behind.
void TestGalleryWriter::writingAgainReplacesTheGalleryWhole()
{
    TestFolder folder;
    const QString album = threeCards(folder);
    const QString out = folder.file(QStringLiteral("Galleria"));
    GalleryRequest request = requestFor(album, out);
    QVERIFY(write(request).written());
    // Read now, because the second writing replaces the dati.js that holds it.
    const QString id = dataOf(out).value(QStringLiteral("id")).toString();
    QVERIFY(!id.isEmpty());
    const GalleryInFolder older = galleryInFolder(out);
    QCOMPARE(older.photos, 3);
    // The four page files, and two pictures for each of the three photos.
    QCOMPARE(older.files.size(), 4 + 6);

    // Each card is given by the position it was seen at and by its code and title. Card 2 is left
    // out, so its pictures have to disappear.
    request.cards = std::vector<CardSeen>{{1, CardIdentity(QStringLiteral("A"), QStringLiteral("a"))},
                                          {3, CardIdentity(QStringLiteral("C"), QStringLiteral("c"))}};
    // A new title shows that index.html is written again too and not kept from the older gallery.
    request.settings.title = QStringLiteral("Anna e Marco, la scelta");
    const GalleryOutcome again = write(request);
    QVERIFY2(again.written(), qPrintable(again.failure));
    QCOMPARE(again.photos, 2);
    const QMap<QString, QByteArray> files = folderSnapshot(out);
    // Pictures are numbered by the card's position, so c keeps 00003 and the gap left by b is not
    // closed.
    QCOMPARE(files.keys(), (QStringList{"dati.js", "foto/00001.jpg", "foto/00003.jpg", "galleria.css", "galleria.js",
                                        "index.html", "miniature/00001.jpg", "miniature/00003.jpg"}));
    QVERIFY(files.value("index.html").contains("Anna e Marco, la scelta"));
    QCOMPARE(namesOf(photosOf(out)), (QStringList{"a.jpg", "c.jpg"}));
    QCOMPARE(dataOf(out).value(QStringLiteral("id")).toString(), id);
}

// The filter's cards were read before the album was rewritten by another copy of the program: a
// card put in before them moves them on, and one was deleted. Each photo shown is the card's own.
void TestGalleryWriter::theCardsAskedForAreFoundAsTheAlbumNowHoldsThem()
{
    TestFolder folder;
    const QString album = writeGalleryAlbum(folder, Album, {{QStringLiteral("nuova"), QStringLiteral("N")},
                                                            {QStringLiteral("a"), QStringLiteral("A")},
                                                            {QStringLiteral("c"), QStringLiteral("C")}});
    GalleryRequest request = requestFor(album, folder.file(QStringLiteral("Galleria")));
    // These positions are from before the change. A was seen at 1 and is now at 2, B is no longer
    // there, and C is still at 3 because one card came in and one went. Trusting the positions
    // alone would show "nuova" in place of a.
    request.cards = std::vector<CardSeen>{{1, CardIdentity(QStringLiteral("A"), QStringLiteral("a"))},
                                          {2, CardIdentity(QStringLiteral("B"), QStringLiteral("b"))},
                                          {3, CardIdentity(QStringLiteral("C"), QStringLiteral("c"))}};
    const GalleryOutcome outcome = write(request);
    QVERIFY2(outcome.written(), qPrintable(outcome.failure));
    // The card that is gone is reported by name and does not count in the total.
    QCOMPARE(outcome.total, 2);
    QCOMPARE(outcome.gone, QStringList{QStringLiteral("B - b")});
    const QJsonArray photos = photosOf(request.folder);
    QCOMPARE(namesOf(photos), (QStringList{"a.jpg", "c.jpg"}));
    // The picture takes its number from the position the card has now, 2, not from the 1 it was
    // seen at.
    QCOMPARE(photos.at(0).toObject().value(QStringLiteral("grande")).toString(), QStringLiteral("foto/00002.jpg"));
}

void TestGalleryWriter::aCancelOrAFailureLeavesTheFolderAsItWas_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("older"); // a gallery in the folder before
    // Each kind of stop is tried twice, since leaving the folder as it was means two things: the
    // older gallery intact, or no new folder at all.
    for (const bool older : {true, false}) {
        const char *where = older ? "over a gallery" : "into a new folder";
        QTest::addRow("cancelled at once, %s", where) << QStringLiteral("cancel at once") << older;
        QTest::addRow("cancelled after the first photo, %s", where) << QStringLiteral("cancel after one") << older;
        QTest::addRow("the disk full, %s", where) << QStringLiteral("disk full") << older;
        QTest::addRow("a folder where dati.js goes, %s", where) << QStringLiteral("folder in the way") << older;
        QTest::addRow("a rename refused half-way, %s", where) << QStringLiteral("rename refused") << older;
    }
    QTest::newRow("the album gone") << QStringLiteral("album gone") << true;
}

void TestGalleryWriter::aCancelOrAFailureLeavesTheFolderAsItWas()
{
    QFETCH(QString, how);
    QFETCH(bool, older);
    TestFolder folder;
    const QString album = threeCards(folder);
    const QString out = folder.file(QStringLiteral("Galleria"));
    GalleryRequest request = requestFor(album, out);
    if (older) {
        // The older gallery holds only b, while the writing that is stopped asks for all three
        // cards. Any file that got through would therefore change the snapshot.
        request.cards = std::vector<CardSeen>{{2, CardIdentity(QStringLiteral("B"), QStringLiteral("b"))}};
        QVERIFY(write(request).written());
        // Back to no choice of cards, so that the stopped writing covers the whole album.
        request.cards.reset();
    }
    // Must come before the snapshot, since this folder is part of the state to be left alone. The
    // file is removed first because a folder cannot be made under a name a file holds. With no
    // older gallery, mkpath() also creates the gallery folder itself.
    if (how == u"folder in the way") {
        QFile::remove(QDir(out).filePath(QStringLiteral("dati.js")));
        QVERIFY(QDir().mkpath(QDir(out).filePath(QStringLiteral("dati.js"))));
    }
    // Names and contents as they are just before the writing, to be compared with the folder after
    // it.
    const QMap<QString, QByteArray> before = folderSnapshot(out);
    if (how == u"album gone")
        QVERIFY(QFile::remove(album));

    std::atomic<bool> cancelled{how == u"cancel at once"};
    // Both obstacles are objects that only the row asking for them creates. Kept in an optional at
    // this level, they outlive the if and are still there during the writing.
    std::optional<DiskRoomLimit> full;
    if (how == u"disk full")
        full.emplace(1000);
    std::optional<FileSetRenameFailure> refused;
    if (how == u"rename refused")
        refused.emplace(5);
    // The flag is raised from inside the progress call, while the writing is under way. It is
    // atomic and passed on by reference, so the writer sees the change.
    const GalleryOutcome outcome = writeGallery(request, [&](int done, int, const QString &) {
        if (done == 1 && how == u"cancel after one")
            cancelled = true;
    }, cancelled);
    QVERIFY(!outcome.written());
    // The two kinds of stop are told apart: a cancel sets the flag and gives no failure text, and
    // the other rows give a text and leave the flag down.
    QCOMPARE(outcome.cancelled, how.startsWith(u"cancel"));
    QCOMPARE(outcome.failure.isEmpty(), how.startsWith(u"cancel"));
    QCOMPARE(folderSnapshot(out), before);
    // A folder that was not there before must not remain, not even empty. In the "folder in the
    // way" rows the test made it itself, so it has to stay.
    QCOMPARE(QFileInfo::exists(out), older || how == u"folder in the way");
    if (!older && how != u"folder in the way")
        QVERIFY(!QFileInfo::exists(QDir(out).filePath(QStringLiteral("foto"))));
}

void TestGalleryWriter::aGalleryWithNoPhotoToShowIsNotWritten()
{
    TestFolder folder;
    // The only card has no photo, which the empty QSize asks for.
    const QString album = writeGalleryAlbum(folder, Album, {{QStringLiteral("a"), QStringLiteral("A"), false, QSize()}});
    const QString out = folder.file(QStringLiteral("Galleria"));
    const GalleryOutcome outcome = write(requestFor(album, out));
    QVERIFY(!outcome.written());
    // Having nothing to show is not a failure, so the text stays empty. The caller learns the
    // reason from a photo count of 0 and the list of cards without a photo.
    QCOMPARE(outcome.failure, QString());
    QCOMPARE(outcome.photos, 0);
    QCOMPARE(outcome.withoutPhoto, QStringList{QStringLiteral("A - a")});
    // The target folder is not created either, so no gallery without photos is left to be sent.
    QVERIFY(!QFileInfo::exists(out));
}

QTEST_GUILESS_MAIN(TestGalleryWriter)
#include "tst_gallerywriter.moc"
