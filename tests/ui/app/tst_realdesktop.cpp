// The real boxes and file dialogs as the program sets them up: which button Enter presses in a
// question, which files a file type lists, and the name a save dialog gives back.
#include "ui/app/RealDesktop.h"

#include "TestFolder.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileSystemModel>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace confettia;
using confettia::test::TestFolder;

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
        const auto box = RealDesktop::questionBox(QStringLiteral("Si conferma?\r\n\r\nDavvero?"), defaultAnswer);
        QCOMPARE(box->text(), QStringLiteral("Si conferma?\n\nDavvero?"));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QTest::keyClick(box.get(), Qt::Key_Return);
        QCOMPARE(box->standardButton(box->clickedButton()), pressed);
    }

    void nameFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("given"); // label as written, then the patterns really used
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
        const auto shown = [list] {
            QStringList names;
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < list->model()->rowCount(root); ++row)
                names << list->model()->index(row, 0, root).data().toString();
            names.sort();
            return names;
        };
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
        QVERIFY(!dialog.testOption(QFileDialog::DontConfirmOverwrite));
        dialog.selectFile(QStringLiteral("copia"));
        // The dialog checks for an existing file under the names it gives back.
        QCOMPARE(dialog.selectedFiles(), QStringList{folder.file(QStringLiteral("copia.jpg"))});
    }
};

QTEST_MAIN(TestRealDesktop)
#include "tst_realdesktop.moc"
