// A photo's thumbnail: the camera's own one taken from the file's head and turned as the photo is,
// or the photo decoded small when it has none (or one of another picture).
#include "core/photos/Thumbnail.h"

#include "Photos.h"
#include "TestFolder.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTest>

using namespace confettia;
using namespace confettia::test;

namespace {

// Four quarters of distinct colours, so that every turn and mirror shows in the corners.
QImage quarters(const QSize &size)
{
    // A new QImage holds uninitialised pixels, so the four rectangles have to cover it all.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    // With an odd side the right and bottom quarters take the extra pixel: a width of 41 gives 20
    // and 21.
    const int w = size.width() / 2, h = size.height() / 2;
    p.fillRect(0, 0, w, h, Qt::red);
    p.fillRect(w, 0, size.width() - w, h, Qt::green);
    p.fillRect(0, h, w, size.height() - h, Qt::blue);
    p.fillRect(w, h, size.width() - w, size.height() - h, Qt::yellow);
    return image;
}

QImage plain(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The colours at the middle of the four quarters: top left, top right, bottom left, bottom right.
QList<QColor> cornerColours(const QImage &image)
{
    // Sampling mid-quarter stays clear of the borders, where JPEG blurs the colours. A 40x30 image
    // is read at (10,7), (30,7), (10,22) and (30,22).
    const int w = image.width(), h = image.height();
    const QList<QPoint> points = {{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
    QList<QColor> colours;
    for (const QPoint &p : points)
        colours << QColor(image.pixel(p));
    return colours;
}

// Compares with a tolerance because JPEG changes colours slightly. The seen list must be at least
// as long as the wanted one, as it is indexed without a check.
bool sameColours(const QList<QColor> &seen, const QList<QColor> &wanted)
{
    for (int i = 0; i < wanted.size(); ++i)
        if (!near(seen[i].rgb(), wanted[i]))
            return false;
    return true;
}

// Takes the bytes by value because QBuffer needs an array it can point to for as long as it is
// open. When asked, it also reports where makeThumbnail left the device, which shows how much was
// read.
Result<MadeThumbnail> thumbnailOfBytes(QByteArray bytes, qint64 *read = nullptr)
{
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    Result<MadeThumbnail> made = makeThumbnail(device);
    if (read)
        *read = device.pos();
    return made;
}

} // namespace

// The tests follow the two ways to a thumbnail: first the camera's own one, turned, freed of its
// bars or rejected, then the photo decoded small. Solid colours at known places tell which picture
// was used and how it was turned. Both the image made and the stored form, read back, are checked,
// since they can differ in orientation.
class TestThumbnail : public QObject
{
    Q_OBJECT
private slots:
    // The corners are those of the upright result, the stored picture being red, green over blue,
    // yellow. With 6, a quarter turn clockwise brings the bottom left to the top left, so blue,
    // red over yellow, green. Orientations 5 to 8 swap width and height, which the last column
    // tells.
    void exifThumbnailUpright_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QList<QColor>>("corners"); // top left, top right, bottom left, bottom right
        QTest::addColumn<bool>("turned");
        const QColor r = Qt::red, g = Qt::green, b = Qt::blue, y = Qt::yellow;
        QTest::newRow("1 upright") << 1 << QList<QColor>{r, g, b, y} << false;
        QTest::newRow("2 mirrored") << 2 << QList<QColor>{g, r, y, b} << false;
        QTest::newRow("3 upside down") << 3 << QList<QColor>{y, b, g, r} << false;
        QTest::newRow("4 flipped") << 4 << QList<QColor>{b, y, r, g} << false;
        QTest::newRow("5 transposed") << 5 << QList<QColor>{r, b, g, y} << true;
        QTest::newRow("6 quarter turn right") << 6 << QList<QColor>{b, r, y, g} << true;
        QTest::newRow("7 transverse") << 7 << QList<QColor>{y, g, b, r} << true;
        QTest::newRow("8 quarter turn left") << 8 << QList<QColor>{g, y, r, b} << true;
    }
    void exifThumbnailUpright()
    {
        QFETCH(int, orientation);
        QFETCH(QList<QColor>, corners);
        QFETCH(bool, turned);
        // The photo itself is plain grey and followed by megabytes the reader would have to go
        // through: coloured corners and a few kilobytes read show that only the camera's
        // thumbnail was used.
        const QByteArray thumbnail = jpegBytes(quarters({40, 30}));
        // 4 << 20 is 4 MiB of filling after the grey photo.
        const QByteArray photo = withExif(jpegBytes(plain({400, 300}, Qt::gray)), {}, {orientation, thumbnail}) + QByteArray(4 << 20, '\x55');
        qint64 read = 0;
        const Result<MadeThumbnail> made = thumbnailOfBytes(photo, &read);
        QVERIFY(made);
        // An EXIF segment can't exceed 64 KiB, because its length is a 16-bit number.
        QVERIFY2(read < 64 * 1024, qPrintable(QString::number(read)));
        QCOMPARE(made->image.size(), turned ? QSize(30, 40) : QSize(40, 30));
        QVERIFY(sameColours(cornerColours(made->image), corners));
        // Kept as the camera wrote it; shown the same once read back.
        QCOMPARE(made->stored.jpeg, thumbnail);
        // The stored bytes are still unturned, so image() has to apply the orientation kept beside
        // them.
        QVERIFY(sameColours(cornerColours(made->stored.image()), corners));

        // The photo itself, read upright by the image reader, turns the same way.
        QImageReader reader;
        // This checks the table itself against Qt's own reading of the same tag: an error in the
        // expected corners would fail here too.
        QByteArray full = withOrientation(jpegBytes(quarters({40, 30})), orientation);
        QBuffer buffer(&full);
        reader.setDevice(&buffer);
        reader.setAutoTransform(true);
        QVERIFY(sameColours(cornerColours(reader.read()), corners));
    }

    void barsOfTheCameraFrameCut_data()
    {
        QTest::addColumn<QSize>("photo");
        QTest::newRow("landscape 3:2, bars above and below") << QSize(600, 400);
        QTest::newRow("portrait 2:3, bars at the sides") << QSize(400, 600);
        QTest::newRow("16:9, wide bars") << QSize(640, 360);
    }
    // The photo is plain grey, so the coloured corners prove that the camera's thumbnail was used.
    // Four points on the outermost rows and columns must also be bright: a pure colour has an HSV
    // value of 255 and black has 0, so 150 leaves room for JPEG blur at the cut.
    void barsOfTheCameraFrameCut()
    {
        QFETCH(QSize, photo);
        const CameraExif camera{1, cameraThumbnail(quarters(photo))};
        const Result<MadeThumbnail> made = thumbnailOfBytes(withExif(jpegBytes(plain(photo, Qt::gray)), {}, camera));
        QVERIFY(made);
        const QImage &image = made->image;
        const double shape = double(image.width()) / image.height();
        // Whole pixels and the cut allow no exact match, so the shape may be off by up to 5%: for
        // 600x400, from 1.425 to 1.575.
        QVERIFY2(qAbs(shape / (double(photo.width()) / photo.height()) - 1) < 0.05, qPrintable(QString::number(shape)));
        QVERIFY(sameColours(cornerColours(image), {Qt::red, Qt::green, Qt::blue, Qt::yellow}));
        // No black line left at any edge.
        for (const QPoint &edge : {QPoint(image.width() / 4, 0), QPoint(image.width() / 4, image.height() - 1),
                                   QPoint(0, image.height() / 4), QPoint(image.width() - 1, image.height() / 4)})
            QVERIFY2(QColor(image.pixel(edge)).value() > 150, qPrintable(QStringLiteral("%1,%2").arg(edge.x()).arg(edge.y())));
        // The bars must be gone from the stored thumbnail as well, not only from the image
        // returned.
        QCOMPARE(made->stored.image().size(), image.size());
    }

    void thumbnailNotOfThisPhotoIgnored_data()
    {
        QTest::addColumn<QByteArray>("thumbnail");
        // An editor cropped the photo and left the camera's thumbnail of the whole frame.
        QTest::newRow("another shape, no bars") << jpegBytes(plain({160, 120}, Qt::green));
        // Starts like a JPEG, but the two bytes after the marker, a blank and "n", claim a segment
        // of 8302 bytes, far more than there are.
        QTest::newRow("damaged") << QByteArray("\xFF\xD8\xFF\xE0 not a picture", 19);
    }
    void thumbnailNotOfThisPhotoIgnored()
    {
        QFETCH(QByteArray, thumbnail);
        // The photo is red and 3:1, so neither a green 4:3 thumbnail nor a damaged one may be
        // used, and neither may make the call fail.
        const Result<MadeThumbnail> made = thumbnailOfBytes(withExif(jpegBytes(plain({900, 300}, Qt::red)), {}, {1, thumbnail}));
        QVERIFY(made);
        // The longer side becomes 320 and the other is rounded down: 300 * 320 / 900 = 106.67
        // gives 106.
        QCOMPARE(made->image.size(), QSize(320, 106));
        QVERIFY(near(made->image.pixel(160, 50), Qt::red));
    }

    // The result fits a square of 320 with its proportions kept, after the turn: 1600x1200 gives
    // 320x240, or 240x320 with orientation 6. That turn brings the red left half to the top, hence
    // the point (120, 80); upside down it lies on the right, at (240, 120).
    void photoWithoutThumbnailDecodedSmall_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("thumbnail");
        QTest::addColumn<QPoint>("redAt"); // the left half of the stored picture is red
        QTest::newRow("landscape") << QSize(1600, 1200) << 1 << QSize(320, 240) << QPoint(80, 120);
        QTest::newRow("portrait") << QSize(900, 1200) << 1 << QSize(240, 320) << QPoint(60, 160);
        QTest::newRow("turned by its tag") << QSize(1600, 1200) << 6 << QSize(240, 320) << QPoint(120, 80);
        QTest::newRow("upside down") << QSize(1600, 1200) << 3 << QSize(320, 240) << QPoint(240, 120);
        QTest::newRow("small, not enlarged") << QSize(200, 100) << 1 << QSize(200, 100) << QPoint(50, 50);
        QTest::newRow("exactly the cell") << QSize(320, 180) << 1 << QSize(320, 180) << QPoint(80, 90);
    }
    void photoWithoutThumbnailDecodedSmall()
    {
        QFETCH(QSize, stored);
        QFETCH(int, orientation);
        QFETCH(QSize, thumbnail);
        QFETCH(QPoint, redAt);
        QByteArray jpeg = jpegBytes(halves(stored, Qt::red, Qt::blue));
        // Orientation 1 adds no tag, so these rows also cover a photo that says nothing of its
        // orientation.
        if (orientation != 1)
            jpeg = withOrientation(jpeg, orientation);
        TestFolder folder;
        const Result<MadeThumbnail> made = makeThumbnail(folder.write(QStringLiteral("foto.jpg"), jpeg));
        QVERIFY(made);
        QCOMPARE(made->image.size(), thumbnail);
        QVERIFY(near(made->image.pixel(redAt), Qt::red));
        // Kept upright.
        QCOMPARE(made->stored.orientation, 1);
        const QImage kept = made->stored.image();
        QCOMPARE(kept.size(), thumbnail);
        QVERIFY(near(kept.pixel(redAt), Qt::red));
    }

    // A PNG has no JPEG head to search, so the picture itself must be decoded: 800x400 shrinks to
    // 320x160. The stored form has to be readable again as well.
    void otherPictureFormatsDecoded()
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        halves({800, 400}, Qt::red, Qt::blue).save(&buffer, "PNG");
        const Result<MadeThumbnail> made = thumbnailOfBytes(png);
        QVERIFY(made);
        QCOMPARE(made->image.size(), QSize(320, 160));
        QVERIFY(!made->stored.image().isNull());
    }

    void notAPictureFails_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("Lista degli invitati\nMarco, Giulia\n");
        QTest::newRow("empty") << QByteArray();
        // The length is given because the zero byte would end the text early. The segment's 16
        // bytes run from offset 4 to 19, so a letter stands at offset 20 where the next marker
        // should begin.
        QTest::newRow("JPEG start, then garbage") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF garbage garbage", 26);
        // The last 0xFF announces a marker whose code never comes.
        QTest::newRow("JPEG start only") << QByteArray("\xFF\xD8\xFF", 3);
    }
    void notAPictureFails()
    {
        QFETCH(QByteArray, bytes);
        TestFolder folder;
        // The name says JPEG in all rows, so failure has to come from the content.
        const Result<MadeThumbnail> made = makeThumbnail(folder.write(QStringLiteral("foto.jpg"), bytes));
        QVERIFY(!made);
        // A failure must also carry a reason; its wording is left open here.
        QVERIFY(!made.error().isEmpty());
    }

    void missingFileFails()
    {
        TestFolder folder;
        QVERIFY(!makeThumbnail(folder.file(QStringLiteral("assente.jpg"))));
    }
};

// QPainter only fills rectangles on a QImage here, which needs no GUI application.
QTEST_GUILESS_MAIN(TestThumbnail)
#include "tst_thumbnail.moc"
