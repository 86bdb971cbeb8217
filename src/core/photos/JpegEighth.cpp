#include "core/photos/JpegEighth.h"

#include <QColorSpace>
#include <QIODevice>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace confettia {

namespace {

// Bits looked at in one step of a table: 4,096 entries, which stay in the processor's nearest cache.
constexpr int Lookahead = 12;
constexpr int LookaheadSize = 1 << Lookahead;
// Bytes of zeros after the compressed picture, so that reading on past its end (a photo cut short)
// never leaves the array before the check after each group of blocks (MCU): a group holds at most
// 10 blocks of 64 coefficients of at most 31 bits, 2,480 bytes.
constexpr int Padding = 4096;

// One step of reading a block's coefficients after the first from Lookahead bits: as many whole
// coefficients (their code and the bits of their value) as those bits hold, packed in 32 bits.
//   bits 0-4   the bits they take            bits 19-23  the bits the first one takes
//   bits 5-11  the places they advance       bits 24-28  the places the first one advances
//   bits 12-17 the places before the last    bit 29      the first one ends the block
//   bit 18     the last one ends the block   bit 31      none fits: read the slow way
// A coefficient of run r advances r + 1 places; 16 zeros advance 16; the end of block marker
// ends it. The whole step is taken when the block has room for all but its last coefficient
// (a block holds places 1-63), else only its first.
namespace Step {
constexpr quint32 Slow = 0x80000000u;
constexpr quint32 EndsBlock = 1u << 18;
constexpr quint32 FirstEndsBlock = 1u << 29;
inline int bits(quint32 e) { return int(e & 31); }
inline int advance(quint32 e) { return int((e >> 5) & 127); }
inline int before(quint32 e) { return int((e >> 12) & 63); }
inline int firstBits(quint32 e) { return int((e >> 19) & 31); }
inline int firstAdvance(quint32 e) { return int((e >> 24) & 31); }
} // namespace Step

int placesOf(int symbol)
{
    return symbol == 0x00 ? 0 : symbol == 0xF0 ? 16 : (symbol >> 4) + 1;
}

// The bits that give a coefficient's value after its code: the low four bits of its symbol,
// except for the end of block and sixteen zeros, which have none.
int valueBits(int symbol, bool ac)
{
    if (ac && (symbol == 0x00 || symbol == 0xF0))
        return 0;
    return symbol & 15;
}

struct HuffmanTable
{
    bool defined = false;
    bool ac = false;
    // Canonical decoding, for codes longer than Lookahead: the largest code of each length
    // (-1 for none) and where that length's symbols start in `symbols`, less its first code.
    std::array<int, 17> largestCode{};
    std::array<int, 17> firstIndex{};
    std::array<quint8, 256> symbols{};
    // The symbol whose code starts the Lookahead bits, and its code's length (0: longer).
    std::array<quint8, LookaheadSize> codeLength{};
    std::array<quint8, LookaheadSize> symbol{};
    // For a table of coefficients after the first: the steps (see Step), and for reading them one
    // by one with their values, the symbol whose code and value bits the Lookahead bits hold, and
    // the bits they take: symbol << 8 | bits (0: they do not hold them).
    std::vector<quint32> steps;
    std::vector<quint32> wholeSymbols;

    // From a DHT segment's 16 counts and its symbols; false for a table that is no prefix code.
    bool build(const quint8 *counts, const quint8 *values, int valueCount, bool isAc);
    // The symbol whose code starts `top` (the next bits, first bit highest) and its code's length;
    // -1 when no code does (damage).
    int decodeSlowly(quint64 top, int &length) const;
};

bool HuffmanTable::build(const quint8 *counts, const quint8 *values, int valueCount, bool isAc)
{
    ac = isAc;
    // The first coefficient's symbol is the count of bits of its difference.
    if (!isAc && std::any_of(values, values + valueCount, [](quint8 v) { return v > 15; }))
        return false;
    std::copy(values, values + valueCount, symbols.begin());
    codeLength.fill(0);
    symbol.fill(0);
    int code = 0;
    int index = 0;
    for (int length = 1; length <= 16; ++length) {
        const int count = counts[length - 1];
        firstIndex[length] = index - code;
        largestCode[length] = count ? code + count - 1 : -1;
        for (int i = 0; i < count; ++i, ++code, ++index) {
            // More codes than the length holds: no prefix code.
            if (code >= (1 << length))
                return false;
            if (length <= Lookahead) {
                const int shift = Lookahead - length;
                for (int fill = 0; fill < (1 << shift); ++fill) {
                    codeLength[size_t((code << shift) | fill)] = quint8(length);
                    symbol[size_t((code << shift) | fill)] = values[index];
                }
            }
        }
        // A code of all ones, which libjpeg refuses too.
        if (code >= (1 << length))
            return false;
        code <<= 1;
    }
    if (isAc) {
        wholeSymbols.assign(LookaheadSize, 0);
        for (int i = 0; i < LookaheadSize; ++i) {
            const int total = codeLength[size_t(i)] + valueBits(symbol[size_t(i)], true);
            if (codeLength[size_t(i)] && total <= Lookahead)
                wholeSymbols[size_t(i)] = quint32(symbol[size_t(i)]) << 8 | quint32(total);
        }
        steps.assign(LookaheadSize, Step::Slow);
        for (int i = 0; i < LookaheadSize; ++i) {
            int used = 0, places = 0, before = 0, taken = 0;
            int firstBits = 0, firstPlaces = 0;
            bool ends = false, firstEnds = false;
            while (used < Lookahead) {
                const int window = (i << used) & (LookaheadSize - 1);
                const int length = codeLength[size_t(window)];
                const int s = symbol[size_t(window)];
                const int total = length + valueBits(s, true);
                if (length == 0 || total > Lookahead - used)
                    break;
                if (taken == 0) {
                    firstBits = total;
                    firstPlaces = placesOf(s);
                    firstEnds = s == 0x00;
                }
                before = places;
                used += total;
                places += placesOf(s);
                ++taken;
                if (s == 0x00) {
                    ends = true;
                    break;
                }
                if (places > 63)
                    break;
            }
            if (taken > 0)
                steps[size_t(i)] = quint32(used) | quint32(places) << 5 | quint32(std::min(before, 63)) << 12
                                   | (ends ? Step::EndsBlock : 0) | quint32(firstBits) << 19 | quint32(firstPlaces) << 24
                                   | (firstEnds ? Step::FirstEndsBlock : 0);
        }
    }
    defined = true;
    return true;
}

int HuffmanTable::decodeSlowly(quint64 top, int &length) const
{
    for (length = 1; length <= 16; ++length) {
        const int code = int(top >> (64 - length));
        if (code <= largestCode[size_t(length)])
            return symbols[size_t(firstIndex[size_t(length)] + code)];
    }
    return -1;
}

// Where each coefficient of a block goes, in the order the file lists them (zigzag).
constexpr std::array<quint8, 64> NaturalOrder = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

using Quantizers = std::array<int, 64>; // in the blocks' own order

// The places of a block that libjpeg's 2x2 transform reads besides the first: frequencies 0, 1, 3,
// 5 and 7 each way.
constexpr std::array<bool, 64> ReadBy2x2 = [] {
    std::array<bool, 64> read{};
    for (const int row : {0, 1, 3, 5, 7})
        for (const int column : {0, 1, 3, 5, 7})
            read[size_t(row * 8 + column)] = row + column > 0;
    return read;
}();

struct Component
{
    int id = 0;
    int h = 1, v = 1;
    int quantTable = 0;
    int dcTable = 0, acTable = 0;
    Quantizers quant{}; // its quantization table, as the scan starts
    // Pixels a block gives each way: 1, its mean; 2 for a colour component sampled at half the
    // size both ways, which libjpeg reads as 2x2 pixels rather than spread its mean over them.
    int scale = 1;
    std::vector<quint8> plane;
    int planeWidth = 0;
};

// Reads the compressed bits. Past the last byte come Padding zeros; `bits` counts the bits of `acc`
// that are the stream's (from the highest), and the bits below them are the stream's next ones too.
struct BitReader
{
    const uchar *at = nullptr;
    quint64 acc = 0;
    int bits = 0;

    void start(const uchar *from)
    {
        at = from;
        acc = 0;
        bits = 0;
    }
    // At least 56 bits in hand afterwards.
    void refill()
    {
        acc |= qFromBigEndian<quint64>(at) >> bits;
        at += (63 - bits) >> 3;
        bits |= 56;
    }
    void drop(int n)
    {
        acc <<= n;
        bits -= n;
    }
    // The next `n` bits (1..16) as a number.
    int take(int n)
    {
        const int value = int(acc >> (64 - n));
        drop(n);
        return value;
    }
    // Bytes of the stream read so far.
    const uchar *consumed() const { return at - (bits >> 3); }
};

// The signed value of `bits` read as the `s` bits of a coefficient.
int extend(int bits, int s)
{
    return bits < (1 << (s - 1)) ? bits - (1 << s) + 1 : bits;
}

// The first coefficient's difference; false on a code the table does not hold.
Q_ALWAYS_INLINE bool readDifference(BitReader &in, const HuffmanTable &dc, int &difference)
{
    in.refill();
    int length = dc.codeLength[size_t(in.acc >> (64 - Lookahead))];
    int s;
    if (length) {
        s = dc.symbol[size_t(in.acc >> (64 - Lookahead))];
    } else if ((s = dc.decodeSlowly(in.acc, length)) < 0) {
        return false;
    }
    in.drop(length);
    s &= 15;
    difference = s ? extend(in.take(s), s) : 0;
    return true;
}

// Reads one block: its first coefficient's difference, returned through `difference`, and every
// other coefficient passed over. False on a code no table holds.
Q_ALWAYS_INLINE bool readBlock(BitReader &in, const HuffmanTable &dc, const HuffmanTable &ac, int &difference)
{
    if (!readDifference(in, dc, difference))
        return false;
    const quint32 *steps = ac.steps.data();
    int length = 0;
    int k = 1;
    for (;;) {
        in.refill();
        // Two steps for each refill: a step takes at most Lookahead bits, a slow one at most 31.
        for (int twice = 0; twice < 2; ++twice) {
            const quint32 e = steps[in.acc >> (64 - Lookahead)];
            if (Q_UNLIKELY(e & Step::Slow)) {
                if (twice == 1)
                    break; // refilled first
                int symbol = ac.symbol[size_t(in.acc >> (64 - Lookahead))];
                length = ac.codeLength[size_t(in.acc >> (64 - Lookahead))];
                if (!length && (symbol = ac.decodeSlowly(in.acc, length)) < 0)
                    return false;
                in.drop(length + valueBits(symbol, true));
                if (symbol == 0x00)
                    return true;
                k += placesOf(symbol);
                if (k > 63)
                    return true;
                break;
            }
            if (k + Step::before(e) <= 63) {
                in.drop(Step::bits(e));
                if (e & Step::EndsBlock)
                    return true;
                k += Step::advance(e);
            } else {
                in.drop(Step::firstBits(e));
                if (e & Step::FirstEndsBlock)
                    return true;
                k += Step::firstAdvance(e);
            }
            if (k > 63)
                return true;
        }
    }
}

// Reads one block's coefficients after the first into `block` (zeros where none is written, in the
// blocks' own order), one by one. A run past the last place writes the last, as libjpeg does.
// `read2x2` tells whether any that the 2x2 transform reads is not zero.
Q_ALWAYS_INLINE bool readCoefficients(BitReader &in, const HuffmanTable &ac, std::array<qint16, 64> &block, bool &read2x2)
{
    const quint32 *whole = ac.wholeSymbols.data();
    for (int k = 1; k <= 63; ++k) {
        // A symbol takes at most 31 bits.
        if (in.bits < 32)
            in.refill();
        const size_t window = size_t(in.acc >> (64 - Lookahead));
        int symbol, s, value = 0;
        if (const quint32 e = whole[window]) {
            symbol = int(e >> 8);
            s = symbol & 15;
            const int bits = int(e & 31);
            if (s)
                value = int(in.acc >> (64 - bits)) & ((1 << s) - 1);
            in.drop(bits);
        } else {
            int length = ac.codeLength[window];
            symbol = ac.symbol[window];
            if (!length && (symbol = ac.decodeSlowly(in.acc, length)) < 0)
                return false;
            in.drop(length);
            s = symbol & 15;
            if (s)
                value = in.take(s);
        }
        const int r = symbol >> 4;
        if (s) {
            k += r;
            const size_t place = NaturalOrder[size_t(std::min(k, 63))];
            block[place] = qint16(extend(value, s));
            read2x2 = read2x2 || (ReadBy2x2[place] && block[place] != 0);
        } else if (r == 15) {
            k += 15;
        } else {
            break;
        }
    }
    return true;
}

// The pixel of a value of an inverse transform (centred on 0), held within 0..255 from -512 to 511
// and wrapping at 1,024 beyond, as libjpeg's table holds it.
quint8 rangeLimited(qint64 value)
{
    const int i = int(value & 1023);
    return quint8(i < 128 ? i + 128 : i < 512 ? 255 : i < 896 ? 0 : i - 896);
}

qint64 descale(qint64 value, int bits)
{
    return (value + (qint64(1) << (bits - 1))) >> bits;
}

// libjpeg's inverse transform of a block into 2x2 pixels (its reduced transform, which reads the
// coefficients of frequencies 0, 1, 3, 5 and 7 each way): into `out`, two rows `stride` apart.
void inverse2x2(const std::array<qint16, 64> &block, const Quantizers &quant, quint8 *out, size_t stride)
{
    constexpr int ConstBits = 13, Pass1Bits = 2;
    constexpr qint64 Fix0_720959822 = 5906, Fix0_850430095 = 6967, Fix1_272758580 = 10426, Fix3_624509785 = 29692;
    const auto odd = [&](qint64 c1, qint64 c3, qint64 c5, qint64 c7) {
        return c7 * -Fix0_720959822 + c5 * Fix0_850430095 + c3 * -Fix1_272758580 + c1 * Fix3_624509785;
    };
    qint64 work[2][8] = {};
    for (const int column : {0, 1, 3, 5, 7}) {
        const auto at = [&](int row) { return qint64(block[size_t(row * 8 + column)]) * quant[size_t(row * 8 + column)]; };
        const qint64 even = at(0) << (ConstBits + 2);
        const qint64 odds = odd(at(1), at(3), at(5), at(7));
        work[0][column] = descale(even + odds, ConstBits - Pass1Bits + 2);
        work[1][column] = descale(even - odds, ConstBits - Pass1Bits + 2);
    }
    for (int row = 0; row < 2; ++row) {
        const qint64 *w = work[row];
        const qint64 even = w[0] << (ConstBits + 2);
        const qint64 odds = odd(w[1], w[3], w[5], w[7]);
        out[size_t(row) * stride] = rangeLimited(descale(even + odds, ConstBits + Pass1Bits + 3 + 2));
        out[size_t(row) * stride + 1] = rangeLimited(descale(even - odds, ConstBits + Pass1Bits + 3 + 2));
    }
}

quint16 big16(const uchar *p)
{
    return quint16((p[0] << 8) | p[1]);
}

// libjpeg's conversion from YCbCr (JFIF): 16 fraction bits, rounded as it rounds.
struct YccTables
{
    std::array<int, 256> crToR{}, cbToB{}, crToG{}, cbToG{};
    YccTables()
    {
        constexpr int Scale = 16;
        const auto fix = [](double x) { return int(x * (1 << Scale) + 0.5); };
        for (int i = 0; i < 256; ++i) {
            const int x = i - 128;
            crToR[size_t(i)] = (fix(1.40200) * x + (1 << (Scale - 1))) >> Scale;
            cbToB[size_t(i)] = (fix(1.77200) * x + (1 << (Scale - 1))) >> Scale;
            crToG[size_t(i)] = -fix(0.71414) * x;
            cbToG[size_t(i)] = -fix(0.34414) * x + (1 << (Scale - 1));
        }
    }
};

int clamp255(int v)
{
    return std::clamp(v, 0, 255);
}

// The pixels each way that libjpeg makes of a block of `c` at an eighth: it reads a block of a
// component sampled at a power of two below the largest, both ways, as more pixels rather than
// spread them, as far as it can (1, 2, 4 or 8).
int blockScale(const Component &c, int hMax, int vMax)
{
    int scale = 1;
    while (scale < 8 && hMax % (c.h * scale * 2) == 0 && vMax % (c.v * scale * 2) == 0)
        scale *= 2;
    return scale;
}

} // namespace

QSize eighthOf(const QSize &stored)
{
    return {(stored.width() + 7) / 8, (stored.height() + 7) / 8};
}

namespace {

// The picture of the `size` bytes of `jpeg`, which has Padding bytes more that it may overwrite.
QImage eighthOfPadded(QByteArray &jpeg, qsizetype size)
{
    if (size < 4 || quint8(jpeg[0]) != 0xFF || quint8(jpeg[1]) != 0xD8)
        return {};
    uchar *data = reinterpret_cast<uchar *>(jpeg.data());

    std::array<HuffmanTable, 4> dcTables, acTables;
    std::array<Quantizers, 4> quantTables{};
    std::array<bool, 4> quantDefined{};
    std::vector<Component> components;
    int width = 0, height = 0;
    int restartInterval = 0;
    bool adobe = false;
    int adobeTransform = 0;
    bool jfif = false;
    std::map<int, QByteArray> iccChunks; // by their number, from 1
    std::vector<int> scanOrder; // the frame's components in the scan's order
    qsizetype at = 2;
    qsizetype scanStart = -1;

    while (scanStart < 0) {
        if (at + 4 > size || data[at] != 0xFF)
            return {};
        while (at < size && data[at] == 0xFF)
            ++at; // fill bytes
        if (at + 3 > size)
            return {};
        const int marker = data[at];
        ++at;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (marker == 0xD8 || marker == 0xD9)
            return {};
        const int length = big16(data + at);
        if (length < 2 || at + length > size)
            return {};
        const uchar *segment = data + at + 2;
        const int bodyLength = length - 2;
        switch (marker) {
        case 0xC0: // baseline
        case 0xC1: { // extended sequential, Huffman coded
            if (bodyLength < 6 || segment[0] != 8 || !components.empty())
                return {};
            height = big16(segment + 1);
            width = big16(segment + 3);
            const int count = segment[5];
            if (width == 0 || height == 0 || (count != 1 && count != 3) || bodyLength < 6 + 3 * count)
                return {};
            for (int c = 0; c < count; ++c) {
                Component component;
                component.id = segment[6 + 3 * c];
                component.h = segment[7 + 3 * c] >> 4;
                component.v = segment[7 + 3 * c] & 15;
                component.quantTable = segment[8 + 3 * c];
                if (component.h < 1 || component.h > 4 || component.v < 1 || component.v > 4 || component.quantTable > 3)
                    return {};
                components.push_back(std::move(component));
            }
            break;
        }
        case 0xC4: { // Huffman tables
            int i = 0;
            while (i < bodyLength) {
                if (i + 17 > bodyLength)
                    return {};
                const int kind = segment[i] >> 4, id = segment[i] & 15;
                int total = 0;
                for (int n = 0; n < 16; ++n)
                    total += segment[i + 1 + n];
                if (kind > 1 || id > 3 || total > 256 || i + 17 + total > bodyLength)
                    return {};
                HuffmanTable &table = kind ? acTables[size_t(id)] : dcTables[size_t(id)];
                table = HuffmanTable();
                if (!table.build(segment + i + 1, segment + i + 17, total, kind == 1))
                    return {};
                i += 17 + total;
            }
            break;
        }
        case 0xDB: { // quantization tables, listed in zigzag order
            int i = 0;
            while (i < bodyLength) {
                const int precision = segment[i] >> 4, id = segment[i] & 15;
                const int entries = precision ? 128 : 64;
                if (precision > 1 || id > 3 || i + 1 + entries > bodyLength)
                    return {};
                for (int k = 0; k < 64; ++k)
                    quantTables[size_t(id)][NaturalOrder[size_t(k)]] = precision ? big16(segment + i + 1 + 2 * k) : segment[i + 1 + k];
                quantDefined[size_t(id)] = true;
                i += 1 + entries;
            }
            break;
        }
        case 0xDD: // restart interval
            if (bodyLength < 2)
                return {};
            restartInterval = big16(segment);
            break;
        case 0xE0:
            jfif = jfif || (bodyLength >= 14 && std::memcmp(segment, "JFIF\0", 5) == 0);
            break;
        case 0xE2: // a colour profile, in numbered chunks
            if (bodyLength > 14 && std::memcmp(segment, "ICC_PROFILE\0", 12) == 0)
                iccChunks[segment[12]] = QByteArray(reinterpret_cast<const char *>(segment + 14), bodyLength - 14);
            break;
        case 0xEE: // Adobe: says how the colour is coded
            if (bodyLength >= 12 && std::memcmp(segment, "Adobe", 5) == 0) {
                adobe = true;
                adobeTransform = segment[11];
            }
            break;
        case 0xDA: { // the scan
            if (components.empty() || bodyLength < 1)
                return {};
            const int count = segment[0];
            if (count != int(components.size()) || bodyLength < 1 + 2 * count + 3)
                return {}; // the components in several scans
            for (int c = 0; c < count; ++c) {
                const int id = segment[1 + 2 * c];
                const auto found = std::find_if(components.begin(), components.end(), [id](const Component &x) { return x.id == id; });
                if (found == components.end() || std::find(scanOrder.begin(), scanOrder.end(), int(found - components.begin())) != scanOrder.end())
                    return {};
                found->dcTable = segment[2 + 2 * c] >> 4;
                found->acTable = segment[2 + 2 * c] & 15;
                if (found->dcTable > 3 || found->acTable > 3 || !dcTables[size_t(found->dcTable)].defined
                    || !acTables[size_t(found->acTable)].defined || !quantDefined[size_t(found->quantTable)])
                    return {};
                found->quant = quantTables[size_t(found->quantTable)];
                scanOrder.push_back(int(found - components.begin()));
            }
            const uchar *spectral = segment + 1 + 2 * count;
            if (spectral[0] != 0 || spectral[1] != 63 || spectral[2] != 0)
                return {};
            scanStart = at + length;
            break;
        }
        default:
            // Progressive, lossless, hierarchical or arithmetic coded: not read here.
            if ((marker >= 0xC2 && marker <= 0xCF && marker != 0xC8 && marker != 0xCC) || marker == 0xDE)
                return {};
            break; // other segments (EXIF, comments, ...) are passed over
        }
        at += length;
    }

    // The colours: grey, or YCbCr unless an Adobe segment (in a file that is not JFIF) or, with
    // neither, the components' names say RGB, as libjpeg decides.
    if (components.size() == 3 && !jfif) {
        const bool rgbNames = components[0].id == 'R' && components[1].id == 'G' && components[2].id == 'B';
        if (adobe ? adobeTransform == 0 : rgbNames)
            return {};
    }
    // A picture larger than Qt's reader allows is left to it, which refuses it with its reason.
    const QSize out = eighthOf({width, height});
    if (const int megabytes = QImageReader::allocationLimit();
        megabytes > 0 && qint64(out.width()) * out.height() * 4 > qint64(megabytes) * 1024 * 1024)
        return {};

    int hMax = 1, vMax = 1;
    for (const Component &c : components) {
        hMax = std::max(hMax, c.h);
        vMax = std::max(vMax, c.v);
    }
    const bool interleaved = components.size() > 1;
    for (Component &c : components) {
        c.scale = interleaved ? blockScale(c, hMax, vMax) : 1;
        // Larger transforms, or samplings libjpeg spreads otherwise: Qt reads those.
        if (c.scale > 2 || hMax % (c.h * c.scale) != 0 || vMax % (c.v * c.scale) != 0)
            return {};
    }
    int mcuColumns, mcuRows;
    if (interleaved) {
        mcuColumns = (width + 8 * hMax - 1) / (8 * hMax);
        mcuRows = (height + 8 * vMax - 1) / (8 * vMax);
        int blocks = 0;
        for (Component &c : components) {
            blocks += c.h * c.v;
            c.planeWidth = mcuColumns * c.h * c.scale;
            c.plane.assign(size_t(c.planeWidth) * size_t(mcuRows * c.v * c.scale), 0);
        }
        if (blocks > 10)
            return {};
    } else {
        Component &c = components[0];
        const int componentWidth = (width * c.h + hMax - 1) / hMax;
        const int componentHeight = (height * c.v + vMax - 1) / vMax;
        mcuColumns = (componentWidth + 7) / 8;
        mcuRows = (componentHeight + 7) / 8;
        c.planeWidth = mcuColumns;
        c.plane.assign(size_t(mcuColumns) * size_t(mcuRows), 0);
    }

    // The compressed bytes freed of their stuffing (a 0xFF in the data is written 0xFF 0x00), in
    // place, and where each restart interval starts. The scan ends at the first other marker.
    std::vector<qsizetype> intervals{scanStart};
    qsizetype write = scanStart;
    for (qsizetype read = scanStart; read < size;) {
        const void *found = std::memchr(data + read, 0xFF, size_t(size - read));
        const qsizetype next = found ? static_cast<const uchar *>(found) - data : size;
        if (write != read)
            std::memmove(data + write, data + read, size_t(next - read));
        write += next - read;
        read = next;
        if (read >= size)
            break;
        qsizetype marker = read + 1;
        while (marker < size && data[marker] == 0xFF)
            ++marker;
        if (marker >= size)
            break;
        if (data[marker] == 0x00) {
            data[write++] = 0xFF;
        } else if (data[marker] >= 0xD0 && data[marker] <= 0xD7) {
            intervals.push_back(write);
        } else {
            break;
        }
        read = marker + 1;
    }
    const qsizetype end = write;
    intervals.push_back(end);
    std::memset(data + end, 0, size_t(Padding));

    const qint64 mcus = qint64(mcuColumns) * mcuRows;
    if (restartInterval > 0 && qint64(intervals.size()) - 1 < (mcus + restartInterval - 1) / restartInterval)
        return {}; // restart markers missing: damaged, or cut short
    BitReader in;
    size_t interval = 0;
    in.start(data + intervals[0]);
    const uchar *intervalEnd = data + intervals[1];
    std::array<int, 4> predicted{};
    std::array<qint16, 64> block{};
    for (qint64 mcu = 0; mcu < mcus; ++mcu) {
        if (restartInterval > 0 && mcu > 0 && mcu % restartInterval == 0) {
            ++interval;
            in.start(data + intervals[interval]);
            intervalEnd = data + intervals[interval + 1];
            predicted.fill(0);
        }
        const int column = int(mcu % mcuColumns), row = int(mcu / mcuColumns);
        for (const int index : scanOrder) {
            Component &c = components[size_t(index)];
            const HuffmanTable &dc = dcTables[size_t(c.dcTable)];
            const HuffmanTable &ac = acTables[size_t(c.acTable)];
            const int across = interleaved ? c.h : 1, down = interleaved ? c.v : 1;
            int &dcValue = predicted[size_t(index)];
            for (int y = 0; y < down; ++y) {
                quint8 *line = c.plane.data() + size_t((row * down + y) * c.scale) * size_t(c.planeWidth)
                               + size_t(column * across * c.scale);
                for (int x = 0; x < across; ++x) {
                    int difference = 0;
                    if (c.scale == 1) {
                        if (!readBlock(in, dc, ac, difference))
                            return {};
                        dcValue += difference;
                        // libjpeg's eighth: the mean is the coefficient times its quantizer, over 8.
                        line[x] = rangeLimited(descale(qint64(qint16(dcValue)) * c.quant[0], 3));
                    } else {
                        block.fill(0);
                        bool read2x2 = false;
                        if (!readDifference(in, dc, difference) || !readCoefficients(in, ac, block, read2x2))
                            return {};
                        dcValue += difference;
                        block[0] = qint16(dcValue);
                        quint8 *pixels = line + 2 * x;
                        if (read2x2) {
                            inverse2x2(block, c.quant, pixels, size_t(c.planeWidth));
                        } else {
                            // What the transform gives a block of its mean alone.
                            pixels[0] = pixels[1] = pixels[c.planeWidth] = pixels[c.planeWidth + 1] =
                                rangeLimited(descale(qint64(block[0]) * c.quant[0], 3));
                        }
                    }
                }
            }
        }
        // Bits read past the end of the interval's bytes: the picture was cut short.
        if (in.consumed() > intervalEnd)
            return {};
    }

    // The colour profile that Qt would give the picture.
    QByteArray icc;
    for (const auto &[number, chunk] : iccChunks)
        icc += chunk;
    const QColorSpace colours = icc.isEmpty() ? QColorSpace() : QColorSpace::fromIccProfile(icc);

    if (components.size() == 1) {
        QImage grey(out, QImage::Format_Grayscale8);
        const Component &c = components[0];
        for (int y = 0; y < out.height(); ++y)
            std::memcpy(grey.scanLine(y), c.plane.data() + size_t(y) * size_t(c.planeWidth), size_t(out.width()));
        grey.setColorSpace(colours);
        return grey;
    }
    static const YccTables ycc;
    QImage picture(out, QImage::Format_RGB32);
    const Component &luma = components[0], &blue = components[1], &red = components[2];
    // Each component's pixels repeated over the picture's pixels they cover.
    const int lumaX = hMax / (luma.h * luma.scale), lumaY = vMax / (luma.v * luma.scale);
    const int blueX = hMax / (blue.h * blue.scale), blueY = vMax / (blue.v * blue.scale);
    const int redX = hMax / (red.h * red.scale), redY = vMax / (red.v * red.scale);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        const quint8 *yLine = luma.plane.data() + size_t(y / lumaY) * size_t(luma.planeWidth);
        const quint8 *cbLine = blue.plane.data() + size_t(y / blueY) * size_t(blue.planeWidth);
        const quint8 *crLine = red.plane.data() + size_t(y / redY) * size_t(red.planeWidth);
        for (int x = 0; x < out.width(); ++x) {
            const int l = yLine[x / lumaX], cb = cbLine[x / blueX], cr = crLine[x / redX];
            line[x] = qRgb(clamp255(l + ycc.crToR[size_t(cr)]),
                           clamp255(l + ((ycc.cbToG[size_t(cb)] + ycc.crToG[size_t(cr)]) >> 16)),
                           clamp255(l + ycc.cbToB[size_t(cb)]));
        }
    }
    picture.setColorSpace(colours);
    return picture;
}

} // namespace

QImage readJpegEighth(const QByteArray &jpeg)
{
    // A copy of its own, as the picture's bytes are freed of their stuffing in place.
    QByteArray padded(jpeg.size() + Padding, Qt::Uninitialized);
    std::memcpy(padded.data(), jpeg.constData(), size_t(jpeg.size()));
    return eighthOfPadded(padded, jpeg.size());
}

QImage readJpegEighth(QIODevice &device)
{
    const qint64 available = device.bytesAvailable();
    if (available <= 0 || available > std::numeric_limits<qsizetype>::max() / 2)
        return {};
    QByteArray padded(qsizetype(available) + Padding, Qt::Uninitialized);
    qint64 size = 0;
    for (qint64 n; size < available && (n = device.read(padded.data() + size, available - size)) > 0;)
        size += n;
    return eighthOfPadded(padded, qsizetype(size));
}

} // namespace confettia
