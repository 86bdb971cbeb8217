#pragma once
#include <QString>

#include <vector>

namespace confettia {

// The warning when there is no card to put on the proof sheet.
inline const QString NoProofPhotos = QStringLiteral("Attenzione: non ci sono foto da stampare.");

enum class ProofOutput { Print, Preview };

// "Stampa provini": the cards at `positions` of the album at `albumPath` (named `albumName`, as
// its photos are), in that order, as a proof sheet on A4 portrait sheets, 30 to a sheet (see
// core/output/ProofSheet.h). Each photo is decoded from the photo store at the size it is printed.
//
// Print shows the print dialog (the system's default printer preselected) and prints when the
// user confirms, sheet by sheet under "Pagina n di m" with "Annulla" (see Desktop::print);
// cancelling the dialog prints nothing and says nothing; a failure is shown in an error box with
// the system's text. Preview shows the sheets in the print preview, from which the user may
// print them; a failure is the preview's warning with the system's reason. No card at all is a
// warning and nothing else; an album that cannot be read is the program's archive error.
//
// Called by the contact sheet's "Stampa provini" with the cards its filter shows.
void printProofSheet(const QString &albumName, const QString &albumPath, const std::vector<int> &positions,
                     ProofOutput output = ProofOutput::Print);

} // namespace confettia
