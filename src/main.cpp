/*
 * Starts the program: prepares the process, creates the windows, shows the password window and
 * runs the event loop.
 */
#include "core/system/MemoryReuse.h"
#include "ui/access/Password.h"
#include "ui/app/ConfettiaApplication.h"
#include "ui/app/RealDesktop.h"
#include "ui/app/ScreenFit.h"
#include "ui/app/Windows.h"

int main(int argc, char *argv[])
{
    confettia::keepFreedMemoryForReuse();
    confettia::ConfettiaApplication app(argc, argv);
    confettia::fitInterfaceToScreen();
    // Closing the last visible window must not end the event loop by itself.
    QApplication::setQuitOnLastWindowClosed(false);
    confettia::applyProcessSettings(app);

    confettia::RealDesktop desktop;
    confettia::Desktop::install(&desktop);

    confettia::Windows::create();
    confettia::Windows::instance().frmPassword->show();
    const int code = app.exec();
    // Widgets have to be destroyed while the application object still exists.
    confettia::Windows::destroy();
    return code;
}
