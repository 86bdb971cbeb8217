#include "core/system/Dates.h"

namespace confettia {

QString formatDate(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace confettia
