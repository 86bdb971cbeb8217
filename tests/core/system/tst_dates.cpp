#include "core/system/Dates.h"

#include <QLocale>
#include <QtTest>

using namespace confettia;

class tst_Dates : public QObject
{
    Q_OBJECT

private slots:
    void formatDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");

        QTest::newRow("day and month padded") << QDate(2022, 1, 7) << "07/01/2022";
        QTest::newRow("last day of a year") << QDate(1999, 12, 31) << "31/12/1999";
        QTest::newRow("leap day") << QDate(2024, 2, 29) << "29/02/2024";
        QTest::newRow("year before 1000 in four digits") << QDate(987, 6, 5) << "05/06/0987";
        QTest::newRow("no date") << QDate() << "";
    }

    void formatDate()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(confettia::formatDate(date), text);
        // The same whatever the locale: the program's dates are never spelt another way.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        const QString arabic = confettia::formatDate(date);
        QLocale::setDefault(before);
        QCOMPARE(arabic, text);
    }
};

QTEST_GUILESS_MAIN(tst_Dates)
#include "tst_dates.moc"
