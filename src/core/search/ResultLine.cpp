#include "core/search/ResultLine.h"

#include "core/store/FieldBytes.h"
#include "core/store/Win1252.h"

#include <algorithm>

namespace confettia {

namespace {

void appendText(char16_t *&out, const char16_t *chars, FieldBytes text, int count)
{
    for (int i = 0; i < count; ++i)
        *out++ = chars[text.data[i]];
}

// Cut to the column's width or filled up with blanks to it.
void appendColumn(char16_t *&out, const char16_t *chars, FieldBytes text, int width)
{
    const int shown = std::min(text.size, width);
    appendText(out, chars, text, shown);
    out = std::fill_n(out, width - shown, u' ');
}

void appendLatin1(char16_t *&out, QLatin1StringView text)
{
    for (char c : text)
        *out++ = char16_t(c);
}

} // namespace

QString resultLine(const TScheda &card)
{
    static constexpr QLatin1StringView Code("Cod. ");
    static constexpr QLatin1StringView Location("  Location: ");
    static constexpr QLatin1StringView Note("  Note:  ");
    constexpr int CodeColumn = 25, TitleColumn = 50, LocationColumn = 30;

    const FieldBytes note = fieldBytes(card, CardField::Note);
    const qsizetype length = Code.size() + CodeColumn + TitleColumn + Location.size() + LocationColumn + Note.size()
                             + note.size;
    // Built in place: one allocation per line, the bytes decoded straight into it.
    QString line(length, Qt::Uninitialized);
    const char16_t *chars = Win1252::charTable();
    char16_t *out = reinterpret_cast<char16_t *>(line.data());
    appendLatin1(out, Code);
    appendColumn(out, chars, fieldBytes(card, CardField::Abiti), CodeColumn);
    appendColumn(out, chars, fieldBytes(card, CardField::Titolo), TitleColumn);
    appendLatin1(out, Location);
    appendColumn(out, chars, fieldBytes(card, CardField::Location), LocationColumn);
    appendLatin1(out, Note);
    appendText(out, chars, note, note.size);
    return line;
}

} // namespace confettia
