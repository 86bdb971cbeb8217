/*
 * Turns text into hex digits and back with a running key. Both directions feed nextKey the
 * scrambled byte, never the plain one, which keeps their keys in step.
 */
#include "core/access/Crypt.h"

namespace confettia {

namespace {
std::uint16_t nextKey(std::uint16_t key, std::uint8_t scrambled)
{
    // The arithmetic is done in int and peaks near 1.82 billion, so it fits before the cast keeps
    // the low 16 bits. A much larger Multiplier would overflow.
    return std::uint16_t((key + scrambled) * Crypt::Multiplier + Crypt::Addend);
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}
} // namespace

QString Crypt::EncodePassword(const QString &text)
{
    static const char Digits[] = "0123456789ABCDEF";
    QString result;
    result.reserve(text.size() * 2);
    std::uint16_t key = StartKey;
    for (QChar ch : text) {
        const std::uint8_t plain = std::uint8_t(ch.unicode() & 0xFF);
        // With the starting key the high byte is 0x3A, so 'A' (0x41) becomes 0x7B, written "7B".
        // Decoding applies the same XOR and gets 0x41 back.
        const std::uint8_t scrambled = std::uint8_t(plain ^ (key >> 8));
        result += QLatin1Char(Digits[scrambled >> 4]);
        result += QLatin1Char(Digits[scrambled & 0x0F]);
        key = nextKey(key, scrambled);
    }
    return result;
}

std::optional<QString> Crypt::DecodePassword(const QString &scrambled)
{
    const qsizetype n = scrambled.size() / 2;
    QString result;
    result.reserve(n);
    std::uint16_t key = StartKey;
    for (qsizetype i = 0; i < n; ++i) {
        const int high = hexValue(scrambled.at(2 * i));
        const int low = hexValue(scrambled.at(2 * i + 1));
        if (high < 0 || low < 0)
            return std::nullopt;
        const std::uint8_t c = std::uint8_t(high * 16 + low);
        result += QChar(char16_t(c ^ (key >> 8)));
        key = nextKey(key, c);
    }
    return result;
}

} // namespace confettia
