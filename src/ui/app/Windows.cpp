/*
 * Holds the switched windows, moves between them and remembers that the program was told to end.
 * create() fills the shared struct with owned pointers, and destroy() deletes them. The flag set
 * by endProgram() outlives the event loop and stays set until resetProgramEnded().
 */
#include "ui/app/Windows.h"

#include "ui/access/CambiaPassword.h"
#include "ui/access/Password.h"
#include "ui/start/Avvio.h"
#include "ui/editor/Album.h"
#include "ui/catalogue/ApriAlbum.h"
#include "ui/catalogue/CreaAlbum.h"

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
    // Back to null pointers, so a second destroy() deletes nothing and create() can run again.
    w = Windows();
}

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
