#pragma once
#include <QString>
#include <QStringList>

namespace confettia {

// The titles the two lists print over their lines.
inline const QString SearchListTitle = QStringLiteral("Riepilogo foto in album");  // the search window
inline const QString SelectedListTitle = QStringLiteral("Elenco foto selezionate"); // the selected photos

// Prints a list of result lines, exactly as the list shows them and in its order, on landscape A4
// sheets: `title` on a grey bar at the top of the first sheet, the lines one under the other in
// Courier New 8 pt (continued on as many sheets as they need, each cut at the right edge, never
// wrapped; text in square brackets printed as it stands), and "Stampa eseguita in data
// dd/mm/yyyy" once, after the last line.
//
// It shows the print dialog (the system's default printer preselected) and prints when the user
// confirms; cancelling prints nothing and says nothing. A failure is shown in an error box with
// the system's text. Every call starts from the stored list report, so an earlier print leaves
// nothing behind. The caller's window stays as it is.
//
// Called by the "Stampa" button of the search window (with SearchListTitle) and of the selected
// photos window (with SelectedListTitle).
void printList(const QString &title, const QStringList &lines);

} // namespace confettia
