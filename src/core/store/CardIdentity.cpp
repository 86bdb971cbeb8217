#include "core/store/CardIdentity.h"

#include "core/store/FieldBytes.h"
#include "core/store/Win1252.h"

namespace confettia {

namespace {

bool sameText(const FieldBytes &stored, const QString &text)
{
    if (stored.size != text.size())
        return false;
    const char16_t *chars = Win1252::charTable();
    const char16_t *units = reinterpret_cast<const char16_t *>(text.constData());
    for (int i = 0; i < stored.size; ++i) {
        if (chars[stored.data[i]] != units[i])
            return false;
    }
    return true;
}

// FNV-1a over the UTF-16 units of the code, a unit that no stored byte reads as, then the title.
constexpr std::uint64_t HashStart = 0xcbf29ce484222325ULL;
constexpr std::uint64_t HashPrime = 0x100000001b3ULL;
constexpr char16_t Between = 0xFFFF;

std::uint64_t hashed(std::uint64_t hash, char16_t unit)
{
    hash = (hash ^ (unit & 0xFF)) * HashPrime;
    return (hash ^ (unit >> 8)) * HashPrime;
}

std::uint64_t hashedText(std::uint64_t hash, const QString &text)
{
    for (const QChar c : text)
        hash = hashed(hash, c.unicode());
    return hash;
}

std::uint64_t hashedStored(std::uint64_t hash, const FieldBytes &stored)
{
    const char16_t *chars = Win1252::charTable();
    for (int i = 0; i < stored.size; ++i)
        hash = hashed(hash, chars[stored.data[i]]);
    return hash;
}

// FNV leaves the low bits, which pick a hash table's bucket, poorly mixed when texts differ only in
// a few digits (IMG_0001, IMG_0002...): every bit is stirred into them at the end.
std::uint64_t mixed(std::uint64_t hash)
{
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ULL;
    return hash ^ (hash >> 33);
}

} // namespace

CardIdentity::CardIdentity(const TScheda &card)
    : m_code(FieldToText(card, CardField::Abiti)), m_title(FieldToText(card, CardField::Titolo))
{
}

CardIdentity CardIdentity::fromStored(QByteArrayView code, QByteArrayView title)
{
    return CardIdentity(Win1252::decode(code.data(), code.size()), Win1252::decode(title.data(), title.size()));
}

bool CardIdentity::isOf(const TScheda &card) const
{
    return sameText(fieldBytes(card, CardField::Abiti), m_code) && sameText(fieldBytes(card, CardField::Titolo), m_title);
}

std::size_t CardIdentity::hash() const
{
    return std::size_t(mixed(hashedText(hashed(hashedText(HashStart, m_code), Between), m_title)));
}

std::size_t CardIdentity::hashOf(const TScheda &card)
{
    return std::size_t(mixed(hashedStored(hashed(hashedStored(HashStart, fieldBytes(card, CardField::Abiti)), Between),
                                          fieldBytes(card, CardField::Titolo))));
}

} // namespace confettia
