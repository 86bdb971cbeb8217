#pragma once
#include <QDate>
#include <QString>

namespace confettia {

// A date as the whole program writes it: two-digit day and month, four-digit year, "dd/mm/yyyy"
// (07/01/2022), whatever the locale. An invalid date gives an empty text.
QString formatDate(const QDate &date);

} // namespace confettia
