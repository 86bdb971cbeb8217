/*
 * Turns photos and codes of the album book into the lines that notices list, and warns when the
 * book had to follow a changed album.
 */
#include "ui/book/BookNotices.h"

#include "core/sheet/SheetCards.h"
#include "core/system/Messages.h"

namespace confettia {

const QString BookCardsDroppedText = QStringLiteral(
    "Schede cancellate o modificate dopo l'ultima impaginazione, tolte dal libro: %1");

QStringList codeLines(const QStringList &codes)
{
    QStringList lines;
    for (const QString &code : codes)
        lines << (code.trimmed().isEmpty() ? QStringLiteral("(senza codice)") : code.trimmed());
    return lines;
}

void ShowAlbumFollowed(const QString &text, const QList<BookPhoto> &dropped)
{
    QString whole = text;
    // With nothing dropped the text stands alone over an empty list; otherwise the number dropped
    // follows it after a blank line.
    if (!dropped.isEmpty())
        whole += QStringLiteral("\r\n\r\n") + BookCardsDroppedText.arg(dropped.size());
    ShowListNotice(NoticeKind::Warning, whole, codeLines(codesOf(dropped)));
}

QStringList codesOf(const QList<BookPhoto> &photos)
{
    QStringList codes;
    for (const BookPhoto &photo : photos)
        codes << cardCaption(photo.code, photo.title, photo.position);
    return codes;
}

} // namespace confettia
