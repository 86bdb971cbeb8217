/*
 * Builds a bare widget and sets its Qt object name.
 */
#include "access/CambiaPassword.h"

TfrmCambiaPassword::TfrmCambiaPassword(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCambiaPassword"));
}
