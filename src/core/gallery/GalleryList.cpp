/*
 * Turns the text a couple send back into a title, the chosen names and their notes. The first line
 * that is not blank must be the header; otherwise the text is refused as a whole, and after it
 * each line is read on its own.
 */
#include "core/gallery/GalleryList.h"

#include <QRegularExpression>

namespace confettia {

std::optional<GalleryChoice> readGalleryChoice(QStringView text)
{
    // The title's group is greedy, so commas stay in it: "Galleria: Anna, Luca, 3 foto scelte"
    // gives "Anna, Luca".
    static const QRegularExpression header(QStringLiteral("^Galleria: (.*), (\\d+) foto scelt[ae]$"));
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|[\\n\\r\\x{2028}\\x{2029}\\x{85}]"));
    // A mail program or an editor may add blanks, line ends of another system and, at the start, a
    // byte order mark.
    if (text.startsWith(QChar(0xFEFF)))
        text = text.mid(1);
    const QList<QStringView> lines = text.split(lineEnd);
    qsizetype at = 0;
    while (at < lines.size() && lines.at(at).trimmed().isEmpty())
        ++at;
    if (at == lines.size())
        return std::nullopt;
    const QRegularExpressionMatch first = header.match(lines.at(at).trimmed().toString());
    if (!first.hasMatch())
        return std::nullopt;
    GalleryChoice choice;
    choice.title = first.captured(1);
    for (++at; at < lines.size(); ++at) {
        const QStringView line = lines.at(at);
        const qsizetype tab = line.indexOf(u'\t');
        // A line that starts with a tab has no name and is dropped, note included.
        const QStringView name = (tab < 0 ? line : line.left(tab)).trimmed();
        if (name.isEmpty())
            continue;
        choice.names << name.toString();
        if (tab >= 0) {
            // Later tabs belong to the note, since the first one alone divides the line.
            const QStringView note = line.mid(tab + 1).trimmed();
            if (!note.isEmpty())
                choice.notes.append({name.toString(), note.toString()});
        }
    }
    return choice;
}

} // namespace confettia
