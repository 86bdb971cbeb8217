#pragma once
#include "core/store/Scheda.h"

#include <QByteArray>
#include <QString>

namespace confettia {

// The line of fixed columns that stands for one card in the search result, in the selected list
// and in the printed list (characters counted from 1, each field trimmed as FieldToText trims):
//   1-5     "Cod. "
//   6-30    Abiti (the identification code), cut to 25 or filled with blanks to 25
//   31-80   Titolo, cut to 50 or filled with blanks to 50
//   81-92   "  Location: "
//   93-122  Location, cut to 30 or filled with blanks to 30
//   123-131 "  Note:  "
//   132-    Note, whole
// There is no blank between the code and the title columns, and an empty note leaves the line
// ending in "  Note:  ".
QString resultLine(const TScheda &card);
// The same line as Windows-1252 bytes, one per character, as the album stores its texts; it
// replaces what `line` held, whose memory is reused.
void writeResultLine(const TScheda &card, QByteArray &line);

} // namespace confettia
