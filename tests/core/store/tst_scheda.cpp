// The card record byte for byte: where each field lies, what TextToField stores, what FieldToText
// reads back from any 3551 bytes, and the fixed bytes of the selected mark.
#include "core/store/Scheda.h"
#include "core/store/Win1252.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cstring>

using namespace confettia;

namespace {

struct FieldAt
{
    const char *name;
    CardField field;
    int offset;
    int width;
};

// The record layout as an album file holds it, written out here independently of the program.
const FieldAt Fields[CardFieldCount] = {
    {"Titolo", CardField::Titolo, 0, 120},
    {"Descrizione", CardField::Descrizione, 121, 250},
    {"Data", CardField::Data, 372, 10},
    {"Location", CardField::Location, 383, 50},
    {"Fotografo", CardField::Fotografo, 434, 50},
    {"Fotocamera", CardField::Fotocamera, 485, 50},
    {"Fotoritocco", CardField::Fotoritocco, 536, 250},
    {"Abiti", CardField::Abiti, 787, 250},
    {"Accessori", CardField::Accessori, 1038, 250},
    {"Trucco", CardField::Trucco, 1289, 250},
    {"Giudizio", CardField::Giudizio, 1540, 250},
    {"Note", CardField::Note, 1791, 250},
    {"Segnala", CardField::Segnala, 2042, 2},
    {"File01", CardField::File01, 2045, 250},
    {"File02", CardField::File02, 2296, 250},
    {"File03", CardField::File03, 2547, 250},
    {"Desc01", CardField::Desc01, 2798, 250},
    {"Desc02", CardField::Desc02, 3049, 250},
    {"Desc03", CardField::Desc03, 3300, 250},
};

QByteArray recordBytes(const TScheda &card)
{
    return QByteArray(reinterpret_cast<const char *>(card.bytes.data()), TScheda::Size);
}

TScheda filledWith(std::uint8_t value)
{
    TScheda card;
    card.bytes.fill(value);
    return card;
}

// Puts raw bytes into the record at `offset`, as a file written by any program could hold them.
void poke(TScheda &card, int offset, const QByteArray &data)
{
    std::memcpy(card.bytes.data() + offset, data.constData(), size_t(data.size()));
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

// The length byte and the first `length` text bytes of a field (at most its width + 1 bytes).
QByteArray storedField(const TScheda &card, CardField field)
{
    const FieldLayout at = layoutOf(field);
    const int length = std::min<int>(card.bytes[at.offset], at.width);
    return recordBytes(card).mid(at.offset, length + 1);
}

// Every byte of the record outside [from, to) is the same in both cards.
bool sameOutside(const TScheda &a, const TScheda &b, int from, int to)
{
    return std::memcmp(a.bytes.data(), b.bytes.data(), size_t(from)) == 0
           && std::memcmp(a.bytes.data() + to, b.bytes.data() + to, size_t(TScheda::Size - to)) == 0;
}

} // namespace

class TestScheda : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void everyFieldAtItsOffset();
    void storedBytes_data();
    void storedBytes();
    void selectedMarkBytes();
    void cutToWidth_data();
    void cutToWidth();
    void lengthAboveWidthStaysInItsField_data();
    void lengthAboveWidthStaysInItsField();
    void unchangedCardKeepsItsBytes();
    void markReadFromBytes_data();
    void markReadFromBytes();
    void randomRecords();
};

void TestScheda::layout_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < CardFieldCount; ++i)
        QTest::newRow(Fields[i].name) << i;
}

void TestScheda::layout()
{
    QFETCH(int, index);
    const FieldAt &f = Fields[index];
    QCOMPARE(int(f.field), index);
    QCOMPARE(layoutOf(f.field).offset, f.offset);
    QCOMPARE(layoutOf(f.field).width, f.width);
}

// Every field filled to its width with its own letter: the whole record is then known byte by
// byte, so a field that starts, ends or spills one byte off its place shows in the comparison.
// The fields are written last to first, so that a spill into the next field is not covered again.
void TestScheda::everyFieldAtItsOffset()
{
    static_assert(sizeof(TScheda) == 3551);
    TScheda card = filledWith(0xAA);
    QByteArray expected(TScheda::Size, char(0xAA));
    for (int i = CardFieldCount - 1; i >= 0; --i) {
        const FieldAt &f = Fields[i];
        TextToField(card, f.field, QString(f.width + 5, QChar(u'A' + i)));
        expected[f.offset] = char(f.width);
        expected.replace(f.offset + 1, f.width, QByteArray(f.width, char('A' + i)));
    }
    QCOMPARE(recordBytes(card), expected);
    QCOMPARE(Fields[CardFieldCount - 1].offset + Fields[CardFieldCount - 1].width + 1, TScheda::Size);
    for (int i = 0; i < CardFieldCount; ++i)
        QCOMPARE(FieldToText(card, Fields[i].field), QString(Fields[i].width, QChar(u'A' + i)));

    // Short texts: only the length byte and the text change, the rest of the field keeps what it held.
    for (int i = 0; i < CardFieldCount; ++i) {
        const FieldAt &f = Fields[i];
        const QString text = QStringLiteral("%1").arg(QChar(u'a' + i)).repeated(std::min(f.width, 2));
        TextToField(card, f.field, text);
        expected[f.offset] = char(text.size());
        expected.replace(f.offset + 1, text.size(), text.toLatin1());
    }
    QCOMPARE(recordBytes(card), expected);
}

void TestScheda::storedBytes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");
    const int location = int(CardField::Location);
    QTest::newRow("città") << location << QString::fromUtf8("città") << bytes({5, 0x63, 0x69, 0x74, 0x74, 0xE0});
    QTest::newRow("città in Titolo") << int(CardField::Titolo) << QString::fromUtf8("città")
                                      << bytes({5, 0x63, 0x69, 0x74, 0x74, 0xE0});
    QTest::newRow("città in Desc03") << int(CardField::Desc03) << QString::fromUtf8("città")
                                      << bytes({5, 0x63, 0x69, 0x74, 0x74, 0xE0});
    QTest::newRow("euro and quotes") << location << QString::fromUtf8("“50 €”") << bytes({6, 0x93, '5', '0', ' ', 0x80, 0x94});
    QTest::newRow("leading and trailing blanks") << location << QStringLiteral("   Sposi  ") << QByteArray("\x05Sposi");
    QTest::newRow("tabs and line ends") << location << QStringLiteral("\t\r\nSposi\r\n") << QByteArray("\x05Sposi");
    QTest::newRow("control characters") << location << QStringLiteral("\x01\x1FSposi\x7F\x1F")
                                        << QByteArray("\x06Sposi\x7F");
    QTest::newRow("inner blanks kept") << location << QStringLiteral(" a  b ") << QByteArray("\x04" "a  b");
    QTest::newRow("only blanks") << location << QStringLiteral("  \t  ") << QByteArray(1, '\0');
    QTest::newRow("empty") << location << QString() << QByteArray(1, '\0');
    // Code 160 is above 32: it is text, not a blank to trim.
    QTest::newRow("no-break spaces kept") << location << QString::fromUtf8("\u00A0x\u00A0") << bytes({3, 0xA0, 'x', 0xA0});
    // A character whose equivalent is a blank does not leave a blank at an end.
    QTest::newRow("ideographic spaces") << location << QString::fromUtf8("\u3000Sposi\u3000") << QByteArray("\x05Sposi");
    QTest::newRow("best fit") << location << QString::fromUtf8("Łódź ﬁori") << bytes({10, 'L', 0xF3, 'd', 'z', ' ', 'f', 'i', 'o', 'r', 'i'});
    QTest::newRow("emoji") << location << QString::fromUtf8("Sposi 😀") << QByteArray("\x07Sposi ?");
}

void TestScheda::storedBytes()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    const FieldAt &f = Fields[index];
    TScheda card = filledWith(0x5A);
    const TScheda before = card;
    TextToField(card, f.field, text);
    QCOMPARE(recordBytes(card).mid(f.offset, stored.size()), stored);
    // The bytes after the text are the field's leftovers; nothing else of the record changes.
    QVERIFY(sameOutside(card, before, f.offset, f.offset + int(stored.size())));
}

void TestScheda::selectedMarkBytes()
{
    const int at = 2042;
    for (bool selected : {true, false, true}) {
        TScheda card = filledWith(0x33);
        const TScheda before = card;
        setSegnala(card, selected);
        QCOMPARE(recordBytes(card).mid(at, 3), selected ? bytes({0x02, 0x53, 0xEC}) : bytes({0x02, 0x4E, 0x6F}));
        QVERIFY(sameOutside(card, before, at, at + 3));
        QCOMPARE(segnalaOf(card), selected ? Segnala::Si : Segnala::No);
    }
    // Typed as text, the mark is the same bytes.
    TScheda card;
    TextToField(card, CardField::Segnala, QString::fromUtf8("Sì"));
    QCOMPARE(recordBytes(card).mid(at, 3), bytes({0x02, 0x53, 0xEC}));
}

void TestScheda::cutToWidth_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("kept");
    QString long300;
    for (int i = 0; i < 300; ++i)
        long300 += QChar(u'a' + i % 26);
    QTest::newRow("300 characters into Desc01") << int(CardField::Desc01) << long300 << long300.left(250).toLatin1();
    QTest::newRow("121 characters into Titolo") << int(CardField::Titolo) << QString(121, u'T') << QByteArray(120, 'T');
    QTest::newRow("accented text cut") << int(CardField::Data) << QString(12, QChar(0xE8)) << QByteArray(10, char(0xE8));
    QTest::newRow("date and more") << int(CardField::Data) << QStringLiteral("12/05/2021 ore 10") << QByteArray("12/05/2021");
    QTest::newRow("blanks before the text") << int(CardField::Data) << QStringLiteral("    12/05/2021")
                                            << QByteArray("12/05/2021");
    // The width counts bytes after conversion: a ligature is two or three bytes.
    QTest::newRow("fi ligatures into Location") << int(CardField::Location) << QString(40, QChar(0xFB01))
                                                << QByteArray("fi").repeated(25);
    QTest::newRow("ffi ligatures into Data") << int(CardField::Data) << QString(5, QChar(0xFB03)) << QByteArray("ffiffiffif");
    QTest::newRow("emoji count one byte each") << int(CardField::Segnala) << QString::fromUtf8("😀😀😀") << QByteArray("??");
    // A cut that ends on a blank does not store the blank.
    QTest::newRow("cut on a blank") << int(CardField::Data) << QStringLiteral("Matrimoni civile") << QByteArray("Matrimoni");
    QTest::newRow("cut among blanks") << int(CardField::Data) << QStringLiteral("Sposi     in chiesa") << QByteArray("Sposi");
}

void TestScheda::cutToWidth()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QByteArray, kept);
    const FieldAt &f = Fields[index];
    TScheda card = filledWith(0x7E);
    const TScheda before = card;
    TextToField(card, f.field, text);
    QCOMPARE(int(card.bytes[f.offset]), int(kept.size()));
    QCOMPARE(recordBytes(card).mid(f.offset + 1, kept.size()), kept);
    QVERIFY(sameOutside(card, before, f.offset, f.offset + f.width + 1));
}

void TestScheda::lengthAboveWidthStaysInItsField_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("lengthByte");
    QTest::addColumn<QString>("text");
    QTest::newRow("Data 255") << int(CardField::Data) << 255 << QStringLiteral("12/05/2021");
    QTest::newRow("Data 11") << int(CardField::Data) << 11 << QStringLiteral("12/05/2021");
    QTest::newRow("Segnala 3") << int(CardField::Segnala) << 3 << QString::fromUtf8("Sì");
    QTest::newRow("Titolo 121") << int(CardField::Titolo) << 121 << QString(120, u't');
    QTest::newRow("Desc03 255, the record's last field") << int(CardField::Desc03) << 255 << QString(250, u'd');
}

void TestScheda::lengthAboveWidthStaysInItsField()
{
    QFETCH(int, index);
    QFETCH(int, lengthByte);
    QFETCH(QString, text);
    const FieldAt &f = Fields[index];
    // Every other byte of the record is a letter that is in no field text above.
    TScheda card = filledWith('X');
    card.bytes[f.offset] = std::uint8_t(lengthByte);
    poke(card, f.offset + 1, Win1252::encode(text));
    QCOMPARE(FieldToText(card, f.field), text);
    if (f.field == CardField::Segnala)
        QCOMPARE(segnalaOf(card), Segnala::Si);
}

// A card read and written back unchanged keeps its bytes 0..L of every field; the leftovers
// after L stay too, since writing touches only the length and the text.
void TestScheda::unchangedCardKeepsItsBytes()
{
    TScheda card = filledWith(0xC3);
    int value = 0;
    for (const FieldAt &f : Fields) {
        QByteArray text;
        for (int i = 0; i < f.width / 2; ++i)
            text += char(33 + (value++ % 223)); // every byte from 33 to 255, none a blank
        card.bytes[f.offset] = std::uint8_t(text.size());
        poke(card, f.offset + 1, text);
    }
    TScheda rewritten = card;
    for (const FieldAt &f : Fields)
        TextToField(rewritten, f.field, FieldToText(card, f.field));
    QCOMPARE(recordBytes(rewritten), recordBytes(card));
}

void TestScheda::markReadFromBytes_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("mark");
    QTest::newRow("Sì") << bytes({2, 'S', 0xEC}) << int(Segnala::Si);
    QTest::newRow("No") << bytes({2, 'N', 'o'}) << int(Segnala::No);
    QTest::newRow("si") << bytes({2, 's', 'i'}) << int(Segnala::Other);
    QTest::newRow("SI") << bytes({2, 'S', 'I'}) << int(Segnala::Other);
    QTest::newRow("Si") << bytes({2, 'S', 'i'}) << int(Segnala::Other);
    QTest::newRow("sì") << bytes({2, 's', 0xEC}) << int(Segnala::Other);
    QTest::newRow("NO") << bytes({2, 'N', 'O'}) << int(Segnala::Other);
    QTest::newRow("empty") << bytes({0, 'S', 0xEC}) << int(Segnala::Other);
    QTest::newRow("S only") << bytes({1, 'S', 0xEC}) << int(Segnala::Other);
    QTest::newRow("zero bytes") << bytes({0, 0, 0}) << int(Segnala::Other);
    QTest::newRow("Sì in UTF-8") << bytes({2, 'S', 0xC3}) << int(Segnala::Other);
    QTest::newRow("length above the width") << bytes({0xFF, 'S', 0xEC}) << int(Segnala::Si);
    QTest::newRow("blank and N") << bytes({2, ' ', 'N'}) << int(Segnala::Other);
}

void TestScheda::markReadFromBytes()
{
    QFETCH(QByteArray, field);
    QFETCH(int, mark);
    TScheda card = filledWith('o');
    poke(card, 2042, field);
    QCOMPARE(int(segnalaOf(card)), mark);
}

// Any 3551 bytes an album file may hold are read without harm, and writing a field back never
// touches a byte of another field.
void TestScheda::randomRecords()
{
    QRandomGenerator random(20210512);
    std::array<quint32, (TScheda::Size + 3) / 4> words;
    int keptUnchanged = 0;
    for (int round = 0; round < 5000; ++round) {
        random.fillRange(words.data(), words.size());
        TScheda card;
        std::memcpy(card.bytes.data(), words.data(), TScheda::Size);
        // Half the records hold lengths within the widths, as a file written by the program does.
        if (round % 2 == 0)
            for (const FieldAt &f : Fields)
                card.bytes[f.offset] = std::uint8_t(random.bounded(f.width + 1));
        // Random bytes almost never spell a mark: a third of the records get the text bytes of
        // "Sì" or "No" after whatever length byte they drew.
        if (round % 3 == 1)
            poke(card, 2043, bytes({'S', 0xEC}));
        else if (round % 3 == 2)
            poke(card, 2043, bytes({'N', 'o'}));
        // The mark is "Sì" or "No" when the length byte covers both text bytes (a length above the
        // width of 2 reads as 2) and they are 53 EC or 4E 6F; anything else is neither.
        const QByteArray markText = recordBytes(card).mid(2043, 2);
        Segnala expectedMark = Segnala::Other;
        if (card.bytes[2042] >= 2 && markText == bytes({'S', 0xEC}))
            expectedMark = Segnala::Si;
        else if (card.bytes[2042] >= 2 && markText == bytes({'N', 'o'}))
            expectedMark = Segnala::No;
        if (segnalaOf(card) != expectedMark)
            QFAIL(qPrintable(QStringLiteral("round %1: mark %2 read from length %3 and bytes %4")
                                 .arg(round)
                                 .arg(int(segnalaOf(card)))
                                 .arg(card.bytes[2042])
                                 .arg(QString::fromLatin1(markText.toHex(' ')))));
        for (const FieldAt &f : Fields) {
            const QString text = FieldToText(card, f.field);
            QVERIFY(text.size() <= f.width);
            const QByteArray before = storedField(card, f.field);
            TScheda rewritten = card;
            TextToField(rewritten, f.field, text);
            if (!sameOutside(rewritten, card, f.offset, f.offset + f.width + 1))
                QFAIL(qPrintable(QStringLiteral("round %1: writing %2 changed another field").arg(round).arg(f.name)));
            QVERIFY(rewritten.bytes[f.offset] <= f.width);
            // Stored text with no blank at either end comes back as the same bytes.
            const int length = card.bytes[f.offset];
            const bool clean = length <= f.width
                               && (length == 0
                                   || (card.bytes[f.offset + 1] > 32 && card.bytes[f.offset + length] > 32));
            if (clean) {
                if (storedField(rewritten, f.field) != before)
                    QFAIL(qPrintable(QStringLiteral("round %1: %2 changed when written back").arg(round).arg(f.name)));
                ++keptUnchanged;
            }
        }
    }
    QVERIFY(keptUnchanged > 0);
}

QTEST_GUILESS_MAIN(TestScheda)
#include "tst_scheda.moc"
