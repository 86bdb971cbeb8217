/*
 * Lists the cards marked as selected in the editor's open album and copies their photos to a
 * chosen folder. A show of the window runs buildList(), which reads the album into the result
 * panel; copyPhotos() later starts from the lines held there, so the panel is the state the two
 * share. If the album no longer agrees with those lines, nothing is copied and the list is built
 * again. The album file name is taken from the editor's label at the moment of each read.
 */
#include "ui/search/Selezionate.h"

#include "core/search/CardListing.h"
#include "core/search/CardMatcher.h"
#include "core/search/PhotoCopy.h"
#include "core/system/Desktop.h"
#include "core/system/Messages.h"
#include "ui/editor/Album.h"
#include "ui/output/ListPrint.h"

#include <QApplication>
#include <QShowEvent>

using namespace confettia;

namespace {

const QString CopyCaption = QStringLiteral("Copia foto");
const QString CopyHint = QStringLiteral("Copia le foto delle schede in elenco in una cartella a scelta.");
const QString CopyFolderTitle = QStringLiteral("Selezionare la cartella in cui copiare le foto selezionate.");
const QString NothingToCopy = QStringLiteral("Copia non applicabile: la lista non contiene nessuna voce.");

} // namespace

TfrmSelezionate::TfrmSelezionate(TfrmAlbum *editor)
    : FixedDialog(editor, QStringLiteral(" Elenco foto selezionate"), QSize(862, 560), Centre::Screen), m_editor(editor)
{
    setObjectName(QStringLiteral("frmSelezionate"));
    setGradient(Qt::black, Qt::white);

    panContainer = new ResultPanel(this, editor, QStringLiteral("selezionate_intestazione"), SelectedListTitle);
    // Integer division puts the 833 x 529 sheet at (14, 15) in the 862 x 560 window.
    panContainer->move((862 - Sheet::Size.width()) / 2, (560 - Sheet::Size.height()) / 2);
    const QRect area = ResultPanel::instructionsArea();
    const QFont font = namedFont(QStringLiteral("Verdana"), 9);
    makeLabel(panContainer, QStringLiteral("lblIstruzioni1"),
              QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e "
                             "premere il pulsante Trova."),
              {area.x(), area.y() + 4, area.width(), 20}, font);
    makeLabel(panContainer, QStringLiteral("lblIstruzioni2"),
              QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di "
                             "nuovo clic su Trova."),
              {area.x(), area.y() + 26, area.width(), 20}, font);
    // Beside "Stampa", as wide and as high, with the same gap as between the panel's edge and "Chiudi".
    const QRect print = panContainer->btnStampa->geometry();
    // Derived from the geometry of "Stampa", so it follows that button if the panel places it
    // elsewhere.
    btnCopiaFoto = makeTextButton(panContainer, QStringLiteral("btnCopiaFoto"), CopyCaption,
                                  print.translated(-print.width() - 16, 0));
    btnCopiaFoto->setToolTip(CopyHint);
    btnCopiaFoto->setAccessibleDescription(CopyHint);
    // The two calls form a chain, "Chiudi", "Copia foto", "Stampa", and must keep this order: the
    // second starts from the button the first has just placed.
    setTabOrder(panContainer->btnChiudi, btnCopiaFoto);
    setTabOrder(btnCopiaFoto, panContainer->btnStampa);

    connect(panContainer, &ResultPanel::closeRequested, this, &FixedDialog::closeDialog);
    connect(btnCopiaFoto, &QPushButton::clicked, this, &TfrmSelezionate::copyPhotos);
}

void TfrmSelezionate::buildList()
{
    panContainer->resetFind();
    // Emptied before the read, because the pulse lets paint events through and the old lines would
    // stay on view meanwhile.
    panContainer->clear();
    CardListing listing;
    {
        BusyWhileReading busy;
        listing = listCards(trimmed(m_editor->lblFile->text()), isSelectedCard, busy.pulse());
    }
    panContainer->setCards(std::move(listing.cards));
    panContainer->txtTrova->setFocus();
}

void TfrmSelezionate::copyPhotos()
{
    const std::vector<int> positions = panContainer->positions();
    // Tested before the folder dialog, so that nobody picks a folder for an empty list.
    if (positions.empty()) {
        ShowPlainMessage(NothingToCopy);
        return;
    }
    FileDialogRequest request;
    request.title = CopyFolderTitle;
    const QString folder = Desktop::instance().folderName(request);
    if (folder.isEmpty())
        return;
    // Only the photos of the cards listed: if another copy of the program rewrote the album since
    // the list was made, the list is made again and shown, and nothing is copied.
    const auto photos = photosOfListedCards(trimmed(m_editor->lblFile->text()), m_editor->lblNome->text(),
                                            panContainer->cards());
    // The result has two levels. An empty outer value means the album could not be read; an empty
    // inner one means it was read but no longer fits the list. Only past both tests may **photos
    // be used.
    if (!photos) {
        ShowPlainMessage(ArchiveAccessError);
        return;
    }
    if (!photos->has_value()) {
        ShowNotice(NoticeKind::Warning, CardGoneNotice);
        buildList();
        return;
    }
    PhotoCopyOutcome outcome;
    {
        // The block ends the busy state before the summary notice appears.
        BusyWhileReading busy;
        // A question waits for the user with the ordinary pointer, not the wait cursor.
        const auto askWithPointer = [](const QString &fileName) {
            // Override cursors form a stack, so this restore and the set below must stay paired,
            // or the wait cursor would be lost or left behind.
            QApplication::restoreOverrideCursor();
            const bool replace = askToReplace(fileName);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return replace;
        };
        // The namespace is needed: inside this class the bare name would find the member
        // copyPhotos().
        outcome = confettia::copyPhotos(**photos, folder, askWithPointer, busy.pulse());
    }
    ShowNotice(photoCopyNoticeKind(outcome), photoCopySummary(outcome));
}

void TfrmSelezionate::showEvent(QShowEvent *event)
{
    FixedDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window returns; it
    // keeps the list and the find as they were.
    if (!event->spontaneous())
        buildList();
}
