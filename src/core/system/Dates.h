#pragma once
#include <QDate>
#include <QString>

namespace confettia {

// A date as the program shows and prints it: day, month and four-digit year, "07/01/2022".
// The locale's own short format has a two-digit year, so it is never used for this.
QString formatDate(const QDate &date);

} // namespace confettia
