#pragma once
// The list report: a list of result lines on landscape A4 sheets, under a title bar on the first
// sheet and with the footer "Stampa eseguita in data dd/mm/yyyy" once, after the last line.
#include "core/output/Report.h"
#include "core/system/Result.h"

namespace confettia {

// The list report as it is stored: every band and object with its template text.
Report listReportTemplate();

// The height of one list line (Courier New 8 pt), and the room left under the last line.
inline constexpr double ListLineHeight = mmFromUnits(12.822);
inline constexpr double ListBandSpace = mmFromUnits(10);

// Fills the report in this order: the title; the list text emptied and each line appended,
// unchanged (text in square brackets included: the lines are never evaluated); the list text's
// height set to its lines, the band's to that and the room under it. Heights are set anew at every
// fill, so an earlier fill leaves nothing behind. Stops at the first object that is missing.
Status fillListReport(Report &report, const QString &title, const QStringList &lines);

} // namespace confettia
