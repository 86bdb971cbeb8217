// From a folder of photos to cards in the editor, and the shooting date and camera filled in when
// a photo is loaded: through the window, with every box and dialog scripted.
#include "ui/editor/Album.h"

#include "core/editor/CardPhoto.h"
#include "core/photos/PhotoFacts.h"
#include "core/store/AlbumFile.h"
#include "core/store/StorePaths.h"
#include "core/system/FileSync.h"
#include "ui/widgets/PhotoView.h"

#include "EditorFixture.h"
#include "Photos.h"
#include "RawFiles.h"
#include "ui/editor/ImportaFoto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <cerrno>

using namespace confettia;
using namespace confettia::test;
using Box = ScriptedDesktop::Box;

namespace {
const QString Album = QStringLiteral("Sposi 2023");
const QString FolderTitle = QStringLiteral("Selezionare la cartella che contiene le foto da importare.");
} // namespace

// The tests write photos into the temporary folder, queue the answers of the dialogs on desktop,
// then click a button or press its shortcut. The import is over when the click returns, so the
// results are read straight afterwards from three places: the boxes recorded in desktop->shown,
// the fields of the editor, and the album file reopened from disk.
class TestImport : public QObject, private EditorFixture
{
    Q_OBJECT

    void openAlbum()
    {
        // One card is there beforehand, so the first imported photo becomes card 2.
        writeAlbum(*folder, Album, {sampleCard(QStringLiteral("1"))});
        editor->lblFile->setText(folder->file(Album + QStringLiteral(".alb")));
        editor->lblNome->setText(Album);
    }
    // Four photos shot a minute apart (named against their order) and a damaged one.
    QString memoryCard()
    {
        const QString dir = folder->file(QStringLiteral("DCIM"));
        QDir().mkpath(dir);
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        for (int i = 0; i < 4; ++i) {
            const QByteArray time = QStringLiteral("2023:06:17 10:0%1:00").arg(i).toLatin1();
            // i = 0 gives F4, red, at 10:00, and i = 3 gives F1, yellow, at 10:03. Sorting by name
            // would put F1 first, so the order of the new cards shows which key was used.
            folder->write(QStringLiteral("DCIM/F%1.jpg").arg(4 - i),
                          withExif(jpegBytes(halves({80, 60}, colours[i], Qt::white)), {time, "Canon", "Canon EOS R6"}));
        }
        // The start of a JPEG and the marker of an EXIF segment with nothing after them: the name
        // passes for a photo, the content does not. The length is given because the bytes are not
        // text.
        folder->write(QStringLiteral("DCIM/rotta.jpg"), QByteArray("\xFF\xD8\xFF\xE1", 4));
        return dir;
    }
    int cardsOnDisk() const
    {
        // Opens the file anew, so it counts what was stored and not what the editor has in memory.
        // A file that fails to open gives -1, which no expected count can match.
        auto album = AlbumFile::OpenAlbumFile(editor->lblFile->text());
        return album ? album.value()->CardCount() : -1;
    }
    // Null when the editor has no such child, so a test that expects null after the import
    // requires the dialog to be gone and not merely hidden.
    QProgressDialog *progress() const { return editor->findChild<QProgressDialog *>(QStringLiteral("dlgImporta")); }

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void importShowsSummaryThenFirstNewCard()
    {
        openAlbum();
        desktop->answerFolder(memoryCard());
        QList<int> added;
        // Connected before the click because the signals arrive while the click is still running.
        // That is also why capturing the local list by reference works.
        connect(editor.get(), &TfrmAlbum::photoImported, this, [&](int position) {
            added << position;
            // The progress dialog is up while the photos are imported.
            QVERIFY(progress() && progress()->isVisible());
        });
        editor->btnImportaFoto->click();

        QCOMPARE(desktop->folderRequests.size(), 1);
        QCOMPARE(desktop->folderRequests.first().title, FolderTitle);
        // Card 1 was already there; the four good photos take positions 2 to 5 and the damaged one
        // takes none.
        QCOMPARE(added, (QList<int>{2, 3, 4, 5}));
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{
                                     {Box::Information, QStringLiteral("Importazione terminata.\r\n\r\n"
                                                                       "Schede aggiunte all'album: 4\r\n"
                                                                       "File saltati perché già presenti nell'album: 0\r\n"
                                                                       "File che non è stato possibile leggere: 1\r\n"
                                                                       "    rotta.jpg")}}));
        QCOMPARE(cardsOnDisk(), 5);
        // The earliest shot, F4, is the first new card and is on screen with its photo.
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("2"));
        QCOMPARE(editor->txtTitolo->text(), QStringLiteral("F4"));
        QCOMPARE(editor->txtAbiti->text(), QStringLiteral("F4"));
        QCOMPARE(editor->txtData->text(), QStringLiteral("17/06/2023"));
        // The model alone is shown, without the make in front, which would give "Canon Canon EOS
        // R6".
        QCOMPARE(editor->txtFotocamera->text(), QStringLiteral("Canon EOS R6"));
        QVERIFY(!editor->chkSegnala->isChecked());
        // A point in the left half, the one whose colour differs from photo to photo; the right
        // half is white in all four.
        QVERIFY(near(editor->imgFoto->image().pixel(5, 30), Qt::red));
        QVERIFY(!progress());

        // The same folder again adds nothing.
        desktop->clear();
        desktop->answerFolder(folder->file(QStringLiteral("DCIM")));
        editor->btnImportaFoto->click();
        QCOMPARE(cardsOnDisk(), 5);
        QVERIFY(desktop->shown.value(0).text.contains(QStringLiteral("Schede aggiunte all'album: 0\r\n"
                                                                    "File saltati perché già presenti nell'album: 4")));
    }

    void annullaStopsAfterTheCurrentPhoto()
    {
        openAlbum();
        desktop->answerFolder(memoryCard());
        connect(editor.get(), &TfrmAlbum::photoImported, this, [this](int position) {
            // Position 3 is the second new card. The cancel button is clicked while that photo is
            // being reported, so the card just made stays and the next photo is not started: two
            // added, three on disk.
            if (position == 3)
                progress()->findChild<QPushButton *>()->click();
        });
        editor->btnImportaFoto->click();
        QCOMPARE(cardsOnDisk(), 3);
        QVERIFY(QFileInfo(PhotoPath(Album, 3)).isFile());
        // The photo files have to stop where the cards stop, with nothing left behind for a card
        // that was not made.
        QVERIFY(!QFileInfo::exists(PhotoPath(Album, 4)));
        QCOMPARE(desktop->shown.size(), 1);
        // The start is enough here: it tells an interrupted import from a finished one and gives
        // the count.
        QVERIFY(desktop->shown.first().text.startsWith(QStringLiteral("Importazione interrotta.\r\n\r\nSchede aggiunte all'album: 2\r\n")));
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("2"));
    }

    void nothingToImport_data()
    {
        QTest::addColumn<QString>("folderName"); // empty: the dialog was cancelled
        QTest::addColumn<QList<ScriptedDesktop::Shown>>("shown");
        QTest::newRow("cancelled") << QString() << QList<ScriptedDesktop::Shown>{};
        QTest::newRow("no photos") << QStringLiteral("vuota")
                                   << QList<ScriptedDesktop::Shown>{{Box::Information, QStringLiteral(
                                          "La cartella scelta non contiene foto in formato Jpeg o Bitmap.")}};
        // The reason in the program's words; %1 is the folder as the system writes paths.
        QTest::newRow("missing folder") << QStringLiteral("assente")
                                        << QList<ScriptedDesktop::Shown>{{Box::Error, QStringLiteral(
                                               "Attenzione: non è stato possibile leggere il contenuto della cartella "
                                               "scelta (la cartella %1 non esiste).")}};
    }
    void nothingToImport()
    {
        QFETCH(QString, folderName);
        QFETCH(QList<ScriptedDesktop::Shown>, shown);
        // Qt Test runs the _data function before init, when the folder of this row is not there
        // yet, so the path can only be put into the expected text here.
        for (ScriptedDesktop::Shown &box : shown) {
            if (box.text.contains(QLatin1String("%1")))
                box.text = box.text.arg(QDir::toNativeSeparators(folder->file(folderName)));
        }
        openAlbum();
        // Gives "vuota" a file that is no photo, so the folder is not literally empty. The folder
        // "assente" is not created at all.
        folder->write(QStringLiteral("vuota/leggimi.txt"), "testo");
        // A null string stands for a dialog closed without a choice.
        desktop->answerFolder(folderName.isEmpty() ? QString() : folder->file(folderName));
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        QTest::keyClick(editor->txtTitolo, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(desktop->folderRequests.size(), 1);
        QCOMPARE(desktop->shown, shown);
        QCOMPARE(cardsOnDisk(), 1);
    }

    void photoStoreFailureIsSaid()
    {
        openAlbum();
        desktop->answerFolder(memoryCard());
        // A file cannot be written over a folder. The first new photo goes to position 2 and is
        // stored, the second fails at 3, so one card is added and two are on disk.
        QVERIFY(QDir().mkpath(PhotoPath(Album, 3))); // a folder where the second new photo goes
        editor->btnImportaFoto->click();
        QCOMPARE(desktop->shown.size(), 1);
        QCOMPARE(desktop->shown.first().box, Box::Error);
        QVERIFY(desktop->shown.first().text.startsWith(QStringLiteral("Attenzione: l'importazione è stata interrotta")));
        QVERIFY(desktop->shown.first().text.contains(QStringLiteral("Schede aggiunte all'album: 1\r\n")));
        QCOMPARE(cardsOnDisk(), 2);
        // The card stored before the failure is kept and shown, as after an import that finished.
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("2"));
    }

    // A disk that fills up stops the import, and the closing box says why in the system's words.
    void fullDiskIsSaidInTheSystemsWords_data()
    {
        QTest::addColumn<QString>("photos"); // "jpeg": copied as they are; "bitmap": converted
        QTest::addColumn<int>("fitting");    // photos that fit on the disk
        QTest::newRow("JPEG copies, room for one") << "jpeg" << 1;
        QTest::newRow("JPEG copies, disk already full") << "jpeg" << 0;
        QTest::newRow("converted Bitmap, disk already full") << "bitmap" << 0;
    }
    void fullDiskIsSaidInTheSystemsWords()
    {
        QFETCH(QString, photos);
        QFETCH(int, fitting);
        openAlbum();
        QString unreadable;
        if (photos == QLatin1String("jpeg")) {
            desktop->answerFolder(memoryCard());
            unreadable = QStringLiteral("File che non è stato possibile leggere: 1\r\n    rotta.jpg");
        } else {
            // A bitmap has to be converted before it is stored, so the failure comes up on a
            // different path from the plain copy of a JPEG.
            QImage picture(80, 60, QImage::Format_RGB32);
            picture.fill(Qt::green);
            QVERIFY(QDir().mkpath(folder->file(QStringLiteral("Scanner"))));
            QVERIFY(picture.save(folder->file(QStringLiteral("Scanner/pagina.bmp"))));
            desktop->answerFolder(folder->file(QStringLiteral("Scanner")));
        }
        // F4 is shot first and imported first.
        const qint64 room = fitting * QFileInfo(folder->file(QStringLiteral("DCIM/F4.jpg"))).size();
        {
            // The limit needs a name to last to the closing brace; an unnamed temporary would end
            // before the click. The block closes before the results are read.
            const DiskRoomLimit limit(room);
            editor->btnImportaFoto->click();
        }
        // The first arg fills %1 with the reason and the second fills %2 with the count. The
        // reason is built at run time, so the test does not depend on the wording or language of
        // one system.
        QString text = QStringLiteral("Attenzione: l'importazione è stata interrotta perché non è stato possibile "
                                      "scrivere nell'archivio (%1).\r\n\r\n"
                                      "Schede aggiunte all'album: %2\r\n"
                                      "File saltati perché già presenti nell'album: 0")
                           .arg(qt_error_string(ENOSPC))
                           .arg(fitting);
        // The damaged file is listed even when the very first photo cannot be stored.
        if (!unreadable.isEmpty())
            text += QStringLiteral("\r\n") + unreadable;
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{{Box::Error, text}}));
        QCOMPARE(cardsOnDisk(), 1 + fitting);
    }

    // A card of RAW files through the window: the notice counts the previews imported and the RAW
    // files left to their JPEG.
    void rawFolderSummary()
    {
        openAlbum();
        const QString dir = folder->file(QStringLiteral("RAW"));
        QDir().mkpath(dir);
        RawLayout made;
        made.preview = jpegBytes(halves({80, 60}, Qt::red, Qt::white));
        made.tags = {"2023:06:17 10:00:00", "NIKON CORPORATION", "NIKON D850"};
        // An offset above 0 confirms that the file made here does contain a preview; otherwise it
        // would be counted as unreadable and the totals would mislead.
        QVERIFY(writeRawFile(folder->file(QStringLiteral("RAW/DSC_0001.NEF")), made).previewOffset > 0);
        // The extensions differ in case, .NEF and .nef, and the twin of this one is .JPG, so
        // neither finding RAW files nor pairing them may depend on case.
        QVERIFY(writeRawFile(folder->file(QStringLiteral("RAW/DSC_0002.nef")), made).previewOffset > 0);
        // The JPEG the same camera wrote of the same shot.
        folder->write(QStringLiteral("RAW/DSC_0002.JPG"), withExif(jpegBytes(halves({80, 60}, Qt::green, Qt::white)), made.tags));
        folder->write(QStringLiteral("RAW/rotto.NEF"), "non un file RAW");
        desktop->answerFolder(dir);
        editor->btnImportaFoto->click();
        // Two cards come from four files: DSC_0001 from its preview and DSC_0002 from its JPEG.
        // The RAW of DSC_0002 counts as a twin and not as skipped, and rotto.NEF is the one
        // unreadable file.
        QCOMPARE(desktop->shown, (QList<ScriptedDesktop::Shown>{
                                     {Box::Information, QStringLiteral("Importazione terminata.\r\n\r\n"
                                                                       "Schede aggiunte all'album: 2\r\n"
                                                                       "File saltati perché già presenti nell'album: 0\r\n"
                                                                       "Foto RAW importate dall'anteprima incorporata: 1\r\n"
                                                                       "File RAW con JPEG gemello (non importati): 1\r\n"
                                                                       "File che non è stato possibile leggere: 1\r\n"
                                                                       "    rotto.NEF")}}));
        QCOMPARE(cardsOnDisk(), 3);
    }

    // The RAW lines come after the counts and before the unreadable files, each only when the
    // folder held RAW files of its kind.
    void summaryRawLines_data()
    {
        QTest::addColumn<int>("fromRaw");
        QTest::addColumn<int>("twins");
        QTest::addColumn<QString>("lines");
        // Each line brings its own line break in front, so a line left out leaves no gap. arg
        // returns a new string, which lets one template serve several rows.
        const QString previews = QStringLiteral("\r\nFoto RAW importate dall'anteprima incorporata: %1");
        const QString twinned = QStringLiteral("\r\nFile RAW con JPEG gemello (non importati): %1");
        QTest::newRow("no RAW files") << 0 << 0 << QString();
        QTest::newRow("previews only") << 3 << 0 << previews.arg(3);
        QTest::newRow("twins only") << 0 << 12 << twinned.arg(12);
        QTest::newRow("both") << 1 << 2 << previews.arg(1) + twinned.arg(2);
    }
    void summaryRawLines()
    {
        QFETCH(int, fromRaw);
        QFETCH(int, twins);
        QFETCH(QString, lines);
        // Filled by hand, with no folder and no import, so combinations such as twelve twins need
        // no files.
        FolderImport::Summary summary;
        summary.added = 5;
        summary.skipped = 1;
        summary.fromRawPreview = fromRaw;
        summary.rawWithJpegTwin = twins;
        summary.unreadable = QStringList{QStringLiteral("rotto.NEF")};
        // The five added and one skipped stay as they are whatever the RAW counts, which are told
        // apart and not added to them.
        QCOMPARE(FolderImportRun::summaryText(summary),
                 QStringLiteral("Importazione terminata.\r\n\r\nSchede aggiunte all'album: 5\r\n"
                                "File saltati perché già presenti nell'album: 1")
                     + lines + QStringLiteral("\r\nFile che non è stato possibile leggere: 1\r\n    rotto.NEF"));
    }

    // "Carica foto" offers RAW files after the two given types; a RAW gives its embedded preview,
    // upright, kept byte for byte, and fills the empty date and camera from its own tags: a
    // TIFF-structured RAW as a Canon CR3.
    void rawFileLoadsItsPreview_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("camera");
        QTest::newRow("NEF") << "DSC_0001.NEF" << "NIKON D850";
        QTest::newRow("CR3") << "IMG_0001.CR3" << "Canon EOS R5";
    }
    void rawFileLoadsItsPreview()
    {
        QFETCH(QString, name);
        QFETCH(QString, camera);
        const QByteArray preview = jpegBytes(halves({600, 400}, Qt::red, Qt::blue));
        // Green appears nowhere in the preview, so taking the thumbnail by mistake would fail the
        // colour checks below.
        const QByteArray thumbnail = jpegBytes(halves({60, 40}, Qt::green, Qt::green));
        // The tags follow the camera named in the row, because the test later expects exactly that
        // text in txtFotocamera.
        const ExifTags tags = camera.startsWith(QLatin1String("Canon"))
                                  ? ExifTags{"2023:06:17 10:00:00", "Canon", "Canon EOS R5"}
                                  : ExifTags{"2023:06:17 10:00:00", "NIKON CORPORATION", "NIKON D850"};
        const QString raw = folder->file(name);
        if (name.endsWith(QLatin1String(".CR3"))) {
            Cr3Layout made;
            made.preview = preview;
            made.thumbnail = thumbnail;
            // EXIF orientation 6 means the picture is to be turned a quarter clockwise for
            // viewing, so 600 by 400 becomes 400 by 600.
            made.orientation = 6;
            made.tags = tags;
            QVERIFY(writeCr3File(raw, made).previewOffset > 0);
        } else {
            RawLayout made;
            made.preview = preview;
            made.thumbnail = thumbnail;
            made.orientation = 6;
            made.tags = tags;
            QVERIFY(writeRawFile(raw, made).previewOffset > 0);
        }
        desktop->answerOpenFile(raw);
        editor->btnCaricaFoto->click();

        QCOMPARE(desktop->openRequests.first().filters,
                 (QStringList{QStringLiteral("Immagine JPEG (*.jpg *.jpeg)"), QStringLiteral("Immagine Bitmap (*.bmp)"),
                              QStringLiteral("Foto RAW (*.cr2 *.cr3 *.nef *.arw *.raf *.orf *.rw2 *.dng)")}));
        // Turned a quarter clockwise: the left half (red) on top.
        QCOMPARE(editor->photo().fullSize(), QSize(400, 600));
        const QImage shown = editor->imgFoto->image();
        // 400 by 600 is limited by the frame's height of 410: 400 * 410 / 600 = 273.3, hence 273
        // wide.
        QCOMPARE(shown.size(), QSize(273, 410));
        // Both points lie on the middle column, one near the top and one near the bottom, well
        // away from the border between the colours at about 205.
        QVERIFY(near(shown.pixel(136, 40), Qt::red));
        QVERIFY(near(shown.pixel(136, 370), Qt::blue));
        QCOMPARE(editor->txtData->text(), QStringLiteral("17/06/2023"));
        QCOMPARE(editor->txtFotocamera->text(), camera);
        // What a save stores: the preview's bytes behind the RAW's EXIF block.
        const QByteArray stored = editor->photo().jpegBytes().value();
        // The first two bytes are the JPEG start marker, which has to stay in front of the
        // inserted EXIF block. From the third byte on, the preview must be unchanged.
        QVERIFY(stored.endsWith(preview.mid(2)));
        // The date and model are read back from the stored bytes themselves, so they travel with
        // the photo and are not just shown in the fields.
        QCOMPARE(exifText(stored, 0x9003), tags.dateTimeOriginal);
        QCOMPARE(exifText(stored, 0x0110), tags.model);
    }

    // A RAW that gives no picture is said as a broken picture is: the blank photo, nothing filled.
    void unreadableRawShowsBlankPhoto_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A RAW with date and camera but no picture: the tags could be read, and still must not
        // fill the fields.
        RawLayout none;
        none.tags = {"2023:06:17 10:00:00", "NIKON CORPORATION", "NIKON D850"};
        QTest::newRow("no preview") << rawFileBytes(none);
        QTest::newRow("not a RAW file") << QByteArray("non un file RAW");
    }
    void unreadableRawShowsBlankPhoto()
    {
        QFETCH(QByteArray, bytes);
        // A good photo goes in first, so that the blank one seen later is a change made by the
        // second load and not the state the editor started in.
        desktop->answerOpenFile(folder->write(QStringLiteral("buona.jpg"), jpegBytes(halves({100, 80}, Qt::red, Qt::red))));
        editor->btnCaricaFoto->click();
        QVERIFY(editor->imgFoto->image() != editor->imgBianco->image());
        // The first load fills the date from the file even without EXIF. Left in place, that date
        // would be taken for one filled in by the broken RAW.
        editor->txtData->clear();
        editor->txtFotocamera->clear();
        desktop->answerOpenFile(folder->write(QStringLiteral("rotto.NEF"), bytes));
        editor->btnCaricaFoto->click();
        QCOMPARE(editor->imgFoto->image(), editor->imgBianco->image());
        QCOMPARE(editor->txtData->text(), QString());
        QCOMPARE(editor->txtFotocamera->text(), QString());
    }

    // Loading a photo fills the shooting date and camera only where the card has none.
    void loadedPhotoFillsEmptyFields_data()
    {
        QTest::addColumn<QString>("typedDate");
        QTest::addColumn<QString>("typedCamera");
        QTest::addColumn<bool>("exif");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("camera");
        QTest::newRow("both empty") << "" << "" << true << "17/06/2023" << "NIKON D850";
        QTest::newRow("date typed") << "01/02/2003" << "" << true << "01/02/2003" << "NIKON D850";
        QTest::newRow("camera typed") << "" << "La mia" << true << "17/06/2023" << "La mia";
        QTest::newRow("both typed") << "01/02/2003" << "La mia" << true << "01/02/2003" << "La mia";
        // With no EXIF the date falls back to the file's own, while the camera has no such
        // fallback and stays empty.
        QTest::newRow("no EXIF: the file's date") << "" << "" << false << "05/03/2020" << "";
    }
    void loadedPhotoFillsEmptyFields()
    {
        QFETCH(QString, typedDate);
        QFETCH(QString, typedCamera);
        QFETCH(bool, exif);
        QFETCH(QString, date);
        QFETCH(QString, camera);
        const QByteArray plain = jpegBytes(halves({80, 60}, Qt::red, Qt::white));
        const QString photo = folder->write(QStringLiteral("foto.jpg"),
                                            exif ? withExif(plain, {"2023:06:17 10:00:00", "NIKON CORPORATION", "NIKON D850"}) : plain);
        // A year different from the 2023 of the EXIF block, so each row shows which of the two
        // dates was used.
        QVERIFY(setModified(photo, QDateTime(QDate(2020, 3, 5), QTime(9, 0))));
        // Set before the photo is loaded, because the load decides by what the fields hold at that
        // moment.
        editor->txtData->setText(typedDate);
        editor->txtFotocamera->setText(typedCamera);
        desktop->answerOpenFile(photo);
        editor->btnCaricaFoto->click();
        QCOMPARE(editor->txtData->text(), date);
        QCOMPARE(editor->txtFotocamera->text(), camera);
    }

    void failedLoadFillsNothing()
    {
        // A start marker and an EXIF block with no picture data: the tags are complete, so empty
        // fields afterwards show that nothing is filled from a photo that cannot be decoded.
        const QString broken = folder->write(QStringLiteral("rotta.jpg"), withExif(QByteArray("\xFF\xD8", 2), {"2023:06:17 10:00:00", "Canon", "R5"}));
        desktop->answerOpenFile(broken);
        editor->btnCaricaFoto->click();
        QCOMPARE(editor->txtData->text(), QString());
        QCOMPARE(editor->txtFotocamera->text(), QString());
    }
};

QTEST_MAIN(TestImport)
#include "tst_import.moc"
