/*
 * Gives the shared photo screen its object name and closing hint.
 */
#include "ui/editor/Zoom.h"

TfrmZoom::TfrmZoom(QWidget *owner) : PhotoScreen(owner)
{
    setObjectName(QStringLiteral("frmZoom"));
    setWindowTitle(QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
}
