// A JPEG read at an eighth from its blocks' means: the very pixels libjpeg gives at that scale, for
// every kind cameras and editors write (samplings, restart markers, long codes, grey, colour
// profiles, sizes that end inside a block); and a null picture for what it does not read or finds
// damaged, so that the caller reads those as before.
#include "core/photos/JpegEighth.h"

#include "Photos.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <map>

using namespace confettia;
using namespace confettia::test;

namespace {

// A picture with a photo's grain, so that its JPEG has codes of every length, stuffed 0xFF bytes
// and blocks whose coefficients run to the last one.
QImage grainy(const QSize &size, quint32 seed, int grain = 24)
{
    QRandomGenerator random(seed);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int n = int(random.bounded(2 * grain + 1)) - grain;
            line[x] = qRgb(std::clamp(x * 255 / size.width() + n, 0, 255), std::clamp(y * 255 / size.height() - n, 0, 255),
                           std::clamp(128 + n * 2, 0, 255));
        }
    }
    return image;
}

// What libjpeg gives at an eighth, through Qt: for sides that are multiples of 8, Qt asks libjpeg
// for an eighth and takes it as it is.
QImage libjpegEighth(const QByteArray &jpeg)
{
    QByteArray bytes = jpeg;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.width() % 8 || size.height() % 8)
        qFatal("libjpeg's eighth is read through Qt only for sides that are multiples of 8");
    reader.setScaledSize(size / 8);
    return reader.read();
}

// ---- JPEGs written here, coefficient by coefficient, for the kinds Qt does not write ----

// A prefix code given by its lengths: the codes in canonical order, as a DHT segment lists them.
struct Code
{
    std::map<int, std::pair<quint32, int>> bySymbol; // symbol -> code, length
    QByteArray segmentBody;                          // 16 counts, then the symbols
};

Code canonical(const QList<std::pair<int, int>> &symbolLengths)
{
    QList<std::pair<int, int>> sorted = symbolLengths;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    Code code;
    QByteArray counts(16, '\0'), symbols;
    quint32 next = 0;
    int length = sorted.first().second;
    for (const auto &[symbol, bits] : sorted) {
        next <<= (bits - length);
        length = bits;
        code.bySymbol[symbol] = {next++, bits};
        ++counts[bits - 1];
        symbols += char(symbol);
    }
    if (next >= (1u << length))
        qFatal("the test's code is no prefix code");
    code.segmentBody = counts + symbols;
    return code;
}

// The first coefficient's code: its symbol is the count of bits of the difference.
Code firstCoefficientCode()
{
    QList<std::pair<int, int>> lengths;
    const int bits[12] = {2, 3, 3, 3, 3, 3, 4, 5, 6, 7, 8, 9};
    for (int s = 0; s < 12; ++s)
        lengths.append({s, bits[s]});
    return canonical(lengths);
}

// The other coefficients' code, with every symbol a camera uses; `shift` changes which symbols get
// the short codes, so that two tables differ. The last 36 symbols get 16-bit codes, longer than
// any table step.
Code otherCoefficientsCode(int shift)
{
    QList<int> symbols{0x00, 0xF0};
    for (int s = 1; s <= 10; ++s)
        for (int r = 0; r < 16; ++r)
            symbols.append(r << 4 | s);
    std::rotate(symbols.begin() + 2, symbols.begin() + 2 + shift, symbols.end());
    QList<std::pair<int, int>> lengths;
    int i = 0;
    for (const int bits : {2, 4, 6, 8, 10, 12}) {
        for (int n = 0; n < (1 << (bits / 2)) && i < symbols.size(); ++n)
            lengths.append({symbols[i++], bits});
    }
    while (i < symbols.size())
        lengths.append({symbols[i++], 16});
    return canonical(lengths);
}

class BitWriter
{
public:
    void put(quint32 bits, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            m_byte = quint8(m_byte << 1 | ((bits >> i) & 1));
            if (++m_used == 8)
                flushByte();
        }
    }
    // Ones up to the next byte, as before a restart marker or the end.
    void align()
    {
        while (m_used)
            put(1, 1);
    }
    void marker(int code)
    {
        align();
        m_bytes += char(0xFF);
        m_bytes += char(code);
    }
    QByteArray bytes() const { return m_bytes; }

private:
    void flushByte()
    {
        m_bytes += char(m_byte);
        if (m_byte == 0xFF)
            m_bytes += char(0x00);
        m_byte = 0;
        m_used = 0;
    }
    QByteArray m_bytes;
    quint8 m_byte = 0;
    int m_used = 0;
};

struct HandMade
{
    QSize size;
    QList<QSize> sampling{{2, 2}, {1, 1}, {1, 1}}; // horizontal and vertical, per component
    int restartInterval = 0;
    bool jfif = true;
    int adobeTransform = -1; // an Adobe segment with this transform; -1 for none
    QByteArray componentIds = "\x01\x02\x03";
};

QByteArray segment(int marker, const QByteArray &body)
{
    QByteArray s;
    s += char(0xFF);
    s += char(marker);
    s += char((body.size() + 2) >> 8);
    s += char((body.size() + 2) & 0xFF);
    return s + body;
}

quint32 valueBitsOf(int value, int size)
{
    return value >= 0 ? quint32(value) : quint32(value + (1 << size) - 1);
}

int sizeOf(int value)
{
    int size = 0;
    for (int v = std::abs(value); v; v >>= 1)
        ++size;
    return size;
}

// Random blocks: means within the grey range, other coefficients of every run (and, for the first
// component, of every size), some blocks ending at their last coefficient without an end marker,
// some runs of sixteen zeros.
// The same seed gives the same blocks for every size with the same count of blocks.
QByteArray handMadeJpeg(const HandMade &m, quint32 seed)
{
    const Code dc = firstCoefficientCode();
    const Code ac[2] = {otherCoefficientsCode(0), otherCoefficientsCode(37)};
    const int components = int(m.sampling.size());
    int hMax = 1, vMax = 1;
    for (const QSize &s : m.sampling) {
        hMax = std::max(hMax, s.width());
        vMax = std::max(vMax, s.height());
    }
    QByteArray out;
    out += char(0xFF);
    out += char(0xD8);
    if (m.jfif)
        out += segment(0xE0, QByteArray("JFIF\0\x01\x02\0\0\x01\0\x01\0\0", 14));
    if (m.adobeTransform >= 0)
        out += segment(0xEE, QByteArray("Adobe\0\x64\0\0\0\0", 11) + char(m.adobeTransform));
    // Two quantization tables with different first entries: each component's mean is scaled by
    // its own.
    for (int t = 0; t < 2; ++t) {
        QByteArray body(1, char(t));
        body += char(t ? 5 : 8);
        body += QByteArray(63, char(10 + t));
        out += segment(0xDB, body);
    }
    out += segment(0xC4, QByteArray(1, '\x00') + dc.segmentBody);
    out += segment(0xC4, QByteArray(1, '\x01') + dc.segmentBody);
    out += segment(0xC4, QByteArray(1, '\x10') + ac[0].segmentBody);
    out += segment(0xC4, QByteArray(1, '\x11') + ac[1].segmentBody);
    QByteArray frame;
    frame += char(8);
    frame += char(m.size.height() >> 8);
    frame += char(m.size.height() & 0xFF);
    frame += char(m.size.width() >> 8);
    frame += char(m.size.width() & 0xFF);
    frame += char(components);
    for (int c = 0; c < components; ++c) {
        frame += m.componentIds[c];
        frame += char(m.sampling[c].width() << 4 | m.sampling[c].height());
        frame += char(c == 0 ? 0 : 1);
    }
    out += segment(0xC0, frame);
    if (m.restartInterval > 0)
        out += segment(0xDD, QByteArray(1, char(m.restartInterval >> 8)) + char(m.restartInterval & 0xFF));
    QByteArray scan(1, char(components));
    for (int c = 0; c < components; ++c) {
        scan += m.componentIds[c];
        scan += char(c == 0 ? 0x00 : 0x11);
    }
    scan += QByteArray("\x00\x3F\x00", 3);
    out += segment(0xDA, scan);

    QRandomGenerator random(seed);
    BitWriter bits;
    QList<int> predicted(components, 0);
    const auto writeBlock = [&](int c) {
        const int mean = int(random.bounded(-40, 41));
        const int difference = mean - predicted[c];
        predicted[c] = mean;
        const int size = sizeOf(difference);
        const auto [dcCode, dcLength] = dc.bySymbol.at(size);
        bits.put(dcCode, dcLength);
        bits.put(valueBitsOf(difference, size), size);
        const Code &table = ac[c == 0 ? 0 : 1];
        for (int k = 1; k <= 63;) {
            const int pick = int(random.bounded(100));
            if (pick < 8) {
                const auto [eob, length] = table.bySymbol.at(0x00);
                bits.put(eob, length);
                return;
            }
            if (pick < 12 && k + 16 <= 63) {
                const auto [zrl, length] = table.bySymbol.at(0xF0);
                bits.put(zrl, length);
                k += 16;
                continue;
            }
            const int run = int(random.bounded(std::min(15, 63 - k) + 1));
            // The colour components' coefficients as small as a photo's, the others of any size.
            const int size = c == 0 ? int(random.bounded(1, 11)) : int(random.bounded(1, 4));
            int value = int(random.bounded(1 << (size - 1), 1 << size));
            if (random.bounded(2))
                value = -value;
            const auto [code, length] = table.bySymbol.at(run << 4 | size);
            bits.put(code, length);
            bits.put(valueBitsOf(value, size), size);
            k += run + 1;
        }
    };
    const bool interleaved = components > 1;
    const int across = interleaved ? (m.size.width() + 8 * hMax - 1) / (8 * hMax) : (m.size.width() + 7) / 8;
    const int down = interleaved ? (m.size.height() + 8 * vMax - 1) / (8 * vMax) : (m.size.height() + 7) / 8;
    int restarts = 0;
    for (int mcu = 0; mcu < across * down; ++mcu) {
        if (m.restartInterval > 0 && mcu > 0 && mcu % m.restartInterval == 0) {
            bits.marker(0xD0 + restarts++ % 8);
            predicted.fill(0);
        }
        for (int c = 0; c < components; ++c) {
            const int blocks = interleaved ? m.sampling[c].width() * m.sampling[c].height() : 1;
            for (int b = 0; b < blocks; ++b)
                writeBlock(c);
        }
    }
    bits.marker(0xD9);
    return out + bits.bytes();
}

// The same JPEG with its compressed picture cut off at `share` of its length.
QByteArray cutShort(const QByteArray &jpeg, double share)
{
    return jpeg.left(qsizetype(jpeg.size() * share));
}

// The same JPEG with 200 bytes from its middle replaced by ones, bits that no code has.
QByteArray garbled(const QByteArray &jpeg)
{
    QByteArray bytes = jpeg;
    const qsizetype from = bytes.size() / 2;
    for (qsizetype i = from; i < from + 200; i += 2) {
        bytes[i] = char(0xFF);
        bytes[i + 1] = char(0x00);
    }
    return bytes;
}

// The same JPEG with the frame's marker replaced (baseline 0xC0 to another kind of frame).
QByteArray withFrameMarker(const QByteArray &jpeg, int marker)
{
    QByteArray bytes = jpeg;
    const qsizetype at = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    bytes[at + 1] = char(marker);
    return bytes;
}

// The same JPEG with the first restart marker taken out.
QByteArray withoutARestart(const QByteArray &jpeg)
{
    QByteArray bytes = jpeg;
    const qsizetype at = bytes.indexOf(QByteArray("\xFF\xD0", 2), bytes.indexOf(QByteArray("\xFF\xDA", 2)));
    return bytes.remove(at, 2);
}

QString firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return QStringLiteral("%1x%2 format %3 against %4x%5 format %6")
            .arg(a.width()).arg(a.height()).arg(a.format()).arg(b.width()).arg(b.height()).arg(b.format());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("at %1,%2: %3 against %4").arg(x).arg(y).arg(QColor(a.pixel(x, y)).name(), QColor(b.pixel(x, y)).name());
    return {};
}

} // namespace

class TestJpegEighth : public QObject
{
    Q_OBJECT
private slots:
    void sameAsLibjpeg_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        const QImage photo = grainy(QSize(1280, 856), 1);
        QTest::newRow("camera-like, quality 90") << jpegBytes(photo, 90);
        // Blocks full to their last coefficient, and long codes.
        QTest::newRow("heavy grain, quality 100") << jpegBytes(grainy(QSize(648, 488), 2, 90), 100);
        QTest::newRow("tables made for the photo") << jpegBytes(photo, 85, {.optimizedTables = true});
        QTest::newRow("grey") << jpegBytes(photo.convertToFormat(QImage::Format_Grayscale8), 90);
        QTest::newRow("one block") << jpegBytes(grainy(QSize(8, 8), 3), 90);
        QImage flat(QSize(64, 48), QImage::Format_RGB32);
        flat.fill(QColor(200, 120, 40));
        QTest::newRow("flat") << jpegBytes(flat, 75);
        QImage profiled = photo.copy(0, 0, 320, 240);
        profiled.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
        QTest::newRow("with a colour profile") << jpegBytes(profiled, 90);
        // Groups of blocks cut by the picture's right and bottom edges.
        HandMade m;
        m.size = QSize(136, 72);
        QTest::newRow("4:2:0, written here") << handMadeJpeg(m, 10);
        m.sampling = {{2, 1}, {1, 1}, {1, 1}};
        QTest::newRow("4:2:2") << handMadeJpeg(m, 11);
        m.sampling = {{1, 1}, {1, 1}, {1, 1}};
        QTest::newRow("4:4:4") << handMadeJpeg(m, 12);
        m.sampling = {{1, 2}, {1, 1}, {1, 1}};
        QTest::newRow("4:4:0") << handMadeJpeg(m, 13);
        m.sampling = {{4, 1}, {1, 1}, {1, 1}};
        QTest::newRow("4:1:1") << handMadeJpeg(m, 14);
        m.sampling = {{2, 2}, {1, 1}, {1, 1}};
        m.restartInterval = 3;
        QTest::newRow("restart markers") << handMadeJpeg(m, 15);
        m.restartInterval = 1;
        QTest::newRow("a restart marker after each group") << handMadeJpeg(m, 16);
        m.restartInterval = 0;
        m.jfif = false;
        m.adobeTransform = 1;
        QTest::newRow("Adobe, YCbCr") << handMadeJpeg(m, 17);
        m.adobeTransform = -1;
        m.sampling = {{1, 1}};
        QTest::newRow("grey, written here") << handMadeJpeg(m, 18);
        m.sampling = {{2, 2}};
        QTest::newRow("grey with a sampling of 2") << handMadeJpeg(m, 19);
    }
    void sameAsLibjpeg()
    {
        QFETCH(QByteArray, jpeg);
        const QImage expected = libjpegEighth(jpeg);
        QVERIFY(!expected.isNull());
        const QImage eighth = readJpegEighth(jpeg);
        QVERIFY2(eighth == expected, qPrintable(firstDifference(eighth, expected)));
        QCOMPARE(eighth.colorSpace(), expected.colorSpace());
    }

    // A picture whose sides end inside a block, or inside a group of blocks, gives the pixels of
    // the blocks it has: those of the same blocks in a picture rounded up to whole groups.
    void sidesEndingInsideABlock_data()
    {
        QTest::addColumn<QList<QSize>>("sampling");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("roundedUp");
        const QList<QSize> colour{{2, 2}, {1, 1}, {1, 1}};
        QTest::newRow("4:2:0, 1001 x 667") << colour << QSize(1001, 667) << QSize(1008, 672);
        QTest::newRow("4:2:0, 9 x 1") << colour << QSize(9, 1) << QSize(16, 16);
        QTest::newRow("4:2:0, a side one pixel into a group") << colour << QSize(17, 33) << QSize(32, 48);
        QTest::newRow("4:2:2, 203 x 101") << QList<QSize>{{2, 1}, {1, 1}, {1, 1}} << QSize(203, 101) << QSize(208, 104);
        QTest::newRow("grey, 203 x 101") << QList<QSize>{{1, 1}} << QSize(203, 101) << QSize(208, 104);
    }
    void sidesEndingInsideABlock()
    {
        QFETCH(QList<QSize>, sampling);
        QFETCH(QSize, size);
        QFETCH(QSize, roundedUp);
        HandMade m;
        m.sampling = sampling;
        m.size = size;
        const QImage eighth = readJpegEighth(handMadeJpeg(m, 7));
        QCOMPARE(eighth.size(), eighthOf(size));
        QCOMPARE(eighthOf(size), QSize((size.width() + 7) / 8, (size.height() + 7) / 8));
        m.size = roundedUp;
        const QImage whole = libjpegEighth(handMadeJpeg(m, 7)).copy(QRect(QPoint(0, 0), eighth.size()));
        QVERIFY2(eighth == whole, qPrintable(firstDifference(eighth, whole)));
    }

    // What is not read here, or is damaged, gives a null picture: the caller reads it with Qt.
    void othersLeftToQt_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        const QByteArray photo = jpegBytes(grainy(QSize(320, 240), 4), 90);
        QTest::newRow("progressive") << jpegBytes(grainy(QSize(320, 240), 4), 90, {.progressive = true});
        QTest::newRow("arithmetic coded") << withFrameMarker(photo, 0xC9);
        QTest::newRow("lossless") << withFrameMarker(photo, 0xC3);
        QTest::newRow("cut short") << cutShort(photo, 0.6);
        QTest::newRow("cut before its picture") << photo.left(photo.indexOf(QByteArray("\xFF\xDA", 2)) + 4);
        QTest::newRow("bits no code has") << garbled(photo);
        QTest::newRow("not a JPEG") << QByteArray("\x89PNG\r\n\x1a\n and so on", 20);
        QTest::newRow("empty") << QByteArray();
        HandMade m;
        m.size = QSize(64, 48);
        m.restartInterval = 2;
        QTest::newRow("a restart marker missing") << withoutARestart(handMadeJpeg(m, 20));
        m.restartInterval = 0;
        m.jfif = false;
        m.adobeTransform = 0;
        m.sampling = {{1, 1}, {1, 1}, {1, 1}};
        QTest::newRow("RGB, as an Adobe segment says") << handMadeJpeg(m, 21);
        m.adobeTransform = -1;
        m.componentIds = "RGB";
        QTest::newRow("RGB, as its components' names say") << handMadeJpeg(m, 22);
        m.componentIds = "\x01\x02\x03";
        m.sampling = {{3, 1}, {2, 1}, {1, 1}};
        QTest::newRow("a sampling that does not divide") << handMadeJpeg(m, 23);
    }
    void othersLeftToQt()
    {
        QFETCH(QByteArray, jpeg);
        QVERIFY(readJpegEighth(jpeg).isNull());
    }
};

QTEST_GUILESS_MAIN(TestJpegEighth)
#include "tst_jpegeighth.moc"
