/*
 * Prints and previews proof sheets through printProofSheet() and checks the painted sheets, the
 * boxes shown and the fate of a job stopped midway. init() writes an album of 31 cards, one more
 * than a sheet holds, and a photo file for the first card alone, so a red pixel in the middle of a
 * picture box shows where that card landed. Each test queues the desktop's answer, makes the call
 * and reads the recorded request. Where the call must stop before printing, no answer is queued
 * and prints must stay empty.
 */
#include "core/store/StorePaths.h"
#include "ui/output/StampaProvini.h"

#include "Photos.h"
#include "ScriptedDesktop.h"
#include "TestFolder.h"

#include <QtTest>

#include <memory>

using namespace confettia;
using namespace confettia::test;
using Box = ScriptedDesktop::Box;
using PrintAnswer = Desktop::PrintAnswer;

namespace {

const QString Album = QStringLiteral("Matrimonio Rossi");
// Box texts are compared character by character, so the order \n\r counts, here and in
// ArchiveError. The last line is the reason handed to failPreview() and must stay equal to the one
// in outputFollowsTheAnswer().
const QString PreviewFailed = QStringLiteral(
    "Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.\n\r\n\r"
    "Si consiglia di ridurre le dimensioni della foto.\n\r\n\r"
    "stampante scollegata");
const QString ArchiveError = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

// Card positions count from 1: 3 gives {1, 2, 3}, and 0 gives an empty list.
std::vector<int> firstPositions(int count)
{
    std::vector<int> positions;
    for (int i = 1; i <= count; ++i)
        positions.push_back(i);
    return positions;
}

// The sheets of a PDF file.
int sheetsIn(const QByteArray &pdf)
{
    // Searches the raw bytes, which works while each page has its own uncompressed /MediaBox
    // entry. Counting "/Page" would not do, since it also matches "/Pages".
    return int(pdf.count("/MediaBox"));
}

} // namespace

class tst_ProofPrint : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<ScriptedDesktop> desktop;
    QString album;

private slots:
    void init()
    {
        folder = std::make_unique<TestFolder>();
        desktop = std::make_unique<ScriptedDesktop>();
        // 31 cards, the first with a red photo in the photo store.
        QList<TScheda> cards;
        for (int i = 1; i <= 31; ++i)
            cards << sampleCard(QString::number(i), i % 2 == 1);
        album = writeAlbum(*folder, Album, cards);
        // QFile does not create folders, so the photo store must exist before the file is opened.
        // The file is closed when photo goes out of scope, ahead of the test body.
        QVERIFY(QDir().mkpath(folder->file(PhotoStoreFolder)));
        QFile photo(PhotoPath(Album, 1));
        QVERIFY(photo.open(QIODevice::WriteOnly));
        // Both halves are red, so the exact point sampled in the picture does not matter. JPEG is
        // lossy, so the colour is compared with near() and not for equality.
        photo.write(jpegBytes(halves(QSize(300, 300), Qt::red, Qt::red)));
    }
    void cleanup()
    {
        QVERIFY2(desktop->allAnswered(), qPrintable(desktop->unexpected.join(QLatin1Char('\n'))));
        desktop.reset();
        folder.reset();
    }

    void outputFollowsTheAnswer_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("sheets");  // that reached paper or screen
        QTest::addColumn<int>("box");     // the kind of box shown; -1 for none
        QTest::addColumn<QString>("text");

        QTest::newRow("printed") << false << "printed" << 2 << -1 << QString();
        QTest::newRow("print dialog cancelled: nothing") << false << "cancelled" << 0 << -1 << QString();
        QTest::newRow("printing failed") << false << "failed" << 0 << int(Box::Error)
                                         << QStringLiteral("stampante scollegata");
        QTest::newRow("preview shown") << true << "shown" << 2 << -1 << QString();
        // Unlike a failed print, a failed preview has had its two sheets painted, and its box is a
        // warning with the reason at the end; a failed print shows the bare reason as an error.
        QTest::newRow("preview failed") << true << "failed" << 2 << int(Box::Warning) << PreviewFailed;
    }

    void outputFollowsTheAnswer()
    {
        QFETCH(bool, preview);
        QFETCH(QString, answer);
        QFETCH(int, sheets);
        QFETCH(int, box);
        QFETCH(QString, text);

        const QString reason = QStringLiteral("stampante scollegata");
        if (preview)
            answer == QLatin1String("failed") ? desktop->failPreview(reason) : desktop->answerPreview();
        else if (answer == QLatin1String("failed"))
            desktop->failPrint(reason);
        else
            desktop->answerPrint(answer == QLatin1String("printed") ? PrintAnswer::Printed : PrintAnswer::Cancelled);

        printProofSheet(Album, album, firstPositions(31), preview ? ProofOutput::Preview : ProofOutput::Print);

        QCOMPARE(desktop->prints.size(), 1);
        const ScriptedDesktop::PrintRequest &request = desktop->prints.constFirst();
        QCOMPARE(request.preview, preview);
        // The count does not depend on the answer: 31 cards at 30 to a sheet make 2, even when no
        // sheet is painted.
        QCOMPARE(request.pageCount, 2);
        for (const QPageLayout &layout : request.layouts) {
            QCOMPARE(layout.pageSize().id(), QPageSize::A4);
            QCOMPARE(layout.orientation(), QPageLayout::Portrait);
        }
        QCOMPARE(request.sheets.size(), sheets);
        if (sheets > 0) {
            // The first card's photo fills the first cell's picture box (10 + 13 to 45 mm across
            // and down, its middle at 29 x 39 mm on the sheet); the second sheet holds one card,
            // without a photo.
            const int dpi = desktop->printDpi;
            const auto at = [dpi](double x, double y) { return QPoint(int(x * dpi / 25.4), int(y * dpi / 25.4)); };
            QVERIFY(near(request.sheets.at(0).pixel(at(29, 39)), Qt::red));
            QVERIFY(near(request.sheets.at(1).pixel(at(29, 39)), Qt::white, 2));
        }
        if (box < 0)
            QVERIFY(desktop->shown.isEmpty());
        else
            QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box(box), text}}));
    }

    void stoppedDuringTheSecondSheet_data()
    {
        QTest::addColumn<bool>("printerWithdraws");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");

        // The sheet in progress when the stop comes is finished and counted, so both texts say 2
        // of 4. What becomes of those sheets decides the kind of box: information when the job was
        // withdrawn, a warning when they went to the printer.
        QTest::newRow("the printer takes the job back")
            << true << int(Box::Information)
            << QStringLiteral("Stampa annullata dopo 2 pagine di 4: il lavoro è stato tolto dalla coda di stampa.");
        QTest::newRow("the printer cannot: what it got is said")
            << false << int(Box::Warning)
            << QStringLiteral("Stampa interrotta dopo 2 pagine di 4: il sistema di stampa non permette di ritirare un "
                              "lavoro già avviato, per cui le 2 pagine già pronte sono state inviate alla stampante.");
    }

    void stoppedDuringTheSecondSheet()
    {
        QFETCH(bool, printerWithdraws);
        QFETCH(int, box);
        QFETCH(QString, text);

        // The 31 cards over and over, 100 cells: four sheets. The second sheet's second cell holds
        // the first card again, the one with a red photo.
        std::vector<int> positions;
        // Starts over after card 31: i = 30 gives 31, the first cell of the second sheet, and i =
        // 31 gives 1 again, its second cell. At 30 cells a sheet, 10 are left for the fourth.
        for (int i = 0; i < 100; ++i)
            positions.push_back(i % 31 + 1);
        desktop->answerPrint(PrintAnswer::Printed);
        desktop->stopPrintDuring(2, printerWithdraws);
        printProofSheet(Album, album, positions);

        QCOMPARE(desktop->prints.size(), 1);
        const ScriptedDesktop::PrintRequest &request = desktop->prints.constFirst();
        QCOMPARE(request.pageCount, 4);
        // The first two sheets, and nothing after them, were painted for the printer.
        QCOMPARE(request.sheets.size(), 2);
        // The PDF keeps its two sheets in both rows; the withdrawal shows in the withdrawn flag
        // and the box.
        QCOMPARE(sheetsIn(request.pdf), 2);
        const int dpi = desktop->printDpi;
        const auto at = [dpi](double x, double y) { return QPoint(int(x * dpi / 25.4), int(y * dpi / 25.4)); };
        QVERIFY(near(request.sheets.at(0).pixel(at(29, 39)), Qt::red));
        // Cells are 38 mm apart, so the second one has its middle at 29 + 38 = 67 mm.
        QVERIFY(near(request.sheets.at(1).pixel(at(67, 39)), Qt::red));
        QCOMPARE(request.withdrawn, printerWithdraws);
        // One box says what became of the job; none reports it printed or failed.
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box(box), text}}));
    }

    void onlyTheCardsAskedAreOnTheSheets()
    {
        desktop->answerPrint(PrintAnswer::Printed);
        // The cells follow the order of this list, not of the album: card 1 lands in the third
        // cell, at 29 + 2 * 38 = 105 mm.
        printProofSheet(Album, album, {31, 3, 1});
        QCOMPARE(desktop->prints.size(), 1);
        const ScriptedDesktop::PrintRequest &request = desktop->prints.constFirst();
        QCOMPARE(request.pageCount, 1);
        QCOMPARE(request.documentName, QStringLiteral("Provini Matrimonio Rossi"));
        // The first card, with its photo, comes third: the first two cells have no photo.
        const int dpi = desktop->printDpi;
        const auto at = [dpi](double x, double y) { return QPoint(int(x * dpi / 25.4), int(y * dpi / 25.4)); };
        const QImage &sheet = request.sheets.constFirst();
        QVERIFY(near(sheet.pixel(at(29, 39)), Qt::white, 2));
        QVERIFY(near(sheet.pixel(at(67, 39)), Qt::white, 2));
        QVERIFY(near(sheet.pixel(at(105, 39)), Qt::red));
        QVERIFY(desktop->shown.isEmpty());
    }

    void nothingToPrintIsAWarning_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::newRow("print") << false;
        QTest::newRow("preview") << true;
    }

    void nothingToPrintIsAWarning()
    {
        QFETCH(bool, preview);
        // The album itself is valid, so the warning comes from the empty list alone, for both
        // kinds of output.
        printProofSheet(Album, album, {}, preview ? ProofOutput::Preview : ProofOutput::Print);
        QVERIFY(desktop->prints.isEmpty());
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{
                                     {Box::Warning, QStringLiteral("Attenzione: non ci sono foto da stampare.")}}));
    }

    void unreadableAlbumIsTheArchiveError_data()
    {
        QTest::addColumn<bool>("folderForAlbum");
        QTest::addColumn<int>("position");

        // The first row breaks the path and keeps the positions valid; the second keeps the path
        // and asks for 32, one past the last of the 31 cards.
        QTest::newRow("a folder where the album should be") << true << 1;
        QTest::newRow("a card no longer in the album") << false << 32;
    }

    void unreadableAlbumIsTheArchiveError()
    {
        QFETCH(bool, folderForAlbum);
        QFETCH(int, position);

        QString path = album;
        if (folderForAlbum) {
            path = folder->file(QStringLiteral("Cartella.alb"));
            QVERIFY(QDir().mkpath(path));
        }
        // Position 1 exists in the album, so in the second row a single bad position is enough to
        // stop the whole job before the desktop is asked to print.
        printProofSheet(Album, path, {1, position});
        QVERIFY(desktop->prints.isEmpty());
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Error, ArchiveError}}));
    }
};

QTEST_MAIN(tst_ProofPrint)
#include "tst_proofprint.moc"
