#include "core/output/WorkbookThumbnails.h"

#include "core/output/ExportModel.h"
#include "core/photos/AlbumThumbnails.h"
#include "core/photos/ThumbnailsAhead.h"
#include "core/store/AlbumFile.h"
#include "core/store/FieldBytes.h"
#include "core/store/StorePaths.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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

// What tells a card from the others, as the contact sheet tells them: its code and its title, as
// stored. The code's length first, so that no two pairs give the same key.
QByteArray cardKey(QByteArrayView code, QByteArrayView title)
{
    QByteArray key = QByteArray::number(code.size());
    key.append(':').append(code).append(title);
    return key;
}

QByteArrayView storedField(const TScheda &card, CardField field)
{
    const FieldBytes bytes = fieldBytes(card, field);
    return QByteArrayView(reinterpret_cast<const char *>(bytes.data), bytes.size);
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
    using Found = Result<ThumbnailSource>;
    // A grid without cards asks for no thumbnail.
    if (grid.cardRows() == 0)
        return thumbnails;
    // Opening would make a missing album anew, empty; asking to read it gives the system's reason.
    if (!QFileInfo::exists(albumPath)) {
        QFile missing(albumPath);
        (void)missing.open(QIODevice::ReadOnly);
        return Found::failure(missing.errorString());
    }
    auto opened = AlbumFile::OpenAlbumFile(albumPath);
    if (!opened)
        return Found::failure(opened.error());
    AlbumFile &album = *opened.value();

    int codeColumn = 0, titleColumn = 0;
    for (int c = 1; c < ExportModel::ColumnCount; ++c) {
        if (ExportModel::Columns[size_t(c)].field == CardField::Abiti)
            codeColumn = c;
        else if (ExportModel::Columns[size_t(c)].field == CardField::Titolo)
            titleColumn = c;
    }
    const auto sameAsRow = [&](int row, const TScheda &card) {
        return storedField(card, CardField::Abiti) == grid.storedBytes(row, codeColumn)
               && storedField(card, CardField::Titolo) == grid.storedBytes(row, titleColumn);
    };

    // The usual case, the album as the grid read it, takes one pass; a rewritten album a second one
    // for the cards that are not at their place.
    const int rows = grid.cardRows();
    auto placeOf = std::make_shared<std::vector<int>>(size_t(rows), 0);
    Status read = album.forEachCard([&](int position, const TScheda &card) {
        if (position <= rows && sameAsRow(position - 1, card))
            (*placeOf)[size_t(position - 1)] = position;
        return true;
    });
    QHash<QByteArray, int> lastPlace; // by the key of a card not found at its place
    for (int row = 0; row < rows && read; ++row) {
        if ((*placeOf)[size_t(row)] == 0)
            lastPlace.insert(cardKey(grid.storedBytes(row, codeColumn), grid.storedBytes(row, titleColumn)), 0);
    }
    if (read && !lastPlace.isEmpty()) {
        read = album.forEachCard([&](int position, const TScheda &card) {
            const auto it = lastPlace.find(cardKey(storedField(card, CardField::Abiti), storedField(card, CardField::Titolo)));
            if (it != lastPlace.end())
                *it = position;
            return true;
        });
        for (int row = 0; row < rows; ++row) {
            if ((*placeOf)[size_t(row)] == 0)
                (*placeOf)[size_t(row)] = lastPlace.value(cardKey(grid.storedBytes(row, codeColumn), grid.storedBytes(row, titleColumn)));
        }
    }
    if (!read)
        return Found::failure(read.error());
    return ThumbnailSource([placeOf, thumbnails = std::move(thumbnails)](int position) {
        const int place = position >= 1 && position <= int(placeOf->size()) ? (*placeOf)[size_t(position - 1)] : 0;
        return place > 0 ? thumbnails(place) : QByteArray();
    });
}

} // namespace confettia
