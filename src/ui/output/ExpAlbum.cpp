/*
 * Shows an album's cards in an editable grid and writes that grid out as an Excel file or an .xlsx
 * workbook. One ExportModel carries the data: the first showing fills it from the file named in
 * the editor's label, the table view edits it in place, and both exports read from it. Each export
 * first has the cell delegate push text still being typed into the model. The card editor's labels
 * are read again at filling and at the workbook export, so the editor must outlive the window.
 */
#include "ui/output/ExpAlbum.h"

#include "core/help/HelpTexts.h"
#include "core/output/ExportModel.h"
#include "core/output/ExportWriter.h"
#include "core/output/WorkbookThumbnails.h"
#include "core/store/Scheda.h"
#include "core/system/Messages.h"
#include "core/system/OpenURL.h"
#include "ui/editor/Album.h"
#include "ui/output/WorkbookExport.h"
#include "ui/widgets/Guida.h"
#include "ui/widgets/HoverHints.h"
#include "ui/widgets/WorkProgress.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QShowEvent>
#include <QStyledItemDelegate>

using namespace confettia;

namespace {

const QString ReadyText = QStringLiteral("Esportazione archivio in Microsoft Excel.");
const QString ExportQuestion = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede presenti in "
    "archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString OpenQuestion = QStringLiteral(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
// %1: the system's text of the failure.
const QString ExportFailed = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati (%1).\n\r\n\r"
    "Accertarsi che il file di Excel non sia già aperto.");

const QColor WindowFill(0xEE, 0xED, 0xED);
const QColor AlternateRow(0xEE, 0xF3, 0xF9);
constexpr int RowHeight = 21;
} // namespace

namespace confettia {

// The cell editor of the grid, remembered so that text still being typed when the export starts is
// taken into the grid first.
class CellEditing : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Called by the view each time a cell enters editing. The base class makes the widget and the
    // view goes on owning it; here it is just noted for commitOpenEditor().
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        m_open = editor;
        return editor;
    }

    // Ends an edit in progress as the view itself would: commitData makes the view store the
    // editor's value in the model, then closeEditor makes it dismiss the widget. The order
    // matters, as a closed editor has no text left to store. With no cell being edited it does
    // nothing.
    void commitOpenEditor()
    {
        if (QWidget *editor = m_open.data()) {
            // Cleared before the signals go out, so that a call arriving while they are handled
            // finds no editor and cannot commit the same one twice.
            m_open = nullptr;
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

private:
    // Mutable because createEditor() is const in Qt's interface. A QPointer because the view
    // deletes editors by itself: after an ordinary edit it turns null instead of dangling.
    mutable QPointer<QWidget> m_open;
};

} // namespace confettia

TfrmExpAlbum::TfrmExpAlbum(TfrmAlbum *editor)
    : FixedDialog(editor, QStringLiteral(" Esporta album in Microsoft Excel"), QSize(862, 560), Centre::Screen),
      m_editor(editor), m_model(new ExportModel(this))
{
    setObjectName(QStringLiteral("frmExpAlbum"));
    fillBackground(this, WindowFill);

    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    // Centres the panel in the client area; integer division gives (862 - 837) / 2 = 12 and (560 -
    // 533) / 2 = 13.
    panContainer->setGeometry(QRect(QPoint((862 - 837) / 2, (560 - 533) / 2), QSize(837, 533)));

    shpSfondo = makeBox(panContainer, QRect(8, 8, 821, 65), Qt::white, QStringLiteral("shpSfondo"));
    shpInfo = makeBox(panContainer, QRect(8, 493, 821, 32), Colours::SlateBlue, QStringLiteral("shpInfo"));
    imgLogo = makePicture(panContainer, QStringLiteral("imgLogo"), QStringLiteral("esporta_logo"), QRect(13, 13, 505, 55));
    icoHand = makePicture(panContainer, QStringLiteral("icoHand"), QStringLiteral("esporta_mano"), QRect(528, 32, 31, 25));
    cmdEsporta = makePictureButton(panContainer, QStringLiteral("cmdEsporta"), QStringLiteral("esporta_excel"),
                                   QStringLiteral("Esporta"), QRect(566, 15, 49, 50));
    cmdEsportaXlsx = makePictureButton(panContainer, QStringLiteral("cmdEsportaXlsx"), QStringLiteral("esporta_xlsx"),
                                       QStringLiteral("Esporta xlsx"), QRect(617, 15, 49, 50));
    cmdGuida = makePictureButton(panContainer, QStringLiteral("cmdGuida"), QStringLiteral("icon_guida"),
                                 QStringLiteral("Guida"), QRect(670, 13, 50, 55));
    cmdEsci = makePictureButton(panContainer, QStringLiteral("cmdEsci"), QStringLiteral("icon_esci"),
                                QStringLiteral("Esci"), QRect(766, 15, 40, 50));
    cmdEsporta->setToolTip(QStringLiteral("Esporta"));
    cmdEsportaXlsx->setToolTip(QStringLiteral("Esporta .xlsx"));
    cmdGuida->setToolTip(QStringLiteral("Guida (F1)"));
    cmdEsci->setToolTip(QStringLiteral("Esci"));

    grdRecords = new QTableView(panContainer);
    grdRecords->setObjectName(QStringLiteral("grdRecords"));
    grdRecords->setGeometry(8, 80, 821, 409);
    grdRecords->setAccessibleName(QStringLiteral("Schede"));
    grdRecords->setModel(m_model);
    // The grid is made the delegate's parent because setItemDelegate() does not take ownership.
    m_editing = new CellEditing(grdRecords);
    grdRecords->setItemDelegate(m_editing);
    grdRecords->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecords->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid for the buttons; the arrow keys move between cells.
    grdRecords->setTabKeyNavigation(false);
    grdRecords->setWordWrap(false);
    grdRecords->setAlternatingRowColors(true);
    QPalette gridPalette = grdRecords->palette();
    gridPalette.setColor(QPalette::Base, Qt::white);
    gridPalette.setColor(QPalette::AlternateBase, AlternateRow);
    grdRecords->setPalette(gridPalette);
    QHeaderView *rows = grdRecords->verticalHeader();
    rows->hide();
    // Lowers the header's own minimum below RowHeight, so that a larger minimum from the style
    // cannot stand in the way of 21-pixel rows.
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(RowHeight);
    QHeaderView *columns = grdRecords->horizontalHeader();
    columns->setHighlightSections(false);
    columns->setSectionsMovable(false);
    // Must come after setModel(): until the header has sections, widths set for them are ignored.
    for (int c = 0; c < ExportModel::ColumnCount; ++c)
        grdRecords->setColumnWidth(c, ExportModel::Columns[c].width);

    prbLavoro = new QProgressBar(panContainer);
    prbLavoro->setObjectName(QStringLiteral("prbLavoro"));
    // Sits in the right part of the blue band: the label ends at x = 614, the bar starts at 619,
    // and 9 pixels stay free above it (502 - 493) and below it (525 - 516).
    prbLavoro->setGeometry(619, 502, 200, 14);
    prbLavoro->setTextVisible(false);
    prbLavoro->setAccessibleName(QStringLiteral("Avanzamento"));
    prbLavoro->hide();

    panInfo = makeLabel(panContainer, QStringLiteral("panInfo"), ReadyText, QRect(14, 499, 600, 20),
                        namedFont(QStringLiteral("Tahoma"), 12));
    panInfo->setStyleSheet(QStringLiteral("color: white;"));

    m_hints = new HoverHints(panInfo);
    m_hints->setHint(cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    m_hints->setHint(cmdEsportaXlsx,
                     QStringLiteral("Esporta l'archivio in una cartella di lavoro .xlsx, con le miniature delle foto."));
    m_hints->setHint(cmdGuida, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    m_hints->setHint(cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    // The viewport is listed beside the grid because it is a widget of its own, the one that gets
    // the mouse over the cells. The casts give the braced list a single element type, without
    // which the loop does not compile.
    for (QWidget *surface : {static_cast<QWidget *>(this), panContainer, static_cast<QWidget *>(grdRecords),
                             grdRecords->viewport(), shpInfo, shpSfondo})
        m_hints->clearOver(surface);

    setTabOrder(grdRecords, cmdEsporta);
    setTabOrder(cmdEsporta, cmdEsportaXlsx);
    setTabOrder(cmdEsportaXlsx, cmdGuida);
    setTabOrder(cmdGuida, cmdEsci);

    connect(cmdEsporta, &QToolButton::clicked, this, &TfrmExpAlbum::exportGrid);
    connect(cmdEsportaXlsx, &QToolButton::clicked, this, &TfrmExpAlbum::exportWorkbook);
    connect(cmdGuida, &QToolButton::clicked, this, &TfrmExpAlbum::showHelp);
    connect(cmdEsci, &QToolButton::clicked, this, &FixedDialog::closeDialog);
    addHelpKey(this, cmdGuida);
}

TfrmExpAlbum::~TfrmExpAlbum() = default;

// Spontaneous events come from the window system, for instance when a minimised window is
// restored, and must not reload the grid. m_filled limits the loading to the first real showing,
// so typed text survives a later one; a filling that failed is not tried again here either.
void TfrmExpAlbum::showEvent(QShowEvent *event)
{
    FixedDialog::showEvent(event);
    if (event->spontaneous() || m_filled)
        return;
    m_filled = true;
    fillGrid();
    grdRecords->setFocus(Qt::OtherFocusReason);
}

void TfrmExpAlbum::fillGrid()
{
    // Override cursors are stacked, so each one set needs its restore. Dropping the status instead
    // of returning on it keeps the pair balanced when the filling fails.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A failure leaves the grid as far as it got; nothing is shown.
    (void)m_model->fillFromAlbum(trimmed(m_editor->lblFile->text()));
    QApplication::restoreOverrideCursor();
}

void TfrmExpAlbum::exportGrid()
{
    // Done before the question, so the text is in the model whatever the answer; a No leaves it in
    // the grid for the next export.
    m_editing->commitOpenEditor();
    if (!AskYesNo(ExportQuestion))
        return;

    const QString path = exportFilePath();
    // Declared outside the block so that the result outlives the progress object, which is gone
    // before any message is shown. The callback holds that object by reference and is valid just
    // inside the block.
    Status written;
    {
        WorkProgress progress(prbLavoro);
        written = writeExportFile(*m_model, path, [&progress](int done, int total) { progress.update(done, total); });
    }
    if (!written) {
        ShowPlainMessage(ExportFailed.arg(written.error()));
        return;
    }
    if (!AskYesNo(OpenQuestion))
        return;
    // Quoted, so that a program folder whose path holds blanks still names one file.
    TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
}

void TfrmExpAlbum::exportWorkbook()
{
    m_editing->commitOpenEditor();
    const QString albumName = m_editor->lblNome->text();
    // The qualified name is needed because this method hides the free function of the same name.
    // The conditional yields a copy of m_thumbnails, so the function can consume its source while
    // the member stays set for another export; with none set, a new source is made for each call.
    confettia::exportWorkbook(*m_model, albumName, trimmed(m_editor->lblFile->text()),
                              m_thumbnails ? m_thumbnails : storedPhotoThumbnails(albumName), this);
}

void TfrmExpAlbum::showHelp()
{
    ShowHelp(this, HelpTexts::albumExport());
}
