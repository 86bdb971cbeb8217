/*
 * Passes the program's notices and questions to the single Desktop instance, which shows them and
 * supplies the answers; the functions here keep no state of their own. Texts go on with their line
 * breaks untouched, since none of these functions calls normalisedLineBreaks, which is a separate
 * conversion for whoever needs the breaks in one form.
 */
#include "core/system/Messages.h"

namespace confettia {

const QString ArchiveAccessError = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
const QString CardGoneNotice = QStringLiteral("Attenzione: la scheda selezionata non è più presente nell'album.");
const QString AlbumNotReadable = QStringLiteral("Attenzione: non è stato possibile leggere l'album (%1).");

void ShowNotice(NoticeKind kind, const QString &text)
{
    Desktop::instance().showNotice(kind, text);
}

bool AskYesNo(const QString &text, DefaultAnswer defaultAnswer)
{
    return Desktop::instance().askYesNo(text, defaultAnswer);
}

void ShowUnexpectedFailure(const QString &systemText)
{
    Desktop::instance().showNotice(NoticeKind::Error, systemText);
}

void ShowPlainMessage(const QString &text)
{
    Desktop::instance().showPlainMessage(text);
}

void ShowListNotice(NoticeKind kind, const QString &text, const QStringList &items)
{
    Desktop::instance().showListNotice(kind, text, items);
}

bool AskYesNoOverList(const QString &text, const QStringList &items, const QString &question, DefaultAnswer defaultAnswer)
{
    return Desktop::instance().askYesNoOverList(text, items, question, defaultAnswer);
}

QString normalisedLineBreaks(const QString &text)
{
    QString out;
    // The result is never longer than the input, as each break becomes one character, so this room
    // is enough.
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            out += QLatin1Char('\n');
            // A CR LF or LF CR pair is one break.
            if (i + 1 < text.size()) {
                const QChar next = text.at(i + 1);
                // Only two different characters make a pair, so "\n\n" stays two breaks.
                // "\n\r\n\r" is taken as two pairs and gives "\n\n", one empty line; in "\r\n\r"
                // the last CR stands alone and counts as a second break.
                if ((next == QLatin1Char('\r') || next == QLatin1Char('\n')) && next != c)
                    ++i;
            }
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace confettia
