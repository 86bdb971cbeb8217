// Pictures made on worker threads ahead of a reader that takes them in the cards' order: each card
// gets its own picture, in or out of order, both workers make pictures at once, and a card is made
// once when taken in order.
#include "core/photos/ThumbnailsAhead.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QTest>

#include <atomic>

using namespace confettia;

namespace {

QByteArray pictureOf(int position)
{
    return "foto " + QByteArray::number(position);
}

// Counts how often each card was made.
struct Maker
{
    QMutex lock;
    QHash<int, int> made;

    ThumbnailsAhead::Maker function()
    {
        return [this](int position) {
            QMutexLocker locker(&lock);
            ++made[position];
            return position > 0 ? pictureOf(position) : QByteArray();
        };
    }
};

} // namespace

class TestThumbnailsAhead : public QObject
{
    Q_OBJECT
private slots:
    void eachCardItsOwnPicture_data()
    {
        QTest::addColumn<QList<int>>("taken");
        QTest::newRow("in order") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("two swapped") << QList<int>{2, 1, 3, 4};
        QTest::newRow("a card gone") << QList<int>{1, 3, 4, 5};
        QTest::newRow("far apart") << QList<int>{1, 200, 2, 500};
        QTest::newRow("backwards") << QList<int>{40, 30, 20, 10};
        QTest::newRow("the same card twice") << QList<int>{3, 3, 4};
    }
    void eachCardItsOwnPicture()
    {
        QFETCH(QList<int>, taken);
        Maker maker;
        ThumbnailsAhead ahead(maker.function());
        for (const int position : taken)
            QCOMPARE(ahead.take(position), pictureOf(position));
    }

    // Taken in order, every card is made once: none twice by a worker and the reader.
    void inOrderEachCardMadeOnce()
    {
        Maker maker;
        {
            ThumbnailsAhead ahead(maker.function());
            for (int p = 1; p <= 300; ++p)
                QCOMPARE(ahead.take(p), pictureOf(p));
        }
        for (int p = 1; p <= 300; ++p)
            QVERIFY2(maker.made.value(p) == 1, qPrintable(QStringLiteral("card %1 made %2 times").arg(p).arg(maker.made.value(p))));
    }

    // Both workers make pictures at the same time: cards 2 and 3, asked ahead, wait for each
    // other, which works only when they are made at once.
    void twoWorkersAtOnce()
    {
        QSemaphore twoIn, threeIn;
        std::atomic<bool> together{true};
        ThumbnailsAhead ahead([&](int position) {
            if (position == 2) {
                twoIn.release();
                together = together && threeIn.tryAcquire(1, 10000);
            } else if (position == 3) {
                threeIn.release();
                together = together && twoIn.tryAcquire(1, 10000);
            }
            return pictureOf(position);
        });
        QCOMPARE(ahead.take(1), pictureOf(1));
        QCOMPARE(ahead.take(2), pictureOf(2));
        QCOMPARE(ahead.take(3), pictureOf(3));
        QVERIFY(together);
    }
};

QTEST_GUILESS_MAIN(TestThumbnailsAhead)
#include "tst_thumbnailsahead.moc"
