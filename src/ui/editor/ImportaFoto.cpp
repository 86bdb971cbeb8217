/*
 * Runs a folder import one step at a time while a progress dialog stays responsive, then reports
 * the outcome. The import object holds the state: each pass of the loop shows where it stands,
 * handles pending events, checks for cancellation and only then asks for another step. Listeners
 * hear of new cards through a signal during the loop, while the caller gets the summary after the
 * closing notice. A folder that cannot be opened or holds no photos ends the run before the dialog
 * appears.
 */
#include "ui/editor/ImportaFoto.h"

#include "core/system/Messages.h"

#include "ui/widgets/StoppableProgress.h"

#include <QCoreApplication>
#include <QDir>
#include <QProgressDialog>

namespace confettia {

namespace {

const QString ProgressTitle = QStringLiteral(" Importa foto da cartella");
const QString NoPhotos = QStringLiteral("La cartella scelta non contiene foto in formato Jpeg o Bitmap.");
const QString FolderUnreadable = QStringLiteral(
    "Attenzione: non è stato possibile leggere il contenuto della cartella scelta (%1).");
// Names of unreadable files listed in the notice; the rest are counted.
constexpr int ListedNames = 10;

QString progressText(const FolderImport &import)
{
    const QString what = import.phase() == FolderImport::Phase::Reading ? QStringLiteral("Lettura delle foto")
                                                                        : QStringLiteral("Importazione delle foto");
    // The file name goes in last because each arg() call replaces the lowest-numbered marker left
    // in the text, so a name containing "%1" would be altered by a later call. A result reads
    // "Lettura delle foto: 3 di 12" with the name on the next line.
    return QStringLiteral("%1: %2 di %3\n%4")
        .arg(what)
        .arg(import.nextFileNumber())
        .arg(import.phaseFileCount())
        .arg(import.nextFileName());
}

} // namespace

FolderImportRun::FolderImportRun(QWidget *owner, QString albumFile, QString albumName)
    : m_owner(owner), m_albumFile(std::move(albumFile)), m_albumName(std::move(albumName))
{
}

// A write failure takes precedence over a cancellation in the opening sentence. The added and
// skipped counts follow in every case, since cards may have gone in before the stop.
QString FolderImportRun::summaryText(const FolderImport::Summary &summary)
{
    QString text;
    if (!summary.failure.isEmpty()) {
        text = QStringLiteral("Attenzione: l'importazione è stata interrotta perché non è stato possibile scrivere "
                              "nell'archivio (%1).")
                   .arg(summary.failure);
    } else if (summary.cancelled) {
        text = QStringLiteral("Importazione interrotta.");
    } else {
        text = QStringLiteral("Importazione terminata.");
    }
    text += QStringLiteral("\r\n\r\nSchede aggiunte all'album: %1\r\nFile saltati perché già presenti nell'album: %2")
                .arg(summary.added)
                .arg(summary.skipped);
    // Said only when the folder held RAW files of that kind, as the unreadable files are.
    if (summary.fromRawPreview > 0)
        text += QStringLiteral("\r\nFoto RAW importate dall'anteprima incorporata: %1").arg(summary.fromRawPreview);
    if (summary.rawWithJpegTwin > 0)
        text += QStringLiteral("\r\nFile RAW con JPEG gemello (non importati): %1").arg(summary.rawWithJpegTwin);
    if (!summary.unreadable.isEmpty()) {
        // With 13 unreadable files the notice gives the total, ten names and "e altri 3"; with
        // exactly ten, the closing line is left out.
        text += QStringLiteral("\r\nFile che non è stato possibile leggere: %1").arg(summary.unreadable.size());
        for (qsizetype i = 0; i < summary.unreadable.size() && i < ListedNames; ++i)
            text += QStringLiteral("\r\n    ") + summary.unreadable.at(i);
        if (summary.unreadable.size() > ListedNames)
            text += QStringLiteral("\r\n    e altri %1").arg(summary.unreadable.size() - ListedNames);
    }
    return text;
}

std::optional<FolderImport::Summary> FolderImportRun::exec(const QString &folder)
{
    Result<FolderImport> opened = FolderImport::open(folder, m_albumFile, m_albumName);
    if (!opened) {
        ShowNotice(NoticeKind::Error, FolderUnreadable.arg(opened.error()));
        return std::nullopt;
    }
    FolderImport &import = opened.value();
    if (import.fileCount() == 0) {
        ShowNotice(NoticeKind::Information, NoPhotos);
        return std::nullopt;
    }

    {
        QProgressDialog progress(m_owner);
        setUpProgressDialog(progress, ProgressTitle, QStringLiteral("dlgImporta"));
        // The range allows two steps per file, one for reading and one for importing: 30 photos
        // give 0 to 60. A count of zero has already returned, as a range of 0 to 0 would show a
        // busy bar.
        progress.setRange(0, 2 * import.fileCount());
        progress.show();
        while (import.phase() != FolderImport::Phase::Done) {
            progress.setLabelText(progressText(import));
            progress.setValue(import.stepsDone());
            // Paints the dialog and lets "Annulla" be pressed between two photos.
            QCoreApplication::processEvents();
            if (progress.wasCanceled()) {
                import.cancel();
                break;
            }
            // A step that adds no card gives no positive position. The failure check keeps
            // listeners from being told of a card when the archive could not be written.
            if (const int position = import.step(); position > 0 && import.summary().failure.isEmpty())
                emit cardAdded(position);
        }
        progress.setValue(progress.maximum());
    }

    // The dialog's block has closed, so the notice does not compete with it. The reference points
    // into the import held by "opened", and the return copies it out before that goes away.
    const FolderImport::Summary &summary = import.summary();
    ShowNotice(summary.failure.isEmpty() ? NoticeKind::Information : NoticeKind::Error, summaryText(summary));
    return summary;
}

} // namespace confettia
