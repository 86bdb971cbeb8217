#pragma once
#include <QString>

namespace confettia {

// Qt's Italian translation lacks a few texts of its print dialog (double-sided printing, the page
// set, the printer properties' advanced page). This gives them in Italian; Qt's own translation
// answers all the others. Installed once, however often it is called.
void installPrintDialogTexts();

// The Italian of one of those texts; empty for any other text.
QString printDialogText(const char *context, const char *sourceText);

} // namespace confettia
