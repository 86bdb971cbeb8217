#include "core/search/ResultLine.h"

#include "core/search/FieldBytes.h"

#include <algorithm>

namespace confettia {

namespace {

void appendText(QChar *&out, FieldBytes text, int count)
{
    for (int i = 0; i < count; ++i)
        *out++ = win1252Char(text.data[i]);
}

// Cut to the column's width or filled up with blanks to it.
void appendColumn(QChar *&out, FieldBytes text, int width)
{
    const int shown = std::min(text.size, width);
    appendText(out, text, shown);
    for (int i = shown; i < width; ++i)
        *out++ = QLatin1Char(' ');
}

void appendLatin1(QChar *&out, QLatin1StringView text)
{
    for (char c : text)
        *out++ = QLatin1Char(c);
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
    QChar *out = line.data();
    appendLatin1(out, Code);
    appendColumn(out, fieldBytes(card, CardField::Abiti), CodeColumn);
    appendColumn(out, fieldBytes(card, CardField::Titolo), TitleColumn);
    appendLatin1(out, Location);
    appendColumn(out, fieldBytes(card, CardField::Location), LocationColumn);
    appendLatin1(out, Note);
    appendText(out, note, note.size);
    return line;
}

} // namespace confettia
