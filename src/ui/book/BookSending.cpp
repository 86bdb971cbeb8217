/*
 * Takes the album book out of the program, as files for the lab or as a PDF. Both ways run the
 * same course: the book is compared with the album and checked, the user chooses where to write, a
 * job runs with its progress dialog, and one box tells how it ended. The spreads are planned only
 * when the job is made, so they show the book as the checks left it. The window and the session
 * are not owned and must outlive the object.
 */
#include "ui/book/BookSending.h"

#include "core/book/BookCheck.h"
#include "core/book/BookSession.h"
#include "core/book/SpreadPlanning.h"
#include "core/system/Desktop.h"
#include "core/system/Messages.h"
#include "ui/book/BookNotices.h"
#include "ui/widgets/StoppableProgress.h"

#include <QDir>
#include <QWidget>

#include <algorithm>

namespace confettia {

namespace {

const QString AlbumRewritten = QStringLiteral(
    "Attenzione: l'album è stato modificato altrove dopo l'apertura di questa finestra. Il libro ora segue le "
    "schede dove sono adesso: controllarlo prima di esportarlo. Nessun file è stato scritto.");
const QString AskReplace = QStringLiteral(
    "Nella cartella scelta ci sono già %1 file di questo album per il laboratorio: verranno sostituiti dai %2 file "
    "del libro attuale%3. Continuare?");
const QString ExtraFilesRemoved = QStringLiteral(" (%1 file in più verranno tolti)");
const QString AskLeaveAnyway = QStringLiteral("Esportare comunque?");
const QString FolderAsItWas = QStringLiteral("La cartella è rimasta com'era: nessun file è stato scritto né tolto.");

} // namespace

BookSending::BookSending(QWidget *window, BookSession &session, QString albumFile, QString albumName)
    : m_window(window), m_session(session), m_albumFile(std::move(albumFile)), m_albumName(std::move(albumName))
{
}

QList<SpreadPlan> BookSending::plans() const
{
    QList<SpreadPlan> spreads;
    for (int spread = 0; spread < m_session.book().spreadCount(); ++spread)
        spreads << planOf(m_session.book(), spread);
    return spreads;
}

BookOutputResult BookSending::runOutput(std::unique_ptr<BookOutputJob> job, const QString &title, int total)
{
    // The window keeps painting and "Annulla" can be pressed while the spreads are written.
    runWithProgress(m_window, *job, title, total);
    // The job is owned here and destroyed on return, so its result is taken out first.
    return job->result();
}

bool BookSending::bookStillFitsAlbum()
{
    const Result<BookSession::AlbumCheck> check = m_session.checkAgainstAlbum(m_albumFile, m_albumName);
    if (!check) {
        ShowNotice(NoticeKind::Error, AlbumNotReadable.arg(check.error()));
        return false;
    }
    if (!check->followed)
        return true;
    // Comes before the notice, as the window behind the box can still repaint and would do so with
    // the old cards' pictures. Calling an empty std::function throws, hence the test.
    if (picturesOutdated)
        picturesOutdated();
    ShowAlbumFollowed(AlbumRewritten, check->dropped);
    // Stops the output although the book has been brought in line: the pages may differ from those
    // the user last looked at.
    return false;
}

void BookSending::setPicksNotFollowed(QStringList notInBook, QStringList noLongerMarked)
{
    m_notInBook = std::move(notInBook);
    m_noLongerMarked = std::move(noLongerMarked);
}

bool BookSending::bookReadyToLeave()
{
    if (!bookStillFitsAlbum())
        return false;
    const PhotosReadAgain read = withStoredPhotoSizes(m_session.book());
    if (!read.changed.isEmpty()) {
        // The old pictures go before the session takes the new book, so that a redraw it sets off
        // does not use them.
        if (picturesOutdated)
            picturesOutdated();
        m_session.photosReadAgain(read.book);
    }
    // Checks the session's book after the sizes read again were handed to it, not the book as it
    // was on entry.
    const BookCheck check = checkBook(m_session.book(), m_notInBook, m_noLongerMarked, read.changed);
    if (check.isEmpty())
        return true;
    return AskYesNoOverList(check.summary(), check.lines(), AskLeaveAnyway, DefaultAnswer::No);
}

void BookSending::exportForLab()
{
    if (!bookReadyToLeave())
        return;
    FileDialogRequest request;
    request.title = QStringLiteral("Selezionare la cartella in cui scrivere le doppie pagine per il laboratorio.");
    const QString folder = Desktop::instance().folderName(request);
    if (folder.isEmpty())
        return;
    const int total = m_session.book().spreadCount();
    const QStringList present = labSetFiles(folder, m_albumName);
    if (!present.isEmpty()) {
        // The names this export will write. A file of the set that is not among them is counted as
        // extra: with 12 files present, 10 of them among the new names, the question says that 2
        // will be removed.
        const QStringList names = labFileNames(m_albumName, total);
        const auto extra = std::count_if(present.cbegin(), present.cend(), [&](const QString &name) { return !names.contains(name); });
        const QString removed = extra > 0 ? ExtraFilesRemoved.arg(extra) : QString();
        if (!AskYesNo(AskReplace.arg(present.size()).arg(total).arg(removed), DefaultAnswer::No))
            return;
    }
    const BookOutputResult result = runOutput(
        BookOutputJob::labExport(plans(), int(m_session.book().pages.size()), folder, m_albumName),
        QStringLiteral("Esporta per il laboratorio"), total);
    const QString where = QDir::toNativeSeparators(folder);
    if (!result.failure.isEmpty()) {
        // A failure is told before a cancel is looked at. Both texts go into one arg() call, so
        // that a "%2" inside the error is not taken for a place to fill.
        ShowNotice(NoticeKind::Error, QStringLiteral("Attenzione: l'esportazione si è interrotta (%1).\r\n\r\n%2")
                                          .arg(result.failure, FolderAsItWas));
    } else if (result.cancelled) {
        ShowNotice(NoticeKind::Information, QStringLiteral("Esportazione annullata.\r\n\r\n") + FolderAsItWas);
    } else {
        // The folder is filled in last, so that a "%1" in its name stays as it is.
        QString text = QStringLiteral("Esportazione terminata.\r\n\r\nDoppie pagine scritte: %1, nella cartella:\r\n%2")
                           .arg(result.written)
                           .arg(where);
        if (result.removed > 0)
            text += QStringLiteral("\r\n\r\nFile dell'esportazione precedente tolti: %1").arg(result.removed);
        ShowNotice(NoticeKind::Information, text);
    }
}

void BookSending::writePreviewPdf()
{
    if (!bookReadyToLeave())
        return;
    FileDialogRequest request;
    request.title = QStringLiteral("Salva l'anteprima PDF del libro");
    request.filters = QStringList{QStringLiteral("Documento PDF (*.pdf)")};
    request.proposedName = m_albumName.trimmed() + QStringLiteral(".pdf");
    request.confirmOverwrite = true;
    request.defaultSuffix = QStringLiteral("pdf");
    const QString path = Desktop::instance().saveFileName(request);
    if (path.isEmpty())
        return;
    const BookOutputResult result = runOutput(BookOutputJob::previewPdf(plans(), int(m_session.book().pages.size()), path),
                                              QStringLiteral("Anteprima PDF"), m_session.book().spreadCount());
    // As in the lab export, the written count is told only when the job neither failed nor was
    // cancelled.
    if (!result.failure.isEmpty()) {
        ShowNotice(NoticeKind::Error,
                   QStringLiteral("Attenzione: l'anteprima PDF non è stata salvata (%1).").arg(result.failure));
    } else if (result.cancelled) {
        ShowNotice(NoticeKind::Information, QStringLiteral("Anteprima PDF annullata: nessun file scritto."));
    } else {
        ShowNotice(NoticeKind::Information, QStringLiteral("Anteprima PDF salvata: %1 doppie pagine in\r\n%2")
                                                .arg(result.written)
                                                .arg(QDir::toNativeSeparators(path)));
    }
}

} // namespace confettia
