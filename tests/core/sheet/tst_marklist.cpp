// Marks from a list of file names: how a list is split, which cards a name matches, what is
// written to the album (only the Segnala bytes of the cards whose mark changes) and what is said
// back, on small albums built card by card.
#include "core/sheet/MarkList.h"
#include "core/store/AlbumFile.h"
#include "core/system/FileSync.h"

#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <cerrno>

using namespace confettia;
using confettia::test::TestFolder;

namespace {

// Offset of the three mark bytes inside one card's record. The helpers patch and compare the raw
// bytes here, so the expected albums do not depend on the code under test to write a mark.
constexpr int SegnalaAt = 2042;

// A card of the list's tests: its "Titolo foto", its "Codice identificativo" and its mark, 'S' for
// "Sì", 'N' for "No" and 'X' for something else stored there.
struct TestCard
{
    // A name from a list may match this or `abiti`; either is enough to mark the card.
    QString titolo;
    QString abiti;
    // Any letter but 'S' and 'N' is stored as the "something else" mark, so a mistyped letter in a
    // table is not caught here.
    char mark;
};

// The stored form is a length byte and then two bytes of text: 2 with "S" and 0xEC (ì in
// Windows-1252), 2 with "No", or 1 with "X" and a zero to fill the place. The size 3 is given
// outright because the last literal holds a zero, where a plain C string would end.
QByteArray markBytes(char mark)
{
    switch (mark) {
    case 'S': return QByteArray("\x02\x53\xEC", 3);
    case 'N': return QByteArray("\x02\x4E\x6F", 3);
    default: return QByteArray("\x01X\x00", 3);
    }
}

// Builds the file as records laid end to end with nothing before or between them, so card i (from
// 0) starts at i * TScheda::Size. Each starts from a sample card numbered from 1, then gets its
// title and code through TextToField and its mark as raw bytes.
QByteArray albumOf(const QList<TestCard> &testCards)
{
    QByteArray bytes;
    for (int i = 0; i < testCards.size(); ++i) {
        TScheda card = test::sampleCard(QString::number(i + 1));
        TextToField(card, CardField::Titolo, testCards[i].titolo);
        TextToField(card, CardField::Abiti, testCards[i].abiti);
        QByteArray record(reinterpret_cast<const char *>(card.bytes.data()), TScheda::Size);
        // Three bytes replace three, so the record keeps its size and the cards after it keep
        // their places.
        record.replace(SegnalaAt, 3, markBytes(testCards[i].mark));
        bytes += record;
    }
    return bytes;
}

// The album with the marks of `marks` ('S', 'N' or 'X' per card) in place of its own.
QByteArray withMarks(QByteArray album, const QByteArray &marks)
{
    // `album` is a copy, so the caller's bytes stay as they were. The third letter (i = 2) goes to
    // 2 * TScheda::Size + 2042. `marks` must not have more letters than the album has cards; with
    // fewer, the last cards keep their own marks.
    for (int i = 0; i < marks.size(); ++i)
        album.replace(i * TScheda::Size + SegnalaAt, 3, markBytes(marks[i]));
    return album;
}

// A file that cannot be opened gives the same empty array as an empty file, so comparing it with
// an album that has cards fails as it should.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestMarkList : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot once for each row of the slot with the same name and "_data" at its end,
    // so the two names must change together. No state passes from one test to another: those that
    // need files make their own folder.
    void splitsOnBlanksCommasSemicolonsAndLineEnds_data();
    void splitsOnBlanksCommasSemicolonsAndLineEnds();
    void readsListFilesAsTheyAreSaved_data();
    void readsListFilesAsTheyAreSaved();
    void marksTheCardsTheNamesMatch_data();
    void marksTheCardsTheNamesMatch();
    void unchangedMarksAreNotWritten();
    void aFailedWriteStopsWithTheSystemsText();
    void marksGoOnlyToThePlannedCards_data();
    void marksGoOnlyToThePlannedCards();
    void anAlbumThatCannotBeReadIsSaid_data();
    void anAlbumThatCannotBeReadIsSaid();
};

void TestMarkList::splitsOnBlanksCommasSemicolonsAndLineEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("empty") << QString() << QStringList();
    // A run of separators counts as one gap and yields no empty names, at the start and end of the
    // text too.
    QTest::newRow("separators only") << QStringLiteral(" ,;\r\n\t ;") << QStringList();
    QTest::newRow("one per line, Windows ends")
        << QStringLiteral("IMG_0001.JPG\r\nIMG_0002.JPG\r\n") << QStringList{"IMG_0001.JPG", "IMG_0002.JPG"};
    // A lone "\n" or "\r" ends a name as "\r\n" does: "c\n\nd" gives c and d, and "f\rg" gives f
    // and g.
    QTest::newRow("all mixed")
        << QStringLiteral("  a.jpg, b.NEF;c\n\nd\te ,; f\rg")
        << QStringList{"a.jpg", "b.NEF", "c", "d", "e", "f", "g"};
    // Splitting leaves folders, extensions and accents alone. It is the matching that later looks
    // past a folder or a picture's extension, and names not found are told back as they were
    // given.
    QTest::newRow("kept as given") << QStringLiteral("Città.JPG;C:\\Foto\\x.jpg")
                                   << QStringList{QStringLiteral("Città.JPG"), QStringLiteral("C:\\Foto\\x.jpg")};
    // Repeats are not dropped here; the marking counts them once, as its own table checks.
    QTest::newRow("a name twice stays twice") << QStringLiteral("x x") << QStringList{"x", "x"};
    // Pasted from a word processor, a web page or a chat: spaces that are not code 32.
    QTest::newRow("no-break and narrow no-break spaces")
        << QStringLiteral("a.jpg\u00A0b.jpg\u202Fc.jpg\u2007d\u3000e") << QStringList{"a.jpg", "b.jpg", "c.jpg", "d", "e"};
    QTest::newRow("zero-width characters")
        << QStringLiteral("a\u200Bb\u200Cc\u200Dd\u2060e\uFEFFf") << QStringList{"a", "b", "c", "d", "e", "f"};
    QTest::newRow("line and paragraph separators, next line")
        << QStringLiteral("a\u2028b\u2029c\u0085d") << QStringList{"a", "b", "c", "d"};
    // Left on the name, the invisible character would keep it from matching a card that looks the
    // same.
    QTest::newRow("a zero-width space stuck to a name")
        << QStringLiteral("\u200BIMG_0012.jpg\u200B\r\n") << QStringList{"IMG_0012.jpg"};
    // As a spreadsheet saves a CSV.
    QTest::newRow("quoted CSV fields")
        << QStringLiteral("\"IMG_0012.jpg\";\"IMG_0013.jpg\"\r\n\"IMG_0014.jpg\",\"\",\"x\"")
        << QStringList{"IMG_0012.jpg", "IMG_0013.jpg", "IMG_0014.jpg", "x"};
    // Inside quotes the blank and the semicolon belong to the name, so the first field stays
    // whole. In the second, each "" stands for one quote character, giving Il "sì".jpg.
    QTest::newRow("a quoted field keeps its blanks and separators, a doubled quote is one")
        << QStringLiteral("\"Primo ballo; sala.jpg\" \"Il \"\"sì\"\".jpg\"")
        << QStringList{QStringLiteral("Primo ballo; sala.jpg"), QStringLiteral("Il \"sì\".jpg")};
    // The first line has an opening quote and no closing one: the quote is dropped and the line
    // splits at its blank into IMG_1.jpg and IMG_2.jpg. The search for a closing quote must stop
    // at the line end, or the quote before IMG_3.jpg would close it and join two lines.
    QTest::newRow("an unclosed quote is left out, on its line only")
        << QStringLiteral("\"IMG_1.jpg IMG_2.jpg\n\"IMG_3.jpg\"") << QStringList{"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg"};
    // A quote opens a field only where a name begins; further in, it is an ordinary character.
    QTest::newRow("a quote inside a name stays") << QStringLiteral("Il\"bacio\" x") << QStringList{"Il\"bacio\"", "x"};
}

void TestMarkList::splitsOnBlanksCommasSemicolonsAndLineEnds()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QCOMPARE(splitNameList(text), names);
}

namespace {
// Writes no byte order mark; the rows that want one put it in front. For "à" (U+00E0) the bytes
// are 00 E0 big-endian and E0 00 little-endian.
QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        // The size 1 is needed: the high byte of these letters is zero, and without a size the
        // pointer would be read as a zero-ended string running past the single char.
        bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1} : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return bytes;
}
} // namespace

void TestMarkList::readsListFilesAsTheyAreSaved_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    // The "à" is what tells the one-byte encodings apart: C3 A0 in UTF-8, but E0 alone in
    // Windows-1252.
    const QString list = QStringLiteral("IMG_0001.JPG\r\nCittà.jpg\r\n");
    QTest::newRow("UTF-8") << list.toUtf8() << list;
    // The mark must not reach the text, where it would count as a character before the first name.
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF") + list.toUtf8() << list;
    // E0 followed by a dot is not valid UTF-8, so these bytes can only be meant as a one-byte
    // encoding.
    QTest::newRow("Windows-1252") << QByteArray("IMG_0001.JPG\r\nCitt\xE0.jpg\r\n") << list;
    QTest::newRow("UTF-16 little-endian with its mark") << QByteArray("\xFF\xFE") + utf16(list, false) << list;
    QTest::newRow("UTF-16 big-endian with its mark") << QByteArray("\xFE\xFF") + utf16(list, true) << list;
    // With no mark, the order has to come from the bytes: all these characters have a zero high
    // byte, so the zeros fall on the second byte of each pair here and on the first in the next
    // row.
    QTest::newRow("UTF-16 little-endian without a mark") << utf16(list, false) << list;
    QTest::newRow("UTF-16 big-endian without a mark") << utf16(list, true) << list;
    // The shortest case, the two bytes 78 00. It pulls against the last row, where a single zero
    // after a longer text must leave it UTF-8, with the zero kept as a character.
    QTest::newRow("UTF-16 without a mark, one letter") << utf16(QStringLiteral("x"), false) << QStringLiteral("x");
    // Reading only decodes: the quotes and the semicolon are still in the text, for splitNameList
    // to deal with.
    QTest::newRow("UTF-16 without a mark, quoted CSV")
        << utf16(QStringLiteral("\"IMG_0012.jpg\";\"Perché.jpg\""), false) << QStringLiteral("\"IMG_0012.jpg\";\"Perché.jpg\"");
    // A tool that ends the text with a zero does not make it UTF-16.
    QTest::newRow("UTF-8 with a stray zero at its end")
        << list.toUtf8() + QByteArray(1, '\0') << list + QChar(0);
}

void TestMarkList::readsListFilesAsTheyAreSaved()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    TestFolder folder;
    const Result<QString> read = readNameListFile(folder.write(QStringLiteral("scelte.csv"), content));
    // Checked first because the text may be taken out of the result only when reading succeeded.
    QVERIFY2(read.ok(), qPrintable(read.error()));
    QCOMPARE(*read, text);
}

void TestMarkList::marksTheCardsTheNamesMatch_data()
{
    QTest::addColumn<QList<TestCard>>("cards");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("unmarkOthers");
    QTest::addColumn<QByteArray>("marks"); // the marks after, card by card
    // These three columns count cards, not names: one name may mark several cards, and several
    // names the same card.
    QTest::addColumn<int>("newlyMarked");
    QTest::addColumn<int>("alreadyMarked");
    QTest::addColumn<int>("unmarked");
    // Names in the list's order and as they were written, folder and extension included.
    QTest::addColumn<QStringList>("notFound");

    const QList<TestCard> three = {
        {QStringLiteral("IMG_0011"), QStringLiteral("A-11"), 'N'},
        {QStringLiteral("IMG_0012"), QStringLiteral("A-12"), 'N'},
        {QStringLiteral("IMG_0013.JPG"), QStringLiteral("_DSC1234"), 'N'},
    };
    QTest::newRow("case folded") << three << "img_0012" << false << QByteArray("NSN") << 1 << 0 << 0 << QStringList();
    QTest::newRow("extension on the name")
        << three << "IMG_0012.jpg" << false << QByteArray("NSN") << 1 << 0 << 0 << QStringList();
    QTest::newRow("extension on the card")
        << three << "img_0013" << false << QByteArray("NNS") << 1 << 0 << 0 << QStringList();
    // The extension is set aside on both sides: IMG_0013.heic and the title IMG_0013.JPG both come
    // down to IMG_0013.
    QTest::newRow("different extensions on both")
        << three << "IMG_0013.heic" << false << QByteArray("NNS") << 1 << 0 << 0 << QStringList();
    QTest::newRow("folder with /")
        << three << "DCIM/100CANON/IMG_0011.JPG" << false << QByteArray("SNN") << 1 << 0 << 0 << QStringList();
    QTest::newRow("folder with \\")
        << three << "C:\\Foto\\Sposi\\img_0011.Jpeg" << false << QByteArray("SNN") << 1 << 0 << 0 << QStringList();
    QTest::newRow("raw extension, by code")
        << three << "_dsc1234.NEF,IMG_0012.CR3" << false << QByteArray("NSS") << 2 << 0 << 0 << QStringList();
    QTest::newRow("by code") << three << "a-11" << false << QByteArray("SNN") << 1 << 0 << 0 << QStringList();
    // Only known picture extensions are set aside, and only at the very end: .txt and .bak are not
    // among them, so the .jpg before .bak does not help either.
    QTest::newRow("another extension is part of the name")
        << three << "IMG_0012.txt IMG_0012.jpg.bak" << false << QByteArray("NNN") << 0 << 0 << 0
        << QStringList{"IMG_0012.txt", "IMG_0012.jpg.bak"};
    // Without its extension ".jpg" would be an empty name; it must match no card and be told back
    // like any other name not found.
    QTest::newRow("a name that matches nothing, and an extension alone")
        << three << "IMG_9999.jpg;.jpg;IMG_0011" << false << QByteArray("SNN") << 1 << 0 << 0
        << QStringList{"IMG_9999.jpg", ".jpg"};
    // Repeats among the names not found are dropped by exact spelling, though cards are matched
    // without regard to case: three NO_1 give one, and no_1 is told apart from it.
    QTest::newRow("a name given twice, found or not, counts once")
        << three << "IMG_0011 IMG_0011\nNO_1\r\nNO_1 no_1" << false << QByteArray("SNN") << 1 << 0 << 0
        << QStringList{"NO_1", "no_1"};
    QTest::newRow("separators mixed")
        << three << " IMG_0011.jpg,\tA-12 ;\r\n IMG_0013.JPG ;; " << false << QByteArray("SSS") << 3 << 0 << 0
        << QStringList();

    const QList<TestCard> twins = {
        {QStringLiteral("Primo ballo"), QStringLiteral("DSC_0100"), 'N'},
        {QStringLiteral("DSC_0100.JPG"), QString(), 'N'},
        {QStringLiteral("DSC_0101"), QStringLiteral("DSC_0100"), 'S'},
        {QStringLiteral("DSC_0102"), QString(), 'N'},
    };
    // The name reaches card 1 by its code, card 2 by its title less .JPG and card 3 by its code.
    // Card 3 was marked already, hence 2 new and 1 already marked; card 4 does not match.
    QTest::newRow("one name, three cards, one of them marked already")
        << twins << "dsc_0100.jpg" << false << QByteArray("SSSN") << 2 << 1 << 0 << QStringList();

    const QList<TestCard> accents = {
        {QStringLiteral("Città"), QString(), 'N'},
        {QStringLiteral("Perché"), QString(), 'N'},
    };
    // Only a to z fold: an accented capital is another letter.
    QTest::newRow("accents compare by their codes")
        << accents << "CITTà PERCHÉ" << false << QByteArray("SN") << 1 << 0 << 0 << QStringList{"PERCHÉ"};

    // Holds all three kinds of mark, so the rows below can show what happens to each, on cards in
    // the list and on the others.
    const QList<TestCard> mixed = {
        {QStringLiteral("IMG_1"), QString(), 'S'},
        {QStringLiteral("IMG_2"), QString(), 'S'},
        {QStringLiteral("IMG_3"), QString(), 'X'},
        {QStringLiteral("IMG_4"), QString(), 'N'},
        {QStringLiteral("IMG_5"), QString(), 'X'},
    };
    // IMG_5 held something else than "Sì", so marking it counts as new; IMG_3, not in the list,
    // keeps its odd bytes.
    QTest::newRow("other cards keep their marks")
        << mixed << "IMG_1 IMG_5" << false << QByteArray("SSXNS") << 1 << 1 << 0 << QStringList();
    // A mark holding something else than "Sì" is set to "No" but is no mark removed.
    QTest::newRow("Togli il segno alle altre foto")
        << mixed << "IMG_1 IMG_5" << true << QByteArray("SNNNS") << 1 << 1 << 1 << QStringList();
    // A list that matches no card still takes the marks off all of them. Four cards are rewritten,
    // but only the two that held "Sì" count as unmarked.
    QTest::newRow("Togli il segno, nothing found")
        << mixed << "IMG_9" << true << QByteArray("NNNNN") << 0 << 0 << 2 << QStringList{"IMG_9"};
}

// The whole file is compared: the marks of the table and not one other byte changed.
void TestMarkList::marksTheCardsTheNamesMatch()
{
    QFETCH(QList<TestCard>, cards);
    QFETCH(QString, list);
    QFETCH(bool, unmarkOthers);
    QFETCH(QByteArray, marks);
    QFETCH(int, newlyMarked);
    QFETCH(int, alreadyMarked);
    QFETCH(int, unmarked);
    QFETCH(QStringList, notFound);

    TestFolder folder;
    const QByteArray original = albumOf(cards);
    const QString path = folder.write(QStringLiteral("Sposi.alb"), original);
    const OtherCards others = unmarkOthers ? OtherCards::Unmark : OtherCards::Keep;

    // The plan counts what marking will do and writes nothing.
    const MarkPlan plan = planMarksFromList(path, splitNameList(list), others);
    QCOMPARE(plan.readFailure, QString());
    QCOMPARE(fileBytes(path), original);
    QCOMPARE(plan.toMark, newlyMarked);
    QCOMPARE(plan.alreadyMarked, alreadyMarked);
    QCOMPARE(plan.toUnmark, unmarked);
    QCOMPARE(plan.notFound, notFound);
    // Counted from the marks rather than from the totals, since an 'X' set to "No" is written but
    // not counted as unmarked. For "Togli il segno alle altre foto" cards 2, 3 and 5 change, 3 in
    // all, while toMark and toUnmark add up to 2.
    int changing = 0;
    for (int i = 0; i < cards.size(); ++i)
        changing += cards[i].mark != marks[i] ? 1 : 0;
    QCOMPARE(int(plan.changes.size()), changing);

    const MarkOutcome outcome = applyMarkPlan(path, plan);
    QCOMPARE(outcome.readFailure, QString());
    // Nothing touched the file since the plan was made, so its cards must still be recognised.
    QVERIFY(!outcome.albumChanged);
    QCOMPARE(outcome.writeFailure, QString());
    QCOMPARE(fileBytes(path), withMarks(original, marks));
    QCOMPARE(outcome.newlyMarked, newlyMarked);
    QCOMPARE(outcome.alreadyMarked, alreadyMarked);
    QCOMPARE(outcome.unmarked, unmarked);
    QCOMPARE(outcome.notFound, notFound);
}

// On a disk with no room left any write fails; a list whose marks are all in place already goes
// through, so none was written.
void TestMarkList::unchangedMarksAreNotWritten()
{
    TestFolder folder;
    const QByteArray original = albumOf({{QStringLiteral("a"), QString(), 'S'},
                                         {QStringLiteral("b"), QString(), 'N'},
                                         {QStringLiteral("c"), QString(), 'S'}});
    const QString path = folder.write(QStringLiteral("Sposi.alb"), original);
    // Set up after the album is written, which needs room itself.
    const DiskRoomLimit full(0);
    // With Unmark each card has a mark wanted: "A" and "c.jpg" want a and c at "Sì", and b, not in
    // the list, wants "No". All three hold it already, so no write is due.
    const MarkOutcome outcome = markFromList(path, {QStringLiteral("A"), QStringLiteral("c.jpg")}, OtherCards::Unmark);
    QCOMPARE(outcome.writeFailure, QString());
    QCOMPARE(outcome.alreadyMarked, 2);
    QCOMPARE(outcome.newlyMarked + outcome.unmarked, 0);
    QCOMPARE(fileBytes(path), original);
}

// Room for two marks of three bytes: the first two changes are written and put on the disk, the
// third fails with the system's text and the fourth is not tried. What was found and not found is
// still told.
void TestMarkList::aFailedWriteStopsWithTheSystemsText()
{
    TestFolder folder;
    const QByteArray original = albumOf({{QStringLiteral("a"), QString(), 'N'},
                                         {QStringLiteral("b"), QString(), 'N'},
                                         {QStringLiteral("c"), QString(), 'S'},
                                         {QStringLiteral("d"), QString(), 'N'},
                                         {QStringLiteral("e"), QString(), 'N'}});
    const QString path = folder.write(QStringLiteral("Sposi.alb"), original);
    MarkOutcome outcome;
    // Made after the album is written and before the marking, so the files it lists are those the
    // marking put on the disk.
    const SyncLog synced;
    {
        // The changes are a, b, d and e, as c is marked already: a and b use up the 6 bytes, d
        // fails and e is left. The limit ends with this block, before the results are looked at.
        const DiskRoomLimit room(6);
        outcome = markFromList(path, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                                      QStringLiteral("e"), QStringLiteral("z")},
                               OtherCards::Keep);
    }
    QCOMPARE(outcome.readFailure, QString());
    QCOMPARE(outcome.writeFailure, qt_error_string(ENOSPC));
    // Only marks that reached the file count: two, though the plan had four.
    QCOMPARE(outcome.newlyMarked, 2);
    QCOMPARE(outcome.alreadyMarked, 1);
    QCOMPARE(outcome.notFound, QStringList{QStringLiteral("z")});
    QCOMPARE(fileBytes(path), withMarks(original, "SSSNN"));
    // The two marks written before the failure must be put on the disk all the same; the album is
    // listed once, not once for each mark.
    QCOMPARE(synced.files(), QStringList{path});
}

// Another copy of the program rewrote the album between the plan and its marks (while the user
// was asked about them): no mark lands on a card that was not planned. Marks set elsewhere on the
// planned cards themselves do not stop the others.
void TestMarkList::marksGoOnlyToThePlannedCards_data()
{
    QTest::addColumn<QList<TestCard>>("meanwhile"); // the album as the other copy left it
    QTest::addColumn<int>("more"); // unmarked cards after those, before and after the rewrite
    // True when any planned card is no longer at its place. Then nothing is written at all: the
    // marks in those rows are just the ones the other copy left, even on planned cards still in
    // place.
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QByteArray>("marks"); // after, card by card
    QTest::addColumn<int>("newlyMarked");
    QTest::addColumn<int>("alreadyMarked");
    QTest::addColumn<int>("unmarked");

    // The plan (list "b d", others unmarked, on a S, b N, c N, d N, e S): mark b and d, unmark a
    // and e.
    const TestCard a{QStringLiteral("a"), QStringLiteral("A"), 'S'};
    const TestCard b{QStringLiteral("b"), QStringLiteral("B"), 'N'};
    const TestCard c{QStringLiteral("c"), QStringLiteral("C"), 'N'};
    const TestCard d{QStringLiteral("d"), QStringLiteral("D"), 'N'};
    const TestCard e{QStringLiteral("e"), QStringLiteral("E"), 'S'};
    const TestCard x{QStringLiteral("x"), QStringLiteral("X"), 'S'};
    // A mark is not part of what tells a card, so these two variants still pass for the planned b
    // and e. The two after them change the title or the code, and then the card counts as another.
    TestCard bMarked = b;
    bMarked.mark = 'S';
    TestCard eUnmarked = e;
    eUnmarked.mark = 'N';
    TestCard dRetitled = d;
    dRetitled.titolo = QStringLiteral("d2");
    TestCard bRecoded = b;
    bRecoded.abiti = QStringLiteral("B2");

    struct Row
    {
        const char *name;
        QList<TestCard> meanwhile;
        bool changed;
        QByteArray marks;
        int newlyMarked, alreadyMarked, unmarked;
    };
    // In the second row b is marked already and counts so, d is newly marked, a is unmarked, and
    // e, holding "No" already, is not counted: 1, 1, 1. Card c is in no plan, since it holds "No"
    // from the start.
    const QList<Row> rows = {
        {"untouched", {a, b, c, d, e}, false, "NSNSN", 2, 0, 2},
        {"marks changed on the planned cards", {a, bMarked, c, d, eUnmarked}, false, "NSNSN", 1, 1, 1},
        {"a card added after them", {a, b, c, d, e, x}, false, "NSNSNS", 2, 0, 2},
        {"a card put in before", {x, a, b, c, d, e}, true, "SSNNNS", 0, 0, 0},
        {"another card in a planned place", {a, b, c, x, e}, true, "SNNSS", 0, 0, 0},
        {"a planned card retitled", {a, b, c, dRetitled, e}, true, "SNNNS", 0, 0, 0},
        {"a planned card given another code", {a, bRecoded, c, d, e}, true, "SNNNS", 0, 0, 0},
        {"cut short", {a, b, c}, true, "SNN", 0, 0, 0},
    };
    // The planned cards are read back in one pass when they are many for the album, one by one
    // when few: each row both ways.
    for (const Row &row : rows) {
        QTest::newRow(row.name) << row.meanwhile << 0 << row.changed << row.marks << row.newlyMarked
                                << row.alreadyMarked << row.unmarked;
        // The 40 cards follow the rewritten ones, so "cut short" becomes another case here: the
        // places of d and e are not past the end but hold z1 and z2. The added cards keep "No",
        // hence the 40 letters N.
        QTest::addRow("%s, among 40 more cards", row.name)
            << row.meanwhile << 40 << row.changed << row.marks + QByteArray(40, 'N') << row.newlyMarked
            << row.alreadyMarked << row.unmarked;
    }
}

void TestMarkList::marksGoOnlyToThePlannedCards()
{
    QFETCH(QList<TestCard>, meanwhile);
    QFETCH(int, more);
    QFETCH(bool, changed);
    QFETCH(QByteArray, marks);
    QFETCH(int, newlyMarked);
    QFETCH(int, alreadyMarked);
    QFETCH(int, unmarked);
    QList<TestCard> others;
    // Titles z1, z2 and so on match neither "b" nor "d", and the cards are unmarked already, so
    // they add nothing to the plan: toUnmark stays 2 with or without them.
    for (int i = 1; i <= more; ++i)
        others.append({QStringLiteral("z%1").arg(i), QString(), 'N'});
    TestFolder folder;
    // Must stay the same five cards, in the same order and with the same marks, as a to e in the
    // table, which plans its rows on them.
    const QString path = folder.write(QStringLiteral("Sposi.alb"),
                                      albumOf(QList<TestCard>{{QStringLiteral("a"), QStringLiteral("A"), 'S'},
                                                              {QStringLiteral("b"), QStringLiteral("B"), 'N'},
                                                              {QStringLiteral("c"), QStringLiteral("C"), 'N'},
                                                              {QStringLiteral("d"), QStringLiteral("D"), 'N'},
                                                              {QStringLiteral("e"), QStringLiteral("E"), 'S'}}
                                              + others));
    const MarkPlan plan = planMarksFromList(path, {QStringLiteral("b"), QStringLiteral("d")}, OtherCards::Unmark);
    QCOMPARE(plan.toMark, 2);
    QCOMPARE(plan.toUnmark, 2);

    const QByteArray rewritten = albumOf(meanwhile + others);
    // From here the plan is older than the file it is applied to.
    folder.write(QStringLiteral("Sposi.alb"), rewritten);
    const MarkOutcome outcome = applyMarkPlan(path, plan);
    QCOMPARE(outcome.albumChanged, changed);
    QCOMPARE(outcome.readFailure, QString());
    QCOMPARE(outcome.writeFailure, QString());
    // Compared with the rewritten album, not the first one: what the other copy changed must
    // survive, whether or not the marks were written.
    QCOMPARE(fileBytes(path), withMarks(rewritten, marks));
    QCOMPARE(outcome.newlyMarked, newlyMarked);
    QCOMPARE(outcome.alreadyMarked, alreadyMarked);
    QCOMPARE(outcome.unmarked, unmarked);
}

void TestMarkList::anAlbumThatCannotBeReadIsSaid_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("the album is a folder") << QStringLiteral("folder");
    QTest::newRow("the album is missing") << QStringLiteral("missing");
    QTest::newRow("the album deleted after the list was matched") << QStringLiteral("deleted");
}

void TestMarkList::anAlbumThatCannotBeReadIsSaid()
{
    QFETCH(QString, kind);
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("Sposi.alb"));
    // A folder under the album's own name: the path exists but cannot be read as a file.
    if (kind == u"folder")
        QVERIFY(QDir().mkpath(path));
    // The card b is marked and not in the list, so the plan has a mark to take off when the file
    // goes away.
    if (kind == u"deleted")
        folder.write(QStringLiteral("Sposi.alb"), albumOf({{QStringLiteral("b"), QString(), 'S'}}));
    const MarkPlan plan = planMarksFromList(path, {QStringLiteral("a")}, OtherCards::Unmark);
    // Only the deleted album could be read while planning; for the other two the failure is
    // already in the plan.
    QCOMPARE(plan.readFailure.isEmpty(), kind == u"deleted");
    if (kind == u"deleted")
        QVERIFY(QFile::remove(path));
    // Applying a plan that failed must be harmless and still tell a read failure, so a caller may
    // pass on any plan and look only at the outcome.
    const MarkOutcome outcome = applyMarkPlan(path, plan);
    QVERIFY(!outcome.readFailure.isEmpty());
    QCOMPARE(outcome.writeFailure, QString());
    QCOMPARE(outcome.newlyMarked + outcome.alreadyMarked + outcome.unmarked, 0);
    // The names are told back even when no album was read, so the list given is not lost with the
    // failure.
    QCOMPARE(outcome.notFound, QStringList{QStringLiteral("a")});
    // A missing album is not made anew by marking.
    QCOMPARE(QFileInfo::exists(path), kind == u"folder");
}

// Runs the slots without a graphical interface. The moc file is included below because a Q_OBJECT
// class declared in a .cpp file needs its generated code in the same file.
QTEST_GUILESS_MAIN(TestMarkList)
#include "tst_marklist.moc"
