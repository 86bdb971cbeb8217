// The result line of a card, the order of a result list and "Trova" walking through it.
#include "core/search/FindInList.h"
#include "core/search/ListOrder.h"
#include "core/search/ResultLine.h"
#include "core/search/ResultListModel.h"
#include "core/store/Win1252.h"

#include <QtTest>

#include <cstring>
#include <random>

using namespace confettia;

// Lets a card travel in a QVariant, which addColumn<TScheda> and QFETCH need. The macro has to
// stand at global scope, so the type is named with its namespace.
Q_DECLARE_METATYPE(confettia::TScheda)

namespace {

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Cards built here go through TextToField, unlike those filled by poke, so their texts are put
// into stored form before a line is made from them.
TScheda cardWith(const QString &code, const QString &title, const QString &location, const QString &note)
{
    TScheda card;
    TextToField(card, CardField::Abiti, code);
    TextToField(card, CardField::Titolo, title);
    TextToField(card, CardField::Location, location);
    TextToField(card, CardField::Note, note);
    return card;
}

// Stores raw bytes as a field, length byte first, as any program could have written them.
void poke(TScheda &card, CardField field, int length, const QByteArray &text)
{
    // The length byte sits at the field's offset and the text starts one byte later. The copy
    // takes the size of `text`, not `length`, so the two may differ: lineFromStoredBytes stores
    // 255 in front of 57 bytes. The length must fit in one byte, and the field's width is not
    // checked here.
    const FieldLayout at = layoutOf(field);
    card.bytes[at.offset] = std::uint8_t(length);
    std::memcpy(card.bytes.data() + at.offset + 1, text.constData(), size_t(text.size()));
}

ListedCards listOf(const QStringList &lines)
{
    ListedCards cards;
    // The size is read before the line is added, so card positions count from 1 while rows count
    // from 0. The lines keep the order given.
    for (const QString &line : lines)
        cards.append(Win1252::encode(line), int(cards.size()) + 1);
    return cards;
}

// Lines with their card positions, put in list order.
ListedCards sorted(const QList<std::pair<QString, int>> &lines)
{
    // take() hands over the finished list, so it has to come after the last add().
    ListSorter sorter;
    for (const auto &[line, position] : lines)
        sorter.add(Win1252::encode(line), position);
    return sorter.take();
}

} // namespace

// Qt Test calls the private slots in turn. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The class has no data members, so no test depends
// on what another one left behind.
class TestResultList : public QObject
{
    Q_OBJECT

private slots:
    void line_data();
    void line();
    void lineFromStoredBytes();
    void order_data();
    void order();
    // Both comparisons run over the same rows, so a case added to order_data is checked on text
    // and on encoded bytes alike. Its characters must therefore exist in Windows-1252.
    void byteOrder_data() { order_data(); }
    void byteOrder();
    void sortsByCharacterCode_data();
    void sortsByCharacterCode();
    void codesSortAsText();
    void tiesKeepCardOrder();
    void sortAgreesWithTheOrder();
    void find_data();
    void find();
    void findInEmptyList();
    void rowsShownAsText_data();
    void rowsShownAsText();
};

void TestResultList::line_data()
{
    QTest::addColumn<TScheda>("card");
    QTest::addColumn<QString>("expected");

    // The code takes 25 places, the title 50 and the location 30, with blanks filling up on the
    // right: "A12" gets 22, "Torta" 45 and "Roma" 26. The labels are not counted in these widths.
    // The note ends the line and is not padded.
    QTest::newRow("code, title, location, no note")
        << cardWith("A12", "Torta", "Roma", "")
        << "Cod. A12" + blanks(22) + "Torta" + blanks(45) + "  Location: Roma" + blanks(26) + "  Note:  ";
    QTest::newRow("all empty") << TScheda() << "Cod. " + blanks(75) + "  Location: " + blanks(30) + "  Note:  ";
    // Nothing separates the code from the title except the padding, so a code that uses its 25
    // places touches the title.
    QTest::newRow("code of 25 runs into the title")
        << cardWith(QString(25, 'C'), "Torta", "", "ok")
        << "Cod. " + QString(25, 'C') + "Torta" + blanks(45) + "  Location: " + blanks(30) + "  Note:  ok";
    // Texts of 30, 60 and 45 characters are cut to 25, 50 and 30, which keeps the columns aligned.
    // No column follows the note, so its 250 characters stay.
    QTest::newRow("long fields cut, note whole")
        << cardWith(QString(30, 'c'), QString(60, 't'), QString(45, 'l'), QString(250, 'n'))
        << "Cod. " + QString(25, 'c') + QString(50, 't') + "  Location: " + QString(30, 'l') + "  Note:  "
               + QString(250, 'n');
    // Padding counts characters, not UTF-8 bytes: "Città-1" has 7 characters and gets 18 blanks,
    // although its à takes two bytes in UTF-8.
    QTest::newRow("accents and euro")
        << cardWith(QString::fromUtf8("Città-1"), QString::fromUtf8("Più €"), QString::fromUtf8("Forlì"),
                    QString::fromUtf8("“sì”"))
        << QString::fromUtf8("Cod. Città-1") + blanks(18) + QString::fromUtf8("Più €") + blanks(45)
               + QString::fromUtf8("  Location: Forlì") + blanks(25) + QString::fromUtf8("  Note:  “sì”");
}

void TestResultList::line()
{
    QFETCH(TScheda, card);
    QFETCH(QString, expected);
    QCOMPARE(resultLine(card), expected);
    // 131 is the length of what precedes the note: 5 for "Cod. ", 25 for the code, 50 for the
    // title, 12 for the location label, 30 for the location and 9 for the note label.
    QCOMPARE(resultLine(card).size(), 131 + FieldToText(card, CardField::Note).size());
}

// Blanks and control bytes stored around a text are trimmed as FieldToText trims them, and a
// length byte above the field's width reads as the width.
void TestResultList::lineFromStoredBytes()
{
    TScheda card;
    // The six bytes are 01, blank, A, 7, tab and blank. Trimming leaves "A7", which is then padded
    // with 23 blanks.
    poke(card, CardField::Abiti, 6, QByteArray("\x01 A7\t ", 6));
    poke(card, CardField::Titolo, 5, "Sposi");
    // The line shows 30 of the 50 x's, so the word stored after them must not appear even though
    // the length byte claims 255.
    poke(card, CardField::Location, 255, QByteArray(50, 'x') + "ignored");
    // Byte 80 is the euro sign in Windows-1252 and has to survive, while the blank, 1F and 20
    // after it are trimmed.
    poke(card, CardField::Note, 4, "\x80 \x1F\x20");
    QCOMPARE(resultLine(card), "Cod. A7" + blanks(23) + "Sposi" + blanks(45) + "  Location: " + QString(30, 'x')
                                   + QString::fromUtf8("  Note:  €"));
}

void TestResultList::order_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");
    QTest::newRow("a to z fold") << "cod. abc" << "COD. ABC" << 0;
    // By plain character code "a" (61) would follow "B" (42). Folded to "A" (41) it comes first.
    QTest::newRow("small letter by its capital") << "a" << "B" << -1;
    QTest::newRow("letters after digits") << "9" << "A" << -1;
    QTest::newRow("blank before digits") << "A " << "A1" << -1;
    QTest::newRow("prefix first") << "A1" << "A10" << -1;
    // Folding stops at a to z, so é (U+00E9) and É (U+00C9) stay different and the capital has the
    // lower code.
    QTest::newRow("accent not folded") << QString::fromUtf8("é") << QString::fromUtf8("É") << 1;
    QTest::newRow("accented after z") << QString::fromUtf8("È") << "z" << 1;
    // Character codes and bytes disagree here: € is U+20AC but byte 80, while ÿ is U+00FF and byte
    // FF. Comparing the bytes as numbers would give the opposite answer in byteOrder.
    QTest::newRow("euro by its character code") << QString::fromUtf8("€") << QString::fromUtf8("ÿ") << 1;
    QTest::newRow("OE ligature after every accented letter") << QString::fromUtf8("Œ") << QString::fromUtf8("ÿ") << 1;
    QTest::newRow("OE ligature before the euro") << QString::fromUtf8("Œ") << QString::fromUtf8("€") << -1;
    // Another pair whose bytes run the other way: “ is U+201C but byte 93, œ is U+0153 but byte
    // 9C.
    QTest::newRow("curly quote after the ligature") << QString::fromUtf8("“") << QString::fromUtf8("œ") << 1;
    QTest::newRow("equal") << "Cod. x" << "Cod. x" << 0;
}

void TestResultList::order()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    // The result has to be exactly -1, 0 or 1, not just a number of the right sign. Swapping the
    // arguments has to flip it, since a sort relies on both directions agreeing.
    QCOMPARE(compareLines(a, b), expected);
    QCOMPARE(compareLines(b, a), -expected);
}

// Lines held as Windows-1252 bytes keep the order of their characters.
void TestResultList::byteOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    QCOMPARE(compareLineBytes(Win1252::encode(a), Win1252::encode(b)), expected);
    QCOMPARE(compareLineBytes(Win1252::encode(b), Win1252::encode(a)), -expected);
}

void TestResultList::sortsByCharacterCode_data()
{
    QTest::addColumn<QString>("prefix");
    // With the short prefix the lines differ at their 6th character. With 60 more x's they differ
    // at the 66th, where equal keys have to be settled by the rest of the line.
    QTest::newRow("difference inside the sort key") << QStringLiteral("Cod. ");
    QTest::newRow("difference past the sort key") << QStringLiteral("Cod. ") + QString(60, QLatin1Char('x'));
}

// Characters of bytes 80 to 9F have codes above every other character's: they sort last.
void TestResultList::sortsByCharacterCode()
{
    QFETCH(QString, prefix);
    const QStringList ends = {QString::fromUtf8("€"), QString::fromUtf8("é"), QString::fromUtf8("Œ"), "z",
                              QString::fromUtf8("ÿ"), QString::fromUtf8("“"), "A"};
    QList<std::pair<QString, int>> lines;
    for (const QString &end : ends)
        lines.append({prefix + end, int(lines.size()) + 1});
    QStringList shown;
    for (const QString &line : sorted(lines).lines())
        shown << line.mid(prefix.size());
    // The codes rise from A (41) over z, counted as Z (5A), é (E9), ÿ (FF), Œ (0152) and “ (201C)
    // to € (20AC). Sorted by their bytes 8C, 93 and 80, the last three would stand before é.
    QCOMPARE(shown, (QStringList{"A", "z", QString::fromUtf8("é"), QString::fromUtf8("ÿ"), QString::fromUtf8("Œ"),
                                 QString::fromUtf8("“"), QString::fromUtf8("€")}));
}

void TestResultList::codesSortAsText()
{
    QList<std::pair<QString, int>> lines;
    const QStringList codes = {"A10", "9", "", "A1", "10"};
    for (const QString &code : codes)
        lines.append({resultLine(cardWith(code, "Torta", "Roma", "")), int(lines.size()) + 1});
    const ListedCards cards = sorted(lines);
    QStringList shown;
    // Cuts out the code column, which starts after the five characters of "Cod. " and is 25 wide.
    for (const QString &line : cards.lines())
        shown << line.mid(5, 25).trimmed();
    // As text, "10" comes before "9" because 1 is below 9. The empty code is a column of blanks,
    // which sort before digits, and "A1" precedes "A10" because the blank after it is below 0.
    QCOMPARE(shown, (QStringList{"", "10", "9", "A1", "A10"}));
    // The empty code was the third card added, so the top row must still lead to card 3.
    QCOMPARE(cards.positionAt(0), 3);
}

void TestResultList::tiesKeepCardOrder()
{
    // Lines equal under the order, handed over in any order, come out by card position.
    const ListedCards cards = sorted({{"Cod. b", 9}, {"Cod. A", 7}, {"Cod. B", 2}, {"Cod. a", 4}, {"Cod. B", 5}});
    QList<int> positions;
    for (int row = 0; row < int(cards.size()); ++row)
        positions << cards.positionAt(row);
    QCOMPARE(positions, (QList<int>{4, 7, 2, 5, 9}));
}

// Sorting compares short keys before whole lines; whatever the characters around the end of a key
// (characters above U+00FE, NUL, a line ending inside the key, a difference after it), the list
// comes out in the order of compareLines, ties by position.
void TestResultList::sortAgreesWithTheOrder()
{
    const QString alphabet = QString::fromUtf8("aAzZ ÿ€Œé") + QChar(0);
    const QString prefix = QStringLiteral("Cod. ") + QString(54, QLatin1Char('x'));
    QRandomGenerator random(7);
    QList<std::pair<QString, int>> cards;
    for (int i = 0; i < 3000; ++i) {
        // About half of the lines start with 0 to 59 characters of the prefix, the others start
        // empty, and 0 to 7 random characters follow. Lines so end or begin to differ at many
        // places up to character 66. The fixed seed gives the same lines on every run.
        QString line = random.bounded(2) ? prefix.left(int(random.bounded(prefix.size() + 1))) : QString();
        const int extra = int(random.bounded(8));
        for (int j = 0; j < extra; ++j)
            line += alphabet.at(int(random.bounded(alphabet.size())));
        cards.append({line, i + 1});
    }
    QList<std::pair<QString, int>> shuffledLines = cards;
    // Without the shuffle, a sort that merely kept the incoming order of equal lines would pass
    // too.
    std::shuffle(shuffledLines.begin(), shuffledLines.end(), std::mt19937(3));
    const ListedCards shuffled = sorted(shuffledLines);
    QCOMPARE(qsizetype(shuffled.size()), cards.size());
    // Comparing neighbours is enough, since an order that holds from row to row holds for the
    // whole list. Positions are unique here, so equal lines need a strictly rising one.
    for (int i = 1; i < int(shuffled.size()); ++i) {
        const int order = compareLines(shuffled.lineAt(i - 1), shuffled.lineAt(i));
        QVERIFY2(order < 0 || (order == 0 && shuffled.positionAt(i - 1) < shuffled.positionAt(i)),
                 qPrintable(QStringLiteral("row %1").arg(i)));
    }
}

void TestResultList::find_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("finds");
    QTest::addColumn<QList<int>>("rows"); // the row selected after each find

    const QStringList people = {"Cod. 1 Rossi", "Cod. 2 Bianchi", "Cod. 3 Grossi", "Cod. 4 Verdi"};
    // "ross" occurs in rows 0 and 2, "Rossi" and "Grossi". The third find runs past the last row
    // and comes back to 0.
    QTest::newRow("same text walks and wraps") << people << -1 << QStringList{"ross", "ross", "ross"}
                                               << QList<int>{0, 2, 0};
    QTest::newRow("new text starts at the first line") << people << 3 << QStringList{"ross"} << QList<int>{0};
    QTest::newRow("another case goes on with the walk") << people << -1 << QStringList{"ross", "ROSS", "Ross"}
                                                        << QList<int>{0, 2, 0};
    // Going on from row 2 would stop at "Verdi" in row 3. Starting over finds the i of "Rossi" in
    // row 0.
    QTest::newRow("a new text after a walk starts again") << people << -1 << QStringList{"ross", "ross", "i"}
                                                          << QList<int>{0, 2, 0};
    QTest::newRow("no match keeps the selection") << people << 1 << QStringList{"neri"} << QList<int>{1};
    QTest::newRow("no match, nothing selected: first line") << people << -1 << QStringList{"neri"} << QList<int>{0};
    // The second find goes round the list and meets row 3 again, its only match.
    QTest::newRow("only the selected line matches: it stays") << people << -1 << QStringList{"verdi", "verdi"}
                                                              << QList<int>{3, 3};
    QTest::newRow("empty text finds nothing") << people << 2 << QStringList{"", ""} << QList<int>{2, 2};
    QTest::newRow("empty text, nothing selected: first line") << people << -1 << QStringList{""} << QList<int>{0};
    QTest::newRow("cod matches every line") << people << -1 << QStringList{"cod", "cod", "cod", "cod", "cod"}
                                            << QList<int>{0, 1, 2, 3, 0};
    QTest::newRow("blanks are part of the text") << people << -1 << QStringList{" 3 "} << QList<int>{2};
    QTest::newRow("euro and curly quotes found")
        << QStringList{QString::fromUtf8("Cod. 1 “Sì”"), QString::fromUtf8("Cod. 2 5 €")} << -1
        << QStringList{QString::fromUtf8("€"), QString::fromUtf8("“s")} << QList<int>{1, 0};
    // A dotless ı is stored as an i, but a line never holds a dotless ı.
    QTest::newRow("a character outside the code page finds nothing")
        << QStringList{"Cod. 1 Rossi", "Cod. 2 Bianchi"} << -1 << QStringList{QString::fromUtf8("bianchı")}
        << QList<int>{0};
    // "è" has to skip row 0, which holds the capital, and "È" then has to find row 0 and not stay
    // on row 1.
    QTest::newRow("accents are not folded")
        << QStringList{QString::fromUtf8("Cod. È"), QString::fromUtf8("Cod. è")} << -1
        << QStringList{QString::fromUtf8("è"), QString::fromUtf8("È")} << QList<int>{1, 0};
}

void TestResultList::find()
{
    QFETCH(QStringList, lines);
    QFETCH(int, selected);
    QFETCH(QStringList, finds);
    QFETCH(QList<int>, rows);
    const ListedCards cards = listOf(lines);
    // One finder serves all finds of a row, because it has to know the previous text to tell a
    // repeat from a new one. The selection is passed in, so each result is fed into the next call.
    FindInList finder;
    QList<int> seen;
    for (const QString &text : finds) {
        selected = finder.find(cards, selected, text);
        seen << selected;
    }
    QCOMPARE(seen, rows);
}

void TestResultList::findInEmptyList()
{
    FindInList finder;
    // An empty list has no first line to fall back on, so the result is -1 and not the 0 that a
    // failed find gives elsewhere.
    QCOMPARE(finder.find({}, -1, "x"), -1);
}

void TestResultList::rowsShownAsText_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("accented letters") << QByteArray("\xE8\xE0\xF9\xC9") << QString::fromUtf8("èàùÉ");
    QTest::newRow("bytes 80 to 9F") << QByteArray("\x80\x8C\x93\x94\x9F\x85") << QString::fromUtf8("€Œ“”Ÿ…");
    // Bytes 81 and 9D come out as the control characters with the same codes, so a line keeps one
    // character per stored byte.
    QTest::newRow("bytes the code page leaves undefined") << QByteArray("\x81\x9D") << QStringLiteral("\u0081\u009D");
}

// What the list shows, prints and gives for a row is the text of the stored bytes.
void TestResultList::rowsShownAsText()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    TScheda card;
    poke(card, CardField::Titolo, int(stored.size()), stored);
    QByteArray line;
    writeResultLine(card, line);
    ListedCards cards;
    // Position 8 differs from row 0, so a mix-up of the two would show in positionAt.
    cards.append(line, 8);
    ResultListModel model;
    model.setCards(std::move(cards));
    const QString expected = "Cod. " + blanks(25) + shown + blanks(50 - int(stored.size())) + "  Location: " + blanks(30)
                             + "  Note:  ";
    QCOMPARE(model.data(model.index(0), Qt::DisplayRole).toString(), expected);
    QCOMPARE(model.lineAt(0), expected);
    QCOMPARE(model.lines(), QStringList{expected});
    QCOMPARE(model.positionAt(0), 8);
}

// Runs the tests under a QCoreApplication, without a display. The moc file is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestResultList)
#include "tst_resultlist.moc"
