// A folder of photos becomes cards of an album: in shooting order, with date and camera from the
// photos, their photos stored byte for byte, nothing imported twice, and the album valid after
// every step, whether the import ends, is cancelled or fails.
#include "core/photos/FolderImport.h"

#include "core/photos/RawPreview.h"
#include "core/editor/CardPhoto.h"
#include "core/store/AlbumFile.h"
#include "core/store/StorePaths.h"
#include "core/system/FileSync.h"

#include "Photos.h"
#include "RawFiles.h"
#include "TestFolder.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTest>

#include <cerrno>

using namespace confettia;
using namespace confettia::test;

Q_DECLARE_METATYPE(confettia::test::ExifTags)

namespace {

const QString AlbumName = QStringLiteral("Sposi");

QByteArray bitmapBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QDateTime at(int hour)
{
    return QDateTime(QDate(2023, 6, 17), QTime(hour, 0));
}

TScheda importedCard(const QString &name, const QString &date, const QString &camera)
{
    TScheda card;
    TextToField(card, CardField::Titolo, name);
    TextToField(card, CardField::Abiti, name);
    TextToField(card, CardField::Data, date);
    TextToField(card, CardField::Fotocamera, camera);
    setSegnala(card, false);
    return card;
}

QByteArray albumBytes(const QList<TScheda> &cards)
{
    QByteArray bytes;
    for (const TScheda &card : cards)
        bytes.append(reinterpret_cast<const char *>(card.bytes.data()), TScheda::Size);
    return bytes;
}

QByteArray hashOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? hashOf(file.readAll()) : QByteArray();
}

// A memory card's folder: photos with and without EXIF, a Bitmap, a text file, a damaged JPEG.
struct Card
{
    explicit Card(const TestFolder &folder) : dir(folder.file(QStringLiteral("DCIM")))
    {
        QDir().mkpath(dir);
        const QByteArray plain = jpegBytes(halves({64, 48}, Qt::red, Qt::blue));
        add(QStringLiteral("IMG_0002.JPG"), withExif(plain, {"2023:06:17 10:00:00", "Canon", "Canon EOS R5"}), at(20));
        add(QStringLiteral("DSC_0001.jpg"), withExif(jpegBytes(halves({64, 48}, Qt::green, Qt::blue)),
                                                     {"2023:06:17 09:00:00", "NIKON CORPORATION", "NIKON D850"}), at(20));
        // Shot in the same second as IMG_0002: the name settles the order.
        add(QStringLiteral("IMG_0001.jpeg"), withExif(jpegBytes(halves({48, 64}, Qt::yellow, Qt::blue)),
                                                      {"2023:06:17 10:00:00", "SONY", "ILCE-7M3"}), at(20));
        add(QStringLiteral("senza_exif.jpg"), jpegBytes(halves({64, 48}, Qt::white, Qt::black)), at(11));
        add(QStringLiteral("scansione.bmp"), bitmapBytes(halves({40, 30}, Qt::cyan, Qt::magenta)), at(12));
        add(QStringLiteral("leggimi.txt"), "non una foto", at(8));
        add(QStringLiteral("rotta.jpg"), "non una foto", at(8));
        add(QStringLiteral("._IMG_0002.JPG"), "metadati di un altro sistema", at(8));
    }
    void add(const QString &name, const QByteArray &bytes, const QDateTime &modified)
    {
        QFile file(QDir(dir).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QVERIFY(setModified(file.fileName(), modified));
    }
    QString path(const QString &name) const { return QDir(dir).filePath(name); }
    QString dir;
};

FolderImport::Summary runAll(FolderImport &import, int cancelAfterAdded = -1)
{
    while (import.phase() != FolderImport::Phase::Done) {
        if (import.step() > 0 && import.summary().added == cancelAfterAdded)
            import.cancel();
    }
    return import.summary();
}

// What the editor's save writes for a picture that is not a JPEG.
QByteArray convertedAsSaved(const QString &path)
{
    const Result<CardPhoto> photo = CardPhoto::fromFile(path, QSize(614, 410));
    return photo ? photo->jpegBytes().value() : QByteArray();
}

// A memory card of a camera set to RAW, or to RAW plus JPEG: three RAW files alone (each way of
// keeping the preview), two beside the JPEG of the same shot (the names in different cases), a
// Canon CR3, a RAW without a preview and a file that only has a RAW's name.
struct RawCard
{
    explicit RawCard(const TestFolder &folder) : dir(folder.file(QStringLiteral("RAW")))
    {
        QDir().mkpath(dir);
        add(QStringLiteral("DSC_0001.NEF"), raw(Qt::red, PreviewLayout::SubIfd, true, 6,
                                                {"2023:06:17 09:00:00", "NIKON CORPORATION", "NIKON D850"}));
        add(QStringLiteral("IMG_0002.dng"), raw(Qt::green, PreviewLayout::DngStrip, false, 8,
                                                {"2023:06:17 10:00:00", "Canon", "Canon EOS R5"}));
        add(QStringLiteral("DSC_0003.arw"), raw(Qt::yellow, PreviewLayout::FirstIfd, false, 1, {"2023:06:17 11:00:00", "SONY", "ILCE-7M3"}));
        add(QStringLiteral("IMG_0001.CR2"), raw(Qt::white, PreviewLayout::FirstIfd, false, 1, {"2023:06:17 08:00:00", "Canon", "Canon EOS R5"}));
        add(QStringLiteral("IMG_0001.JPG"), withExif(jpegBytes(halves({64, 48}, Qt::white, Qt::black)),
                                                     {"2023:06:17 08:00:00", "Canon", "Canon EOS R5"}));
        add(QStringLiteral("img_0004.nef"), raw(Qt::cyan, PreviewLayout::SubIfd, true, 1, {"2023:06:17 12:00:00", "NIKON", "Z 6"}));
        add(QStringLiteral("IMG_0004.jpeg"), withExif(jpegBytes(halves({64, 48}, Qt::cyan, Qt::black)),
                                                      {"2023:06:17 12:00:00", "NIKON", "Z 6"}));
        // A Canon CR3, its small THMB first in the file and its PRVW after.
        Cr3Layout cr3;
        cr3.preview = jpegBytes(halves({64, 48}, Qt::magenta, Qt::blue));
        cr3.thumbnail = jpegBytes(halves({16, 12}, Qt::black, Qt::black));
        cr3.orientation = 6;
        cr3.tags = {"2023:06:17 13:00:00", "Canon", "Canon EOS R6m2"};
        previews << cr3.preview;
        add(QStringLiteral("IMG_0005.CR3"), cr3FileBytes(cr3));
        RawLayout blind;
        blind.tags = {"2023:06:17 07:00:00", "OLYMPUS", "E-M1"};
        add(QStringLiteral("P1.ORF"), rawFileBytes(blind));
        add(QStringLiteral("rotto.NEF"), "non un file RAW");
    }
    QByteArray raw(const QColor &colour, PreviewLayout layout, bool bigEndian, int orientation, const ExifTags &tags)
    {
        RawLayout made;
        made.preview = jpegBytes(halves({64, 48}, colour, Qt::blue));
        made.thumbnail = jpegBytes(halves({16, 12}, Qt::black, Qt::black));
        made.layout = layout;
        made.bigEndian = bigEndian;
        made.orientation = orientation;
        made.tags = tags;
        previews << made.preview;
        return rawFileBytes(made);
    }
    void add(const QString &name, const QByteArray &bytes)
    {
        QFile file(QDir(dir).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString path(const QString &name) const { return QDir(dir).filePath(name); }
    QString dir;
    QList<QByteArray> previews; // in the order the RAW files were made
};

// A stored photo made from a RAW file's preview: the preview after its start marker, behind the
// start marker and an EXIF block. The EXIF block and what follows it.
std::pair<QByteArray, QByteArray> exifAndRest(const QByteArray &stored)
{
    if (stored.size() < 6 || !stored.startsWith("\xFF\xD8\xFF\xE1"))
        return {};
    const int length = 2 + ((quint8(stored[4]) << 8) | quint8(stored[5]));
    return {stored.mid(2, length), stored.mid(2 + length)};
}

QImageIOHandler::Transformations storedTurn(const QString &path)
{
    QImageReader reader(path, "jpeg");
    reader.setAutoTransform(true);
    return reader.transformation();
}

} // namespace

class TestFolderImport : public QObject
{
    Q_OBJECT
private slots:
    void importsInShootingOrder()
    {
        TestFolder folder;
        const Card memory(folder);
        const QString album = writeAlbum(folder, AlbumName, {sampleCard(QStringLiteral("01/01/2020"))});
        auto import = FolderImport::open(memory.dir, album, AlbumName);
        QVERIFY(import);
        QCOMPARE(import->fileCount(), 6); // neither the text file nor the hidden one is looked at
        const FolderImport::Summary summary = runAll(import.value());

        QCOMPARE(summary.added, 5);
        QCOMPARE(summary.skipped, 0);
        QCOMPARE(summary.unreadable, QStringList{QStringLiteral("rotta.jpg")});
        QCOMPARE(summary.firstAdded, 2);
        QVERIFY(summary.failure.isEmpty());
        QVERIFY(!summary.cancelled);

        QCOMPARE(folder.read(AlbumName + QStringLiteral(".alb")),
                 albumBytes({sampleCard(QStringLiteral("01/01/2020")),
                             importedCard(QStringLiteral("DSC_0001"), QStringLiteral("17/06/2023"), QStringLiteral("NIKON D850")),
                             importedCard(QStringLiteral("IMG_0001"), QStringLiteral("17/06/2023"), QStringLiteral("SONY ILCE-7M3")),
                             importedCard(QStringLiteral("IMG_0002"), QStringLiteral("17/06/2023"), QStringLiteral("Canon EOS R5")),
                             importedCard(QStringLiteral("senza_exif"), QStringLiteral("17/06/2023"), QString()),
                             importedCard(QStringLiteral("scansione"), QStringLiteral("17/06/2023"), QString())}));
        // JPEGs byte for byte; the Bitmap as the editor's save converts it.
        QCOMPARE(fileHash(PhotoPath(AlbumName, 2)), fileHash(memory.path(QStringLiteral("DSC_0001.jpg"))));
        QCOMPARE(fileHash(PhotoPath(AlbumName, 3)), fileHash(memory.path(QStringLiteral("IMG_0001.jpeg"))));
        QCOMPARE(fileHash(PhotoPath(AlbumName, 4)), fileHash(memory.path(QStringLiteral("IMG_0002.JPG"))));
        QCOMPARE(fileHash(PhotoPath(AlbumName, 5)), fileHash(memory.path(QStringLiteral("senza_exif.jpg"))));
        QCOMPARE(fileHash(PhotoPath(AlbumName, 6)), hashOf(convertedAsSaved(memory.path(QStringLiteral("scansione.bmp")))));
        QVERIFY(!QFileInfo::exists(PhotoPath(AlbumName, 1)));
    }

    void secondImportSkipsWhatIsThere()
    {
        TestFolder folder;
        Card memory(folder);
        const QString album = writeAlbum(folder, AlbumName, {});
        auto first = FolderImport::open(memory.dir, album, AlbumName);
        runAll(first.value());
        const QByteArray before = folder.read(AlbumName + QStringLiteral(".alb"));

        // Same names, one with other content: only that one is new.
        memory.add(QStringLiteral("senza_exif.jpg"), jpegBytes(halves({90, 60}, Qt::gray, Qt::black)), at(11));
        auto second = FolderImport::open(memory.dir, album, AlbumName);
        const FolderImport::Summary summary = runAll(second.value());
        QCOMPARE(summary.added, 1);
        QCOMPARE(summary.skipped, 4);
        QCOMPARE(summary.firstAdded, 6);
        const QByteArray after = folder.read(AlbumName + QStringLiteral(".alb"));
        QCOMPARE(after.left(before.size()), before);
        QCOMPARE(after.size(), before.size() + TScheda::Size);
        QCOMPARE(fileHash(PhotoPath(AlbumName, 6)), fileHash(memory.path(QStringLiteral("senza_exif.jpg"))));
    }

    void cancellingKeepsWhatWasAdded()
    {
        TestFolder folder;
        const Card memory(folder);
        const QString album = writeAlbum(folder, AlbumName, {});
        auto import = FolderImport::open(memory.dir, album, AlbumName);
        const FolderImport::Summary summary = runAll(import.value(), 2);
        QVERIFY(summary.cancelled);
        QCOMPARE(summary.added, 2);
        QCOMPARE(folder.read(AlbumName + QStringLiteral(".alb")).size(), 2 * TScheda::Size);
        QVERIFY(QFileInfo(PhotoPath(AlbumName, 2)).isFile());
        QVERIFY(!QFileInfo::exists(PhotoPath(AlbumName, 3)));
        QCOMPARE(import->stepsDone(), 2 * import->fileCount());
    }

    // Writing failures stop the import and say so; the album stays valid, every card with its photo.
    void failuresStopTheImport_data()
    {
        QTest::addColumn<QString>("obstacle"); // made a folder, or a file, where the program writes
        QTest::addColumn<bool>("asFolder");
        QTest::addColumn<int>("added");
        QTest::newRow("album file is a folder") << AlbumName + QStringLiteral(".alb") << true << 0;
        QTest::newRow("photo store is a file") << PhotoStoreFolder << false << 0;
        QTest::newRow("first photo's place is a folder") << PhotoStoreFolder + QStringLiteral("/Sposi_Foto_1.jpg") << true << 0;
        QTest::newRow("third photo's place is a folder") << PhotoStoreFolder + QStringLiteral("/Sposi_Foto_3.jpg") << true << 2;
    }
    void failuresStopTheImport()
    {
        QFETCH(QString, obstacle);
        QFETCH(bool, asFolder);
        QFETCH(int, added);
        TestFolder folder;
        const Card memory(folder);
        if (asFolder)
            QVERIFY(QDir().mkpath(folder.file(obstacle)));
        else
            folder.write(obstacle, "x");
        const QString album = folder.file(AlbumName + QStringLiteral(".alb"));
        if (!QFileInfo::exists(album))
            writeAlbum(folder, AlbumName, {});
        QVERIFY(PhotoPath(AlbumName, 1).endsWith(QStringLiteral("/Sposi_Foto_1.jpg")));
        auto import = FolderImport::open(memory.dir, album, AlbumName);
        const FolderImport::Summary summary = runAll(import.value());
        QVERIFY(!summary.failure.isEmpty());
        QCOMPARE(summary.added, added);
        if (!asFolder || obstacle != AlbumName + QStringLiteral(".alb"))
            QCOMPARE(QFileInfo(album).size(), qint64(added) * TScheda::Size);
        for (int position = 1; position <= added; ++position)
            QVERIFY(QFileInfo(PhotoPath(AlbumName, position)).isFile());
    }

    // A JPEG is copied, never decoded: one whose picture data is damaged past its head is imported
    // as it is, as a file copy would keep it.
    void jpegIsNeverDecoded()
    {
        TestFolder folder;
        const QByteArray photo = withExif(jpegBytes(halves({64, 48}, Qt::red, Qt::blue)), {"2023:06:17 10:00:00", "Canon", "R5"});
        QBuffer device;
        device.setData(photo);
        device.open(QIODevice::ReadOnly);
        const qsizetype head = readJpegHead(device)->size();
        const QByteArray damaged = photo.left(head) + QByteArray(5000, '\x5A');
        folder.write(QStringLiteral("DCIM/danneggiata.jpg"), damaged);
        const QString album = writeAlbum(folder, AlbumName, {});
        auto import = FolderImport::open(folder.file(QStringLiteral("DCIM")), album, AlbumName);
        const FolderImport::Summary summary = runAll(import.value());
        QCOMPARE(summary.added, 1);
        QCOMPARE(fileHash(PhotoPath(AlbumName, 1)), hashOf(damaged));
    }

    // RAW files alone become cards whose photo is their preview; beside a JPEG they are left to it.
    void rawFilesGiveTheirPreviews()
    {
        TestFolder folder;
        const RawCard memory(folder);
        const QString album = writeAlbum(folder, AlbumName, {});
        auto import = FolderImport::open(memory.dir, album, AlbumName);
        QVERIFY(import);
        // Every file is read, the RAW files beside a JPEG too: whether they are one shot is in their tags.
        QCOMPARE(import->fileCount(), 10);
        const FolderImport::Summary summary = runAll(import.value());
        QVERIFY(summary.failure.isEmpty());
        QCOMPARE(summary.added, 6);
        QCOMPARE(summary.fromRawPreview, 4);
        QCOMPARE(summary.rawWithJpegTwin, 2);
        QCOMPARE(summary.unreadable, (QStringList{QStringLiteral("rotto.NEF"), QStringLiteral("P1.ORF")}));

        // In shooting order, dates and cameras from the RAW files' own tags.
        QCOMPARE(folder.read(AlbumName + QStringLiteral(".alb")),
                 albumBytes({importedCard(QStringLiteral("IMG_0001"), QStringLiteral("17/06/2023"), QStringLiteral("Canon EOS R5")),
                             importedCard(QStringLiteral("DSC_0001"), QStringLiteral("17/06/2023"), QStringLiteral("NIKON D850")),
                             importedCard(QStringLiteral("IMG_0002"), QStringLiteral("17/06/2023"), QStringLiteral("Canon EOS R5")),
                             importedCard(QStringLiteral("DSC_0003"), QStringLiteral("17/06/2023"), QStringLiteral("SONY ILCE-7M3")),
                             importedCard(QStringLiteral("IMG_0004"), QStringLiteral("17/06/2023"), QStringLiteral("NIKON Z 6")),
                             importedCard(QStringLiteral("IMG_0005"), QStringLiteral("17/06/2023"), QStringLiteral("Canon EOS R6m2"))}));
        // The twins' JPEGs as they are.
        QCOMPARE(fileHash(PhotoPath(AlbumName, 1)), fileHash(memory.path(QStringLiteral("IMG_0001.JPG"))));
        QCOMPARE(fileHash(PhotoPath(AlbumName, 5)), fileHash(memory.path(QStringLiteral("IMG_0004.jpeg"))));
        // The previews' bytes, behind an EXIF block that turns them upright and dates them.
        struct Expected
        {
            int position;
            int preview;
            QImageIOHandler::Transformations turn;
            QDateTime shot;
        };
        for (const Expected &e : {Expected{2, 0, QImageIOHandler::TransformationRotate90, at(9)},
                                  Expected{3, 1, QImageIOHandler::TransformationRotate270, at(10)},
                                  Expected{4, 2, QImageIOHandler::TransformationNone, at(11)},
                                  Expected{6, 5, QImageIOHandler::TransformationRotate90, at(13)}}) {
            QFile stored(PhotoPath(AlbumName, e.position));
            QVERIFY(stored.open(QIODevice::ReadOnly));
            const auto [exif, rest] = exifAndRest(stored.readAll());
            QCOMPARE(rest, memory.previews.at(e.preview).mid(2));
            QCOMPARE(storedTurn(stored.fileName()), e.turn);
            QCOMPARE(exifText(QByteArray("\xFF\xD8", 2) + exif, 0x9003), e.shot.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toLatin1());
        }

        // Nothing is imported twice, RAW cards no more than others; a RAW whose preview changed is new.
        RawLayout changed;
        changed.preview = jpegBytes(halves({80, 60}, Qt::magenta, Qt::blue));
        changed.tags = {"2023:06:17 11:00:00", "SONY", "ILCE-7M3"};
        QVERIFY(writeRawFile(memory.path(QStringLiteral("DSC_0003.arw")), changed).previewOffset > 0);
        auto again = FolderImport::open(memory.dir, album, AlbumName);
        const FolderImport::Summary second = runAll(again.value());
        QCOMPARE(second.added, 1);
        QCOMPARE(second.skipped, 5);
        QCOMPARE(second.fromRawPreview, 1);
        QCOMPARE(exifAndRest(folder.read(PhotoStoreFolder + QStringLiteral("/Sposi_Foto_7.jpg"))).second, changed.preview.mid(2));
    }

    // A RAW and a JPEG of the same base name are one photo only when their tags say they are one
    // shot; otherwise, two cameras' files copied into one folder, both become cards.
    void rawBesideJpegOfTheSameName_data()
    {
        QTest::addColumn<ExifTags>("rawTags");
        QTest::addColumn<ExifTags>("jpegTags"); // no EXIF block when all are empty
        QTest::addColumn<bool>("oneShot");
        const ExifTags d850{"2023:06:17 10:00:00", "NIKON CORPORATION", "NIKON D850", "3001234"};
        ExifTags otherBody = d850;
        otherBody.serial = "3005678";
        ExifTags z6 = d850;
        z6.model = "NIKON Z 6";
        z6.serial = {};
        ExifTags later = d850;
        later.dateTimeOriginal = "2023:06:17 10:00:01";
        ExifTags noSerial = d850;
        noSerial.serial = {};
        QTest::newRow("one camera's RAW plus JPEG") << d850 << d850 << true;
        QTest::newRow("serial number in the RAW only") << d850 << noSerial << true;
        QTest::newRow("second shooter's other model") << d850 << z6 << false;
        QTest::newRow("second shooter's body of the same model") << d850 << otherBody << false;
        QTest::newRow("another second") << d850 << later << false;
        QTest::newRow("JPEG without EXIF") << d850 << ExifTags{} << false;
        QTest::newRow("RAW without tags") << ExifTags{} << d850 << false;
    }
    void rawBesideJpegOfTheSameName()
    {
        QFETCH(ExifTags, rawTags);
        QFETCH(ExifTags, jpegTags);
        QFETCH(bool, oneShot);
        TestFolder folder;
        RawLayout made;
        made.preview = jpegBytes(halves({64, 48}, Qt::red, Qt::blue));
        made.tags = rawTags;
        const QByteArray plain = jpegBytes(halves({64, 48}, Qt::green, Qt::blue));
        const QByteArray jpeg = jpegTags.dateTimeOriginal.isEmpty() && jpegTags.make.isEmpty() ? plain : withExif(plain, jpegTags);
        QVERIFY(QDir().mkpath(folder.file(QStringLiteral("DCIM"))));
        QVERIFY(writeRawFile(folder.file(QStringLiteral("DCIM/DSC_0001.NEF")), made).previewOffset > 0);
        folder.write(QStringLiteral("DCIM/DSC_0001.JPG"), jpeg);
        // Both files' times, for those without a shooting time: the RAW's first.
        QVERIFY(setModified(folder.file(QStringLiteral("DCIM/DSC_0001.NEF")), at(8)));
        QVERIFY(setModified(folder.file(QStringLiteral("DCIM/DSC_0001.JPG")), at(9)));
        const QString album = writeAlbum(folder, AlbumName, {});
        auto import = FolderImport::open(folder.file(QStringLiteral("DCIM")), album, AlbumName);
        const FolderImport::Summary summary = runAll(import.value());
        QVERIFY(summary.failure.isEmpty());
        QCOMPARE(summary.skipped, 0);
        QCOMPARE(summary.rawWithJpegTwin, oneShot ? 1 : 0);
        QCOMPARE(summary.fromRawPreview, oneShot ? 0 : 1);
        QCOMPARE(summary.added, oneShot ? 1 : 2);
        QCOMPARE(QFileInfo(album).size(), qint64(summary.added) * TScheda::Size);
        // Each photo under its own card: the JPEG as it is, the RAW's preview behind its EXIF block.
        QList<QByteArray> stored;
        for (int position = 1; position <= summary.added; ++position)
            stored << folder.read(PhotoStoreFolder + QStringLiteral("/Sposi_Foto_%1.jpg").arg(position));
        QVERIFY(stored.contains(jpeg));
        QCOMPARE(std::count_if(stored.begin(), stored.end(),
                               [&](const QByteArray &photo) { return exifAndRest(photo).second == made.preview.mid(2); }),
                 oneShot ? 0 : 1);
    }

    // A second shooter's folder imported after the main one's: a photo whose name and size are
    // those of a card's photo but whose bytes are not is imported, and the card's photo is kept;
    // the same file imported again is skipped.
    void secondShootersPhotoOfTheSameNameAndSize_data()
    {
        QTest::addColumn<bool>("raw"); // the second shooter's photo is a RAW file's preview, else a JPEG
        QTest::newRow("JPEG") << false;
        QTest::newRow("RAW") << true;
    }
    void secondShootersPhotoOfTheSameNameAndSize()
    {
        QFETCH(bool, raw);
        TestFolder folder;
        QVERIFY(QDir().mkpath(folder.file(QStringLiteral("Principale"))));
        QVERIFY(QDir().mkpath(folder.file(QStringLiteral("Secondo"))));
        const ExifTags second{"2023:06:17 10:00:05", "NIKON CORPORATION", "NIKON Z 6"};
        const QString secondName = raw ? QStringLiteral("DSC_0001.NEF") : QStringLiteral("DSC_0001.JPG");
        QByteArray secondFile;
        qint64 secondStoredSize = 0;
        if (raw) {
            RawLayout made;
            made.preview = jpegBytes(halves({400, 300}, Qt::green, Qt::blue));
            made.tags = second;
            secondFile = rawFileBytes(made);
            folder.write(QStringLiteral("Secondo/") + secondName, secondFile);
            secondStoredSize = RawPreview::read(folder.file(QStringLiteral("Secondo/") + secondName)).value().size();
        } else {
            secondFile = padded(withExif(jpegBytes(halves({64, 48}, Qt::green, Qt::blue)), second), 20000);
            folder.write(QStringLiteral("Secondo/") + secondName, secondFile);
            secondStoredSize = secondFile.size();
        }
        // The main shooter's JPEG, padded to the size the second shooter's photo is stored at.
        const QByteArray mainPhoto = padded(withExif(jpegBytes(halves({64, 48}, Qt::red, Qt::blue)),
                                                   {"2023:06:17 10:00:00", "Canon", "Canon EOS R5"}),
                                            int(secondStoredSize));
        QCOMPARE(qint64(mainPhoto.size()), secondStoredSize);
        folder.write(QStringLiteral("Principale/DSC_0001.JPG"), mainPhoto);

        const QString album = writeAlbum(folder, AlbumName, {});
        auto first = FolderImport::open(folder.file(QStringLiteral("Principale")), album, AlbumName);
        QCOMPARE(runAll(first.value()).added, 1);
        auto next = FolderImport::open(folder.file(QStringLiteral("Secondo")), album, AlbumName);
        const FolderImport::Summary summary = runAll(next.value());
        QCOMPARE(summary.skipped, 0);
        QCOMPARE(summary.added, 1);
        QCOMPARE(summary.firstAdded, 2);
        QCOMPARE(folder.read(PhotoStoreFolder + QStringLiteral("/Sposi_Foto_1.jpg")), mainPhoto);
        QCOMPARE(QFileInfo(PhotoPath(AlbumName, 2)).size(), secondStoredSize);
        QCOMPARE(exifText(folder.read(PhotoStoreFolder + QStringLiteral("/Sposi_Foto_2.jpg")), 0x0110), second.model);

        auto again = FolderImport::open(folder.file(QStringLiteral("Secondo")), album, AlbumName);
        const FolderImport::Summary repeated = runAll(again.value());
        QCOMPARE(repeated.added, 0);
        QCOMPARE(repeated.skipped, 1);
    }

    // A full disk while a RAW file's preview is stored stops the import in the system's words.
    void rawPreviewOnAFullDisk()
    {
        TestFolder folder;
        RawLayout made;
        made.preview = jpegBytes(halves({64, 48}, Qt::red, Qt::blue));
        QVERIFY(QDir().mkpath(folder.file(QStringLiteral("RAW"))));
        QVERIFY(writeRawFile(folder.file(QStringLiteral("RAW/DSC_0001.NEF")), made).previewOffset > 0);
        const QString album = writeAlbum(folder, AlbumName, {});
        const DiskRoomLimit room(100);
        auto import = FolderImport::open(folder.file(QStringLiteral("RAW")), album, AlbumName);
        const FolderImport::Summary summary = runAll(import.value());
        QCOMPARE(summary.added, 0);
        QCOMPARE(summary.fromRawPreview, 0);
        QCOMPARE(summary.failure, qt_error_string(ENOSPC));
        QCOMPARE(QFileInfo(album).size(), 0);
        QVERIFY(!QFileInfo::exists(PhotoPath(AlbumName, 1)));
    }

    void folderWithoutPhotos()
    {
        TestFolder folder;
        folder.write(QStringLiteral("vuota/leggimi.txt"), "testo");
        auto import = FolderImport::open(folder.file(QStringLiteral("vuota")), folder.file(QStringLiteral("a.alb")), AlbumName);
        QVERIFY(import);
        QCOMPARE(import->fileCount(), 0);
        QCOMPARE(import->phase(), FolderImport::Phase::Done);
        QVERIFY(!FolderImport::open(folder.file(QStringLiteral("assente")), folder.file(QStringLiteral("a.alb")), AlbumName));
    }
};

QTEST_GUILESS_MAIN(TestFolderImport)
#include "tst_folderimport.moc"
