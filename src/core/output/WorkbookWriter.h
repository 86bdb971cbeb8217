#pragma once
#include "core/output/ExportWriter.h"
#include "core/system/Result.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace confettia {

class ExportModel;

// The thumbnail of a card's photo as JPEG or PNG bytes, about ThumbnailHeight pixels high; empty
// when the card (1 for the first) has no photo or it cannot be read.
using ThumbnailSource = std::function<QByteArray(int position)>;

// The export grid as a real spreadsheet workbook (.xlsx) with one sheet named after the album:
// a bold header row, frozen, with a filter over the data, then one row per grid row with the
// user's typed cells in place of the stored ones.
//
//   A  N.                     number
//   B  Foto                   the thumbnail placed in the cell; empty without a photo
//   C  Codice identificativo  D  Titolo foto  E  Descrizione
//   F  Data scatto            a date cell shown dd/mm/yyyy when the text is a date, else the text
//   G  Fotocamera  H  Location  I  Fotografo  J  Soggetti rappresentati  K  Fotoritocco
//   L  Pubblicazioni  M  Giudizio  N  Note
//   O  Selezionata            "Sì" or "No", the card's mark
//
// Texts go from the album's Windows-1252 to Unicode; every text is a string cell, never a formula,
// whatever it begins with. Rows are written in order and leave memory as they are written, so an
// album of 100,000 cards takes a few megabytes beside the grid.
class WorkbookWriter
{
public:
    static constexpr int ColumnCount = 15;
    static constexpr int ThumbnailHeight = 96; // pixels

    // The sheet's name for an album: what a sheet name cannot hold ([ ] : * ? / \) becomes "_",
    // cut to 31 characters, an apostrophe at either end becomes "_", and no name gives "Album".
    static QString sheetName(const QString &albumName);

    WorkbookWriter(const ExportModel &grid, const QString &albumName);
    // Without one, no pictures are placed and the rows keep the usual height.
    void setThumbnails(ThumbnailSource thumbnails) { m_thumbnails = std::move(thumbnails); }
    void setProgress(ExportProgress progress) { m_progress = std::move(progress); }

    // Writes the workbook into the file `path`, created anew, keeping libxlsxwriter's working
    // files in `workFolder`. A failure comes back with libxlsxwriter's text and, where the system
    // refused something, the system's.
    Status write(const QString &path, const QString &workFolder) const;

private:
    const ExportModel &m_grid;
    QString m_albumName;
    ThumbnailSource m_thumbnails;
    ExportProgress m_progress;
};

// "<album>.xlsx", the name the save dialog proposes.
QString workbookFileName(const QString &albumName);

// Writes the workbook to `path` through a temporary file renamed over it once whole, so that a
// failure leaves the previous file as it was.
Status writeWorkbookFile(const WorkbookWriter &writer, const QString &path);

} // namespace confettia
