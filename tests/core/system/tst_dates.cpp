// Dates as the program shows and prints them.
#include "core/system/Dates.h"

#include <QTest>

using namespace confettia;

class TestDates : public QObject
{
    Q_OBJECT
private slots:
    void formatDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("day and month padded") << QDate(2022, 1, 7) << "07/01/2022";
        QTest::newRow("four-digit year, never two") << QDate(1999, 12, 31) << "31/12/1999";
        QTest::newRow("leap day") << QDate(2024, 2, 29) << "29/02/2024";
        QTest::newRow("no date") << QDate() << "";
    }
    void formatDate()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(confettia::formatDate(date), text);
    }
};

QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"
