/*
 * Builds a card's line in two stages: the full byte length is summed and the buffer sized once,
 * then each piece is copied in through a moving write pointer. Each append helper returns the
 * position just past what it wrote, so the calls must follow column order. The text version runs
 * the same writer on a temporary buffer and decodes it.
 */
#include "core/search/ResultLine.h"

#include "core/store/FieldBytes.h"
#include "core/store/Win1252.h"

#include <algorithm>
#include <cstring>

namespace confettia {

namespace {

char *appendBytes(char *out, const void *bytes, int count)
{
    // memcpy needs valid pointers even for a count of zero, so an empty piece skips it.
    if (count > 0)
        std::memcpy(out, bytes, size_t(count));
    return out + count;
}

// Cut to the column's width or filled up with blanks to it.
char *appendColumn(char *out, FieldBytes text, int width)
{
    // A 60-byte title gives 50 and no blanks; a 10-byte one gives 10 and 40 blanks.
    const int shown = std::min(text.size, width);
    out = appendBytes(out, text.data, shown);
    return std::fill_n(out, width - shown, ' ');
}

char *appendLatin1(char *out, QLatin1StringView text)
{
    return appendBytes(out, text.data(), int(text.size()));
}

} // namespace

void writeResultLine(const TScheda &card, QByteArray &line)
{
    static constexpr QLatin1StringView Code("Cod. ");
    static constexpr QLatin1StringView Location("  Location: ");
    static constexpr QLatin1StringView Note("  Note:  ");
    constexpr int CodeColumn = 25, TitleColumn = 50, LocationColumn = 30;

    const FieldBytes note = fieldBytes(card, CardField::Note);
    // The fixed parts make 131 bytes, so a 20-byte note gives 151. The appends below check no
    // bounds and rely on this sum.
    const qsizetype length = Code.size() + CodeColumn + TitleColumn + Location.size() + LocationColumn + Note.size()
                             + note.size;
    line.resize(length);
    char *out = line.data();
    out = appendLatin1(out, Code);
    out = appendColumn(out, fieldBytes(card, CardField::Abiti), CodeColumn);
    out = appendColumn(out, fieldBytes(card, CardField::Titolo), TitleColumn);
    out = appendLatin1(out, Location);
    out = appendColumn(out, fieldBytes(card, CardField::Location), LocationColumn);
    out = appendLatin1(out, Note);
    appendBytes(out, note.data, note.size);
}

QString resultLine(const TScheda &card)
{
    QByteArray line;
    writeResultLine(card, line);
    return Win1252::decode(line.constData(), line.size());
}

} // namespace confettia
