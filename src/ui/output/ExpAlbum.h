#pragma once
#include "core/output/WorkbookWriter.h"
#include "ui/widgets/Widgets.h"

#include <QLabel>
#include <QProgressBar>
#include <QTableView>
#include <QToolButton>

class TfrmAlbum;

namespace confettia {
class ExportModel;
class HoverHints;
class CellEditing;
} // namespace confettia

// The export window: every card of the editor's album in a grid, one row a card, written on request
// to "Confettia.xls" in the program folder. The grid is filled from the album file as stored, when
// the window is shown; what the user types into the Fotoritocco, Giudizio and Note columns goes into
// the export file only, never into the album.
class TfrmExpAlbum : public confettia::FixedDialog
{
    Q_OBJECT
public:
    explicit TfrmExpAlbum(TfrmAlbum *editor);
    ~TfrmExpAlbum() override;

    // Fills the grid from the album the editor's lblFile names; a failure ends the filling silently.
    void fillGrid();
    // Asks, writes the export file, offers to open it; the window stays open whatever happens.
    void exportGrid();
    // Writes the grid as an .xlsx workbook where the user chooses (see WorkbookExport.h).
    void exportWorkbook();
    // Where the workbook's thumbnails come from; until one is given, each is made from its
    // stored photo when the workbook is written.
    void setThumbnailSource(confettia::ThumbnailSource thumbnails) { m_thumbnails = std::move(thumbnails); }

    QWidget *panContainer = nullptr;
    QWidget *shpSfondo = nullptr;
    QLabel *imgLogo = nullptr;
    QLabel *icoHand = nullptr;
    QToolButton *cmdEsporta = nullptr;
    QToolButton *cmdEsportaXlsx = nullptr;
    QToolButton *cmdGuida = nullptr;
    QToolButton *cmdEsci = nullptr;
    QTableView *grdRecords = nullptr;
    QWidget *shpInfo = nullptr;
    QLabel *panInfo = nullptr;
    QProgressBar *prbLavoro = nullptr; // shown while a long export runs

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showHelp();

    TfrmAlbum *m_editor;
    confettia::ExportModel *m_model = nullptr;
    confettia::CellEditing *m_editing = nullptr;
    confettia::HoverHints *m_hints = nullptr;
    confettia::ThumbnailSource m_thumbnails;
    bool m_filled = false;
};
