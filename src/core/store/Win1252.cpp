#include "core/store/Win1252.h"

#include <QChar>
#include <QList>
#include <array>

namespace confettia::Win1252 {

namespace {

// Bytes 80..9F. Zero stands for the five undefined bytes, which map to U+0080 + n.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 98-9F
};

char32_t codePointOf(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F) {
        const char16_t mapped = High[byte - 0x80];
        return mapped ? mapped : char32_t(byte);
    }
    return byte;
}

// Letters whose plain form Unicode does not give as a decomposition.
char32_t plainLetter(char32_t c)
{
    switch (c) {
    case 0x0110: return 'D'; case 0x0111: return 'd'; // Đ đ
    case 0x0126: return 'H'; case 0x0127: return 'h'; // Ħ ħ
    case 0x0131: return 'i';                           // ı
    case 0x0141: return 'L'; case 0x0142: return 'l'; // Ł ł
    case 0x0166: return 'T'; case 0x0167: return 't'; // Ŧ ŧ
    case 0x0180: return 'b'; case 0x0197: return 'I';
    case 0x01B5: return 'Z'; case 0x01B6: return 'z';
    case 0x0238: return 'd';
    case 0x2010: case 0x2011: case 0x2012: case 0x2015: return '-';
    case 0x2032: return '\''; case 0x2033: return '"';
    case 0x2044: return '/';
    case 0x2212: return '-';
    default: return 0;
    }
}

// The code page equivalent of a character it lacks: its decomposition without combining marks,
// when every remaining character is in the code page.
QByteArray closestEquivalent(char32_t c)
{
    if (const char32_t plain = plainLetter(c))
        return QByteArray(1, char(plain));
    QString decomposition = QChar::decomposition(c);
    // Decompositions can nest (a fullwidth letter with an accent); unfold until stable.
    for (int depth = 0; depth < 4 && !decomposition.isEmpty(); ++depth) {
        QString next;
        bool changed = false;
        for (char32_t part : decomposition.toUcs4()) {
            const QString inner = byteFor(part) >= 0 ? QString() : QChar::decomposition(part);
            if (!inner.isEmpty()) {
                next += inner;
                changed = true;
            } else {
                next += QString::fromUcs4(&part, 1);
            }
        }
        decomposition = next;
        if (!changed)
            break;
    }
    QByteArray out;
    bool droppedMark = false;
    for (char32_t part : decomposition.toUcs4()) {
        if (QChar::isMark(part)) {
            droppedMark = true;
            continue;
        }
        int b = byteFor(part);
        if (b < 0) {
            const char32_t plain = plainLetter(part);
            b = plain ? int(plain) : -1;
        }
        if (b < 0)
            return {};
        out += char(b);
    }
    // A spacing accent (double acute, breve, ...) decomposes to a blank and its mark: a blank is no
    // equivalent of it.
    if (droppedMark && out.count(' ') == out.size())
        return {};
    return out;
}

// Characters that belong to the character before them rather than standing alone.
bool isAttached(char32_t c)
{
    return QChar::isMark(c)                  // combining accents, variation selectors
           || (c >= 0x1F3FB && c <= 0x1F3FF); // skin-tone modifiers of an emoji
}

constexpr char32_t ZeroWidthJoiner = 0x200D;

} // namespace

int byteFor(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    if (c >= 0x80 && c <= 0x9F)
        return High[c - 0x80] == 0 ? int(c) : -1;
    for (int i = 0; i < 32; ++i)
        if (High[i] != 0 && High[i] == c)
            return 0x80 + i;
    return -1;
}

const char16_t *charTable()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[size_t(b)] = char16_t(codePointOf(static_cast<unsigned char>(b)));
        return t;
    }();
    return table.data();
}

QString decode(const char *bytes, qsizetype length)
{
    QString text(length, Qt::Uninitialized);
    const char16_t *chars = charTable();
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < length; ++i)
        out[i] = chars[static_cast<unsigned char>(bytes[i])];
    return text;
}

QByteArray encode(QStringView text)
{
    // Accents may arrive as separate combining marks (file names from some systems are stored so):
    // composed first, "e" + U+0301 is the single byte of "é".
    const QList<uint> codePoints = text.toString().normalized(QString::NormalizationForm_C).toUcs4();
    QByteArray out;
    out.reserve(codePoints.size());
    // Whether the previous character can carry a mark; a mark after it is part of that character,
    // whose equivalent has been written already. A mark with nothing to carry it is a '?'.
    bool afterBase = false;
    // Whether the previous character became a '?': a picture joined to it by a zero width joiner
    // (an emoji sequence) is part of the same '?'.
    bool afterUnmapped = false;
    bool joining = false;
    for (const uint u : codePoints) {
        const char32_t c = u;
        const int b = byteFor(c);
        if (joining) {
            joining = false;
            if (b < 0)
                continue;
        }
        if (afterBase && isAttached(c))
            continue;
        if (afterBase && c == ZeroWidthJoiner) {
            joining = afterUnmapped;
            continue;
        }
        afterBase = c > 32 && !isAttached(c);
        afterUnmapped = false;
        if (b >= 0) {
            out += char(b);
            continue;
        }
        const QByteArray equivalent = closestEquivalent(c);
        afterUnmapped = equivalent.isEmpty();
        out += afterUnmapped ? QByteArray(1, '?') : equivalent;
    }
    return out;
}

} // namespace confettia::Win1252
