/*
 * Creates the program's windows, holds their pointers in one shared object and switches between
 * them. Widgets need a living QApplication, so create() must follow its construction and destroy()
 * must precede its end.
 */
#include "app/Windows.h"

#include "access/CambiaPassword.h"
#include "access/Password.h"
#include "app/Avvio.h"
#include "editor/Album.h"
#include "store/ApriAlbum.h"
#include "store/CreaAlbum.h"

#include <QApplication>

namespace confettia {

Windows &Windows::instance()
{
    static Windows windows;
    return windows;
}

void Windows::create()
{
    Windows &w = instance();
    w.frmPassword = new TfrmPassword;
    w.frmAvvio = new TfrmAvvio;
    w.frmAlbum = new TfrmAlbum;
    w.frmApriAlbum = new TfrmApriAlbum;
    w.frmCambiaPassword = new TfrmCambiaPassword;
    w.frmCreaAlbum = new TfrmCreaAlbum;
}

void Windows::destroy()
{
    Windows &w = instance();
    delete w.frmCreaAlbum;
    delete w.frmCambiaPassword;
    delete w.frmApriAlbum;
    delete w.frmAlbum;
    delete w.frmAvvio;
    delete w.frmPassword;
    w = Windows();
}

// The new window is shown before the old one is hidden, so the program is not left without a
// visible window in between.
void switchWindow(QWidget *from, QWidget *to)
{
    to->show();
    to->raise();
    to->activateWindow();
    from->hide();
}

namespace {
bool ended = false;
}

void endProgram()
{
    // Set before quit(), so code that runs once the event loop stops can already see it.
    ended = true;
    QCoreApplication::quit();
}

bool programEnded()
{
    return ended;
}

void resetProgramEnded()
{
    ended = false;
}

} // namespace confettia
