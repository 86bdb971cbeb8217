/*
 * Checks the conversion between QDate and day/month/year text in both directions. Each test runs
 * once for each row that its _data function adds, and QFETCH reads the row's columns by name. An
 * invalid QDate stands for "no date": formatDate writes it as empty text, and parseDate gives it
 * back for text it refuses. Rows that parse are also written out again, so there the two functions
 * must undo each other.
 */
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
        // The default locale belongs to the whole process. It is put back before the comparison
        // because QCOMPARE leaves the function on a failure, and later rows would then run in
        // Arabic.
        QLocale::setDefault(before);
        QCOMPARE(arabic, text);
    }

    void parseDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // invalid: not a date

        QTest::newRow("as written") << "17/06/2023" << QDate(2023, 6, 17);
        QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
        QTest::newRow("no leap day in 2023") << "29/02/2023" << QDate();
        QTest::newRow("no 31st of April") << "31/04/2023" << QDate();
        QTest::newRow("month 13") << "01/13/2023" << QDate();
        QTest::newRow("day 0") << "00/01/2023" << QDate();
        QTest::newRow("year 0") << "01/01/0000" << QDate();
        QTest::newRow("unpadded") << "1/6/2023" << QDate();
        QTest::newRow("other separator") << "17-06-2023" << QDate();
        QTest::newRow("two-digit year") << "17/06/23" << QDate();
        QTest::newRow("blank inside") << "17/06/ 023" << QDate();
        // U+0661 and U+0667 are the digits 1 and 7, and QChar::isDigit accepts them: the row
        // requires plain 0 to 9.
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf16(u"\u0661\u0667/06/2023") << QDate();
        QTest::newRow("words") << "estate 2021" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }

    void parseDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(confettia::parseDate(text), date);
        // Refused text has no way back: "29/02/2023" gives QDate(), which is written as "".
        if (date.isValid())
            QCOMPARE(confettia::formatDate(date), text);
    }
};

QTEST_GUILESS_MAIN(tst_Dates)
#include "tst_dates.moc"
