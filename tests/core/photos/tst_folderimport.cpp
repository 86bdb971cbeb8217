// A folder of photos becomes cards of an album: in shooting order, with date and camera from the
// photos, their photos stored byte for byte, nothing imported twice, and the album valid after
// every step, whether the import ends, is cancelled or fails.
#include "core/photos/FolderImport.h"

#include "core/editor/CardPhoto.h"
#include "core/store/AlbumFile.h"
#include "core/store/StorePaths.h"

#include "Photos.h"
#include "TestFolder.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace confettia;
using namespace confettia::test;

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
