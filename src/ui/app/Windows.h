#pragma once

class QWidget;
class TfrmPassword;
class TfrmCambiaPassword;
class TfrmAvvio;
class TfrmCreaAlbum;
class TfrmApriAlbum;
class TfrmAlbum;

namespace confettia {

// The six switched windows: made once at start-up, only shown and hidden until the program ends.
// Dialogs are not here: each opening makes its own.
struct Windows
{
    TfrmPassword *frmPassword = nullptr;
    TfrmCambiaPassword *frmCambiaPassword = nullptr;
    TfrmAvvio *frmAvvio = nullptr;
    TfrmCreaAlbum *frmCreaAlbum = nullptr;
    TfrmApriAlbum *frmApriAlbum = nullptr;
    TfrmAlbum *frmAlbum = nullptr;

    static Windows &instance();
    // Creates the six windows, frmPassword first (the main window). Deleted by destroy().
    static void create();
    static void destroy();
};

// Moves from one switched window to another: the next is shown before the current is hidden,
// so that there is always a visible window.
void switchWindow(QWidget *from, QWidget *to);

// Ends the program: leaves the message loop; nothing is asked and nothing is saved.
void endProgram();
bool programEnded(); // for tests: whether something ended the program
void resetProgramEnded();

} // namespace confettia
