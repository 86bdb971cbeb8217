/*
 * Supplies the preview variant of the card output dialog: a table of texts and artwork for the
 * base class, and the call that sends the finished page to the desktop's preview.
 */
#include "ui/output/AnteprimaAlbum.h"

#include "core/system/Desktop.h"
#include "ui/output/PreviewWindow.h"

using namespace confettia;

namespace {
// Values are matched to the members of CardOutputLook by position, so a change of order there must
// be repeated here.
const CardOutputLook Look = {
    "frmAnteprimaAlbum",
    " Anteprima di stampa",
    "anteprima_intestazione", QSize(225, 83),
    "Anteprima di stampa. Mostra in anteprima i dati che verranno stampati.",
    "anteprima_stampante", QSize(66, 69),
    "anteprima_istruzioni", QRect(112, 140, 209, 67),
    "Fai clic su Mostra anteprima per vedere il documento a video prima di stamparlo su carta.",
    true,
    "Mostra anteprima",
    PreviewFailedWarning,
};
} // namespace

TfrmAnteprimaAlbum::TfrmAnteprimaAlbum(TfrmAlbum *editor) : CardOutputDialog(editor, Look) {}

// The returned status decides whether the base class shows the failure warning.
Status TfrmAnteprimaAlbum::output(const PrintDocument &document)
{
    return Desktop::instance().preview(document);
}
