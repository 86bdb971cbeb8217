#include "core/output/WorkbookThumbnails.h"

#include "core/output/ExportModel.h"
#include "core/photos/AlbumThumbnails.h"
#include "core/photos/ThumbnailsAhead.h"
#include "core/search/ChosenCard.h"
#include "core/store/StorePaths.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <memory>
#include <vector>

namespace confettia {

namespace {
constexpr int ThumbnailQuality = 85;
// 96 dpi in dots per metre: the workbook shows a picture at its pixel size only at that density.
constexpr int DotsPerMetre = 3780;

// A picture as the workbook holds it: JPEG bytes that the workbook shows at their pixel size.
QByteArray workbookPicture(QImage thumbnail)
{
    if (thumbnail.isNull())
        return {};
    // The photo's own density (300 dpi from a camera) would make the workbook show it smaller.
    thumbnail.setDotsPerMeterX(DotsPerMetre);
    thumbnail.setDotsPerMeterY(DotsPerMetre);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(ThumbnailQuality);
    if (!writer.write(thumbnail))
        return {};
    return bytes;
}

} // namespace

ThumbnailSource storedPhotoThumbnails(const QString &albumName, int height)
{
    // The contact sheet's thumbnails, from the album's cache when the photo did not change since,
    // made and kept otherwise (written to the cache together when the export is done), on both
    // cores ahead of the rows that take them.
    auto album = std::make_shared<AlbumThumbnails>(albumName, AlbumThumbnails::Keeping::Together);
    auto ahead = std::make_shared<ThumbnailsAhead>([album, height](int position) {
        QImage thumbnail = album->thumbnailFor(position);
        if (thumbnail.isNull())
            return QByteArray();
        const QSize bounds(4 * height, height);
        QSize size = thumbnail.size().scaled(bounds, Qt::KeepAspectRatio);
        // A camera's thumbnail serves while it is as large as the picture; a wider photo's (its
        // black bars took much of the camera's frame) gives way to one decoded from the photo.
        if (const int longSide = std::max(size.width(), size.height()); longSide > std::max(thumbnail.width(), thumbnail.height())) {
            if (const QImage larger = album->thumbnailFor(position, longSide); !larger.isNull()) {
                thumbnail = larger;
                size = thumbnail.size().scaled(bounds, Qt::KeepAspectRatio);
            }
        }
        // Never enlarged: a small photo stays as it is.
        return workbookPicture(size.height() < thumbnail.height()
                                   ? thumbnail.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   : thumbnail);
    });
    return [ahead](int position) { return ahead->take(position); };
}

Result<ThumbnailSource> thumbnailsOfListedCards(const ExportModel &grid, const QString &albumPath, ThumbnailSource thumbnails)
{
    // A grid without cards asks for no thumbnail.
    if (grid.cardRows() == 0)
        return thumbnails;
    int codeColumn = 0, titleColumn = 0;
    for (int c = 1; c < ExportModel::ColumnCount; ++c) {
        if (ExportModel::Columns[size_t(c)].field == CardField::Abiti)
            codeColumn = c;
        else if (ExportModel::Columns[size_t(c)].field == CardField::Titolo)
            titleColumn = c;
    }
    // Row r lists the card that was at place r + 1 when the grid was read.
    std::vector<CardSeen> rows(size_t(grid.cardRows()));
    for (int row = 0; row < grid.cardRows(); ++row)
        rows[size_t(row)] = {row + 1, CardIdentity::fromStored(grid.storedBytes(row, codeColumn), grid.storedBytes(row, titleColumn))};
    Result<std::vector<int>> found = findCardsNear(albumPath, rows);
    if (!found)
        return Result<ThumbnailSource>::failure(found.error());
    auto placeOf = std::make_shared<std::vector<int>>(std::move(found.value()));
    return ThumbnailSource([placeOf, thumbnails = std::move(thumbnails)](int position) {
        const int place = position >= 1 && position <= int(placeOf->size()) ? (*placeOf)[size_t(position - 1)] : 0;
        return place > 0 ? thumbnails(place) : QByteArray();
    });
}

} // namespace confettia
