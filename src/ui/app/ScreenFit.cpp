#include "ui/app/ScreenFit.h"

#include "core/system/InterfaceScale.h"

#include <QGuiApplication>
#include <QScreen>

#include <vector>

namespace confettia {

namespace {
const char Variable[] = "QT_SCALE_FACTOR";
bool setHere = false;
} // namespace

double fitInterfaceToScreen(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(Variable))
        return 1.0;
    QSize available;
    {
        // The screen is known only to a running application: a short-lived one tells its size.
        // It takes the platform options out of the list it is given, so it gets a copy.
        std::vector<char *> arguments(argv, argv + argc);
        arguments.push_back(nullptr);
        int count = argc;
        QGuiApplication probe(count, arguments.data());
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            available = screen->availableGeometry().size();
    }
    const double factor = InterfaceScale::factorFor(available);
    if (factor < 1.0) {
        qputenv(Variable, QByteArray::number(factor, 'f', 2));
        setHere = true;
    }
    return factor;
}

void keepInterfaceScaleToThisProgram()
{
    if (setHere)
        qunsetenv(Variable);
    setHere = false;
}

} // namespace confettia
