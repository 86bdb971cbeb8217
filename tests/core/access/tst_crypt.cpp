/*
 * Checks the password scrambling from both sides: text to hex digits and back, and digits to text
 * and back. Fixed pairs of plain and scrambled text pin the exact output, which a round trip alone
 * would not, since a change made to both directions would still pass it. Further tests cover
 * malformed input, characters above 255 and the way each pair depends on the text before it. Each
 * slot with the _data ending fills the rows that the slot of the same name then runs through one
 * by one.
 */
#include "core/access/Crypt.h"

#include "StoreFixtures.h"

#include <QTest>

#include <algorithm>

using confettia::Crypt;

namespace {

// Gives 256 characters, the NUL at the start included, so each possible low byte occurs once.
QString allCodes()
{
    QString text;
    for (int code = 0; code <= 255; ++code)
        text += QChar(char16_t(code));
    return text;
}

// Cuts the digits into one pair per character, so that tests can compare by character position:
// "79B1AE" gives 79, B1 and AE. A single digit left at the end is dropped.
QStringList pairsOf(const QString &scrambled)
{
    QStringList pairs;
    for (qsizetype i = 0; i + 1 < scrambled.size(); i += 2)
        pairs << scrambled.mid(i, 2);
    return pairs;
}

} // namespace

class TestCrypt : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void shippedStoreStillDecodes();
    void knownAnswers_data();
    void knownAnswers();
    void encodedTextIsBackInCapitals_data();
    void encodedTextIsBackInCapitals();
    void oddLengthIgnoresLastDigit_data();
    void oddLengthIgnoresLastDigit();
    void nonHexPairFails_data();
    void nonHexPairFails();
    void keepsOnlyLowEightBits();
    void sameCharacterTwiceGivesDifferentPairs_data();
    void sameCharacterTwiceGivesDifferentPairs();
    void changedCharacterLeavesEarlierPairs_data();
    void changedCharacterLeavesEarlierPairs();
};

void TestCrypt::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one letter") << QStringLiteral("a");
    QTest::newRow("blanks kept, case kept") << QStringLiteral("  Confettia 2021  ");
    QTest::newRow("accented") << QStringLiteral("ÀÈÌÒÙàèìòù");
    QTest::newRow("codes 0 to 255") << allCodes();
    // The reversed order puts each code at another position and after other characters than in the
    // row before.
    QTest::newRow("codes 255 to 0") << [] { QString t = allCodes(); std::reverse(t.begin(), t.end()); return t; }();
    // The length is given explicitly, so the five characters are counted and not searched for a
    // NUL.
    QTest::newRow("control characters") << QString::fromLatin1("\x01\t\r\n\x7F", 5);
    QTest::newRow("NUL inside") << QString(QChar(u'A')) + QChar(char16_t(0)) + QChar(u'B');
    // Long enough to take the position past 255, where a counter of one byte would wrap.
    QTest::newRow("300 characters") << QString(300, QLatin1Char('x'));
    QTest::newRow("1024 characters") << allCodes().repeated(4);
}

void TestCrypt::roundTrip()
{
    QFETCH(QString, text);
    const QString scrambled = Crypt::EncodePassword(text);
    // Each character takes two digits, so CONFETTIA with 9 characters gives 18.
    QCOMPARE(scrambled.size(), text.size() * 2);
    for (QChar c : scrambled)
        QVERIFY2((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'), qPrintable(scrambled));
    const std::optional<QString> decoded = Crypt::DecodePassword(scrambled);
    // An empty text also decodes to a value, an empty one; only a failure gives no value. The test
    // must come before the dereference below.
    QVERIFY(decoded.has_value());
    QCOMPARE(*decoded, text);
}

void TestCrypt::shippedStoreStillDecodes()
{
    // Stores written by earlier builds must keep working: the three key constants may never change.
    QCOMPARE(Crypt::EncodePassword(QStringLiteral("CONFETTIA")), QStringLiteral("7944A2A2B814303B5F"));
    QCOMPARE(Crypt::DecodePassword(QStringLiteral("7944A2A2B814303B5F")), QStringLiteral("CONFETTIA"));
}

// Scrambled texts worked out apart from the program, the same that the password store tests
// write into their stores: accented letters, blanks, and a text longer than 255 characters.
void TestCrypt::knownAnswers_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("scrambled");
    for (const confettia::test::KnownScramble &known : confettia::test::knownScrambles()) {
        // Long texts are named by their length to keep the row names readable.
        const QString name = known.plain.size() > 40 ? QStringLiteral("%1 characters").arg(known.plain.size())
                                                      : known.plain;
        QTest::newRow(qUtf8Printable(name)) << known.plain << QString::fromLatin1(known.scrambled);
    }
}

void TestCrypt::knownAnswers()
{
    QFETCH(QString, plain);
    QFETCH(QString, scrambled);
    // Both directions are compared with the fixed text, so an error that cancels itself out
    // between them is still seen.
    QCOMPARE(Crypt::EncodePassword(plain), scrambled);
    QCOMPARE(Crypt::DecodePassword(scrambled), plain);
}

// The rows start from digits, not from text, and show that decoding takes either case while
// encoding writes capitals.
void TestCrypt::encodedTextIsBackInCapitals_data()
{
    QTest::addColumn<QString>("scrambled");
    QTest::newRow("capitals") << QStringLiteral("7944A2A2B814303B5F");
    QTest::newRow("lower case") << QStringLiteral("79b1aec34a5455238e");
    // Ten digits of no particular word: any valid pairs must decode to some text and come back the
    // same.
    QTest::newRow("mixed") << QStringLiteral("7fFf00aAbC");
    QTest::newRow("empty") << QString();
}

void TestCrypt::encodedTextIsBackInCapitals()
{
    QFETCH(QString, scrambled);
    const std::optional<QString> decoded = Crypt::DecodePassword(scrambled);
    QVERIFY(decoded.has_value());
    // Equality here means that decoding loses nothing: two different pairs at one position can't
    // give the same character.
    QCOMPARE(Crypt::EncodePassword(*decoded), scrambled.toUpper());
}

void TestCrypt::oddLengthIgnoresLastDigit_data()
{
    QTest::addColumn<QString>("scrambled");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one digit") << QStringLiteral("7") << QString();
    // The leftover digit is never judged, so even a character that is not hex does no harm there.
    QTest::newRow("non-hex single digit") << QStringLiteral("Z") << QString();
    // Nineteen digits: nine whole pairs decode and the last 5 is ignored.
    QTest::newRow("password and a digit") << QStringLiteral("79E871432670D574058") << QStringLiteral("CONFETTIA");
    QTest::newRow("password and a non-hex digit") << QStringLiteral("79B7NOM41N9314801Cj") << QStringLiteral("CONFETTIA");
}

void TestCrypt::oddLengthIgnoresLastDigit()
{
    QFETCH(QString, scrambled);
    QFETCH(QString, expected);
    const std::optional<QString> decoded = Crypt::DecodePassword(scrambled);
    QVERIFY(decoded.has_value());
    QCOMPARE(*decoded, expected);
}

// The rows have an even length, so the bad character always falls in a whole pair and can't be
// passed over as a leftover digit.
void TestCrypt::nonHexPairFails_data()
{
    QTest::addColumn<QString>("scrambled");
    QTest::newRow("G high") << QStringLiteral("G0");
    QTest::newRow("g low") << QStringLiteral("0g");
    QTest::newRow("blank high") << QStringLiteral(" 1");
    QTest::newRow("blank low") << QStringLiteral("1 ");
    // Number parsers such as QString::toInt accept a leading sign or blanks; a pair must be two
    // hex digits and nothing else.
    QTest::newRow("sign") << QStringLiteral("+F");
    QTest::newRow("bad second pair") << QStringLiteral("79XY");
    QTest::newRow("bad last pair") << QStringLiteral("79B1AEC34A5455238G");
    // U+FF19 counts as a digit in Unicode, but it is not one of the ASCII digits.
    QTest::newRow("full-width digit") << QString(QChar(u'7')) + QChar(char16_t(0xFF19));
    QTest::newRow("plain text") << QStringLiteral("password");
}

void TestCrypt::nonHexPairFails()
{
    QFETCH(QString, scrambled);
    // One bad pair fails the whole text, so the good pairs before it are not returned as a partial
    // result.
    QVERIFY(!Crypt::DecodePassword(scrambled).has_value());
}

void TestCrypt::keepsOnlyLowEightBits()
{
    // U+0141 and U+2041 both have 0x41 ('A') as their low byte.
    const QString wide = QString(QChar(char16_t(0x0141))) + QChar(char16_t(0x2041)) + QChar(u'é');
    const QString narrow = QStringLiteral("AAé");
    QCOMPARE(Crypt::EncodePassword(wide), Crypt::EncodePassword(narrow));
    // The high byte is lost for good: what comes back is AAé, not the wide text. The é is 0xE9 and
    // fits in one byte, so it survives.
    QCOMPARE(Crypt::DecodePassword(Crypt::EncodePassword(wide)), narrow);
}

void TestCrypt::sameCharacterTwiceGivesDifferentPairs_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("AA") << QStringLiteral("AA");
    QTest::newRow("zz") << QStringLiteral("zz");
    QTest::newRow("blanks") << QStringLiteral("  ");
    QTest::newRow("the two T of CONFETTIA") << QStringLiteral("TT");
}

void TestCrypt::sameCharacterTwiceGivesDifferentPairs()
{
    QFETCH(QString, text);
    const QStringList pairs = pairsOf(Crypt::EncodePassword(text));
    QCOMPARE(pairs.size(), 2);
    // Differing pairs show that a character's scrambling depends on more than the character
    // itself.
    QVERIFY2(pairs.at(0) != pairs.at(1), qPrintable(pairs.join(QLatin1Char(' '))));
}

void TestCrypt::changedCharacterLeavesEarlierPairs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QChar>("replacement");
    // At position 0 there are no earlier pairs, so this row tests the changed pair and those after
    // it.
    QTest::newRow("first") << QStringLiteral("CONFETTIA") << 0 << QChar(u'K');
    QTest::newRow("middle") << QStringLiteral("CONFETTIA") << 4 << QChar(u'e');
    // Position 8 is the last of 9, so no later pairs are left to compare.
    QTest::newRow("last") << QStringLiteral("CONFETTIA") << 8 << QChar(u'B');
    // The letters m (0x6D) and l (0x6C) differ only in the lowest bit, the smallest change there
    // can be.
    QTest::newRow("one bit, long text") << QString(300, QLatin1Char('m')) << 100 << QChar(u'l');
}

void TestCrypt::changedCharacterLeavesEarlierPairs()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QChar, replacement);
    QString changed = text;
    changed[position] = replacement;
    const QStringList before = pairsOf(Crypt::EncodePassword(text));
    const QStringList after = pairsOf(Crypt::EncodePassword(changed));
    // Equal counts come first, as the comparisons below go by position.
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.mid(0, position), before.mid(0, position));
    QVERIFY(after.at(position) != before.at(position));
    // The key carries the change on: the rest of the text is scrambled differently.
    if (position + 1 < before.size())
        QVERIFY(after.mid(position + 1) != before.mid(position + 1));
}

// The tests need no windows, so they run on a QCoreApplication without a display.
QTEST_GUILESS_MAIN(TestCrypt)
#include "tst_crypt.moc"
