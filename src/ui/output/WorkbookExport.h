#pragma once
#include "core/output/WorkbookWriter.h"

#include <QString>

class QWidget;

namespace confettia {

class ExportModel;

// The export window's "Esporta .xlsx": asks where to save the workbook (proposing "<album>.xlsx"
// in the program folder), asks before replacing a file with No as the answer Enter gives, writes
// the grid as a workbook with the thumbnails `thumbnails` gives, each row the photo of the card it
// lists as the album file `albumFile` now holds it (see thumbnailsOfListedCards), and offers to open
// the workbook. While it writes, a progress dialog over `owner` counts the rows; its "Annulla" stops
// the writing, leaves no file and says so. A failure is said with the system's text. The
// thumbnails' source is let go once the workbook is written. Returns the file written, or an empty
// text.
QString exportWorkbook(const ExportModel &grid, const QString &albumName, const QString &albumFile,
                       ThumbnailSource thumbnails, QWidget *owner);

} // namespace confettia
