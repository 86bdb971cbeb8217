// A part of a photo decoded for a frame: no larger than the frame needs (libjpeg's eighths for the
// whole photo, halves around a part), upright by its orientation tag, and the part asked for. A
// whole photo reduced to fit a cell or a frame: the picture Qt's reader gives, however it is read.
#include "core/photos/PhotoDecode.h"
#include "core/photos/Thumbnail.h"

#include "Photos.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

using namespace confettia;
using namespace confettia::test;

namespace {

using Turn = QImageIOHandler::Transformations;

// Four quarters of distinct colours: top left, top right, bottom left, bottom right.
const QList<QColor> QuarterColours = {Qt::red, Qt::green, Qt::blue, Qt::yellow};

QImage quarters(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    const int w = size.width() / 2, h = size.height() / 2;
    p.fillRect(0, 0, w, h, QuarterColours[0]);
    p.fillRect(w, 0, size.width() - w, h, QuarterColours[1]);
    p.fillRect(0, h, w, size.height() - h, QuarterColours[2]);
    p.fillRect(w, h, size.width() - w, size.height() - h, QuarterColours[3]);
    return image;
}

// The orientation whose turn undoes the turn of `orientation`: what a camera stores for a picture
// that is upright once turned by `orientation`.
int undoing(int orientation)
{
    return orientation == 6 ? 8 : orientation == 8 ? 6 : orientation;
}

// A picture with a photo's grain and its shapes: quarters of distinct colours, noise over them.
QImage grainyQuarters(const QSize &size)
{
    QImage image = quarters(size);
    QRandomGenerator random(5);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int n = int(random.bounded(41)) - 20;
            const QRgb p = line[x];
            line[x] = qRgb(std::clamp(qRed(p) + n, 0, 255), std::clamp(qGreen(p) - n, 0, 255), std::clamp(qBlue(p) + n, 0, 255));
        }
    }
    return image;
}

// The largest difference of a colour channel between two pictures of the same size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

} // namespace

class TestPhotoDecode : public QObject
{
    Q_OBJECT
private slots:
    void decodesNoLargerThanNeeded_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<bool>("turned"); // orientation tag 6: a quarter turn clockwise
        QTest::addColumn<QRectF>("crop");
        QTest::addColumn<QSize>("needed");
        QTest::addColumn<QSize>("scaledSize");
        QTest::addColumn<QRect>("clipRect");
        QTest::addColumn<QSize>("decodedSize");

        const QRectF whole(0, 0, 1, 1);
        const QSize photo(6000, 4000);
        QTest::newRow("whole, a quarter needed")
            << photo << false << whole << QSize(1500, 1000) << QSize(1500, 1000) << QRect() << QSize(1500, 1000);
        QTest::newRow("whole, five eighths cover it")
            << photo << false << whole << QSize(3500, 2333) << QSize(3750, 2500) << QRect() << QSize(3750, 2500);
        QTest::newRow("whole, one pixel past four eighths")
            << photo << false << whole << QSize(3001, 1800) << QSize(3750, 2500) << QRect() << QSize(3750, 2500);
        QTest::newRow("whole, more than the photo has")
            << photo << false << whole << QSize(7157, 4771) << QSize() << QRect() << photo;
        QTest::newRow("whole, turned")
            << photo << true << whole << QSize(1000, 1500) << QSize(1500, 1000) << QRect() << QSize(1000, 1500);
        const QRectF band(0, 0.125, 1, 0.75);
        // Rows 500 to 3500 are widened to whole blocks of eight: 496 to 3504.
        QTest::newRow("cropped, an eighth of it needed")
            << photo << false << band << QSize(750, 375) << QSize(750, 376) << QRect(0, 496, 6000, 3008) << QSize(750, 376);
        QTest::newRow("cropped, a quarter of it needed")
            << photo << false << band << QSize(1500, 750) << QSize(1500, 750) << QRect(0, 500, 6000, 3000) << QSize(1500, 750);
        QTest::newRow("cropped, a pixel more than a quarter")
            << photo << false << band << QSize(1501, 750) << QSize(3000, 1500) << QRect(0, 500, 6000, 3000) << QSize(3000, 1500);
        QTest::newRow("cropped, more than the photo has")
            << photo << false << band << QSize(7157, 3614) << QSize() << QRect(0, 500, 6000, 3000) << QSize(6000, 3000);
        // Upright 6000 × 4000 from a photo stored 4000 × 6000: the band across the upright photo
        // is a band down the stored one.
        QTest::newRow("cropped, turned")
            << QSize(4000, 6000) << true << band << QSize(1500, 750) << QSize(750, 1500) << QRect(500, 0, 3000, 6000) << QSize(1500, 750);
        // 606 to 3606 is widened to whole blocks of eight: 600 to 3608.
        QTest::newRow("clip widened to whole blocks")
            << photo << false << QRectF(0.101, 0.1, 0.5, 0.5) << QSize(375, 250) << QSize(376, 250) << QRect(600, 400, 3008, 2000) << QSize(376, 250);
    }
    void decodesNoLargerThanNeeded()
    {
        QFETCH(QSize, stored);
        QFETCH(bool, turned);
        QFETCH(QRectF, crop);
        QFETCH(QSize, needed);
        QFETCH(QSize, scaledSize);
        QFETCH(QRect, clipRect);
        QFETCH(QSize, decodedSize);
        const Turn turn = turned ? Turn(QImageIOHandler::TransformationRotate90) : Turn(QImageIOHandler::TransformationNone);
        const PartDecode plan = planPartDecode(stored, turn, crop, needed);
        QCOMPARE(plan.scaledSize, scaledSize);
        QCOMPARE(plan.clipRect, clipRect);
        QCOMPARE(plan.decodedSize, decodedSize);
        // The part still gives every pixel the frame needs, unless the photo has fewer.
        const QSizeF wanted(crop.width() * (turned ? stored.height() : stored.width()),
                            crop.height() * (turned ? stored.width() : stored.height()));
        QVERIFY(plan.source.width() >= std::min<double>(needed.width(), wanted.width()) - 0.01);
        QVERIFY(plan.source.height() >= std::min<double>(needed.height(), wanted.height()) - 0.01);
    }

    // Each quarter of an upright picture, asked for as a part, comes back as that quarter's colour
    // alone, whatever turn the file stores it with, decoded at full size or reduced.
    void partIsUprightQuarter_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("needed");
        for (int orientation = 1; orientation <= 8; ++orientation) {
            QTest::addRow("orientation %d, full size", orientation) << orientation << QSize(240, 180);
            QTest::addRow("orientation %d, reduced", orientation) << orientation << QSize(60, 45);
        }
    }
    void partIsUprightQuarter()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, needed);
        const QImage upright = quarters(QSize(480, 360));
        QByteArray file = withOrientation(jpegBytes(turnedUpright(upright, undoing(orientation)), 95), orientation);
        const QList<QRectF> quarterCrops = {{0, 0, 0.5, 0.5}, {0.5, 0, 0.5, 0.5}, {0, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}};
        for (int q = 0; q < 4; ++q) {
            QBuffer buffer(&file);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            QVERIFY(uprightSize(reader) == upright.size());
            PartDecode plan = planPartDecode(reader.size(), reader.transformation(), quarterCrops[q], needed);
            const QImage part = readPart(reader, plan);
            QVERIFY2(!part.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(part.size(), plan.decodedSize);
            // Well inside the part (JPEG blurs the edges between quarters a little).
            const QRectF inside = plan.source.adjusted(plan.source.width() * 0.15, plan.source.height() * 0.15,
                                                       -plan.source.width() * 0.15, -plan.source.height() * 0.15);
            for (const QPointF &p : {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight()}) {
                const QRgb seen = part.pixel(p.toPoint());
                QVERIFY2(near(seen, QuarterColours[q], 30),
                         qPrintable(QStringLiteral("quarter %1 at %2,%3: %4").arg(q).arg(p.x()).arg(p.y()).arg(QColor(seen).name())));
            }
        }
    }

    // However the photo is read (from its blocks' means when it is reduced to an eighth or less,
    // by Qt otherwise), the picture is the one Qt's reader gives at that size, upright; a photo the
    // quick reading leaves to Qt is read from the same place in its device.
    void fittedAsTheReaderGivesIt_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("offset"); // bytes before the photo in its device
        QTest::addColumn<QSize>("fitInto");
        const QImage photo = grainyQuarters(QSize(1280, 960));
        for (int orientation = 1; orientation <= 8; ++orientation)
            QTest::addRow("an eighth, orientation %d", orientation)
                << withOrientation(jpegBytes(turnedUpright(photo, undoing(orientation)), 90), orientation) << 0 << QSize(160, 160);
        QTest::newRow("less than an eighth") << jpegBytes(photo, 90) << 0 << QSize(120, 100);
        QTest::newRow("more than an eighth") << jpegBytes(photo, 90) << 0 << QSize(400, 400);
        QTest::newRow("after other bytes in its device") << jpegBytes(photo, 90) << 1000 << QSize(160, 160);
        const QByteArray progressive = jpegBytes(photo, 90, {.progressive = true});
        QTest::newRow("progressive") << progressive << 0 << QSize(160, 160);
        QTest::newRow("progressive, after other bytes") << progressive << 1000 << QSize(160, 160);
        const QByteArray whole = jpegBytes(photo, 90);
        QTest::newRow("cut short") << whole.left(whole.size() * 2 / 3) << 0 << QSize(160, 160);
        QTest::newRow("grey") << jpegBytes(photo.convertToFormat(QImage::Format_Grayscale8), 90) << 0 << QSize(160, 160);
    }
    void fittedAsTheReaderGivesIt()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, offset);
        QFETCH(QSize, fitInto);
        QByteArray bytes = QByteArray(offset, 'x') + file;
        const auto openAtPhoto = [&](QBuffer &buffer) {
            buffer.setBuffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            buffer.seek(offset);
        };
        QBuffer theirs;
        openAtPhoto(theirs);
        QImageReader reader(&theirs);
        const QSize upright = uprightSize(reader);
        const QSize target = upright.scaled(fitInto, Qt::KeepAspectRatio);
        reader.setScaledSize(reader.transformation() & QImageIOHandler::TransformationRotate90 ? target.transposed() : target);
        const QImage expected = reader.read();
        QVERIFY(!expected.isNull());

        QBuffer ours;
        openAtPhoto(ours);
        QImageReader ourReader(&ours);
        const QImage fitted = readUprightFitted(ourReader, fitInto);
        QCOMPARE(fitted.size(), expected.size());
        QVERIFY2(fitted == expected, qPrintable(QStringLiteral("a channel %1 levels apart").arg(largestDifference(fitted, expected))));
    }

    // A turned photo with a colour profile keeps it, read at an eighth or by Qt.
    void turnedPhotoKeepsItsColours_data()
    {
        QTest::addColumn<QSize>("fitInto");
        QTest::newRow("an eighth") << QSize(160, 160);
        QTest::newRow("more than an eighth") << QSize(400, 400);
    }
    void turnedPhotoKeepsItsColours()
    {
        QFETCH(QSize, fitInto);
        QImage stored = turnedUpright(grainyQuarters(QSize(1280, 960)), undoing(6));
        stored.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
        QByteArray file = withOrientation(jpegBytes(stored, 90), 6);
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QImage fitted = readUprightFitted(reader, fitInto);
        QVERIFY(fitted.width() > fitted.height()); // upright
        QCOMPARE(fitted.colorSpace(), QColorSpace(QColorSpace::AdobeRgb));
    }
};

QTEST_GUILESS_MAIN(TestPhotoDecode)
#include "tst_photodecode.moc"
