// Every file the program replaces (photos, exports, settings, copies) is written whole beside its
// place and only then takes its name: the bytes arrive exactly, and a failure leaves what was there.
#include "core/system/FileSync.h"

#include "TestFolder.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>

using namespace confettia;
using namespace confettia::test;

namespace {
QByteArray noise(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char &c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

// Names in the folder other than `except`: a temporary file left behind would show here.
QStringList othersIn(const QString &folder, const QString &except)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(except);
    return names;
}
} // namespace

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
        QDir().mkpath(folder.file(QStringLiteral("a")));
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
            to = folder.file(QStringLiteral("a/copia.jpg/dentro.jpg"));
        }
        bool sourceFailed = !expectSourceFailed;
        const Status copied = copyFileReplacing(from, to, &sourceFailed);
        QVERIFY(!copied);
        QVERIFY(!copied.error().isEmpty());
        QCOMPARE(sourceFailed, expectSourceFailed);
        QCOMPARE(folder.read(QStringLiteral("a/copia.jpg")), QByteArray("vecchio"));
        QCOMPARE(othersIn(folder.file(QStringLiteral("a")), QStringLiteral("copia.jpg")),
                 obstacle == QLatin1String("target is a folder") ? QStringList{QStringLiteral("cartella.jpg")} : QStringList());
    }

    void contentThatFailsKeepsTheOldFile()
    {
        TestFolder folder;
        const QString path = folder.write(QStringLiteral("a/impostazioni.ini"), "vecchio");
        const Status written = writeFileReplacing(path, [](QIODevice &file) {
            file.write("metà del nuovo");
            return Status::failure(QStringLiteral("interrotto"));
        });
        QCOMPARE(written.error(), QStringLiteral("interrotto"));
        QCOMPARE(folder.read(QStringLiteral("a/impostazioni.ini")), QByteArray("vecchio"));
        QCOMPARE(othersIn(folder.file(QStringLiteral("a")), QStringLiteral("impostazioni.ini")), QStringList());

        QVERIFY(writeFileReplacing(path, QByteArray("nuovo")));
        QCOMPARE(folder.read(QStringLiteral("a/impostazioni.ini")), QByteArray("nuovo"));
    }
};

QTEST_GUILESS_MAIN(TestFileSync)
#include "tst_filesync.moc"
