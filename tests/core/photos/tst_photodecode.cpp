// A part of a photo decoded for a frame: no larger than the frame needs (libjpeg's eighths for the
// whole photo, halves around a part), upright by its orientation tag, and the part asked for.
#include "core/photos/PhotoDecode.h"
#include "core/photos/Thumbnail.h"

#include "Photos.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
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
};

QTEST_GUILESS_MAIN(TestPhotoDecode)
#include "tst_photodecode.moc"
