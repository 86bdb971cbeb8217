#pragma once
#include "core/output/WorkbookWriter.h"

#include <QString>

class QProgressBar;

namespace confettia {

class ExportModel;

// The export window's "Esporta .xlsx": asks where to save the workbook (proposing "<album>.xlsx"
// in the program folder), asks before replacing a file with No as the answer Enter gives, writes
// the grid as a workbook with the thumbnails `thumbnails` gives, each row the photo of the card it
// lists as the album file `albumFile` now holds it (see thumbnailsOfListedCards), says a failure with
// the system's text, and offers to open the workbook. Returns the file written, or an empty text.
QString exportWorkbook(const ExportModel &grid, const QString &albumName, const QString &albumFile,
                       const ThumbnailSource &thumbnails, QProgressBar *progress);

} // namespace confettia
