#pragma once
#include "core/output/WorkbookWriter.h"

#include <QByteArray>
#include <QString>

namespace confettia {

// A photo as a workbook thumbnail: upright (EXIF orientation applied), decoded straight at
// `height` pixels high (never enlarged, and no wider than four times that), as JPEG bytes at 96
// dpi. Empty when the file is missing or not a picture.
QByteArray photoThumbnail(const QString &photoPath, int height = WorkbookWriter::ThumbnailHeight);

// Thumbnails of an album's stored photos at `height` pixels high at most, taken from the album's
// thumbnail cache (made from the photo and kept there when missing or outdated). The album name is
// used exactly as its file has it, as the photo store names the photos.
ThumbnailSource storedPhotoThumbnails(const QString &albumName, int height = WorkbookWriter::ThumbnailHeight);

} // namespace confettia
