/*
 * Makes a couple's gallery from an album: it reads the cards, picks the ones asked for, has a few
 * threads turn each stored photo into two JPEGs, and then builds the page from the photos that
 * came out well. Everything goes through one FileSetWriter, and an early return for a cancel, a
 * failure or a gallery without photos comes before its commit. The threads share the list of items
 * and take turns through an atomic counter; the results are read once all of them have ended. The
 * folder is looked at before any writing, because the older gallery gives both its id and the list
 * of files to replace.
 */
#include "core/gallery/GalleryWriter.h"

#include "core/gallery/GalleryNames.h"
#include "core/gallery/GalleryPictures.h"
#include "core/sheet/SheetCards.h"
#include "core/store/StorePaths.h"
#include "core/system/FileSet.h"
#include "core/system/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

namespace confettia {

namespace {

const QString GalleriesFolder = QStringLiteral("Gallerie");

// A picture's file: the card's place in the album, so that a photo keeps its files when the
// gallery is written again after cards were added.
QString pictureName(const QString &folder, int position)
{
    // Position 12 in "foto" gives "foto/00012.jpg". Five digits are a minimum: position 123456
    // keeps all six, which is why picturesIn accepts a number of any length.
    return QStringLiteral("%1/%2.jpg").arg(folder).arg(position, 5, 10, QLatin1Char('0'));
}

// The picture files of a gallery in one of its folders, by the names pictureName gives.
QStringList picturesIn(const QString &galleryFolder, const QString &folder)
{
    static const QRegularExpression name(QStringLiteral("^[0-9]+\\.jpg$"));
    QStringList found;
    const QDir dir(QDir(galleryFolder).filePath(folder));
    // QDir leaves hidden files out unless asked, and a picture that became hidden would then stay
    // behind when the gallery is replaced. A folder that does not exist lists nothing.
    for (const QString &file : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.match(file).hasMatch())
            found << folder + u'/' + file;
    }
    return found;
}

QStringList pageFiles()
{
    // writeGallery builds its page from these same names. A file added there must be found here
    // too, or galleryInFolder would not count it among the older gallery's files.
    return QStringList{GalleryIndexFile, GalleryDataFile} + galleryStaticFiles();
}

// The gallery's id: kept from the gallery the folder holds, so that the couple's choice kept in
// their browser still applies to the gallery written again; new otherwise.
QString galleryId(const QString &folder)
{
    QFile data(QDir(folder).filePath(GalleryDataFile));
    if (data.open(QIODevice::ReadOnly)) {
        // The read is capped at 4 MiB, so the id has to stand within that much of the file's
        // start.
        const QString kept = galleryIdOf(data.read(4 * 1024 * 1024));
        if (!kept.isEmpty())
            return kept;
    }
    // 64 random bits in base 36: at most 13 characters, digits and lower-case letters.
    return QString::number(QRandomGenerator::global()->generate64(), 36);
}

// A card of the gallery while it is made.
struct Item
{
    Item(SheetCard sheetCard, QString galleryName) : card(std::move(sheetCard)), name(std::move(galleryName)) {}
    SheetCard card;
    QString name;
    // True until a worker finds no file for the card, so an item skipped by a cancel is not
    // reported as having no photo.
    bool hasPhoto = true;
    QString unreadable; // the reader's text when its photo could not be read
    GalleryPhoto photo;
    qint64 bytes = 0;
    // Set last, once both pictures have been handed to the set; an item without it does not reach
    // the page.
    bool done = false;
};

} // namespace

QString defaultGalleryFolder(const QString &albumName)
{
    return QDir(ProgramFolder::filePath(GalleriesFolder)).filePath(albumName);
}

GalleryInFolder galleryInFolder(const QString &folder)
{
    GalleryInFolder found;
    const QDir dir(folder);
    for (const QString &file : pageFiles()) {
        if (QFileInfo::exists(dir.filePath(file)))
            found.files << file;
    }
    const QStringList large = picturesIn(folder, GalleryLargeFolder);
    const QStringList small = picturesIn(folder, GallerySmallFolder);
    // The larger count, for a folder where the two differ: 120 large and 118 small pictures count
    // as 120 photos.
    found.photos = int(std::max(large.size(), small.size()));
    found.files += large + small;
    return found;
}

QString galleryProgressText(int done, int total)
{
    return QStringLiteral("Foto %1 di %2").arg(done).arg(total);
}

GalleryOutcome writeGallery(const GalleryRequest &request, const JobProgress &progress, const std::atomic<bool> &cancelled)
{
    GalleryOutcome outcome;
    Result<QList<SheetCard>> album = readSheetCards(request.albumPath);
    if (!album) {
        outcome.failure = album.error();
        return outcome;
    }
    const QStringList names = galleryNames(*album);
    std::vector<Item> items;
    if (request.cards) {
        const Result<std::vector<int>> found = findCardsNear(request.albumPath, *request.cards);
        if (!found) {
            outcome.failure = found.error();
            return outcome;
        }
        // The positions found run parallel to the cards asked for, so index i names the same card
        // in both lists.
        for (size_t i = 0; i < found->size(); ++i) {
            const int position = (*found)[i];
            // Positions count from 1: card 1 is at(0), and 0 or a number past the end means the
            // card was not found. Its caption then comes from what the window had read, as the
            // album has nothing to give.
            if (position < 1 || position > album->size()) {
                const CardSeen &seen = (*request.cards)[i];
                outcome.gone << cardCaption(seen.identity.code(), seen.identity.title(), seen.position);
                continue;
            }
            items.emplace_back(album->at(position - 1), names.at(position - 1));
        }
    } else {
        for (qsizetype i = 0; i < album->size(); ++i)
            items.emplace_back(album->at(i), names.at(i));
    }
    // Cards that are gone are not counted: 10 asked for with 2 gone make 8.
    outcome.total = int(items.size());

    FileSetWriter set(request.folder);
    // Taken before the first write, so that it lists the earlier gallery's files and not those of
    // this one.
    const GalleryInFolder older = galleryInFolder(request.folder);
    const QString id = galleryId(request.folder);

    // Each worker takes the next photo not taken; the first failure to write stops them all.
    std::atomic<int> next{0};
    std::atomic<int> finished{0};
    std::atomic<bool> stop{false};
    QMutex failureLock;
    QString failure;
    const auto work = [&] {
        for (;;) {
            // Hands each index to one thread. The counter runs past the end, once for each thread
            // that finds nothing left: 3 photos and 2 threads leave it at 5.
            const int i = next++;
            if (i >= int(items.size()) || stop || cancelled)
                return;
            // Needs no lock: an item belongs to the thread that took its index, and the vector
            // does not grow while the threads run.
            Item &item = items[size_t(i)];
            const QString stored = PhotoPath(request.albumName, item.card.position);
            if (!QFileInfo(stored).isFile()) {
                item.hasPhoto = false;
            } else if (Result<GalleryPictures> pictures = makeGalleryPictures(stored); !pictures) {
                item.unreadable = pictures.error();
            } else if (!cancelled) {
                // Reached when no cancel came while the pictures were being made, so a late cancel
                // writes nothing more for this photo.
                GalleryPhoto &photo = item.photo;
                photo.name = item.name;
                photo.code = item.card.code;
                photo.shotAt = pictures->shotAt;
                photo.large = pictureName(GalleryLargeFolder, item.card.position);
                photo.small = pictureName(GallerySmallFolder, item.card.position);
                photo.largeSize = pictures->large.size;
                photo.smallSize = pictures->small.size;
                Status written = set.write(photo.large, pictures->large.jpeg);
                if (written)
                    written = set.write(photo.small, pictures->small.jpeg);
                if (!written) {
                    // Both threads can fail at about the same time; the first text is kept, and
                    // the lock guards only that text.
                    const QMutexLocker lock(&failureLock);
                    if (failure.isEmpty())
                        failure = written.error();
                    stop = true;
                    return;
                }
                item.bytes = pictures->large.jpeg.size() + pictures->small.jpeg.size();
                item.done = true;
            }
            // Cards without a photo or with an unreadable one count too, so the progress reaches
            // the total. The call comes from whichever thread has finished, so 6 may be reported
            // before 5.
            const int done = ++finished;
            if (progress)
                progress(done, int(items.size()), galleryProgressText(done, int(items.size())));
        }
    };
    if (progress)
        progress(0, int(items.size()), galleryProgressText(0, int(items.size())));
    std::vector<std::unique_ptr<QThread>> helpers;
    // Starts at 1 because the calling thread works as well: with two workers, one photo starts no
    // helper and two or more start one.
    for (int w = 1; w < GalleryWorkers && int(items.size()) > w; ++w) {
        helpers.emplace_back(QThread::create(work));
        helpers.back()->start();
    }
    work();
    // The helpers use this function's locals by reference, so they must end before the results are
    // read or the function returns.
    for (const auto &helper : helpers)
        helper->wait();

    // A cancel wins over a failure, and over pictures that were all finished in time.
    if (cancelled) {
        outcome.cancelled = true;
        return outcome;
    }
    if (!failure.isEmpty()) {
        outcome.failure = failure;
        return outcome;
    }
    // Filled in the items' order, so the page keeps the album's order whichever thread finished
    // first.
    QList<GalleryPhoto> photos;
    for (const Item &item : items) {
        const QString caption = item.card.caption();
        if (!item.hasPhoto)
            outcome.withoutPhoto << caption;
        else if (!item.unreadable.isEmpty())
            outcome.unreadable << caption + QStringLiteral(": ") + item.unreadable;
        else if (item.done) {
            photos << item.photo;
            outcome.bytes += item.bytes;
        }
    }
    outcome.photos = int(photos.size());
    // Ends before the commit with no failure set; written() is false because the count of photos
    // is 0.
    if (photos.isEmpty())
        return outcome;

    QList<std::pair<QString, QByteArray>> page{
        {GalleryIndexFile, galleryIndex(request.settings)},
        {GalleryDataFile, galleryData(request.settings, id, photos)},
    };
    for (const QString &file : galleryStaticFiles())
        page.append({file, galleryStaticFile(file)});
    for (const auto &[file, content] : page) {
        if (const Status written = set.write(file, content); !written) {
            outcome.failure = written.error();
            return outcome;
        }
        outcome.bytes += content.size();
    }
    // The older names go along so that files the new gallery lacks are taken away: after a gallery
    // of 50 cards, one of 49 leaves no foto/00050.jpg.
    if (const Status committed = set.commit(older.files); !committed) {
        outcome.failure = committed.error();
        return outcome;
    }
    return outcome;
}

std::unique_ptr<OutcomeJob<GalleryOutcome>> galleryJob(GalleryRequest request)
{
    // The job owns the request, since this function's parameter is gone by the time the job runs.
    return std::make_unique<OutcomeJob<GalleryOutcome>>(
        [request = std::move(request)](const JobProgress &progress, const std::atomic<bool> &cancelled) {
            return writeGallery(request, progress, cancelled);
        });
}

} // namespace confettia
