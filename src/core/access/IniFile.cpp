/*
 * Finds a key by walking the lines of a file held whole in memory, and changes it by replacing or
 * inserting a line in that list. Reading and changing share the same tests for sections and keys.
 * withValue works on bytes and touches no file; writeValue loads the content, passes it through
 * withValue and hands the result to writeFileReplacing.
 */
#include "core/access/IniFile.h"

#include "core/system/FileSync.h"

#include <QFile>
#include <QList>

namespace confettia::IniFile {

namespace {

// INI files are 8-bit text; Latin-1 keeps every byte as it was.
QString lineText(const QByteArray &line)
{
    QByteArray l = line;
    if (l.endsWith('\r'))
        l.chop(1);
    return QString::fromLatin1(l);
}

// "[name]" (blanks around allowed) gives the name; anything else gives a null text.
QString sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

// The key ends at the first '=', so a value may hold more of them: `Valore = "a=b"` gives a=b.
// Without a value pointer this only tests the line.
bool isKeyLine(const QString &line, const QString &key, QString *value = nullptr)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
        return false;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0 || t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value) {
        QString v = t.mid(eq + 1).trimmed();
        // One matching pair of quotes is removed. The length test keeps a lone quote from counting
        // as both ends.
        if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                              || (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
            v = v.mid(1, v.size() - 2);
        *value = v;
    }
    return true;
}

} // namespace

QString readValue(const QString &path, const QString &section, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    bool inSection = false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &raw : lines) {
        const QString line = lineText(raw);
        const QString name = sectionOf(line);
        // Null, not empty, is the mark of a line that is no section header.
        if (!name.isNull()) {
            // Another header switches the search off, and a later section of the same name
            // switches it on again. The first matching key wins.
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && isKeyLine(line, key, &value))
            return value;
    }
    return {};
}

QByteArray withValue(const QByteArray &content, const QString &section, const QString &key, const QString &value)
{
    QList<QByteArray> lines = content.split('\n');
    // Splitting "a\n" gives "a" and an empty piece. That piece is dropped here and the line end is
    // put back after the join, or a blank line would appear.
    const bool trailingNewline = content.endsWith('\n');
    if (trailingNewline || content.isEmpty())
        lines.removeLast();
    // Line end for added lines: CRLF when the file has one anywhere or is empty, otherwise a bare
    // '\n'.
    const QByteArray eol = content.contains("\r\n") || content.isEmpty() ? QByteArray("\r\n") : QByteArray("\n");
    const QByteArray newLine = key.toLatin1() + '=' + value.toLatin1();

    qsizetype sectionAt = -1;
    // The last line of the section that is not blank. A new key goes right after it, before the
    // blank lines that part it from the next section: in "[A]", "x=1", "", "[B]" it is inserted at
    // index 2.
    qsizetype lastInSection = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lineText(lines.at(i));
        const QString name = sectionOf(line);
        if (!name.isNull()) {
            if (sectionAt >= 0)
                break;
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                sectionAt = lastInSection = i;
            continue;
        }
        if (sectionAt < 0)
            continue;
        if (isKeyLine(line, key)) {
            // A replaced line keeps its own line end, even in a file that mixes both kinds.
            const bool crlf = lines.at(i).endsWith('\r');
            lines[i] = newLine + (crlf ? "\r" : "");
            QByteArray out = lines.join('\n');
            return trailingNewline ? out + '\n' : out;
        }
        if (!line.trimmed().isEmpty())
            lastInSection = i;
    }

    // Only the '\r' is added by hand, because the join supplies each '\n'.
    const QByteArray cr = eol == "\r\n" ? QByteArray("\r") : QByteArray();
    // A last line without its line end gets the file's own before a line is added.
    if (!trailingNewline && !lines.isEmpty() && !lines.last().endsWith('\r'))
        lines.last() += cr;
    if (sectionAt >= 0) {
        lines.insert(lastInSection + 1, newLine + cr);
    } else {
        lines << QByteArray('[' + section.toLatin1() + ']') + cr << newLine + cr;
    }
    QByteArray out = lines.join('\n');
    // After an insertion the content ends with a line end, whether or not it had one before.
    return out + '\n';
}

Status writeValue(const QString &path, const QString &section, const QString &key, const QString &value)
{
    QByteArray content;
    QFile current(path);
    // A missing file counts as empty content. One that exists but cannot be opened stops here,
    // since going on would replace it with a file holding this key alone.
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            return Status::failure(current.errorString());
        content = current.readAll();
        current.close();
    }
    return writeFileReplacing(path, withValue(content, section, key, value));
}

} // namespace confettia::IniFile
