// The pictures the album book's window paints with: at the size asked and upright, never larger,
// never enlarged; the contact sheet's thumbnail they come from kept whole for the sheet.
#include "core/book/BookPictures.h"
#include "core/editor/PreviewCache.h"
#include "core/photos/Thumbnail.h"
#include "core/photos/ThumbnailCache.h"
#include "core/store/StorePaths.h"

#include "Photos.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace confettia;
using namespace confettia::test;

namespace {

const QString Album = QStringLiteral("Sposi");

bool looksLike(QRgb pixel, const QColor &colour)
{
    return std::abs(qRed(pixel) - colour.red()) < 40 && std::abs(qGreen(pixel) - colour.green()) < 40
        && std::abs(qBlue(pixel) - colour.blue()) < 40;
}

} // namespace

class TestBookPictures : public QObject
{
    Q_OBJECT

private slots:
    void sizeAsked_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("side");
        QTest::addColumn<QSize>("expected");

        QTest::newRow("the strip's size, from the sheet's thumbnail") << QSize(1200, 800) << 1 << 160 << QSize(160, 106);
        QTest::newRow("the sheet's own size") << QSize(1200, 800) << 1 << ThumbnailSide << QSize(320, 213);
        QTest::newRow("larger, decoded from the photo") << QSize(1200, 800) << 1 << 500 << QSize(500, 333);
        QTest::newRow("a small photo, never enlarged") << QSize(60, 40) << 1 << 160 << QSize(60, 40);
        QTest::newRow("a photo stored turned, upright") << QSize(1200, 800) << 6 << 160 << QSize(106, 160);
    }
    void sizeAsked()
    {
        QFETCH(QSize, stored);
        QFETCH(int, orientation);
        QFETCH(int, side);
        QFETCH(QSize, expected);

        TestFolder folder;
        QByteArray photo = jpegBytes(halves(stored, Qt::red, Qt::blue));
        if (orientation != 1)
            photo = withOrientation(photo, orientation);
        const QString path = folder.write(PhotoStoreFolder + QLatin1Char('/') + QFileInfo(PhotoPath(Album, 1)).fileName(), photo);
        QCOMPARE(path, PhotoPath(Album, 1));

        const QImage picture = BookPictures(Album).pictureFor(1, side);
        QCOMPARE(picture.size(), expected);
        // The red half of the photo is its left, or, turned upright by a quarter, its top.
        const QPoint red = orientation == 1 ? QPoint(2, picture.height() / 2) : QPoint(picture.width() / 2, 2);
        const QPoint blue = orientation == 1 ? QPoint(picture.width() - 3, picture.height() / 2)
                                             : QPoint(picture.width() / 2, picture.height() - 3);
        QVERIFY(looksLike(picture.pixel(red), Qt::red));
        QVERIFY(looksLike(picture.pixel(blue), Qt::blue));

        // What the contact sheet finds in its cache is the thumbnail whole, whatever the strip asked.
        if (side <= ThumbnailSide) {
            const std::optional<StoredThumbnail> kept =
                ThumbnailCache::shared(ThumbnailCache::pathFor(Album))->find(1, FileStamp::of(path));
            QVERIFY(kept);
            QCOMPARE(kept->longSide(), std::min(ThumbnailSide, std::max(stored.width(), stored.height())));
        }
    }
};

QTEST_GUILESS_MAIN(TestBookPictures)
#include "tst_bookpictures.moc"
