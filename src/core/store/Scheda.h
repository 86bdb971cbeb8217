#pragma once
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

namespace confettia {

// The fields of a card, in record order.
enum class CardField {
    Titolo, Descrizione, Data, Location, Fotografo, Fotocamera, Fotoritocco, Abiti, Accessori,
    Trucco, Giudizio, Note, Segnala, File01, File02, File03, Desc01, Desc02, Desc03,
};
constexpr int CardFieldCount = 19;
// The twelve text fields the user types, in record order (Titolo .. Note).
constexpr int CardTextFieldCount = 12;

struct FieldLayout
{
    int offset; // from the start of the record
    int width;  // characters; the field takes width + 1 bytes, the first holding the length
};
FieldLayout layoutOf(CardField field);

// One card: 3551 bytes of 19 length-prefixed Windows-1252 strings, packed, as stored in the
// album file. Bytes after a string's length are not significant and are kept as they were.
struct TScheda
{
    static constexpr int Size = 3551;
    std::array<std::uint8_t, Size> bytes{};
};

// Trim (characters 32 and below), convert to Windows-1252, keep the first `width` bytes.
void TextToField(TScheda &card, CardField field, QStringView text);
// The field's text, trimmed. A length byte above the field's width reads as the width.
QString FieldToText(const TScheda &card, CardField field);

enum class Segnala { Si, No, Other };
// "Sì" is 02 53 EC and "No" is 02 4E 6F, whatever else the conversion does.
void setSegnala(TScheda &card, bool selected);
Segnala segnalaOf(const TScheda &card);

// Trimming as the program does it everywhere: leading and trailing characters of code 32 and below.
QString trimmed(QStringView text);

} // namespace confettia
