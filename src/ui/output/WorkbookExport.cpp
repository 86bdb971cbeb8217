#include "ui/output/WorkbookExport.h"

#include "core/output/ExportModel.h"
#include "core/output/WorkbookThumbnails.h"
#include "core/system/Desktop.h"
#include "core/system/Messages.h"
#include "core/system/OpenURL.h"
#include "core/system/ProgramFolder.h"

#include "ui/widgets/StoppableProgress.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressDialog>

namespace confettia {

namespace {

const QString DialogTitle = QStringLiteral("Selezionare la cartella e il nome del file .xlsx da creare.");
const QString WorkbookFilter = QStringLiteral("Cartella di lavoro di Excel (*.xlsx)");
// %1: the file's name.
const QString ReplaceQuestion = QStringLiteral("Il file \"%1\" esiste già.\r\n\r\nSi desidera sostituirlo?");
const QString OpenQuestion = QStringLiteral("Si vuole aprire il file?");
// %1: the system's text of the failure.
const QString WorkbookFailed = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati (%1).\r\n\r\n"
    "Accertarsi che il file .xlsx non sia già aperto.");
// The workbook is made in the system's temporary folder before it is put in its place: a failure
// there says nothing of the file chosen. %1: the system's text; %2: the temporary folder.
const QString WorkFolderFailed = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati (%1).\r\n\r\n"
    "Il file .xlsx viene preparato nella cartella temporanea \"%2\": accertarsi che il suo disco abbia spazio libero.");
const QString Cancelled = QStringLiteral("Esportazione annullata: nessun file .xlsx è stato scritto.");
const QString ProgressTitle = QStringLiteral(" Esporta .xlsx");
// %1: rows written; %2: rows in all.
const QString ProgressText = QStringLiteral("Esportazione delle schede: %1 di %2");
// The dialog is painted and "Annulla" read this often, not after every row.
constexpr qint64 RepaintEveryMs = 50;

} // namespace

QString exportWorkbook(const ExportModel &grid, const QString &albumName, const QString &albumFile,
                       ThumbnailSource thumbnails, QWidget *owner)
{
    FileDialogRequest request;
    request.title = DialogTitle;
    request.filters = QStringList{WorkbookFilter};
    request.proposedName = workbookFileName(albumName);
    request.folder = ProgramFolder::path();
    // The question is asked below, where No can be the answer Enter gives.
    request.confirmOverwrite = false;
    request.defaultSuffix = QStringLiteral("xlsx");
    const QString path = Desktop::instance().saveFileName(request);
    if (path.isEmpty())
        return {};
    // A folder of that name is no file to replace: the writing fails on it and says why.
    if (const QFileInfo existing(path); existing.exists() && !existing.isDir()
                                        && !AskYesNo(ReplaceQuestion.arg(existing.fileName()), DefaultAnswer::No))
        return {};

    WorkbookOutcome written;
    QString albumUnread;
    {
        QProgressDialog progress(owner);
        setUpProgressDialog(progress, ProgressTitle, QStringLiteral("dlgEsportaXlsx"));
        progress.setRange(0, std::max(grid.rowCount(), 1));
        progress.setLabelText(ProgressText.arg(0).arg(grid.rowCount()));
        progress.show();
        QCoreApplication::processEvents();

        // Here, with the thumbnails' source, so that both go (and the thumbnails made are kept) as
        // soon as the workbook is written.
        WorkbookWriter writer(grid, albumName);
        // Read now, after the dialogs: another copy of the program may have rewritten the album
        // since the grid was filled.
        if (thumbnails) {
            Result<ThumbnailSource> listed = thumbnailsOfListedCards(grid, albumFile, std::move(thumbnails));
            if (listed)
                writer.setThumbnails(std::move(listed.value()));
            else
                albumUnread = listed.error();
        }
        QElapsedTimer sinceShown;
        sinceShown.start();
        writer.setProgress([&progress, &sinceShown](int done, int total) {
            if (done == 1 || done == total || sinceShown.elapsed() >= RepaintEveryMs) {
                sinceShown.restart();
                progress.setLabelText(ProgressText.arg(done).arg(total));
                progress.setValue(done);
                // Paints the dialog and lets "Annulla" be pressed between two rows.
                QCoreApplication::processEvents();
            }
            return !progress.wasCanceled();
        });
        if (albumUnread.isEmpty())
            written = writeWorkbookFile(writer, path);
    }
    if (!albumUnread.isEmpty()) {
        ShowNotice(NoticeKind::Warning, WorkbookFailed.arg(albumUnread));
        return {};
    }
    switch (written.ending()) {
    case WorkbookOutcome::Ending::Written:
        break;
    case WorkbookOutcome::Ending::Cancelled:
        ShowNotice(NoticeKind::Information, Cancelled);
        return {};
    case WorkbookOutcome::Ending::MakingFailed:
        ShowNotice(NoticeKind::Warning, WorkFolderFailed.arg(written.error(), QDir::toNativeSeparators(QDir::tempPath())));
        return {};
    case WorkbookOutcome::Ending::PlacingFailed:
        ShowNotice(NoticeKind::Warning, WorkbookFailed.arg(written.error()));
        return {};
    }
    if (AskYesNo(OpenQuestion))
        // Quoted, so that a path with blanks still names one file.
        TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
    return path;
}

} // namespace confettia
