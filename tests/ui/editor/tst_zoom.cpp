/*
 * Shows the zoom window with plain test pictures and checks where the photo is drawn and how a
 * click closes it. One test compares the window's panel and the drawn picture with figures worked
 * out from the screen size. The other runs the window modally and clicks on it from a timer that
 * fires inside that modal loop. Each test function takes its rows from the _data function of the
 * same name.
 */
#include "ui/editor/Zoom.h"
#include "ui/widgets/PhotoView.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>

class tst_Zoom : public QObject
{
    Q_OBJECT

private slots:
    void photoIsFittedToTheScreen_data();
    void photoIsFittedToTheScreen();
    void clickCloses_data();
    void clickCloses();
};

namespace {
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0xE8, 0xB4, 0xB8));
    return image;
}
} // namespace

void tst_Zoom::photoIsFittedToTheScreen_data()
{
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<bool>("reduced");

    QTest::newRow("small photo at its own size") << QSize(300, 200) << false;
    QTest::newRow("large landscape photo") << QSize(4000, 3000) << true;
    QTest::newRow("large portrait photo") << QSize(2000, 6000) << true;
    // The panorama is limited by its width: in an area of 1860 x 990 it is drawn 1860 wide and
    // about 207 high.
    QTest::newRow("wide panorama") << QSize(9000, 1000) << true;
}

void tst_Zoom::photoIsFittedToTheScreen()
{
    QFETCH(QSize, photo);
    QFETCH(bool, reduced);

    TfrmZoom zoom;
    zoom.setPhoto(picture(photo.width(), photo.height()));
    zoom.show();
    // The desktop maximises the window with a queued geometry change.
    QCoreApplication::processEvents();

    const QSize screen = zoom.screen()->geometry().size();
    // A screen of 1920 x 1080 leaves an area of 1860 x 990.
    const QSize area(screen.width() - 60, screen.height() - 90);
    QCOMPARE(TfrmZoom::photoArea(zoom.screen()), area);
    QCOMPARE(zoom.panContainer->size(), area);
    QCOMPARE(zoom.imgFoto->size(), area);
    QVERIFY(zoom.isMaximized());

    const QRect drawn = zoom.imgFoto->pictureRect();
    if (reduced) {
        // Fills the area in one direction; the other side shrinks by the same factor.
        QVERIFY(drawn.width() <= area.width() && drawn.height() <= area.height());
        // Which side fills the area depends on the screen. In 1860 x 990 a photo of 4000 x 3000 is
        // limited by its height and comes out 1320 x 990, so the else branch checks it. The
        // tolerance of one pixel covers rounding.
        if (drawn.width() == area.width())
            QVERIFY(qAbs(drawn.height() - double(photo.height()) * area.width() / photo.width()) <= 1.0);
        else
            QVERIFY(drawn.height() == area.height()
                    && qAbs(drawn.width() - double(photo.width()) * area.height() / photo.height()) <= 1.0);
    } else {
        QCOMPARE(drawn.size(), photo);
    }
    // In the middle of the screen (the maximised window fills it).
    const QPoint centre = zoom.imgFoto->mapToGlobal(drawn.center());
    const QPoint middle = zoom.screen()->availableGeometry().center();
    QVERIFY2(qAbs(centre.x() - middle.x()) <= 1 && qAbs(centre.y() - middle.y()) <= 1,
             qPrintable(QStringLiteral("picture centre %1,%2, screen centre %3,%4")
                            .arg(centre.x()).arg(centre.y()).arg(middle.x()).arg(middle.y())));
}

void tst_Zoom::clickCloses_data()
{
    QTest::addColumn<bool>("onPicture");
    QTest::newRow("click on the photo") << true;
    QTest::newRow("click on the panel") << false;
}

void tst_Zoom::clickCloses()
{
    QFETCH(bool, onPicture);

    TfrmZoom zoom;
    zoom.setPhoto(picture(300, 200));
    bool closed = true;
    // Must be queued before exec(), which does not return until the window closes.
    QTimer::singleShot(0, &zoom, [&] {
        if (QApplication::activeModalWidget() != &zoom) {
            closed = false;
            return;
        }
        if (onPicture)
            QTest::mouseClick(zoom.imgFoto, Qt::LeftButton, {}, zoom.imgFoto->pictureRect().center());
        else
            QTest::mouseClick(zoom.panContainer, Qt::LeftButton, {}, QPoint(2, 2));
        // click handling is synchronous, so a window still visible here ignored the click. It is
        // closed by hand so that exec() returns and the test fails instead of hanging.
        if (zoom.isVisible()) {
            closed = false;
            zoom.done(QDialog::Rejected);
        }
    });
    zoom.exec();
    QVERIFY(closed);
}

QTEST_MAIN(tst_Zoom)
#include "tst_zoom.moc"
