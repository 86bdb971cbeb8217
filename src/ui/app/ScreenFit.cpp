/*
 * Turns the primary screen's free area, or an empty size when there is no screen, into the scale
 * factor used for the interface.
 */
#include "ui/app/ScreenFit.h"

#include "core/system/InterfaceScale.h"
#include "ui/widgets/InterfaceScaler.h"

#include <QGuiApplication>
#include <QScreen>

namespace confettia {

double fitInterfaceToScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double factor = InterfaceScale::factorFor(screen ? screen->availableGeometry().size() : QSize());
    InterfaceScaler::setFactor(factor);
    return factor;
}

} // namespace confettia
