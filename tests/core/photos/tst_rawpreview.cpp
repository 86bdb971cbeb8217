// A camera's RAW file gives its largest embedded JPEG preview as a photo: the compressed picture
// kept byte for byte, upright by the RAW's orientation, with the RAW's date and camera; a RAW with
// a JPEG beside it is left to the JPEG.
#include "core/photos/RawPreview.h"

#include "Photos.h"
#include "RawFiles.h"
#include "TestFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTest>

using namespace confettia;
using namespace confettia::test;

namespace {

const ExifTags Nikon{"2023:06:17 15:42:08", "NIKON CORPORATION", "NIKON D850"};
const ExifTags Canon{"2023:06:17 15:42:08", "Canon", "Canon EOS R5"};

// The preview as a Qt-made JPEG: no EXIF block of its own, so the stored photo is exactly the
// start of image, our EXIF block and the preview after its start marker.
QByteArray previewJpeg(const QSize &size = {64, 48})
{
    return jpegBytes(halves(size, Qt::red, Qt::blue));
}

// The length of the APP1 segment right after the start of image; 0 when there is none.
int exifSegmentLength(const QByteArray &jpeg)
{
    if (jpeg.size() < 6 || quint8(jpeg[2]) != 0xFF || quint8(jpeg[3]) != 0xE1)
        return 0;
    return 2 + ((quint8(jpeg[4]) << 8) | quint8(jpeg[5]));
}

int exifBlocks(const QByteArray &jpeg)
{
    return int(jpeg.count(QByteArray("\xFF\xE1", 2)));
}

QImageIOHandler::Transformations transformationOf(const QByteArray &jpeg)
{
    QByteArray bytes = jpeg;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(true);
    return reader.transformation();
}

} // namespace

class TestRawPreview : public QObject
{
    Q_OBJECT
private slots:
    void rawFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("raw");
        for (const char *name : {"IMG_0001.CR2", "IMG_0001.cr3", "DSC_0001.NEF", "DSC01.Arw", "DSCF0001.RAF", "P1.orf",
                                 "P1000001.RW2", "IMG_0001.dng"})
            QTest::newRow(name) << name << true;
        QTest::newRow("JPEG") << "IMG_0001.JPG" << false;
        QTest::newRow("RAW name, other extension") << "IMG_0001.CR2.xmp" << false;
        QTest::newRow("no extension") << "NEF" << false;
    }
    void rawFileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, raw);
        QCOMPARE(isRawFileName(name), raw);
    }

    void jpegTwins_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("twins");
        QTest::newRow("same case") << QStringList{"IMG_0001.CR2", "IMG_0001.JPG"} << QStringList{"IMG_0001.CR2"};
        QTest::newRow("extensions differ in case") << QStringList{"IMG_0001.cr2", "IMG_0001.JPG"} << QStringList{"IMG_0001.cr2"};
        QTest::newRow("base names differ in case") << QStringList{"dsc_0001.NEF", "DSC_0001.jpeg"} << QStringList{"dsc_0001.NEF"};
        QTest::newRow("RAW alone") << QStringList{"IMG_0001.CR2", "IMG_0002.JPG"} << QStringList{};
        QTest::newRow("beside a Bitmap") << QStringList{"IMG_0001.CR2", "IMG_0001.bmp"} << QStringList{};
        QTest::newRow("beside its sidecar") << QStringList{"IMG_0001.CR2", "IMG_0001.xmp"} << QStringList{};
        QTest::newRow("two RAWs, one JPEG") << QStringList{"A.NEF", "A.DNG", "A.JPG", "B.NEF"} << QStringList{"A.NEF", "A.DNG"};
    }
    void jpegTwins()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, twins);
        QCOMPARE(rawFilesWithJpegTwin(names), QSet<QString>(twins.begin(), twins.end()));
    }

    // A RAW and a JPEG of one base name are one shot only when both say when and with what they
    // were shot, and agree: a second shooter's body writes the same names.
    void sameShot_data()
    {
        QTest::addColumn<QString>("raw"); // "date|make|model|serial" as the EXIF tags say them
        QTest::addColumn<QString>("jpeg");
        QTest::addColumn<bool>("same");
        const QString r5 = QStringLiteral("2023:06:17 10:00:00|Canon|Canon EOS R5|");
        QTest::newRow("one camera, one second") << r5 << r5 << true;
        QTest::newRow("make written in other case") << r5 << "2023:06:17 10:00:00|CANON|Canon EOS R5|" << true;
        QTest::newRow("one body by its serial number") << "2023:06:17 10:00:00|Canon|Canon EOS R5|0123"
                                                       << "2023:06:17 10:00:00|Canon|Canon EOS R5|0123" << true;
        QTest::newRow("serial number on one side only") << "2023:06:17 10:00:00|Canon|Canon EOS R5|0123" << r5 << true;
        QTest::newRow("two bodies of one model") << "2023:06:17 10:00:00|Canon|Canon EOS R5|0123"
                                                 << "2023:06:17 10:00:00|Canon|Canon EOS R5|0456" << false;
        QTest::newRow("second shooter, other camera") << r5 << "2023:06:17 10:00:00|NIKON CORPORATION|NIKON Z 6|" << false;
        QTest::newRow("one camera, another second") << r5 << "2023:06:17 10:00:01|Canon|Canon EOS R5|" << false;
        QTest::newRow("JPEG without EXIF") << r5 << "|||" << false;
        QTest::newRow("JPEG without a shooting time") << r5 << "|Canon|Canon EOS R5|" << false;
        QTest::newRow("RAW without a shooting time") << "|Canon|Canon EOS R5|" << r5 << false;
        QTest::newRow("neither names a camera") << "2023:06:17 10:00:00|||" << "2023:06:17 10:00:00|||" << false;
    }
    void sameShot()
    {
        QFETCH(QString, raw);
        QFETCH(QString, jpeg);
        QFETCH(bool, same);
        const auto factsOf = [](const QString &tags) {
            const QStringList parts = tags.split(u'|');
            PhotoFacts facts;
            facts.shotAt = exifDateTime(parts.at(0));
            facts.make = parts.at(1);
            facts.model = parts.at(2);
            facts.serial = parts.at(3);
            // The file's time never stands in for the shooting time here.
            facts.modified = QDateTime(QDate(2023, 6, 17), QTime(10, 0));
            return facts;
        };
        QCOMPARE(confettia::sameShot(factsOf(raw), factsOf(jpeg)), same);
    }

    // Each way cameras keep the large preview; in either byte order, beside a small thumbnail,
    // which comes after the preview or, in the last rows, before it.
    void largestPreviewBecomesThePhoto_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<int>("magic"); // 42 for TIFF-structured files, read from their IFDs; else by the library
        QTest::addColumn<bool>("thumbnail");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("turn"); // what a reader of the photo applies
        QTest::addColumn<bool>("smallFirst"); // the thumbnail in IFD0, before the preview in the file and the IFDs
        const int none = QImageIOHandler::TransformationNone;
        const int quarter = QImageIOHandler::TransformationRotate90;
        const int half = QImageIOHandler::TransformationRotate180;
        const int threeQuarters = QImageIOHandler::TransformationRotate270;
        const int tiff = 42;
        const int orf = 0x4F52;
        QTest::newRow("IFD0, II") << int(PreviewLayout::FirstIfd) << false << tiff << false << 1 << none << false;
        QTest::newRow("IFD0, MM, thumbnail") << int(PreviewLayout::FirstIfd) << true << tiff << true << 6 << quarter << false;
        QTest::newRow("SubIFD, II, thumbnail") << int(PreviewLayout::SubIfd) << false << tiff << true << 8 << threeQuarters << false;
        QTest::newRow("SubIFD, MM") << int(PreviewLayout::SubIfd) << true << tiff << false << 3 << half << false;
        QTest::newRow("DNG strip, II, thumbnail") << int(PreviewLayout::DngStrip) << false << tiff << true << 6 << quarter << false;
        QTest::newRow("DNG strip, MM") << int(PreviewLayout::DngStrip) << true << tiff << false << 1 << none << false;
        QTest::newRow("ORF, IFD0, thumbnail") << int(PreviewLayout::FirstIfd) << false << orf << true << 6 << quarter << false;
        QTest::newRow("ORF, SubIFD, MM") << int(PreviewLayout::SubIfd) << true << orf << false << 8 << threeQuarters << false;
        QTest::newRow("ORF, DNG strip, thumbnail") << int(PreviewLayout::DngStrip) << false << orf << true << 3 << half << false;
        QTest::newRow("small first: SubIFD, MM") << int(PreviewLayout::SubIfd) << true << tiff << true << 6 << quarter << true;
        QTest::newRow("small first: DNG strip, II") << int(PreviewLayout::DngStrip) << false << tiff << true << 1 << none << true;
        QTest::newRow("small first: ORF, SubIFD") << int(PreviewLayout::SubIfd) << false << orf << true << 8 << threeQuarters << true;
    }
    void largestPreviewBecomesThePhoto()
    {
        QFETCH(int, layout);
        QFETCH(bool, bigEndian);
        QFETCH(int, magic);
        QFETCH(bool, thumbnail);
        QFETCH(int, orientation);
        QFETCH(int, turn);
        QFETCH(bool, smallFirst);
        TestFolder folder;
        RawLayout made;
        made.preview = previewJpeg();
        made.previewSize = {64, 48};
        if (thumbnail)
            made.thumbnail = jpegBytes(halves({16, 12}, Qt::green, Qt::green));
        made.thumbnailInFirstIfd = smallFirst;
        made.layout = PreviewLayout(layout);
        made.bigEndian = bigEndian;
        made.magic = quint16(magic);
        made.orientation = orientation;
        made.tags = Nikon;
        const QString path = folder.file(QStringLiteral("DSC_0001.NEF"));
        QVERIFY(writeRawFile(path, made).previewOffset > 0);

        const Result<RawPreview> raw = RawPreview::read(path);
        QVERIFY2(raw, qPrintable(raw.error()));
        QCOMPARE(raw->orientation(), orientation);
        QCOMPARE(raw->facts().shotAt, QDateTime(QDate(2023, 6, 17), QTime(15, 42, 8)));
        QCOMPARE(raw->facts().camera(), QStringLiteral("NIKON D850"));

        const QByteArray photo = raw->bytes().value();
        QVERIFY(photo.startsWith("\xFF\xD8"));
        const int exifLength = exifSegmentLength(photo);
        QVERIFY(exifLength > 0);
        QCOMPARE(photo.mid(2 + exifLength), made.preview.mid(2));
        // The size the import compares with a stored photo's: the start marker, our EXIF block and
        // the preview after its own start marker.
        QCOMPARE(raw->size(), 2 + exifLength + made.preview.size() - 2);

        // The stored photo carries what the RAW says: it shows upright, with the RAW's date and
        // camera, as the fixture wrote them.
        QCOMPARE(exifText(photo, 0x9003), Nikon.dateTimeOriginal);
        QCOMPARE(exifText(photo, 0x010F), Nikon.make);
        QCOMPARE(exifText(photo, 0x0110), Nikon.model);
        QCOMPARE(int(transformationOf(photo)), turn);
        const Result<CardPhoto> shown = loadPictureFile(path, QSize(640, 480));
        QVERIFY2(shown, qPrintable(shown.error()));
        QCOMPARE(shown->fullSize(), orientation >= 5 ? QSize(48, 64) : QSize(64, 48));
    }

    // A Canon CR3, an ISO base-media file rather than a TIFF, gives its PRVW JPEG, the largest,
    // though its THMB comes first in the file; date, camera and orientation come from its CMT boxes.
    void cr3GivesItsPreview_data()
    {
        QTest::addColumn<bool>("thumbnail");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("turn");
        QTest::newRow("THMB before PRVW, upright") << true << 1 << int(QImageIOHandler::TransformationNone);
        QTest::newRow("THMB before PRVW, turned") << true << 6 << int(QImageIOHandler::TransformationRotate90);
        QTest::newRow("PRVW alone, turned back") << false << 8 << int(QImageIOHandler::TransformationRotate270);
    }
    void cr3GivesItsPreview()
    {
        QFETCH(bool, thumbnail);
        QFETCH(int, orientation);
        QFETCH(int, turn);
        TestFolder folder;
        Cr3Layout made;
        made.preview = previewJpeg({96, 64});
        if (thumbnail)
            made.thumbnail = jpegBytes(halves({16, 12}, Qt::green, Qt::green));
        made.orientation = orientation;
        made.tags = Canon;
        const QString path = folder.file(QStringLiteral("IMG_0001.CR3"));
        QVERIFY(writeCr3File(path, made).previewOffset > 0);

        const Result<RawPreview> raw = RawPreview::read(path);
        QVERIFY2(raw, qPrintable(raw.error()));
        QCOMPARE(raw->orientation(), orientation);
        QCOMPARE(raw->facts().shotAt, QDateTime(QDate(2023, 6, 17), QTime(15, 42, 8)));
        QCOMPARE(raw->facts().camera(), QStringLiteral("Canon EOS R5"));
        const QByteArray photo = raw->bytes().value();
        const int exifLength = exifSegmentLength(photo);
        QVERIFY(exifLength > 0);
        QCOMPARE(photo.mid(2 + exifLength), made.preview.mid(2));
        QCOMPARE(exifText(photo, 0x9003), Canon.dateTimeOriginal);
        QCOMPARE(exifText(photo, 0x0110), Canon.model);
        QCOMPARE(int(transformationOf(photo)), turn);

        // What the import and "Carica foto" read of it.
        const Result<PhotoFacts> facts = readPhotoFacts(path);
        QVERIFY2(facts, qPrintable(facts.error()));
        QCOMPARE(facts->dateText(), QStringLiteral("17/06/2023"));
        QCOMPARE(facts->camera(), QStringLiteral("Canon EOS R5"));
        const Result<CardPhoto> shown = loadPictureFile(path, QSize(640, 480));
        QVERIFY2(shown, qPrintable(shown.error()));
        QCOMPARE(shown->fullSize(), orientation >= 5 ? QSize(64, 96) : QSize(96, 64));
    }

    // The picture turned by the orientation the RAW gives: a quarter turn clockwise puts the
    // preview's left half (red) on top.
    void photoShowsUpright()
    {
        TestFolder folder;
        RawLayout made;
        made.preview = previewJpeg({60, 40});
        made.orientation = 6;
        const QString path = folder.file(QStringLiteral("IMG_0001.ARW"));
        QVERIFY(writeRawFile(path, made).previewOffset > 0);
        const Result<CardPhoto> shown = loadPictureFile(path, QSize(640, 480));
        QVERIFY2(shown, qPrintable(shown.error()));
        const QImage upright = shown->full();
        QCOMPARE(upright.size(), QSize(40, 60));
        QVERIFY(near(upright.pixel(20, 5), Qt::red));
        QVERIFY(near(upright.pixel(20, 55), Qt::blue));
    }

    // The preview's own EXIF block gives way to the RAW's; its other segments stay.
    void previewsOwnExifIsReplaced()
    {
        TestFolder folder;
        RawLayout made;
        made.preview = withExif(withOrientation(previewJpeg(), 1), {"1999:01:01 00:00:00", "Altro", "Altro"});
        made.orientation = 8;
        made.tags = Nikon;
        const QString path = folder.file(QStringLiteral("DSC_0002.NEF"));
        QVERIFY(writeRawFile(path, made).previewOffset > 0);
        const Result<RawPreview> raw = RawPreview::read(path);
        QVERIFY2(raw, qPrintable(raw.error()));
        const QByteArray photo = raw->bytes().value();
        QCOMPARE(exifBlocks(photo), 1);
        QCOMPARE(exifFacts(photo).camera(), QStringLiteral("NIKON D850"));
        QCOMPARE(transformationOf(photo), QImageIOHandler::TransformationRotate270);
        QCOMPARE(photo.mid(2 + exifSegmentLength(photo)), previewJpeg().mid(2));
    }

    // A RAW that says nothing of its orientation, date or camera gives its preview untouched.
    void untaggedRawGivesThePreviewAsItIs()
    {
        TestFolder folder;
        RawLayout made;
        made.preview = previewJpeg();
        made.orientation = 0;
        const QString path = folder.file(QStringLiteral("P1000001.RW2"));
        QVERIFY(writeRawFile(path, made).previewOffset > 0);
        const Result<RawPreview> raw = RawPreview::read(path);
        QVERIFY2(raw, qPrintable(raw.error()));
        QCOMPARE(raw->bytes().value(), made.preview);
        QCOMPARE(raw->orientation(), 0);
        QVERIFY(!raw->facts().shotAt.isValid());
    }

    void storeWritesThePhoto()
    {
        TestFolder folder;
        RawLayout made;
        made.preview = previewJpeg();
        made.orientation = 6;
        made.tags = Nikon;
        const QString path = folder.file(QStringLiteral("DSC_0003.NEF"));
        QVERIFY(writeRawFile(path, made).previewOffset > 0);
        const Result<RawPreview> raw = RawPreview::read(path);
        QVERIFY(raw);
        bool sourceFailed = true;
        QVERIFY(raw->store(folder.file(QStringLiteral("foto.jpg")), &sourceFailed));
        QVERIFY(!sourceFailed);
        QCOMPARE(folder.read(QStringLiteral("foto.jpg")), raw->bytes().value());
        // A folder where the photo should go: the system's reason comes back.
        QDir().mkpath(folder.file(QStringLiteral("cartella.jpg")));
        const Status failed = raw->store(folder.file(QStringLiteral("cartella.jpg")), &sourceFailed);
        QVERIFY(!failed);
        QVERIFY(!failed.error().isEmpty());
        QVERIFY(!sourceFailed);
        // The RAW file gone before its picture was copied: told apart from a failure to write.
        QVERIFY(QFile::remove(path));
        QVERIFY(!raw->store(folder.file(QStringLiteral("altra.jpg")), &sourceFailed));
        QVERIFY(sourceFailed);
        QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("altra.jpg"))));
    }

    // Each says why in the program's words; the library's own English text never reaches the user.
    void unusableRawFails_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QString noPreview = QStringLiteral("il file RAW non contiene un'anteprima JPEG");
        const QString unreadable = QStringLiteral("il file RAW è danneggiato o di un tipo che il programma non sa leggere");
        RawLayout none;
        none.tags = Nikon;
        QTest::newRow("no preview") << rawFileBytes(none) << noPreview;
        RawLayout notJpeg = none;
        notJpeg.preview = QByteArray("P6\n8 8\n255\n") + QByteArray(192, '\x80');
        QTest::newRow("preview not a JPEG") << rawFileBytes(notJpeg) << noPreview;
        RawLayout cut = none;
        cut.preview = previewJpeg().left(20);
        QTest::newRow("preview cut before its picture") << rawFileBytes(cut) << noPreview;
        // Sensor data kept as lossless JPEG (frame header C3), as DNG may keep it: no preview.
        RawLayout lossless = none;
        lossless.preview = previewJpeg();
        lossless.preview.replace(QByteArray("\xFF\xC0", 2), QByteArray("\xFF\xC3", 2));
        lossless.layout = PreviewLayout::DngStrip;
        QTest::newRow("lossless JPEG strip") << rawFileBytes(lossless) << noPreview;
        RawLayout pastTheEnd = none;
        pastTheEnd.preview = previewJpeg();
        pastTheEnd.rawBytes = 0;
        QTest::newRow("file ends inside the preview") << rawFileBytes(pastTheEnd).chopped(100) << noPreview;
        RawLayout stripNotJpeg = notJpeg;
        stripNotJpeg.layout = PreviewLayout::DngStrip;
        QTest::newRow("DNG strip not a JPEG") << rawFileBytes(stripNotJpeg) << noPreview;
        QTest::newRow("not a RAW file") << QByteArray("Questo non è un file RAW") << unreadable;
        QTest::newRow("empty") << QByteArray() << unreadable;
        QTest::newRow("TIFF header cut") << rawFileBytes(none).left(30) << noPreview;
        Cr3Layout cr3;
        cr3.tags = {"2023:06:17 15:42:08", "Canon", "Canon EOS R5"};
        QTest::newRow("CR3 without PRVW") << cr3FileBytes(cr3) << noPreview;
        cr3.preview = previewJpeg();
        QTest::newRow("CR3 cut inside its preview") << cr3FileBytes(cr3).left(cr3FileBytes(cr3).indexOf("mdat") - 200)
                                                    << unreadable;
    }
    void unusableRawFails()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        TestFolder folder;
        const QString path = folder.write(QStringLiteral("rotto.dng"), bytes);
        const Result<RawPreview> raw = RawPreview::read(path);
        QVERIFY(!raw);
        QCOMPARE(raw.error(), reason);
        QVERIFY(!loadPictureFile(path, QSize(640, 480)));
    }

    void missingRawFails()
    {
        TestFolder folder;
        const QString path = folder.file(QStringLiteral("assente.cr2"));
        QVERIFY(!RawPreview::read(path));
        QVERIFY(!readRawFacts(path));
        QVERIFY(!readPhotoFacts(path));
    }

    // The facts of a RAW file come from its own tags, as a JPEG's do; the file's time stands in
    // for a missing shooting time.
    void factsOfRawFiles_data()
    {
        QTest::addColumn<QByteArray>("date");
        QTest::addColumn<QString>("dateText");
        QTest::addColumn<QString>("camera");
        QTest::newRow("all tags") << QByteArray("2023:06:17 15:42:08") << "17/06/2023" << "NIKON D850";
        QTest::newRow("no shooting time") << QByteArray() << "05/03/2020" << "NIKON D850";
    }
    void factsOfRawFiles()
    {
        QFETCH(QByteArray, date);
        QFETCH(QString, dateText);
        QFETCH(QString, camera);
        TestFolder folder;
        RawLayout made;
        made.preview = previewJpeg();
        made.tags = {date, "NIKON CORPORATION", "NIKON D850"};
        const QString path = folder.file(QStringLiteral("DSC_0004.nef"));
        QVERIFY(writeRawFile(path, made).previewOffset > 0);
        QVERIFY(setModified(path, QDateTime(QDate(2020, 3, 5), QTime(12, 0))));
        const Result<PhotoFacts> facts = readPhotoFacts(path);
        QVERIFY2(facts, qPrintable(facts.error()));
        QCOMPARE(facts->dateText(), dateText);
        QCOMPARE(facts->camera(), camera);
    }
};

QTEST_GUILESS_MAIN(TestRawPreview)
#include "tst_rawpreview.moc"
