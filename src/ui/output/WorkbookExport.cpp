#include "ui/output/WorkbookExport.h"

#include "core/output/ExportModel.h"
#include "core/output/WorkbookThumbnails.h"
#include "core/system/Desktop.h"
#include "core/system/Messages.h"
#include "core/system/OpenURL.h"
#include "core/system/ProgramFolder.h"
#include "ui/widgets/WorkProgress.h"

#include <QFileInfo>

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

} // namespace

QString exportWorkbook(const ExportModel &grid, const QString &albumName, const QString &albumFile,
                       const ThumbnailSource &thumbnails, QProgressBar *progress)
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

    WorkbookWriter writer(grid, albumName);
    Status written;
    {
        WorkProgress shown(progress);
        // Read now, after the dialogs: another copy of the program may have rewritten the album
        // since the grid was filled.
        if (thumbnails) {
            Result<ThumbnailSource> listed = thumbnailsOfListedCards(grid, albumFile, thumbnails);
            if (listed)
                writer.setThumbnails(std::move(listed.value()));
            else
                written = Status::failure(listed.error());
        }
        writer.setProgress([&shown](int done, int total) { shown.update(done, total); });
        if (written)
            written = writeWorkbookFile(writer, path);
    }
    if (!written) {
        ShowNotice(NoticeKind::Warning, WorkbookFailed.arg(written.error()));
        return {};
    }
    if (AskYesNo(OpenQuestion))
        // Quoted, so that a path with blanks still names one file.
        TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
    return path;
}

} // namespace confettia
