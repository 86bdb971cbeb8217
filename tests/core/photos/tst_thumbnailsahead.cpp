// Pictures made on worker threads ahead of a reader that takes them in the cards' order: each card
// gets its own picture, whether it was made ahead or when taken, in or out of order; both workers
// make pictures at once; and a card the reader made itself is not made again by a worker.
#include "core/photos/ThumbnailsAhead.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QTest>

using namespace confettia;

namespace {

QByteArray pictureOf(int position)
{
    return "foto " + QByteArray::number(position);
}

// Counts how often each card was made; `calls` is released once a call. Cards in `held` wait,
// once entered, until `go` lets them finish.
struct Maker
{
    QMutex lock;
    QHash<int, int> made;
    QSemaphore calls;
    QList<int> held;
    QSemaphore entered;
    QSemaphore go;

    ThumbnailsAhead::Maker function()
    {
        return [this](int position) {
            if (held.contains(position)) {
                entered.release();
                go.acquire();
            }
            {
                QMutexLocker locker(&lock);
                ++made[position];
            }
            calls.release();
            return pictureOf(position);
        };
    }
};

} // namespace

class TestThumbnailsAhead : public QObject
{
    Q_OBJECT
private slots:
    // The first card is taken, the cards after it are all made ahead, then the others are taken:
    // from what was made ahead, or made then.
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
        QCOMPARE(ahead.take(taken.first()), pictureOf(taken.first()));
        // The first card and those asked ahead after it.
        QVERIFY(maker.calls.tryAcquire(1 + ThumbnailsAhead::Ahead, 10000));
        for (const int position : taken.mid(1))
            QCOMPARE(ahead.take(position), pictureOf(position));
    }

    // Both workers make pictures at the same time: cards 2 and 3, asked ahead, are under way at once.
    void twoWorkersAtOnce()
    {
        Maker maker;
        maker.held = {2, 3};
        ThumbnailsAhead ahead(maker.function());
        QCOMPARE(ahead.take(1), pictureOf(1));
        const bool both = maker.entered.tryAcquire(2, 10000);
        maker.go.release(2);
        QVERIFY(both);
        QCOMPARE(ahead.take(2), pictureOf(2));
        QCOMPARE(ahead.take(3), pictureOf(3));
    }

    // While both workers are busy, the reader takes a card that waits for them: it makes it itself,
    // and no worker makes it again after. Every card is made once.
    void cardMadeByTheReaderNotMadeAgain()
    {
        Maker maker;
        maker.held = {2, 3};
        {
            ThumbnailsAhead ahead(maker.function());
            QCOMPARE(ahead.take(1), pictureOf(1));
            const bool both = maker.entered.tryAcquire(2, 10000);
            const QByteArray fourth = both ? ahead.take(4) : QByteArray();
            maker.go.release(2);
            QVERIFY(both);
            QCOMPARE(fourth, pictureOf(4));
            for (int p = 2; p <= 60; ++p) {
                if (p != 4)
                    QCOMPARE(ahead.take(p), pictureOf(p));
            }
        }
        for (int p = 1; p <= 60; ++p)
            QVERIFY2(maker.made.value(p) == 1, qPrintable(QStringLiteral("card %1 made %2 times").arg(p).arg(maker.made.value(p))));
    }
};

QTEST_GUILESS_MAIN(TestThumbnailsAhead)
#include "tst_thumbnailsahead.moc"
