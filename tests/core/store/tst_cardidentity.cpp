// Telling that two records are the same card to the user: the same code and the same title, as
// FieldToText reads them, whatever else the records hold. Records are built byte by byte, as any
// program writing the album could leave them.
#include "core/store/CardIdentity.h"
#include "core/store/FieldBytes.h"

#include <QtTest>

using namespace confettia;

namespace {

// Where the two fields lie in the record, written out here apart from the program.
constexpr int TitleOffset = 0;
constexpr int TitleWidth = 120;
constexpr int CodeOffset = 787;

// A record whose title and code fields hold exactly `title` and `code` (each a length byte and
// the bytes after it) and whose other bytes are `filler`.
TScheda record(const QByteArray &title, const QByteArray &code, std::uint8_t filler = 0)
{
    TScheda card;
    card.bytes.fill(filler);
    std::memcpy(card.bytes.data() + TitleOffset, title.constData(), size_t(title.size()));
    std::memcpy(card.bytes.data() + CodeOffset, code.constData(), size_t(code.size()));
    return card;
}

QByteArray field(const QByteArray &text)
{
    return char(text.size()) + text;
}

} // namespace

class TestCardIdentity : public QObject
{
    Q_OBJECT
private slots:
    void sameCard_data()
    {
        QTest::addColumn<QByteArray>("titleA");
        QTest::addColumn<QByteArray>("codeA");
        QTest::addColumn<QByteArray>("titleB");
        QTest::addColumn<QByteArray>("codeB");
        QTest::addColumn<bool>("same");

        QTest::newRow("same code and title") << field("Il bacio") << field("A-17") << field("Il bacio") << field("A-17") << true;
        QTest::newRow("code differs") << field("Il bacio") << field("A-17") << field("Il bacio") << field("A-18") << false;
        QTest::newRow("title differs") << field("Il bacio") << field("A-17") << field("Il brindisi") << field("A-17") << false;
        QTest::newRow("code and title swapped") << field("A-17") << field("Il bacio") << field("Il bacio") << field("A-17") << false;
        QTest::newRow("letter case differs") << field("Il bacio") << field("a-17") << field("Il bacio") << field("A-17") << false;
        QTest::newRow("both empty") << field("") << field("") << field("") << field("") << true;
        QTest::newRow("empty code against a code") << field("Il bacio") << field("") << field("Il bacio") << field("A") << false;
        // Blanks and control characters around a text are not part of it, as FieldToText reads it.
        QTest::newRow("blanks and tabs around, as another program stores them")
            << field(" Il bacio\t") << field("\x01" "A-17 ") << field("Il bacio") << field("A-17") << true;
        QTest::newRow("blanks inside count") << field("Il  bacio") << field("A-17") << field("Il bacio") << field("A-17") << false;
        // Windows-1252: E8 is è, E9 is é; 81 and 8D are undefined and stay apart.
        QTest::newRow("same accented letter") << field("Perch\xE8") << field("A") << field("Perch\xE8") << field("A") << true;
        QTest::newRow("accent differs") << field("Perch\xE8") << field("A") << field("Perch\xE9") << field("A") << false;
        QTest::newRow("accent against a plain letter") << field("Perch\xE8") << field("A") << field("Perche") << field("A") << false;
        QTest::newRow("undefined bytes differ") << field("X\x81") << field("A") << field("X\x8D") << field("A") << false;
        QTest::newRow("undefined bytes alike") << field("X\x81") << field("A") << field("X\x81") << field("A") << true;
        // Bytes after a field's length are not part of it.
        QTest::newRow("leftovers after the length differ")
            << QByteArray("\x04" "Ciao" "resto") << field("A") << QByteArray("\x04" "Ciao" "altro") << field("A") << true;
        // A length byte above the title's width reads as the width.
        QTest::newRow("length beyond the field's width")
            << QByteArray(1, char(200)) + QByteArray(TitleWidth, 't') << field("A")
            << QByteArray(1, char(TitleWidth)) + QByteArray(TitleWidth, 't') << field("A") << true;
        QTest::newRow("one byte short of the width")
            << QByteArray(1, char(TitleWidth)) + QByteArray(TitleWidth, 't') << field("A")
            << QByteArray(1, char(TitleWidth - 1)) + QByteArray(TitleWidth, 't') << field("A") << false;
    }
    void sameCard()
    {
        QFETCH(QByteArray, titleA);
        QFETCH(QByteArray, codeA);
        QFETCH(QByteArray, titleB);
        QFETCH(QByteArray, codeB);
        QFETCH(bool, same);
        // Every other byte differs between the two records, the mark included.
        const TScheda a = record(titleA, codeA, 0x00);
        const TScheda b = record(titleB, codeB, 0x4E);

        QCOMPARE(CardIdentity(a).isOf(b), same);
        QCOMPARE(CardIdentity(b).isOf(a), same);
        QCOMPARE(CardIdentity(a) == CardIdentity(b), same);
        if (same)
            QCOMPARE(CardIdentity::hashOf(a), CardIdentity::hashOf(b));
    }

    // However an identity was made (from a record, from the texts read from it, from the stored
    // bytes a grid keeps), it is the same, tells its own record, and hashes as the record does.
    void madeAnyWay_data() { sameCard_data(); }
    void madeAnyWay()
    {
        QFETCH(QByteArray, titleA);
        QFETCH(QByteArray, codeA);
        const TScheda card = record(titleA, codeA, 0x20);
        const CardIdentity read(card);
        const CardIdentity fromTexts(FieldToText(card, CardField::Abiti), FieldToText(card, CardField::Titolo));
        const FieldBytes code = fieldBytes(card, CardField::Abiti);
        const FieldBytes title = fieldBytes(card, CardField::Titolo);
        const CardIdentity fromStored = CardIdentity::fromStored(
            QByteArrayView(reinterpret_cast<const char *>(code.data), code.size),
            QByteArrayView(reinterpret_cast<const char *>(title.data), title.size));
        QCOMPARE(fromTexts, read);
        QCOMPARE(fromStored, read);
        QVERIFY(read.isOf(card));
        QCOMPARE(read.hash(), CardIdentity::hashOf(card));
        QCOMPARE(qHash(fromTexts), qHash(read));
    }

    // The texts a window shows are the identity's: an unmarked and a marked copy of a card saved by
    // the editor are the same card; the same texts saved under another title are not.
    void savedTextsTellTheCard()
    {
        TScheda card;
        TextToField(card, CardField::Titolo, QStringLiteral("  Città, perché sì "));
        TextToField(card, CardField::Abiti, QStringLiteral("B-2"));
        setSegnala(card, false);
        TScheda marked = card;
        setSegnala(marked, true);
        const CardIdentity shown(QStringLiteral("B-2"), QStringLiteral("Città, perché sì"));
        QVERIFY(shown.isOf(card));
        QVERIFY(shown.isOf(marked));
        TScheda other = card;
        TextToField(other, CardField::Titolo, QStringLiteral("Citta, perche si"));
        QVERIFY(!shown.isOf(other));
    }
};

QTEST_GUILESS_MAIN(TestCardIdentity)
#include "tst_cardidentity.moc"
