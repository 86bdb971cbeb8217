/*
 * Gives the card output dialog its print form: a fixed look with its texts and pictures, and an
 * output step that sends the document to the desktop's print dialog.
 */
#include "ui/output/StampaAlbum.h"

#include "core/system/Desktop.h"

using namespace confettia;

namespace {
const CardOutputLook Look = {
    "frmStampaAlbum",
    " Stampa scheda",
    "stampa_intestazione", QSize(240, 83),
    "Stampa scheda. Stampa su carta la scheda corrente con i dati che hai inserito.",
    "stampa_stampante", QSize(82, 72),
    "stampa_istruzioni", QRect(122, 140, 206, 71),
    "Premi Stampa per stampare la scheda su carta, oppure Annulla per tornare alla scheda senza stampare.",
    false,
    "Stampa",
    "Attenzione: la stampa non è andata a buon fine.\n\r\n\rSi consiglia di ridurre le dimensioni della foto.",
};
} // namespace

TfrmStampaAlbum::TfrmStampaAlbum(TfrmAlbum *editor) : CardOutputDialog(editor, Look) {}

Status TfrmStampaAlbum::output(const PrintDocument &document)
{
    // Which answer the dialog gave is dropped, so just an error goes back to the base class as a
    // failure.
    const Result<Desktop::PrintAnswer> printed = Desktop::instance().print(document);
    return printed ? Status() : Status::failure(printed.error());
}
