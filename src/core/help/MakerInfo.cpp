/*
 * Returns the web and mail addresses as fixed literals, without any lookup.
 */
#include "core/help/MakerInfo.h"

namespace confettia {

QString MakerInfo::webAddress()
{
    return QStringLiteral("https://www.confettia.example/");
}

QString MakerInfo::mailAddress()
{
    return QStringLiteral("info@confettia.example");
}

} // namespace confettia
