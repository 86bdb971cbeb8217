/*
 * Tells whether the gallery already written in a folder still matches the album. Both sides become
 * lists of the same text lines: photosInGallery takes them from the gallery's data file,
 * photosForGallery from the album and its stored photo files. compareGalleries then counts the
 * differences, and GalleryFollowing words them for the user. The functions share no state; the
 * comparison holds because lineOf builds the lines on both sides.
 */
#include "core/gallery/GalleryFollowing.h"

#include "core/gallery/GalleryNames.h"
#include "core/gallery/GalleryPage.h"
#include "core/sheet/SheetCards.h"
#include "core/store/StorePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace confettia {

namespace {

// A data file larger than this holds no gallery the program wrote (a thousand photos take 200 KB).
constexpr qint64 MostDataBytes = 64 * 1024 * 1024;

// Name and code are compared as one line, so a card whose name alone changed counts twice: its old
// line as removed and its new one as added.
QString lineOf(const QString &name, const QString &code)
{
    return name + QLatin1Char('\t') + code;
}

QString photosText(int n)
{
    return n == 1 ? QStringLiteral("1 foto") : QStringLiteral("%1 foto").arg(n);
}

} // namespace

QString GalleryFollowing::text() const
{
    if (follows())
        return {};
    // With added 2 and removed 1 the parts join as "2 foto in più nell'album, 1 foto tolta o
    // cambiata".
    QStringList parts;
    if (added > 0)
        parts << photosText(added) + QStringLiteral(" in più nell'album");
    if (removed > 0)
        parts << photosText(removed) + (removed == 1 ? QStringLiteral(" tolta o cambiata") : QStringLiteral(" tolte o cambiate"));
    return QStringLiteral("La galleria già in questa cartella non segue più l'album: %1. Crea galleria la scrive di nuovo.")
        .arg(parts.join(QStringLiteral(", ")));
}

std::optional<QStringList> photosInGallery(const QString &folder)
{
    QFile file(QDir(folder).filePath(GalleryDataFile));
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MostDataBytes)
        return std::nullopt;
    QByteArray data = file.readAll().trimmed();
    // "window.GALLERIA = {...};": the JSON between the assignment and its end.
    const qsizetype start = data.indexOf('{');
    const qsizetype end = data.lastIndexOf('}');
    // The second test also covers a missing closing brace, where end is -1.
    if (start < 0 || end < start)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(data.mid(start, end - start + 1));
    if (!document.isObject())
        return std::nullopt;
    QStringList lines;
    // A document without a "foto" array gives an empty list, which differs from nullopt: the
    // gallery was read and lists no photos.
    for (const QJsonValue &photo : document.object().value(QStringLiteral("foto")).toArray()) {
        const QJsonObject o = photo.toObject();
        lines << lineOf(o.value(QStringLiteral("nome")).toString(), o.value(QStringLiteral("codice")).toString());
    }
    return lines;
}

Result<QStringList> photosForGallery(const QString &albumPath, const QString &albumName,
                                     const std::optional<std::vector<CardSeen>> &cards)
{
    const Result<QList<SheetCard>> album = readSheetCards(albumPath);
    if (!album)
        return Result<QStringList>::failure(album.error());
    // Names come from the whole album even when a few cards are asked for, because a card's name
    // depends on which titles and codes the other cards share.
    const QStringList names = galleryNames(*album);
    std::vector<int> positions;
    if (cards) {
        const Result<std::vector<int>> found = findCardsNear(albumPath, *cards);
        if (!found)
            return Result<QStringList>::failure(found.error());
        positions = *found;
    } else {
        for (qsizetype i = 0; i < album->size(); ++i)
            positions.push_back(int(i) + 1);
    }
    QStringList lines;
    for (const int position : positions) {
        // Positions count from 1 and the lists from 0. The range test comes first, as it guards
        // both at() calls below.
        if (position >= 1 && position <= album->size() && QFileInfo(PhotoPath(albumName, position)).isFile())
            lines << lineOf(names.at(position - 1), album->at(position - 1).code);
    }
    return lines;
}

GalleryFollowing compareGalleries(const QStringList &written, const QStringList &now)
{
    QStringList a = written;
    QStringList b = now;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    GalleryFollowing following;
    // Both sorted: walk them side by side, counting what only one of them has.
    qsizetype i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        // Repeated lines are paired one to one. Written a, b, d against now b, c, d: a is removed,
        // b matches, c is added, d matches, giving one added and one removed.
        if (j >= b.size() || (i < a.size() && a[i] < b[j])) {
            ++following.removed;
            ++i;
        } else if (i >= a.size() || b[j] < a[i]) {
            ++following.added;
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    return following;
}

} // namespace confettia
