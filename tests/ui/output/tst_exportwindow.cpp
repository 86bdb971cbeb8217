// The export window as the card editor opens it: the grid, the questions, the file, the shell, the
// help, the status-line hints and what a screen reader finds.
#include "ui/editor/Album.h"
#include "ui/output/ExpAlbum.h"
#include "ui/widgets/Guida.h"
#include "core/output/ExportModel.h"
#include "core/system/FileSync.h"

#include "StatusLine.h"
#include "EditorFixture.h"
#include "ScriptedDesktop.h"
#include "TestFolder.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <functional>

using namespace confettia;
using namespace confettia::test;
using Box = ScriptedDesktop::Box;
using Shown = ScriptedDesktop::Shown;

namespace {

// Exercises the export window by clicking its real buttons and comparing the boxes shown, the file
// written, the album on disk and the paths handed to the shell. A typical test writes an album
// with openAlbum, queues the yes/no answers the boxes will need, then acts on the window through
// withExportWindow, which returns once the modal window has closed. Values are copied out of the
// window while it is open and compared afterwards. The hint and accessibility tests build the
// window directly, with no modal loop. The editor, the folder and the scripted desktop come from
// the fixture and are set up anew around each test.
const QString ExportQuestion = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede presenti in "
    "archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString OpenQuestion = QStringLiteral(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
// %1: the system's text of the failure.
const QString ExportFailed = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati (%1).\n\r\n\r"
    "Accertarsi che il file di Excel non sia già aperto.");

// A file that cannot be opened and an empty one both give an empty array, so the callers compare
// against contents that are never empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens the export window from the editor's button, does `act` on it inside its modal loop and closes
// it with its Esci button. Returns whether the window was there to act on.
bool withExportWindow(TfrmAlbum &editor, const std::function<void(TfrmExpAlbum &)> &act)
{
    bool seen = false;
    // The timer has to be queued before the click below: the click runs the modal loop and does
    // not return until the window closes. The zero delay makes the timer fire inside that loop.
    QTimer::singleShot(0, &editor, [&] {
        auto *window = qobject_cast<TfrmExpAlbum *>(QApplication::activeModalWidget());
        if (!window)
            return;
        // Set before `act` runs, so it tells only that the window was there. A test whose `act`
        // may give up early keeps a flag of its own, as `typed` does further down.
        seen = true;
        act(*window);
        window->cmdEsci->click();
    });
    editor.cmdEsporta->click();
    return seen;
}

// Runs `act` on the help window that the next modal loop shows, then closes it.
void expectHelp(QObject *context, QString *title, QString *text)
{
    // Captured by value because this function returns before the timer fires. Only the pointers
    // are copied, so the caller's two strings must outlive the help window. If no help window
    // appears they stay untouched, and the caller's comparison with the expected title fails.
    QTimer::singleShot(0, context, [=] {
        auto *help = qobject_cast<TfrmGuida *>(QApplication::activeModalWidget());
        if (!help)
            return;
        *title = help->lblTitolo->text();
        *text = help->txtGuida->toPlainText();
        help->btnChiudi->click();
    });
}

} // namespace

// QObject comes first among the bases, as moc requires. QTest runs each private slot as a test,
// except init and cleanup, which it calls around every test and every data row, and the `_data`
// slots, which supply the rows of the test of the same name.
class TestExportWindow : public QObject, private EditorFixture
{
    Q_OBJECT

    QString albumPath;

    // A program folder whose path holds blanks, with an album of `cards` cards open in the editor.
    void openAlbum(int cards)
    {
        ProgramFolder::setPath(QDir(folder->path()).filePath(QStringLiteral("Foto di nozze")));
        QVERIFY(QDir().mkpath(ProgramFolder::path()));
        QList<TScheda> list;
        // Numbering starts at 1, so card 2 carries "2", "Titolo 2" and "Note 2" and sits in grid
        // row 1. With `cards` at 0 the loop adds nothing and the album is written without cards.
        for (int i = 1; i <= cards; ++i)
            list << sampleCard(QString::number(i));
        albumPath = writeAlbum(*folder, QStringLiteral("Sposi 2021"), list);
        // The label holds the path with two blanks before it and one after, so the tests that find
        // the album's cards in the window hold with that padding in place.
        editor->lblFile->setText(QStringLiteral("  ") + albumPath + QStringLiteral(" "));
        editor->lblNome->setText(QStringLiteral("Sposi 2021"));
    }
    QString exportFile() const { return folder->file(QStringLiteral("Confettia.xls")); }

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void opensFromTheEditorWithTheAlbumAsStored()
    {
        openAlbum(3);
        // Changes not saved in the editor are not in the grid.
        editor->txtTitolo->setText(QStringLiteral("Non salvato"));
        // Declared outside the lambda because the window no longer exists when withExportWindow
        // returns. The comparisons stay outside too: a failing QCOMPARE returns only from the
        // function it is in, which would be the lambda and not the test.
        QStringList numbers, titles;
        QString caption, status;
        QSize size;
        QList<int> widths;
        int rowHeight = 0;
        QVERIFY(withExportWindow(*editor, [&](TfrmExpAlbum &w) {
            caption = w.windowTitle();
            size = w.size();
            status = w.panInfo->text();
            QAbstractItemModel *grid = w.grdRecords->model();
            for (int r = 0; r < grid->rowCount(); ++r) {
                numbers << grid->index(r, 0).data().toString();
                titles << grid->index(r, 1).data().toString();
            }
            for (int c = 0; c < grid->columnCount(); ++c)
                widths << w.grdRecords->columnWidth(c);
            rowHeight = w.grdRecords->rowHeight(0);
            // Typed here, lost with the window.
            grid->setData(grid->index(0, 12), QStringLiteral("provvisorio"));
        }));
        QCOMPARE(caption, QStringLiteral(" Esporta album in Microsoft Excel"));
        QCOMPARE(size, QSize(862, 560));
        QCOMPARE(status, QStringLiteral("Esportazione archivio in Microsoft Excel."));
        QCOMPARE(numbers, (QStringList{"1", "2", "3"}));
        QCOMPARE(titles, (QStringList{"Titolo 1", "Titolo 2", "Titolo 3"}));
        // One width for each of the 13 columns, in grid order. The last, 350, belongs to column
        // 12, the notes.
        QCOMPARE(widths, (QList<int>{60, 300, 350, 120, 250, 250, 250, 300, 300, 250, 300, 300, 350}));
        QCOMPARE(rowHeight, 21);
        QVERIFY(editor->findChildren<TfrmExpAlbum *>().isEmpty()); // destroyed once closed
        QVERIFY(desktop->shown.isEmpty());

        // Each opening starts afresh from the album.
        QString note;
        // The first opening typed "provvisorio" into this same cell, so reading "Note 1" shows
        // that the text did not outlive its window.
        QVERIFY(withExportWindow(*editor, [&](TfrmExpAlbum &w) { note = w.grdRecords->model()->index(0, 12).data().toString(); }));
        QCOMPARE(note, QStringLiteral("Note 1"));
    }

    void albumWithoutCardsShowsTenEmptyRows()
    {
        openAlbum(0);
        // Starting values that the window cannot produce, so a lambda that never ran is not
        // mistaken for an empty grid.
        int rows = -1;
        QString firstNumber = QStringLiteral("?");
        QVERIFY(withExportWindow(*editor, [&](TfrmExpAlbum &w) {
            rows = w.grdRecords->model()->rowCount();
            firstNumber = w.grdRecords->model()->index(0, 0).data().toString();
        }));
        QCOMPARE(rows, 10);
        QCOMPARE(firstNumber, QString());
    }

    void exportAnswers_data()
    {
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QList<Shown>>("boxes");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("opened");
        // A single answer is enough here: after a No to the first question, the question about
        // opening the file must not appear.
        QTest::newRow("no: nothing written") << QList<bool>{false} << QList<Shown>{{Box::Question, ExportQuestion}} << false << false;
        QTest::newRow("yes, then no: written, not opened")
            << QList<bool>{true, false} << QList<Shown>{{Box::Question, ExportQuestion}, {Box::Question, OpenQuestion}} << true << false;
        QTest::newRow("yes, then yes: written and opened")
            << QList<bool>{true, true} << QList<Shown>{{Box::Question, ExportQuestion}, {Box::Question, OpenQuestion}} << true << true;
    }

    void exportAnswers()
    {
        QFETCH(QList<bool>, answers);
        QFETCH(QList<Shown>, boxes);
        QFETCH(bool, written);
        QFETCH(bool, opened);
        openAlbum(3);
        // An earlier export is put in place so that the No row can show it untouched and the Yes
        // rows can show it replaced.
        folder->write(QStringLiteral("Confettia.xls"), "esportazione precedente");
        // Queued before the window opens, because the boxes ask for their answers during the
        // click. Each row gives as many answers as it expects questions.
        for (bool yes : answers)
            desktop->answerYesNo(yes);

        bool stayedOpen = false;
        QVERIFY(withExportWindow(*editor, [&](TfrmExpAlbum &w) {
            w.cmdEsporta->click();
            stayedOpen = w.isVisible();
        }));
        QVERIFY(stayedOpen);
        QCOMPARE(desktop->shown, boxes);
        const QByteArray file = readFile(exportFile());
        if (written) {
            QVERIFY(file.startsWith("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\""));
            // The last card's last cell followed by the closing tags shows that the file was
            // written to its end.
            QVERIFY(file.endsWith("<td style=\"text-align: left;\">Note 3</td></tr></table></body></html>"));
            // One heading row plus one row per card: 4 for the three cards.
            QCOMPARE(file.count("<tr>"), 1 + 3);
        } else {
            QCOMPARE(file, QByteArray("esportazione precedente"));
        }
        // The shell gets the whole path, blanks and all.
        QCOMPARE(desktop->opened, opened ? QList<QUrl>{QUrl::fromLocalFile(exportFile())} : QList<QUrl>{});
        // Guards the comparison above: if the path held no blank, it would prove nothing about
        // blanks.
        QVERIFY(exportFile().contains(QLatin1Char(' ')));
    }

    void failedExportSaysSoAndCanBeRetried()
    {
        openAlbum(2);
        QVERIFY(QDir().mkpath(exportFile())); // the file cannot be created: a folder holds its name
        folder->write(QStringLiteral("Confettia.xls/dentro.txt"), "intatto");
        // Only the question takes an answer; the failure box is a plain one. The two answers for
        // the second attempt are queued just before it.
        desktop->answerYesNo(true);
        bool stayedOpen = false;
        QByteArray retried;
        QVERIFY(withExportWindow(*editor, [&](TfrmExpAlbum &w) {
            w.cmdEsporta->click();
            stayedOpen = w.isVisible();
            // The obstacle goes away while the same window stays open, so the second click shows
            // that a failure does not stop that window from exporting.
            QDir(exportFile()).removeRecursively();
            desktop->answerYesNo(true);
            desktop->answerYesNo(false);
            w.cmdEsporta->click();
            retried = readFile(exportFile());
        }));
        QVERIFY(stayedOpen);
        // Whatever the system calls a folder in the way, it is said, and it is not Qt's "Unknown error".
        const QString failure = desktop->shown.value(1).text;
        // Takes what lies between the first "(" and the next ")": from "dati (X).", the first
        // section leaves "X)." and the second "X".
        const QString reason = failure.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
        QVERIFY(!reason.isEmpty());
        QVERIFY(reason != QStringLiteral("Unknown error"));
        // The expected text is rebuilt around the reason just extracted, so the fixed wording is
        // checked exactly while the reason may vary with the system.
        QCOMPARE(desktop->shown, (QList<Shown>{{Box::Question, ExportQuestion}, {Box::Plain, ExportFailed.arg(reason)},
                                               {Box::Question, ExportQuestion}, {Box::Question, OpenQuestion}}));
        QCOMPARE(retried.count("<tr>"), 1 + 2);
    }

    // A disk that fills up during the export is named in the system's words, and the earlier export
    // stays whole.
    void fullDiskIsSaidInTheSystemsWords_data()
    {
        QTest::addColumn<qint64>("room");
        // Bytes. The qint64 is spelled out because QTest requires the value's type to match the
        // column's.
        QTest::newRow("disk already full") << qint64(0);
        QTest::newRow("fills up half-way") << qint64(1500);
    }
    void fullDiskIsSaidInTheSystemsWords()
    {
        QFETCH(qint64, room);
        // Enough cards to outgrow the 1500 bytes of the second row: the notes cell and the row's
        // closing tag alone take at least 46 bytes a card, or 1840 for forty.
        openAlbum(40);
        folder->write(QStringLiteral("Confettia.xls"), "esportazione precedente");
        desktop->answerYesNo(true);
        QVERIFY(withExportWindow(*editor, [&](TfrmExpAlbum &w) {
            // Made inside the lambda so that it covers the export only. The album and the earlier
            // export are written before it, and the result is read after it has gone.
            const DiskRoomLimit limit(room);
            w.cmdEsporta->click();
        }));
        QCOMPARE(desktop->shown, (QList<Shown>{{Box::Question, ExportQuestion},
                                               {Box::Plain, ExportFailed.arg(qt_error_string(ENOSPC))}}));
        QCOMPARE(readFile(exportFile()), QByteArray("esportazione precedente"));
    }

    void typedCellIsExportedAndTheAlbumUnchanged()
    {
        openAlbum(2);
        const QByteArray album = readFile(albumPath);
        desktop->answerYesNo(true);
        desktop->answerYesNo(false);
        bool typed = false;
        QVERIFY(withExportWindow(*editor, [&](TfrmExpAlbum &w) {
            // Still being typed in the Note cell of the second card when the export starts.
            w.grdRecords->edit(w.grdRecords->model()->index(1, 12));
            // The open cell editor is a child of the grid's viewport. If none is found, `typed`
            // stays false and the test fails below.
            auto *cell = w.grdRecords->viewport()->findChild<QLineEdit *>();
            if (!cell)
                return;
            cell->setText(QStringLiteral("Ristampare <grande> & già"));
            typed = true;
            // click() does not move the keyboard focus, so nothing but the export itself can bring
            // the text still in the cell editor into the grid.
            w.cmdEsporta->click();
        }));
        QVERIFY(typed);
        const QByteArray file = readFile(exportFile());
        // Checks escaping and encoding together: "<", ">" and "&" become entities, and "à" is the
        // single byte E0, not the two bytes of UTF-8.
        QVERIFY(file.contains("<td style=\"text-align: left;\">Ristampare &lt;grande&gt; &amp; gi\xE0</td></tr></table>"));
        QVERIFY(!file.contains("Note 2"));
        QVERIFY(file.contains("Note 1"));
        QCOMPARE(readFile(albumPath), album);
    }

    void helpFromTheButtonAndF1()
    {
        openAlbum(1);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        QString buttonTitle, buttonText, keyTitle, keyText;
        QVERIFY(withExportWindow(*editor, [&](TfrmExpAlbum &w) {
            expectHelp(&w, &buttonTitle, &buttonText);
            w.cmdGuida->click();
            w.activateWindow();
            // The help window has just closed, so the export window must be active again before
            // the key is sent. If that fails, only the lambda ends, `keyTitle` stays empty and the
            // comparison with the button's title fails.
            QVERIFY(QTest::qWaitForWindowActive(&w));
            expectHelp(&w, &keyTitle, &keyText);
            QTest::keyClick(&w, Qt::Key_F1);
        }));
        QCOMPARE(buttonTitle, QStringLiteral("Esportazione album in Microsoft Excel."));
        QCOMPARE(keyTitle, buttonTitle);
        QCOMPARE(keyText, buttonText);
        const QStringList paragraphs = buttonText.split(QStringLiteral("\n\n"));
        // Must come before the three checks that follow: it ends the test when there are fewer
        // paragraphs than they index.
        QCOMPARE(paragraphs.size(), 3);
        QVERIFY(paragraphs[0].contains(QStringLiteral("Libre Office")));
        QVERIFY(paragraphs[1].contains(QStringLiteral("icona di Excel")));
        QVERIFY(paragraphs[2].contains(QStringLiteral("salvare")));
    }

    void hoverHints_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("hint");
        QTest::newRow("export") << "cmdEsporta" << "Esporta l'archivio in formato Microsoft Excel.";
        QTest::newRow("help") << "cmdGuida" << "Visualizza la pagina della guida sensibile al contesto.";
        QTest::newRow("exit") << "cmdEsci" << "Esci da questo ambiente di lavoro.";
        // An empty hint means that entering this control clears the status line.
        QTest::newRow("window") << "frmExpAlbum" << "";
        QTest::newRow("panel") << "panContainer" << "";
        QTest::newRow("grid") << "grdRecords" << "";
        QTest::newRow("status bar") << "shpInfo" << "";
        QTest::newRow("header band") << "shpSfondo" << "";
    }

    void hoverHints()
    {
        QFETCH(QString, control);
        QFETCH(QString, hint);
        openAlbum(1);
        // Parented to the editor but living on the stack, so it goes at the end of the test,
        // before cleanup runs.
        TfrmExpAlbum window(editor.get());
        // findChild looks only below the window and never returns the window itself, hence the
        // separate comparison for the "frmExpAlbum" row.
        QWidget *w = window.objectName() == control ? &window : window.findChild<QWidget *>(control);
        QVERIFY(w);
        // A text to be overwritten: without it, the rows with an empty hint would also pass if the
        // control did nothing.
        window.panInfo->setText(QStringLiteral("prima"));
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(w, &event);
        QCOMPARE(window.panInfo->text(), hint);
        QCOMPARE(hintsCutOff(window, *window.panInfo), QStringList());
    }

    void readableByAScreenReader()
    {
        openAlbum(2);
        TfrmExpAlbum window(editor.get());
        // Called by hand because the editor's button is not used here; the counts and cells below
        // are those of the filled grid.
        window.fillGrid();
        QCOMPARE(window.cmdEsporta->accessibleName(), QStringLiteral("Esporta"));
        QCOMPARE(window.cmdGuida->accessibleName(), QStringLiteral("Guida"));
        QCOMPARE(window.cmdEsci->accessibleName(), QStringLiteral("Esci"));

        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(window.grdRecords);
        QVERIFY(grid && grid->tableInterface());
        QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Schede"));
        QCOMPARE(grid->tableInterface()->rowCount(), 2);
        QCOMPARE(grid->tableInterface()->columnCount(), 13);
        QCOMPARE(grid->tableInterface()->columnDescription(1), QStringLiteral("Titolo foto"));
        // cellAt takes row and column from zero and the headings are not counted as a row, so (1,
        // 0) is the second card's number.
        QAccessibleInterface *number = grid->tableInterface()->cellAt(1, 0);
        QAccessibleInterface *title = grid->tableInterface()->cellAt(1, 1);
        QVERIFY(number && title);
        QCOMPARE(number->text(QAccessible::Name), QStringLiteral("2"));
        QCOMPARE(title->text(QAccessible::Name), QStringLiteral("Titolo 2"));
    }
};

// Creates the QApplication that the widgets need and runs the class. The .moc include is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestExportWindow)
#include "tst_exportwindow.moc"
