/*
 * Checks how a document's pages become a PDF file, an image and the message that closes a print
 * job. NumberedPages notes the pages it is asked to paint and mediaBoxes reads the sheets back
 * from the finished file, so the painting and its outcome are compared separately. The job test
 * goes the whole way: paintSheets calls the steps it is given, and its PrintedSheets goes on to
 * tellPrintEnd, whose box ScriptedDesktop records. Chosen pages count from 1, painted ones from 0.
 */
#include "core/system/PrintDocument.h"

#include "ScriptedDesktop.h"
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QtTest>

using namespace confettia;
using namespace confettia::test;

namespace {

// Pages that say their number in large digits, the third one landscape.
class NumberedPages : public PrintDocument
{
public:
    explicit NumberedPages(int count) : m_count(count) {}
    QString documentName() const override { return QStringLiteral("Pagine numerate"); }
    int pageCount() const override { return m_count; }
    QPageLayout pageLayout(int page) const override
    {
        // Pages count from 0 here, so 2 is the third. The margins of 10 mm are where the black
        // square's distance from the sheet's edge comes from.
        return QPageLayout(QPageSize(QPageSize::A4), page == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    }
    void paintPage(QPainter &painter, int page) const override
    {
        painted << page;
        // A black square of 10 mm at the printable area's corner.
        const double mm = painter.device()->logicalDpiX() / 25.4;
        // At 100 dpi a millimetre is 100 / 25.4 = 3.94 pixels and the square 39.4 wide. It is
        // drawn at (0, 0), so it lands inside the margins only if the caller has put the painter's
        // origin at the printable area.
        painter.fillRect(QRectF(0, 0, 10 * mm, 10 * mm), Qt::black);
    }
    // Mutable because paintPage is const. Pages are kept in the order of the calls, so a page
    // painted twice or out of turn shows up.
    mutable QList<int> painted;

private:
    int m_count;
};

// The size in points of every sheet of a PDF file, in file order.
QList<QSize> mediaBoxes(const QByteArray &pdf)
{
    QList<QSize> boxes;
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    // Latin-1 turns each byte into one character, so the binary parts of the file can't upset the
    // search for the page entries.
    auto it = box.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Rounded to whole points: A4 is 210 x 297 mm, or 595.3 x 841.9 points, which gives 595 x
        // 842.
        boxes << QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble()));
    }
    return boxes;
}

} // namespace

class tst_PrintDocument : public QObject
{
    Q_OBJECT

private slots:
    void pagesOnAPdfFile_data()
    {
        QTest::addColumn<QList<int>>("chosen"); // page numbers from 1; empty for all
        QTest::addColumn<QList<int>>("painted"); // pages painted, from 0
        QTest::addColumn<QList<QSize>>("sheets");

        const QSize portrait(595, 842), landscape(842, 595);
        QTest::newRow("all pages") << QList<int>{} << QList<int>{0, 1, 2} << QList<QSize>{portrait, portrait, landscape};
        QTest::newRow("a range") << QList<int>{2, 3} << QList<int>{1, 2} << QList<QSize>{portrait, landscape};
        // Of 3, 4 and 9 only 3 exists in a document of three pages. The others are dropped without
        // making the call fail, as the test also requires success.
        QTest::newRow("pages beyond the document left out") << QList<int>{3, 4, 9} << QList<int>{2} << QList<QSize>{landscape};
    }

    void pagesOnAPdfFile()
    {
        QFETCH(QList<int>, chosen);
        QFETCH(QList<int>, painted);
        QFETCH(QList<QSize>, sheets);

        TestFolder folder;
        const QString path = folder.file(QStringLiteral("pagine.pdf"));
        NumberedPages document(3);
        {
            // The writer's scope ends before the file is read, so the PDF is finished and closed
            // by then.
            QPdfWriter writer(path);
            writer.setResolution(300);
            QVERIFY(paintDocument(document, writer, chosen));
        }
        QCOMPARE(document.painted, painted);
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(mediaBoxes(pdf.readAll()), sheets);
    }

    void unwritableFileIsAFailure()
    {
        // A folder where the PDF file should go.
        TestFolder folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("stampa.pdf")));
        NumberedPages document(2);
        QPdfWriter writer(folder.file(QStringLiteral("stampa.pdf")));
        const Status status = paintDocument(document, writer);
        QVERIFY(!status);
        QVERIFY(!status.error().isEmpty());
        // The failure must be noticed before the first page is painted, not after the whole
        // document.
        QVERIFY(document.painted.isEmpty());
    }

    void jobFollowedAndStopped_data()
    {
        QTest::addColumn<QList<int>>("chosen");  // page numbers from 1; empty for all
        QTest::addColumn<int>("stopBefore");     // the job's sheet before which a stop is seen; 0 for none
        QTest::addColumn<bool>("deviceWithdraws");
        QTest::addColumn<QList<int>>("painted"); // pages painted, from 0
        QTest::addColumn<int>("sheetsInFile");
        QTest::addColumn<bool>("askedToWithdraw");
        QTest::addColumn<int>("answer");         // Desktop::PrintAnswer
        QTest::addColumn<int>("box");            // the box the person is shown; -1 for none
        QTest::addColumn<QString>("text");

        using Box = ScriptedDesktop::Box;
        const int printed = int(Desktop::PrintAnswer::Printed), stopped = int(Desktop::PrintAnswer::Stopped);
        QTest::newRow("to the end") << QList<int>{} << 0 << false << QList<int>{0, 1, 2, 3} << 4 << false << printed << -1
                                    << QString();
        // A stop is seen only between sheets: asked for during the second, it is met before the
        // third, so stopBefore is 3 and two sheets of four are complete.
        QTest::newRow("stopped during the second sheet, taken back")
            << QList<int>{} << 3 << true << QList<int>{0, 1} << 2 << true << stopped << int(Box::Information)
            << QStringLiteral("Stampa annullata dopo 2 pagine di 4: il lavoro è stato tolto dalla coda di stampa.");
        QTest::newRow("stopped during the second sheet, not taken back")
            << QList<int>{} << 3 << false << QList<int>{0, 1} << 2 << true << stopped << int(Box::Warning)
            << QStringLiteral("Stampa interrotta dopo 2 pagine di 4: il sistema di stampa non permette di ritirare un "
                              "lavoro già avviato, per cui le 2 pagine già pronte sono state inviate alla stampante.");
        // Sheets are numbered within the job, not the document: the first is page 2, painted as 1.
        // Refusing the second leaves one sheet of three, and the message changes to the singular.
        QTest::newRow("a range, stopped during its first sheet")
            << QList<int>{2, 3, 4} << 2 << false << QList<int>{1} << 1 << true << stopped << int(Box::Warning)
            << QStringLiteral("Stampa interrotta dopo 1 pagina di 3: il sistema di stampa non permette di ritirare un "
                              "lavoro già avviato, per cui la pagina già pronta è stata inviata alla stampante.");
        // With nothing painted there is nothing to take back, so withdraw must not be called, and
        // the box is an information whatever the device could do.
        QTest::newRow("stopped before anything: no job at all")
            << QList<int>{} << 1 << false << QList<int>{} << 0 << false << stopped << int(Box::Information)
            << QStringLiteral("Stampa annullata: nessuna pagina è stata inviata alla stampante.");
    }

    void jobFollowedAndStopped()
    {
        QFETCH(QList<int>, chosen);
        QFETCH(int, stopBefore);
        QFETCH(bool, deviceWithdraws);
        QFETCH(QList<int>, painted);
        QFETCH(int, sheetsInFile);
        QFETCH(bool, askedToWithdraw);
        QFETCH(int, answer);
        QFETCH(int, box);
        QFETCH(QString, text);

        ScriptedDesktop desktop;
        TestFolder folder;
        const QString path = folder.file(QStringLiteral("pagine.pdf"));
        NumberedPages document(4);
        QList<QPoint> told; // (sheet, sheets), in order
        bool asked = false;
        PrintJobSteps steps;
        steps.beforeSheet = [&](int sheet, int sheets) {
            told << QPoint(sheet, sheets);
            // Nothing of the sheet the person is told of is painted yet.
            if (document.painted.size() != sheet - 1)
                qFatal("told of sheet %d with %d painted", sheet, int(document.painted.size()));
            // True lets the sheet be painted, false ends the job. Sheets start at 1, so a
            // stopBefore of 0 never matches and the job runs to its end.
            return sheet != stopBefore;
        };
        steps.withdraw = [&] {
            asked = true;
            return deviceWithdraws;
        };
        // Declared outside the writer's scope because the result is checked after the PDF has been
        // closed.
        Result<PrintedSheets> job = PrintedSheets();
        {
            QPdfWriter writer(path);
            writer.setResolution(100);
            job = paintSheets(document, writer, chosen, steps);
        }
        QVERIFY(job);
        const int sheets = chosen.isEmpty() ? 4 : int(chosen.size());
        QCOMPARE(document.painted, painted);
        // The refused sheet is announced too: with stopBefore 3 the callback runs three times
        // while only two sheets are painted.
        QCOMPARE(told.size(), stopBefore ? stopBefore : sheets);
        for (qsizetype i = 0; i < told.size(); ++i)
            QCOMPARE(told.at(i), QPoint(int(i) + 1, sheets));
        QCOMPARE(asked, askedToWithdraw);
        QCOMPARE(job->sheets, sheets);
        QCOMPARE(job->painted, int(painted.size()));
        // Withdrawn needs both: the device was asked, and it agreed.
        QCOMPARE(job->withdrawn, askedToWithdraw && deviceWithdraws);
        QFile pdf(path);
        // A file that can't be opened counts as 0 sheets, since a job stopped before its first
        // sheet need not leave one.
        QCOMPARE(pdf.open(QIODevice::ReadOnly) ? int(mediaBoxes(pdf.readAll()).size()) : 0, sheetsInFile);

        QCOMPARE(int(tellPrintEnd(*job)), answer);
        // A job that ran to its end is answered without any box.
        if (box < 0)
            QVERIFY(desktop.shown.isEmpty());
        else
            QCOMPARE(desktop.shown, (QList<ScriptedDesktop::Shown>{{ScriptedDesktop::Box(box), text}}));
    }

    void pageRenderedInsideItsMargins()
    {
        NumberedPages document(3);
        const QImage portrait = renderPage(document, 0, 100);
        // 210 mm at 100 dpi are 826.8 pixels and 297 mm are 1169.3: the fraction is dropped, not
        // rounded up to 827.
        QCOMPARE(portrait.size(), QSize(826, 1169));
        // The square starts 10 mm from the sheet's corner (39 pixels at 100 dpi).
        QCOMPARE(QColor(portrait.pixel(36, 36)), QColor(Qt::white));
        // The square reaches from 39.4 to 78.7 pixels. The samples at 36, 41 and 80 lie just
        // outside, inside and beyond it, clear of the blurred edges.
        QCOMPARE(QColor(portrait.pixel(41, 41)), QColor(Qt::black));
        QCOMPARE(QColor(portrait.pixel(80, 80)), QColor(Qt::white));
        QCOMPARE(renderPage(document, 2, 100).size(), QSize(1169, 826));
    }
};

// Pages are painted, which needs the GUI application (no widgets).
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    tst_PrintDocument test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printdocument.moc"
