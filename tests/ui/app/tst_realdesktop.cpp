// The real boxes and file dialogs as the program sets them up: which button Enter presses in a
// question, which files a file type lists, and the name a save dialog gives back; and a print job
// as the person printing follows it.
#include "ui/app/RealDesktop.h"

#include "core/system/PrintDocument.h"

#include "ScriptedDesktop.h"
#include "TestFolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QListView>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace confettia;
using confettia::test::ScriptedDesktop;
using confettia::test::TestFolder;

namespace {

// Looks the dialog up by object name among the top-level widgets, because printOn does not hand it
// to its caller. The result is null when no such window is visible, which paintPage notes as a
// text of its own and printJobFollowedAndStopped expects after the job.
QProgressDialog *printProgress()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("dlgStampa") && window->isVisible())
            return qobject_cast<QProgressDialog *>(window);
    }
    return nullptr;
}

// Four A4 pages. While each is painted, what the progress says is noted; during page `stopDuring`
// (from 1) the person presses "Annulla".
class WatchedPages : public PrintDocument
{
public:
    explicit WatchedPages(int stopDuring) : m_stopDuring(stopDuring) {}
    QString documentName() const override { return QStringLiteral("Pagine"); }
    int pageCount() const override { return 4; }
    QPageLayout pageLayout(int) const override
    {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    }
    // Runs inside printOn, once for each page printed, so it sees the progress as it stands in the
    // middle of the job. The page is noted before the click on "Annulla", and therefore the page
    // being painted when the person stops still counts as painted.
    void paintPage(QPainter &painter, int page) const override
    {
        painter.fillRect(QRectF(0, 0, 100, 100), Qt::black);
        painted << page;
        QProgressDialog *progress = printProgress();
        shown << (progress ? progress->labelText() : QStringLiteral("(nessun avanzamento)"));
        // Pages count from 0 and m_stopDuring from 1: with 2 the click comes while page 1 is
        // painted, leaving painted as 0, 1. With 0 the condition is never met, as page + 1 is at
        // least 1.
        if (progress && page + 1 == m_stopDuring) {
            auto *annulla = progress->findChild<QPushButton *>();
            if (annulla && annulla->text() == QLatin1String("Annulla"))
                QTest::mouseClick(annulla, Qt::LeftButton);
        }
    }
    // Both lists are mutable because paintPage is const in the interface but has to leave its
    // record for the test.
    mutable QList<int> painted;
    mutable QStringList shown;

private:
    int m_stopDuring;
};

// Counts the page boxes in the raw bytes of the PDF, one for each page. Latin-1 turns each byte
// into one character, so binary data in the file does not upset the search. A file that cannot be
// opened gives 0, which no row expects, since each paints at least two pages.
int sheetsIn(const QString &pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression box(QStringLiteral("/MediaBox"));
    return int(QString::fromLatin1(file.readAll()).count(box));
}

} // namespace

class TestRealDesktop : public QObject
{
    Q_OBJECT
private slots:
    void enterAnswersTheDefault_data()
    {
        QTest::addColumn<DefaultAnswer>("defaultAnswer");
        QTest::addColumn<QMessageBox::StandardButton>("pressed");
        QTest::newRow("ordinary question") << DefaultAnswer::Yes << QMessageBox::Yes;
        QTest::newRow("question that destroys something") << DefaultAnswer::No << QMessageBox::No;
    }
    void enterAnswersTheDefault()
    {
        QFETCH(DefaultAnswer, defaultAnswer);
        QFETCH(QMessageBox::StandardButton, pressed);
        // The text goes in with CR LF line ends, as the program's messages are written, and must
        // come out with plain LF.
        const auto box = RealDesktop::questionBox(QStringLiteral("Si conferma?\r\n\r\nDavvero?"), defaultAnswer);
        QCOMPARE(box->text(), QStringLiteral("Si conferma?\n\nDavvero?"));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        // The box is shown and not executed, so the test keeps control; Enter goes to the box
        // itself, and clickedButton then tells which button took it.
        QTest::keyClick(box.get(), Qt::Key_Return);
        QCOMPARE(box->standardButton(box->clickedButton()), pressed);
    }

    void nameFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("given"); // label as written, then the patterns really used
        // The patterns really used follow the label in a second pair of brackets. "*.*" becomes
        // "*" there, because "*.*" would leave out names without a dot, such as LEGGIMI in
        // everyFileIsListed.
        QTest::newRow("every file, also without a dot") << "Tutti i file (*.*)" << "Tutti i file (*.*) (*)";
        QTest::newRow("two patterns") << "Immagine JPEG (*.jpg *.jpeg)" << "Immagine JPEG (*.jpg *.jpeg) (*.jpg *.jpeg)";
        QTest::newRow("one pattern") << "File Jpeg (*.jpg)" << "File Jpeg (*.jpg) (*.jpg)";
    }
    void nameFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, given);
        QCOMPARE(RealDesktop::dialogNameFilters({filter}), QStringList{given});
    }

    void everyFileIsListed()
    {
        TestFolder folder;
        folder.write(QStringLiteral("LEGGIMI"), "no extension");
        folder.write(QStringLiteral("foto.jpg"), "jpeg");
        QFileDialog dialog;
        // Qt's own dialog is needed here: the type box and the list are found below as child
        // widgets, which a native dialog does not have.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        FileDialogRequest request;
        request.title = QStringLiteral("Selezionare il file da allegare:");
        request.filters = QStringList{QStringLiteral("Tutti i file (*.*)")};
        request.folder = folder.path();
        RealDesktop::prepareFileDialog(dialog, request);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // The type reads as written.
        auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        QCOMPARE(types->currentText(), QStringLiteral("Tutti i file (*.*)"));
        auto *list = dialog.findChild<QListView *>(QStringLiteral("listView"));
        QVERIFY(list);
        // Reads the rows under the list's root index, which stands for the folder shown. Sorting
        // makes the result independent of the view's order; capitals sort before small letters, so
        // LEGGIMI comes first.
        const auto shown = [list] {
            QStringList names;
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < list->model()->rowCount(root); ++row)
                names << list->model()->index(row, 0, root).data().toString();
            names.sort();
            return names;
        };
        // The file system model fills in the background, so the names are compared repeatedly
        // until they match or the time runs out.
        QTRY_COMPARE(shown(), (QStringList{"LEGGIMI", "foto.jpg"}));
    }

    void saveDialogAddsTheSuffixBeforeAsking()
    {
        TestFolder folder;
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        FileDialogRequest request;
        request.filters = QStringList{QStringLiteral("File Jpeg (*.jpg)")};
        request.folder = folder.path();
        request.defaultSuffix = QStringLiteral("jpg");
        RealDesktop::prepareFileDialog(dialog, request);
        // Qt must still ask before overwriting. With the suffix added first, "copia" is checked as
        // "copia.jpg", the file that would really be replaced.
        QVERIFY(!dialog.testOption(QFileDialog::DontConfirmOverwrite));
        dialog.selectFile(QStringLiteral("copia"));
        // The dialog checks for an existing file under the names it gives back.
        QCOMPARE(dialog.selectedFiles(), QStringList{folder.file(QStringLiteral("copia.jpg"))});
    }

    void printJobFollowedAndStopped_data()
    {
        QTest::addColumn<int>("stopDuring"); // 0: never
        QTest::addColumn<QList<int>>("painted");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<ScriptedDesktop::Shown>>("told");

        const QStringList progress{QStringLiteral("Pagina 1 di 4"), QStringLiteral("Pagina 2 di 4"),
                                   QStringLiteral("Pagina 3 di 4"), QStringLiteral("Pagina 4 di 4")};
        QTest::newRow("to the end") << 0 << QList<int>{0, 1, 2, 3} << progress << int(Desktop::PrintAnswer::Printed)
                                    << QList<ScriptedDesktop::Shown>{};
        // A PDF file, like most systems' printing, cannot be taken back once begun.
        QTest::newRow("Annulla during the second page")
            << 2 << QList<int>{0, 1} << progress.mid(0, 2) << int(Desktop::PrintAnswer::Stopped)
            << QList<ScriptedDesktop::Shown>{
                   {ScriptedDesktop::Box::Warning,
                    QStringLiteral("Stampa interrotta dopo 2 pagine di 4: il sistema di stampa non permette di ritirare "
                                   "un lavoro già avviato, per cui le 2 pagine già pronte sono state inviate alla stampante.")}};
    }

    void printJobFollowedAndStopped()
    {
        QFETCH(int, stopDuring);
        QFETCH(QList<int>, painted);
        QFETCH(QStringList, shown);
        QFETCH(int, answer);
        QFETCH(QList<ScriptedDesktop::Shown>, told);

        // Has to exist before printOn runs, as it records the warning about a stopped job; a job
        // that reaches its end must leave the record empty.
        ScriptedDesktop desktop;
        TestFolder folder;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.file(QStringLiteral("stampa.pdf")));
        WatchedPages document(stopDuring);
        const Result<Desktop::PrintAnswer> printed = RealDesktop::printOn(document, printer, {});
        QVERIFY(printed);
        QCOMPARE(int(*printed), answer);
        QCOMPARE(document.painted, painted);
        QCOMPARE(document.shown, shown);
        // The sheets in the file must equal the pages painted: 4 for the full job and 2 for the
        // one stopped on its second page, whose finished pages are kept.
        QCOMPARE(sheetsIn(folder.file(QStringLiteral("stampa.pdf"))), int(painted.size()));
        QCOMPARE(desktop.shown, told);
        // The progress is gone once the job has ended.
        QVERIFY(!printProgress());
    }
};

QTEST_MAIN(TestRealDesktop)
#include "tst_realdesktop.moc"
