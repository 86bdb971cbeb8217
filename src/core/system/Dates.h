#pragma once
#include <QDate>
#include <QString>
#include <QStringView>

namespace confettia {

// A date as the whole program writes it: two-digit day and month, four-digit year, "dd/mm/yyyy"
// (07/01/2022), whatever the locale. An invalid date gives an empty text.
QString formatDate(const QDate &date);
// The date a text names when it is written that way, exactly ten characters with "/" between the
// parts, and is a day of the calendar (31/04/2023 is not); otherwise an invalid date.
QDate parseDate(QStringView text);

} // namespace confettia
