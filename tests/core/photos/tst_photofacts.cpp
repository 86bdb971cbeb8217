// What a photo tells about itself: the camera's name as a person writes it, the shooting time,
// and that only the head of a JPEG is read to learn them.
#include "core/photos/PhotoFacts.h"

#include "Photos.h"
#include "TestFolder.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

using namespace confettia;
using namespace confettia::test;

// Qt Test calls a slot whose name ends in _data first, then runs its namesake once per row, with
// QFETCH picking the columns by name. The slots go from the plain text functions, through whole
// files read by readPhotoFacts, to the head reader working on a device.
class TestPhotoFacts : public QObject
{
    Q_OBJECT
private slots:
    // Together the rows fix one rule: the make goes before the model unless the model already
    // starts with the make's first word, compared without regard to case and as a whole word. So
    // "NIKON CORPORATION" adds nothing to "NIKON D850", while "Leica" still goes before "Leicaflex
    // SL".
    void cameraNames_data()
    {
        QTest::addColumn<QString>("make");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("camera");
        QTest::newRow("model repeats the make") << "Canon" << "Canon EOS R5" << "Canon EOS R5";
        QTest::newRow("model repeats the make's first word") << "NIKON CORPORATION" << "NIKON D850" << "NIKON D850";
        QTest::newRow("model without the make") << "SONY" << "ILCE-7M3" << "SONY ILCE-7M3";
        QTest::newRow("case differs") << "Canon" << "CANON EOS 5D" << "CANON EOS 5D";
        QTest::newRow("make only as a prefix of a word") << "Leica" << "Leicaflex SL" << "Leica Leicaflex SL";
        // Both texts are trimmed before they are joined, so only the single joining blank remains.
        QTest::newRow("padding blanks") << "  FUJIFILM " << " X-T4  " << "FUJIFILM X-T4";
        QTest::newRow("no make") << "" << "X100V" << "X100V";
        QTest::newRow("no model") << "Panasonic" << "" << "Panasonic";
        QTest::newRow("neither") << "" << "" << "";
    }
    void cameraNames()
    {
        QFETCH(QString, make);
        QFETCH(QString, model);
        QFETCH(QString, camera);
        QCOMPARE(cameraName(make, model), camera);
    }

    void exifTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("time");
        QTest::newRow("camera's form") << "2023:06:17 15:42:08" << QDateTime(QDate(2023, 6, 17), QTime(15, 42, 8));
        // A date without a time counts as midnight.
        QTest::newRow("date only") << "2021:12:31" << QDateTime(QDate(2021, 12, 31), QTime(0, 0));
        // A default-made QDateTime is invalid: from here on the rows expect no time at all rather
        // than a made-up one.
        QTest::newRow("unset clock") << "0000:00:00 00:00:00" << QDateTime();
        QTest::newRow("blank") << "                   " << QDateTime();
        // Well formed, but February has no 30th: it must not roll over into March.
        QTest::newRow("no such day") << "2023:02:30 10:00:00" << QDateTime();
        QTest::newRow("garbage") << "giugno" << QDateTime();
    }
    void exifTimes()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, time);
        QCOMPARE(exifDateTime(text), time);
    }

    void factsOfFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("camera");
        // This picture has no EXIF block of its own, so a row's facts come only from the tags it
        // adds. The tags are given as shooting time, make and model.
        const QByteArray jpeg = jpegBytes(halves({64, 48}, Qt::red, Qt::blue));
        QTest::newRow("all tags") << withExif(jpeg, {"2023:06:17 15:42:08", "Canon", "Canon EOS R5"}) << "17/06/2023"
                                  << "Canon EOS R5";
        // Day and month differ, so a swap of the two would show: 2019:01:02 is 2 January, written
        // 02/01/2019.
        QTest::newRow("date only") << withExif(jpeg, {"2019:01:02 08:00:00", "", ""}) << "02/01/2019" << "";
        // 05/03/2020 in this and later rows is the modification time that factsOfFiles sets, which
        // stands in for a missing shooting time.
        QTest::newRow("camera only") << withExif(jpeg, {"", "SONY", "ILCE-7M3"}) << "05/03/2020" << "SONY ILCE-7M3";
        QTest::newRow("unset shooting time") << withExif(jpeg, {"0000:00:00 00:00:00", "", ""}) << "05/03/2020" << "";
        QTest::newRow("no EXIF") << jpeg << "05/03/2020" << "";
        QTest::newRow("orientation only") << withOrientation(jpeg, 6) << "05/03/2020" << "";
        // A Bitmap has no EXIF; its file's date is all there is.
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        halves({8, 8}, Qt::red, Qt::blue).save(&buffer, "BMP");
        QTest::newRow("bitmap") << bmp << "05/03/2020" << "";
    }
    void factsOfFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, date);
        QFETCH(QString, camera);
        TestFolder folder;
        // The bitmap row gets this name too, so its reading must succeed although the extension
        // says JPEG.
        const QString path = folder.write(QStringLiteral("foto.jpg"), bytes);
        QFile file(path);
        // ReadWrite keeps the bytes just written; WriteOnly alone would empty the file.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime(QDate(2020, 3, 5), QTime(12, 0)), QFileDevice::FileModificationTime));
        file.close();

        const Result<PhotoFacts> facts = readPhotoFacts(path);
        QVERIFY2(facts, qPrintable(facts.error()));
        QCOMPARE(facts->dateText(), date);
        QCOMPARE(facts->camera(), camera);
    }

    // Each says why in the program's words.
    void brokenJpegHeadFails_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray jpeg = withExif(jpegBytes(halves({64, 48}, Qt::red, Qt::blue)), {"2023:06:17 15:42:08", "Canon", "R5"});
        const QString cut = QStringLiteral("il file JPEG è troncato");
        // The EXIF segment declares a length that reaches past these 40 bytes.
        QTest::newRow("cut inside the EXIF block") << jpeg.left(40) << cut;
        QTest::newRow("start marker only") << jpeg.left(2) << cut;
        // After the start marker comes a "g" where 0xFF should open the next marker, so the head
        // is damaged rather than cut short. The length is 2 marker bytes and 7 letters.
        QTest::newRow("no marker after the start") << QByteArray("\xFF\xD8garbage", 9)
                                                   << QStringLiteral("l'intestazione del file JPEG è danneggiata");
    }
    void brokenJpegHeadFails()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        TestFolder folder;
        const Result<PhotoFacts> facts = readPhotoFacts(folder.write(QStringLiteral("rotta.jpg"), bytes));
        QVERIFY(!facts);
        QCOMPARE(facts.error(), reason);
    }

    void onlyTheHeadIsRead()
    {
        // The compressed picture after the head is never read: a large photo costs a few kilobytes.
        const QByteArray jpeg = withExif(jpegBytes(halves({640, 480}, Qt::red, Qt::blue)), {"2023:06:17 15:42:08", "Canon", "R5"});
        // The filling holds no 0xFF, so a reader that ran on into it would find no marker to stop
        // at.
        QByteArray bytes = jpeg + QByteArray(8 * 1024 * 1024, '\x55');
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        const Result<QByteArray> head = readJpegHead(device);
        QVERIFY(head);
        QVERIFY(device.pos() < 4096);
        // The head is all that was taken from the device, from its first byte to where reading
        // stopped.
        QCOMPARE(head->size(), device.pos());
        // The head alone is enough for the EXIF facts.
        QCOMPARE(exifFacts(*head).model, QStringLiteral("R5"));
    }

    void missingFileFails()
    {
        TestFolder folder;
        // Nothing was written at this path, so the result must be an error and not empty facts.
        QVERIFY(!readPhotoFacts(folder.file(QStringLiteral("assente.jpg"))));
    }
};

// Images are built in memory without a window, so a core application is enough.
QTEST_GUILESS_MAIN(TestPhotoFacts)
#include "tst_photofacts.moc"
