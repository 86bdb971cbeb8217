#include "core/output/ListReport.h"
#include "core/output/PreparedReport.h"

#include <QGuiApplication>
#include <QtTest>

using namespace confettia;

namespace {

const QDate PrintDay(2022, 1, 7);

// The list template's heights in millimetres (its units are pixels at 96 per inch): a line of
// Courier New 8 pt takes 12.822 units, 3.3924875 mm; the band keeps 10 units, 2.6458333 mm, free
// under the last line.
constexpr double LineMm = 3.3924875;
constexpr double BandSpaceMm = 2.6458333;

// Result lines as the lists show them: a fixed layout of about 150 characters.
QStringList resultLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        lines << QStringLiteral("Cod. %1%2  Location: %3  Note:  %4")
                     .arg(QStringLiteral("A%1").arg(i), -25)
                     .arg(QStringLiteral("Il taglio della torta %1").arg(i), -50)
                     .arg(QStringLiteral("Roma"), -30)
                     .arg(QStringLiteral("nota %1").arg(i));
    }
    return lines;
}

PreparedReport preparedList(const QString &title, const QStringList &lines)
{
    Report report = listReportTemplate();
    const Status filled = fillListReport(report, title, lines);
    if (!filled)
        qFatal("list report not filled: %s", qPrintable(filled.error()));
    return prepareReport(report, PrintDay);
}

// The lines that a sheet shows, in order.
QStringList linesOn(const PreparedPage &sheet)
{
    QStringList lines;
    for (const ReportObject &object : sheet.objects) {
        if (nameOf(object) == QLatin1String("txtRiepilogo"))
            lines += std::get<TextObject>(object).lines;
    }
    return lines;
}

} // namespace

class tst_ListReport : public QObject
{
    Q_OBJECT

private slots:
    void linesContinueOnTheNextSheets_data();
    void linesContinueOnTheNextSheets();
    void squareBracketsPrintAsTyped_data();
    void squareBracketsPrintAsTyped();
    void heightsSetAnewAtEachFill();
    void missingObjectStopsTheFilling();
    void longLineCutAtTheRightEdge();
};

void tst_ListReport::linesContinueOnTheNextSheets_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("perSheet"); // lines on each sheet
    QTest::addColumn<double>("footerTop");     // mm from the top of the last sheet's printable area

    // The title bar takes 8 mm of the first sheet's 190; a line takes 3.3924875 mm; 2.6458333 mm stay
    // free under the last line before the footer band, whose text starts 2 mm down: one line on
    // the first sheet puts the footer text at 8 + 3.3924875 + 2.6458333 + 2 = 16.0383208 mm.
    QTest::newRow("no lines") << 0 << QList<int>{0} << 12.6458333;
    QTest::newRow("one line") << 1 << QList<int>{1} << 16.0383208;
    QTest::newRow("a full first sheet") << 53 << QList<int>{53, 0} << 4.6458333;
    QTest::newRow("60 lines") << 60 << QList<int>{53, 7} << 28.3932458;
    QTest::newRow("200 lines") << 200 << QList<int>{53, 56, 56, 35} << 123.3828958;
}

void tst_ListReport::linesContinueOnTheNextSheets()
{
    QFETCH(int, count);
    QFETCH(QList<int>, perSheet);
    QFETCH(double, footerTop);

    const QStringList lines = resultLines(count);
    const PreparedReport report = preparedList(QStringLiteral("Riepilogo foto in album"), lines);
    QCOMPARE(report.documentName(), QStringLiteral("Riepilogo dati"));
    QCOMPARE(report.pageCount(), perSheet.size());

    QStringList printed;
    int titles = 0, footers = 0;
    for (int i = 0; i < report.pageCount(); ++i) {
        const PreparedPage &sheet = report.pages().at(std::size_t(i));
        QCOMPARE(sheet.layout.orientation(), QPageLayout::Landscape);
        QCOMPARE(sheet.layout.pageSize().id(), QPageSize::A4);
        QCOMPARE(linesOn(sheet).size(), perSheet.at(i));
        printed += linesOn(sheet);
        for (const ReportObject &object : sheet.objects) {
            // Nothing runs past the bottom of the 190 mm printable area.
            QVERIFY2(rectOf(object).bottom() <= 190.0 + 1e-6, qPrintable(nameOf(object)));
        }
        if (const auto *title = sheet.find<TextObject>(u"txtTitolo")) {
            ++titles;
            QCOMPARE(i, 0);
            QCOMPARE(title->text(), QStringLiteral("Riepilogo foto in album"));
            QCOMPARE(title->rect, QRectF(2.0, 1.0, 273.0, 5.0));
        }
        if (const auto *footer = sheet.find<TextObject>(u"txtPagina")) {
            ++footers;
            QCOMPARE(i, report.pageCount() - 1);
            QCOMPARE(footer->text(), QStringLiteral("Stampa eseguita in data 07/01/2022"));
            QVERIFY2(qAbs(footer->rect.top() - footerTop) < 1e-6, qPrintable(QString::number(footer->rect.top())));
        }
    }
    QCOMPARE(titles, 1);
    QCOMPARE(footers, 1);
    QCOMPARE(printed, lines);

    // Lines follow each other at their own height: on the first sheet under the title bar, on the
    // others from the top.
    if (count > 0) {
        const auto *first = report.pages().front().find<TextObject>(u"txtRiepilogo");
        QCOMPARE(first->rect.topLeft(), QPointF(3.0, 8.0));
        QVERIFY(qAbs(first->rect.height() - perSheet.front() * LineMm) < 1e-6);
    }
    if (perSheet.size() > 1 && perSheet.at(1) > 0) {
        const auto *next = report.pages().at(1).find<TextObject>(u"txtRiepilogo");
        QCOMPARE(next->rect.topLeft(), QPointF(3.0, 0.0));
    }
}

void tst_ListReport::squareBracketsPrintAsTyped_data()
{
    QTest::addColumn<QString>("line");

    QTest::newRow("the date expression") << "Cod. A1   Torta [DATE]";
    QTest::newRow("a field name") << "Cod. [Titolo]";
    QTest::newRow("doubled brackets") << "[[DATE]]";
    QTest::newRow("unclosed bracket") << "Note:  vedi [foto 3";
    QTest::newRow("a script") << "[Report.Free]";
}

void tst_ListReport::squareBracketsPrintAsTyped()
{
    QFETCH(QString, line);

    const PreparedReport report = preparedList(line, {QStringLiteral("prima"), line, QStringLiteral("ultima")});
    const PreparedPage &sheet = report.pages().front();
    QCOMPARE(linesOn(sheet), (QStringList{QStringLiteral("prima"), line, QStringLiteral("ultima")}));
    QCOMPARE(sheet.find<TextObject>(u"txtTitolo")->text(), line);
    // The footer's own date is still evaluated.
    QCOMPARE(sheet.find<TextObject>(u"txtPagina")->text(), QStringLiteral("Stampa eseguita in data 07/01/2022"));
}

void tst_ListReport::heightsSetAnewAtEachFill()
{
    Report report = listReportTemplate();
    QVERIFY(fillListReport(report, QStringLiteral("Elenco foto selezionate"), resultLines(200)));
    QCOMPARE(prepareReport(report, PrintDay).pageCount(), 4);

    QVERIFY(fillListReport(report, QStringLiteral("Elenco foto selezionate"), resultLines(3)));
    const auto *list = report.find<TextObject>(u"txtRiepilogo");
    QVERIFY(qAbs(list->rect.height() - 3 * LineMm) < 1e-6);
    QVERIFY(qAbs(report.findBand(u"MasterData")->height - (3 * LineMm + BandSpaceMm)) < 1e-6);
    const PreparedReport prepared = prepareReport(report, PrintDay);
    QCOMPARE(prepared.pageCount(), 1);
    QCOMPARE(linesOn(prepared.pages().front()), resultLines(3));
}

void tst_ListReport::missingObjectStopsTheFilling()
{
    Report report = listReportTemplate();
    auto &bands = report.pages.front().bands;
    bands.erase(bands.begin() + 1); // the master data band and the list text in it
    const Status filled = fillListReport(report, QStringLiteral("Riepilogo foto in album"), resultLines(2));
    QVERIFY(!filled);
    QVERIFY(filled.error().contains(QLatin1String("txtRiepilogo")));
}

void tst_ListReport::longLineCutAtTheRightEdge()
{
    // Courier New 8 pt is 1.69 mm a character: some 160 fit in the 273 mm of a line.
    const QString longLine = QString(240, QLatin1Char('M'));
    const PreparedReport report = preparedList(QStringLiteral("Riepilogo foto in album"), {longLine, QStringLiteral("Cod. A2")});
    const int dpi = 150;
    const QImage sheet = renderPage(report, 0, dpi);
    const auto px = [&](double mm) { return int(mm * dpi / 25.4); };
    // The first line runs to the right edge of its box (10 + 3 + 273 mm on the sheet) and stops
    // there; it is not wrapped onto the second line's place, which holds the short line only.
    const int firstLine = px(10 + 8 + LineMm / 2);
    const int secondLine = px(10 + 8 + LineMm * 1.5);
    bool inkBeforeEdge = false;
    for (int x = px(283.0); x < px(285.9); ++x)
        inkBeforeEdge |= qGray(sheet.pixel(x, firstLine)) < 128;
    QVERIFY(inkBeforeEdge);
    for (int x = px(286.1); x < sheet.width(); ++x)
        QVERIFY2(qGray(sheet.pixel(x, firstLine)) > 250, qPrintable(QString::number(x)));
    for (int x = px(40.0); x < px(285.0); ++x)
        QVERIFY2(qGray(sheet.pixel(x, secondLine)) > 250, qPrintable(QString::number(x)));
}

// Pages are painted with fonts, which need the GUI application (no widgets).
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    tst_ListReport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_listreport.moc"
