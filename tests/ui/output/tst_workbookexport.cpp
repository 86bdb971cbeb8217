// The export window's "Esporta .xlsx" button: where it proposes to save, the question before
// replacing a file, a write that fails (in the temporary folder or at the file chosen), the offer
// to open the workbook, the progress and its "Annulla", and the grid's typed cells and the stored
// photos reaching the workbook upright.
#include "core/output/ExportModel.h"
#include "core/store/StorePaths.h"
#include "core/system/FileSync.h"
#include "ui/editor/Album.h"
#include "ui/output/ExpAlbum.h"

#include "EditorFixture.h"
#include "Photos.h"
#include "ScriptedDesktop.h"
#include "TestFolder.h"
#include "WorkbookReader.h"

#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QtTest>

#include <cerrno>

using namespace confettia;
using namespace confettia::test;
using Box = ScriptedDesktop::Box;
using Shown = ScriptedDesktop::Shown;

namespace {

const QString OpenQuestion = QStringLiteral("Si vuole aprire il file?");
QString replaceQuestion(const QString &fileName)
{
    return QStringLiteral("Il file \"%1\" esiste già.\r\n\r\nSi desidera sostituirlo?").arg(fileName);
}
QString failed(const QString &reason)
{
    return QStringLiteral("Attenzione: il sistema non permette di esportare i dati (%1).\r\n\r\n"
                          "Accertarsi che il file .xlsx non sia già aperto.")
        .arg(reason);
}
QString failedInTemporaryFolder(const QString &reason, const QString &folder)
{
    return QStringLiteral("Attenzione: il sistema non permette di esportare i dati (%1).\r\n\r\n"
                          "Il file .xlsx viene preparato nella cartella temporanea \"%2\": accertarsi che il suo disco "
                          "abbia spazio libero.")
        .arg(reason, QDir::toNativeSeparators(folder));
}
const QString Cancelled = QStringLiteral("Esportazione annullata: nessun file .xlsx è stato scritto.");

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestWorkbookExport : public QObject, private EditorFixture
{
    Q_OBJECT

    std::unique_ptr<TfrmExpAlbum> window;
    QByteArray systemTemporary; // TMPDIR as the test found it
    QString temporary;          // the system's temporary folder while a test runs

    // An album of three cards open in the editor and its export window filled, in a program
    // folder whose path holds blanks.
    void openWindow()
    {
        ProgramFolder::setPath(QDir(folder->path()).filePath(QStringLiteral("Foto di nozze")));
        QVERIFY(QDir().mkpath(ProgramFolder::path()));
        const QString album = writeAlbum(*folder, QStringLiteral("Sposi 2021"),
                                         {sampleCard(QStringLiteral("1"), true), sampleCard(QStringLiteral("2")),
                                          sampleCard(QStringLiteral("3"))});
        editor->lblFile->setText(album);
        editor->lblNome->setText(QStringLiteral("Sposi 2021"));
        window = std::make_unique<TfrmExpAlbum>(editor.get());
        window->fillGrid();
    }
    QString target(const QString &name) const { return ProgramFolder::filePath(name); }

    // Nothing of a workbook is left in the system's temporary folder, written or not.
    void noWorkingFileLeft() const
    {
        const QStringList left = QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
    }

private slots:
    void initTestCase() { systemTemporary = qgetenv("TMPDIR"); }
    void init()
    {
        setUp();
        // A temporary folder of the test's own, so that what is left there shows.
        temporary = folder->file(QStringLiteral("temporanea"));
        QVERIFY(QDir().mkpath(temporary));
        qputenv("TMPDIR", QFile::encodeName(temporary));
    }
    void cleanup()
    {
        window.reset();
        if (systemTemporary.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", systemTemporary);
        tearDown();
    }

    void buttonBesideTheExportButton()
    {
        openWindow();
        QToolButton *button = window->findChild<QToolButton *>(QStringLiteral("cmdEsportaXlsx"));
        QVERIFY(button);
        QCOMPARE(button, window->cmdEsportaXlsx);
        QCOMPARE(button->accessibleName(), QStringLiteral("Esporta xlsx"));
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->size(), window->cmdEsporta->size());
        QCOMPARE(button->y(), window->cmdEsporta->y());
        // In the white header band, between the two buttons it stands beside.
        QVERIFY(window->shpSfondo->geometry().contains(button->geometry()));
        QVERIFY(button->x() >= window->cmdEsporta->geometry().right());
        QVERIFY(button->geometry().right() < window->cmdGuida->x());
        QCOMPARE(window->cmdEsporta->nextInFocusChain(), button);

        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(button, &event);
        QCOMPARE(window->panInfo->text(),
                 QStringLiteral("Esporta l'archivio in una cartella di lavoro .xlsx, con le miniature delle foto."));
    }

    void savesWhereTheUserChooses_data()
    {
        QTest::addColumn<QString>("chosen");     // the save dialog's answer; empty: cancelled
        QTest::addColumn<bool>("existing");      // a file is already there
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("opened");
        QTest::newRow("cancelled") << QString() << false << QList<bool>{} << false << false;
        QTest::newRow("new file, not opened") << "Sposi 2021.xlsx" << false << QList<bool>{false} << true << false;
        QTest::newRow("new file, opened") << "Sposi 2021.xlsx" << false << QList<bool>{true} << true << true;
        QTest::newRow("existing file, No keeps it") << "Sposi 2021.xlsx" << true << QList<bool>{false} << false << false;
        QTest::newRow("existing file, Yes replaces it") << "Sposi 2021.xlsx" << true << QList<bool>{true, false} << true << false;
    }

    void savesWhereTheUserChooses()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, existing);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, written);
        QFETCH(bool, opened);
        openWindow();
        const QString path = chosen.isEmpty() ? QString() : target(chosen);
        if (existing) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("cartella precedente");
        }
        desktop->answerSaveFile(path);
        for (const bool yes : answers)
            desktop->answerYesNo(yes);
        window->cmdEsportaXlsx->click();

        QCOMPARE(desktop->saveRequests.size(), 1);
        const FileDialogRequest request = desktop->saveRequests.first();
        QCOMPARE(request.proposedName, QStringLiteral("Sposi 2021.xlsx"));
        QCOMPARE(QDir(request.folder), QDir(ProgramFolder::path()));
        QCOMPARE(request.filters, QStringList{QStringLiteral("Cartella di lavoro di Excel (*.xlsx)")});
        QCOMPARE(request.defaultSuffix, QStringLiteral("xlsx"));
        // The dialog does not ask about replacing: the window does, with No as the default.
        QVERIFY(!request.confirmOverwrite);

        QList<Shown> boxes;
        QList<DefaultAnswer> defaults;
        if (existing) {
            boxes << Shown{Box::Question, replaceQuestion(chosen)};
            defaults << DefaultAnswer::No;
        }
        if (written) {
            boxes << Shown{Box::Question, OpenQuestion};
            defaults << DefaultAnswer::Yes;
        }
        QCOMPARE(desktop->shown, boxes);
        QCOMPARE(desktop->questionDefaults, defaults);

        const QByteArray file = readFile(path);
        if (written)
            QVERIFY(file.startsWith("PK\x03\x04")); // a zip archive, as every .xlsx is
        else if (existing)
            QCOMPARE(file, QByteArray("cartella precedente"));
        else if (!path.isEmpty())
            QVERIFY(!QFile::exists(path));
        QCOMPARE(desktop->opened, opened ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>{});
    }

    // A failure is said with the system's text. Where the workbook is put in its place, the file may
    // be open in another program; where it is made, in the system's temporary folder, the disk of
    // that folder is what to look at. Nothing is left behind either way.
    void failingWriteIsSaid_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("obstacle"); // a file where it stands in the way; empty: none
        QTest::addColumn<qint64>("room");      // bytes left on the disk; -1: as much as there is
        QTest::addColumn<QString>("reason");   // empty: what the system says of the folder in the way
        QTest::addColumn<bool>("pictures");    // every card has a thumbnail
        QTest::addColumn<bool>("temporary");   // failed in the temporary folder
        QTest::newRow("a folder holds the name")
            << "Sposi.xlsx" << "Sposi.xlsx/dentro.txt" << qint64(-1) << QString() << true << false;
        QTest::newRow("the parent is a file")
            << "documento/Sposi.xlsx" << "documento" << qint64(-1) << qt_error_string(ENOTDIR) << true << false;
        QTest::newRow("the disk full when the workbook is put in place")
            << "Sposi.xlsx" << QString() << qint64(2000) << qt_error_string(ENOSPC) << false << false;
        // Not the library's "Couldn't read image dimensions or DPI.", nor the file being open.
        QTest::newRow("the temporary disk full while the thumbnails are placed")
            << "Sposi.xlsx" << QString() << qint64(300) << qt_error_string(ENOSPC) << true << true;
    }

    void failingWriteIsSaid()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, obstacle);
        QFETCH(qint64, room);
        QFETCH(QString, reason);
        QFETCH(bool, pictures);
        QFETCH(bool, temporary);
        openWindow();
        const QString kept = obstacle.isEmpty() ? QString() : target(obstacle);
        if (!kept.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(kept).path()));
            QFile file(kept);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("intatto");
        }
        if (reason.isEmpty()) {
            // What Qt says of a file to be replaced that is a folder, asked apart from the program.
            QSaveFile probe(target(chosen));
            QVERIFY(!probe.open(QIODevice::WriteOnly));
            reason = probe.errorString();
        }
        // A picture takes more than the room left when there is little.
        window->setThumbnailSource([pictures](int) {
            return pictures ? jpegBytes(halves(QSize(144, 96), Qt::red, Qt::blue)) : QByteArray();
        });

        desktop->answerSaveFile(target(chosen));
        {
            std::unique_ptr<DiskRoomLimit> limit;
            if (room >= 0)
                limit = std::make_unique<DiskRoomLimit>(room);
            window->cmdEsportaXlsx->click();
        }

        const QString text = temporary ? failedInTemporaryFolder(reason, this->temporary) : failed(reason);
        QCOMPARE(desktop->shown, QList<Shown>{(Shown{Box::Warning, text})});
        if (!kept.isEmpty())
            QCOMPARE(readFile(kept), QByteArray("intatto"));
        else
            QVERIFY(!QFile::exists(target(chosen)));
        QVERIFY(desktop->opened.isEmpty());
        noWorkingFileLeft();
    }

    // While the rows are written a progress dialog counts them; its "Annulla" stops the writing:
    // no thumbnail is asked for after it, no workbook is left anywhere (a file that was there stays
    // as it was), and the user is told.
    void cancelLeavesNoWorkbook_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("replacing a file") << true;
    }

    void cancelLeavesNoWorkbook()
    {
        QFETCH(bool, existing);
        openWindow();
        const QString path = target(QStringLiteral("Sposi 2021.xlsx"));
        if (existing) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("cartella precedente");
            old.close();
            desktop->answerYesNo(true);
        }
        QList<int> asked;
        QString seen;
        window->setThumbnailSource([&](int position) {
            asked << position;
            if (position == 2) {
                auto *progress = window->findChild<QProgressDialog *>(QStringLiteral("dlgEsportaXlsx"));
                if (!progress || !progress->isVisible())
                    return QByteArray();
                seen = progress->windowTitle() + u'|' + progress->labelText();
                QPushButton *annulla = progress->findChild<QPushButton *>();
                seen += u'|' + annulla->text();
                annulla->click();
            }
            return jpegBytes(halves(QSize(144, 96), Qt::red, Qt::blue));
        });
        desktop->answerSaveFile(path);
        window->cmdEsportaXlsx->click();

        QCOMPARE(seen, QStringLiteral(" Esporta .xlsx|Esportazione delle schede: 1 di 3|Annulla"));
        QCOMPARE(asked, (QList<int>{1, 2}));
        QList<Shown> boxes;
        if (existing)
            boxes << Shown{Box::Question, replaceQuestion(QStringLiteral("Sposi 2021.xlsx"))};
        boxes << Shown{Box::Information, Cancelled};
        QCOMPARE(desktop->shown, boxes);
        if (existing)
            QCOMPARE(readFile(path), QByteArray("cartella precedente"));
        else
            QVERIFY(!QFile::exists(path));
        QVERIFY(desktop->opened.isEmpty());
        noWorkingFileLeft();
        QVERIFY(!window->findChild<QProgressDialog *>(QStringLiteral("dlgEsportaXlsx")));
    }

    // Another copy of the program rewrote the album while the window was open, moving cards and
    // their photos. Each row still gets the photo of the card it lists: from the card's new place
    // when it moved, none when the album no longer holds it; never the photo of whatever card now
    // sits at the row's old place.
    void eachRowGetsItsOwnCardsPhoto_data()
    {
        QTest::addColumn<QList<int>>("albumNow"); // the cards of the album now, by their number
        QTest::addColumn<QList<int>>("asked");    // the places whose photo is asked for, row by row
        QTest::addColumn<QList<int>>("rows");     // the workbook rows holding a picture
        QTest::newRow("album as read") << QList<int>{1, 2, 3} << QList<int>{1, 2, 3} << QList<int>{2, 3, 4};
        QTest::newRow("first two swapped") << QList<int>{2, 1, 3} << QList<int>{2, 1, 3} << QList<int>{2, 3, 4};
        QTest::newRow("first card gone") << QList<int>{2, 3} << QList<int>{1, 2} << QList<int>{3, 4};
        QTest::newRow("a card added in front") << QList<int>{4, 1, 2, 3} << QList<int>{2, 3, 4} << QList<int>{2, 3, 4};
        QTest::newRow("album emptied") << QList<int>{} << QList<int>{} << QList<int>{};
    }
    void eachRowGetsItsOwnCardsPhoto()
    {
        QFETCH(QList<int>, albumNow);
        QFETCH(QList<int>, asked);
        QFETCH(QList<int>, rows);
        openWindow();
        QList<int> places;
        const QByteArray picture = jpegBytes(halves(QSize(60, 40), Qt::red, Qt::blue));
        window->setThumbnailSource([&places, picture](int position) {
            places << position;
            return picture;
        });
        QList<TScheda> cards;
        for (const int number : albumNow)
            cards << sampleCard(QString::number(number), number == 1);
        writeAlbum(*folder, QStringLiteral("Sposi 2021"), cards);

        const QString path = target(QStringLiteral("Sposi 2021.xlsx"));
        desktop->answerSaveFile(path);
        desktop->answerYesNo(false);
        window->cmdEsportaXlsx->click();
        QCOMPARE(desktop->shown, QList<Shown>{(Shown{Box::Question, OpenQuestion})});

        QCOMPARE(places, asked);
        QString error;
        const QJsonObject book = readWorkbook(path, &error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        QList<int> pictured;
        for (const QJsonValue &image : book.value(QStringLiteral("images")).toArray())
            pictured << image.toObject().value(QStringLiteral("row")).toInt();
        std::sort(pictured.begin(), pictured.end());
        QCOMPARE(pictured, rows);
        // The rows are the window's: its cards' texts, in its order.
        QCOMPARE(cellAt(book, 2, 4).value(QStringLiteral("value")).toString(), QStringLiteral("Titolo 1"));
        QCOMPARE(cellAt(book, 4, 4).value(QStringLiteral("value")).toString(), QStringLiteral("Titolo 3"));
    }

    // The workbook takes the grid as the window holds it, a cell still being typed included, and
    // a thumbnail of each stored photo, upright.
    void gridAndPhotosReachTheWorkbook()
    {
        openWindow();
        QVERIFY(ensureStoreFolder(PhotoStoreFolder));
        // Stored on its side, with the tag that turns it upright: 600 x 400 stored, 400 x 600 shown.
        QFile photo(PhotoPath(QStringLiteral("Sposi 2021"), 2));
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.write(withOrientation(jpegBytes(halves(QSize(600, 400), Qt::red, Qt::blue)), 6));
        photo.close();

        window->show();
        window->grdRecords->edit(window->grdRecords->model()->index(2, 12));
        auto *cell = window->grdRecords->viewport()->findChild<QLineEdit *>();
        QVERIFY(cell);
        cell->setText(QStringLiteral("Ristampare =grande"));

        const QString path = target(QStringLiteral("Sposi 2021.xlsx"));
        desktop->answerSaveFile(path);
        desktop->answerYesNo(false);
        window->cmdEsportaXlsx->click();

        QString error;
        const QJsonObject book = readWorkbook(path, &error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        QCOMPARE(book.value(QStringLiteral("sheets")).toArray(), QJsonArray{QStringLiteral("Sposi 2021")});
        QCOMPARE(cellAt(book, 4, 14).value(QStringLiteral("value")).toString(), QStringLiteral("Ristampare =grande"));
        QCOMPARE(cellAt(book, 3, 14).value(QStringLiteral("value")).toString(), QStringLiteral("Note 2"));
        QCOMPARE(cellAt(book, 2, 15).value(QStringLiteral("value")).toString(), QStringLiteral("Sì"));
        const QJsonArray images = book.value(QStringLiteral("images")).toArray();
        QCOMPARE(images.size(), 1);
        const QJsonObject image = images[0].toObject();
        QCOMPARE(image.value(QStringLiteral("row")).toInt(), 3);
        QCOMPARE(image.value(QStringLiteral("lastRow")).toInt(), 3);
        // Upright: standing, 96 pixels high, and shown so; the left half of the photo as stored
        // (red) on top once turned by its tag.
        const QImage picture = imagePicture(image);
        QCOMPARE(picture.size(), QSize(63, 96));
        QCOMPARE(image.value(QStringLiteral("shownWidth")).toDouble(), 63.0);
        QCOMPARE(image.value(QStringLiteral("shownHeight")).toDouble(), 96.0);
        QVERIFY(near(picture.pixel(31, 3), Qt::red));
        QVERIFY(near(picture.pixel(31, 92), Qt::blue));
        noWorkingFileLeft();
    }
};

QTEST_MAIN(TestWorkbookExport)
#include "tst_workbookexport.moc"
