/*
 * Turns the rows of a result list into photo files in a folder and words the notice about it.
 * photosOfListedCards checks the rows against the album and has photoToCopy work out caption, file
 * name and source for each; copyPhotos goes through them and counts what happened;
 * photoCopySummary and photoCopyNoticeKind read that outcome. The first stage is all or nothing,
 * since one changed card yields no photos, while in the second a failed copy is noted and the run
 * goes on.
 */
#include "core/search/PhotoCopy.h"

#include "core/search/ResultLine.h"
#include "core/sheet/SheetCards.h"

#include "core/store/AlbumFile.h"
#include "core/store/StorePaths.h"
#include "core/system/FileSync.h"
#include "core/system/Messages.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace confettia {

namespace {

const QString Extension = QStringLiteral(".jpg");
// A name of more bytes is refused by ext4 and most other file systems; 255 bytes of UTF-8 are
// also within NTFS's 255 UTF-16 units.
constexpr int MaxNameBytes = 255;

const QString ReplaceQuestionText = QStringLiteral(
    "Il file \"%1\" esiste già nella cartella scelta.\r\n\r\nSi desidera sostituirlo?");

bool cannotBeInName(QChar c)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    return c.category() == QChar::Other_Control || forbidden.contains(c);
}

// Windows opens a device, not a file, for these names, whatever extension follows them.
bool isDeviceName(const QString &name)
{
    static const std::array<QString, 4> devices = {QStringLiteral("CON"), QStringLiteral("PRN"),
                                                   QStringLiteral("AUX"), QStringLiteral("NUL")};
    // Only what precedes the first dot counts, less its trailing blanks: "nul .foto" is reduced to
    // "NUL" and matches.
    QString stem = name.section(QLatin1Char('.'), 0, 0);
    while (stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    stem = stem.toUpper();
    for (const QString &device : devices) {
        if (stem == device)
            return true;
    }
    // COM1 to COM9 and LPT1 to LPT9 match; "COM10" has five characters and does not.
    return stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT")))
           && stem.at(3) >= QLatin1Char('1') && stem.at(3) <= QLatin1Char('9');
}

// The longest beginning of `text` that takes at most `bytes` bytes in UTF-8, whole characters only.
QString cutToUtf8Bytes(const QString &text, int bytes)
{
    int used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const char32_t c = text.at(end).unicode();
        const bool pair = QChar::isHighSurrogate(c) && end + 1 < text.size() && text.at(end + 1).isLowSurrogate();
        // A surrogate pair is one character of 4 bytes and is kept or dropped whole. With a limit
        // of 251 and 250 bytes used, an "è" of 2 bytes no longer fits and the text ends before it.
        const int size = pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        if (used + size > bytes)
            break;
        used += size;
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

} // namespace

QString photoCaption(const QString &code, const QString &title, int position)
{
    return cardCaption(code, title, position);
}

QString photoCopyFileName(const QString &caption)
{
    QString name = caption;
    for (QChar &c : name) {
        if (cannotBeInName(c))
            c = QLatin1Char('_');
    }
    // Done before the cut, so that the added "_" is counted in the length.
    if (isDeviceName(name))
        name.prepend(QLatin1Char('_'));
    // The extension's 4 bytes are set aside first, which leaves 251 for the caption.
    name = cutToUtf8Bytes(name, MaxNameBytes - int(Extension.size()));
    // This must follow the cut, which can leave a dot or blank at the end. Each is replaced by one
    // byte for one byte, so the limit still holds: "Abito.." becomes "Abito__".
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        if (name.at(i) != QLatin1Char('.') && name.at(i) != QLatin1Char(' '))
            break;
        name[i] = QLatin1Char('_');
    }
    return name + Extension;
}

PhotoToCopy photoToCopy(const TScheda &card, const QString &albumName, int position)
{
    PhotoToCopy photo;
    photo.caption = photoCaption(FieldToText(card, CardField::Abiti), FieldToText(card, CardField::Titolo), position);
    photo.fileName = photoCopyFileName(photo.caption);
    photo.source = PhotoPath(albumName, position);
    return photo;
}

Result<std::optional<std::vector<PhotoToCopy>>> photosOfListedCards(const QString &albumPath, const QString &albumName,
                                                                    const ListedCards &cards)
{
    using Photos = Result<std::optional<std::vector<PhotoToCopy>>>;
    // The empty optional means that the album changed. A list without rows gives an empty vector
    // instead, so callers can tell the two apart.
    const std::optional<std::vector<PhotoToCopy>> albumChanged;
    auto album = AlbumFile::OpenExisting(albumPath);
    if (!album)
        return Photos::failure(album.error());
    std::vector<PhotoToCopy> photos;
    photos.reserve(cards.size());
    QByteArray line;
    for (int row = 0; row < int(cards.size()); ++row) {
        const int position = cards.positionAt(row);
        // Checked before reading, so that an album that has become shorter counts as changed and
        // not as a read failure.
        if (position < 1 || position > album.value()->CardCount())
            return albumChanged;
        const Result<TScheda> card = album.value()->ReadCard(position);
        if (!card)
            return Photos::failure(card.error());
        // The line is made again from the card as it is now and compared byte for byte, so even a
        // change of letter case counts. The buffer is shared by all rows.
        writeResultLine(*card, line);
        if (QByteArrayView(line) != cards.lineBytes(row))
            return albumChanged;
        photos.push_back(photoToCopy(*card, albumName, position));
    }
    return std::optional<std::vector<PhotoToCopy>>(std::move(photos));
}

bool askToReplace(const QString &fileName)
{
    return AskYesNo(ReplaceQuestionText.arg(fileName), DefaultAnswer::No);
}

PhotoCopyOutcome copyPhotos(const std::vector<PhotoToCopy> &photos, const QString &folder,
                            const ReplaceQuestion &mayReplace, const std::function<void()> &pulse)
{
    PhotoCopyOutcome outcome;
    const QDir into(folder);
    for (const PhotoToCopy &photo : photos) {
        if (!QFileInfo::exists(photo.source)) {
            outcome.withoutPhoto << photo.caption;
        } else {
            const QString target = into.filePath(photo.fileName);
            // Looked up at each photo's turn and not for all beforehand, so that a file written
            // earlier in this run is seen: of two cards with the same caption, the second brings
            // up the question.
            const QFileInfo existing(target);
            // A folder of that name is not a file to replace: the copy fails on it below.
            if (existing.exists() && !existing.isDir() && !mayReplace(photo.fileName))
                ++outcome.skipped;
            else if (const Status copied = copyFileReplacing(photo.source, target))
                ++outcome.copied;
            else
                outcome.failed << FailedPhotoCopy{photo.caption, copied.error()};
        }
        // Also reached for cards without a photo and for files that were kept, so the number of
        // calls equals the number of photos.
        if (pulse)
            pulse();
    }
    return outcome;
}

namespace {

// At most this many captions per list, so that the notice fits on the screen.
constexpr int MaxCaptionsListed = 20;

QString captionList(const QString &one, const QString &many, const QStringList &captions)
{
    // The heading is singular for exactly one caption. Callers pass a list that is not empty, as
    // zero captions would get the plural heading with nothing below it.
    QStringList lines{captions.size() == 1 ? one : many};
    lines << captions.mid(0, MaxCaptionsListed);
    // Negative or zero when all captions fit, and then no closing line is added. With 21 captions,
    // 20 are listed and the singular line follows; with 25, the line counts 5 more.
    const qsizetype more = captions.size() - MaxCaptionsListed;
    if (more == 1)
        lines << QStringLiteral("e un'altra scheda.");
    else if (more > 1)
        lines << QStringLiteral("e altre %1 schede.").arg(more);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

QString photoCopySummary(const PhotoCopyOutcome &outcome)
{
    QString counts;
    if (outcome.copied == 0)
        counts = QStringLiteral("Nessuna foto è stata copiata nella cartella scelta.");
    else if (outcome.copied == 1)
        counts = QStringLiteral("È stata copiata 1 foto nella cartella scelta.");
    else
        counts = QStringLiteral("Sono state copiate %1 foto nella cartella scelta.").arg(outcome.copied);
    // With no file kept, nothing is added to the sentence on copies.
    if (outcome.skipped == 1)
        counts += QStringLiteral("\r\nNon è stato sostituito 1 file già presente nella cartella.");
    else if (outcome.skipped > 1)
        counts += QStringLiteral("\r\nNon sono stati sostituiti %1 file già presenti nella cartella.").arg(outcome.skipped);

    QStringList paragraphs{counts};
    if (!outcome.withoutPhoto.isEmpty())
        paragraphs << captionList(QStringLiteral("La scheda seguente non ha una foto nell'archivio fotografico:"),
                                  QStringLiteral("Le schede seguenti non hanno una foto nell'archivio fotografico:"),
                                  outcome.withoutPhoto);
    if (!outcome.failed.isEmpty()) {
        QStringList failed;
        // Both values go into a single arg() call, so a "%2" inside a caption stays as text and is
        // not filled with the reason.
        for (const FailedPhotoCopy &failure : outcome.failed)
            failed << QStringLiteral("%1 (%2)").arg(failure.caption, failure.reason);
        paragraphs << captionList(
            QStringLiteral("Attenzione: non è stato possibile copiare la foto della scheda seguente:"),
            QStringLiteral("Attenzione: non è stato possibile copiare le foto delle schede seguenti:"), failed);
    }
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

NoticeKind photoCopyNoticeKind(const PhotoCopyOutcome &outcome)
{
    // Skipped files do not matter here, because keeping them was the answer to a question.
    return outcome.withoutPhoto.isEmpty() && outcome.failed.isEmpty() ? NoticeKind::Information : NoticeKind::Warning;
}

} // namespace confettia
