/*
 * Exercises the password check and the password change on real files, so that both the answer and
 * the bytes left on disk are tested. A TestFolder has to exist before the store is used, because
 * it decides where the store path points. From there a test writes the store as raw bytes, calls
 * CheckPassword or StorePassword, and reads the file back. CheckPassword may only read;
 * StorePassword may touch the value line and nothing else, and on failure nothing at all. No state
 * passes from one test to the next except through the program folder's path, which the next
 * TestFolder sets again.
 */
#include "StoreFixtures.h"
#include "TestFolder.h"
#include "core/access/Crypt.h"
#include "core/access/IniFile.h"
#include "core/access/PasswordStore.h"
#include "core/system/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace confettia;
using namespace confettia::test;
using Check = PasswordStore::Check;

// QTest keeps column values as meta types, so addColumn and QFETCH need this for Check. The macro
// has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(PasswordStore::Check)

namespace {
// "CONFETTIA" scrambled: the value most cases start from.
const QByteArray Confettia = "79B1AEC34A5455238E";
} // namespace

// QTest runs the private slots in the order declared, and a slot ending in _data fills the table
// for the slot of the same name without that ending. Renaming one of a pair without the other
// leaves the test with no rows to fetch.
class TestPasswordStore : public QObject
{
    Q_OBJECT

private slots:
    void storeIsInTheProgramFolder();
    void checkPassword_data();
    void checkPassword();
    void storeIsReadAfreshAtEveryCheck();
    void storeKeepsTheRestOfTheFile_data();
    void storeKeepsTheRestOfTheFile();
    void storesTheCanonicalForm_data();
    void storesTheCanonicalForm();
    void writeFailureLeavesTheStore_data();
    void writeFailureLeavesTheStore();
    void unwritableStoreKeepsTheOldPassword();
};

// The two paths are compared as QFileInfo, which asks whether they mean the same file, so a
// different spelling of one path does not fail the test.
void TestPasswordStore::storeIsInTheProgramFolder()
{
    TestFolder folder;
    QCOMPARE(QFileInfo(PasswordStore::storePath()), QFileInfo(folder.file(StoreName)));
}

// The rows divide into three outcomes. Match needs equal text after both sides are normalised,
// NoMatch also covers a store with no value to compare, and Failure is kept for a value that is
// present but cannot be decoded.
void TestPasswordStore::checkPassword_data()
{
    QTest::addColumn<QByteArray>("store"); // a null array: no store file at all
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Check>("expected");

    const QByteArray store = storeWithValue(Confettia);
    QTest::newRow("lower case") << store << QStringLiteral("confettia") << Check::Match;
    QTest::newRow("capitals") << store << QStringLiteral("CONFETTIA") << Check::Match;
    QTest::newRow("mixed") << store << QStringLiteral("ConFetTia") << Check::Match;
    // The typed text loses blanks, tabs and line ends at its two ends and has its letters a to z
    // raised: "  confettia " becomes "CONFETTIA". A blank inside stays, so "confet tia" does not
    // match.
    QTest::newRow("blanks around") << store << QStringLiteral("  confettia ") << Check::Match;
    QTest::newRow("tab and line end around") << store << QStringLiteral("\tConfettia\r\n") << Check::Match;
    QTest::newRow("one letter short") << store << QStringLiteral("confetti") << Check::NoMatch;
    QTest::newRow("one letter more") << store << QStringLiteral("confettiaa") << Check::NoMatch;
    QTest::newRow("blank inside") << store << QStringLiteral("confet tia") << Check::NoMatch;

    QTest::newRow("section and key in other case")
        << QByteArray("[ACCESSO]\r\nvAlOrE=" + Confettia + "\r\n") << QStringLiteral("confettia") << Check::Match;
    QTest::newRow("lower-case digits") << storeWithValue(Confettia.toLower()) << QStringLiteral("confettia")
                                       << Check::Match;
    // Two hex digits make one character, so the nine letters take 18 digits. With the "7" there
    // are 19: nine pairs are decoded and the lone last digit is dropped rather than reported as a
    // failure.
    QTest::newRow("odd length: last digit ignored")
        << storeWithValue(Confettia + "7") << QStringLiteral("confettia") << Check::Match;
    QTest::newRow("LF line ends, blanks around the equals sign")
        << QByteArray("[Altro]\nx=1\n[Accesso]\nValore = " + Confettia + "\n") << QStringLiteral("confettia")
        << Check::Match;
    // The decoded value is trimmed like the typed text, but its case is left alone, which is why
    // the row stored in lower case further down gives no match.
    QTest::newRow("stored with blanks around") << storeWith(QStringLiteral("  CONFETTIA  "))
                                               << QStringLiteral("confettia") << Check::Match;
    // The typed password is right for [Altro] and wrong for [Accesso]. A search for the key that
    // ignored sections would find the first value and report a match.
    QTest::newRow("same key in another section only")
        << QByteArray("[Altro]\r\nValore=" + Confettia + "\r\n[Accesso]\r\nValore=" +
                      Crypt::EncodePassword(QStringLiteral("ALTRA")).toLatin1() + "\r\n")
        << QStringLiteral("confettia") << Check::NoMatch;
    // The semicolon makes the line a comment, so this counts as a missing key: no match, not a
    // failure.
    QTest::newRow("commented-out key")
        << QByteArray("[Accesso]\r\n;Valore=" + Confettia + "\r\n") << QStringLiteral("confettia") << Check::NoMatch;
    // A store must hold the canonical form: lower-case letters stored by hand can never be typed.
    QTest::newRow("stored in lower case") << storeWith(QStringLiteral("confettia")) << QStringLiteral("confettia")
                                          << Check::NoMatch;

    // Only the letters a to z are raised. "perchÈ" becomes "PERCHÈ" and matches, while the è of
    // "PERCHè" stays as typed and differs from the stored È.
    const QByteArray accented = storeWith(QStringLiteral("PERCHÈ"));
    QTest::newRow("accented capital typed as capital") << accented << QStringLiteral("perchÈ") << Check::Match;
    QTest::newRow("accented capital typed in lower case") << accented << QStringLiteral("PERCHè") << Check::NoMatch;

    // A default QByteArray is null and means that no file is written; QByteArray("") is empty but
    // not null and means a file of zero bytes. Both give no match, by different paths.
    QTest::newRow("missing file") << QByteArray() << QStringLiteral("confettia") << Check::NoMatch;
    QTest::newRow("empty file") << QByteArray("") << QStringLiteral("confettia") << Check::NoMatch;
    QTest::newRow("missing section") << QByteArray("[Altro]\r\nValore=" + Confettia + "\r\n")
                                     << QStringLiteral("confettia") << Check::NoMatch;
    QTest::newRow("missing key") << QByteArray("[Accesso]\r\nValori=" + Confettia + "\r\n")
                                 << QStringLiteral("confettia") << Check::NoMatch;
    QTest::newRow("empty value") << storeWithValue("") << QStringLiteral("confettia") << Check::NoMatch;

    // G is no hex digit, so the value is rejected as a whole instead of being compared as far as
    // it decodes.
    QTest::newRow("non-hex digit") << storeWithValue("79B1AEC34A5455238G") << QStringLiteral("confettia")
                                   << Check::Failure;
    // The blank replaces one digit, which keeps the length even at 18: the failure comes from the
    // character itself, not from the length.
    QTest::newRow("blank inside the value") << storeWithValue("79B1 EC34A5455238E") << QStringLiteral("confettia")
                                            << Check::Failure;
    // Letters such as O and N are not hex digits, so a password written by hand in clear is
    // reported as a failure and never matches itself.
    QTest::newRow("password in clear") << storeWithValue("CONFETTIA") << QStringLiteral("confettia")
                                       << Check::Failure;
}

void TestPasswordStore::checkPassword()
{
    QFETCH(QByteArray, store);
    QFETCH(QString, typed);
    QFETCH(Check, expected);
    TestFolder folder;
    // The test is isNull, not isEmpty: with isEmpty the "empty file" row would write nothing and
    // repeat the "missing file" row.
    if (!store.isNull())
        folder.write(StoreName, store);
    QCOMPARE(PasswordStore::CheckPassword(typed), expected);
    // A check must leave the store byte for byte as it was, and must not create one where there
    // was none.
    if (!store.isNull())
        QCOMPARE(folder.read(StoreName), store);
    else
        QVERIFY(!QFileInfo::exists(folder.file(StoreName)));
}

// The file is replaced between two checks in one process. A value kept in memory from the first
// check would still accept "prima" and refuse "dopo".
void TestPasswordStore::storeIsReadAfreshAtEveryCheck()
{
    TestFolder folder;
    folder.write(StoreName, storeWith(QStringLiteral("PRIMA")));
    QCOMPARE(PasswordStore::CheckPassword(QStringLiteral("prima")), Check::Match);
    folder.write(StoreName, storeWith(QStringLiteral("DOPO")));
    QCOMPARE(PasswordStore::CheckPassword(QStringLiteral("prima")), Check::NoMatch);
    QCOMPARE(PasswordStore::CheckPassword(QStringLiteral("dopo")), Check::Match);
}

void TestPasswordStore::storeKeepsTheRestOfTheFile_data()
{
    QTest::addColumn<QByteArray>("before"); // null: no file yet
    QTest::addColumn<QByteArray>("after");

    // The value line as StorePassword has to write it, without a line end. It encodes "NUOVA"
    // because the password is stored in capitals, although the test passes "nuova".
    const QByteArray v = "Valore=" + Crypt::EncodePassword(QStringLiteral("NUOVA")).toLatin1();
    QTest::newRow("no file") << QByteArray() << QByteArray("[Accesso]\r\n" + v + "\r\n");
    QTest::newRow("empty file") << QByteArray("") << QByteArray("[Accesso]\r\n" + v + "\r\n");
    QTest::newRow("value replaced, everything else kept")
        << QByteArray("; installazione\r\n[Setup]\r\nLingua=it\r\n\r\n[Accesso]\r\nValore=" + Confettia +
                      "\r\nAltro=1\r\n\r\n[Fine]\r\nx = y\r\n")
        << QByteArray("; installazione\r\n[Setup]\r\nLingua=it\r\n\r\n[Accesso]\r\n" + v +
                      "\r\nAltro=1\r\n\r\n[Fine]\r\nx = y\r\n");
    // The section header keeps the spelling found in the file, but the key line is written whole,
    // so "VALORE=" comes back as "Valore=".
    QTest::newRow("section and key in other case")
        << QByteArray("[accesso]\r\nVALORE=" + Confettia + "\r\n") << QByteArray("[accesso]\r\n" + v + "\r\n");
    // A new key goes after the last line with content in its section, before the blank line that
    // separates it from the next one.
    QTest::newRow("key added at the end of its section")
        << QByteArray("[Accesso]\r\nAltro=1\r\n\r\n[Dopo]\r\nz=1\r\n")
        << QByteArray("[Accesso]\r\nAltro=1\r\n" + v + "\r\n\r\n[Dopo]\r\nz=1\r\n");
    QTest::newRow("section added after the others")
        << QByteArray("[Setup]\r\nLingua=it\r\n") << QByteArray("[Setup]\r\nLingua=it\r\n[Accesso]\r\n" + v + "\r\n");
    // The unfinished last line is ended first; otherwise the new header would be joined to it as
    // "Lingua=it[Accesso]".
    QTest::newRow("last line without its line end")
        << QByteArray("[Setup]\r\nLingua=it") << QByteArray("[Setup]\r\nLingua=it\r\n[Accesso]\r\n" + v + "\r\n");
    QTest::newRow("section last, without line end")
        << QByteArray("[Setup]\r\n[Accesso]") << QByteArray("[Setup]\r\n[Accesso]\r\n" + v + "\r\n");
    // A replaced value takes over the line as it was, so a file that did not end in a line end
    // still does not.
    QTest::newRow("value last, without line end")
        << QByteArray("[Accesso]\r\nValore=" + Confettia) << QByteArray("[Accesso]\r\n" + v);
    QTest::newRow("LF line ends stay LF")
        << QByteArray("[Accesso]\nValore=" + Confettia + "\n[Altro]\nk=v\n")
        << QByteArray("[Accesso]\n" + v + "\n[Altro]\nk=v\n");
    QTest::newRow("comment that looks like the key")
        << QByteArray("[Accesso]\r\n;Valore=11\r\nValore=22\r\n") << QByteArray("[Accesso]\r\n;Valore=11\r\n" + v + "\r\n");
    QTest::newRow("same key in another section")
        << QByteArray("[Altro]\r\nValore=11\r\n[Accesso]\r\nValore=22\r\n")
        << QByteArray("[Altro]\r\nValore=11\r\n[Accesso]\r\n" + v + "\r\n");
    // These bytes are not valid UTF-8. Reading the file as UTF-8 text and writing it back would
    // alter them, so the rest of the file has to be carried as bytes.
    QTest::newRow("8-bit bytes elsewhere")
        << QByteArray("[Setup]\r\nNome=Perch\xe8 \xff\x80\r\n[Accesso]\r\nValore=00\r\n")
        << QByteArray("[Setup]\r\nNome=Perch\xe8 \xff\x80\r\n[Accesso]\r\n" + v + "\r\n");
}

void TestPasswordStore::storeKeepsTheRestOfTheFile()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    TestFolder folder;
    if (!before.isNull())
        folder.write(StoreName, before);
    QVERIFY(PasswordStore::StorePassword(QStringLiteral("nuova")).ok());
    QCOMPARE(folder.read(StoreName), after);
    QCOMPARE(PasswordStore::CheckPassword(QStringLiteral("nuova")), Check::Match);
    // Nothing is left beside the store.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{StoreName});
}

// Each row follows one new password through storing and two later checks. In the last row Ł is
// U+0141, whose low byte is hex 41, the letter A: typing "a" matches, because it is raised to "A",
// and typing Ł does not.
void TestPasswordStore::storesTheCanonicalForm_data()
{
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("stored");   // what the value decodes to
    QTest::addColumn<QString>("accepted"); // typed afterwards: a match
    QTest::addColumn<QString>("rejected"); // typed afterwards: no match

    QTest::newRow("lower case with blanks") << QStringLiteral("  nuova  ") << QStringLiteral("NUOVA")
                                            << QStringLiteral("nuova") << QStringLiteral("nuov");
    QTest::newRow("mixed case, tab") << QStringLiteral("\tSposi2021") << QStringLiteral("SPOSI2021")
                                     << QStringLiteral("sposi2021 ") << QStringLiteral("sposi 2021");
    QTest::newRow("accented letters keep their case")
        << QStringLiteral("perchè") << QStringLiteral("PERCHè") << QStringLiteral("Perchè") << QStringLiteral("PERCHÈ");
    QTest::newRow("blank inside kept") << QStringLiteral("due parole") << QStringLiteral("DUE PAROLE")
                                       << QStringLiteral("Due Parole") << QStringLiteral("dueparole");
    // Only the low eight bits of a character survive: the same text typed again no longer matches.
    QTest::newRow("character above 255") << QStringLiteral("Ł") << QStringLiteral("A") << QStringLiteral("a")
                                         << QStringLiteral("Ł");
}

void TestPasswordStore::storesTheCanonicalForm()
{
    QFETCH(QString, newPassword);
    QFETCH(QString, stored);
    QFETCH(QString, accepted);
    QFETCH(QString, rejected);
    TestFolder folder;
    // Starting from a store that holds another password lets the last check show that the old one
    // stopped working once the new one was written.
    folder.write(StoreName, storeWithValue(Confettia));
    QVERIFY(PasswordStore::StorePassword(newPassword).ok());
    // The whole file is compared, so this also pins the encoding and the line ends, not just the
    // decoded text.
    QCOMPARE(folder.read(StoreName), storeWith(stored));
    QCOMPARE(PasswordStore::CheckPassword(accepted), Check::Match);
    QCOMPARE(PasswordStore::CheckPassword(rejected), Check::NoMatch);
    QCOMPARE(PasswordStore::CheckPassword(QStringLiteral("confettia")), Check::NoMatch);
}

void TestPasswordStore::writeFailureLeavesTheStore_data()
{
    QTest::addColumn<bool>("folderIsAFile");
    QTest::newRow("a folder where the store should be") << false;
    QTest::newRow("the program folder is a file") << true;
}

// Both rows make the write impossible by putting something of the wrong kind in the way, then
// check that this obstacle, its content and its folder are untouched.
void TestPasswordStore::writeFailureLeavesTheStore()
{
    QFETCH(bool, folderIsAFile);
    TestFolder folder;
    QString blocker;
    QByteArray blockerContent;
    if (folderIsAFile) {
        blockerContent = "not a folder";
        blocker = folder.write(QStringLiteral("programma"), blockerContent);
        // The program folder now names a plain file, so no path below it can be opened or created.
        ProgramFolder::setPath(blocker);
    } else {
        blockerContent = storeWithValue(Confettia);
        // Writing a file below the store's own name turns that name into a folder, which cannot be
        // opened or replaced as a file.
        blocker = folder.write(StoreName + QStringLiteral("/dentro.txt"), blockerContent);
    }

    const Status status = PasswordStore::StorePassword(QStringLiteral("nuova"));
    QVERIFY(!status.ok());
    QVERIFY(!status.error().isEmpty());
    // A store that cannot be read counts as missing: no password matches, none fails.
    QCOMPARE(PasswordStore::CheckPassword(QStringLiteral("nuova")), Check::NoMatch);

    QFile file(blocker);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), blockerContent);
    // The folder listed is the one that holds the blocker: the test folder in one row, the folder
    // bearing the store's name in the other. The blocker must be its only entry.
    const QDir dir = QFileInfo(blocker).dir();
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QFileInfo(blocker).fileName()});
}

void TestPasswordStore::unwritableStoreKeepsTheOldPassword()
{
    TestFolder folder;
    // The leading comment line makes a partial rewrite visible, since the whole content is
    // compared after the failed store.
    const QByteArray before = "; copia\r\n" + storeWithValue(Confettia);
    const QString deep = unwritableStoreFolder(folder.path(), before);
    // An empty path means that the fixture could not build such a folder here, so the test is
    // skipped rather than counted as passed or failed.
    if (deep.isEmpty())
        QSKIP("this system's path limit cannot make a store that is readable but not writable");
    ProgramFolder::setPath(deep);

    // Checked before the failing store too: without it, a store that could not be read at all
    // would also pass the refusal that follows.
    QCOMPARE(PasswordStore::CheckPassword(QStringLiteral("confettia")), Check::Match);
    QVERIFY(!PasswordStore::StorePassword(QStringLiteral("nuova")).ok());

    QFile store(PasswordStore::storePath());
    QVERIFY(store.open(QIODevice::ReadOnly));
    QCOMPARE(store.readAll(), before);
    QCOMPARE(PasswordStore::CheckPassword(QStringLiteral("confettia")), Check::Match);
    QCOMPARE(PasswordStore::CheckPassword(QStringLiteral("nuova")), Check::NoMatch);
    QCOMPARE(QDir(deep).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{StoreName});
}

QTEST_GUILESS_MAIN(TestPasswordStore)
#include "tst_passwordstore.moc"
