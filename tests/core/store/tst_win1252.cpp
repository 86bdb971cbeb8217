// Windows-1252, the code page of every text in an album file: the bytes 80-9F, the round trip of
// every byte, and what a character the code page lacks becomes.
#include "core/store/Win1252.h"

#include <QtTest>

using namespace confettia;

namespace {

// Checks the conversion between Unicode text and Windows-1252 bytes against tables written as
// numeric code points and bytes. The bytes 80-9F are tested in both directions and all 256 bytes
// for their round trip; the two later tables only encode, since many of their characters have no
// way back. Qt Test runs each function once per row of the _data function that shares its name,
// and the columns are fetched by name and type. Code points above FFFF become surrogate pairs
// here, so 1F600 makes a text of two UTF-16 units.
QString fromUcs4(std::initializer_list<char32_t> codePoints)
{
    QString text;
    for (char32_t c : codePoints)
        text += QString::fromUcs4(&c, 1);
    return text;
}

// The values are ints because those above 7F do not fit a signed char in a braced list. The cast
// keeps the low eight bits, so 0xE9 becomes the single byte E9.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

// The size is passed along with the pointer, so a zero byte is decoded like any other instead of
// ending the text.
QString decodeAll(const QByteArray &data)
{
    return Win1252::decode(data.constData(), data.size());
}

} // namespace

class TestWin1252 : public QObject
{
    Q_OBJECT

private slots:
    void highBytes_data();
    void highBytes();
    void everyByteRoundTrips();
    void italianLettersAreSingleBytes_data();
    void italianLettersAreSingleBytes();
    void closestEquivalent_data();
    void closestEquivalent();
};

void TestWin1252::highBytes_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("codePoint");
    // The undefined bytes 81, 8D, 8F, 90 and 9D stand for the control characters of the same code.
    const int table[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
    };
    // The position in the table is the byte minus 80 hex, so the order of the entries matters: i =
    // 2 gives the row "82" with code point 201A.
    for (int i = 0; i < 32; ++i)
        QTest::addRow("%02X", 0x80 + i) << 0x80 + i << table[i];
}

void TestWin1252::highBytes()
{
    QFETCH(int, byte);
    QFETCH(int, codePoint);
    const QByteArray stored(1, char(byte));
    QCOMPARE(decodeAll(stored), fromUcs4({char32_t(codePoint)}));
    QCOMPARE(Win1252::encode(fromUcs4({char32_t(codePoint)})), stored);
    QCOMPARE(Win1252::byteFor(char32_t(codePoint)), byte);
    // The control character of a defined byte's code is not that byte: 80 is "€", never U+0080.
    if (codePoint != byte) {
        // For byte 80 the code point is 20AC, so U+0080 has no byte: byteFor gives -1 and encode a
        // question mark. Byte 81 skips this check because its code point is 81 itself.
        QCOMPARE(Win1252::byteFor(char32_t(byte)), -1);
        QCOMPARE(Win1252::encode(fromUcs4({char32_t(byte)})), QByteArray("?"));
    }
}

void TestWin1252::everyByteRoundTrips()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, char(b));
        const QString text = decodeAll(one);
        // One byte must give exactly one UTF-16 unit, so positions in the decoded text match
        // positions in the stored bytes.
        QCOMPARE(text.size(), 1);
        QCOMPARE(Win1252::encode(text), one);
        all += one;
    }
    // The bytes are converted once more as a single run, because encode may join neighbouring
    // characters, as it does with a letter and its combining accent. No such joining may happen
    // among the 256 decoded characters.
    QCOMPARE(Win1252::encode(decodeAll(all)), all);
    // Bytes below 80 and from A0 on are the characters of the same code.
    for (int b : {0x00, 0x1F, 0x41, 0x7F, 0xA0, 0xC8, 0xFF})
        QCOMPARE(decodeAll(QByteArray(1, char(b))).at(0).unicode(), char16_t(b));
}

void TestWin1252::italianLettersAreSingleBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("à") << fromUcs4({0xE0}) << bytes({0xE0});
    QTest::newRow("è") << fromUcs4({0xE8}) << bytes({0xE8});
    QTest::newRow("é") << fromUcs4({0xE9}) << bytes({0xE9});
    QTest::newRow("ì") << fromUcs4({0xEC}) << bytes({0xEC});
    QTest::newRow("ò") << fromUcs4({0xF2}) << bytes({0xF2});
    QTest::newRow("ù") << fromUcs4({0xF9}) << bytes({0xF9});
    QTest::newRow("È") << fromUcs4({0xC8}) << bytes({0xC8});
    QTest::newRow("perché però") << QString::fromUtf8("perché però")
                                 << bytes({'p', 'e', 'r', 'c', 'h', 0xE9, ' ', 'p', 'e', 'r', 0xF2});
    // Accents typed or stored as separate combining marks are the same letters.
    QTest::newRow("e + combining acute") << fromUcs4({'e', 0x0301}) << bytes({0xE9});
    // Six code points become five bytes: the a and the grave accent after it are composed to E0
    // before the byte is looked up.
    QTest::newRow("città decomposed") << fromUcs4({'c', 'i', 't', 't', 'a', 0x0300})
                                      << bytes({'c', 'i', 't', 't', 0xE0});
}

void TestWin1252::italianLettersAreSingleBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    QCOMPARE(Win1252::encode(text), stored);
}

void TestWin1252::closestEquivalent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");
    // Letters with diacritics the code page lacks: the base letter.
    QTest::newRow("ā") << fromUcs4({0x0101}) << QByteArray("a");
    QTest::newRow("ő") << fromUcs4({0x0151}) << QByteArray("o");
    QTest::newRow("ț") << fromUcs4({0x021B}) << QByteArray("t");
    // Unicode gives the barred L no decomposition into a letter and a mark, so removing marks
    // alone would not reach the plain L.
    QTest::newRow("Ł") << fromUcs4({0x0141}) << QByteArray("L");
    QTest::newRow("ł") << fromUcs4({0x0142}) << QByteArray("l");
    QTest::newRow("Łódź") << fromUcs4({0x0141, 0xF3, 'd', 0x017A}) << bytes({'L', 0xF3, 'd', 'z'});
    // This letter decomposes first to ü with a macron. Only the macron is dropped, since ü has the
    // byte FC; going straight to the base letter would lose more than needed and give u.
    QTest::newRow("ǖ keeps ü") << fromUcs4({0x01D6}) << bytes({0xFC});
    QTest::newRow("x with acute") << fromUcs4({'x', 0x0301}) << QByteArray("x");
    // Compatibility forms: the plain form.
    QTest::newRow("fullwidth A") << fromUcs4({0xFF21}) << QByteArray("A");
    QTest::newRow("fi ligature") << fromUcs4({0xFB01}) << QByteArray("fi");
    // Encoding can lengthen a text: five characters become seven bytes here, so a limit on stored
    // bytes cannot be checked on the characters.
    QTest::newRow("ffi ligature in a word") << fromUcs4({'u', 0xFB03, 'c', 'i', 'o'}) << QByteArray("ufficio");
    // The character lies above FFFF, so its two surrogates have to be read as one before the plain
    // form can be found.
    QTest::newRow("mathematical bold A") << fromUcs4({0x1D400}) << QByteArray("A");
    QTest::newRow("ideographic space") << fromUcs4({'a', 0x3000, 'b'}) << QByteArray("a b");
    // No equivalent: one '?' per character, whatever its length in UTF-16.
    QTest::newRow("emoji") << fromUcs4({0x1F600}) << QByteArray("?");
    QTest::newRow("emoji between letters") << fromUcs4({'a', 0x1F600, 'b'}) << QByteArray("a?b");
    QTest::newRow("two emoji") << fromUcs4({0x1F600, 0x1F389}) << QByteArray("??");
    // The skin tone belongs to the emoji before it, so the two code points give one question mark,
    // while the two separate emoji in the row above give two.
    QTest::newRow("emoji with skin tone") << fromUcs4({0x1F44D, 0x1F3FD}) << QByteArray("?");
    QTest::newRow("emoji with variation selector") << fromUcs4({0x2764, 0xFE0F}) << QByteArray("?");
    // Three emoji held together by two joiners, eight UTF-16 units in all, count as one character.
    QTest::newRow("emoji family") << fromUcs4({0x1F468, 0x200D, 0x1F469, 0x200D, 0x1F467}) << QByteArray("?");
    QTest::newRow("CJK") << fromUcs4({0x4E2D}) << QByteArray("?");
    QTest::newRow("CJK word") << fromUcs4({0x4E2D, 0x6587}) << QByteArray("??");
    QTest::newRow("CJK with a mark") << fromUcs4({0x4E2D, 0x0301}) << QByteArray("?");
    // This syllable decomposes into three separate letters, yet it must give one question mark,
    // not three.
    QTest::newRow("Hangul") << fromUcs4({0xD55C}) << QByteArray("?");
    QTest::newRow("Greek") << fromUcs4({0x03A9}) << QByteArray("?");
    QTest::newRow("lone combining mark") << fromUcs4({0x0301}) << QByteArray("?");
    // A blank does not absorb the mark after it: the blank is stored as it is and the mark gets
    // its own question mark.
    QTest::newRow("combining mark after a blank") << fromUcs4({'a', ' ', 0x0301}) << QByteArray("a ?");
    // The compatibility form of this character is a blank with a combining mark. It must not be
    // stored as a mere blank.
    QTest::newRow("spacing double acute") << fromUcs4({0x02DD}) << QByteArray("?");
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) << QByteArray("?");
    // Only the unpaired half is replaced; the letter after it must not be swallowed as if it
    // completed the pair.
    QTest::newRow("lone low surrogate") << QString(QChar(0xDE00)) + u'x' << QByteArray("?x");
    // A zero width joiner between letters is invisible; the letters stay.
    QTest::newRow("joiner between letters") << fromUcs4({'a', 0x200D, 'b'}) << QByteArray("ab");
}

void TestWin1252::closestEquivalent()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    QCOMPARE(Win1252::encode(text), stored);
}

QTEST_GUILESS_MAIN(TestWin1252)
#include "tst_win1252.moc"
