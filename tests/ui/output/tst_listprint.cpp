/*
 * Calls printList() against a scripted desktop and checks what was sent to print and what the user
 * was told. Each test queues the desktop's answers first, makes the call, then reads the recorded
 * requests in prints and the message boxes in shown. init() gives each test row a desktop of its
 * own, and cleanup() fails the row unless that desktop reports everything answered.
 */
#include "ui/output/ListPrint.h"

#include "Photos.h"
#include "ScriptedDesktop.h"

#include <QDate>
#include <QtTest>

#include <memory>

using namespace confettia;
using namespace confettia::test;
using Box = ScriptedDesktop::Box;
using PrintAnswer = Desktop::PrintAnswer;

namespace {

const QColor SlateGrey(0x70, 0x80, 0x90);

// Numbers run from 1 to count, so 0 gives an empty list. The negative widths pad on the right and
// keep the columns aligned: with i = 7 the first part is "Cod. A7" followed by 22 spaces.
QStringList resultLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Cod. A%1").arg(i, -23) + QStringLiteral("Il bacio %1").arg(i, -50)
                     + QStringLiteral("  Location: Roma                            Note:  ");
    return lines;
}

} // namespace

class tst_ListPrint : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScriptedDesktop> desktop;

private slots:
    void init() { desktop = std::make_unique<ScriptedDesktop>(); }
    // A failed QVERIFY2 returns at once and skips the reset; the next init() then replaces the
    // leftover desktop.
    void cleanup()
    {
        QVERIFY2(desktop->allAnswered(), qPrintable(desktop->unexpected.join(QLatin1Char('\n'))));
        desktop.reset();
    }

    void printsTheLinesOnLandscapeSheets_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("sheets");

        QTest::newRow("search, empty list") << SearchListTitle << 0 << 1;
        QTest::newRow("search, one line") << SearchListTitle << 1 << 1;
        QTest::newRow("selected photos, 200 lines") << SelectedListTitle << 200 << 4;
    }

    void printsTheLinesOnLandscapeSheets()
    {
        QFETCH(QString, title);
        QFETCH(int, lines);
        QFETCH(int, sheets);

        desktop->answerPrint(PrintAnswer::Printed);
        printList(title, resultLines(lines));

        // QCOMPARE leaves the test on a mismatch, so constFirst() below is not reached with an
        // empty list.
        QCOMPARE(desktop->prints.size(), 1);
        const ScriptedDesktop::PrintRequest &request = desktop->prints.constFirst();
        QVERIFY(!request.preview);
        QCOMPARE(request.documentName, QStringLiteral("Riepilogo dati"));
        QCOMPARE(request.pageCount, sheets);
        QCOMPARE(request.sheets.size(), sheets);
        for (const QPageLayout &layout : request.layouts) {
            QCOMPARE(layout.orientation(), QPageLayout::Landscape);
            QCOMPARE(layout.pageSize().id(), QPageSize::A4);
        }
        // The grey title bar at the top of the first sheet (10 + 1 to 6 mm down), not of the others.
        const int dpi = desktop->printDpi;
        // Millimetres from the sheet's edge to pixels, rounded down: at 300 dpi, 13.5 mm (the
        // middle of the bar) gives 4050 / 25.4 = 159.
        const auto at = [dpi](double mm) { return int(mm * dpi / 25.4); };
        QVERIFY(near(request.sheets.constFirst().pixel(at(20), at(13.5)), SlateGrey, 10));
        if (sheets > 1)
            QVERIFY(near(request.sheets.at(1).pixel(at(20), at(13.5)), Qt::white, 2));
        QVERIFY(desktop->shown.isEmpty());
    }

    void cancelPrintsNothingAndSaysNothing()
    {
        desktop->answerPrint(PrintAnswer::Cancelled);
        printList(SearchListTitle, resultLines(5));
        QCOMPARE(desktop->prints.size(), 1);
        // A cancelled request is still recorded, but no sheet is painted for it.
        QVERIFY(desktop->prints.constFirst().sheets.isEmpty());
        QVERIFY(desktop->shown.isEmpty());
    }

    void failureShownWithTheSystemText()
    {
        desktop->failPrint(QStringLiteral("La stampante ha segnalato un errore."));
        printList(SelectedListTitle, resultLines(5));
        QCOMPARE(desktop->shown,
                 (QList<ScriptedDesktop::Shown>{{Box::Error, QStringLiteral("La stampante ha segnalato un errore.")}}));
    }

    void eachPrintStartsFromTheStoredReport()
    {
        desktop->answerPrint(PrintAnswer::Printed);
        desktop->answerPrint(PrintAnswer::Printed);
        // 200 lines take four pages, so the second print could not fit on one if these lines were
        // still in the report.
        printList(SearchListTitle, resultLines(200));
        printList(SearchListTitle, resultLines(3));
        QCOMPARE(desktop->prints.size(), 2);
        QCOMPARE(desktop->prints.at(0).pageCount, 4);
        QCOMPARE(desktop->prints.at(1).pageCount, 1);
    }
};

QTEST_MAIN(tst_ListPrint)
#include "tst_listprint.moc"
