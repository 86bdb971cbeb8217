#pragma once
#include "core/output/WorkbookWriter.h"
#include "core/system/Result.h"

#include <QByteArray>
#include <QString>

namespace confettia {

class ExportModel;

// Thumbnails of an album's stored photos at `height` pixels high at most (never enlarged, and no
// wider than four times that), upright, as JPEG bytes at 96 dpi; empty for a card without a photo
// or whose file is no picture. Taken from the album's thumbnail cache, or made from the photo (the
// camera's own thumbnail when it is as large as the picture) and kept there, the cache written once
// when the last copy of the source goes. Asked for in the cards' order, as the workbook's rows ask,
// the cards after the one asked are made meanwhile on both cores. The album name is used exactly as
// its file has it, as the photo store names the photos.
ThumbnailSource storedPhotoThumbnails(const QString &albumName, int height = WorkbookWriter::ThumbnailHeight);

// The thumbnails of the grid's cards, asked of `thumbnails` by the place each card has in the album
// `albumPath` now. A grid row lists the card that was at its place when the grid was read; if
// another copy of the program rewrote the album since, the card may be elsewhere or gone. A row's
// card is the one at its own place while that card still has the row's code and title, otherwise the
// last card of the album that has them, otherwise none: the row then gets no thumbnail, never the
// photo of the card now at its old place. The album is read here, once; a failure to read it comes
// back with the system's text.
Result<ThumbnailSource> thumbnailsOfListedCards(const ExportModel &grid, const QString &albumPath, ThumbnailSource thumbnails);

} // namespace confettia
