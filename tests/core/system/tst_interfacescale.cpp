#include "core/system/InterfaceScale.h"

#include <QtTest>

using namespace confettia;

// The free area of a screen (logical pixels, less task bars) and the interface's scale on it. The
// largest window is 996 x 692 with a frame of 16 x 32 around it: 1012 x 724 in all.
class tst_InterfaceScale : public QObject
{
    Q_OBJECT

private slots:
    void factorFor_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<double>("factor");

        QTest::newRow("1366 x 768 at 100 %, task bar of 40") << QSize(1366, 728) << 1.0;
        QTest::newRow("1920 x 1080 at 100 %") << QSize(1920, 1040) << 1.0;
        QTest::newRow("1920 x 1080 at 150 %") << QSize(1280, 680) << 0.93;
        QTest::newRow("exactly the largest window") << QSize(1012, 724) << 1.0;
        QTest::newRow("one pixel short in height") << QSize(1012, 723) << 0.99;
        QTest::newRow("1366 x 768 at 125 %, less task bar and title") << QSize(1093, 560) << 0.77;
        QTest::newRow("1366 x 768 at 125 %, task bar only") << QSize(1093, 582) << 0.80;
        QTest::newRow("narrow and tall") << QSize(900, 1200) << 0.88;
        QTest::newRow("too small: never below 75 %") << QSize(800, 480) << 0.75;
        QTest::newRow("no screen known") << QSize() << 1.0;
    }
    void factorFor()
    {
        QFETCH(QSize, available);
        QFETCH(double, factor);
        QCOMPARE(InterfaceScale::factorFor(available), factor);
    }
};

QTEST_GUILESS_MAIN(tst_InterfaceScale)
#include "tst_interfacescale.moc"
