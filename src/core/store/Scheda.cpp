#include "core/store/Scheda.h"

#include "core/store/Win1252.h"

#include <algorithm>

namespace confettia {

namespace {
constexpr std::array<FieldLayout, CardFieldCount> Layout = {{
    {0, 120},    // Titolo
    {121, 250},  // Descrizione
    {372, 10},   // Data
    {383, 50},   // Location
    {434, 50},   // Fotografo
    {485, 50},   // Fotocamera
    {536, 250},  // Fotoritocco
    {787, 250},  // Abiti
    {1038, 250}, // Accessori
    {1289, 250}, // Trucco
    {1540, 250}, // Giudizio
    {1791, 250}, // Note
    {2042, 2},   // Segnala
    {2045, 250}, // File01
    {2296, 250}, // File02
    {2547, 250}, // File03
    {2798, 250}, // Desc01
    {3049, 250}, // Desc02
    {3300, 250}, // Desc03
}};
static_assert(3300 + 251 == TScheda::Size);

bool isBlank(QChar c)
{
    return c.unicode() <= 32;
}
} // namespace

FieldLayout layoutOf(CardField field)
{
    return Layout[static_cast<int>(field)];
}

QString trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin).toString();
}

void TextToField(TScheda &card, CardField field, QStringView text)
{
    const FieldLayout at = layoutOf(field);
    const QByteArray encoded = Win1252::encode(trimmed(text));
    // Cutting to the width, or a character whose equivalent is a blank (an ideographic space), may
    // leave a blank at an end; readers trim it, so it is not stored, and a card read and written
    // back unchanged keeps the same bytes. Bytes below 0x80 are the same characters as in Unicode.
    qsizetype begin = 0;
    while (begin < encoded.size() && std::uint8_t(encoded.at(begin)) <= 32)
        ++begin;
    qsizetype end = std::min<qsizetype>(encoded.size(), begin + at.width);
    while (end > begin && std::uint8_t(encoded.at(end - 1)) <= 32)
        --end;
    const int length = int(end - begin);
    card.bytes[at.offset] = std::uint8_t(length);
    std::copy_n(encoded.constData() + begin, length, card.bytes.begin() + at.offset + 1);
}

QString FieldToText(const TScheda &card, CardField field)
{
    const FieldLayout at = layoutOf(field);
    const int length = std::min<int>(card.bytes[at.offset], at.width);
    const char *data = reinterpret_cast<const char *>(card.bytes.data()) + at.offset + 1;
    return trimmed(Win1252::decode(data, length));
}

void setSegnala(TScheda &card, bool selected)
{
    const FieldLayout at = layoutOf(CardField::Segnala);
    const std::uint8_t si[3] = {0x02, 0x53, 0xEC};
    const std::uint8_t no[3] = {0x02, 0x4E, 0x6F};
    std::copy_n(selected ? si : no, 3, card.bytes.begin() + at.offset);
}

Segnala segnalaOf(const TScheda &card)
{
    const QString text = FieldToText(card, CardField::Segnala);
    if (text == u"S\u00EC") // Sì
        return Segnala::Si;
    if (text == u"No")
        return Segnala::No;
    return Segnala::Other;
}

} // namespace confettia
