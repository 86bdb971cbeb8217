#include "core/gallery/GalleryList.h"

#include <QRegularExpression>

namespace confettia {

namespace {

// A mail program or an editor may add blanks, a byte order mark or line ends of another system.
bool isBlank(QChar c)
{
    return c.unicode() <= 32 || c.unicode() == 0xFEFF || c.isSpace();
}

QStringView trimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

std::optional<GalleryChoice> readGalleryChoice(QStringView text)
{
    static const QRegularExpression header(QStringLiteral("^Galleria: (.*), (\\d+) foto scelt[ae]$"));
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|[\\n\\r\\x{2028}\\x{2029}\\x{85}]"));
    const QList<QStringView> lines = text.split(lineEnd);
    qsizetype at = 0;
    while (at < lines.size() && trimmedBlanks(lines.at(at)).isEmpty())
        ++at;
    if (at == lines.size())
        return std::nullopt;
    const QRegularExpressionMatch first = header.match(trimmedBlanks(lines.at(at)).toString());
    if (!first.hasMatch())
        return std::nullopt;
    GalleryChoice choice;
    choice.title = first.captured(1);
    for (++at; at < lines.size(); ++at) {
        const QStringView line = lines.at(at);
        const qsizetype tab = line.indexOf(u'\t');
        const QStringView name = trimmedBlanks(tab < 0 ? line : line.left(tab));
        if (name.isEmpty())
            continue;
        choice.names << name.toString();
        if (tab >= 0) {
            const QStringView note = trimmedBlanks(line.mid(tab + 1));
            if (!note.isEmpty())
                choice.notes.append({name.toString(), note.toString()});
        }
    }
    return choice;
}

} // namespace confettia
