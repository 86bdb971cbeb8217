#pragma once
// Writing the couple's gallery into a folder: the page, its data and two pictures of every photo,
// as one set (see FileSetWriter): a cancel or a failure leaves the folder as it was, and a gallery
// written again into the same folder replaces the older one whole, leaving no picture of a photo
// no longer in it.
#include "core/gallery/GalleryPage.h"
#include "core/search/ChosenCard.h"
#include "core/system/BackgroundJob.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace confettia {

// Where the picture files of a gallery go, under its folder.
inline const QString GalleryLargeFolder = QStringLiteral("foto");
inline const QString GallerySmallFolder = QStringLiteral("miniature");
// The pictures are written on this many threads: a laptop's two cores.
inline constexpr int GalleryWorkers = 2;

// `Gallerie/<album>` in the program folder.
QString defaultGalleryFolder(const QString &albumName);

// What a folder already holds of a gallery: the photos of its pictures, and its files that writing
// a gallery there replaces or takes away (relative to the folder). Nothing when it holds none.
struct GalleryInFolder
{
    int photos = 0;
    QStringList files;
    bool isEmpty() const { return files.isEmpty(); }
};
GalleryInFolder galleryInFolder(const QString &folder);

struct GalleryRequest
{
    QString albumPath;
    QString albumName;
    GallerySettings settings;
    QString folder;
    // The cards to show as a window read them (the contact sheet's filter), in album order; every
    // card of the album when none.
    std::optional<std::vector<CardSeen>> cards;
};

struct GalleryOutcome
{
    int total = 0;      // cards asked for
    int photos = 0;     // photos in the gallery written
    qint64 bytes = 0;   // the size of the gallery's files
    QStringList withoutPhoto; // captions of the cards left out for having no photo stored
    QStringList unreadable;   // "<caption>: <reason>" of the photos left out for not being readable
    QStringList gone;         // captions of cards asked for that the album no longer holds
    bool cancelled = false;
    QString failure; // why nothing was written (the album, the disk); empty when nothing failed
    // Whether the gallery is in the folder: none is written when none of its photos can be shown.
    bool written() const { return failure.isEmpty() && !cancelled && photos > 0; }
};

// The progress line of a gallery: "Foto <done> di <total>".
QString galleryProgressText(int done, int total);

// Writes the gallery `request` asks for. The album is read anew; the pictures are made on
// GalleryWorkers threads, stopping within a photo when `cancelled` is set.
GalleryOutcome writeGallery(const GalleryRequest &request, const JobProgress &progress,
                            const std::atomic<bool> &cancelled);

// writeGallery on a thread of its own, for a window's progress dialog.
std::unique_ptr<OutcomeJob<GalleryOutcome>> galleryJob(GalleryRequest request);

} // namespace confettia
