#pragma once
#include <QString>

#include <cstdint>
#include <optional>

namespace confettia {

// The password's scrambled form: each character's low byte XOR the high byte of a 16-bit running
// key, written as two upper-case hex digits. After each character the key becomes
// (key + scrambled byte) * Multiplier + Addend, modulo 65536.
class Crypt
{
public:
    static constexpr std::uint16_t StartKey = 0x3A7E;
    static constexpr std::uint16_t Multiplier = 0x6C07;
    static constexpr std::uint16_t Addend = 0x2D4B;

    static QString EncodePassword(const QString &text);
    // Empty optional when a pair of digits is not hexadecimal; a final odd digit is ignored.
    static std::optional<QString> DecodePassword(const QString &scrambled);
};

} // namespace confettia
