/*
 * Reads the chosen cards from the album file, lays them out as a proof sheet report and sends the
 * prepared sheets to the preview or to the printer. A step that fails ends the run with one
 * notice, so no sheet is made from cards that could not be read.
 */
#include "ui/output/StampaProvini.h"

#include "core/output/PreparedReport.h"
#include "core/output/ProofSheet.h"
#include "core/system/Desktop.h"
#include "core/system/Messages.h"
#include "ui/output/PreviewWindow.h"

namespace confettia {

void printProofSheet(const QString &albumName, const QString &albumPath, const std::vector<int> &positions,
                     ProofOutput output)
{
    if (positions.empty()) {
        ShowNotice(NoticeKind::Warning, NoProofPhotos);
        return;
    }
    const Result<std::vector<ProofCard>> cards = readProofCards(albumPath, albumName, positions);
    if (!cards) {
        ShowNotice(NoticeKind::Error, ArchiveAccessError);
        return;
    }
    // Both outputs take these same sheets, so the preview and the print share one layout.
    const PreparedReport sheets = prepareReport(proofSheetReport(albumName, *cards));
    if (output == ProofOutput::Preview) {
        const Status shown = Desktop::instance().preview(sheets);
        if (!shown)
            ShowNotice(NoticeKind::Warning, previewFailedWarning(shown.error()));
        return;
    }
    const Result<Desktop::PrintAnswer> printed = Desktop::instance().print(sheets);
    if (!printed)
        ShowNotice(NoticeKind::Error, printed.error());
}

} // namespace confettia
