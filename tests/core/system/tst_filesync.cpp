// Every file the program replaces (photos, exports, settings, copies) is written whole beside its
// place and only then takes its name: the bytes arrive exactly, and a failure leaves what was there.
#include "core/system/FileSync.h"

#include "TestFolder.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTest>

#include <cerrno>

using namespace confettia;
using namespace confettia::test;

namespace {
// The seed is fixed, so each run gets the same bytes and a failure can be repeated. Values go over
// the whole range 0 to 255, zeros and line ends among them, so a copy that treated the content as
// text would show. Size 0 gives an empty array.
QByteArray noise(qsizetype size)
{
    // The bytes are undefined until the loop has filled each of them.
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char &c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

// Names in the folder other than `except`: a temporary file left behind would show here.
QStringList othersIn(const QString &folder, const QString &except)
{
    // Hidden entries are listed too, or a temporary file whose name starts with a dot would go
    // unnoticed.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(except);
    return names;
}
} // namespace

// Each test works in a TestFolder of its own, so what one row leaves on disk can't change the
// listing that another row checks.
class TestFileSync : public QObject
{
    Q_OBJECT
private slots:
    void copiesExactly_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("empty file") << qsizetype(0) << false;
        QTest::newRow("small, new") << qsizetype(100) << false;
        // 3 * 1024 * 1024 + 17 is 3145745 bytes: the odd 17 leave a last block that is only partly
        // filled, where a copy in blocks could lose or add bytes.
        QTest::newRow("several blocks, over an old file") << qsizetype(3 * 1024 * 1024 + 17) << true;
    }
    void copiesExactly()
    {
        QFETCH(qsizetype, size);
        QFETCH(bool, targetExists);
        TestFolder folder;
        const QByteArray content = noise(size);
        const QString from = folder.write(QStringLiteral("da/foto.jpg"), content);
        if (targetExists)
            folder.write(QStringLiteral("a/copia.jpg"), "vecchio contenuto più lungo di niente");
        // In the rows without an old file nothing has been written to "a" yet. mkpath also
        // succeeds on a folder that exists, so both kinds of row can call it.
        QDir().mkpath(folder.file(QStringLiteral("a")));
        // Starts with the wrong answer: the check below passes only if the copy itself sets it to
        // false.
        bool sourceFailed = true;
        QVERIFY(copyFileReplacing(from, folder.file(QStringLiteral("a/copia.jpg")), &sourceFailed));
        QVERIFY(!sourceFailed);
        QCOMPARE(folder.read(QStringLiteral("a/copia.jpg")), content);
        QCOMPARE(othersIn(folder.file(QStringLiteral("a")), QStringLiteral("copia.jpg")), QStringList());
    }

    // A failure says so, and what the target held stays as it was, with no temporary file left.
    void failuresKeepTheOldFile_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("source missing") << "source missing";
        QTest::newRow("source is a folder") << "source is a folder";
        QTest::newRow("target is a folder") << "target is a folder";
        QTest::newRow("target's folder is a file") << "target's folder is a file";
    }
    void failuresKeepTheOldFile()
    {
        QFETCH(QString, obstacle);
        TestFolder folder;
        QString from = folder.write(QStringLiteral("foto.jpg"), "nuovo");
        QString to = folder.write(QStringLiteral("a/copia.jpg"), "vecchio");
        bool expectSourceFailed = false;
        if (obstacle == QLatin1String("source missing")) {
            from = folder.file(QStringLiteral("assente.jpg"));
            expectSourceFailed = true;
        } else if (obstacle == QLatin1String("source is a folder")) {
            from = folder.file(QStringLiteral("cartella"));
            QDir().mkpath(from);
            expectSourceFailed = true;
        } else if (obstacle == QLatin1String("target is a folder")) {
            to = folder.file(QStringLiteral("a/cartella.jpg"));
            QDir().mkpath(to);
        } else {
            // "copia.jpg" is an ordinary file here, so no folder of that name can be made and
            // nothing can be created beneath it.
            to = folder.file(QStringLiteral("a/copia.jpg/dentro.jpg"));
        }
        // Set to the opposite of what is expected, so a copy that fails without reporting which
        // side failed is caught in both directions.
        bool sourceFailed = !expectSourceFailed;
        const Status copied = copyFileReplacing(from, to, &sourceFailed);
        QVERIFY(!copied);
        QVERIFY(!copied.error().isEmpty());
        QCOMPARE(sourceFailed, expectSourceFailed);
        QCOMPARE(folder.read(QStringLiteral("a/copia.jpg")), QByteArray("vecchio"));
        // The listing includes folders, so where the target is a folder that folder must still be
        // there, and alone.
        QCOMPARE(othersIn(folder.file(QStringLiteral("a")), QStringLiteral("copia.jpg")),
                 obstacle == QLatin1String("target is a folder") ? QStringList{QStringLiteral("cartella.jpg")} : QStringList());
    }

    void contentThatFailsKeepsTheOldFile()
    {
        TestFolder folder;
        const QString path = folder.write(QStringLiteral("a/impostazioni.ini"), "vecchio");
        // The callback has already written bytes when it reports the failure. They must not reach
        // the real file, and its own text "interrotto" must come back unchanged.
        const Status written = writeFileReplacing(path, [](QIODevice &file) {
            file.write("metà del nuovo");
            return Status::failure(QStringLiteral("interrotto"));
        });
        QCOMPARE(written.error(), QStringLiteral("interrotto"));
        QCOMPARE(folder.read(QStringLiteral("a/impostazioni.ini")), QByteArray("vecchio"));
        QCOMPARE(othersIn(folder.file(QStringLiteral("a")), QStringLiteral("impostazioni.ini")), QStringList());

        // The same path can be written afterwards: the failed attempt leaves nothing behind that
        // blocks the next one.
        QVERIFY(writeFileReplacing(path, QByteArray("nuovo")));
        QCOMPARE(folder.read(QStringLiteral("a/impostazioni.ini")), QByteArray("nuovo"));
    }

    // On a disk that fills up, the system takes part of a write and refuses the rest: the failure
    // comes back with the system's own text for a full disk (not Qt's "Unknown error"), and the old
    // file stays whole.
    void fullDiskGivesTheSystemsText_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<qint64>("room");
        // The content is 5000 bytes, so with room for 1000 the first part is accepted and the rest
        // refused; with room for 0 the first byte already fails.
        QTest::newRow("one write, part of it fits") << "content" << qint64(1000);
        QTest::newRow("one write, disk already full") << "content" << qint64(0);
        QTest::newRow("many small writes") << "small writes" << qint64(1000);
        QTest::newRow("picture writer") << "picture" << qint64(1000);
        QTest::newRow("copy of a file") << "copy" << qint64(1000);
    }
    void fullDiskGivesTheSystemsText()
    {
        QFETCH(QString, writer);
        QFETCH(qint64, room);
        TestFolder folder;
        const QByteArray content = noise(5000);
        const QString from = folder.write(QStringLiteral("foto.jpg"), content);
        const QString path = folder.write(QStringLiteral("a/foto.bmp"), "vecchio");
        Status written;
        {
            // The source and the old file are written before the limit starts, and the scope ends
            // before the results are checked, so only the write under test meets the full disk.
            const DiskRoomLimit limit(room);
            if (writer == QLatin1String("content")) {
                written = writeFileReplacing(path, content);
            } else if (writer == QLatin1String("small writes")) {
                written = writeFileReplacing(path, [&content](QIODevice &file) {
                    // Fifty writes of 100 bytes, each checked for its length: the first that falls
                    // short ends the callback with the device's own text.
                    for (qsizetype at = 0; at < content.size(); at += 100) {
                        if (file.write(content.mid(at, 100)) != 100)
                            return Status::failure(file.errorString());
                    }
                    return Status();
                });
            } else if (writer == QLatin1String("picture")) {
                // The writer reports only that the device failed.
                QImage picture(60, 60, QImage::Format_RGB32);
                // An uncompressed BMP of 60 x 60 pixels needs at least 60 * 60 * 3 = 10800 bytes,
                // far more than the room of 1000.
                picture.fill(Qt::darkRed);
                written = writeFileReplacing(path, [&picture](QIODevice &file) {
                    QImageWriter pictureWriter(&file, "bmp");
                    // This text is not the one expected in the end: where the device itself
                    // failed, writeFileReplacing has to report the system's reason instead of the
                    // callback's.
                    return pictureWriter.write(picture) ? Status() : Status::failure(pictureWriter.errorString());
                });
            } else {
                // The source can be read in full and only the target runs out of room, so the copy
                // must set this to false.
                bool sourceFailed = true;
                written = copyFileReplacing(from, path, &sourceFailed);
                QVERIFY(!sourceFailed);
            }
        }
        QVERIFY(!written);
        // Asked of the system, not spelt out, because its wording depends on the platform and the
        // language.
        QCOMPARE(written.error(), qt_error_string(ENOSPC));
        QCOMPARE(folder.read(QStringLiteral("a/foto.bmp")), QByteArray("vecchio"));
        QCOMPARE(othersIn(folder.file(QStringLiteral("a")), QStringLiteral("foto.bmp")), QStringList());

        // The room is back once the limit is gone.
        QVERIFY(writeFileReplacing(path, content));
        QCOMPARE(folder.read(QStringLiteral("a/foto.bmp")), content);
    }
};

QTEST_GUILESS_MAIN(TestFileSync)
#include "tst_filesync.moc"
