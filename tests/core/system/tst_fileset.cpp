// A set of files (the lab's spreads, a gallery) reaches its folder whole or not at all: after a
// commit the folder holds exactly the new set and what else it held; after a cancel, a failed
// write or a commit broken at any step, exactly what it held before, with no temporary file.
#include "core/system/FileSet.h"

#include "core/system/FileSync.h"

#include "TestFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QTest>

#include <cerrno>

using namespace confettia;
using namespace confettia::test;

namespace {

using Snapshot = FolderSnapshot;

QStringList folders(const QString &folder)
{
    QStringList all;
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        all << QDir(folder).relativeFilePath(it.next());
    all.sort();
    return all;
}

// An older set of `count` spreads, "album_01.jpg"..., each holding "old N", and a file of the user's.
Snapshot olderSet(const TestFolder &folder, int count)
{
    for (int i = 1; i <= count; ++i)
        folder.write(QStringLiteral("lab/album_%1.jpg").arg(i, 2, 10, QLatin1Char('0')), "old " + QByteArray::number(i));
    folder.write(QStringLiteral("lab/note del fotografo.txt"), "mie note");
    return folderSnapshot(folder.file(QStringLiteral("lab")));
}

QString spreadName(int i)
{
    return QStringLiteral("album_%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
}

QStringList spreadNames(int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << spreadName(i);
    return names;
}

} // namespace

class TestFileSet : public QObject
{
    Q_OBJECT
private slots:
    // A new set over an older one of another length: the new files, the older ones the new set
    // does not replace taken away, the user's own file kept.
    void commitLeavesExactlyTheNewSet_data()
    {
        QTest::addColumn<int>("older");
        QTest::addColumn<int>("newer");
        QTest::newRow("empty folder") << 0 << 3;
        QTest::newRow("shorter set over a longer one") << 16 << 13;
        QTest::newRow("longer set over a shorter one") << 3 << 5;
    }
    void commitLeavesExactlyTheNewSet()
    {
        QFETCH(int, older);
        QFETCH(int, newer);
        TestFolder test;
        olderSet(test, older);
        const QString lab = test.file(QStringLiteral("lab"));
        FileSetWriter set(lab);
        for (int i = 1; i <= newer; ++i)
            QVERIFY(set.write(spreadName(i), "new " + QByteArray::number(i)));
        // Until the commit the folder shows nothing of the new set.
        QCOMPARE(folderSnapshot(lab).value(spreadName(1)), older >= 1 ? QByteArray("old 1") : QByteArray());
        QVERIFY(set.commit(spreadNames(1, older)));
        Snapshot expected;
        for (int i = 1; i <= newer; ++i)
            expected.insert(spreadName(i), "new " + QByteArray::number(i));
        expected.insert(QStringLiteral("note del fotografo.txt"), "mie note");
        QCOMPARE(folderSnapshot(lab), expected);
    }

    // A cancel (the set abandoned, or the writer gone without a commit) and a failed write leave
    // the older set as it was.
    void unfinishedSetLeavesTheFolder_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("abandoned") << "abandon";
        QTest::newRow("writer gone without a commit") << "gone";
        QTest::newRow("disk full at the third file") << "full";
    }
    void unfinishedSetLeavesTheFolder()
    {
        QFETCH(QString, how);
        TestFolder test;
        const Snapshot before = olderSet(test, 5);
        const QString lab = test.file(QStringLiteral("lab"));
        {
            FileSetWriter set(lab);
            QVERIFY(set.write(spreadName(1), QByteArray(1000, 'a')));
            QVERIFY(set.write(spreadName(2), QByteArray(1000, 'b')));
            if (how == QLatin1String("full")) {
                const DiskRoomLimit disk(500);
                const Status third = set.write(spreadName(3), QByteArray(1000, 'c'));
                QVERIFY(!third);
                QCOMPARE(third.error(), qt_error_string(ENOSPC));
                set.abandon();
            } else if (how == QLatin1String("abandon")) {
                set.abandon();
            }
            if (how != QLatin1String("gone"))
                QCOMPARE(folderSnapshot(lab), before);
        }
        QCOMPARE(folderSnapshot(lab), before);
    }

    // A commit broken at any of its renames (moving the older files aside, putting the new ones in
    // place) puts everything back.
    void brokenCommitPutsEverythingBack_data()
    {
        QTest::addColumn<int>("failingRename");
        // 4 older files are set aside (renames 1-4), then 3 new ones put in place (5-7).
        QTest::newRow("first older file") << 1;
        QTest::newRow("last older file") << 4;
        QTest::newRow("first new file") << 5;
        QTest::newRow("last new file") << 7;
    }
    void brokenCommitPutsEverythingBack()
    {
        QFETCH(int, failingRename);
        TestFolder test;
        const Snapshot before = olderSet(test, 4);
        const QString lab = test.file(QStringLiteral("lab"));
        FileSetWriter set(lab);
        for (int i = 1; i <= 3; ++i)
            QVERIFY(set.write(spreadName(i), "new"));
        const FileSetRenameFailure failure(failingRename);
        const Status committed = set.commit(spreadNames(1, 4));
        QVERIFY(!committed);
        QCOMPARE(committed.error(), qt_error_string(EACCES));
        QCOMPARE(folderSnapshot(lab), before);
    }

    // A folder where a member's file goes stops the set before anything moves; a folder among the
    // leftovers is not the program's and stays.
    void foldersInTheWay()
    {
        TestFolder test;
        olderSet(test, 3);
        const QString lab = test.file(QStringLiteral("lab"));
        QVERIFY(QFile::remove(QDir(lab).filePath(spreadName(2))));
        QVERIFY(QDir().mkpath(QDir(lab).filePath(spreadName(2))));
        Snapshot before = folderSnapshot(lab);
        {
            FileSetWriter set(lab);
            QVERIFY(set.write(spreadName(1), "new"));
            QVERIFY(set.write(spreadName(2), "new"));
            const Status committed = set.commit(spreadNames(1, 3));
            QVERIFY(!committed);
            QVERIFY2(committed.error().contains(QDir::toNativeSeparators(QDir(lab).filePath(spreadName(2)))),
                     qPrintable(committed.error()));
            QCOMPARE(folderSnapshot(lab), before);
        }
        FileSetWriter set(lab);
        QVERIFY(set.write(spreadName(1), "new"));
        QVERIFY(set.commit(spreadNames(1, 3)));
        QCOMPARE(folderSnapshot(lab).keys(), QStringList({spreadName(1), QStringLiteral("note del fotografo.txt")}));
        QVERIFY(QFileInfo(QDir(lab).filePath(spreadName(2))).isDir());
    }

    // Members in folders of their own: the folders are made for the set, and go again with it
    // when it is not kept.
    void membersInFolders()
    {
        TestFolder test;
        const QString gallery = test.file(QStringLiteral("Gallerie/Sposi"));
        {
            FileSetWriter set(gallery);
            QVERIFY(set.write(QStringLiteral("foto/a.jpg"), "A"));
            QVERIFY(set.write(QStringLiteral("miniature/a.jpg"), "a"));
        }
        QVERIFY(!QFileInfo::exists(test.file(QStringLiteral("Gallerie"))));

        FileSetWriter set(gallery);
        QVERIFY(set.write(QStringLiteral("index.html"), "<html>"));
        QVERIFY(set.write(QStringLiteral("foto/a.jpg"), "A"));
        QVERIFY(set.commit());
        QCOMPARE(folderSnapshot(gallery), (Snapshot{{QStringLiteral("foto/a.jpg"), "A"}, {QStringLiteral("index.html"), "<html>"}}));
        QCOMPARE(folders(gallery), QStringList{QStringLiteral("foto")});
    }
};

QTEST_GUILESS_MAIN(TestFileSet)
#include "tst_fileset.moc"
