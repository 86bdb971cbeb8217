// The album catalogue without windows: list order, name checks, creating and deleting album files.
#include "TestFolder.h"
#include "core/store/AlbumCatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace confettia;
using confettia::test::TestFolder;

// Runs AlbumCatalogue against test folders and plain strings, checking the returned values and,
// after create and remove, what is left on disk. Qt Test pairs each slot with the one of the same
// name ending in _data: the latter fills a table, the former runs once per row and fetches the
// columns by name. Two forms of text are kept apart: a name has no added ending and goes to
// checkName, exists and create, while a line is the file name with its ending, as albumLines
// returns it, and goes to remove, fileOfLine and nameOfLine. Calls that can fail return a Status
// or Result, tested through ok() and error().
class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void compareNames_data();
    void compareNames();
    void albumLinesSortedAndOnlyAlbumFiles();
    void albumLinesOfEmptyFolder();
    void albumLinesFailWhenFolderCannotBeListed_data();
    void albumLinesFailWhenFolderCannotBeListed();
    void albumLinesKeepBlanksAtEnds();
    void checkName_data();
    void checkName();
    void existsIgnoresCaseOfLettersOnly_data();
    void existsIgnoresCaseOfLettersOnly();
    void createMakesEmptyFile();
    void createFails_data();
    void createFails();
    void removeDeletesOnlyTheAlbumFile();
    void removeFailsForMissingFile();
    void removeActsOnExactlyTheListedFile_data();
    void removeActsOnExactlyTheListedFile();
    void fileOfLine_data();
    void fileOfLine();
    void nameOfLine_data();
    void nameOfLine();
};

// The order column holds the exact result expected, -1, 0 or 1, not just its sign, because the
// test compares it for equality.
void TestCatalogue::compareNames_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");

    QTest::newRow("same letters, other case") << "anna.alb" << "Anna.alb" << 0;
    QTest::newRow("identical") << "Sposi 2021" << "Sposi 2021" << 0;
    // By raw code B (0x42) would come before a (0x61); folded, it is B against A, so the result is
    // 1.
    QTest::newRow("capital after small letter") << "B" << "a" << 1;
    // Tells the direction of folding: _ is 0x5F, above Z (0x5A) but below z (0x7A), so folding to
    // small letters would give -1 here.
    QTest::newRow("letters fold to capitals, so _ follows them") << "a_b" << "azb" << 1;
    QTest::newRow("blank before digit") << "Sposi 2021" << "Sposi2021" << -1;
    QTest::newRow("prefix first") << "ab" << "abc" << -1;
    QTest::newRow("accented capital after Z") << "Zeta" << "\u00C8lite" << -1;
    QTest::newRow("accented small after z") << "zeta" << "\u00E8lite" << -1;
    // Only the unaccented letters fold: è (U+00E8) stays above È (U+00C8), where full Unicode
    // folding would give 0.
    QTest::newRow("accented letters are not folded") << "\u00E8lite" << "\u00C8lite" << 1;
}

void TestCatalogue::compareNames()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    QCOMPARE(AlbumCatalogue::compareNames(a, b), order);
    // Swapping the arguments must flip the sign, or a sort using this comparison would have no
    // consistent order. Each row thus tests both directions.
    QCOMPARE(AlbumCatalogue::compareNames(b, a), -order);
    QCOMPARE(AlbumCatalogue::sameName(a, b), order == 0);
}

// Expects nine lines from nine album files, which needs a file system that keeps anna.alb and
// Anna.alb apart as two files.
void TestCatalogue::albumLinesSortedAndOnlyAlbumFiles()
{
    TestFolder folder;
    for (const char *name : {"zeta.alb", "anna.alb", "\u00C8lite.alb", "beta.alb", "Anna.alb", "Beta 2.alb",
                             "a_b.alb", "azb.alb", "UPPER.ALB"})
        folder.write(QString::fromUtf8(name), {});
    // Not albums: other kinds of file, a folder with the ending, files inside subfolders.
    folder.write(QStringLiteral("note.txt"), "x");
    // Ends in the letters alb but has no dot before them, so matching the bare letters would
    // wrongly list it.
    folder.write(QStringLiteral("albalb"), "x");
    folder.write(QStringLiteral("foto.alb.txt"), "x");
    folder.write(QStringLiteral("unins000.dll"), "x");
    folder.write(QStringLiteral("Album_Fotografico/interno.alb"), {});
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("cartella.alb")));

    const QStringList lines = AlbumCatalogue::albumLines(folder.path()).value();

    // anna.alb and Anna.alb are one name for the order: either may come first, but together.
    QCOMPARE(lines.size(), 9);
    // The two names compare as equal, so their mutual order is left open; comparing a set of the
    // first two lines accepts either one.
    QCOMPARE(QSet<QString>(lines.begin(), lines.begin() + 2), (QSet<QString>{"anna.alb", "Anna.alb"}));
    const QStringList rest = lines.mid(2);
    // The ending takes part in the comparison: "Beta 2.alb" precedes "beta.alb" because the first
    // difference is a blank (0x20) against a dot (0x2E). Likewise azb precedes a_b, since Z is
    // below _.
    QCOMPARE(rest, (QStringList{"azb.alb", "a_b.alb", "Beta 2.alb", "beta.alb", "UPPER.ALB", "zeta.alb",
                                QStringLiteral("\u00C8lite.alb")}));
}

// An empty folder is a success with no lines, unlike a folder that cannot be listed, which must
// give an error.
void TestCatalogue::albumLinesOfEmptyFolder()
{
    TestFolder folder;
    QVERIFY(AlbumCatalogue::albumLines(folder.path()).value().isEmpty());
}

void TestCatalogue::checkName_data()
{
    QTest::addColumn<QString>("name");
    // The enum travels as an int, a type Qt Test can already store in a table and print when a
    // comparison fails.
    QTest::addColumn<int>("check");
    const int ok = int(AlbumCatalogue::NameCheck::Ok);
    const int empty = int(AlbumCatalogue::NameCheck::Empty);
    const int unsafe = int(AlbumCatalogue::NameCheck::Unsafe);

    QTest::newRow("plain") << "Sposi 2021" << ok;
    // Accepted because the ending is added regardless: the album a.alb is stored as a.alb.alb.
    QTest::newRow("with its own ending") << "a.alb" << ok;
    QTest::newRow("vertical bar") << "Anna|Marco" << ok;
    QTest::newRow("accented") << QStringLiteral("Citt\u00E0") << ok;
    // Only one dot and two dots are refused as whole names; a longer run of dots is an ordinary
    // file name.
    QTest::newRow("three dots") << "..." << ok;
    QTest::newRow("empty") << "" << empty;
    QTest::newRow("dot") << "." << unsafe;
    QTest::newRow("dot dot") << ".." << unsafe;
    QTest::newRow("up a folder") << "../x" << unsafe;
    QTest::newRow("slash") << "a/b" << unsafe;
    QTest::newRow("backslash") << "a\\b" << unsafe;
    QTest::newRow("tab") << "a\tb" << unsafe;
    QTest::newRow("line break") << "a\nb" << unsafe;
    // Delete is 0x7F, above the printable ASCII characters, so a check for codes below 0x20 alone
    // would let it through.
    QTest::newRow("delete") << "a\x7f" << unsafe;
    // U+0085 lies in the second block of control characters, U+0080 to U+009F, beyond ASCII
    // altogether.
    QTest::newRow("C1 control") << QStringLiteral("a\u0085") << unsafe;
}

void TestCatalogue::checkName()
{
    QFETCH(QString, name);
    QFETCH(int, check);
    QCOMPARE(int(AlbumCatalogue::checkName(name)), check);
}

void TestCatalogue::existsIgnoresCaseOfLettersOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("as stored") << "Sposi 2021" << true;
    QTest::newRow("capitals") << "SPOSI 2021" << true;
    QTest::newRow("small letters") << "sposi 2021" << true;
    QTest::newRow("shorter") << "Sposi" << false;
    // The argument is a name, not a line: this one would stand for the file "Sposi 2021.alb.alb",
    // which is not there.
    QTest::newRow("with the ending") << "Sposi 2021.alb" << false;
    QTest::newRow("a folder is no album") << "Cartella" << false;
    QTest::newRow("other kind of file") << "note" << false;
    // CITT matches Citt by folding, while à must match exactly; the next row changes only that
    // letter to À and is no longer found.
    QTest::newRow("a-z folded, accented letter as stored") << "CITT\u00E0" << true;
    QTest::newRow("accented letters do not fold") << "CITT\u00C0" << false;
}

void TestCatalogue::existsIgnoresCaseOfLettersOnly()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    TestFolder folder;
    folder.write(QStringLiteral("Sposi 2021.alb"), {});
    folder.write(QStringLiteral("note.txt"), {});
    folder.write(QStringLiteral("Citt\u00E0.alb"), {});
    // Has the album ending but is a folder, so a test of the name alone would take it for an
    // album.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Cartella.alb")));
    QCOMPARE(AlbumCatalogue::exists(folder.path(), name), exists);
}

void TestCatalogue::createMakesEmptyFile()
{
    TestFolder folder;
    const Status made = AlbumCatalogue::create(folder.path(), QStringLiteral("a.alb"));
    QVERIFY2(made.ok(), qPrintable(made.error()));
    // The ending is appended even to a name that already has one, so the line listed for this
    // album is a.alb.alb.
    const QFileInfo file(folder.file(QStringLiteral("a.alb.alb")));
    QVERIFY(file.isFile());
    QCOMPARE(file.size(), 0);
    QCOMPARE(AlbumCatalogue::albumLines(folder.path()).value(), QStringList{"a.alb.alb"});
}

void TestCatalogue::createFails_data()
{
    QTest::addColumn<QString>("blocker"); // what stands in the way
    QTest::newRow("a folder of that name") << "folder";
    QTest::newRow("the album already exists") << "album";
    QTest::newRow("the program folder is a file") << "parent";
}

void TestCatalogue::createFails()
{
    QFETCH(QString, blocker);
    TestFolder test;
    // Starts as the test folder; the "parent" case replaces it with the path of a plain file,
    // inside which nothing can be created.
    QString folder = test.path();
    if (blocker == QLatin1String("folder"))
        QVERIFY(QDir(folder).mkdir(QStringLiteral("Sposi.alb")));
    else if (blocker == QLatin1String("album"))
        test.write(QStringLiteral("Sposi.alb"), "cards");
    else
        folder = test.write(QStringLiteral("file"), "x");

    const Status made = AlbumCatalogue::create(folder, QStringLiteral("Sposi"));
    QVERIFY(!made.ok());
    QVERIFY(!made.error().isEmpty());

    // A failed create must also leave whatever blocked it as it was: the folder still a folder,
    // the file with its old bytes.
    if (blocker == QLatin1String("folder"))
        QVERIFY(QFileInfo(test.file(QStringLiteral("Sposi.alb"))).isDir());
    else if (blocker == QLatin1String("album"))
        QCOMPARE(test.read(QStringLiteral("Sposi.alb")), QByteArray("cards")); // an album is never emptied
    else
        QCOMPARE(test.read(QStringLiteral("file")), QByteArray("x"));
}

// The neighbours share the start of the album's name or lie in subfolders, so removal by pattern,
// or of the photos and attachments along with the album, would show up here.
void TestCatalogue::removeDeletesOnlyTheAlbumFile()
{
    TestFolder folder;
    folder.write(QStringLiteral("Sposi.alb"), "cards");
    folder.write(QStringLiteral("Sposi.alb.txt"), "x");
    folder.write(QStringLiteral("Album_Fotografico/Sposi_Foto_1.jpg"), "jpeg");
    folder.write(QStringLiteral("Documenti_Allegati/menu.pdf"), "pdf");

    const Status removed = AlbumCatalogue::remove(folder.path(), QStringLiteral("Sposi.alb"));
    QVERIFY2(removed.ok(), qPrintable(removed.error()));
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("Sposi.alb"))));
    QVERIFY(QFileInfo::exists(folder.file(QStringLiteral("Sposi.alb.txt"))));
    QVERIFY(QFileInfo::exists(folder.file(QStringLiteral("Album_Fotografico/Sposi_Foto_1.jpg"))));
    QVERIFY(QFileInfo::exists(folder.file(QStringLiteral("Documenti_Allegati/menu.pdf"))));
}

void TestCatalogue::removeFailsForMissingFile()
{
    TestFolder folder;
    const Status removed = AlbumCatalogue::remove(folder.path(), QStringLiteral("Sparito.alb"));
    QVERIFY(!removed.ok());
    QVERIFY(!removed.error().isEmpty());
}

// The three file names differ only in blanks. If the line were trimmed on the way to the disk, "
// x.alb" would delete x.alb instead.
void TestCatalogue::removeActsOnExactlyTheListedFile_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("left");
    const QStringList all = {"x.alb", " x.alb", "x .alb"};
    QTest::newRow("blank before the name") << " x.alb" << QStringList{"x.alb", "x .alb"};
    QTest::newRow("blank before the ending") << "x .alb" << QStringList{"x.alb", " x.alb"};
    QTest::newRow("plain name") << "x.alb" << QStringList{" x.alb", "x .alb"};
}

void TestCatalogue::removeActsOnExactlyTheListedFile()
{
    QFETCH(QString, line);
    QFETCH(QStringList, left);
    TestFolder folder;
    // Each file holds its own name as content, so the reads at the end prove that the remaining
    // files are both present and unchanged.
    for (const QString &name : {QStringLiteral("x.alb"), QStringLiteral(" x.alb"), QStringLiteral("x .alb")})
        folder.write(name, name.toUtf8());

    const Status removed = AlbumCatalogue::remove(folder.path(), line);
    QVERIFY2(removed.ok(), qPrintable(removed.error()));
    QVERIFY(!QFileInfo::exists(folder.file(line)));
    for (const QString &name : left)
        QCOMPARE(folder.read(name), name.toUtf8());
}

void TestCatalogue::fileOfLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("file"); // inside the folder; empty for no file
    QTest::newRow("plain") << "Sposi.alb" << "Sposi.alb";
    QTest::newRow("blanks kept") << " Sposi.alb" << " Sposi.alb";
    QTest::newRow("a path is no line") << "../Sposi.alb" << "";
    // The backslash is refused on every platform, even where it is a legal character in a file
    // name.
    QTest::newRow("a Windows path is no line") << "..\\Sposi.alb" << "";
    QTest::newRow("empty") << "" << "";
}

void TestCatalogue::fileOfLine()
{
    QFETCH(QString, line);
    QFETCH(QString, file);
    const QString folder = QDir::tempPath();
    // No album file is created here: the line is only turned into a path. QCOMPARE treats null and
    // empty strings as equal, so either passes for a refused line.
    QCOMPARE(AlbumCatalogue::fileOfLine(folder, line), file.isEmpty() ? QString() : QDir(folder).filePath(file));
}

void TestCatalogue::albumLinesFailWhenFolderCannotBeListed_data()
{
    QTest::addColumn<bool>("folderIsFile");
    QTest::newRow("the program folder is a file") << true;
    QTest::newRow("the program folder is gone") << false;
}

void TestCatalogue::albumLinesFailWhenFolderCannotBeListed()
{
    QFETCH(bool, folderIsFile);
    TestFolder test;
    // write() puts a plain file where the folder should be; file() only names a path, so "gone"
    // does not exist.
    const QString folder = folderIsFile ? test.write(QStringLiteral("file"), "x") : test.file(QStringLiteral("gone"));
    const Result<QStringList> lines = AlbumCatalogue::albumLines(folder);
    QVERIFY(!lines.ok());
    QVERIFY(!lines.error().isEmpty());
}

void TestCatalogue::albumLinesKeepBlanksAtEnds()
{
    TestFolder folder;
    folder.write(QStringLiteral(" x.alb"), "");
    folder.write(QStringLiteral("x.alb"), "");
    // Blanks are kept and count in the order: 0x20 sorts before x, so " x.alb" comes first.
    QCOMPARE(AlbumCatalogue::albumLines(folder.path()).value(), (QStringList{" x.alb", "x.alb"}));
}

void TestCatalogue::nameOfLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Sposi 2021.alb" << "Sposi 2021";
    // Only the last ending comes off, which undoes what create added: a.alb.alb gives back a.alb.
    QTest::newRow("name with its own ending") << "a.alb.alb" << "a.alb";
    // The ending is recognised in capitals too, matching albumLines, which lists UPPER.ALB as an
    // album.
    QTest::newRow("capital ending") << "UPPER.ALB" << "UPPER";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks at the ends are part of the name") << " x .alb" << " x ";
}

void TestCatalogue::nameOfLine()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    QCOMPARE(AlbumCatalogue::nameOfLine(line), name);
}

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
