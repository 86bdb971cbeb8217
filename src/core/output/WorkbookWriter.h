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

// Called after each row written: rows written so far, rows in all. Returns false to stop the
// writing there, when the user cancelled.
using WorkbookProgress = std::function<bool(int rowsWritten, int rowCount)>;

// How writing a workbook ended: written; cancelled; failed while it was made (in its working
// folder, the system's temporary folder for writeWorkbookFile); or failed when it was put in its
// place. A failure's text is libxlsxwriter's or the system's, the system's wherever the system
// refused something.
class WorkbookOutcome
{
public:
    enum class Ending { Written, Cancelled, MakingFailed, PlacingFailed };

    WorkbookOutcome() = default;
    static WorkbookOutcome cancelled() { return WorkbookOutcome(Ending::Cancelled, {}); }
    static WorkbookOutcome failure(Ending ending, QString error) { return WorkbookOutcome(ending, std::move(error)); }

    Ending ending() const { return m_ending; }
    bool ok() const { return m_ending == Ending::Written; }
    explicit operator bool() const { return ok(); }
    const QString &error() const { return m_error; }

private:
    WorkbookOutcome(Ending ending, QString error) : m_ending(ending), m_error(std::move(error)) {}
    Ending m_ending = Ending::Written;
    QString m_error;
};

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
// Printed, the sheet is landscape, one page wide and as many long as it takes, with the header row
// on every page; Descrizione, Soggetti rappresentati and Note wrap within their column, each row
// high enough for its longest text.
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
    // Without one, no pictures are placed and the rows keep the usual height. Asked for the cards
    // in their order, one at a time, on the writing thread.
    void setThumbnails(ThumbnailSource thumbnails) { m_thumbnails = std::move(thumbnails); }
    void setProgress(WorkbookProgress progress) { m_progress = std::move(progress); }

    // Writes the workbook into the file `path`, created anew, keeping its working files (the
    // thumbnails, libxlsxwriter's own) in `workFolder` and removing them after. Cancelled or
    // failed, the workbook is dropped unwritten.
    WorkbookOutcome write(const QString &path, const QString &workFolder) const;

private:
    const ExportModel &m_grid;
    QString m_albumName;
    ThumbnailSource m_thumbnails;
    WorkbookProgress m_progress;
};

// "<album>.xlsx", the name the save dialog proposes.
QString workbookFileName(const QString &albumName);

// Writes the workbook to `path`: made in a working folder of its own in the system's temporary
// folder, then copied over `path` through a temporary file renamed over it once whole, so that a
// failure or a cancel leaves the previous file as it was and no working file anywhere.
WorkbookOutcome writeWorkbookFile(const WorkbookWriter &writer, const QString &path);

} // namespace confettia
